#pragma once
// Appends the format's basic values to a growing byte buffer.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace Tolvane::Core {

class ByteWriter {
public:
    void WriteByte(uint8_t value);
    // Little-endian, two's complement.
    void WriteInt32(int32_t value);
    // Length as a 7-bit encoded integer, then the bytes as they are (UTF-8 for text).
    // Throws std::length_error for text longer than INT32_MAX bytes.
    void WriteString(std::string_view text);

    // The bytes written so far; the writer is empty afterwards.
    std::vector<std::byte> Take() { return std::move(bytes); }

private:
    std::vector<std::byte> bytes;
};

}  // namespace Tolvane::Core
