/*
 * Keeps the player kinds in one constant table and hands out views of it: the span and the
 * pointers refer to the table's own entries, which last as long as the program, so nothing is
 * copied or freed.
 */
#include "content/AutoplayProfile.h"

#include <array>

namespace Content {
namespace {

using Revives = AutoplayProfile::Revives;

// The empty first entry takes the struct's defaults; the others write out only what differs. The
// size is fixed, so a fifth kind needs the 4 raised too.
const std::array<AutoplayProfile, 4> kProfiles{{
    AutoplayProfile{},
    {
        .name = "never-ads",
        .about = "never watches a rewarded advert: no revive, plain claims, no boost",
        .revives = Revives::Never,
        .claimsThreefold = false,
    },
    {
        .name = "always-ads",
        .about = "watches every rewarded advert on offer: a revive in every wave, threefold claims, "
                 "boosts, free soldiers, and fire rate and income it cannot afford",
        .revives = Revives::OnceAWave,
        .takesBoosts = true,
        .takesVideoUpgrades = true,
    },
    {
        .name = "soldiers-only",
        .about = "buys soldiers and merges and nothing else (no fire rate, income or preparation "
                 "upgrades); adverts as the careful player",
        .buysPreparation = false,
        .buysFireRateAndIncome = false,
    },
}};

}  // namespace

std::span<const AutoplayProfile> AutoplayProfiles() { return kProfiles; }

const AutoplayProfile* FindAutoplayProfile(std::string_view name) {
    for (const AutoplayProfile& profile : kProfiles)
        if (profile.name == name) return &profile;
    // Names must match exactly, so "Careful" finds nothing.
    return nullptr;
}

std::string AutoplayProfileNames() {
    std::string names;
    for (const AutoplayProfile& profile : kProfiles) {
        if (!names.empty()) names += ", ";
        names += profile.name;
    }
    return names;
}

}  // namespace Content
