/*
 * Checks writing and reading of whole files in a real folder: a write replaces the old content
 * entirely or leaves it as it was, and failures come back as a result with a reason in the error
 * string. The fixture gives each test an empty folder, named by process id and test name so that
 * tests running side by side do not share one, and removes it afterwards.
 */
#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("tolvane-atomic-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, and the count of files
        // needs an empty one.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
    }
    std::string Read(const fs::path& path) {
        std::string error;
        auto bytes = Engine::ReadWholeFile(path, error);
        EXPECT_TRUE(bytes) << error;
        return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : "";
    }
    fs::path folder;
};

TEST_F(AtomicFile, ReplacesTheOldContentAndLeavesNoTemporaryFile) {
    std::string error;
    ASSERT_TRUE(Engine::WriteFileAtomically(folder / "a.txt", "first", error)) << error;
    ASSERT_TRUE(Engine::WriteFileAtomically(folder / "a.txt", "second", error)) << error;
    EXPECT_EQ(Read(folder / "a.txt"), "second");
    // One entry means that only a.txt itself is left.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST_F(AtomicFile, FailedWriteKeepsThePreviousFileWhole) {
    std::string error;
    ASSERT_TRUE(Engine::WriteFileAtomically(folder / "a.txt", "good", error));
    // A folder where the temporary file must go makes the write fail as a full disk would,
    // also for root, whom permissions do not stop.
    fs::create_directory(folder / "a.txt.tmp");
    // The blocking folder works only while its name matches the temporary file the writer uses;
    // under another name this write would succeed.
    EXPECT_FALSE(Engine::WriteFileAtomically(folder / "a.txt", "bad", error));
    EXPECT_NE(error.find("a.txt"), std::string::npos);
    EXPECT_EQ(Read(folder / "a.txt"), "good");
}

// The writer does not create parent folders; callers have to do so first.
TEST_F(AtomicFile, WriteIntoAMissingFolderFailsWithAReason) {
    std::string error;
    EXPECT_FALSE(Engine::WriteFileAtomically(folder / "missing" / "a.txt", "x", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(AtomicFile, ReadingAMissingFileFailsWithAReason) {
    std::string error;
    EXPECT_FALSE(Engine::ReadWholeFile(folder / "none", error));
    EXPECT_NE(error.find("none"), std::string::npos);
}

}  // namespace
