#pragma once
// Builds save files member by member, the way other writers of the binary record format may lay
// them out: any order, extra members, members of the wrong type, odd ids. Independent of
// SaveDataWriter, so reader tests do not only check that reader and writer agree.

#include "game/core/save/SaveData.h"
#include "game/core/save/SaveDataFields.h"
#include "game/core/save/format/ByteWriter.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace TolvaneTest {

class NrbfRecordBuilder {
public:
    struct Member {
        std::string Name;
        uint8_t BinaryType = 0;
        // Type detail byte for primitives and primitive arrays; none for other binary types.
        std::optional<uint8_t> Primitive;
        // The value bytes as they stand among the members (a reference or null for an array).
        std::vector<uint8_t> Value;
        // Sent after the members when Value is a reference.
        std::optional<std::vector<int32_t>> Array;
        int32_t ArrayId = 0;
    };

    std::string LibraryName = "Tolvane, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    std::string ClassName = "SaveData";
    int32_t RootId = 1;
    int32_t ClassId = 1;
    int32_t LibraryId = 2;
    int32_t ClassLibraryId = 2;
    std::vector<Member> Members;

    // The 27 members of `data` in declared order, the layout of the game's own files.
    static NrbfRecordBuilder From(const SaveData& data) {
        NrbfRecordBuilder builder;
        for (const SaveDataField& field : SaveDataFields) {
            switch (field.Kind()) {
            case SaveFieldKind::Int32: builder.Int32(std::string(field.Name), data.*std::get<0>(field.Member)); break;
            case SaveFieldKind::Bool: builder.Bool(std::string(field.Name), data.*std::get<1>(field.Member)); break;
            case SaveFieldKind::Int32Array: builder.Array(std::string(field.Name), data.*std::get<2>(field.Member)); break;
            }
        }
        return builder;
    }

    NrbfRecordBuilder& Int32(const std::string& name, int32_t value) {
        return Raw(name, 0, 8, LittleEndian(static_cast<uint32_t>(value), 4));
    }
    NrbfRecordBuilder& Bool(const std::string& name, bool value) { return Raw(name, 0, 1, {value ? uint8_t{1} : uint8_t{0}}); }
    // An Int32 array sent as object `id`, or an object null.
    NrbfRecordBuilder& Array(const std::string& name, const std::optional<std::vector<int32_t>>& elements, int32_t id = 3) {
        Member member{name, 7, 8, {}, elements, id};
        if (elements) {
            member.Value = {9};
            const auto idBytes = LittleEndian(static_cast<uint32_t>(id), 4);
            member.Value.insert(member.Value.end(), idBytes.begin(), idBytes.end());
        } else {
            member.Value = {10};
        }
        Members.push_back(std::move(member));
        return *this;
    }
    // A member with the given binary type, primitive detail and value bytes.
    NrbfRecordBuilder& Raw(const std::string& name, uint8_t binaryType, std::optional<uint8_t> primitive,
                           std::vector<uint8_t> value) {
        Members.push_back({name, binaryType, primitive, std::move(value), std::nullopt, 0});
        return *this;
    }
    // The member called `name`; throws (failing the test) when there is none.
    Member& Find(const std::string& name) {
        for (Member& member : Members)
            if (member.Name == name) return member;
        throw std::out_of_range("NrbfRecordBuilder: no member " + name);
    }

    std::vector<std::byte> Build() const {
        Tolvane::Core::ByteWriter out;
        out.WriteByte(0);
        out.WriteInt32(RootId);
        out.WriteInt32(-1);
        out.WriteInt32(1);
        out.WriteInt32(0);
        out.WriteByte(12);
        out.WriteInt32(LibraryId);
        out.WriteString(LibraryName);
        out.WriteByte(5);
        out.WriteInt32(ClassId);
        out.WriteString(ClassName);
        out.WriteInt32(static_cast<int32_t>(Members.size()));
        for (const Member& member : Members) out.WriteString(member.Name);
        for (const Member& member : Members) out.WriteByte(member.BinaryType);
        for (const Member& member : Members)
            if (member.Primitive) out.WriteByte(*member.Primitive);
        out.WriteInt32(ClassLibraryId);
        for (const Member& member : Members)
            for (const uint8_t byte : member.Value) out.WriteByte(byte);
        for (const Member& member : Members) {
            if (!member.Array) continue;
            out.WriteByte(15);
            out.WriteInt32(member.ArrayId);
            out.WriteInt32(static_cast<int32_t>(member.Array->size()));
            out.WriteByte(8);
            for (const int32_t element : *member.Array) out.WriteInt32(element);
        }
        out.WriteByte(11);
        return out.Take();
    }

    static std::vector<uint8_t> LittleEndian(uint64_t value, int size) {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < size; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
        return bytes;
    }
};

}  // namespace TolvaneTest
