#pragma once
// The key-value settings store: integers, floats and strings under case-sensitive keys, kept in
// one file in the data directory. A key holds one type; reading it as another gives the default.
// Changes are written out (atomically) by Save, by the runtime at most once a second while
// something changed, and when the runtime ends.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

class Logger;

class SettingsStore {
public:
    // The store's file in a data directory.
    static constexpr const char* FileName = "settings.json";

    // Reads `file` if it exists. A damaged file is kept aside under a new name, an error line
    // names it, and the store starts empty. An empty path keeps the store in memory only.
    SettingsStore(std::filesystem::path file, Logger& logger);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now if anything changed. Returns false when it cannot; the first failure of
    // a run of failures is an error line, the next success an ordinary line saying so.
    bool Save();
    // Called every frame with the unscaled time; saves when changes are older than a second.
    void SaveIfDue(double unscaledTime);
    bool HasUnsavedChanges() const { return dirty; }
    const std::filesystem::path& File() const { return file; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Changed();

    std::filesystem::path file;
    Logger& logger;
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
    bool failing = false;  // the last Save failed
    double lastSaveTime = 0.0;
};

}  // namespace Engine
