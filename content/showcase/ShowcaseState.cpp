/*
 * Lists the moments of the game to be pictured, each as a save record to start from and a function
 * that drives a running ShowcaseGame from there to the moment. The records come from a few
 * builders for new and seasoned players. The functions share helpers that wait for a tutorial
 * control, start a wave or find a zombie, and they mix presses of real buttons with direct calls
 * on game objects. A failed step ends the function with false, and the Wait or Press behind it has
 * kept the reason. Steps build on earlier ones, so their order matters.
 */
#include "content/showcase/ShowcaseState.h"

#include "content/DayFlowControls.h"
#include "content/DesignerData.h"
#include "content/battle/BattleAssets.h"
#include "content/showcase/ShowcaseGame.h"

#include "game/ads/NoInternetPanel.h"
#include "game/ads/NoVideoNotice.h"
#include "game/defence/Commander.h"
#include "game/defence/ExplosiveMine.h"
#include "game/defence/FrostMine.h"
#include "game/defence/Molotov.h"
#include "game/defence/Tower.h"
#include "game/enemies/WaveController.h"
#include "game/enemies/Zombie.h"
#include "game/progression/map/ZoneMapController.h"
#include "game/ui/hud/FireRateBoostPanel.h"
#include "game/ui/screens/LoseScreen.h"
#include "game/ui/screens/NewSoldierAchivedScreenController.h"
#include "game/ui/screens/NewSoldierUnlockedScreenController.h"
#include "game/ui/screens/ReviveButton.h"
#include "game/ui/tutorial/TutorialHighlighter.h"

#include "engine/java/DesktopAdHost.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

#include <glm/geometric.hpp>

#include <limits>

