#include "engine/io/AtomicFile.h"

#include "engine/platform/BrowserStorage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace Engine {
namespace {

std::string Reason(const std::string& what, const std::filesystem::path& path) {
    return what + " '" + path.string() + "': " + std::strerror(errno);
}

// The folder's own entry must reach the disk too, or the rename may be lost in a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes,
                         std::string& error) {
    const std::filesystem::path folder = path.parent_path();
    std::filesystem::path temporary = path;
    temporary += ".tmp";

    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Reason("cannot create", temporary);
        return false;
    }
    const std::byte* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot write", temporary);
            ::close(fd);
            ::unlink(temporary.c_str());
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    if (::fsync(fd) != 0) {
        error = Reason("cannot flush", temporary);
        ::close(fd);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::close(fd) != 0) {
        error = Reason("cannot close", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = Reason("cannot replace", path);
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolder(folder);
    // In a browser, a disk is the page's storage.
    PersistWrittenFiles();
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error) {
    return WriteFileAtomically(path, std::as_bytes(std::span{text.data(), text.size()}), error);
}

std::optional<std::vector<std::byte>> ReadWholeFile(const std::filesystem::path& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = Reason("cannot open", path);
        return std::nullopt;
    }
    std::vector<std::byte> bytes;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        const auto* first = reinterpret_cast<const std::byte*>(buffer);
        bytes.insert(bytes.end(), first, first + in.gcount());
    }
    if (in.bad()) {
        error = Reason("cannot read", path);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace Engine
