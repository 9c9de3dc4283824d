/*
 * Reads the designer's JSON files on first request, keeps them parsed, and hands out single values
 * once their type and range are checked. Each getter goes through GetValue to Entry, which finds
 * the key, and on to File, which loads or recalls the document; numbers then pass CheckRange
 * before they are narrowed to 32 bits. The parsed files are shared state, filled from const
 * methods without a lock, so lookups belong on one thread. DefaultAssetsFolder stands apart and
 * only picks a folder.
 */
#include "content/DesignerData.h"

#include "engine/io/PackagedFile.h"
#include "engine/platform/ExecutableFolder.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <system_error>

namespace Content {

DesignerData::DesignerData(std::filesystem::path assetsFolder) : folder(std::move(assetsFolder)) {}

namespace {

// Whether `folder` lies inside `tree`.
bool Inside(const std::filesystem::path& folder, const std::filesystem::path& tree) {
    std::error_code ignored;
    // Both paths are resolved first, so links and ".." do not mislead the comparison. For the tree
    // /src/build, the folder /src/build/bin gives "bin" and counts as inside, while /usr/bin gives
    // a path that begins with ".." and does not. An empty result means no relative path exists, as
    // between two drives.
    const auto relative = std::filesystem::weakly_canonical(folder, ignored)
                              .lexically_relative(std::filesystem::weakly_canonical(tree, ignored));
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

std::filesystem::path DefaultAssetsFolder() {
    // A variable that is set but empty counts as unset. Any other value is returned unchecked, so
    // a wrong path only shows when File fails to read from it.
    if (const char* fromEnvironment = std::getenv("TOLVANE_ASSETS"); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    const auto executable = Engine::ExecutableFolder();
    // A phone's data is the package's own: paths relative to its root.
    if (!executable) return {};
    const std::filesystem::path installed = (*executable / TOLVANE_ASSETS_FROM_EXECUTABLE).lexically_normal();
    std::error_code ignored;
    if (std::filesystem::is_directory(installed, ignored)) return installed;
    // A program run in its build folder reads the source tree's data, so designers see their
    // edits. An installed copy of the same program never does: an install that lost its data
    // must say so, not play on with the build machine's files.
    if (Inside(*executable, TOLVANE_BUILD_FOLDER) && std::filesystem::is_directory(TOLVANE_ASSETS_DIR, ignored))
        return TOLVANE_ASSETS_DIR;
    return installed;  // where it should have been, for the error that follows
}

void DesignerData::Fail(const std::string& file, const std::string& key, const std::string& problem) const {
    throw DesignerDataError((folder / file).string() + ": \"" + key + "\": " + problem);
}

const nlohmann::json& DesignerData::File(const std::string& file) const {
    // References into a std::map stay valid while other files are added, so what GetValue returns
    // lasts as long as this object. A file that failed is not stored, and the next request tries
    // it again.
    if (const auto it = files.find(file); it != files.end()) return it->second;
    const std::filesystem::path path = folder / file;
    std::string error;
    const auto bytes = Engine::ReadPackagedFile(path, error);
    if (!bytes) {
        std::error_code ignored;
        // Tells a missing folder from a missing file, since the remedy differs. An empty folder is
        // the phone's package root, which cannot be tested as a directory, so it gets the message
        // about the file.
        if (!folder.empty() && !std::filesystem::is_directory(folder, ignored))
            throw DesignerDataError("the game's data is missing: there is no folder " + folder.string() +
                                    " (an installed game keeps it in share/tolvane beside the folder of its "
                                    "program; TOLVANE_ASSETS names another)");
        throw DesignerDataError(path.string() + ": " + error + " (is the assets folder complete?)");
    }
    try {
        const auto* text = reinterpret_cast<const char*>(bytes->data());
        auto json = nlohmann::json::parse(text, text + bytes->size());
        // This error passes the catch below untouched, because that one takes only the JSON
        // library's own exceptions.
        if (!json.is_object()) throw DesignerDataError(path.string() + ": is not a JSON object");
        return files.emplace(file, std::move(json)).first->second;
    } catch (const nlohmann::json::exception& failure) {
        throw DesignerDataError(path.string() + ": is not valid JSON: " + failure.what());
    }
}

const nlohmann::json& DesignerData::Entry(const std::string& file, const std::string& key) const {
    const auto& json = File(file);
    const auto it = json.find(key);
    if (it == json.end()) Fail(file, key, "is missing");
    if (!it->is_object() || !it->contains("value")) Fail(file, key, "needs an object with \"about\" and \"value\"");
    return *it;
}

const nlohmann::json& DesignerData::GetValue(const std::string& file, const std::string& key) const {
    return Entry(file, key).at("value");
}

void DesignerData::CheckRange(const std::string& file, const std::string& key, double value,
                              const Limits& limits) const {
    const auto& entry = Entry(file, key);
    // The tighter of the two limits wins, and the limit itself is allowed. With 0 from the code
    // and a "min" of 1 in the file, the least value is 1: 1 passes and 0 fails. A file limit that
    // is absent or not a number leaves the code's limit alone.
    auto bound = [&](const char* name, const std::optional<double>& fromCode, bool lower) {
        std::optional<double> limit = fromCode;
        if (entry.contains(name) && entry.at(name).is_number()) {
            const double fromFile = entry.at(name).get<double>();
            limit = !limit ? fromFile : lower ? std::max(*limit, fromFile) : std::min(*limit, fromFile);
        }
        if (!limit) return;
        if (lower ? value < *limit : value > *limit) {
            std::ostringstream message;
            message << value << " is " << (lower ? "below the least" : "above the greatest") << " allowed value, "
                    << *limit;
            Fail(file, key, message.str());
        }
    };
    bound("min", limits.min, true);
    bound("max", limits.max, false);
}

bool DesignerData::GetBool(const std::string& file, const std::string& key) const {
    const auto& value = GetValue(file, key);
    if (!value.is_boolean()) Fail(file, key, "must be true or false");
    return value.get<bool>();
}

int32_t DesignerData::GetInt(const std::string& file, const std::string& key, Limits limits) const {
    const auto& value = GetValue(file, key);
    // The JSON library stores 3.0 as a floating-point number, so it is refused here just as 3.5
    // is.
    if (!value.is_number_integer()) Fail(file, key, "must be a whole number");
    const auto number = value.get<int64_t>();
    if (number < INT32_MIN || number > INT32_MAX) Fail(file, key, "does not fit in 32 bits");
    CheckRange(file, key, static_cast<double>(number), limits);
    return static_cast<int32_t>(number);
}

float DesignerData::GetFloat(const std::string& file, const std::string& key, Limits limits) const {
    const auto& value = GetValue(file, key);
    if (!value.is_number()) Fail(file, key, "must be a number");
    const double number = value.get<double>();
    // Beyond a float's range the value would turn into infinity, and every size made from it with it.
    if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        Fail(file, key, "is beyond what a float holds");
    // Checked as a double, before narrowing: 0.1 as a float is slightly more than 0.1, and would
    // fail a "max" of 0.1 that the file's value meets exactly.
    CheckRange(file, key, number, limits);
    return static_cast<float>(number);
}

std::string DesignerData::GetString(const std::string& file, const std::string& key) const {
    const auto& value = GetValue(file, key);
    if (!value.is_string()) Fail(file, key, "must be a text");
    return value.get<std::string>();
}

std::vector<int32_t> DesignerData::GetIntList(const std::string& file, const std::string& key, Limits limits,
                                              size_t minimumCount) const {
    const auto& value = GetValue(file, key);
    if (!value.is_array()) Fail(file, key, "must be a list of whole numbers");
    // With the default minimum of 0 an empty list is accepted. The key's "min" and "max" apply to
    // every entry, not to the length.
    if (value.size() < minimumCount) Fail(file, key, "needs at least " + std::to_string(minimumCount) + " entries");
    std::vector<int32_t> result;
    for (size_t i = 0; i < value.size(); ++i) {
        const auto& element = value[i];
        if (!element.is_number_integer()) Fail(file, key, "entry " + std::to_string(i) + " must be a whole number");
        const auto number = element.get<int64_t>();
        if (number < INT32_MIN || number > INT32_MAX) Fail(file, key, "entry " + std::to_string(i) + " does not fit in 32 bits");
        CheckRange(file, key, static_cast<double>(number), limits);
        result.push_back(static_cast<int32_t>(number));
    }
    return result;
}

}  // namespace Content
