#pragma once
// The autoplay's report on disk (--report). Written as the waves come, so that a long run stopped
// halfway keeps its waves, but only when it has grown by half since its last write: the bytes
// written stay a small multiple of the report however long the run (rewritten after every wave,
// a report of 3.4 MB cost 5.4 GB of writes). The end of the run always writes it whole.

#include "content/WaveReport.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace App {

class ReportFile {
public:
    explicit ReportFile(std::filesystem::path file) : file(std::move(file)) {}

    // After each wave: writes the report when it is due.
    void WaveEnded(const Content::WaveReport& report);
    // At the end of the run: writes the whole report. False when this or any earlier write failed.
    bool Finish(const Content::WaveReport& report);
    // Why a write failed; empty while none has.
    const std::string& Error() const { return error; }

private:
    bool Write(const Content::WaveReport& report);

    std::filesystem::path file;
    size_t wavesWritten = 0;
    std::string error;
};

}  // namespace App
