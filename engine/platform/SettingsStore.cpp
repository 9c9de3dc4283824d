/*
 * Keeps the settings in a map in memory, read from a JSON file at construction and written back as
 * a whole. Setters and deletions change the map and mark it dirty; the file is touched later, by
 * Save, by SaveIfDue or by the destructor. The file sorts values into the groups ints, floats and
 * strings, so that each key gets its type back on loading.
 */
#include "engine/platform/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/io/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace Engine {
namespace {

// Seconds that SaveIfDue leaves between two attempts.
constexpr double kSaveDelay = 1.0;

// Counts up to the first unused name, so earlier damaged files are not overwritten: with
// ".damaged-1" present the next is ".damaged-2".
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ignored;
        if (!std::filesystem::exists(aside, ignored)) return aside;
    }
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path path, Logger& log) : file(std::move(path)), logger(log) { Load(); }

// Writes the last changes and may log a failure, so the logger must outlive the store.
SettingsStore::~SettingsStore() { Save(); }

void SettingsStore::Load() {
    std::error_code ec;
    if (file.empty() || !std::filesystem::exists(file, ec)) return;
    std::string error;
    const auto bytes = ReadWholeFile(file, error);
    try {
        // A file that cannot be read takes the same way out as one that cannot be parsed.
        if (!bytes) throw std::runtime_error(error);
        const auto json = nlohmann::json::parse(reinterpret_cast<const char*>(bytes->data()),
                                                reinterpret_cast<const char*>(bytes->data()) + bytes->size());
        // at() throws when a group is missing, so a file lacking one of the three counts as
        // damaged even if the rest is sound.
        for (const auto& [key, value] : json.at("ints").items()) values[key] = value.get<int>();
        for (const auto& [key, value] : json.at("floats").items()) values[key] = value.get<float>();
        for (const auto& [key, value] : json.at("strings").items()) values[key] = value.get<std::string>();
    } catch (const std::exception& failure) {
        // Entries read before the failure go too, so the store does not start half filled.
        values.clear();
        const auto aside = FreeAsideName(file);
        std::filesystem::rename(file, aside, ec);
        logger.Write(LogLevel::Error, nullptr,
                     "The settings file '" + file.string() + "' cannot be read (" + failure.what() +
                         "); it was kept as '" + aside.filename().string() + "' and the settings start empty");
    }
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    // The map's std::less<> compares a string_view with its keys directly, without building a
    // string for each lookup.
    const auto it = values.find(key);
    return it != values.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : defaultValue;
}

float SettingsStore::GetFloat(std::string_view key, float defaultValue) const {
    const auto it = values.find(key);
    return it != values.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second)
                                                                           : defaultValue;
}

std::string SettingsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = values.find(key);
    return it != values.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                 : std::string(defaultValue);
}

void SettingsStore::SetInt(std::string_view key, int value) {
    // The new value replaces the old one whatever its type, so a key is in one group of the file
    // at most.
    values.insert_or_assign(std::string(key), value);
    Changed();
}

void SettingsStore::SetFloat(std::string_view key, float value) {
    values.insert_or_assign(std::string(key), value);
    Changed();
}

void SettingsStore::SetString(std::string_view key, std::string_view value) {
    values.insert_or_assign(std::string(key), std::string(value));
    Changed();
}

bool SettingsStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

void SettingsStore::DeleteKey(std::string_view key) {
    if (const auto it = values.find(key); it != values.end()) {
        values.erase(it);
        Changed();
    }
}

// Marks a change even when the store was empty already, so the next Save writes a file with three
// empty groups.
void SettingsStore::DeleteAll() {
    values.clear();
    Changed();
}

void SettingsStore::Changed() { dirty = true; }

bool SettingsStore::Save() {
    // Having nothing to write counts as success. A store without a path stays dirty once changed,
    // since nothing clears the flag.
    if (!dirty || file.empty()) return true;
    // The groups are made up front because Load demands all three, empty or not.
    nlohmann::json json{{"ints", nlohmann::json::object()},
                        {"floats", nlohmann::json::object()},
                        {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : values) {
        if (std::holds_alternative<int>(value)) json["ints"][key] = std::get<int>(value);
        else if (std::holds_alternative<float>(value)) json["floats"][key] = std::get<float>(value);
        else json["strings"][key] = std::get<std::string>(value);
    }
    std::string error;
    // On failure the dirty flag stays set, so a later call tries again with the values of that
    // time.
    if (!WriteFileAtomically(file, json.dump(2) + "\n", error)) {
        // Retried every second while the disk stays full; one line says so, not one a second.
        if (!failing)
            logger.Write(LogLevel::Error, nullptr,
                         "The settings could not be saved: " + error + "; trying again while they change");
        failing = true;
        return false;
    }
    if (failing) logger.Write(LogLevel::Info, nullptr, "The settings are saved again");
    failing = false;
    dirty = false;
    return true;
}

void SettingsStore::SaveIfDue(double unscaledTime) {
    // Time runs from the last attempt made here, not from the change. After one at 10.0, a change
    // at 10.2 waits until 11.0, while a change at 15.0 goes out with the next call.
    if (!dirty || unscaledTime - lastSaveTime < kSaveDelay) return;
    // Noted before the outcome is known, so a failing save also waits its second instead of
    // retrying every frame.
    lastSaveTime = unscaledTime;
    Save();
}

}  // namespace Engine
