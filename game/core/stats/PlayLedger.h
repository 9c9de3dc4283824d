#pragma once
// What a run of the game gave and took, for the designers' balance reports: damage and kills by
// the kind of defence that dealt them, currency earned by where it came from and spent by what
// it bought, and adverts shown by kind. It only counts; nothing in the game reads it.
// One per runtime (PlayLedger::Of), alive for the whole run: a report takes its totals at two
// moments and keeps the difference.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace Engine {
class Runtime;
}

namespace Tolvane::Core {

class PlayLedger {
public:
    enum class Currency { Money, Tools };

    // Counts by name, looked up by a string_view without making a string: a hit's source is
    // counted on every hit.
    using Table = std::map<std::string, int64_t, std::less<>>;

    struct Totals {
        Table damage;       // by source: "soldiers", "turrets", "commander", ...
        Table kills;        // by source
        Table moneyEarned;  // by source: "kills", "waveReward", "adverts", ...
        Table toolsEarned;
        Table moneySpent;   // by what it bought
        Table toolsSpent;
        Table adverts;      // shown, by kind: "rewarded", "interstitial", ...

        // What was added from `earlier` to this: every count less its value in `earlier`.
        Totals Since(const Totals& earlier) const;
    };

    static PlayLedger& Of(Engine::Runtime& runtime);

    // `dealt`: the health the hit took (not what exceeded it); `killed`: the hit left it dead.
    void Damage(std::string_view source, int32_t dealt, bool killed);
    void Earned(Currency currency, std::string_view source, int32_t amount);
    void Spent(Currency currency, std::string_view purchase, int32_t amount);
    void Shown(std::string_view advert);

    const Totals& Current() const { return totals; }

private:
    Totals totals;
};

}  // namespace Tolvane::Core
