#pragma once
// Files the save tests share.

#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace TolvaneTest {

// A fresh record as written by another implementation of the format (804 bytes).
inline std::filesystem::path FreshSaveFixturePath() {
    return std::filesystem::path(TOLVANE_TEST_DATA_DIR) / "save" / "fresh.tolvane";
}

inline std::vector<std::byte> ReadFileBytes(const std::filesystem::path& path) {
    std::string error;
    auto bytes = Engine::ReadWholeFile(path, error);
    EXPECT_TRUE(bytes) << error;
    return bytes ? *bytes : std::vector<std::byte>{};
}

inline std::vector<std::byte> FreshSaveFixture() {
    return ReadFileBytes(FreshSaveFixturePath());
}

}  // namespace TolvaneTest
