// Feeds arbitrary bytes to the save reader. Beyond "no crash, no leak, no undefined behaviour",
// whatever it accepts must survive being written and read again unchanged.

#include "game/core/save/format/SaveDataReader.h"
#include "game/core/save/format/SaveDataWriter.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Tolvane::Core::SaveDataReader;
    using Tolvane::Core::SaveDataWriter;
    const auto bytes = std::as_bytes(std::span{data, size});
    std::string error;
    const auto record = SaveDataReader::Read(bytes, error);
    if (!record) {
        if (error.empty()) __builtin_trap();  // refused without a reason
        return 0;
    }
    const auto again = SaveDataReader::Read(SaveDataWriter::Write(*record), error);
    if (!again || !(*again == *record)) __builtin_trap();
    return 0;
}
