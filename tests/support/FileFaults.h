#pragma once
// The environment that loads the file-fault shim (support/FileFaults.c) into a program the tests
// start, and what it reports.

#include "support/Program.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace TestSupport {

struct FileFault {
    std::filesystem::path folder;   // whose file operations count
    long at = 0;                    // the operation to act at, from 1; 0: none
    bool after = false;             // just after it rather than just before
    int signal = 9;                 // SIGKILL unless given
    std::optional<std::filesystem::path> tally;    // receives the operations and bytes counted
    std::optional<std::filesystem::path> history;  // receives every saveData.tolvane renamed into place

    std::vector<std::string> Environment() const {
        const char* asan = std::getenv("ASAN_OPTIONS");
        std::vector<std::string> environment{
            std::string("LD_PRELOAD=") + TOLVANE_FILE_FAULTS,
            "TOLVANE_FAULTS_FOLDER=" + folder.string(),
            "TOLVANE_FAULTS_AT=" + std::to_string(at),
            std::string("TOLVANE_FAULTS_WHEN=") + (after ? "after" : "before"),
            "TOLVANE_FAULTS_SIGNAL=" + std::to_string(signal),
            // In the sanitizer build the shim comes before the sanitizers' library; they allow it.
            std::string("ASAN_OPTIONS=verify_asan_link_order=0") + (asan && *asan ? std::string(":") + asan : ""),
        };
        if (tally) environment.push_back("TOLVANE_FAULTS_TALLY=" + tally->string());
        if (history) environment.push_back("TOLVANE_FAULTS_HISTORY=" + history->string());
        return environment;
    }
};

// What the shim's tally file says: "operations N" and "bytes B".
struct FaultTally {
    long operations = 0;
    long long bytes = 0;
};

inline FaultTally ReadTally(const std::filesystem::path& file) {
    FaultTally tally;
    const std::string text = ReadText(file);
    if (std::sscanf(text.c_str(), "operations %ld\nbytes %lld", &tally.operations, &tally.bytes) != 2) return {};
    return tally;
}

}  // namespace TestSupport
