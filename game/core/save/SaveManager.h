#pragma once
// Loads the player's record at boot, writes it to "saveData.tolvane" in the data directory, and
// saves it again every AutoSavePeriod seconds of game time (so never while paused). Seven counters
// (fire rate, money, tools, income, soldier buying, merge, wave) are mirrored in the settings store,
// and at load the store's values win over the file's while the store holds them and was written
// with that file (PairedCounters); otherwise they come from the file, and one line says so.
//
// How progress is kept safe:
// - The record and the settings store are one pair, written together by every save, the record
//   first: a process killed at any moment leaves a pair from which the next load takes one moment
//   the game really had. The store is written nowhere else while the game plays.
// - Each file goes to a new temporary file beside it and replaces it in one rename, so a crash or a
//   full disk in the middle of a save leaves the previous save whole.
// - The autosave's writes are renamed into place, which a killed process cannot undo; they are
//   flushed to the disk only every FlushPeriod seconds of play. A save at a moment the application
//   may stop (it quits, loses focus, goes to the background or runs short of memory) is always
//   flushed: that is when a phone ends a game, or loses its power, without asking.
// - A save file that exists but cannot be read (damaged, cut short, foreign, larger than any save
//   can be) is never overwritten or deleted: it is renamed to "saveData.tolvane.damaged-<n>" (the
//   first free n), an error line names it, and the game goes on from a fresh record with the
//   settings store's counters, which is saved at once. If it cannot even be renamed, the save file
//   is left alone for the rest of the run (an error line says so) and the game plays unsaved.
// - Every value read is brought into its range (SaveDataLimits), one line for each that was not.
// - A failed write is one error line when saving starts to fail and one ordinary line when it
//   works again; "Data Saved" (an ordinary line) is written only after a write that succeeded.
// - Progress made since the last autosave is not left to it: the record is also saved whenever
//   the application may be about to stop. The autosave alone would lose an upgrade bought in the
//   paused upgrades panel, where game time stands still.
// - With no data directory (a runtime whose settings live in memory, as in tests) there is no
//   file to read or write: one warning says so, loading starts as on a first start, and saving
//   still counts the play time and stores the mirrored counters.

#include "game/core/save/SaveData.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/core/save/format/SaveDataLimits.h"

#include "engine/assets/Asset.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tolvane::Core {

class SaveManager final : public Engine::Asset {
public:
    // The save file's name inside the data directory.
    static constexpr const char* FileName = "saveData.tolvane";
    // No save is anywhere near this long (a fresh one is under a kilobyte); a longer file is treated
    // as damaged instead of being read into memory.
    static constexpr std::uintmax_t MaximumFileBytes = 1u << 20;

    // When true the file is neither read nor written and no autosave runs.
    bool OverrideSave = false;
    // The game's progress variable; designer-set, required.
    SaveDataVariable* SaveData = nullptr;
    // Source of the record in override mode; may be absent (a fresh record is used then). It is
    // copied: the override asset itself keeps the designer's values.
    SaveDataVariable* OverrideSaveData = nullptr;
    // Start the autosave routine from Initialize.
    bool AutoSave = true;
    // Seconds of game time between autosaves.
    float AutoSavePeriod = 10.0f;
    // Seconds of game time between autosaves that are flushed to the disk; a power cut takes back
    // at most this much play (a killed process nothing).
    float FlushPeriod = 300.0f;
    // The ranges the loaded record is brought into; the content sets the campaign's last wave.
    SaveDataLimits Limits;

    // Load(), then the autosave routine on the RoutineRunner unless OverrideSave is on or AutoSave
    // off. The routine's first save happens before this returns. A second call starts no second
    // routine while the first runs. From then on the record is also saved (SaveNow) when the
    // application quits, loses focus, goes to the background or runs short of memory.
    void Initialize();
    // Puts the saved record (or a fresh or override one) into SaveData, then sets the seven
    // mirrored counters: from the store while it holds them and belongs to the file, else from the
    // file; without a file from the store, or its defaults (money and tools 1000, the others 1).
    // Without a save file the fresh record is saved first, so a first start begins from its
    // counters (money 0, wave 1) rather than the defaults. Then every value is brought into its
    // range. No event is raised for the counters.
    void Load();
    // Adds the game time since the last save to TotalPlaytime; unless OverrideSave is on, writes
    // `data` to the file, logs "Data Saved", then stores the seven counters of SaveData's current
    // record under their keys with the file's seal and writes the settings store.
    void Save(const ::SaveData& data);

    // Save(SaveData's current record), flushed to the disk; nothing without a SaveData variable.
    void SaveNow();

    // Seconds of play accumulated over every run, kept under "total_playtime" (0 when absent).
    float TotalPlaytime() const;
    void SetTotalPlaytime(float seconds);

    // The save file: the data directory / "saveData.tolvane"; empty when there is no data directory.
    std::filesystem::path SaveFilePath() const;

private:
    // Save, then wait AutoSavePeriod seconds of game time, forever.
    Engine::Routine AutoSaveRoutine();
    // Save, flushed to the disk when `flush`.
    void SavePair(const ::SaveData& data, bool flush);
    // Writes the record's file; reports the first failure of a run and the recovery.
    void WriteRecord(const std::filesystem::path& file, const std::vector<std::byte>& bytes, bool flush);
    // The record in the file and its bytes, or nothing when it is missing or unreadable (then set aside).
    std::optional<::SaveData> ReadSaveFile(const std::filesystem::path& file, std::vector<std::byte>& bytes,
                                           bool& damaged);
    void KeepDamagedFileAside(const std::filesystem::path& file, const std::string& reason);
    bool HasVariable(std::string_view operation) const;
    // Once per manager: the runtime has no data directory, so there is no file.
    void WarnNoDataDirectory();
    // SaveNow at every moment the application may stop; once per manager.
    void SaveWhenTheApplicationMayStop();

    float lastTotalPlaytimeSaveTime = 0.0f;
    float lastFlushTime = 0.0f;
    // The last write of the record failed; the next success says so.
    bool failing = false;
    Engine::RoutineHandle autoSaveRoutine;
    // A damaged save file could not be moved aside; it must not be overwritten.
    bool fileLeftAlone = false;
    bool warnedNoDataDirectory = false;
    bool savingAtApplicationStops = false;
};

}  // namespace Tolvane::Core
