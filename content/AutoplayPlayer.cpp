#include "content/AutoplayPlayer.h"

#include "content/AutoplayTutorial.h"
#include "content/DayFlowControls.h"

#include "game/ads/ADControlDef.h"
#include "game/core/boot/GameState.h"
#include "game/defence/Tower.h"
#include "game/enemies/WaveController.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieSet.h"
#include "game/progression/AreaClearHandler.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace Content {
namespace {

// In the order a day's waves are fought: WaveName indexes this with the wave level, so the order
// and the count of four must match the day.
constexpr const char* kTimes[] = {"morning", "noon", "evening", "night"};
constexpr int kGainedKey = 1;
constexpr int kNewSoldierKey = 2;

}  // namespace

void AutoplayPlayer::Configure(const GameAssets& gameAssets, AutoplaySettings newSettings) {
    assets = std::make_unique<GameAssets>(gameAssets);
    settings = std::move(newSettings);
    // The stall clock starts here. Left at zero, a player made later than stallTime into the
    // session would give up at its first decision without controls.
    lastSeenControls = HasRuntime() ? GetRuntime().GetTime().UnscaledTime() : 0.0;
    // The wave level found now is the baseline of WatchWaveLevel. Left at 0, a new save at wave 1
    // would pass for a cleared wave and, since 1 % 4 is 1, for a claimed day as well.
    lastWaveLevel = assets->saveData.Value().WaveLevel;
    waveReport.SetPlayer(std::string(settings.profile.name));
    // Every level gained counts, whoever paid: the purchases, the adverts' rewards, the tutorial's gift.
    for (UpgradeEntity* upgrade : assets->upgrades.All())
        upgrade->OnUpgrade.AddPersistent(*this, kGainedKey, [this, upgrade] {
            waveReport.Gained(upgrade->UpgradeName().empty() ? "upgrade" : upgrade->UpgradeName());
        });
}

void AutoplayPlayer::Print(const std::string& line) const {
    if (!settings.print) return;
    // The clock a player sees (pauses included), to find a moment again in a replay with the same seed.
    const auto seconds = HasRuntime() ? static_cast<int64_t>(GetRuntime().GetTime().UnscaledTime()) : 0;
    char clock[32];
    // Minutes are padded to three places and seconds to two digits: 125 s prints as "  2:05 ".
    std::snprintf(clock, sizeof clock, "%3lld:%02lld ", static_cast<long long>(seconds / 60), static_cast<long long>(seconds % 60));
    settings.print(clock + line);
}

// Wave levels count from 1, four to a day: level 1 gives index 0 (morning), level 6 gives 1
// (noon). The added 4 keeps the index in range for a level below 1, where % yields a negative:
// level 0 gives -1, then 3 (night).
std::string AutoplayPlayer::WaveName(int32_t waveLevel) const {
    return kTimes[((waveLevel - 1) % 4 + 4) % 4];
}

std::string AutoplayPlayer::Status() const {
    const SaveData& save = assets->saveData.Value();
    int32_t soldiers = 0;
    if (save.SoldierTable)
        for (const int32_t count : *save.SoldierTable) soldiers += count;
    // A count taken from the tower replaces the sum from the save. Until the first such look it is
    // -1 and the save's sum stands.
    if (tally.soldiersOnTower >= 0) soldiers = tally.soldiersOnTower;
    return "money " + std::to_string(save.Money) + ", tools " + std::to_string(save.Tools) + ", soldiers " +
           std::to_string(soldiers) + ", losses " + std::to_string(tally.losses);
}

const char* AutoplayPlayer::VerdictName(Verdict verdict) {
    switch (verdict) {
        case Verdict::Playing: return "playing";
        case Verdict::Played: return "played";
        case Verdict::Defeated: return "defeated";
        case Verdict::NothingToPlay: return "error";
        case Verdict::Stalled: return "stalled";
        case Verdict::Unreachable: return "unreachable";
    }
    return "error";
}

AutoplayPlayer::Verdict AutoplayPlayer::Ending() const { return verdict == Verdict::Playing ? Verdict::Played : verdict; }

