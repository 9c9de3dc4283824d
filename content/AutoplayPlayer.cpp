/*
 * Plays the campaign unattended through the level's own buttons, screens and upgrades, keeping a
 * tally and a wave report as it goes. Update drives it all: it finds the level's controls, follows
 * the saved wave level, deals with the lose screen and with screens that wait, and after those,
 * once a decision period, claims, starts a wave, follows the tutorial or buys. Configure has to
 * come first, since Update does nothing without assets. The lose screen, revive and screen waits
 * are start times on the unscaled clock, with -1 for a wait that is not running. Giving up sets
 * `finished` and asks the application to quit, after which Update returns at once.
 */
#include "content/AutoplayPlayer.h"

#include "game/progression/map/ZoneMapController.h"
#include "game/ui/hud/FireRateBoostPanel.h"
#include "game/ui/screens/LoseScreen.h"
#include "game/ui/screens/NewSoldierAchivedScreenController.h"
#include "game/ui/screens/NewSoldierUnlockedScreenController.h"
#include "game/ui/screens/ReviveButton.h"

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

// Runs every frame while the lose screen is up, and works in stages: let a pending revive play
// out, look at the screen for a while, then either revive or record the loss and continue. The
// stage is held in revivingSince and loseScreenSince, which Update clears as soon as the game
// leaves the lose screen.
void AutoplayPlayer::OnLoseScreen(double now) {
    const int32_t day = assets->zoneManager.Day;
    // A revive that has not left the lose screen within reviveWait counts as failed. With the
    // defaults, one pressed at 100 s is waited for until 130 s; then the look starts afresh and
    // the day is continued from its morning at 133 s.
    if (revivingSince >= 0.0 && now - revivingSince < settings.reviveWait) return;  // the rewind runs
    if (loseScreenSince < 0.0) {
        loseScreenSince = now;
        Print("day " + std::to_string(day) + ": the tower fell at the " + WaveName(assets->saveData.Value().WaveLevel) +
              " wave: " + Status());
    }
    if (now - loseScreenSince < settings.loseScreenWait) return;

    // A revive when the profile wants one and a video is on offer; otherwise the continue from the
    // morning. The offer loads while an advert is on screen or the next one is coming: a player
    // who wants the revive waits a little for it.
    auto* revive = GetRuntime().FindObjectOfType<ReviveButton>();
    // A revive still pending here has failed, so revivingSince keeps it from being asked for a
    // second time in the same fall.
    const bool wanted = revivingSince < 0.0 && WantsRevive(day) && revive && revive->button;
    if (wanted && !revive->button->IsInteractable() &&
        now - loseScreenSince < settings.loseScreenWait + settings.reviveOfferWait)
        return;
    // Cleared on both ways out, so that a lose screen still showing afterwards gets a new look
    // rather than being acted on in the next frame.
    loseScreenSince = -1.0;
    if (wanted && revive->button->IsInteractable()) {
        revivedDay = day;
        revivingSince = now;
        revive->button->Press();
        ++tally.revivals;
        ++tally.advertsAsked;
        waveReport.MarkRevived();
        Print("  revives the tower after a rewarded video");
        return;
    }
    revivingSince = -1.0;

    ++tally.losses;
    // Recorded before the continue below, which moves the wave level back and reloads: the report
    // needs the state in which the wave was lost.
    if (DayFlowControls* controls = Controls()) EndWave(WaveReport::Look(*controls, *assets), WaveReport::Outcome::Lost);
    Print("day " + std::to_string(day) + " lost: " + Status());
    // Counts losses since a day was last claimed; WatchWaveLevel sets it back to zero. With the
    // default of 10, the tenth loss ends the run instead of continuing.
    if (++lossesOfTheDay >= settings.lossesBeforeGivingUp) {
        Print("autoplay: day " + std::to_string(day) + " lost " + std::to_string(lossesOfTheDay) + " times; giving up");
        finished = defeated = true;
        GetRuntime().GetApplication().quitRequested = true;
        return;
    }
    if (auto* screen = GetRuntime().FindObjectOfType<LoseScreen>()) {
        Print("  continues from the morning");
        screen->Continue();
    } else {
        assets->zoneManager.ResetWaveLevelToDay();
        assets->sceneManager.LoadCurrentLevel(true);
    }
    // Takes over the rewound level at once. Otherwise a loss at wave 4 that goes back to wave 1
    // would look to WatchWaveLevel like the campaign won, which is also a 1 after a multiple of 4.
    lastWaveLevel = assets->saveData.Value().WaveLevel;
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

// Picks at most one open screen, in a fixed order of precedence, and notes how to close it; the
// closing itself waits until the screen has been up for screenWait. It returns true even in the
// frame that closes the screen, so Update decides nothing until a later frame.
bool AutoplayPlayer::CloseScreens(double now) {
    // The refs stay set while their screens are switched off, so being found is not enough: the
    // object must be active in the hierarchy too.
    const auto shown = [](const auto& ref) { return ref && ref->GetGameObject().ActiveInHierarchy(); };
    const Tolvane::Core::TolvaneBehaviour* open = nullptr;
    std::function<void()> close;
    bool closable = true;
    if (auto* screen = screensSeen.achieved.Get(); shown(screensSeen.achieved) && !screen->Hidden()) {
        open = screen;
        close = [screen] { screen->Close(); };
    } else if (auto* unlocked = screensSeen.unlocked.Get(); shown(screensSeen.unlocked) && !unlocked->Hidden()) {
        open = unlocked;
        close = [unlocked] { unlocked->Close(); };
    } else if (auto* map = screensSeen.map.Get(); shown(screensSeen.map) && !map->Hidden()) {
        open = map;
        // The map plays its passage first; a player can go on once NEXT appears.
        const Engine::GameObject* next = map->nextButton.Get();
        closable = !next || next->ActiveSelf();
        close = [map] { map->Close(); };
    } else if (auto* boost = screensSeen.boost.Get();
               shown(screensSeen.boost) && boost->uiElement && boost->uiElement->ActiveSelf()) {
        open = boost;
        Engine::Button* watch = controlsSeen ? controlsSeen->boostOfferWatchButton : nullptr;
        // A profile that takes boosts presses the offer's button; when it does not, or the button
        // cannot be pressed, the panel is hidden so that it does not hold up play.
        if (settings.profile.takesBoosts && DayFlowControls::CanPress(watch))
            close = [this, watch] { PressForAdvert(*watch, "the double fire rate on offer"); };
        else
            close = [boost] { boost->Hide(); };
    }
    if (!open) {
        screenSince = -1.0;
        return false;
    }
    if (screenSince < 0.0) {
        screenSince = now;
        Print("  looks at the " + open->GetGameObject().Name() + " screen");
    }
    // Restarting the clock while the screen cannot be closed makes the wait count from the moment
    // it can. If NEXT appears 5 s in, the map closes at 7 s with the default wait of 2 s.
    if (!closable) screenSince = now;
    if (now - screenSince >= settings.screenWait) {
        // Cleared before closing, since all the screens share this clock: one that opens straight
        // after gets its own line and its own full wait.
        screenSince = -1.0;
        close();
    }
    return true;
}

// Hands back the remembered controls while they live, which keeps the per-frame call cheap. Once a
// level is gone the ref is empty and the search runs again; finding new controls also looks up
// that level's screens and subscribes to its tower and wave controller, so those subscriptions are
// made once a level.
DayFlowControls* AutoplayPlayer::Controls() {
    if (controlsSeen) return controlsSeen.Get();
    Engine::Runtime& runtime = GetRuntime();
    DayFlowControls* controls = runtime.FindObjectOfType<DayFlowControls>();
    controlsSeen = controls;
    if (!controls) return nullptr;
    screensSeen = {
        .achieved = runtime.FindObjectOfType<NewSoldierAchivedScreenController>(true),
        .unlocked = runtime.FindObjectOfType<NewSoldierUnlockedScreenController>(true),
        .map = runtime.FindObjectOfType<ZoneMapController>(true),
        .boost = runtime.FindObjectOfType<FireRateBoostPanel>(true),
    };
    // BuyDuringWave compares this counter before and after a purchase to tell whether the soldier
    // arrived.
    if (controls->tower) controls->tower->OnNewSoldier.Add(*this, kNewSoldierKey, [this] { ++soldiersArrived; });
    // The level's own event, not a look at its counters: a lost level also runs out of zombies.
    if (controls->waveController)
        controls->waveController->onWaveCleared.Add(*this, 0, [this] {
            // Goes through the ref instead of capturing the pointer found above, so an event
            // raised after the controls are gone does nothing.
            if (DayFlowControls* cleared = controlsSeen.Get())
                EndWave(WaveReport::Look(*cleared, *assets), WaveReport::Outcome::Cleared);
        });
    return controls;
}

// Does nothing unless a wave is running, so a wave is closed once even if both the cleared event
// and the lose screen report it. The report is completed before the callback, which therefore sees
// the finished wave.
void AutoplayPlayer::EndWave(const WaveReport::Snapshot& after, WaveReport::Outcome outcome) {
    if (!waveReport.Running()) return;
    waveReport.End(after, outcome);
    if (settings.waveEnded) settings.waveEnded(waveReport);
}

void AutoplayPlayer::Update() {
    if (!assets || finished) return;
    Engine::Runtime& runtime = GetRuntime();
    const double now = runtime.GetTime().UnscaledTime();
    // Called every frame, not just at decisions, so that a new level's events are subscribed to as
    // soon as its controls appear.
    Controls();
    WatchWaveLevel();

    if (assets->gameState.Value() == Tolvane::Core::GameState::LOSE_SCREEN) {
        OnLoseScreen(now);
        return;
    }
    // Off the lose screen, a pending revive has worked or no longer matters; clearing both times
    // gives the next fall a fresh look and a fresh chance of a revive.
    revivingSince = -1.0;
    loseScreenSince = -1.0;

    // The screens that wait for the player: a careful one looks for a moment, then goes on.
    if (CloseScreens(now)) return;

    if (now < nextDecision) return;
    nextDecision = now + settings.decisionPeriod;
    DayFlowControls* controls = Controls();
    if (controls && controls->tower) tally.soldiersOnTower = controls->tower->NumberOfSoldiers();
    if (controls) {
        // Restarts the stall clock. Controls are absent between levels, so a gap is normal; one
        // longer than stallTime, 60 s by default, ends the run.
        lastSeenControls = now;
        if (GiveUpOnAnEndlessWave(*controls)) return;
        Decide(*controls);
    } else if (now - lastSeenControls > settings.stallTime) {
        Print("autoplay: no level with a day loop to play for " + std::to_string(static_cast<int>(settings.stallTime)) +
              " s; giving up");
        finished = stalled = true;
        runtime.GetApplication().quitRequested = true;
    }
}

// Measures from the snapshot taken when the wave began, and in game time, unlike the waits on
// screens, which use the unscaled clock. Before quitting it prints what is needed to find the
// culprit: the zombies still alive and the number yet to spawn.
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
            // Counts every zombie but describes just the first five, to keep the line short. The
            // count is raised before the text is made, so the first entry opens with " at" and
            // later ones with a comma.
            if (++alive <= 5) {
                char text[96];
                std::snprintf(text, sizeof text, "%s (%.1f, %.1f, %.1f) health %d", alive > 1 ? "," : " at", at.x, at.y,
                              at.z, zombie->Health());
                where += text;
            }
        }
    const WaveController* waves = controls.waveController;
    Print("autoplay: the " + WaveName(before.waveLevel) + " wave of day " + std::to_string(before.day) +
          " has not ended after " + std::to_string(static_cast<int>(lasted)) + " s: " + std::to_string(alive) +
          " zombies alive" + where + ", " + std::to_string(waves ? waves->RemainingZombiesToSpawn() : 0) +
          " to spawn; giving up");
    finished = stuck = true;
    runtime.GetApplication().quitRequested = true;
    return true;
}

