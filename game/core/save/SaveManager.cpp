#include "game/core/save/SaveManager.h"

#include "game/core/RoutineRunner.h"
#include "game/core/save/MirroredCounters.h"
#include "game/core/save/SettingsKeys.h"
#include "game/core/save/format/PairedCounters.h"
#include "game/core/save/format/SaveDataReader.h"
#include "game/core/save/format/SaveDataWriter.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/platform/SettingsStore.h"

#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace Tolvane::Core {
namespace {

namespace fs = std::filesystem;

// Past this many kept files something is wrong with the folder itself; stop looking.
constexpr int kMaximumAsideFiles = 10000;

// The first "<file>.damaged-<n>" that names nothing yet, or nothing when none is free.
std::optional<fs::path> FreeAsideName(const fs::path& file) {
    // With ".damaged-1" and ".damaged-2" present, the result ends in ".damaged-3".
    for (int n = 1; n <= kMaximumAsideFiles; ++n) {
        fs::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ec;
        // Links are not followed, so a link to a missing target still counts as a taken name. A
        // name that cannot be examined is skipped too, because its type is not not_found.
        if (fs::symlink_status(aside, ec).type() == fs::file_type::not_found) return aside;
    }
    return std::nullopt;
}

}  // namespace

void SaveManager::Initialize() {
    Load();
    SaveWhenTheApplicationMayStop();
    // In these cases no timer runs, but the handlers added above stay in place.
    if (OverrideSave || !AutoSave || !SaveData) return;
    // A repeated Initialize must not start a second routine beside the one still running.
    if (const RoutineRunner* runner = RoutineRunner::Instance(GetRuntime());
        runner && runner->IsRunning(autoSaveRoutine)) {
        Engine::Log::Warning(*this, "The autosave is already running");
        return;
    }
    autoSaveRoutine = RoutineRunner::StartRoutine(GetRuntime(), AutoSaveRoutine());
}

void SaveManager::Load() {
    if (!HasVariable("Load")) return;
    bool damaged = false;
    Engine::SettingsStore& settings = GetRuntime().Settings();
    if (OverrideSave) {
        SaveData->SetValue(OverrideSaveData ? OverrideSaveData->Value() : ::SaveData{});
        MirroredCounters::ApplyAll(settings, SaveData->Data());
    } else {
        const fs::path file = SaveFilePath();
        if (file.empty()) WarnNoDataDirectory();
        else Engine::RemoveStaleTemporaryFiles(file);
        std::vector<std::byte> bytes;
        std::optional<::SaveData> record = file.empty() ? std::nullopt : ReadSaveFile(file, bytes, damaged);
        if (record) {
            // A save that holds progress keeps it, whatever became of the settings beside it.
            const std::string note = PairedCounters::Take(*record, bytes, MirroredCounters::Read(settings));
            if (!note.empty()) Engine::Log::Warning(*this, note);
            SaveData->SetValue(std::move(*record));
        } else {
            SaveData->SetValue(::SaveData{});
            // A first start: saving the fresh record also stores its counters, which the step
            // below then reads back. After a damaged file the store's counters are the player's
            // latest progress, so they must not be overwritten first.
            if (!damaged) Save(SaveData->Value());
            MirroredCounters::ApplyAll(settings, SaveData->Data());
        }
    }
    for (const std::string& note : Limits.Apply(SaveData->Data())) Engine::Log::Warning(*this, note);
    // Replace the file that was set aside right away, with the counters the store kept.
    if (damaged) Save(SaveData->Value());
}

void SaveManager::Save(const ::SaveData& data) {
    const float now = static_cast<float>(GetRuntime().GetTime().TimeSinceStart());
    SavePair(data, now - lastFlushTime >= FlushPeriod);
}

void SaveManager::SavePair(const ::SaveData& data, bool flush) {
    const float now = static_cast<float>(GetRuntime().GetTime().TimeSinceStart());
    // Saturates rather than overflowing to infinity, which the store could not write.
    const double playtime = static_cast<double>(TotalPlaytime()) + (now - lastTotalPlaytimeSaveTime);
    SetTotalPlaytime(static_cast<float>(std::min(playtime, static_cast<double>(std::numeric_limits<float>::max()))));
    lastTotalPlaytimeSaveTime = now;
    if (OverrideSave) return;

    Engine::SettingsStore& settings = GetRuntime().Settings();
    const fs::path file = SaveFilePath();
    if (file.empty()) {
        WarnNoDataDirectory();
        if (HasVariable("Save")) MirroredCounters::StoreAll(settings, SaveData->Value());
        return;
    }
    const std::vector<std::byte> bytes = SaveDataWriter::Write(data);
    if (!fileLeftAlone) WriteRecord(file, bytes, flush);
    // The store follows the record, sealed with it: a load finds the pair whole, or tells that it
    // is not and goes by the record. Stored even when the record could not be written, so a
    // choice made in the settings is kept; the seal then tells the next load to trust the record.
    if (HasVariable("Save")) MirroredCounters::StoreSealed(settings, SaveData->Value(), bytes);
    settings.Save(flush ? Engine::Durability::FileFlushed : Engine::Durability::Replaced);
    if (flush) {
        Engine::FlushFolder(file.parent_path());
        lastFlushTime = now;
    }
}

