#pragma once
// The numbers of the binary record format (MS-NRBF) that a save file uses: record types, the
// binary type of a class member, and the primitive types. Only what the save record needs or a
// reader must recognise to skip is listed.

#include <cstdint>

namespace Tolvane::Core::Nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};
inline constexpr uint8_t BinaryTypeCount = 8;

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

// The header's version; readers of the format refuse any other.
inline constexpr int32_t MajorVersion = 1;
inline constexpr int32_t MinorVersion = 0;

}  // namespace Tolvane::Core::Nrbf
