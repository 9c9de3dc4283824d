#pragma once
// A cursor over bytes that cannot be trusted. Every read checks what is left first, so no length
// or count found in the data can make it read past the end or allocate more than the data holds.
// The first failure is kept as a message naming the byte offset and what was being read; later
// reads fail too, so a caller may check once after a run of reads.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Tolvane::Core {

class ByteReader {
public:
    explicit ByteReader(std::span<const std::byte> bytes);

    // Bytes consumed so far.
    size_t Offset() const { return offset; }
    // Bytes not yet consumed (0 after a failure).
    size_t Remaining() const { return failed() ? 0 : bytes.size() - offset; }
    bool Failed() const { return failed(); }
    // The first failure, "" while none happened.
    const std::string& Error() const { return error; }

    // `what` names the value in the error message ("the class name").
    std::optional<uint8_t> ReadByte(std::string_view what);
    // Little-endian, two's complement.
    std::optional<int32_t> ReadInt32(std::string_view what);
    // Length (7-bit encoded, 1 to 5 bytes, at most INT32_MAX and at most Remaining()), then bytes.
    std::optional<std::string> ReadString(std::string_view what);
    // Consumes `count` bytes without looking at them.
    bool Skip(size_t count, std::string_view what);

    // Records `message` at the current offset (unless a failure is already kept); returns false so
    // callers can `return reader.Fail(...)`.
    bool Fail(std::string_view message);

private:
    bool failed() const { return !error.empty(); }
    bool Need(size_t count, std::string_view what);
    std::optional<int32_t> ReadLength(std::string_view what);

    std::span<const std::byte> bytes;
    size_t offset = 0;
    std::string error;
};

}  // namespace Tolvane::Core
