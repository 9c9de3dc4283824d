/*
 * Builds the whole save image in memory from front to back: stream header, library record, class
 * record, member values, the soldier table when there is one, and the end marker. SaveDataFields
 * drives both the class record and the values, so both must walk it in the same order: the values
 * carry no names and are matched to their members by position alone. The table is tied to its
 * member only by SoldierTableId, written once in the reference and once on the array.
 */
#include "game/core/save/format/SaveDataWriter.h"

#include "game/core/save/SaveDataFields.h"
#include "game/core/save/format/ByteWriter.h"
#include "game/core/save/format/NrbfCodes.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace Tolvane::Core {
namespace {

using namespace Nrbf;

// Ids as the format's own writers number them: the record first, then its library, then the
// objects its members refer to.
constexpr int32_t RecordId = 1;
constexpr int32_t LibraryId = 2;
constexpr int32_t SoldierTableId = 3;
constexpr int32_t NoHeaderId = -1;

template <typename Code>
void WriteCode(ByteWriter& out, Code code) {
    out.WriteByte(static_cast<uint8_t>(code));
}

void WriteClassRecord(ByteWriter& out) {
    WriteCode(out, RecordType::ClassWithMembersAndTypes);
    out.WriteInt32(RecordId);
    out.WriteString("SaveData");
    // Names, type codes, type details and values must each come to exactly this many entries, so
    // every loop over the fields writes one entry per field and skips none.
    out.WriteInt32(static_cast<int32_t>(SaveDataFields.size()));
    for (const SaveDataField& field : SaveDataFields) out.WriteString(field.Name);
    for (const SaveDataField& field : SaveDataFields)
        WriteCode(out, field.Kind() == SaveFieldKind::Int32Array ? BinaryType::PrimitiveArray : BinaryType::Primitive);
    // Primitive members name their type, a primitive array its element type.
    for (const SaveDataField& field : SaveDataFields)
        WriteCode(out, field.Kind() == SaveFieldKind::Bool ? PrimitiveType::Boolean : PrimitiveType::Int32);
    out.WriteInt32(LibraryId);
}

void WriteMemberValues(ByteWriter& out, const SaveData& data) {
    for (const SaveDataField& field : SaveDataFields) {
        switch (field.Kind()) {
        case SaveFieldKind::Int32:
            out.WriteInt32(data.*std::get<SaveDataField::Int32Member>(field.Member));
            break;
        case SaveFieldKind::Bool:
            out.WriteByte(data.*std::get<SaveDataField::BoolMember>(field.Member) ? 1 : 0);
            break;
        case SaveFieldKind::Int32Array:
            // Asks whether a table is present, not whether it has elements: an empty one is still
            // written as a reference, followed later by an array of length 0.
            if (data.*std::get<SaveDataField::Int32ArrayMember>(field.Member)) {
                WriteCode(out, RecordType::MemberReference);
                out.WriteInt32(SoldierTableId);
            } else {
                WriteCode(out, RecordType::ObjectNull);
            }
            break;
        }
    }
}

void WriteArray(ByteWriter& out, int32_t id, const std::vector<int32_t>& elements) {
    // Checked before the array's first byte, because the length is stored as a signed 32-bit
    // number: 2147483648 elements would not fit.
    if (elements.size() > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw std::length_error("SaveDataWriter::Write: soldier table longer than the format allows");
    WriteCode(out, RecordType::ArraySinglePrimitive);
    out.WriteInt32(id);
    out.WriteInt32(static_cast<int32_t>(elements.size()));
    WriteCode(out, PrimitiveType::Int32);
    for (const int32_t element : elements) out.WriteInt32(element);
}

}  // namespace

std::vector<std::byte> SaveDataWriter::Write(const SaveData& data, std::string_view libraryName) {
    // SaveData has one array member; a second would need its own id here.
    static_assert(std::count_if(SaveDataFields.begin(), SaveDataFields.end(), [](const SaveDataField& field) {
                      return field.Kind() == SaveFieldKind::Int32Array;
                  }) == 1);
    ByteWriter out;
    WriteCode(out, RecordType::SerializedStreamHeader);
    // The header names the root object by id, so this must be the id the class record carries.
    out.WriteInt32(RecordId);
    out.WriteInt32(NoHeaderId);
    out.WriteInt32(MajorVersion);
    out.WriteInt32(MinorVersion);

    WriteCode(out, RecordType::BinaryLibrary);
    out.WriteInt32(LibraryId);
    out.WriteString(libraryName);

    WriteClassRecord(out);
    WriteMemberValues(out, data);
    // Must follow the same condition as the reference in WriteMemberValues, or the file would hold
    // a reference to no array, or an array that nothing refers to.
    if (data.SoldierTable) WriteArray(out, SoldierTableId, *data.SoldierTable);
    WriteCode(out, RecordType::MessageEnd);
    return out.Take();
}

}  // namespace Tolvane::Core