void SaveManager::WriteRecord(const fs::path& file, const std::vector<std::byte>& bytes, bool flush) {
    std::string error;
    if (!Engine::WriteFileAtomically(file, bytes, error,
                                     flush ? Engine::Durability::FileFlushed : Engine::Durability::Replaced)) {
        // Tried again at every save while the disk stays full: one line for the whole run of failures.
        if (!failing)
            Engine::Log::Error(*this, "The game could not be saved (" + error +
                                          "); the previous save is kept, and every save tries again");
        failing = true;
        return;
    }
    if (failing) Engine::Log::Info(*this, "The game is saved again");
    failing = false;
    Engine::Log::Info(*this, "Data Saved");
}

void SaveManager::SaveNow() {
    if (SaveData) SavePair(SaveData->Value(), true);
}

void SaveManager::SaveWhenTheApplicationMayStop() {
    // Handlers are added once, otherwise a repeated Initialize would make each event save twice.
    if (savingAtApplicationStops) return;
    savingAtApplicationStops = true;
    Engine::ApplicationEvents& application = GetRuntime().Lifecycle();
    application.OnFocusChanged.Add(*this, 0, [this](bool focused) {
        if (!focused) SaveNow();
    });
    application.OnBackgroundChanged.Add(*this, 0, [this](bool inBackground) {
        if (inBackground) SaveNow();
    });
    application.OnLowMemory.Add(*this, &SaveManager::SaveNow);
    application.OnQuitting.Add(*this, &SaveManager::SaveNow);
}

float SaveManager::TotalPlaytime() const { return GetRuntime().Settings().GetFloat(SettingsKeys::TotalPlaytime, 0.0f); }

void SaveManager::SetTotalPlaytime(float seconds) {
    GetRuntime().Settings().SetFloat(SettingsKeys::TotalPlaytime, seconds);
}

fs::path SaveManager::SaveFilePath() const {
    const fs::path& folder = GetRuntime().DataDirectory();
    // An empty path stands for "no data directory". Joining FileName to an empty folder would
    // instead name a file in the working directory.
    return folder.empty() ? fs::path{} : folder / FileName;
}

Engine::Routine SaveManager::AutoSaveRoutine() {
    for (;;) {
        // Saves first and waits afterwards, so the first save does not have to wait a full period.
        if (SaveData) Save(SaveData->Value());
        co_await Engine::WaitForSeconds{AutoSavePeriod};
    }
}

std::optional<::SaveData> SaveManager::ReadSaveFile(const fs::path& file, std::vector<std::byte>& bytes,
                                                    bool& damaged) {
    damaged = false;
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (status.type() == fs::file_type::not_found) return std::nullopt;

    std::string reason;
    if (ec) {
        reason = "cannot examine it: " + ec.message();
    } else if (auto read = Engine::ReadWholeFile(file, reason, MaximumFileBytes)) {
        bytes = std::move(*read);
        if (auto record = SaveDataReader::Read(bytes, reason)) return record;
    }
    damaged = true;
    KeepDamagedFileAside(file, reason);
    return std::nullopt;
}

void SaveManager::KeepDamagedFileAside(const fs::path& file, const std::string& reason) {
    const std::string what = "The save file '" + file.filename().string() + "' cannot be read (" + reason + ")";
    std::error_code ec;
    const std::optional<fs::path> aside = FreeAsideName(file);
    // Renaming frees the original name, so the save that Load makes next writes a new file there.
    if (aside) fs::rename(file, *aside, ec);
    if (!aside || ec) {
        // Saving now would replace the only copy of the player's progress.
        fileLeftAlone = true;
        Engine::Log::Error(*this, what + " and cannot be kept aside (" +
                                      (aside ? ec.message() : std::string("no free name")) +
                                      "); it is left untouched and this run is not saved to a file");
        return;
    }
    Engine::Log::Error(*this, what + "; it was kept as '" + aside->filename().string() +
                                  "' and the game starts from a fresh record");
}

bool SaveManager::HasVariable(std::string_view operation) const {
    if (SaveData) return true;
    Engine::Log::Error(*this, std::string(operation) + ": no SaveData variable is set");
    return false;
}

void SaveManager::WarnNoDataDirectory() {
    // Each save without a data directory comes through here, so the warning is given once and not
    // every autosave period.
    if (warnedNoDataDirectory) return;
    warnedNoDataDirectory = true;
    Engine::Log::Warning(*this, "There is no data directory: the save file is neither read nor written");
}

}  // namespace Tolvane::Core
