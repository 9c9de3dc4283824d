#include "game/core/stats/PlayLedger.h"

#include "engine/core/Runtime.h"

namespace Tolvane::Core {

namespace {

std::map<std::string, int64_t> Difference(const std::map<std::string, int64_t>& now,
                                          const std::map<std::string, int64_t>& earlier) {
    std::map<std::string, int64_t> added;
    for (const auto& [key, value] : now) {
        const auto before = earlier.find(key);
        const int64_t change = value - (before == earlier.end() ? 0 : before->second);
        if (change != 0) added[key] = change;
    }
    return added;
}

}  // namespace

PlayLedger::Totals PlayLedger::Totals::Since(const Totals& earlier) const {
    return {Difference(damage, earlier.damage),           Difference(kills, earlier.kills),
            Difference(moneyEarned, earlier.moneyEarned), Difference(toolsEarned, earlier.toolsEarned),
            Difference(moneySpent, earlier.moneySpent),   Difference(toolsSpent, earlier.toolsSpent),
            Difference(adverts, earlier.adverts)};
}

PlayLedger& PlayLedger::Of(Engine::Runtime& runtime) { return runtime.Global<PlayLedger>(); }

void PlayLedger::Damage(const std::string& source, int32_t dealt, bool killed) {
    if (dealt > 0) totals.damage[source] += dealt;
    if (killed) ++totals.kills[source];
}

void PlayLedger::Earned(Currency currency, const std::string& source, int32_t amount) {
    if (amount <= 0) return;
    (currency == Currency::Money ? totals.moneyEarned : totals.toolsEarned)[source] += amount;
}

void PlayLedger::Spent(Currency currency, const std::string& purchase, int32_t amount) {
    if (amount <= 0) return;
    (currency == Currency::Money ? totals.moneySpent : totals.toolsSpent)[purchase] += amount;
}

}  // namespace Tolvane::Core
