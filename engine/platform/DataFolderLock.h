#pragma once
// One game at a time on a data folder: two would write the same save and settings, and the last
// writer would silently win. An advisory lock on the folder itself, held while this lives and
// released by the system however the process ends.

#include <filesystem>
#include <optional>
#include <string>

namespace Engine {

class DataFolderLock {
public:
    // The lock on `folder`; nothing, with `error` saying so, when another process holds it. Where
    // the folder cannot be locked at all (a file system without locks) it holds nothing, and
    // `note` says so: refusing to play there would help no one.
    static std::optional<DataFolderLock> Take(const std::filesystem::path& folder, std::string& error,
                                              std::string& note);
    DataFolderLock(DataFolderLock&& other) noexcept : fd(other.fd) { other.fd = -1; }
    DataFolderLock& operator=(DataFolderLock&&) = delete;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int held) : fd(held) {}
    int fd = -1;
};

}  // namespace Engine
