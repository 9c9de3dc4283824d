#pragma once
// The commands of tolvane-save, the save file inspector. Nothing is written unless the file was
// read (or, for `new`, is absent) and every argument was valid; writes replace the file in one
// rename. Errors go to `err` as one line each. The counters the settings store mirrors are
// written there as well, sealed with the file, since the game takes them from the store.

#include "game/core/save/SaveData.h"

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace Engine {
class SettingsStore;
}

class SaveTool {
public:
    // Exit statuses.
    static constexpr int Success = 0;
    static constexpr int FileError = 1;  // a file cannot be read, is no save record, or cannot be written
    static constexpr int UsageError = 2; // unknown command, wrong arguments, an invalid field or value

    SaveTool(std::ostream& out, std::ostream& err) : out(out), err(err) {}

    // Runs the command in `arguments` (the program name excluded); returns the exit status.
    int Run(std::span<const std::string_view> arguments);

private:
    int Show(std::string_view path);
    int New(std::span<const std::string_view> arguments);
    int Set(std::string_view path, std::span<const std::string_view> assignments);
    int Check(std::string_view path);
    static std::filesystem::path SettingsFile(const std::filesystem::path& saveFile);
    // Writes `record` to `saveFile`, then its counters sealed with it into `settings`, as the game saves.
    int WritePair(const std::filesystem::path& saveFile, const SaveData& record, Engine::SettingsStore& settings);
    int Fail(int status, const std::string& message);
    int Usage(const std::string& message);

    std::ostream& out;
    std::ostream& err;
};
