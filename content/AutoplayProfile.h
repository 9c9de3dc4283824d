#pragma once
// The kinds of player the built-in player can be (`tolvane --autoplay --profile NAME`), so that the
// balance lab's curves show what each kind meets. A kind is the set of choices where real players
// differ: which rewarded adverts they watch and what they spend on. Everything else (starting the
// waves, merging whenever the merge button offers one, buying the cheapest thing it wants,
// following the tutorial) is the same for every kind.

#include <span>
#include <string>
#include <string_view>

namespace Content {

struct AutoplayProfile {
    // When the player revives a fallen tower with a rewarded advert (when one is on offer).
    enum class Revives {
        Never,
        OnceADay,    // the first fall of a day; later falls that day continue from the morning
        OnceAWave,   // the first fall of every wave; a revived tower that falls again is given up
    };

    std::string_view name = "careful";  // as given to --profile
    std::string_view about = "revives once a day and claims threefold when an advert is offered; "
                             "pays for everything it buys";
    Revives revives = Revives::OnceADay;
    bool claimsThreefold = true;         // the day's claim after a rewarded advert, when one is offered
    bool takesBoosts = false;            // the double fire rate for an advert: the offer and the button
    bool takesVideoUpgrades = false;     // fire rate or income it cannot afford, and the free soldiers,
                                         // for an advert
    bool buysPreparation = true;         // tools spent on preparation upgrades before a day
    bool buysFireRateAndIncome = true;   // during waves; without: soldiers and merges only
};

// Every kind, the default (the careful player) first.
std::span<const AutoplayProfile> AutoplayProfiles();
// The kind called `name`, or nullptr when there is none.
const AutoplayProfile* FindAutoplayProfile(std::string_view name);
// The kinds' names, separated by ", ", for messages.
std::string AutoplayProfileNames();

}  // namespace Content