void AutoplayPlayer::GiveUp(Verdict why, const std::string& line) {
    Print(line);
    finished = true;
    verdict = why;
    waveReport.SetVerdict(VerdictName(why));
    GetRuntime().GetApplication().quitRequested = true;
}

// --- the hands ---------------------------------------------------------------------------------

bool AutoplayPlayer::Tap(Engine::Button* button, const std::string& control, std::function<void()> taken) {
    if (!button || !finger || !finger->Press(button->GetGameObject())) return false;
    pending = PendingTap{control, std::move(taken)};
    return true;
}

void AutoplayPlayer::FinishTap() {
    if (!finger) return;
    finger->Step();
    if (!pending || finger->Busy()) return;
    PendingTap tap = std::move(*pending);
    pending.reset();
    if (finger->LastOutcome() == Engine::Finger::Outcome::Taken) {
        if (tap.taken) tap.taken();
    } else {
        // Something came over it, or it went away under the finger: the next look decides again.
        Print("  a tap on " + tap.control + " did not land");
    }
}

void AutoplayPlayer::SettleNeed(double now) {
    if (needed != need) {
        need = needed;
        needSince = now;
    }
    needed.clear();
    if (need.empty() || now - needSince < settings.controlWait) return;
    ++tally.unreached[need + " never became reachable"];
    waveReport.Unreached(need + " never became reachable", assets->zoneManager.Day, assets->saveData.Value().WaveLevel);
    GiveUp(Verdict::Unreachable, "autoplay: " + need + " never became reachable in " +
                                     std::to_string(static_cast<int>(settings.controlWait)) + " s; giving up");
}

void AutoplayPlayer::NoteUnreached(const std::string& note) {
    if (unreachedInWave[note]++ > 0) return;
    ++tally.unreached[note];
    waveReport.Unreached(note, assets->zoneManager.Day, assets->saveData.Value().WaveLevel);
    Print("  " + note);
}

bool AutoplayPlayer::TapForAdvert(Engine::Button* button, const std::string& reward, std::function<void()> taken) {
    return Tap(button, "the advert for " + reward, [this, reward, taken = std::move(taken)] {
        ++tally.advertsAsked;
        Print("  watches an advert for " + reward);
        if (taken) taken();
    });
}

// --- the loop ----------------------------------------------------------------------------------

void AutoplayPlayer::Update() {
    if (!assets || finished) return;
    Engine::Runtime& runtime = GetRuntime();
    if (!finger) finger.emplace(runtime);
    const double now = runtime.GetTime().UnscaledTime();
    Controls();
    WatchWaveLevel();
    if (finished) return;
    FinishTap();
    if (finger->Busy()) return;  // one finger: the next tap once this one is over

    if (assets->gameState.Value() == Tolvane::Core::GameState::LOSE_SCREEN) {
        OnLoseScreen(now);
        SettleNeed(now);
        return;
    }
    revivingSince = -1.0;
    loseScreenSince = -1.0;

    // The screens that wait for the player: a careful one looks for a moment, then goes on.
    if (LookAtScreens(now)) {
        SettleNeed(now);
        return;
    }

    if (now < nextDecision) return;
    nextDecision = now + settings.decisionPeriod;
    DayFlowControls* controls = Controls();
    if (controls && controls->tower) tally.soldiersOnTower = controls->tower->NumberOfSoldiers();
    if (controls) {
        lastSeenControls = now;
        if (GiveUpOnAnEndlessWave(*controls)) return;
        Decide(*controls);
        SettleNeed(now);
    } else if (now - lastSeenControls > settings.stallTime) {
        GiveUp(Verdict::NothingToPlay, "autoplay: no level with a day loop to play for " +
                                           std::to_string(static_cast<int>(settings.stallTime)) + " s; giving up");
    }
}

