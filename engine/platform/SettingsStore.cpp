/*
 * Keeps settings in one map of typed values and mirrors them to a JSON file with a section for
 * each type. The constructor loads the file; the setters and deletions change only memory and
 * raise `dirty`, which a successful write in Save clears. A key has a single entry, so setting it
 * with another type replaces the old value. The destructor saves once more and may log, so the
 * logger has to outlive the store.
 */
#include "engine/platform/SettingsStore.h"

#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <system_error>

namespace Engine {
namespace {

// Counts up to the first name with no entry, so files kept earlier are not overwritten: beside an
// existing .damaged-1 the next is .damaged-2. symlink_status does not follow links, so a dangling
// link counts as taken too.
std::filesystem::path FreeAsideName(const std::filesystem::path& file) {
    for (int n = 1;; ++n) {
        std::filesystem::path aside = file;
        aside += ".damaged-" + std::to_string(n);
        std::error_code ignored;
        if (std::filesystem::symlink_status(aside, ignored).type() == std::filesystem::file_type::not_found)
            return aside;
    }
}

// Unsigned values are checked before any signed conversion: 18446744073709551615 read as int64_t
// would become -1 and pass.
bool FitsInt(const nlohmann::json& value) {
    if (value.is_number_unsigned()) return value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max());
    if (!value.is_number_integer()) return false;
    const int64_t number = value.get<int64_t>();
    return number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max();
}

// The range is checked as a double, before narrowing: 1e39 is finite there but beyond a float's
// largest value, about 3.4e38. Whole numbers are accepted as well.
bool FitsFloat(const nlohmann::json& value) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    return std::isfinite(number) && std::fabs(number) <= static_cast<double>(std::numeric_limits<float>::max());
}

// Why `json` is not shaped as the store writes it, or empty when it is.
std::string ShapeProblem(const nlohmann::json& json) {
    if (!json.is_object()) return "it is not a JSON object";
    // A section that is absent is no problem; Load reads it as an empty one.
    for (const char* section : {"ints", "floats", "strings"})
        if (json.contains(section) && !json.at(section).is_object())
            return std::string("\"") + section + "\" is not an object";
    return {};
}

}  // namespace

// Load runs in the body, when all members are initialised, because it fills `values` and may set
// `damaged` and log.
SettingsStore::SettingsStore(std::filesystem::path path, Logger& log) : file(std::move(path)), logger(log) { Load(); }

SettingsStore::~SettingsStore() { Save(); }

void SettingsStore::Load() {
    if (file.empty()) return;
    // What a write cut short by a crash left behind.
    RemoveStaleTemporaryFiles(file);
    std::error_code ec;
    // No file is the ordinary first start, so it is neither logged nor counted as damage.
    if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) return;
    std::string problem;
    nlohmann::json json;
    if (const auto bytes = ReadWholeFile(file, problem, MaximumFileBytes)) {
        const auto* text = reinterpret_cast<const char*>(bytes->data());
        // The last argument turns exceptions off; bad text comes back as a discarded value
        // instead.
        json = nlohmann::json::parse(text, text + bytes->size(), nullptr, false);
        problem = json.is_discarded() ? "it is not JSON" : ShapeProblem(json);
    }
    if (!problem.empty()) {
        damaged = true;
        const auto aside = FreeAsideName(file);
        // Moving the file away keeps the next Save from replacing it. The call also resets `ec`,
        // so the message below reports the rename and not the earlier status check.
        std::filesystem::rename(file, aside, ec);
        logger.Write(LogLevel::Error, nullptr,
                     "The settings file '" + file.string() + "' cannot be read (" + problem + "); " +
                         (ec ? "it could not be kept aside (" + ec.message() + ")"
                             : "it was kept as '" + aside.filename().string() + "'") +
                         " and the settings start empty");
        return;
    }
    std::string refused;
    // Gathers the refused values so that one line names them all, for example: ints "volume" = 1.5
    // (not a 32-bit whole number).
    const auto refuse = [&](const char* section, const std::string& key, const nlohmann::json& value, const char* why) {
        refused += std::string(refused.empty() ? "" : ", ") + section + " \"" + key + "\" = " + value.dump() + " (" + why + ")";
    };
    // The references below may bind to this object, so it has to live until the loops are done.
    const nlohmann::json empty = nlohmann::json::object();
    const nlohmann::json& ints = json.contains("ints") ? json.at("ints") : empty;
    const nlohmann::json& floats = json.contains("floats") ? json.at("floats") : empty;
    const nlohmann::json& strings = json.contains("strings") ? json.at("strings") : empty;
    // Values go straight into the map and not through Set, so loading leaves `dirty` false and an
    // unchanged store is not written back. A key found in several sections keeps the last one
    // read: strings over floats over ints.
    for (const auto& [key, value] : ints.items()) {
        if (FitsInt(value)) values[key] = value.get<int>();
        else refuse("ints", key, value, "not a 32-bit whole number");
    }
    for (const auto& [key, value] : floats.items()) {
        if (FitsFloat(value)) values[key] = static_cast<float>(value.get<double>());
        else refuse("floats", key, value, "not a finite number a float holds");
    }
    for (const auto& [key, value] : strings.items()) {
        if (value.is_string()) values[key] = value.get<std::string>();
        else refuse("strings", key, value, "not a string");
    }
    if (!refused.empty()) {
        damaged = true;
        logger.Write(LogLevel::Error, nullptr, "The settings file '" + file.string() + "' holds values that are left out: " + refused);
    }
}