// Derives progress from changes of the saved wave level. From 3 to 4 is a cleared wave; from 4 to
// 5 is also a claimed day, as 5 % 4 is 1, and the day printed comes from the old level: (4 - 1) /
// 4 + 1 = 1. Any other move, such as 7 back to 5, is taken over without being counted.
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
            lossesOfTheDay = 0;
            Print("day " + std::to_string((lastWaveLevel - 1) / 4 + 1) + " done: " + Status());
            if (campaignWon) Print("the campaign is won and starts over");
            if (settings.days && tally.daysClaimed >= *settings.days) {
                finished = true;
                GetRuntime().GetApplication().quitRequested = true;
            }
        } else {
            Print("  " + WaveName(lastWaveLevel) + " wave cleared: " + Status());
        }
    }
    lastWaveLevel = wave;
}

// Takes the first step that applies, in this order: claim the day, start the wave, obey the
// tutorial, buy. The claim and the start return at once, so the next step waits for another
// decision and sees the state they left.
void AutoplayPlayer::Decide(DayFlowControls& controls) {
    if (controls.CanClaim()) {
        // The threefold claim first; when no video comes, the plain one.
        const bool threefold =
            settings.profile.claimsThreefold && !triedThreefold && ADControlDef::IsRewardedReady(GetRuntime());
        if (threefold) {
            // Set before the press, so a claim still open at the next decision goes to the plain
            // button instead of asking for a second video.
            triedThreefold = true;
            ++tally.advertsAsked;
            controls.claimThreefoldButton->Press();
            // Read straight after the press: if the video has not completed by then, the plain
            // claim below follows in this same decision.
            if (controls.areaClear && controls.areaClear->isVideoCompleted) {
                ++tally.threefoldClaims;
                Print("  claims the day threefold after a rewarded video");
                return;
            }
        }
        controls.claimButton->Press();
        ++tally.plainClaims;
        triedThreefold = false;
        Print("  claims the day");
        return;
    }
    // Once the level is moving on, the flag is lifted so that the next day's claim may be tried
    // threefold again.
    if (controls.areaClear && controls.areaClear->Continuing()) triedThreefold = false;

    if (controls.CanStartWave()) {
        const int32_t wave = assets->saveData.Value().WaveLevel;
        // True for waves 1, 5, 9 and so on, the mornings. It has to come before the start button
        // is pressed, as preparation is for the whole day.
        if (wave % 4 == 1 && settings.profile.buysPreparation) BuyPreparation();
        controls.startWaveButton->Press();
        // The snapshot follows the preparation and the press, so whatever those changed belongs to
        // the wave's starting state and not to its results.
        waveReport.Begin(WaveReport::Look(controls, *assets));
        ++tally.wavesStarted;
        Print("day " + std::to_string(assets->zoneManager.Day) + ", " + WaveName(wave) + " wave started (wave " +
              std::to_string(wave) + "): " + Status());
        return;
    }
    // A tutorial step holds the game: follow its hint (the start control's step passes above).
    if (PressTutorialControl(GetRuntime(), [this](const std::string& line) { Print(line); })) return;
    if (controls.waveController && !controls.waveController->IsWaveCleared()) BuyDuringWave(controls);
}

