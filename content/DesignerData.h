#pragma once
// Designer values from the JSON files under assets/. Every value carries its meaning in the file:
//
//   "zoneLengths": { "about": "days of each zone, in campaign order", "unit": "days",
//                    "min": 1, "value": [3, 4, 5] }
//
// Values are checked when read, against the file's own "min"/"max" and against the limits the
// code gives; a bad or missing value throws DesignerDataError naming the file and the key.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Content {

class DesignerDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct Limits {
    std::optional<double> min;
    std::optional<double> max;
};

class DesignerData {
public:
    // Reads files from `folder` (the game's assets folder) on first use.
    explicit DesignerData(std::filesystem::path folder);

    const std::filesystem::path& Folder() const { return folder; }

    bool GetBool(const std::string& file, const std::string& key) const;
    int32_t GetInt(const std::string& file, const std::string& key, Limits limits = {}) const;
    float GetFloat(const std::string& file, const std::string& key, Limits limits = {}) const;
    std::string GetString(const std::string& file, const std::string& key) const;
    std::vector<int32_t> GetIntList(const std::string& file, const std::string& key, Limits limits = {},
                                    size_t minimumCount = 0) const;
    // The raw value, for structured entries that the caller checks itself.
    const nlohmann::json& GetValue(const std::string& file, const std::string& key) const;

    // A message naming the file and key, for callers that check structured values.
    [[noreturn]] void Fail(const std::string& file, const std::string& key, const std::string& problem) const;

private:
    const nlohmann::json& Entry(const std::string& file, const std::string& key) const;
    void CheckRange(const std::string& file, const std::string& key, double value, const Limits& limits) const;
    const nlohmann::json& File(const std::string& file) const;

    std::filesystem::path folder;
    mutable std::map<std::string, nlohmann::json> files;
};

// The assets folder: $TOLVANE_ASSETS if set; else the data installed with the executable
// (share/tolvane beside its bin folder); else, for a program run inside its build folder, the
// source tree's (an installed copy never falls back to it). On a phone, an empty path: the files
// are read from the application package.
std::filesystem::path DefaultAssetsFolder();

}  // namespace Content
