#pragma once
// What a run of the game gave and took, for the designers' balance reports: damage and kills by
// the kind of defence that dealt them, currency earned by where it came from and spent by what
// it bought, and adverts shown by kind. It only counts; nothing in the game reads it.
// One per runtime (PlayLedger::Of), alive for the whole run: a report takes its totals at two
// moments and keeps the difference.

#include <cstdint>
#include <map>
#include <string>

namespace Engine {
class Runtime;
}

namespace Tolvane::Core {

class PlayLedger {
public:
    enum class Currency { Money, Tools };

    struct Totals {
        std::map<std::string, int64_t> damage;       // by source: "soldiers", "turrets", "commander", ...
        std::map<std::string, int64_t> kills;        // by source
        std::map<std::string, int64_t> moneyEarned;  // by source: "kills", "waveReward", "adverts", ...
        std::map<std::string, int64_t> toolsEarned;
        std::map<std::string, int64_t> moneySpent;   // by what it bought
        std::map<std::string, int64_t> toolsSpent;
        std::map<std::string, int64_t> adverts;      // shown, by kind: "rewarded", "interstitial", ...

        // What was added from `earlier` to this: every count less its value in `earlier`.
        Totals Since(const Totals& earlier) const;
    };

    static PlayLedger& Of(Engine::Runtime& runtime);

    // `dealt`: the health the hit took (not what exceeded it); `killed`: the hit left it dead.
    void Damage(const std::string& source, int32_t dealt, bool killed);
    void Earned(Currency currency, const std::string& source, int32_t amount);
    void Spent(Currency currency, const std::string& purchase, int32_t amount);

    void Shown(const std::string& advert) { ++totals.adverts[advert]; }

    const Totals& Current() const { return totals; }

private:
    Totals totals;
};

}  // namespace Tolvane::Core