void AutoplayPlayer::OnLoseScreen(double now) {
    const int32_t day = assets->zoneManager.Day;
    if (revivingSince >= 0.0 && now - revivingSince < settings.reviveWait) return;  // the rewind runs
    if (loseScreenSince < 0.0) {
        loseScreenSince = now;
        Print("day " + std::to_string(day) + ": the tower fell at the " + WaveName(assets->saveData.Value().WaveLevel) +
              " wave: " + Status());
    }
    if (now - loseScreenSince < settings.loseScreenWait) return;

    // A revive when the profile wants one and a video is on offer (the button takes taps once one
    // is); otherwise the continue from the morning. The offer loads while an advert is on screen
    // or the next one is coming: a player who wants the revive waits a little for it.
    Engine::Button* revive = screen.Revive();
    const bool wanted = revivingSince < 0.0 && WantsRevive(day) && revive;
    if (wanted && !screen.Reaches(revive) && now - loseScreenSince < settings.loseScreenWait + settings.reviveOfferWait)
        return;
    if (wanted && Tap(revive, "REVIVE", [this, day] {
            revivedDay = day;
            revivingSince = GetRuntime().GetTime().UnscaledTime();
            loseScreenSince = -1.0;
            ++tally.revivals;
            ++tally.advertsAsked;
            waveReport.MarkRevived();
            Print("  revives the tower after a rewarded video");
        }))
        return;

    if (lossesOfTheDay + 1 >= settings.lossesBeforeGivingUp) {
        ++tally.losses;
        if (DayFlowControls* controls = Controls()) EndWave(WaveReport::Look(*controls, *assets), WaveReport::Outcome::Lost);
        Print("day " + std::to_string(day) + " lost: " + Status());
        GiveUp(Verdict::Defeated,
               "autoplay: day " + std::to_string(day) + " lost " + std::to_string(lossesOfTheDay + 1) + " times; giving up");
        return;
    }
    Engine::Button* onward = screen.Continue();
    const bool tapped = Tap(onward, "CONTINUE", [this, day] {
        revivingSince = -1.0;
        loseScreenSince = -1.0;
        ++tally.losses;
        ++lossesOfTheDay;
        if (DayFlowControls* controls = Controls()) EndWave(WaveReport::Look(*controls, *assets), WaveReport::Outcome::Lost);
        Print("day " + std::to_string(day) + " lost: " + Status());
        Print("  continues from the morning");
        lastWaveLevel = assets->saveData.Value().WaveLevel;
    });
    if (!tapped) Need("the lose screen's CONTINUE button");
}

bool AutoplayPlayer::WantsRevive(int32_t day) const {
    switch (settings.profile.revives) {
        case AutoplayProfile::Revives::Never: return false;
        // Compares with the last revived day alone, so a day replayed from its morning gets no
        // second revive.
        case AutoplayProfile::Revives::OnceADay: return revivedDay != day;
        case AutoplayProfile::Revives::OnceAWave: return !waveReport.RunningWaveRevived();
    }
    return false;
}

bool AutoplayPlayer::LookAtScreens(double now) {
    const std::optional<WaitingScreen> open = controlsSeen ? screen.OpenScreen() : std::nullopt;
    if (!open) {
        screenSince = -1.0;
        return false;
    }
    if (screenSince < 0.0) {
        screenSince = now;
        Print("  looks at the " + open->name + " screen");
    }
    // The map plays its passage first; a player can go on once NEXT appears.
    if (!open->ready) screenSince = now;
    if (now - screenSince < settings.screenWait) return true;
    const auto done = [this] { screenSince = -1.0; };
    const bool boostOffer = controlsSeen && open->advert == controlsSeen->boostOfferWatchButton;
    if (boostOffer && settings.profile.takesBoosts && screen.Reaches(open->advert) &&
        TapForAdvert(open->advert, "the double fire rate on offer", done))
        return true;
    if (!Tap(open->wayOn, "the way on from the " + open->name + " screen", done))
        Need("the way on from the " + open->name + " screen");
    return true;
}