int SettingsStore::GetInt(std::string_view key, int defaultValue) const {
    // The map's transparent comparator lets a string_view be looked up without building a
    // std::string.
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

void SettingsStore::SetInt(std::string_view key, int value) { Set(key, value); }

void SettingsStore::SetFloat(std::string_view key, float value) {
    if (!std::isfinite(value)) {
        // JSON has no infinity: written, it would make the whole file unreadable at the next start.
        logger.Write(LogLevel::Error, nullptr, "The setting \"" + std::string(key) + "\" cannot hold " +
                                                   std::to_string(value) + "; it keeps its value");
        return;
    }
    Set(key, value);
}

void SettingsStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }

// Equality covers the type as well as the value: int 1 over int 1 changes nothing and causes no
// write, while float 1 over int 1 replaces the entry and marks the store dirty.
void SettingsStore::Set(std::string_view key, Value value) {
    const auto it = values.find(key);
    if (it != values.end() && it->second == value) return;
    values.insert_or_assign(std::string(key), std::move(value));
    dirty = true;
}

bool SettingsStore::HasKey(std::string_view key) const { return values.find(key) != values.end(); }

bool SettingsStore::HasInt(std::string_view key) const {
    const auto it = values.find(key);
    return it != values.end() && std::holds_alternative<int>(it->second);
}

void SettingsStore::DeleteKey(std::string_view key) {
    if (const auto it = values.find(key); it != values.end()) {
        values.erase(it);
        dirty = true;
    }
}

void SettingsStore::DeleteAll() {
    values.clear();
    // Set even when the map was already empty, so the next Save writes a file with empty sections.
    dirty = true;
}

bool SettingsStore::Save(Durability durability) {
    // A store kept in memory only reports success here, and its `dirty` flag stays as it was.
    if (!dirty || file.empty()) return true;
    // The sections are written even when empty. A float is widened to double exactly, so loading
    // narrows it back to the same float.
    nlohmann::json json{{"ints", nlohmann::json::object()},
                        {"floats", nlohmann::json::object()},
                        {"strings", nlohmann::json::object()}};
    for (const auto& [key, value] : values) {
        if (std::holds_alternative<int>(value)) json["ints"][key] = std::get<int>(value);
        else if (std::holds_alternative<float>(value)) json["floats"][key] = std::get<float>(value);
        else json["strings"][key] = std::get<std::string>(value);
    }
    std::string error;
    // With `replace`, bytes that are not valid UTF-8 become replacement characters; the default
    // handler would throw, and Save also runs in the destructor.
    if (!WriteFileAtomically(file, json.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n", error, durability)) {
        // Tried again at every save while the disk stays full; one line says so, not one a save.
        if (!failing)
            logger.Write(LogLevel::Error, nullptr,
                         "The settings could not be saved: " + error + "; trying again at every save");
        // `dirty` stays set on this path, which is what makes the next Save try again.
        failing = true;
        return false;
    }
    if (failing) logger.Write(LogLevel::Info, nullptr, "The settings are saved again");
    failing = false;
    dirty = false;
    return true;
}

}  // namespace Engine
