#include "game/core/save/format/PairedCounters.h"

#include "game/core/save/MirroredCounters.h"

#include <cstdio>

namespace Tolvane::Core {

std::string PairedCounters::Seal(std::span<const std::byte> recordFile) {
    // FNV-1a tells one record file from another: it guards against a pair torn by bad luck, not
    // against an attacker, who can edit both files anyway.
    uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](std::byte b) {
        hash ^= static_cast<uint8_t>(b);
        hash *= 1099511628211ull;
    };
    for (const std::byte b : recordFile) mix(b);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string PairedCounters::Take(SaveData& record, std::span<const std::byte> recordFile, const StoredCounters& stored) {
    if (stored.seal && *stored.seal != Seal(recordFile))
        return "The settings were not written with this save file (a save was cut short, or the file was "
               "replaced): money, tools, wave and the phase upgrades are taken from the save file";
    const auto& all = MirroredCounters::All();
    std::string missing;
    for (size_t i = 0; i < all.size(); ++i) {
        if (stored.values[i]) record.*all[i].member = *stored.values[i];
        else missing += std::string(missing.empty() ? "" : ", ") + all[i].key;
    }
    if (missing.empty()) return {};
    return "The settings lack " + missing + " (missing, damaged or never written): taken from the save file";
}

}  // namespace Tolvane::Core
