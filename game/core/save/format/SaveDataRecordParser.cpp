/*
 * Decodes a serialized SaveData object in one forward pass over a ByteReader. The class record
 * comes first and gives member names and types, which are bound to SaveData's fields before any
 * value is read, because the values themselves carry no names. Integers and booleans are stored as
 * they are met; an array member gives only an object id, which waits in pendingArrays until the
 * array record with that id arrives. Each step returns false on failure and leaves the reason in
 * the reader.
 */
#include "game/core/save/format/SaveDataRecordParser.h"

#include "game/core/save/format/Quoted.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

namespace Tolvane::Core {
namespace {

using namespace Nrbf;

// The name of a primitive type code, "" when the code names none.
std::string_view PrimitiveName(uint8_t code) {
    // Indexed by the type code itself, so the blanks at 0 and 4 hold the places of codes without a
    // name and must stay.
    static constexpr std::array<std::string_view, 19> names{
        "",       "Boolean", "Byte",     "Char",     "",       "Decimal", "Double",
        "Int16",  "Int32",   "Int64",    "SByte",    "Single", "TimeSpan", "DateTime",
        "UInt16", "UInt32",  "UInt64",   "Null",     "String"};
    return code < names.size() ? names[code] : "";
}

// `primitive` counts only for Primitive and PrimitiveArray; for the other types it is ignored.
std::string Describe(BinaryType type, uint8_t primitive) {
    switch (type) {
    case BinaryType::Primitive: return std::string(PrimitiveName(primitive));
    case BinaryType::PrimitiveArray: return "array of " + std::string(PrimitiveName(primitive));
    case BinaryType::String: return "String";
    case BinaryType::Object: return "Object";
    case BinaryType::SystemClass:
    case BinaryType::Class: return "class";
    case BinaryType::ObjectArray: return "array of Object";
    case BinaryType::StringArray: return "array of String";
    }
    return "unknown";
}

// How a SaveData member of `kind` is stored.
std::pair<BinaryType, PrimitiveType> StorageOf(SaveFieldKind kind) {
    // BindMembers compares a member's declared type with this pair, and ReadMemberValues decodes
    // by the same kind, so a new kind needs a case in both places.
    switch (kind) {
    case SaveFieldKind::Int32: return {BinaryType::Primitive, PrimitiveType::Int32};
    case SaveFieldKind::Bool: return {BinaryType::Primitive, PrimitiveType::Boolean};
    case SaveFieldKind::Int32Array: return {BinaryType::PrimitiveArray, PrimitiveType::Int32};
    }
    return {BinaryType::Primitive, PrimitiveType::Null};
}

// The size of a fixed-size primitive, nothing for the others.
std::optional<size_t> FixedSize(uint8_t primitive) {
    switch (static_cast<PrimitiveType>(primitive)) {
    case PrimitiveType::Boolean:
    case PrimitiveType::Byte:
    case PrimitiveType::SByte: return 1;
    case PrimitiveType::Int16:
    case PrimitiveType::UInt16: return 2;
    case PrimitiveType::Int32:
    case PrimitiveType::UInt32:
    case PrimitiveType::Single: return 4;
    case PrimitiveType::Int64:
    case PrimitiveType::UInt64:
    case PrimitiveType::Double:
    case PrimitiveType::TimeSpan:
    case PrimitiveType::DateTime: return 8;
    // Char and Decimal vary in length and are handled by SkipPrimitive; Null, String and unknown
    // codes also end here, which makes BindMembers refuse an extra member of such a type.
    default: return std::nullopt;
    }
}

}  // namespace

SaveDataRecordParser::SaveDataRecordParser(std::span<const std::byte> bytes) : in(bytes) {}

bool SaveDataRecordParser::Parse() {
    // The order is the file's own, and && stops at the first failing step. After a failure, data
    // may already hold some of the file's values, so it is to be used only when this returns true.
    return ReadHeader() && ReadClass() && ReadMemberValues() && ReadObjectsUntilEnd();
}

bool SaveDataRecordParser::ReadHeader() {
    const auto type = in.ReadByte("the header");
    if (!type) return false;
    if (*type != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
        return in.Fail("not a save file: it does not begin with a serialization header");
    const auto root = in.ReadInt32("the header");
    const auto header = in.ReadInt32("the header");
    const auto major = in.ReadInt32("the header");
    const auto minor = in.ReadInt32("the header");
    // One check is enough for the four reads, since after the first failure the later ones return
    // nothing and the first message is kept.
    if (!root || !header || !major || !minor) return false;
    if (*major != MajorVersion || *minor != MinorVersion)
        return in.Fail("format version " + std::to_string(*major) + "." + std::to_string(*minor) +
                       " is not supported (only 1.0)");
    // Kept for ReadClass, which requires the SaveData record to carry this object id.
    rootId = *root;
    return true;
}

bool SaveDataRecordParser::ReadLibrary() {
    const auto id = in.ReadInt32("a library record");
    if (!id || !in.ReadString("a library name")) return false;
    // ReadMemberTypes looks the class's library id up in this set, so a library has to be declared
    // before the class that names it.
    libraryIds.insert(*id);
    return true;
}

bool SaveDataRecordParser::ReadClass() {
    for (;;) {
        const auto type = in.ReadByte("the record type");
        if (!type) return false;
        if (*type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
            if (!ReadLibrary()) return false;
            // Any number of library records may come before the class; another record type ends
            // the parse with an error.
            continue;
        }
        if (*type != static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes))
            return in.Fail("expected the record's class with its member types (record type 5), found record type " +
                           std::to_string(*type));
        break;
    }
    const auto id = in.ReadInt32("the record's object id");
    const auto name = in.ReadString("the class name");
    if (!id || !name) return false;
    if (*name != "SaveData") return in.Fail("the file holds a " + Quoted(*name) + " record, not SaveData");
    if (*id != rootId)
        return in.Fail("the header names object " + std::to_string(rootId) + " as the root, but the record is object " +
                       std::to_string(*id));
    const auto count = in.ReadInt32("the member count");
    if (!count) return false;
    // Every member takes at least a name length, a type and a value: one byte each at the least.
    if (*count < 0 || static_cast<size_t>(*count) > in.Remaining() / 3)
        return in.Fail("a member count of " + std::to_string(*count) + " does not fit in the bytes left");
    // The bound above limits this allocation: with 30 bytes left, a count of 10 passes and 11 is
    // refused. A count of 0 is accepted and leaves the record at its initial values.
    members.resize(static_cast<size_t>(*count));
    for (size_t i = 0; i < members.size(); ++i) {
        const auto memberName = in.ReadString("the name of member " + std::to_string(i + 1));
        if (!memberName) return false;
        members[i].Name = *memberName;
    }
    // Type information follows the complete list of names, and binding needs both, so neither call
    // can move earlier.
    return ReadMemberTypes() && BindMembers();
}

bool SaveDataRecordParser::ReadMemberTypes() {
    for (Member& member : members) {
        const auto type = in.ReadByte("the binary type of member " + Quoted(member.Name));
        if (!type) return false;
        // Checked before the cast, so Type always holds one of the listed enumerators and Describe
        // can name it.
        if (*type >= BinaryTypeCount)
            return in.Fail("member " + Quoted(member.Name) + " has the unknown binary type " + std::to_string(*type));
        member.Type = static_cast<BinaryType>(*type);
    }
    // A second pass is needed because the file lists the type codes of all members first and only
    // then the details, for those types that have any.
    for (Member& member : members) {
        const std::string what = "the type details of member " + Quoted(member.Name);
        switch (member.Type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            const auto primitive = in.ReadByte(what);
            if (!primitive) return false;
            member.Primitive = *primitive;
            break;
        }
        case BinaryType::SystemClass:
            // Class names and a class's library id are read only to move past them; skipping a
            // read here would shift everything that follows.
            if (!in.ReadString(what)) return false;
            break;
        case BinaryType::Class:
            if (!in.ReadString(what) || !in.ReadInt32(what)) return false;
            break;
        default: break;
        }
    }
    const auto library = in.ReadInt32("the record's library id");
    if (!library) return false;
    if (!libraryIds.contains(*library))
        return in.Fail("the record names library " + std::to_string(*library) + ", which the file does not declare");
    return true;
}

