#pragma once
// A built-in player for `tolvane --autoplay`: it plays the campaign through the screen, with a
// player's hands and nothing more. It finds a control as a player does (showing, on an open panel,
// interactable, reachable by a tap now) and presses it with a finger (Engine::Finger: the pointer
// going down and up on it through Input and the EventSystem); it decides from what the screen
// shows (labels, prices, the coin or advert icon, "MAX" and "Locked", the counters) and from the
// save, and never calls the game's purchase, merge, wave or claim methods.
//
// Before a day's first wave it opens the upgrades panel and buys the cheapest rows its tools pay
// for, on the base tab and then the commander's; it starts each wave; while a wave is fought it
// taps the merge button when it shows a price it can pay, and otherwise the cheapest of the
// soldier, fire rate and income buttons that shows the coin; it claims each day, threefold after
// a rewarded video or plainly; when the tower falls it revives it with a rewarded video or
// continues from the morning of the lost day. Which adverts it watches and what it spends on are
// its profile's (AutoplayProfile): by default the careful player, who revives once a day, claims
// threefold when a video is on offer, declines the boost and buys only what it can afford.
//
// Where it needs a control that no tap reaches (hidden, covered, never shown) it says so and the
// report names it ("merge possible but its button is not showing"); it never goes around the
// screen. A control it cannot play on without (START WAVE, a claim, CONTINUE, a screen's way on)
// that stays out of reach for controlWait seconds ends the run with the verdict Unreachable.
//
// It prints one line per event (wave started, wave cleared, day claimed, loss) through `print`,
// and a report at the end (Report()). With a day limit it asks the application to quit once that
// many days have been claimed and the next day has loaded; it also quits when one day was lost too
// often, since the campaign would then go round in circles, and when a wave does not end (it says
// where the zombies still alive are). Verdict() tells these endings apart.
//
// The player lives in the persistent scene: it is made once by StartAutoplay and survives the
// level loads.

#include "content/AutoplayProfile.h"
#include "content/AutoplayScreen.h"
#include "content/GameAssets.h"
#include "content/WaveReport.h"

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/Object.h"
#include "engine/ui/Finger.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Button;
}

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
    float controlWait = 60.0f;                    // s a needed control may stay out of reach (unscaled)
    float missedMergeTime = 3.0f;                 // s a merge must stay possible without its button to be noted
    int32_t lossesBeforeGivingUp = 10;            // losses of one day that end the run
    float longestWave = 600.0f;                   // s of game time a wave may last before the run ends
    AutoplayProfile profile;                      // the kind of player; the careful one unless set
};

class AutoplayPlayer final : public Tolvane::Core::TolvaneBehaviour {
public:
    // How the run ended, as the exit status and the report's "verdict" tell it.
    enum class Verdict {
        Playing,      // not ended yet
        Played,       // the days asked for were played (or the run was stopped from outside)
        Defeated,     // one day was lost lossesBeforeGivingUp times
        NothingToPlay,  // no level with a day loop appeared for stallTime seconds: an error
        Stalled,      // a wave did not end in longestWave seconds
        Unreachable,  // a control it needed stayed out of every tap's reach for controlWait seconds
    };
    // The verdict's name in the report: "playing", "played", "defeated", "error", "stalled",
    // "unreachable".
    static const char* VerdictName(Verdict verdict);

    struct Tally {
        int32_t daysClaimed = 0;
        int32_t wavesStarted = 0;
        int32_t wavesCleared = 0;
        int32_t losses = 0;    // days given up at the lose screen (continued from the morning)
        int32_t revivals = 0;  // falls undone with a rewarded video
        int32_t threefoldClaims = 0;
        int32_t plainClaims = 0;
        int32_t advertsAsked = 0;  // rewarded adverts asked for (revives, claims, boosts, upgrades)
        std::map<std::string, int32_t> purchases;  // levels bought, by the name on the button
        std::map<std::string, int32_t> unreached;  // waves in which a control it wanted was out of reach, by what
        int32_t soldiersOnTower = -1;                // at the last look; -1 without a tower
    };

    // Gives the player the game's assets and its settings; call once, before its first frame.
    void Configure(const GameAssets& assets, AutoplaySettings settings);

    void Update() override;

