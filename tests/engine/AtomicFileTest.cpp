/*
 * Checks that a file is replaced whole or not at all, and that reading and cleaning up keep to
 * ordinary files. The tests work on real files in a folder of their own, made in SetUp and removed
 * in TearDown. They look at three things after a call: the result with its error text, the content
 * of the target, and the number of entries in the folder, which gives away a temporary file left
 * behind.
 */
#include "engine/io/AtomicFile.h"

#include "support/FullDisk.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class AtomicFile : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("tolvane-atomic-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was cut short may have left a folder of the same name, and its files would
        // upset the entry counts.
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        fs::remove_all(folder);
    }
    std::string Read(const fs::path& path) {
        std::string error;
        auto bytes = Engine::ReadWholeFile(path, error);
        // The check is not fatal, so the helper still returns; an unreadable file then compares as
        // an empty string.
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
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1);
}

TEST_F(AtomicFile, FailedWriteKeepsThePreviousFileWhole) {
    std::string error;
    ASSERT_TRUE(Engine::WriteFileAtomically(folder / "a.txt", "good", error));
    {
        // The full disk lasts only for this block, so the file is read and the entries are counted
        // after it is gone.
        TestSupport::FullDisk full;
        EXPECT_FALSE(Engine::WriteFileAtomically(folder / "a.txt", "bad", error));
    }
    EXPECT_NE(error.find("a.txt"), std::string::npos);
    EXPECT_EQ(Read(folder / "a.txt"), "good");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 1) << "no temporary file is left";
}

// A link planted where a fixed temporary name would be made the write go through it, onto a file
// outside the folder; a device, a pipe or a folder in the target's place was replaced by a file.
TEST_F(AtomicFile, NeverWritesThroughALinkNorReplacesAnythingButARegularFile) {
    const fs::path outside = folder / "outside.txt";
    std::ofstream(outside) << "precious";
    fs::create_directory(folder / "data");
    // The link sits at the target's name plus ".tmp". Writing through it would overwrite
    // outside.txt, which is why that file is read again below.
    fs::create_symlink(outside, folder / "data" / "a.txt.tmp");
    std::string error;
    ASSERT_TRUE(Engine::WriteFileAtomically(folder / "data" / "a.txt", "new", error)) << error;
    EXPECT_EQ(Read(folder / "data" / "a.txt"), "new");
    EXPECT_EQ(Read(outside), "precious");

    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    fs::create_symlink(outside, folder / "link");
    fs::create_directory(folder / "folder");
    for (const char* special : {"pipe", "link", "folder"}) {
        SCOPED_TRACE(special);
        EXPECT_FALSE(Engine::WriteFileAtomically(folder / special, "new", error));
        EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    }
    // symlink_status looks at the entry itself; status would follow the link and report the
    // regular file behind it.
    EXPECT_EQ(fs::symlink_status(folder / "pipe").type(), fs::file_type::fifo);
    EXPECT_EQ(fs::symlink_status(folder / "link").type(), fs::file_type::symlink);
    EXPECT_EQ(Read(outside), "precious");
    // The five are outside.txt, data, pipe, link and folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 5) << "no temporary file is left";
}

TEST_F(AtomicFile, StaleTemporaryFilesGoAndNothingElse) {
    const fs::path outside = folder / "outside.txt";
    std::ofstream(outside) << "precious";
    // Of these only the two whose names begin with "a.txt.tmp" may go; b.txt.tmp belongs to
    // another target.
    for (const char* name : {"a.txt", "a.txt.tmp", "a.txt.tmp-12-0-ab", "b.txt.tmp"}) std::ofstream(folder / name) << "x";
    fs::create_symlink(outside, folder / "a.txt.tmp-link");
    fs::create_directory(folder / "a.txt.tmp-folder");
    Engine::RemoveStaleTemporaryFiles(folder / "a.txt");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(left.begin(), left.end());
    // The link a.txt.tmp-link is removed as an entry, while the file it points to stays. A folder
    // stays even though its name matches.
    EXPECT_EQ(left, (std::vector<std::string>{"a.txt", "a.txt.tmp-folder", "b.txt.tmp", "outside.txt"}));
    EXPECT_EQ(Read(outside), "precious");
}

// An 8 GB sparse file took 8.4 GB of memory to be refused.
TEST_F(AtomicFile, ReadingStopsAtItsLimitWithoutTakingTheFile) {
    const fs::path huge = folder / "huge";
    std::ofstream(huge) << "x";
    // The file grows to 8 GB in length with one byte written, so the test needs hardly any disk
    // space where sparse files are supported.
    fs::resize_file(huge, 8ull << 30);
    std::string error;
    EXPECT_FALSE(Engine::ReadWholeFile(huge, error, 1u << 20));
    EXPECT_NE(error.find("is longer than 1048576 bytes"), std::string::npos) << error;
    EXPECT_FALSE(Engine::ReadWholeFile(folder, error));
    EXPECT_NE(error.find("is not a regular file"), std::string::npos) << error;
    std::ofstream(folder / "small") << "12345";
    // The limit is inclusive: five bytes pass with a limit of 5.
    const auto small = Engine::ReadWholeFile(folder / "small", error, 5);
    ASSERT_TRUE(small) << error;
    EXPECT_EQ(small->size(), 5u);
}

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
