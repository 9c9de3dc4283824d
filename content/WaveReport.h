#pragma once
// The record of every wave the autoplay fought, for designers balancing the campaign: what the
// wave was (day, level, power, zombies, the health it was sized to and the defence's damage
// estimate it was sized from), how it went (kills, game seconds, cleared or lost), what the player
// held before and after it, and the upgrade levels gained since the wave before.
//
//     WaveReport report;
//     report.Begin(WaveReport::Look(controls, assets));   // right after the wave's start
//     ...
//     report.End(WaveReport::Look(controls, assets), WaveReport::Outcome::Cleared);
//     WriteFileAtomically(path, report.ToJson(), error);
//
// "Before" is looked at when the wave starts (after the preparation bought for the day), "after"
// when the wave is cleared or the level is lost, before the wave's reward. A level gained between
// two waves (a preparation upgrade before the day) counts for the wave after it, and so does
// what the run's ledger counted between them (a day's reward, purchases between waves).

#include "content/GameAssets.h"

#include "game/core/stats/PlayLedger.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Content {

class DayFlowControls;

class WaveReport {
public:
    enum class Outcome { Cleared, Lost };

    // What the level and the save record show at one moment.
    struct Snapshot {
        int32_t day = 0;
        int32_t waveLevel = 0;
        int32_t power = 0;             // the wave's power in level units, without its boss
        int32_t healthPower = 0;       // with its boss
        int32_t zombies = 0;           // spawned and still to spawn, boss included
        int32_t kills = 0;
        int32_t baseMaxHealth = 0;     // health of one level unit
        int32_t healthSeconds = 0;     // seconds of defence damage the wave's health was sized to
        double dps = 0.0;              // damage per second of the registered shooters
        int32_t mineDamage = 0;        // one-off damage of the active explosive mines
        double gameTime = 0.0;         // s since the start
        int32_t money = 0;
        int32_t tools = 0;
        std::vector<int32_t> soldiersByLevel;  // soldiers on the tower; the index is the level, from 0
        int32_t towerHealth = 0, towerMaxHealth = 0;
        int32_t barrierHealth = 0, barrierMaxHealth = 0;
        Tolvane::Core::PlayLedger::Totals ledger;  // the run's totals so far
        // Upgrades the player could pay for that the day's cap holds back.
        std::vector<std::string> blockedByDayCap;
        // The price of the cheapest money purchase on offer (not maxed out, capped or waiting for
        // another upgrade); -1 when there is none.
        int32_t cheapestMoneyPurchase = -1;
    };

    struct Wave {
        Snapshot before;
        Snapshot after;
        Outcome outcome = Outcome::Cleared;
        bool revived = false;  // the tower fell and was revived during the wave
        std::map<std::string, int32_t> gained;  // upgrade levels gained, by upgrade name
        // What the run's ledger added since the wave before ended (damage, kills, currency
        // earned and spent, adverts shown).
        Tolvane::Core::PlayLedger::Totals ledger;
        // The part of `ledger` from then to the wave's start (a day's reward, the preparation).
        Tolvane::Core::PlayLedger::Totals beforeStart;
    };

    // The snapshot of the level behind `controls`.
    static Snapshot Look(const DayFlowControls& controls, const GameAssets& assets);

    // A wave has started; a wave still running is dropped (its level was left unfinished).
    void Begin(const Snapshot& before);
    // The running wave ended; nothing when none runs.
    void End(const Snapshot& after, Outcome outcome);
    // The running wave's tower fell and was revived; nothing when none runs.
    void MarkRevived() { revived = revived || running.has_value(); }
    // The running wave's tower was revived already.
    bool RunningWaveRevived() const { return running.has_value() && revived; }
    // An upgrade called `upgrade` gained a level (paid, through an advert or as a gift).
    void Gained(const std::string& upgrade) { ++gained[upgrade]; }
    // The kind of player that fought the waves (written into the JSON; empty: not written).
    void SetPlayer(std::string name) { player = std::move(name); }
    // How the run ended ("played", "defeated", "error", "stalled", "unreachable"); "playing" until
    // it is set.
    void SetVerdict(std::string name) { verdict = std::move(name); }
    // A control the player wanted and no tap reached, on `day` at wave `waveLevel`.
    void Unreached(std::string note, int32_t day, int32_t waveLevel) {
        unreached.push_back({std::move(note), day, waveLevel});
    }
    bool Running() const { return running.has_value(); }
    // The running wave's "before"; only while Running().
    const Snapshot& RunningWave() const { return *running; }

    const std::vector<Wave>& Waves() const { return waves; }
    // The whole report as a JSON document: {"player": ..., "verdict": ..., "unreached": [...],
    // "waves": [...]} with one object per ended wave, in order.
    std::string ToJson() const;

private:
    std::optional<Snapshot> running;
    bool revived = false;
    std::map<std::string, int32_t> gained;  // since the last wave ended
    Tolvane::Core::PlayLedger::Totals ledgerAtLastEnd;
    std::string player;
    std::string verdict = "playing";
    struct Note {
        std::string note;
        int32_t day = 0;
        int32_t waveLevel = 0;
    };
    std::vector<Note> unreached;
    std::vector<Wave> waves;
};

}  // namespace Content