// True means that the purchase was made, not that it had an effect; BuyDuringWave checks that
// separately for soldiers. Unnamed upgrades are tallied together as "upgrade".
bool AutoplayPlayer::Buy(UpgradeEntity& upgrade) {
    if (!upgrade.Upgradeable()) return false;
    upgrade.BuyUpgrade();
    ++tally.purchases[upgrade.UpgradeName().empty() ? "upgrade" : upgrade.UpgradeName()];
    return true;
}

void AutoplayPlayer::BuyPreparation() {
    // The cheapest first, until the tools run out.
    std::vector<UpgradeEntity*> candidates;
    for (auto* list : {&assets->upgrades.baseUpgrades, &assets->upgrades.commanderUpgrades})
        for (auto* upgrade : list->Items)
            if (upgrade) candidates.push_back(upgrade);
    // Looks for the cheapest afresh on every pass, because a purchase can change costs and what is
    // affordable: with costs of 5 and 8, if the first rises to 9 once bought, the second is next.
    // The bound of 100 ends the loop even if an upgrade stays purchasable forever.
    for (int guard = 0; guard < 100; ++guard) {
        UpgradeEntity* cheapest = nullptr;
        for (UpgradeEntity* upgrade : candidates)
            if (upgrade->Upgradeable() && (!cheapest || upgrade->Cost() < cheapest->Cost())) cheapest = upgrade;
        if (!cheapest || !Buy(*cheapest)) break;
    }
}

