/*
 * Writes files of known bytes to a scratch folder and checks that ReadPackagedFile returns them
 * unchanged, or returns nothing and fills in the error text when there is no file to read.
 */
#include "engine/io/PackagedFile.h"

#include "support/Program.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Pattern(size_t size) {
    std::string bytes(size, '\0');
    // i * 7 alone repeats every 256 bytes, so a lost piece of 16384 bytes would go unseen. The i /
    // 251 term breaks the repeat: byte 0 is 0, while byte 256 is (1792 + 1) & 0xFF = 1.
    for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xFF);  // NULs and high bytes too
    return bytes;
}

// Sizes around the pieces the file layer is read in, so a lost or repeated piece shows.
TEST(PackagedFile, ReadsEveryByteOfFilesOfAnySize) {
    TestSupport::ScratchFolder folder{"packaged"};
    for (const size_t size : {size_t{0}, size_t{1}, size_t{16383}, size_t{16384}, size_t{16385}, size_t{100000}}) {
        const fs::path file = folder.Path() / ("data-" + std::to_string(size));
        const std::string written = Pattern(size);
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the read.
        std::ofstream(file, std::ios::binary) << written;
        std::string error;
        const auto read = Engine::ReadPackagedFile(file, error);
        ASSERT_TRUE(read) << size << ": " << error;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(read->data()), read->size()), written) << size;
    }
}

TEST(PackagedFile, AFileThatIsMissingOrAFolderIsAnErrorNotEmptyData) {
    TestSupport::ScratchFolder folder{"packaged"};
    std::string error;
    EXPECT_FALSE(Engine::ReadPackagedFile(folder.Path() / "none.json", error));
    EXPECT_EQ(error, "cannot be opened");
    error.clear();
    EXPECT_FALSE(Engine::ReadPackagedFile(folder.Path(), error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
