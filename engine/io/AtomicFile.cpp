#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <chrono>
#include <cstring>
#include <system_error>

namespace Engine {
namespace {

// `path` in single quotes, built piece by piece: GCC 12 warns falsely (-Wrestrict) about "'" + std::string.
std::string Quoted(const std::filesystem::path& path) {
    std::string quoted;
    quoted.append(1, '\'').append(path.string()).append(1, '\'');
    return quoted;
}

std::string Reason(const std::string& what, const std::filesystem::path& path) {
    return what + " " + Quoted(path) + ": " + std::strerror(errno);
}

// What names a write's temporary file starts with; RemoveStaleTemporaryFiles looks for it too.
std::string TemporaryPrefix(const std::filesystem::path& path) { return path.filename().string() + ".tmp"; }

// Creates a temporary file beside `path` under a name no one else uses: created exclusively, so a
// link or a file planted under that name is never written through.
int CreateTemporary(const std::filesystem::path& path, std::filesystem::path& temporary, std::string& error) {
    static std::atomic<unsigned> counter{0};
    const auto clock = static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    for (int attempt = 0; attempt < 100; ++attempt) {
        char suffix[48];
        std::snprintf(suffix, sizeof suffix, "-%d-%x-%llx", static_cast<int>(::getpid()), counter++,
                      (clock >> 8) & 0xffffffULL);
        temporary = path.parent_path() / (TemporaryPrefix(path) + suffix);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        if (errno != EEXIST) break;
    }
    error = Reason("cannot create", temporary);
    return -1;
}

// A failed write: its reason, the temporary file gone, the old file untouched.
bool Abandon(int fd, const std::filesystem::path& temporary, std::string& error, const std::string& reason) {
    error = reason;
    if (fd >= 0) ::close(fd);
    ::unlink(temporary.c_str());
    return false;
}

}  // namespace

bool WriteFileAtomically(const std::filesystem::path& path, std::span<const std::byte> bytes, std::string& error,
                         Durability durability) {
    // A device, a folder or a link in the target's place is not ours to replace.
    struct stat target {};
    if (::lstat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
        error = Quoted(path) + " is not a regular file; it is left as it is";
        return false;
    }
    std::filesystem::path temporary;
    const int fd = CreateTemporary(path, temporary, error);
    if (fd < 0) return false;
    const std::byte* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return Abandon(fd, temporary, error, Reason("cannot write", temporary));
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    if (durability != Durability::Replaced && ::fsync(fd) != 0)
        return Abandon(fd, temporary, error, Reason("cannot flush", temporary));
    if (::close(fd) != 0) return Abandon(-1, temporary, error, Reason("cannot close", temporary));
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        return Abandon(-1, temporary, error, Reason("cannot replace", path));
    if (durability == Durability::Flushed) FlushFolder(path.parent_path());
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, std::string_view text, std::string& error,
                         Durability durability) {
    return WriteFileAtomically(path, std::as_bytes(std::span{text.data(), text.size()}), error, durability);
}

// The folder's own entry must reach the disk too, or the rename may be lost in a power cut.
bool FlushFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool flushed = ::fsync(fd) == 0;
    ::close(fd);
    return flushed;
}

void RemoveStaleTemporaryFiles(const std::filesystem::path& file) {
    const std::string prefix = TemporaryPrefix(file);
    std::error_code ec;
    for (std::filesystem::directory_iterator it{file.parent_path().empty() ? "." : file.parent_path(), ec}, end;
         !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) != 0) continue;
        // A link is removed itself, never what it points at; a folder is not ours.
        const auto type = it->symlink_status(ec).type();
        if (type == std::filesystem::file_type::regular || type == std::filesystem::file_type::symlink)
            ::unlink(it->path().c_str());
    }
}

std::optional<std::vector<std::byte>> ReadWholeFile(const std::filesystem::path& path, std::string& error,
                                                    std::uintmax_t maximumBytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = Reason("cannot open", path);
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = Quoted(path) + " is not a regular file";
        ::close(fd);
        return std::nullopt;
    }
    const auto tooLong = [&] {
        error = Quoted(path) + " is longer than " + std::to_string(maximumBytes) + " bytes";
        ::close(fd);
        return std::nullopt;
    };
    if (static_cast<std::uintmax_t>(status.st_size) > maximumBytes) return tooLong();
    std::vector<std::byte> bytes;
    bytes.reserve(static_cast<size_t>(status.st_size));
    std::byte buffer[16384];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            error = Reason("cannot read", path);
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) break;
        // The file may grow while it is read.
        if (bytes.size() + static_cast<size_t>(got) > maximumBytes) return tooLong();
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    ::close(fd);
    return bytes;
}

}  // namespace Engine
