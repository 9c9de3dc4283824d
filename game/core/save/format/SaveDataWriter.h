#pragma once
// Writes a SaveData as the save file's bytes: one record in the binary record format (MS-NRBF),
// member types transmitted, members in declared order, the soldier table as a primitive array
// after the members (or an object null when the record has none). The layout depends only on the
// library name and the table's length, so a fresh record gives the same bytes every time.

#include "game/core/save/SaveData.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace Tolvane::Core {

class SaveDataWriter {
public:
    // The code library the record claims to come from. Readers ignore it, but it sets the file's
    // length: the fresh file is 742 bytes plus this name's length (for names under 128 bytes).
    static constexpr std::string_view LibraryName = "Tolvane, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

    // The whole file for `data`. Throws std::length_error only for a library name or soldier table
    // longer than INT32_MAX, which the format cannot hold.
    static std::vector<std::byte> Write(const SaveData& data, std::string_view libraryName = LibraryName);
};

}  // namespace Tolvane::Core