    const Tally& Counts() const { return tally; }
    // True once the day limit was reached or the player gave up (the application was asked to quit).
    bool Finished() const { return finished; }
    // How the run ended; Played once it is over without a reason to say otherwise.
    Verdict Ending() const;
    // Writes the ending into the report (a run stopped from outside counts as played).
    void SealReport() { waveReport.SetVerdict(VerdictName(Ending())); }
    // The report of the whole run, several lines.
    std::string Report() const;
    // Every wave fought so far, for `--report`.
    const WaveReport& Waves() const { return waveReport; }

private:
    // One tap at a time: what it was for, and what follows when the control took it.
    struct PendingTap {
        std::string control;
        std::function<void()> taken;
    };
    // Starts a tap on `button` when one reaches it; `taken` runs once the control took the click.
    bool Tap(Engine::Button* button, const std::string& control, std::function<void()> taken = {});
    void FinishTap();
    // A control it cannot play on without is out of reach in this look; noted for SettleNeed.
    void Need(const std::string& control) { needed = control; }
    // Gives up once the same need has lasted controlWait seconds.
    void SettleNeed(double now);
    // A control it wanted in this wave but could not reach: said and counted once a wave.
    void NoteUnreached(const std::string& note);
    void GiveUp(Verdict verdict, const std::string& line);

    // Taps the way on from a screen that waits for the player once it has been looked at; true
    // while one is open.
    bool LookAtScreens(double now);
    // The tower has fallen: after a look, a revive (as the profile has it, when a video is on
    // offer) or the continue from the day's morning.
    void OnLoseScreen(double now);
    // The level's day loop, or nullptr between levels; a newly found level's controls are found
    // and its cleared waves recorded from then on.
    DayFlowControls* Controls();
    void EndWave(const WaveReport::Snapshot& after, WaveReport::Outcome outcome);
    void Decide(DayFlowControls& controls);
    void Claim(DayFlowControls& controls);
    void BetweenWaves(DayFlowControls& controls);
    // The upgrades panel before a day's first wave: true while it is still at it.
    bool Prepare();
    void StartWave(DayFlowControls& controls);
    void BuyDuringWave(DayFlowControls& controls);
    // Says so when the save shows a merge the campaign allows and the merge button has not shown
    // it for missedMergeTime seconds.
    void WatchForAMissingMerge(const Offer& merge);
    // An advert for the free soldiers or, failing those, a level of fire rate or income the
    // buttons offer for one; only when an advert is ready. True when it tapped.
    bool TakeVideoUpgrade(const Offer& soldier, const std::vector<Offer>& upgrades);
    // Taps an advert's button, counting and saying so once it took.
    bool TapForAdvert(Engine::Button* button, const std::string& reward, std::function<void()> taken = {});
    // A revive now, as the profile has it, for a fall on `day`.
    bool WantsRevive(int32_t day) const;
    void WatchWaveLevel();
    // Ends the run when the running wave has lasted longer than a wave can; true when it did.
    bool GiveUpOnAnEndlessWave(const DayFlowControls& controls);
    void Print(const std::string& line) const;
    std::string Status() const;
    std::string WaveName(int32_t waveLevel) const;

    enum class Claimed { None, Threefold, Plain };
    enum class Preparation { NotOpened, BaseTab, CommanderTab, Done };

    std::unique_ptr<GameAssets> assets;
    AutoplaySettings settings;
    Tally tally;
    WaveReport waveReport;
    std::optional<Engine::Finger> finger;
    std::optional<PendingTap> pending;
    Engine::Ref<DayFlowControls> controlsSeen;
    AutoplayScreen screen;  // the controls of the level being played, found with its day loop
    std::string needed;     // in this look
    std::string need;       // since needSince
    double needSince = 0.0;
    std::map<std::string, int32_t> unreachedInWave;  // the notes said in the running wave
    double mergeMissingSince = -1.0;
    Preparation preparation = Preparation::NotOpened;
    int32_t preparedWave = 0;  // the morning whose preparation is over, until its wave starts
    Claimed claimed = Claimed::None;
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
    Verdict verdict = Verdict::Playing;
    int32_t lossesOfTheDay = 0;
};

// Makes the player in the persistent scene and returns it.
AutoplayPlayer& StartAutoplay(Engine::Runtime& runtime, const GameAssets& assets, AutoplaySettings settings);

}  // namespace Content
