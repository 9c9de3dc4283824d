/*
 * Encodes integers and length-prefixed strings byte by byte onto the end of one buffer, in the
 * layout ByteReader decodes.
 */
#include "game/core/save/format/ByteWriter.h"

#include <limits>
#include <stdexcept>

namespace Tolvane::Core {

void ByteWriter::WriteByte(uint8_t value) {
    bytes.push_back(static_cast<std::byte>(value));
}

void ByteWriter::WriteInt32(int32_t value) {
    const auto bits = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i) WriteByte(static_cast<uint8_t>(bits >> (8 * i)));
}

void ByteWriter::WriteString(std::string_view text) {
    if (text.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw std::length_error("ByteWriter::WriteString: text longer than the format allows");
    auto length = static_cast<uint32_t>(text.size());
    while (length >= 0x80) {
        // The cast keeps the low seven bits plus the continuation flag: 300 is written as AC 02,
        // and an empty text as a single 00.
        WriteByte(static_cast<uint8_t>(length | 0x80));
        length >>= 7;
    }
    WriteByte(static_cast<uint8_t>(length));
    for (const char c : text) WriteByte(static_cast<uint8_t>(c));
}

}  // namespace Tolvane::Core