DayFlowControls* AutoplayPlayer::Controls() {
    if (controlsSeen) return controlsSeen.Get();
    Engine::Runtime& runtime = GetRuntime();
    DayFlowControls* controls = runtime.FindObjectOfType<DayFlowControls>();
    controlsSeen = controls;
    if (!controls) return nullptr;
    screen.Find(runtime);
    preparation = Preparation::NotOpened;
    if (controls->tower) controls->tower->OnNewSoldier.Add(*this, kNewSoldierKey, [this] { ++soldiersArrived; });
    // The level's own event, not a look at its counters: a lost level also runs out of zombies.
    if (controls->waveController)
        controls->waveController->onWaveCleared.Add(*this, 0, [this] {
            if (DayFlowControls* cleared = controlsSeen.Get())
                EndWave(WaveReport::Look(*cleared, *assets), WaveReport::Outcome::Cleared);
        });
    return controls;
}

void AutoplayPlayer::EndWave(const WaveReport::Snapshot& after, WaveReport::Outcome outcome) {
    if (!waveReport.Running()) return;
    waveReport.End(after, outcome);
    unreachedInWave.clear();
    mergeMissingSince = -1.0;
    if (settings.waveEnded) settings.waveEnded(waveReport);
}

bool AutoplayPlayer::GiveUpOnAnEndlessWave(const DayFlowControls& controls) {
    if (!waveReport.Running()) return false;
    Engine::Runtime& runtime = GetRuntime();
    const WaveReport::Snapshot& before = waveReport.RunningWave();
    const double lasted = runtime.GetTime().TimeSinceStart() - before.gameTime;
    if (lasted <= settings.longestWave) return false;
    std::string where;
    int32_t alive = 0;
    if (assets->battle && assets->battle->zombieSet)
        for (const Zombie* zombie : assets->battle->zombieSet->Items) {
            if (!zombie) continue;
            const glm::vec3 at = zombie->GetTransform().Position();
            if (++alive <= 5) {
                char text[96];
                std::snprintf(text, sizeof text, "%s (%.1f, %.1f, %.1f) health %d", alive > 1 ? "," : " at", at.x, at.y,
                              at.z, zombie->Health());
                where += text;
            }
        }
    const WaveController* waves = controls.waveController;
    GiveUp(Verdict::Stalled, "autoplay: the " + WaveName(before.waveLevel) + " wave of day " + std::to_string(before.day) +
                                 " has not ended after " + std::to_string(static_cast<int>(lasted)) + " s: " +
                                 std::to_string(alive) + " zombies alive" + where + ", " +
                                 std::to_string(waves ? waves->RemainingZombiesToSpawn() : 0) + " to spawn; giving up");
    return true;
}

void AutoplayPlayer::WatchWaveLevel() {
    const int32_t wave = assets->saveData.Value().WaveLevel;
    if (wave == lastWaveLevel) return;
    const bool nextWave = wave == lastWaveLevel + 1;
    // Claiming the last night of the campaign starts it over from the first wave.
    const bool campaignWon = wave == 1 && lastWaveLevel > 1 && lastWaveLevel % 4 == 0;
    if (nextWave || campaignWon) {
        ++tally.wavesCleared;
        if (wave % 4 == 1) {
            // The night was claimed: the next morning has begun.
            ++tally.daysClaimed;
            if (claimed == Claimed::Threefold) ++tally.threefoldClaims;
            else ++tally.plainClaims;
            claimed = Claimed::None;
            triedThreefold = false;
            lossesOfTheDay = 0;
            Print("day " + std::to_string((lastWaveLevel - 1) / 4 + 1) + " done: " + Status());
            if (campaignWon) Print("the campaign is won and starts over");
            if (settings.days && tally.daysClaimed >= *settings.days) {
                finished = true;
                verdict = Verdict::Played;
                waveReport.SetVerdict(VerdictName(verdict));
                GetRuntime().GetApplication().quitRequested = true;
            }
        } else {
            Print("  " + WaveName(lastWaveLevel) + " wave cleared: " + Status());
        }
    }
    lastWaveLevel = wave;
}

// --- the decisions -----------------------------------------------------------------------------

