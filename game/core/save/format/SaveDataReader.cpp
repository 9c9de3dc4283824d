#include "game/core/save/format/SaveDataReader.h"

#include "game/core/save/format/SaveDataRecordParser.h"

#include <new>

namespace Tolvane::Core {

std::optional<SaveData> SaveDataReader::Read(std::span<const std::byte> bytes, std::string& error) {
    // Every allocation is bounded by the input's size, so running out of memory means the
    // machine is out of it, not that the file asked for too much; it is still no reason to crash.
    try {
        SaveDataRecordParser parser{bytes};
        if (parser.Parse()) return parser.Data();
        error = parser.Error();
    } catch (const std::bad_alloc&) {
        error = "out of memory while reading the save record";
    }
    return std::nullopt;
}

}  // namespace Tolvane::Core
