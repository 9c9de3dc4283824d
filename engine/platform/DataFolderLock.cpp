/*
 * Takes an exclusive flock on the folder's own descriptor without waiting, and releases it by
 * closing that descriptor.
 */
#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace Engine {

std::optional<DataFolderLock> DataFolderLock::Take(const std::filesystem::path& folder, std::string& error,
                                                   std::string& note) {
    // Close-on-exec keeps a program started by the game from inheriting the descriptor and holding
    // the lock after the game ends.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) return DataFolderLock{fd};
    // Saved first, since close may overwrite errno.
    const int reason = errno;
    if (fd >= 0) ::close(fd);
    if (reason == EWOULDBLOCK) {
        error = "another game is already playing on the data folder '" + folder.string() + "'";
        return std::nullopt;
    }
    note = "the data folder '" + folder.string() + "' cannot be locked (" + std::strerror(reason) +
           "): nothing keeps a second game off it";
    return DataFolderLock{-1};
}

DataFolderLock::~DataFolderLock() {
    // A moved-from or lockless object holds -1.
    if (fd >= 0) ::close(fd);
}

}  // namespace Engine
