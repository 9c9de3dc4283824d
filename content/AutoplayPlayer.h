#pragma once
// A built-in player for `tolvane --autoplay`: it plays the campaign through the level's own
// controls as a player would. Before a day's first wave it spends its tools on the cheapest
// preparation upgrades; it starts each wave; while a wave is fought it merges when three soldiers
// of a level stand, and otherwise buys the cheapest of a soldier (when the tower has room), fire
// rate and income; it claims each day, threefold after a rewarded video or plainly; when the tower
// falls it revives it with a rewarded video or continues from the morning of the lost day. Which
// adverts it watches and what it spends on are its profile's (AutoplayProfile): by default the
// careful player, who revives once a day, claims threefold when a video is on offer, declines the
// boost and buys only what it can afford.
//
// It prints one line per event (wave started, wave cleared, day claimed, loss) through `print`,
// and a report at the end (Report()). With a day limit it asks the application to quit once that
// many days have been claimed and the next day has loaded; it also quits when one day was lost too
// often, since the campaign would then go round in circles, and when a wave does not end (it says
// where the zombies still alive are).
//
// The player lives in the persistent scene: it is made once by StartAutoplay and survives the
// level loads.

#include "content/AutoplayProfile.h"
#include "content/GameAssets.h"
#include "content/WaveReport.h"

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/Object.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Button;
}
class FireRateBoostPanel;
class NewSoldierAchivedScreenController;
class NewSoldierUnlockedScreenController;
class ZoneMapController;

namespace Content {

class DayFlowControls;

struct AutoplaySettings {
    std::optional<int32_t> days;                  // stop after this many claimed days
    std::function<void(const std::string&)> print;  // one line, without the newline; none: silent
    std::function<void(const WaveReport&)> waveEnded;  // after every wave fought; none: nothing
    float decisionPeriod = 0.5f;                  // s of unscaled time between two decisions
    float loseScreenWait = 3.0f;                  // s on the lose screen before reviving or continuing
    float reviveWait = 30.0f;                     // s a revive may take before the player continues
    float reviveOfferWait = 10.0f;                // s a wanted revive offer may take to be ready
    float screenWait = 2.0f;                      // s on a screen that waits for the player (unscaled)
    float stallTime = 60.0f;                      // s without a day loop to play before giving up
    int32_t lossesBeforeGivingUp = 10;            // losses of one day that end the run
    float longestWave = 600.0f;                   // s of game time a wave may last before the run ends
    AutoplayProfile profile;                      // the kind of player; the careful one unless set
};

class AutoplayPlayer final : public Tolvane::Core::TolvaneBehaviour {
public:
    struct Tally {
        int32_t daysClaimed = 0;
        int32_t wavesStarted = 0;
        int32_t wavesCleared = 0;
        int32_t losses = 0;    // days given up at the lose screen (continued from the morning)
        int32_t revivals = 0;  // falls undone with a rewarded video
        int32_t threefoldClaims = 0;
        int32_t plainClaims = 0;
        int32_t advertsAsked = 0;  // rewarded adverts asked for (revives, claims, boosts, upgrades)
        std::map<std::string, int32_t> purchases;  // levels bought, by upgrade name
        int32_t soldiersOnTower = -1;                // at the last look; -1 without a tower
    };

    // Gives the player the game's assets and its settings; call once, before its first frame.
    void Configure(const GameAssets& assets, AutoplaySettings settings);

    void Update() override;

    const Tally& Counts() const { return tally; }
    // True once the day limit was reached or the player gave up (the application was asked to quit).
    bool Finished() const { return finished; }
    // True when it gave up: no level with a day loop appeared for stallTime seconds.
    bool Stalled() const { return stalled; }
    // True when it gave up on a wave that did not end in longestWave seconds (a zombie that never
    // comes or never dies).
    bool Stuck() const { return stuck; }
    // True when it gave up on a day it lost lossesBeforeGivingUp times.
    bool Defeated() const { return defeated; }
    // The report of the whole run, several lines.
    std::string Report() const;
    // Every wave fought so far, for `--report`.
    const WaveReport& Waves() const { return waveReport; }

private:
    // Closes a screen that waits for the player once it has been looked at; true while one is open.
    bool CloseScreens(double now);
    // The tower has fallen: after a look, a revive (once a day, when a video is on offer) or the
    // continue from the day's morning.
    void OnLoseScreen(double now);
    // The level's day loop, or nullptr between levels; a newly found level's cleared waves are
    // recorded from then on.
    DayFlowControls* Controls();
    void EndWave(const WaveReport::Snapshot& after, WaveReport::Outcome outcome);
    void Decide(DayFlowControls& controls);
    void BuyPreparation();
    void BuyDuringWave(DayFlowControls& controls);
    bool Buy(UpgradeEntity& upgrade);
    // An advert for the free soldiers (when the tower has room) or, failing those, a level of fire
    // rate or income it cannot afford; only when an advert is ready. True when it asked for one.
    bool TakeVideoUpgrade(DayFlowControls& controls, bool towerHasRoom);
    // Presses an advert's button, counting and saying so.
    void PressForAdvert(Engine::Button& button, const std::string& reward);
    // A revive now, as the profile has it, for a fall on `day`.
    bool WantsRevive(int32_t day) const;
    void WatchWaveLevel();
    // Ends the run when the running wave has lasted longer than a wave can; true when it did.
    bool GiveUpOnAnEndlessWave(const DayFlowControls& controls);
    void Print(const std::string& line) const;
    std::string Status() const;
    std::string WaveName(int32_t waveLevel) const;

    std::unique_ptr<GameAssets> assets;
    AutoplaySettings settings;
    Tally tally;
    WaveReport waveReport;
    Engine::Ref<DayFlowControls> controlsSeen;
    // The screens of the level being played, found with its day loop: looking for them every frame
    // would walk every component of the scene.
    struct LevelScreensSeen {
        Engine::Ref<NewSoldierAchivedScreenController> achieved;
        Engine::Ref<NewSoldierUnlockedScreenController> unlocked;
        Engine::Ref<ZoneMapController> map;
        Engine::Ref<FireRateBoostPanel> boost;
    } screensSeen;
    double nextDecision = 0.0;
    double loseScreenSince = -1.0;
    double revivingSince = -1.0;
    int32_t revivedDay = 0;
    int32_t lastWaveLevel = 0;
    bool triedThreefold = false;
    // A purchase the scene does not carry out (a soldier bought that never stands on the tower) is
    // not repeated: the player notices and says so once.
    int32_t soldiersArrived = 0;  // soldiers the level's tower has taken in
    bool soldierPurchaseIneffective = false;
    double lastSeenControls = 0.0;
    double screenSince = -1.0;
    bool finished = false;
    bool stalled = false;
    bool stuck = false;
    bool defeated = false;
    int32_t lossesOfTheDay = 0;
};

// Makes the player in the persistent scene and returns it.
AutoplayPlayer& StartAutoplay(Engine::Runtime& runtime, const GameAssets& assets, AutoplaySettings settings);

}  // namespace Content
