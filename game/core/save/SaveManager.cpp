/*
 * Loads the player's record, lets the settings store's counters override it, and writes it back on
 * a timer and when the application may stop. Initialize runs Load before it adds the event
 * handlers and starts the autosave, so neither can save a record that has not been loaded. A
 * damaged file is moved aside; if that fails, fileLeftAlone blocks file writes for the rest of the
 * run, while the counters still reach the store.
 */
#include "game/core/save/SaveManager.h"

#include "game/core/RoutineRunner.h"
#include "game/core/save/MirroredCounters.h"
#include "game/core/save/SettingsKeys.h"
#include "game/core/save/format/SaveDataReader.h"
#include "game/core/save/format/SaveDataWriter.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/AtomicFile.h"
#include "engine/platform/SettingsStore.h"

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
    if (OverrideSave) {
        SaveData->SetValue(OverrideSaveData ? OverrideSaveData->Value() : ::SaveData{});
    } else {
        const fs::path file = SaveFilePath();
        if (file.empty()) WarnNoDataDirectory();
        std::optional<::SaveData> record = file.empty() ? std::nullopt : ReadSaveFile(file, damaged);
        if (record) {
            SaveData->SetValue(std::move(*record));
        } else {
            SaveData->SetValue(::SaveData{});
            // A first start: saving the fresh record also stores its counters, which the step
            // below then reads back. After a damaged file the store's counters are the player's
            // latest progress, so they must not be overwritten first.
            if (!damaged) Save(SaveData->Value());
        }
    }
    // On a first start the Save above has stored Money 0, so 0 is read back here and not the
    // missing value 1000. An override record passes through here too and takes its counters from
    // the store.
    MirroredCounters::ApplyAll(GetRuntime().Settings(), SaveData->Data());
    // Replace the file that was set aside right away, with the counters the store kept.
    if (damaged) Save(SaveData->Value());
}

void SaveManager::Save(const ::SaveData& data) {
    const float now = static_cast<float>(GetRuntime().GetTime().TimeSinceStart());
    // Adds only the time since the previous save: after one at 60 seconds, a save at 90 adds 30.
    // Without moving the mark on the next line, the same seconds would count again.
    SetTotalPlaytime(TotalPlaytime() + (now - lastTotalPlaytimeSaveTime));
    lastTotalPlaytimeSaveTime = now;
    // Playtime is counted under OverrideSave as well, but neither the file nor the counters are
    // written.
    if (OverrideSave) return;

    const fs::path file = SaveFilePath();
    if (file.empty()) {
        WarnNoDataDirectory();
    } else if (!fileLeftAlone) {
        std::string error;
        if (Engine::WriteFileAtomically(file, SaveDataWriter::Write(data), error)) {
            Engine::Log::Error(*this, "Data Saved");
        } else {
            Engine::Log::Error(*this, "The game could not be saved (" + error + "); the previous save is kept");
        }
    }
    // Reached even when the file was not written, because the next Load takes the counters from
    // the store. They come from the variable, not from `data`; the callers here pass that
    // variable's value.
    if (HasVariable("Save")) MirroredCounters::StoreAll(GetRuntime().Settings(), SaveData->Value());
}

void SaveManager::SaveNow() {
    if (SaveData) Save(SaveData->Value());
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

std::optional<::SaveData> SaveManager::ReadSaveFile(const fs::path& file, bool& damaged) {
    damaged = false;
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Tested before `ec`, which may be set for a missing file as well; a first start must not be
    // treated as damage.
    if (status.type() == fs::file_type::not_found) return std::nullopt;

    std::string reason;
    if (ec) {
        reason = "cannot examine it: " + ec.message();
    } else if (!fs::is_regular_file(status)) {
        reason = "it is not a file";
    } else if (const std::uintmax_t size = fs::file_size(file, ec); ec) {
        reason = "cannot examine it: " + ec.message();
    } else if (size > MaximumFileBytes) {
        // The size is checked before reading, so an oversized file is not loaded into memory.
        reason = "it is " + std::to_string(size) + " bytes long, more than any save can be";
    } else if (const auto bytes = Engine::ReadWholeFile(file, reason); bytes) {
        // A failed read and a failed parse both fall through to the damaged path below; only a
        // parsed record returns here.
        if (auto record = SaveDataReader::Read(*bytes, reason)) return record;
    }
    // The empty result alone does not tell Load whether the file was absent or unreadable. This
    // flag does, and Load then holds back its save until the store's counters have been applied.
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
