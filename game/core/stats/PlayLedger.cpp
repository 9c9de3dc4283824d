/*
 * Keeps running sums by name and works out what was added between two moments. Amounts of zero or
 * less add nothing; the rest go through Count, which finds or creates the entry to add to. A
 * report copies Current() at its start and later calls Since on the newer totals, which runs
 * Difference table by table.
 */
#include "game/core/stats/PlayLedger.h"

#include "engine/core/Runtime.h"

namespace Tolvane::Core {

namespace {

PlayLedger::Table Difference(const PlayLedger::Table& now, const PlayLedger::Table& earlier) {
    PlayLedger::Table added;
    for (const auto& [key, value] : now) {
        const auto before = earlier.find(key);
        const int64_t change = value - (before == earlier.end() ? 0 : before->second);
        // Unchanged names are left out: 12 now against 12 before gives no entry, 12 against 5
        // gives 7, and a name new since then keeps its whole value.
        if (change != 0) added.emplace(key, change);
    }
    return added;
}

// The count of `key` in `table`, made at 0 the first time.
int64_t& Count(PlayLedger::Table& table, std::string_view key) {
    const auto found = table.find(key);
    return found != table.end() ? found->second : table.emplace(std::string{key}, 0).first->second;
}

}  // namespace

PlayLedger::Totals PlayLedger::Totals::Since(const Totals& earlier) const {
    // Follows the field order of Totals; the tables share one type, so a swapped pair would still
    // compile.
    return {Difference(damage, earlier.damage),           Difference(kills, earlier.kills),
            Difference(moneyEarned, earlier.moneyEarned), Difference(toolsEarned, earlier.toolsEarned),
            Difference(moneySpent, earlier.moneySpent),   Difference(toolsSpent, earlier.toolsSpent),
            Difference(adverts, earlier.adverts)};
}

PlayLedger& PlayLedger::Of(Engine::Runtime& runtime) { return runtime.Global<PlayLedger>(); }

void PlayLedger::Damage(std::string_view source, int32_t dealt, bool killed) {
    if (dealt > 0) Count(totals.damage, source) += dealt;
    if (killed) ++Count(totals.kills, source);
}

void PlayLedger::Earned(Currency currency, std::string_view source, int32_t amount) {
    if (amount <= 0) return;
    Count(currency == Currency::Money ? totals.moneyEarned : totals.toolsEarned, source) += amount;
}

void PlayLedger::Spent(Currency currency, std::string_view purchase, int32_t amount) {
    if (amount <= 0) return;
    Count(currency == Currency::Money ? totals.moneySpent : totals.toolsSpent, purchase) += amount;
}

void PlayLedger::Shown(std::string_view advert) { ++Count(totals.adverts, advert); }

}  // namespace Tolvane::Core