// Tries the boost, then a merge, then the cheapest purchase, then an advert, and stops at the
// first that goes through, so the money is weighed again at the next decision.
void AutoplayPlayer::BuyDuringWave(DayFlowControls& controls) {
    UpgradeAssets& upgrades = assets->upgrades;
    Tower* tower = controls.tower;
    // The boost whenever its button shows, for a player who takes it; one action a decision.
    if (settings.profile.takesBoosts && DayFlowControls::CanPress(controls.boostButton) &&
        ADControlDef::IsRewardedReady(GetRuntime())) {
        PressForAdvert(*controls.boostButton, "the double fire rate");
        return;
    }
    // Each point of the tower holds one soldier here: 12 soldiers on 12 points leave no room. It
    // also turns false for good once a bought soldier has failed to arrive, which stops the free
    // soldiers by advert too.
    const bool room = tower && !soldierPurchaseIneffective &&
                      static_cast<size_t>(tower->NumberOfSoldiers()) < tower->Points().size();
    int32_t mergeLevel = 0;
    if (tower && tower->CanMerge(mergeLevel) && Buy(upgrades.merge)) return;
    // Otherwise the cheapest of a soldier, fire rate and income: spending on all three keeps the
    // defence growing in every direction, as a steady player's does.
    UpgradeEntity* cheapest = nullptr;
    // The comparison is strict, so at equal cost the one considered first wins: soldier, then fire
    // rate, then income.
    const auto consider = [&cheapest](UpgradeEntity& upgrade) {
        if (upgrade.Upgradeable() && (!cheapest || upgrade.Cost() < cheapest->Cost())) cheapest = &upgrade;
    };
    if (room) consider(upgrades.soldierBuy);
    if (settings.profile.buysFireRateAndIncome) {
        consider(upgrades.fireRate);
        consider(upgrades.income);
    }
    if (!cheapest) {
        // Nothing the money buys: what an advert would bring, for a player who takes those.
        if (settings.profile.takesVideoUpgrades) TakeVideoUpgrade(controls, room);
        return;
    }
    // The tower's count is no test of the purchase: a soldier may fall in the same moment.
    const int32_t arrived = soldiersArrived;
    // Relies on the tower raising OnNewSoldier during the purchase itself: a counter of 7 before
    // and 7 after means that nobody came. The flag is not cleared again, so this holds for the
    // rest of the run.
    if (Buy(*cheapest) && cheapest == &upgrades.soldierBuy && soldiersArrived == arrived) {
        soldierPurchaseIneffective = true;
        Print("  a bought soldier did not reach the tower; no more soldiers are bought");
    }
}

