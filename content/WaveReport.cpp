/*
 * Copies the state of a level into snapshots, pairs them into one record per fought wave and
 * renders the records as JSON. Look gathers a snapshot from the save, the wave controller, the
 * defence, the ledger and the upgrades. Begin keeps one as the running wave, and End joins it with
 * a second one and with the upgrade levels counted since the last End. The ledger holds totals for
 * the whole run, so a wave's share is a difference against the totals remembered at the previous
 * End.
 */
#include "content/WaveReport.h"

#include "content/DayFlowControls.h"

#include "game/core/data/Variable.h"
#include "game/defence/Barrier.h"
#include "game/defence/Tower.h"
#include "game/economy/upgrades/PhaseUpgradeEntity.h"
#include "game/enemies/WaveController.h"

#include "engine/core/Runtime.h"

#include <nlohmann/json.hpp>

#include <cmath>

namespace Content {

WaveReport::Snapshot WaveReport::Look(const DayFlowControls& controls, const GameAssets& assets) {
    Snapshot look;
    const SaveData& save = assets.saveData.Value();
    look.day = assets.zoneManager.Day;
    look.waveLevel = save.WaveLevel;
    look.money = save.Money;
    look.tools = save.Tools;
    if (save.SoldierTable) look.soldiersByLevel = *save.SoldierTable;
    look.gameTime = controls.GetRuntime().GetTime().TimeSinceStart();
    // Wave controller, tower and barrier may each be absent; their fields then keep the snapshot's
    // zero defaults.
    if (const WaveController* waves = controls.waveController) {
        look.power = waves->WavePower();
        look.healthPower = waves->HealthPowerOfWave();
        look.healthSeconds = waves->HealthSecondsOfWave();
        look.kills = waves->NumberOfDeadZombiesInWave();
        // With 3 dead, 5 on the field and 12 still to spawn this gives 20.
        look.zombies = waves->NumberOfDeadZombiesInWave() + waves->NumberOfZombiesInWave() + waves->RemainingZombiesToSpawn();
        if (waves->baseMaxHealth) look.baseMaxHealth = waves->baseMaxHealth->Value();
    }
    // The estimate's parts, added up as the wave controller's does but without its log line.
    for (IDPSObject* shooter : assets.towerDPS.dpsObjects)
        if (shooter) look.dps += shooter->GetDPS();
    for (IDamageObject* mine : assets.towerDPS.damageObjects)
        if (mine) look.mineDamage += mine->GetDamage();
    if (const Tower* tower = controls.tower) {
        look.towerHealth = tower->Health();
        look.towerMaxHealth = tower->maxHealth();
    }
    if (const Barrier* barrier = controls.barrier) {
        look.barrierHealth = barrier->Health();
        look.barrierMaxHealth = barrier->maxHealth();
    }
    look.ledger = Tolvane::Core::PlayLedger::Of(controls.GetRuntime()).Current();
    // The order of the checks decides where an upgrade lands. Maxed out ones and those waiting for
    // another upgrade count nowhere. A locked one is listed only if the player could pay for it,
    // and its price is left out either way.
    for (UpgradeEntity* upgrade : assets.upgrades.All()) {
        if (!upgrade || upgrade->MaxedOut() || !upgrade->PrerequisitesMet()) continue;
        if (upgrade->Locked()) {
            if (upgrade->Affordable()) look.blockedByDayCap.push_back(upgrade->UpgradeName());
            continue;
        }
        if (!dynamic_cast<PhaseUpgradeEntity*>(upgrade)) continue;
        const int32_t cost = upgrade->Cost();
        // The starting -1 means no price yet, so the first one is taken as it is: costs of 300,
        // 120 and 200 leave 300, then 120, then still 120.
        if (look.cheapestMoneyPurchase < 0 || cost < look.cheapestMoneyPurchase) look.cheapestMoneyPurchase = cost;
    }
    return look;
}

void WaveReport::Begin(const Snapshot& before) {
    // `gained` and `ledgerAtLastEnd` stay as they are, so levels bought before this wave, or
    // during a dropped one, count for the next wave that ends.
    running = before;
    revived = false;
}

void WaveReport::End(const Snapshot& after, Outcome outcome) {
    if (!running) return;
    // The values follow the field order of Wave. Both ledger parts start from the same mark: with
    // 500 money earned at the last End, 620 at this start and 900 now, the wave gets 400, of which
    // 120 came before its start.
    waves.push_back({*running, after, outcome, revived, std::move(gained), after.ledger.Since(ledgerAtLastEnd),
                     running->ledger.Since(ledgerAtLastEnd)});
    ledgerAtLastEnd = after.ledger;
    // A moved-from map has no guaranteed content, so it is emptied before the next wave counts
    // into it.
    gained.clear();
    revived = false;
    running.reset();
}

namespace {

nlohmann::json Holdings(const WaveReport::Snapshot& look) {
    return {{"money", look.money}, {"tools", look.tools}, {"soldiersByLevel", look.soldiersByLevel}};
}

// Currency earned by source and spent by purchase, as {"earned": {"money": {source: amount}, ...}}.
nlohmann::json Currencies(const Tolvane::Core::PlayLedger::Totals& part) {
    return {{"earned", {{"money", part.moneyEarned}, {"tools", part.toolsEarned}}},
            {"spent", {{"money", part.moneySpent}, {"tools", part.toolsSpent}}}};
}

// The ledger's part of a wave, as {source: amount} tables.
nlohmann::json LedgerOfWave(const Tolvane::Core::PlayLedger::Totals& wave) {
    nlohmann::json tables = Currencies(wave);
    tables["damage"] = wave.damage;
    tables["killsBy"] = wave.kills;
    tables["adverts"] = wave.adverts;
    return tables;
}

}  // namespace

std::string WaveReport::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const Wave& wave : waves) {
        const Snapshot& before = wave.before;
        const Snapshot& after = wave.after;
        // Milliseconds are plenty for a designer and keep the file free of float noise.
        const double duration = std::round((after.gameTime - before.gameTime) * 1000.0) / 1000.0;
        // Figures the wave was sized from are taken at its start; kills and the defence's health
        // are taken at its end.
        list.push_back({
            {"day", before.day},
            {"waveLevel", before.waveLevel},
            {"power", before.power},
            {"healthPower", before.healthPower},
            {"zombies", before.zombies},
            {"baseMaxHealth", before.baseMaxHealth},
            {"healthSeconds", before.healthSeconds},
            {"dps", std::round(before.dps * 100.0) / 100.0},
            {"mineDamage", before.mineDamage},
            {"kills", after.kills},
            {"duration", duration},
            {"before", Holdings(before)},
            {"after", Holdings(after)},
            {"towerHealth", after.towerHealth},
            {"towerMaxHealth", after.towerMaxHealth},
            {"barrierHealth", after.barrierHealth},
            {"barrierMaxHealth", after.barrierMaxHealth},
            {"result", wave.outcome == Outcome::Cleared ? "cleared" : "lost"},
            {"revived", wave.revived},
            {"gained", wave.gained},
            {"blockedByDayCap", before.blockedByDayCap},
            {"cheapestMoneyPurchase", before.cheapestMoneyPurchase},
        });
        // Merges the ledger's tables into the wave's own object, where an equal key would replace
        // the value already there; "killsBy" therefore keeps clear of the "kills" count.
        list.back().update(LedgerOfWave(wave.ledger));
        // Nested under a key of its own, because its "earned" and "spent" would otherwise
        // overwrite those of the whole wave.
        list.back()["beforeStart"] = Currencies(wave.beforeStart);
    }
    nlohmann::json notes = nlohmann::json::array();
    for (const Note& note : unreached) notes.push_back({{"day", note.day}, {"waveLevel", note.waveLevel}, {"control", note.note}});
    nlohmann::json report{{"verdict", verdict}, {"unreached", notes}, {"waves", list}};
    if (!player.empty()) report["player"] = player;
    return report.dump(2) + "\n";
}

}  // namespace Content