void AutoplayPlayer::Decide(DayFlowControls& controls) {
    const bool dayClearShown = controls.areaClear && controls.areaClear->dayClearScreen &&
                               controls.areaClear->dayClearScreen->ActiveInHierarchy();
    if (dayClearShown) {
        Claim(controls);
        return;
    }
    // A tutorial step holds the game: follow its hint.
    if (Engine::Button* lifted = TutorialControl(GetRuntime())) {
        if (lifted == controls.startWaveButton) {
            StartWave(controls);
            return;
        }
        const std::string name = lifted->GetGameObject().Name();
        if (!Tap(lifted, "the tutorial's " + name, [this, name] { Print("  follows the tutorial: presses " + name); }))
            Need("the control the tutorial points at (" + name + ")");
        return;
    }
    if (!waveReport.Running()) {
        BetweenWaves(controls);
        return;
    }
    BuyDuringWave(controls);
}

void AutoplayPlayer::Claim(DayFlowControls& controls) {
    Engine::Button* threefold = controls.claimThreefoldButton;
    Engine::Button* plain = controls.claimButton;
    if (!screen.Reaches(plain) && !screen.Reaches(threefold)) {
        // Greyed out while a claim's reward flies in; shown and taking taps, yet out of reach, a fault.
        if (DayFlowControls::CanPress(plain)) Need("the day-clear screen's CLAIM button");
        return;
    }
    // The threefold claim first; when no video comes the buttons come back, and the plain one.
    if (settings.profile.claimsThreefold && !triedThreefold && ADControlDef::IsRewardedReady(GetRuntime()) &&
        Tap(threefold, "the threefold claim", [this] {
            triedThreefold = true;
            claimed = Claimed::Threefold;
            ++tally.advertsAsked;
            Print("  claims the day threefold after a rewarded video");
        }))
        return;
    if (!Tap(plain, "CLAIM", [this] {
            claimed = Claimed::Plain;
            Print("  claims the day");
        }))
        Need("the day-clear screen's CLAIM button");
}

void AutoplayPlayer::BetweenWaves(DayFlowControls& controls) {
    const int32_t wave = assets->saveData.Value().WaveLevel;
    if (wave % 4 == 1 && settings.profile.buysPreparation && preparedWave != wave) {
        if (Prepare()) return;
        preparedWave = wave;
    } else if (screen.UpgradesPanelOpen()) {
        // Left open (a tutorial's panel): closed before the wave, as its close button does.
        if (!Tap(screen.UpgradesClose(), "the upgrades panel's close button")) Need("the upgrades panel's close button");
        return;
    }
    StartWave(controls);
}

bool AutoplayPlayer::Prepare() {
    if (!screen.UpgradesPanelOpen()) {
        if (preparation != Preparation::NotOpened) {
            preparation = Preparation::NotOpened;
            return false;  // looked through and closed
        }
        // A level without the upgrades button has no preparation to buy.
        if (!screen.UpgradesOpener()) return false;
        if (!Tap(screen.UpgradesOpener(), "UPGRADES", [this] { preparation = Preparation::BaseTab; }))
            Need("the UPGRADES button");
        return true;
    }
    if (preparation == Preparation::NotOpened) preparation = Preparation::BaseTab;
    // The cheapest row the tools pay for (its buy button takes taps exactly then), until none does.
    const Offer* cheapest = nullptr;
    const std::vector<Offer> rows = screen.UpgradeRows();
    for (const Offer& row : rows)
        if (row.price && screen.Reaches(row.button) && (!cheapest || *row.price < *cheapest->price)) cheapest = &row;
    if (cheapest) {
        const std::string name = cheapest->name.empty() ? "upgrade" : cheapest->name;
        Tap(cheapest->button, "the " + name + " row", [this, name] { ++tally.purchases[name]; });
        return true;
    }
    if (preparation == Preparation::BaseTab && screen.Reaches(screen.CommanderTab())) {
        Tap(screen.CommanderTab(), "the COMMANDER tab", [this] { preparation = Preparation::CommanderTab; });
        return true;
    }
    if (!Tap(screen.UpgradesClose(), "the upgrades panel's close button", [this] { preparation = Preparation::Done; }))
        Need("the upgrades panel's close button");
    return true;
}

