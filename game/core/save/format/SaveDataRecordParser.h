#pragma once
// The steps of reading one SaveData record, in file order. SaveDataReader is its front; this class
// keeps the state between the steps (the members announced by the class record, the arrays they
// refer to) so each step stays short.

#include "game/core/save/SaveData.h"
#include "game/core/save/SaveDataFields.h"
#include "game/core/save/format/ByteReader.h"
#include "game/core/save/format/NrbfCodes.h"

#include <cstddef>
#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <vector>

namespace Tolvane::Core {

class SaveDataRecordParser {
public:
    explicit SaveDataRecordParser(std::span<const std::byte> bytes);

    // Runs every step; false with Error() set when the bytes are not a readable record.
    bool Parse();
    // The record read; fresh values where the file lacked a member.
    const SaveData& Data() const { return data; }
    const std::string& Error() const { return in.Error(); }

private:
    // A member as the class record announces it.
    struct Member {
        std::string Name;
        Nrbf::BinaryType Type = Nrbf::BinaryType::Primitive;
        // The primitive type of a primitive member, the element type of a primitive array.
        uint8_t Primitive = 0;
        // The SaveData member it fills, nullptr for an extra member that is skipped.
        const SaveDataField* Field = nullptr;
    };
    // A member that refers to an array sent after the members.
    struct PendingArray {
        int32_t Id = 0;
        const SaveDataField* Field = nullptr;
    };

    bool ReadHeader();
    bool ReadClass();
    bool ReadMemberTypes();
    bool BindMembers();
    bool ReadMemberValues();
    bool ReadIntArrayMember(const SaveDataField& field);
    bool SkipPrimitive(const Member& member);
    bool ReadObjectsUntilEnd();
    bool ReadArray();
    bool ReadLibrary();

    ByteReader in;
    SaveData data;
    int32_t rootId = 0;
    std::set<int32_t> libraryIds;
    std::vector<Member> members;
    std::vector<PendingArray> pendingArrays;
};

}  // namespace Tolvane::Core
