/*
 * Writes wave reports to disk as JSON; the first failure stays in `error`, which both callers test
 * before writing again.
 */
#include "app/tolvane/ReportFile.h"

#include "engine/io/AtomicFile.h"

#include <cstdio>

namespace App {

void ReportFile::WaveEnded(const Content::WaveReport& report) {
    const size_t waves = report.Waves().size();
    // Rounding the half up spaces out small counts: after writes at 1, 2, 3 and 5 waves, the next
    // is due at 8.
    if (error.empty() && waves >= wavesWritten + (wavesWritten + 1) / 2) Write(report);
}

bool ReportFile::Finish(const Content::WaveReport& report) {
    if (error.empty()) Write(report);
    return error.empty();
}

bool ReportFile::Write(const Content::WaveReport& report) {
    if (!Engine::WriteFileAtomically(file, report.ToJson(), error)) {
        std::fprintf(stderr, "tolvane: cannot write the report: %s\n", error.c_str());
        return false;
    }
    wavesWritten = report.Waves().size();
    return true;
}

}  // namespace App