bool SaveDataRecordParser::BindMembers() {
    for (Member& member : members) {
        // Binding goes by name, so the file's member order is free, and a field that no member
        // names keeps its initial value in data.
        member.Field = FindSaveDataField(member.Name);
        if (!member.Field) {
            // An extra member is allowed only if SkipPrimitive can tell where its value ends;
            // otherwise the values after it could not be located.
            const bool skippable = member.Type == BinaryType::Primitive &&
                                   (FixedSize(member.Primitive) || member.Primitive == uint8_t(PrimitiveType::Char) ||
                                    member.Primitive == uint8_t(PrimitiveType::Decimal));
            if (!skippable)
                return in.Fail("the extra member " + Quoted(member.Name) + " (" + Describe(member.Type, member.Primitive) +
                               ") is not a primitive value and cannot be skipped");
            continue;
        }
        const auto [type, primitive] = StorageOf(member.Field->Kind());
        if (member.Type != type || member.Primitive != static_cast<uint8_t>(primitive))
            return in.Fail("member " + Quoted(member.Name) + " is stored as " + Describe(member.Type, member.Primitive) +
                           ", but SaveData keeps it as " + Describe(type, static_cast<uint8_t>(primitive)));
        // Compares the bound field, and runs only for known members: extra members all have a null
        // Field and would otherwise count as duplicates of one another.
        const auto same = [&](const Member& other) { return other.Field == member.Field; };
        if (std::count_if(members.begin(), members.end(), same) > 1)
            return in.Fail("member " + Quoted(member.Name) + " appears more than once");
    }
    return true;
}

