/*
 * Runs one tolvane-save command per call: Run picks the command and checks the argument count, and
 * the command's method returns the exit status. Commands that change something meet in WritePair,
 * which writes the save and then the settings store beside it. Results go to `out` and errors to
 * `err`, so printed JSON stays free of messages.
 */
#include "app/tolvane-save/SaveTool.h"

#include "app/tolvane-save/FieldAssignment.h"
#include "app/tolvane-save/SaveDataJson.h"
#include "app/tolvane-save/SaveFile.h"
#include "game/core/save/MirroredCounters.h"
#include "game/core/save/SaveDataFields.h"
#include "game/core/save/format/PairedCounters.h"
#include "game/core/save/format/Quoted.h"
#include "game/core/save/format/SaveDataWriter.h"

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

#include <filesystem>
#include <vector>

namespace {

// Ends with the "Fields:" heading because Run prints the field names straight after it. The manual
// page is built from this text, so its layout matters: a heading alone on its line, entries
// indented by two spaces, and two or more spaces before a description.
constexpr std::string_view HelpText = R"(Usage: tolvane-save COMMAND ...
Reads and edits a Tolvane save file (saveData.tolvane).

Commands:
  show FILE                  print the record as JSON
  new [--force] FILE         write a fresh record; an existing FILE is kept unless --force
  set FILE Field=Value ...   change fields and write FILE again
  check FILE                 exit 0 when FILE holds a readable record, else say why
  --help                     print this help

Values: whole numbers from -2147483648 to 2147483647 for levels and counts;
true or false for MolotovUnlocked and the tutorial flags; for SoldierTable a
comma-separated list (1,0,2), a JSON array ([1,0,2]), or null for no table.

The game takes Money, Tools, WaveLevel, FireRateLevel, IncomeLevel, MergeCount
and SoldierBuyingCount from the settings store beside the save (settings.json),
which mirrors them, while the store was written with that save. set starts from
the counters the game would take, and new and set write all seven there too,
sealed with the file they wrote.

Exit status: 0 done, 1 a file could not be read or written, 2 wrong usage.

Fields:
)";

}  // namespace

// Returns the status it was given, so a caller can report and leave in one statement.
int SaveTool::Fail(int status, const std::string& message) {
    err << "tolvane-save: " << message << "\n";
    return status;
}

int SaveTool::Usage(const std::string& message) {
    return Fail(UsageError, message + " (see tolvane-save --help)");
}

// Order matters here: help and new are handled first, as neither fits the "needs a FILE" rule, and
// an unknown command is refused before its arguments are counted.
int SaveTool::Run(std::span<const std::string_view> arguments) {
    if (arguments.empty()) return Usage("no command given");
    const std::string_view command = arguments[0];
    const auto rest = arguments.subspan(1);
    if (command == "--help" || command == "-h" || command == "help") {
        out << HelpText;
        // Two spaces and a bare name make each field one item of a name list in the manual page.
        for (const SaveDataField& field : SaveDataFields) out << "  " << field.Name << "\n";
        return Success;
    }
    if (command == "new") return New(rest);
    const bool known = command == "show" || command == "set" || command == "check";
    if (!known) return Usage("unknown command " + Quoted(command));
    if (rest.empty()) return Usage(std::string(command) + " needs a FILE");
    if (command == "set") {
        if (rest.size() < 2) return Usage("set needs at least one Field=Value after the FILE");
        return Set(rest[0], rest.subspan(1));
    }
    if (rest.size() > 1) return Usage(std::string(command) + " takes one FILE, got " + std::to_string(rest.size()) + " arguments");
    // Only show and check can get this far, so whatever is not show is check.
    return command == "show" ? Show(rest[0]) : Check(rest[0]);
}

int SaveTool::Show(std::string_view path) {
    std::string error;
    const auto data = SaveFile::Read(path, error);
    if (!data) return Fail(FileError, error);
    out << SaveDataJson::From(*data).dump(2) << "\n";
    return Success;
}

int SaveTool::New(std::span<const std::string_view> arguments) {
    // The flag counts only in first place: `new FILE --force` leaves two arguments and is refused
    // as wrong usage.
    const bool force = !arguments.empty() && arguments[0] == "--force";
    if (force) arguments = arguments.subspan(1);
    if (arguments.size() != 1) return Usage("new takes one FILE");
    const std::filesystem::path path{arguments[0]};
    std::error_code ignored;
    // Looks at the path itself without following a link, so a link whose target is gone still
    // counts as existing and is kept.
    if (!force && std::filesystem::exists(std::filesystem::symlink_status(path, ignored)))
        return Fail(FileError, Quoted(path.string()) + " already exists; use new --force to replace it");
    Engine::Logger logger;
    Engine::SettingsStore settings{SettingsFile(path), logger};
    return WritePair(path, SaveData{}, settings);
}

int SaveTool::Set(std::string_view path, std::span<const std::string_view> assignments) {
    std::vector<FieldAssignment> changes;
    std::string error;
    // All assignments are parsed before the file is opened, so one bad value among several ends
    // the command with nothing changed.
    for (const std::string_view text : assignments) {
        auto change = FieldAssignment::Parse(text, error);
        if (!change) return Fail(UsageError, error);
        changes.push_back(std::move(*change));
    }
    std::vector<std::byte> bytes;
    auto data = SaveFile::Read(path, error, &bytes);
    if (!data) return Fail(FileError, error + "; nothing was changed");
    // From the counters the game would play with: the store's, while it was written with this file.
    Engine::Logger logger;
    Engine::SettingsStore settings{SettingsFile(path), logger};
    // Needs the bytes exactly as they were on disk, because they show whether the store belongs to
    // this save. It also has to run before the changes are applied: with Money at 300 in the store
    // and Money=500 on the command line, the reverse order could bring back the 300.
    Tolvane::Core::PairedCounters::Take(*data, bytes, Tolvane::Core::MirroredCounters::Read(settings));
    for (const FieldAssignment& change : changes) change.ApplyTo(*data);
    return WritePair(path, *data, settings);
}

std::filesystem::path SaveTool::SettingsFile(const std::filesystem::path& saveFile) {
    // A bare file name has an empty parent path, so the settings file is then looked for in the
    // current folder.
    return saveFile.parent_path() / Engine::SettingsStore::FileName;
}

int SaveTool::WritePair(const std::filesystem::path& saveFile, const SaveData& record, Engine::SettingsStore& settings) {
    const std::vector<std::byte> bytes = Tolvane::Core::SaveDataWriter::Write(record);
    std::string error;
    // The save goes first, and a failure here returns before the store is touched. The store is
    // then sealed with the same bytes that reached the disk, which is what ties the two files
    // together.
    if (!SaveFile::Write(saveFile, bytes, error)) return Fail(FileError, error);
    Tolvane::Core::MirroredCounters::StoreSealed(settings, record, bytes);
    if (!settings.Save())
        return Fail(FileError, "the save was written, but " + Quoted(settings.File().string()) +
                                   " could not be, and the game takes the counters from there");
    return Success;
}

int SaveTool::Check(std::string_view path) {
    std::string error;
    // Judges the save file alone; the settings store beside it is not looked at.
    if (!SaveFile::Read(path, error)) return Fail(FileError, error);
    out << path << ": a readable save record\n";
    return Success;
}