namespace Content {

namespace {

// Waves of the campaign: four a day.
constexpr int32_t WaveOf(int32_t day, int32_t timeOfDay) { return (day - 1) * 4 + timeOfDay; }
// Times of day count from 1 to 4; 3 has no constant because no state uses it. WaveOf(3, kMorning)
// is 2 * 4 + 1 = 9 and WaveOf(3, kNight) is 12, the last wave of day 3. Passing 0 would land on
// the night of the day before.
constexpr int32_t kMorning = 1, kNoon = 2, kNight = 4;

// A player some days in: soldiers of three levels, a mine of each kind, a turret, the molotov,
// and six-digit savings.
SaveData Seasoned(int32_t waveLevel) {
    // Fields not set here keep SaveData's defaults. The two mine counts of 1 matter to
    // effects-mines, which looks for a mine of each kind in the level and fails without them.
    SaveData record;
    record.WaveLevel = waveLevel;
    record.SoldierTable = std::vector<int32_t>{0, 4, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    record.SoldierBuyingLevel = 3;
    record.ExplosiveMineCount = 1;
    record.FrostMineCount = 1;
    record.TurretCount = 1;
    record.MolotovUnlocked = true;
    record.TowerHealthLevel = 3;
    record.BarrierHealthLevel = 3;
    record.Money = 987654;
    record.Tools = 123456;
    return record;
}

// A new player's record, with `money`.
SaveData Fresh(int32_t money = 0) {
    // Only the money differs from a default record, so the tutorial flags that ReadyForTheUpgrades
    // sets are left at their defaults here.
    SaveData record;
    record.Money = money;
    return record;
}

// Late in the campaign with too little money for the phase buttons: their advert offers show.
SaveData LateAndShort(int32_t waveLevel) {
    // Overwrites the money alone, so the soldiers, the mines and the 123456 tools of the seasoned
    // record stay.
    SaveData record = Seasoned(waveLevel);
    record.Money = 5;
    return record;
}

// Past the tutorial's first two steps, on the second wave level.
SaveData ReadyForTheUpgrades() {
    // Built from a default record and not from Seasoned, so no soldiers or mines are added. Wave
    // level 2 is WaveOf(1, kNoon), the second wave of the first day.
    SaveData record;
    record.StartTutorialPassed = true;
    record.SoldierBuyingTutorialPassed = true;
    record.WaveLevel = 2;
    return record;
}

// An empty name stands both for no highlighter and for nothing lifted. Lifted compares the result
// with a real control name, so either case just keeps it waiting.
std::string LiftedName(ShowcaseGame& game) {
    const TutorialHighlighter* highlighter = TutorialHighlighter::Instance(game.Runtime());
    const Engine::RectTransform* lifted = highlighter ? highlighter->LastHighlightedObject() : nullptr;
    return lifted ? lifted->GetGameObject().Name() : "";
}

// Polls for at most 30 s of game time, which is 1800 frames of 1/60 s. The states use it as a link
// in && chains: the button pressed next is the one the tutorial has just raised, and a timeout
// stops the chain before that press.
bool Lifted(ShowcaseGame& game, const std::string& control) {
    return game.Wait([&] { return LiftedName(game) == control; }, 30.0f, "the tutorial to lift " + control);
}

// Looks the controls up afresh on each call and gives null when no active ones are found, so
// callers test the result before using it.
DayFlowControls* Controls(ShowcaseGame& game) { return game.Find<DayFlowControls>(); }

// Starts the wave from the level's start control and lets it run for `seconds`.
bool Fight(ShowcaseGame& game, float seconds) {
    // The start is awaited before the press because Press refuses a button that is not
    // interactable. The run after it has no condition: true means that the wave was started and
    // `seconds` have passed, not that a zombie is near or that the tower still stands.
    if (!game.Wait([&] { return Controls(game) && Controls(game)->CanStartWave(); }, 5.0f, "the start control")) return false;
    if (!game.Press("StartWave")) return false;
    game.RunFor(seconds);
    return true;
}

// Of the zombies within `metres` of the tower's centre, the one nearest the camera, where it is
// seen best; nullptr when there is none.
Zombie* ZombieWithin(ShowcaseGame& game, float metres) {
    // Without a main camera the eye falls back to the origin, and the search then picks the zombie
    // nearest the tower's centre.
    const Engine::Camera* camera = Engine::Camera::Main(game.Runtime());
    const glm::vec3 eye = camera ? camera->GetTransform().Position() : glm::vec3{0.0f};
    Zombie* nearest = nullptr;
    // Starting from the largest float lets the first zombie in range win at whatever distance; a
    // later one must be strictly nearer to replace it.
    float best = std::numeric_limits<float>::max();
    for (Zombie* zombie : game.Assets().battle->zombieSet->Items) {
        const glm::vec3 at = zombie->GetTransform().Position();
        // The tower's centre is taken as the world origin, so the length of a position is the
        // distance to it, height included. The limit itself is outside: for 9 m, a zombie at 8.9 m
        // counts and one at exactly 9 m does not.
        if (glm::length(at) >= metres) continue;
        if (const float distance = glm::distance(at, eye); distance < best) {
            best = distance;
            nearest = zombie;
        }
    }
    return nearest;
}

// Whether a kill's coins are flying up to the money box (over the HUD, for a moment).
bool CoinsFlying(ShowcaseGame& game) {
    // Coins are recognised by object name alone. If that name changed where the coins are made,
    // this would report none and FightBetweenCoins would no longer wait for them.
    for (const Engine::RectTransform* rect : game.Runtime().FindObjectsOfType<Engine::RectTransform>())
        if (rect->GetGameObject().Name() == "Money2D") return true;  // only active ones are found
    return false;
}

// A battle in full swing, caught between two kills' coins, so that the picture shows the field
// and not a coin passing over the day's name.
bool FightBetweenCoins(ShowcaseGame& game) {
    if (!Fight(game, 6.0f)) return false;
    // Tests before each frame, for at most 300 frames or 5 s. The limit keeps a battle with kill
    // after kill from running on without end; when it is used up the state still counts as
    // reached, perhaps with a coin in view.
    for (int i = 0; i < 300 && CoinsFlying(game); ++i) game.RunFor(1.0f / 60.0f);
    return true;
}

// The advert of `kind` on screen over a battle.
std::function<bool(ShowcaseGame&)> Advert(Engine::AdvertKind kind) {
    // The kind is captured by value because the function is stored in the list of states and runs
    // after Advert has returned.
    return [kind](ShowcaseGame& game) {
        if (!Fight(game, 3.0f)) return false;
        Engine::DesktopAdHost* host = Engine::DesktopAdHost::Find(game.Runtime());
        // With zero seconds, Wait is not there to let time pass: it turns a null pointer into a
        // failure with a reason that Reach can report, before the host is first used. Other states
        // check the objects they find in the same way.
        if (!game.Wait([host] { return host != nullptr; }, 0.0f, "the desktop advert host")) return false;
        host->ShowNow(kind);
        // Asking for the advert is not enough; the state is reached once the host reports one
        // showing, within 1 s or 60 frames. The test accepts an advert of whatever kind, not
        // `kind` in particular.
        return game.Wait([host] { return host->Showing().has_value(); }, 1.0f, "the advert on screen");
    };
}

}  // namespace

// Builds the list anew on each call and reads the zones' lengths from the game data on the way, so
// the number of battle-zone states follows that data.
std::vector<ShowcaseState> ShowcaseStates() {
    std::vector<ShowcaseState> states;
    // --- the first start, step by step ------------------------------------------------------------
    states.push_back({"tutorial-start", "First start: the tutorial's first step", Fresh(), true, false, 0.0f,
                      [](ShowcaseGame& game) { return Lifted(game, "StartWave"); }});
    states.push_back({"tutorial-soldier", "Tutorial: buy a soldier", Fresh(100), true, false, 0.0f, [](ShowcaseGame& game) {
                          // The second lift is awaited only after the first control has been
                          // pressed, since starting the wave is what moves the tutorial on.
                          return Lifted(game, "StartWave") && game.Press("StartWave") && Lifted(game, "BuySoldier");
                      }});
    states.push_back({"tutorial-upgrades", "Tutorial: open the upgrades", ReadyForTheUpgrades(), true, false, 0.0f,
                      [](ShowcaseGame& game) { return Lifted(game, "UpgradesButton"); }});
    states.push_back({"tutorial-gift", "Tutorial: the tower's health as a gift", ReadyForTheUpgrades(), true, false, 0.0f,
                      [](ShowcaseGame& game) {
                          return Lifted(game, "UpgradesButton") && game.Press("UpgradesButton") && Lifted(game, "Gift");
                      }});
    states.push_back({"tutorial-close", "Tutorial: close the panel", ReadyForTheUpgrades(), true, false, 0.0f,
                      [](ShowcaseGame& game) {
                          // Repeats the steps of tutorial-gift and goes one further. Each state
                          // starts from its own save record, so nothing reached in another state
                          // carries over.
                          return Lifted(game, "UpgradesButton") && game.Press("UpgradesButton") && Lifted(game, "Gift") &&
                                 game.Press("Gift") && Lifted(game, "Close");
                      }});

    // --- the battle ----------------------------------------------------------------------------------
    states.push_back({"battle-morning", "A battle by morning", Seasoned(WaveOf(3, kMorning)), false, false, 0.0f,
                      [](ShowcaseGame& game) { return Fight(game, 6.0f); }});
    states.push_back({"battle-night", "A battle by night, late in the campaign, short of money", LateAndShort(WaveOf(68, kNight)),
                      false, false, 0.0f,
                      [](ShowcaseGame& game) { return Fight(game, 6.0f); }});
    // One battle in each zone, all by morning, to compare the zones' fields side by side.
    const std::vector<int32_t> zoneLengths = DesignerData{DefaultAssetsFolder()}.GetIntList("zones.json", "zoneLengths", {.min = 1}, 1);
    // Day numbers run on across the zones, so a zone starts one day past the sum of the lengths
    // before it. Lengths of 5 and 6, for example, would put the first two zones at days 1 and 6,
    // which are waves 1 and 21.
    int32_t firstDay = 1;
    for (size_t zone = 0; zone < zoneLengths.size(); ++zone) {
        // Names and titles count zones from 1 while the index starts at 0, so index 0 becomes
        // battle-zone1.
        const std::string number = std::to_string(zone + 1);
        states.push_back({"battle-zone" + number, "A battle in zone " + number + ", by morning", Seasoned(WaveOf(firstDay, kMorning)),
                          false, false, 0.0f, FightBetweenCoins, 0.0f});
        firstDay += zoneLengths[zone];
    }
    states.push_back({"boost-offer", "The fire-rate boost offer", Seasoned(WaveOf(3, kMorning)), false, false, 3600.0f,
                      [](ShowcaseGame& game) {
                          // Offered only after the first two minutes of a launch.
                          game.RunFor(121.0f, 1.0f / 3.0f);
                          // The 121 s are spent before the wave starts, in steps of 1/3 s: about
                          // 363 frames instead of the 7260 that 1/60 s would take. The battle
                          // itself then needs only a moment, as the offer is awaited separately
                          // below.
                          if (!Fight(game, 0.1f)) return false;
                          // Looked up once, and null if there is no active panel; the condition
                          // below then never holds and the state fails with its reason. The panel
                          // object has to be active to be found, while its uiElement is the part
                          // that appears with the offer.
                          auto* panel = game.Find<FireRateBoostPanel>();
                          return game.Wait([&] { return panel && panel->uiElement && panel->uiElement->ActiveSelf(); }, 1.0f,
                                           "the boost offer");
                      }});

    // --- the battle's effects, each caught a few frames in -------------------------------------------
    states.push_back({"effects-hits", "Effects: hits spark, a kill falls, bleeds and drops its coins",
                      Seasoned(WaveOf(3, kMorning)), false, false, 0.0f,
                      [](ShowcaseGame& game) {
                          if (!Fight(game, 1.0f)) return false;
                          // Close to the wall, where the soldiers' hits land and the camera sees best.
                          if (!game.Wait([&] { return ZombieWithin(game, 9.0f) != nullptr; }, 30.0f, "a zombie at the wall"))
                              return false;
                          // No frame is run between the wait and this second lookup, so the zombie
                          // that ended the wait is still there to be found. The largest int32_t as
                          // damage makes a single hit a kill without knowing the zombie's health.
                          ZombieWithin(game, 9.0f)->Hit(std::numeric_limits<int32_t>::max());
                          // Six frames: long enough for the effects to start, short enough that
                          // they are not over.
                          game.RunFor(0.1f);
                          return true;
                      },
                      0.0f});
    states.push_back({"effects-mines", "Effects: an explosive mine and a frost mine go off", Seasoned(WaveOf(3, kMorning)),
                      false, false, 0.0f,
                      [](ShowcaseGame& game) {
                          if (!Fight(game, 6.0f)) return false;  // past the wave's header
                          auto* blast = game.Find<ExplosiveMine>();
                          auto* frost = game.Find<FrostMine>();
                          // Both mines are checked before either goes off, so a missing one fails
                          // the state instead of leaving half a picture.
                          if (!game.Wait([&] { return blast && frost; }, 0.0f, "both mines")) return false;
                          blast->Explode();
                          frost->Explode();
                          // The two explosions start together, so after 0.12 s, about seven
                          // frames, both effects are caught at the same age.
                          game.RunFor(0.12f);
                          return true;
                      },
                      0.0f});
    states.push_back({"effects-molotov", "Effects: the commander's molotov burns", Seasoned(WaveOf(3, kMorning)), false,
                      false, 0.0f,
                      [](ShowcaseGame& game) {
                          if (!Fight(game, 1.0f)) return false;
                          // The molotov flies to the nearest zombie: one at the wall, in sight.
                          if (!game.Wait([&] { return ZombieWithin(game, 9.0f) != nullptr; }, 30.0f, "a zombie at the wall"))
                              return false;
                          auto* commander = game.Find<Commander>();
                          if (!game.Wait([commander] { return commander != nullptr; }, 0.0f, "the commander")) return false;
                          commander->UseSkill();
                          // Holds as soon as one active molotov burns; one still in flight does
                          // not count, which is why the throw is followed by a wait and not by a
                          // fixed run.
                          const auto burning = [&game] {
                              for (const Molotov* molotov : game.Runtime().FindObjectsOfType<Molotov>())
                                  if (molotov->Burning()) return true;
                              return false;
                          };
                          if (!game.Wait(burning, 5.0f, "the molotov burning")) return false;
                          // Counted from the moment the fire is seen, so the flames are about 36
                          // frames old however long the flight took.
                          game.RunFor(0.6f);
                          return true;
                      },
                      0.0f});
    states.push_back({"effects-soldiers", "Effects: a merge shows its stars, a bought soldier arrives in a puff",
                      Seasoned(WaveOf(3, kNoon)), false, false, 0.0f,
                      [](ShowcaseGame& game) {
                          // No wave is started here, and both actions are called on the tower
                          // itself, not through the level's buttons.
                          Tower* tower = game.Find<Tower>();
                          if (!game.Wait([tower] { return tower != nullptr; }, 0.0f, "the tower")) return false;
                          tower->Merge();
                          // The two effects overlap in the picture: the merge runs 0.25 s alone
                          // and 0.15 s more beside the new soldier, so it is seen at 0.40 s and
                          // the arrival at 0.15 s.
                          game.RunFor(0.25f);
                          tower->AddSoldier();
                          game.RunFor(0.15f);
                          return true;
                      },
                      0.0f});

    // --- between waves ---------------------------------------------------------------------------------
    states.push_back({"upgrades-base", "Upgrades between waves: the base", Seasoned(WaveOf(3, kNoon)), false, false, 0.0f,
                      [](ShowcaseGame& game) { return game.Press("UpgradesButton"); }});
    // The tab is part of the panel that the first press opens, so the order within the && matters.
    states.push_back({"upgrades-commander", "Upgrades between waves: the commander", Seasoned(WaveOf(3, kNoon)), false, false,
                      0.0f, [](ShowcaseGame& game) { return game.Press("UpgradesButton") && game.Press("CommanderTab"); }});
    states.push_back({"settings", "The settings", Seasoned(WaveOf(3, kNoon)), false, false, 0.0f,
                      [](ShowcaseGame& game) { return game.Press("SettingsButton"); }});

    // --- the screens -----------------------------------------------------------------------------------
    states.push_back({"lose", "The tower has fallen: revive or continue", Seasoned(WaveOf(3, kMorning)), false, false, 0.0f,
                      [](ShowcaseGame& game) {
                          if (!Fight(game, 2.0f)) return false;
                          Tower* tower = game.Find<Tower>();
                          if (!game.Wait([tower] { return tower != nullptr; }, 0.0f, "the tower")) return false;
                          // The damage equals the health left at this moment, whatever the two
                          // seconds of battle have already taken, so the tower falls at any health
                          // level.
                          tower->Hit(tower->Health());
                          return game.Wait(
                              [&] {
                                  // Searched again at each test, because Find skips inactive
                                  // objects and the button may come up only with the lose screen.
                                  // Being interactable is part of the condition, so the picture
                                  // does not show a button that cannot be pressed yet.
                                  const auto* revive = game.Find<ReviveButton>();
                                  return revive && revive->button && revive->button->IsInteractable();
                              },
                              6.0f, "the lose screen with its revive ready");
                      }});
    // The wave is 12, the fourth and last of day 3, so clearing it clears the day.
    states.push_back({"day-clear", "The day is cleared: claim the reward", Seasoned(WaveOf(3, kNight)), false, false, 0.0f,
                      [](ShowcaseGame& game) {
                          if (!Fight(game, 1.0f)) return false;
                          auto* waves = game.Find<WaveController>();
                          if (!game.Wait([waves] { return waves != nullptr; }, 0.0f, "the wave controller")) return false;
                          // The wave is ended by direct calls instead of being fought out.
                          // Spawning is stopped first, so that the controller is not still sending
                          // zombies when it is told that the wave is cleared.
                          waves->StopSpawning();
                          waves->OnWaveCleared();
                          return game.Wait([&] { return Controls(game) && Controls(game)->CanClaim(); }, 20.0f,
                                           "the day-clear card");
                      }});
    states.push_back({"zone-map", "A zone is cleared: the map", Seasoned(WaveOf(8, kMorning)), false, false, 0.0f,
                      [](ShowcaseGame& game) {
                          auto* map = game.Find<ZoneMapController>();
                          if (!game.Wait([map] { return map != nullptr; }, 0.0f, "the zone map")) return false;
                          map->OpenMapForZonePass();
                          // Opening the map only begins the sequence; its NEXT button becoming
                          // active marks the moment to picture, with up to 12 s allowed.
                          return game.Wait([map] { return map->nextButton && map->nextButton->ActiveSelf(); }, 12.0f,
                                           "the map's NEXT button");
                      }});
    states.push_back({"soldier-achieved", "A new soldier level merged", Seasoned(WaveOf(3, kMorning)), false, false, 0.0f,
                      [](ShowcaseGame& game) {
                          auto* screen = game.Find<NewSoldierAchivedScreenController>();
                          if (!game.Wait([screen] { return screen != nullptr; }, 0.0f, "the new-soldier screen")) return false;
                          // The level is set before the screen opens, so that 4 is already in
                          // place by then. No frame is run afterwards: the function returns as
                          // soon as the screen has been told to open.
                          game.Assets().battle->lastAchievedSoldierLevel->SetValue(4);
                          screen->Open();
                          return true;
                      }});
    states.push_back({"soldier-unlocked", "A new soldier level unlocked", Seasoned(WaveOf(3, kMorning)), false, false, 0.0f,
                      [](ShowcaseGame& game) {
                          auto* screen = game.Find<NewSoldierUnlockedScreenController>();
                          // The variable comes from the screen's own reference here, not from the
                          // battle assets as in soldier-achieved, so it is checked along with the
                          // screen before being written to.
                          if (!game.Wait([screen] { return screen && screen->lastUnlockedSoldierLevel.Variable; }, 0.0f,
                                         "the soldier-unlocked screen"))
                              return false;
                          screen->lastUnlockedSoldierLevel.Variable->SetValue(5);
                          screen->Open();
                          return true;
                      }});

    // --- adverts and the network -----------------------------------------------------------------------
    states.push_back({"ad-interstitial", "An interstitial advert", Seasoned(WaveOf(3, kMorning)), false, false, 0.0f,
                      Advert(Engine::AdvertKind::Interstitial)});
    states.push_back({"ad-rewarded", "A rewarded video", Seasoned(WaveOf(3, kMorning)), false, false, 0.0f,
                      Advert(Engine::AdvertKind::Rewarded)});
    states.push_back({"ad-rewarded-interstitial", "A rewarded interstitial", Seasoned(WaveOf(3, kMorning)), false, false, 0.0f,
                      Advert(Engine::AdvertKind::RewardedInterstitial)});
    states.push_back({"ad-banner", "A banner advert over a battle", Seasoned(WaveOf(3, kMorning)), false, false, 0.0f,
                      [](ShowcaseGame& game) {
                          if (!Fight(game, 3.0f)) return false;
                          Engine::DesktopAdHost* host = Engine::DesktopAdHost::Find(game.Runtime());
                          if (!game.Wait([host] { return host != nullptr; }, 0.0f, "the desktop advert host")) return false;
                          // Unlike the full-screen adverts, the banner is not awaited: the state
                          // counts as reached once it has been asked for.
                          host->ShowBannerNow();
                          return true;
                      }});
    states.push_back({"no-video", "A video the player asked for cannot be shown", Seasoned(WaveOf(3, kNight)), false, false,
                      0.0f, [](ShowcaseGame& game) {
                          if (!Fight(game, 1.0f)) return false;
                          auto* waves = game.Find<WaveController>();
                          Engine::DesktopAdHost* host = Engine::DesktopAdHost::Find(game.Runtime());
                          if (!game.Wait([&] { return waves && host; }, 0.0f, "the wave controller and the advert host"))
                              return false;
                          waves->StopSpawning();
                          waves->OnWaveCleared();
                          if (!game.Wait([&] { return Controls(game) && Controls(game)->CanClaim(); }, 20.0f, "the day-clear card"))
                              return false;
                          // Made unready only now, with the day-clear card up and before the
                          // press, so that the claim finds no rewarded video to show and the
                          // message appears.
                          host->SetReadiness(Engine::AdvertKind::Rewarded, Engine::AdvertReadiness::NotReady);
                          if (!game.Press("ClaimThreefold")) return false;
                          auto* notice = game.Find<NoVideoNotice>();
                          return game.Wait([notice] { return notice && notice->Showing(); }, 0.5f, "the no-video message");
                      }});
    // LateAndShort matters here: its 5 money is too little for the phase buttons, which brings up
    // the advert offers and with them the "Free" button pressed below.
    states.push_back({"no-video-battle", "FREE tapped in a battle when no video can be shown", LateAndShort(WaveOf(68, kNight)),
                      false, false, 0.0f, [](ShowcaseGame& game) {
                          if (!Fight(game, 2.0f)) return false;
                          Engine::DesktopAdHost* host = Engine::DesktopAdHost::Find(game.Runtime());
                          if (!game.Wait([host] { return host != nullptr; }, 0.0f, "the desktop advert host")) return false;
                          host->SetReadiness(Engine::AdvertKind::Rewarded, Engine::AdvertReadiness::NotReady);
                          if (!game.Press("Free")) return false;
                          auto* notice = game.Find<NoVideoNotice>();
                          return game.Wait([notice] { return notice && notice->Showing(); }, 0.5f, "the no-video message");
                      }});
    states.push_back({"no-internet", "No internet", Seasoned(WaveOf(3, kMorning)), false, true, 0.0f, [](ShowcaseGame& game) {
                          // Nothing is pressed and no wave is started; the panel has to come up by
                          // itself within 10 s. As with the boost offer, the panel object must be
                          // active to be found, while its canvas is what shows.
                          auto* panel = game.Find<NoInternetPanel>();
                          return game.Wait([panel] { return panel && panel->canvas && panel->canvas->ActiveSelf(); }, 10.0f,
                                           "the no-internet panel");
                      }});
    return states;
}

}  // namespace Content