void AutoplayPlayer::StartWave(DayFlowControls& controls) {
    const bool tapped = Tap(controls.startWaveButton, "START WAVE", [this] {
        DayFlowControls* started = controlsSeen.Get();
        if (!started) return;
        const int32_t wave = assets->saveData.Value().WaveLevel;
        waveReport.Begin(WaveReport::Look(*started, *assets));
        // The next morning is prepared for again, that of a lost day too.
        preparedWave = 0;
        unreachedInWave.clear();
        mergeMissingSince = -1.0;
        ++tally.wavesStarted;
        Print("day " + std::to_string(assets->zoneManager.Day) + ", " + WaveName(wave) + " wave started (wave " +
              std::to_string(wave) + "): " + Status());
    });
    if (!tapped) Need("the START WAVE button");
}

void AutoplayPlayer::BuyDuringWave(DayFlowControls& controls) {
    // The boost whenever its button shows, for a player who takes it; one tap a decision.
    if (settings.profile.takesBoosts && ADControlDef::IsRewardedReady(GetRuntime()) && screen.Reaches(controls.boostButton) &&
        TapForAdvert(controls.boostButton, "the double fire rate"))
        return;
    const Offer merge = screen.Merge();
    if (screen.Reaches(merge.button)) {
        mergeMissingSince = -1.0;
        const std::string name = merge.name.empty() ? "Merge" : merge.name;
        Tap(merge.button, "the merge button", [this, name] { ++tally.purchases[name]; });
        return;
    }
    WatchForAMissingMerge(merge);

    // Otherwise the cheapest of a soldier, fire rate and income that the money pays (the coin by
    // the price): spending on all three keeps the defence growing in every direction, as a steady
    // player's does.
    const Offer soldier = screen.Soldier();
    const std::vector<Offer> upgrades = screen.Upgrades();
    const Offer* cheapest = nullptr;
    const auto consider = [this, &cheapest](const Offer& offer) {
        if (offer.price && !offer.forAdvert && screen.Reaches(offer.button) && (!cheapest || *offer.price < *cheapest->price))
            cheapest = &offer;
    };
    if (!soldierPurchaseIneffective) consider(soldier);
    if (settings.profile.buysFireRateAndIncome)
        for (const Offer& offer : upgrades) consider(offer);
    if (!cheapest) {
        // Nothing the money buys: what an advert would bring, for a player who takes those.
        if (settings.profile.takesVideoUpgrades) TakeVideoUpgrade(soldier, upgrades);
        return;
    }
    const std::string name = cheapest->name.empty() ? "upgrade" : cheapest->name;
    const bool isSoldier = cheapest == &soldier;
    // The tower's count is no test of the purchase: a soldier may fall in the same moment.
    const int32_t arrived = soldiersArrived;
    Tap(cheapest->button, "the " + name + " button", [this, name, isSoldier, arrived] {
        ++tally.purchases[name];
        if (isSoldier && soldiersArrived == arrived) {
            soldierPurchaseIneffective = true;
            Print("  a bought soldier did not reach the tower; no more soldiers are bought");
        }
    });
}

void AutoplayPlayer::WatchForAMissingMerge(const Offer& merge) {
    // Three soldiers of a level the campaign lets merge (the soldier-unlocked screens told which),
    // as the save holds them; the table's first entry is no soldier a merge takes.
    const SaveData& save = assets->saveData.Value();
    const int32_t lastUnlocked = assets->soldierUnlockTable.GetLastUnlockedSoldierLevel();
    bool possible = false;
    if (save.SoldierTable)
        for (int32_t level = 1; level < lastUnlocked && level < static_cast<int32_t>(save.SoldierTable->size()); ++level)
            possible = possible || (*save.SoldierTable)[static_cast<size_t>(level)] >= 3;
    // Shown with a price it cannot pay yet is no fault: the player waits for the money, as it
    // waits for an advert on screen to end.
    const bool waitingForMoney = screen.MergeShowing() && merge.price && merge.button && !merge.button->IsInteractable();
    const double now = GetRuntime().GetTime().UnscaledTime();
    if (!possible || waitingForMoney || screen.AdvertShowing()) {
        mergeMissingSince = -1.0;
        return;
    }
    // A merge under way hides its button for a moment, as does the soldier it brings.
    if (mergeMissingSince < 0.0) mergeMissingSince = now;
    if (now - mergeMissingSince < settings.missedMergeTime) return;
    if (!screen.MergeShowing()) NoteUnreached("merge possible but its button is not showing");
    else if (!merge.price) NoteUnreached("merge possible but its button says " + merge.message);
    else NoteUnreached("merge possible but its button is out of reach");
}

