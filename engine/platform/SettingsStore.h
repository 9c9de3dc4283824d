#pragma once
// The key-value settings store: integers, floats and strings under case-sensitive keys, kept in
// one file in the data directory. A key holds one type; reading it as another gives the default.
//
// The file is written only when asked (Save): by whoever keeps it together with other files, and
// by the runtime at every moment the application may stop (focus lost, background, low memory,
// quit) and when it ends. Never on a timer: on a phone every write is a flash write.
//
// What it reads is bounded and checked: a file longer than MaximumFileBytes, not JSON, or not
// shaped as the store writes it is kept aside under a new name and the store starts empty; a
// single value that does not fit its section (a float under "ints", an integer beyond 32 bits, a
// float beyond a float's range) is left out with one error line, and the rest is kept. A float
// that is not finite is never stored, so nothing the store writes is unreadable to it.

#include "engine/io/AtomicFile.h"

#include <cstdint>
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
    // A store holds a few hundred bytes; anything much longer is not one.
    static constexpr std::uintmax_t MaximumFileBytes = 64u << 10;

    // Reads `file` if it exists. A damaged file is kept aside under a new name, an error line
    // names it, and the store starts empty. An empty path keeps the store in memory only.
    SettingsStore(std::filesystem::path file, Logger& logger);
    // Writes what changed since the last Save.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetInt(std::string_view key, int value);
    // A value that is not finite is refused with an error line; the key keeps what it held.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    // Whether `key` holds an integer.
    bool HasInt(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the file now if anything changed. Returns false when it cannot; the first failure of
    // a run of failures is an error line, the next success an ordinary line saying so.
    bool Save(Durability durability = Durability::Flushed);
    bool HasUnsavedChanges() const { return dirty; }
    const std::filesystem::path& File() const { return file; }
    // Whether the file existed at the start but could not be read, or held values that were left out.
    bool WasDamaged() const { return damaged; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();
    void Set(std::string_view key, Value value);

    std::filesystem::path file;
    Logger& logger;
    std::map<std::string, Value, std::less<>> values;
    bool dirty = false;
    bool failing = false;  // the last Save failed
    bool damaged = false;
};

}  // namespace Engine
