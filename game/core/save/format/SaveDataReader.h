#pragma once
// Reads a SaveData from a save file's bytes, as written by SaveDataWriter or by any other writer
// of the binary record format (MS-NRBF) that sends member types.
//
// What it accepts: any library name; members in any order, found by name; a soldier table of any
// length, or absent (an object null); extra members of primitive types, which are skipped; a
// missing member, which keeps the fresh record's value (so a file from an older game that lacked
// a member still loads). Bytes after the message end are ignored, as the format's readers do.
//
// What it refuses, with a message naming the byte offset: a file cut short or holding anything
// else, a class other than "SaveData", a known member stored with another type, a member given
// twice, a boolean other than 0 or 1, an extra member that is not a primitive, and any length or
// count larger than the bytes left. It never throws, and never allocates more than about the
// size of its input.

#include "game/core/save/SaveData.h"

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace Tolvane::Core {

class SaveDataReader {
public:
    // The record held by `bytes` (a whole file). On failure returns nothing and sets `error` to a
    // reason a person can read.
    static std::optional<SaveData> Read(std::span<const std::byte> bytes, std::string& error);
};

}  // namespace Tolvane::Core