// Counts the advert as asked for, whether or not it plays to the end, and prints first so that the
// line precedes any the press brings about.
void AutoplayPlayer::PressForAdvert(Engine::Button& button, const std::string& reward) {
    ++tally.advertsAsked;
    Print("  watches an advert for " + reward);
    button.Press();
}

bool AutoplayPlayer::TakeVideoUpgrade(DayFlowControls& controls, bool towerHasRoom) {
    if (!ADControlDef::IsRewardedReady(GetRuntime())) return false;
    if (towerHasRoom && DayFlowControls::CanPress(controls.freeSoldiersButton)) {
        PressForAdvert(*controls.freeSoldiersButton, "three soldiers");
        return true;
    }
    // The phase button of an upgrade it cannot afford offers the level for an advert; the lower
    // level first, so both grow.
    UpgradeAssets& upgrades = assets->upgrades;
    UpgradeEntity* offered = nullptr;
    // Keeps upgrades that are held back by money alone, then takes the lower level: fire rate 4
    // and income 3 give income, while a tie goes to fire rate. The casts give the braced list a
    // single element type.
    for (UpgradeEntity* upgrade : {static_cast<UpgradeEntity*>(&upgrades.fireRate), static_cast<UpgradeEntity*>(&upgrades.income)})
        if (!upgrade->Affordable() && !upgrade->MaxedOut() && !upgrade->Locked() && upgrade->PrerequisitesMet() &&
            (!offered || upgrade->Level() < offered->Level()))
            offered = upgrade;
    if (!offered) return false;
    ++tally.advertsAsked;
    Print("  watches an advert for a level of " + offered->UpgradeName());
    // Called directly because Buy would first test Upgradeable and would enter the level among the
    // purchases.
    offered->BuyUpgrade();  // what its phase button does when it is pressed
    return true;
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
    // The current day and holdings need the assets, so they are left out if Configure has not run.
    if (assets) {
        report += "  now:            day " + std::to_string(assets->zoneManager.Day) + ", zone " +
                  std::to_string(assets->zoneManager.Zone) + ", wave " +
                  std::to_string(assets->saveData.Value().WaveLevel) + "\n";
        report += "  holdings:       " + Status() + "\n";
    }
    report += "  game time:      " + std::to_string(static_cast<int64_t>(GetRuntime().GetTime().TimeSinceStart())) + " s\n";
    report += "  bought:";
    if (tally.purchases.empty()) report += " nothing";
    // The map is sorted by name, so the order is the same from run to run.
    for (const auto& [name, count] : tally.purchases) report += " " + name + " x" + std::to_string(count) + ";";
    report += "\n";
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