bool SaveDataRecordParser::ReadMemberValues() {
    // Values stand in the order the members were declared, with nothing between them, so each
    // branch must consume exactly its member's bytes or every later value is misread.
    for (const Member& member : members) {
        const std::string what = "the value of " + Quoted(member.Name);
        if (!member.Field) {
            if (!SkipPrimitive(member)) return false;
            continue;
        }
        switch (member.Field->Kind()) {
        case SaveFieldKind::Int32: {
            const auto value = in.ReadInt32(what);
            if (!value) return false;
            // Member is a variant of pointers to members; Kind() selects the alternative that
            // std::get takes, and data.* then reaches the field itself.
            data.*std::get<SaveDataField::Int32Member>(member.Field->Member) = *value;
            break;
        }
        case SaveFieldKind::Bool: {
            const auto value = in.ReadByte(what);
            if (!value) return false;
            // Checked before the store, so a byte such as 2 is an error instead of being taken for
            // true or false.
            if (*value > 1)
                return in.Fail(Quoted(member.Name) + " holds " + std::to_string(*value) + ", which is not a boolean");
            data.*std::get<SaveDataField::BoolMember>(member.Field->Member) = *value == 1;
            break;
        }
        case SaveFieldKind::Int32Array:
            if (!ReadIntArrayMember(*member.Field)) return false;
            break;
        }
    }
    return true;
}

bool SaveDataRecordParser::ReadIntArrayMember(const SaveDataField& field) {
    const std::string what = "the value of " + Quoted(field.Name);
    const auto type = in.ReadByte(what);
    if (!type) return false;
    auto& table = data.*std::get<SaveDataField::Int32ArrayMember>(field.Member);
    if (*type == static_cast<uint8_t>(RecordType::ObjectNull)) {
        // An explicit null clears the table, unlike a missing member, which leaves the initial one
        // in place.
        table.reset();
        return true;
    }
    if (*type != static_cast<uint8_t>(RecordType::MemberReference))
        return in.Fail(Quoted(field.Name) + " is neither a reference to an array nor null (record type " +
                       std::to_string(*type) + ")");
    const auto id = in.ReadInt32(what);
    if (!id) return false;
    // One id may serve one member only, because ReadArray fills a single field for each array and
    // then drops the entry.
    const auto sameId = [&](const PendingArray& pending) { return pending.Id == *id; };
    if (std::any_of(pendingArrays.begin(), pendingArrays.end(), sameId))
        return in.Fail(Quoted(field.Name) + " refers to object " + std::to_string(*id) + ", already used by another member");
    // The elements come in a later record, so the field is remembered with the id; until then the
    // table keeps its initial content.
    pendingArrays.push_back({*id, &field});
    return true;
}