bool AutoplayPlayer::TakeVideoUpgrade(const Offer& soldier, const std::vector<Offer>& upgrades) {
    if (!ADControlDef::IsRewardedReady(GetRuntime())) return false;
    if (soldier.price && screen.Reaches(screen.FreeSoldiers()))
        return TapForAdvert(screen.FreeSoldiers(), "three soldiers");
    // The button of an upgrade it cannot afford offers the level for an advert; the lower level
    // (as the save holds it) first, so both grow.
    const SaveData& save = assets->saveData.Value();
    const auto level = [&](const Offer& offer) {
        if (offer.name == assets->upgrades.fireRate.UpgradeName()) return save.FireRateLevel;
        if (offer.name == assets->upgrades.income.UpgradeName()) return save.IncomeLevel;
        return 0;
    };
    const Offer* offered = nullptr;
    for (const Offer& offer : upgrades)
        if (offer.forAdvert && screen.Reaches(offer.button) && (!offered || level(offer) < level(*offered))) offered = &offer;
    return offered && TapForAdvert(offered->button, "a level of " + offered->name);
}

std::string AutoplayPlayer::Report() const {
    std::string report = "autoplay report\n";
    report += "  days claimed:   " + std::to_string(tally.daysClaimed) + " (" + std::to_string(tally.threefoldClaims) +
              " threefold, " + std::to_string(tally.plainClaims) + " plain)\n";
    report += "  waves:          " + std::to_string(tally.wavesStarted) + " started, " +
              std::to_string(tally.wavesCleared) + " cleared\n";
    report += "  losses:         " + std::to_string(tally.losses) + " (and " + std::to_string(tally.revivals) +
              " revivals)\n";
    report += "  player:         " + std::string(settings.profile.name) + ", " + std::to_string(tally.advertsAsked) +
              " rewarded adverts asked for\n";
    if (assets) {
        report += "  now:            day " + std::to_string(assets->zoneManager.Day) + ", zone " +
                  std::to_string(assets->zoneManager.Zone) + ", wave " +
                  std::to_string(assets->saveData.Value().WaveLevel) + "\n";
        report += "  holdings:       " + Status() + "\n";
    }
    report += "  game time:      " + std::to_string(static_cast<int64_t>(GetRuntime().GetTime().TimeSinceStart())) + " s\n";
    report += "  bought:";
    if (tally.purchases.empty()) report += " nothing";
    for (const auto& [name, count] : tally.purchases) report += " " + name + " x" + std::to_string(count) + ";";
    report += "\n";
    // What it wanted and no tap reached: the faults of the screen a player would meet.
    for (const auto& [note, waves] : tally.unreached)
        report += "  out of reach:   " + note + " (" + std::to_string(waves) + (waves == 1 ? " wave)\n" : " waves)\n");
    report += "  verdict:        " + std::string(VerdictName(Ending())) + "\n";
    return report;
}

// The object is marked to survive level loads, and the player is configured before it is returned,
// so its first Update already has assets. The scene owns the player; the caller gets a reference.
AutoplayPlayer& StartAutoplay(Engine::Runtime& runtime, const GameAssets& assets, AutoplaySettings settings) {
    Engine::GameObject& object = runtime.CreateGameObject("Autoplay");
    runtime.DontDestroyOnLoad(object);
    auto& player = object.AddComponent<AutoplayPlayer>();
    player.Configure(assets, std::move(settings));
    return player;
}

}  // namespace Content
