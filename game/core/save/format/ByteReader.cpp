/*
 * Decodes single bytes, little-endian integers and length-prefixed strings from a span, moving one
 * offset forward. Bounds are checked before data is touched, and a failure lands in the one error
 * string; while that is non-empty, every later read refuses.
 */
#include "game/core/save/format/ByteReader.h"

#include <limits>

namespace Tolvane::Core {

ByteReader::ByteReader(std::span<const std::byte> bytes) : bytes(bytes) {}

bool ByteReader::Fail(std::string_view message) {
    // The "byte N: " prefix keeps error non-empty even for an empty message, which matters because
    // failed() tests just that.
    if (!failed()) error = "byte " + std::to_string(offset) + ": " + std::string(message);
    return false;
}

bool ByteReader::Need(size_t count, std::string_view what) {
    if (failed()) return false;
    // offset never passes bytes.size(), so this subtraction cannot wrap, whereas offset + count
    // could for a huge count.
    if (count <= bytes.size() - offset) return true;
    return Fail("the file ends inside " + std::string(what) + " (" + std::to_string(count) + " bytes needed, " +
                std::to_string(bytes.size() - offset) + " left)");
}

std::optional<uint8_t> ByteReader::ReadByte(std::string_view what) {
    if (!Need(1, what)) return std::nullopt;
    return std::to_integer<uint8_t>(bytes[offset++]);
}

std::optional<int32_t> ByteReader::ReadInt32(std::string_view what) {
    if (!Need(4, what)) return std::nullopt;
    uint32_t value = 0;
    // Assembled unsigned, so the top byte may set bit 31: FF FF FF FF becomes 0xFFFFFFFF and then
    // -1.
    for (int i = 0; i < 4; ++i) value |= std::to_integer<uint32_t>(bytes[offset + i]) << (8 * i);
    offset += 4;
    return static_cast<int32_t>(value);
}

std::optional<int32_t> ByteReader::ReadLength(std::string_view what) {
    // Seven bits per byte, lowest first; the high bit says another byte follows. Five bytes carry
    // 35 bits, of which a length may use 31.
    uint64_t value = 0;
    for (int i = 0; i < 5; ++i) {
        const auto part = ReadByte(what);
        if (!part) return std::nullopt;
        // The bytes AC 02 give 44 + (2 << 7) = 300.
        value |= static_cast<uint64_t>(*part & 0x7f) << (7 * i);
        if ((*part & 0x80) == 0) {
            if (value > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) break;
            return static_cast<int32_t>(value);
        }
    }
    Fail("the length of " + std::string(what) + " is not a valid length");
    return std::nullopt;
}

std::optional<std::string> ByteReader::ReadString(std::string_view what) {
    const size_t start = offset;
    const auto length = ReadLength(what);
    if (!length) return std::nullopt;
    if (static_cast<size_t>(*length) > bytes.size() - offset) {
        // Rewound so that the error names the offset where the string's length begins.
        offset = start;
        Fail(std::string(what) + " is " + std::to_string(*length) + " bytes long, but only " +
             std::to_string(bytes.size() - start) + " bytes are left");
        return std::nullopt;
    }
    std::string text(reinterpret_cast<const char*>(bytes.data() + offset), static_cast<size_t>(*length));
    offset += static_cast<size_t>(*length);
    return text;
}

bool ByteReader::Skip(size_t count, std::string_view what) {
    if (!Need(count, what)) return false;
    offset += count;
    return true;
}

}  // namespace Tolvane::Core