bool SaveDataRecordParser::SkipPrimitive(const Member& member) {
    const std::string what = "the value of " + Quoted(member.Name);
    if (const auto size = FixedSize(member.Primitive)) return in.Skip(*size, what);
    // A Decimal is stored as length-prefixed text, so reading a string moves past it.
    if (member.Primitive == static_cast<uint8_t>(PrimitiveType::Decimal)) return in.ReadString(what).has_value();
    // A Char is one character in UTF-8: its first byte tells how many follow.
    const auto lead = in.ReadByte(what);
    if (!lead) return false;
    // For example, a lead byte of 0xE2 means 2 more bytes and 0x41 none. Every type without a
    // fixed size other than Decimal reaches this point, which is right only because BindMembers
    // lets through no such type but Char.
    const size_t more = *lead < 0x80 ? 0 : *lead >= 0xf0 ? 3 : *lead >= 0xe0 ? 2 : 1;
    return in.Skip(more, what);
}

bool SaveDataRecordParser::ReadObjectsUntilEnd() {
    for (;;) {
        const auto type = in.ReadByte("the record type");
        if (!type) return false;
        switch (static_cast<RecordType>(*type)) {
        case RecordType::ArraySinglePrimitive:
            if (!ReadArray()) return false;
            break;
        case RecordType::BinaryLibrary:
            if (!ReadLibrary()) return false;
            break;
        case RecordType::MessageEnd:
            // A reference still waiting here would leave its table at the initial values without
            // notice, so the end is accepted only once each referenced array has arrived.
            if (!pendingArrays.empty())
                return in.Fail(Quoted(pendingArrays.front().Field->Name) + " refers to object " +
                               std::to_string(pendingArrays.front().Id) + ", which the file does not hold");
            // Parsing stops at the end record; bytes behind it are not looked at.
            return true;
        default:
            return in.Fail("unexpected record type " + std::to_string(*type) + " after the record's members");
        }
    }
}

bool SaveDataRecordParser::ReadArray() {
    const auto id = in.ReadInt32("an array record");
    const auto length = in.ReadInt32("an array length");
    const auto element = in.ReadByte("an array's element type");
    if (!id || !length || !element) return false;
    const auto pending = std::find_if(pendingArrays.begin(), pendingArrays.end(),
                                      [&](const PendingArray& candidate) { return candidate.Id == *id; });
    // This also refuses a second array with the same id, since the first one removed its entry.
    if (pending == pendingArrays.end())
        return in.Fail("the file holds array object " + std::to_string(*id) + ", which no member refers to");
    const std::string name = Quoted(pending->Field->Name);
    if (*element != static_cast<uint8_t>(PrimitiveType::Int32))
        return in.Fail("the array of " + name + " holds " + std::string(PrimitiveName(*element)) +
                       " elements, not Int32 (type " + std::to_string(*element) + ")");
    // Dividing what is left avoids an overflow in length * 4, and the check precedes the
    // allocation: with 12 bytes left, 3 elements pass and 4 are refused.
    if (*length < 0 || static_cast<size_t>(*length) > in.Remaining() / 4)
        return in.Fail("the array of " + name + " claims " + std::to_string(*length) +
                       " elements, more than the bytes left can hold");
    std::vector<int32_t> elements(static_cast<size_t>(*length));
    // The dereference needs no test of its own, because the length check has already ensured four
    // bytes for each element.
    for (int32_t& value : elements) value = *in.ReadInt32("an array element");
    // A length of 0 stores an empty table, which stays distinct from the null case in
    // ReadIntArrayMember.
    data.*std::get<SaveDataField::Int32ArrayMember>(pending->Field->Member) = std::move(elements);
    // Erasing invalidates `pending`, so it has to come after the last use of its field.
    pendingArrays.erase(pending);
    return true;
}

}  // namespace Tolvane::Core
