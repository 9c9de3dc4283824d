// The first-time player's tutorial in the real level scene: each step at its moment, over the
// control it lifts, passed by tapping that control through the darkened layer.

#include "content/AutoplayPlayer.h"
#include "content/DayFlowControls.h"
#include "content/Screens.h"

#include "game/defence/Tower.h"
#include "game/enemies/WaveController.h"
#include "game/ui/BaseUpgradesButton.h"
#include "game/ui/tutorial/Tutorial.h"
#include "game/ui/tutorial/TutorialHighlighter.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include "support/HeadlessGame.h"
#include "support/Tap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Tolvane::Core::GameState;
using Tutorials = TestSupport::HeadlessGame::Tutorials;

// The first object of the type, or null if there is none. Most callers dereference the result at
// once, so it suits objects the level scene is sure to hold.
template <class T>
T* Find(Engine::Runtime& runtime) {
    const auto found = runtime.FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

// A level scene of the real game, started from `record` with its own tutorial flags.
struct Level {
    TestSupport::HeadlessGame game;
    // Counts the changes to PAUSED after the constructor has finished. A step that holds the game
    // from the start of the level is therefore not included: on a fresh save the count is still 0
    // while the start step shows.
    int pauses = 0;
    Engine::HandlerId pauseCounter = 0;

    // AsRecorded leaves the tutorial flags as the record has them, so a test chooses the steps
    // still to come by the flags it sets.
    explicit Level(const SaveData& record) : game{record, 1, Tutorials::AsRecorded} {
        game.LoadLevel();
        game.RunFor(0.1f);  // past the first frame, which hides the panels that start hidden
        pauseCounter = game.Assets().gameState.OnValueChanged.Add([this](GameState, GameState state) {
            if (state == GameState::PAUSED) ++pauses;
        });
    }
    // The destructor body runs before the members are destroyed, so the game is still there to
    // take the handler off.
    ~Level() { game.Assets().gameState.OnValueChanged.Remove(pauseCounter); }
    // The handler holds this object's address, and a copy would remove the same handler a second
    // time.
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    Engine::Runtime& Runtime() { return game.Runtime(); }
    Content::TutorialSteps Steps() { return Content::TutorialStepsOf(Runtime(), game.Assets()); }
    TutorialHighlighter& Highlighter() { return *TutorialHighlighter::Instance(Runtime()); }

    // The panel of `step` in this level, and the control it sits on.
    Tutorial& PanelOf(const TutorialData* step) {
        for (Tutorial* tutorial : Runtime().FindObjectsOfType<Tutorial>(true))
            if (tutorial->tutorialData == step) return *tutorial;
        // Thrown rather than returned as null, so a step without a panel fails the test with this
        // message instead of at a null dereference further on.
        throw std::logic_error("no panel for the step");
    }
    Engine::GameObject& ControlOf(const TutorialData* step) { return PanelOf(step).TargetObject()->GetGameObject(); }
    Engine::GameObject& StartControl() { return ControlOf(Steps().start); }
    Engine::GameObject& UpgradesButton() { return ControlOf(Steps().openUpgradePanel); }
    UIElement& Panel(const std::string& name) {
        for (UIElement* panel : Runtime().FindObjectsOfType<UIElement>(true))
            if (panel->GetGameObject().Name() == name) return *panel;
        throw std::logic_error("no panel " + name);
    }
    // Two different panels stand behind the same button: this one for the tutorial, the real one
    // for later. The tests tell them apart by the names of their objects.
    bool TutorialPanelShown() { return !Panel("TutorialUpgradesPanel").Hidden(); }
    bool RealPanelShown() { return !Panel("UpgradesPanel").Hidden(); }

    // The name of the control lifted above the darkened layer now, or "".
    std::string Lifted() {
        const Engine::RectTransform* lifted = Highlighter().LastHighlightedObject();
        return lifted ? lifted->GetGameObject().Name() : "";
    }
    // `step` holds the game: paused, its hint shown, its control in the highlighter's container.
    void ExpectHeldBy(const TutorialData* step) {
        Tutorial& panel = PanelOf(step);
        Engine::RectTransform& control = *panel.TargetObject();
        EXPECT_EQ(game.State(), GameState::PAUSED);
        EXPECT_FALSE(Highlighter().Hidden());
        EXPECT_FALSE(panel.Hidden()) << "the hint is shown";
        EXPECT_EQ(Highlighter().LastHighlightedObject(), &control);
        // The lift consists in moving the control under the highlighter's container, so its parent
        // shows whether it is lifted or back in its place.
        EXPECT_EQ(control.GetTransform().Parent(), &Highlighter().container->GetTransform());
    }
    void ExpectPlaying() {
        EXPECT_EQ(game.State(), GameState::IN_GAME);
        EXPECT_EQ(Lifted(), "");
        EXPECT_TRUE(Highlighter().Hidden());
    }

    // Corners 0 and 2 lie diagonally opposite, so their mean is the centre: (100, 40) and (300,
    // 100) give (200, 70). The object must have a RectTransform.
    static glm::vec2 Middle(Engine::GameObject& object) {
        const auto corners = object.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return {(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f};
    }
    // What a tap at the middle of `object` would land on, by its name.
    std::string TopAt(Engine::GameObject& object) {
        const Engine::Graphic* hit = Engine::EventSystem::Of(Runtime()).Raycast(Middle(object));
        return hit ? hit->GetGameObject().Name() : "";
    }
    // A tap at the middle of `object` on the screen, through the real pointer, once what shows
    // there has settled (a control takes no press in its first moments on the screen).
    void Tap(Engine::GameObject& object) {
        // The cast cuts off the fraction, and the 2 makes up for it with at least a frame to
        // spare: a quotient of 6.4 becomes 6, then 8 frames.
        TestSupport::RunFrames(Runtime(), static_cast<int>(Engine::EventSystem::kSettleSeconds / TestSupport::kFrame) + 2);
        // Measured after the wait, since a control may still move while it settles.
        const glm::vec2 middle = Middle(object);
        Engine::Input& input = Engine::Input::Of(Runtime());
        input.MoveMouse(middle);
        input.PressKey(Engine::KeyCode::Mouse0);
        // Press and release each get a frame, so the event system sees the button down and then
        // up. Whatever lies on top at that point takes the tap, which is how the tests show that
        // the darkened layer blocks a control.
        Runtime().Frame(TestSupport::kFrame);
        input.ReleaseKey(Engine::KeyCode::Mouse0);
        Runtime().Frame(TestSupport::kFrame);
    }

    WaveController& Waves() { return *Find<WaveController>(Runtime()); }
    WaveController::WaveState WaveState() { return game.Assets().battle->waveState->Value(); }
    // The running wave ends as if its last zombie had died.
    void ClearWave() {
        // Spawning stops first, so no zombie of this wave can arrive after it has been declared
        // cleared.
        Waves().StopSpawning();
        Waves().OnWaveCleared();
    }
    // Loads the level scene again and plays until it has started.
    void Reload() {
        game.Assets().sceneManager.LoadCurrentLevel(false);
        // The state still belongs to the old level when the load is asked for. Without waiting for
        // LOADING, the next line would accept that old IN_GAME or PAUSED at once. Both are
        // accepted as a start because a tutorial step may hold the new level.
        EXPECT_TRUE(game.RunUntil([&] { return game.State() == GameState::LOADING; }, 1.0f));
        EXPECT_TRUE(game.RunUntil([&] { return game.State() == GameState::IN_GAME || game.State() == GameState::PAUSED; }, 5.0f));
    }
};

SaveData Fresh(int32_t money = 0) {
    SaveData record;
    record.Money = money;
    return record;
}

// Past the first step, as a player who has started a wave before.
SaveData Started(int32_t money, int32_t waveLevel = 1) {
    SaveData record = Fresh(money);
    // Just this one flag is set; the later steps stay open unless a test marks them as passed.
    record.StartTutorialPassed = true;
    record.WaveLevel = waveLevel;
    return record;
}

TEST(TutorialFlow, ANewPlayerStartsPausedOnTheStartControlAndTappingItPassesTheStepForGood) {
    Level level{Fresh()};
    const Content::TutorialSteps steps = level.Steps();
    level.ExpectHeldBy(steps.start);
    // Remembered to show that the tap on the covered button neither opens its panel nor moves it
    // out of the HUD.
    Engine::Transform* hud = level.UpgradesButton().GetTransform().Parent();

    // The darkened layer takes the taps meant for the rest of the screen.
    level.Tap(level.UpgradesButton());
    EXPECT_EQ(level.game.State(), GameState::PAUSED);
    EXPECT_FALSE(level.TutorialPanelShown());
    EXPECT_EQ(level.UpgradesButton().GetTransform().Parent(), hud);

    level.Tap(level.StartControl());
    EXPECT_TRUE(level.game.Record().StartTutorialPassed);
    EXPECT_EQ(level.WaveState(), WaveController::WaveState::STARTED);
    level.ExpectPlaying();
    EXPECT_TRUE(level.PanelOf(steps.start).Hidden());
    EXPECT_NE(level.StartControl().GetTransform().Parent(), &level.Highlighter().container->GetTransform());

    // The wave is lost before it is cleared: the level loads again on wave level 1, without the step.
    level.Reload();
    EXPECT_EQ(level.game.Record().WaveLevel, 1);
    level.ExpectPlaying();
    // The reload went through the same game state the counter listens to, so a start step shown
    // again would have been counted here.
    EXPECT_EQ(level.pauses, 0) << "no pause since the first";
}

TEST(TutorialFlow, TheUpgradesButtonWaitsOutTheStartStepRatherThanStandHalfUnderItsHint) {
    Level level{Fresh()};
    level.ExpectHeldBy(level.Steps().start);
    // The pointer is taken while the button is hidden and kept, so the same button is watched
    // until it comes back.
    auto* upgrades = level.Runtime().FindObjectOfType<BaseUpgradesButton>(true);
    ASSERT_NE(upgrades, nullptr);
    EXPECT_TRUE(upgrades->Hidden());
    level.Tap(level.StartControl());
    level.ClearWave();
    EXPECT_TRUE(level.game.RunUntil([&] { return !upgrades->Hidden(); }, 10.0f)) << "back once the first wave is over";
}

TEST(TutorialFlow, TheSoldierButtonIsLiftedOnceASoldierCanBeBoughtDuringAWaveAndBuyingPassesIt) {
    struct Case {
        const char* moment;
        SaveData record;
        int32_t moneyDuringTheWave;  // added after the wave has started
    };
    // The step can come up in three ways: straight after the start step, at the start of a wave,
    // or in the middle of one. In the last case 0 is too little for a soldier and 60 is enough.
    const std::vector<Case> cases{
        {"the first wave starts from the start step with money for a soldier", Fresh(100), 0},
        {"a wave starts with money for a soldier", Started(100), 0},
        {"the money reaches the price during the wave", Started(0), 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moment);
        Level level{c.record};
        const Content::TutorialSteps steps = level.Steps();
        // In the first case this tap also passes the start step; in the other two it just starts
        // the wave.
        level.Tap(level.StartControl());
        ASSERT_EQ(level.WaveState(), WaveController::WaveState::STARTED);
        if (c.moneyDuringTheWave > 0) {
            // Without the money a running wave alone must not bring the step up.
            level.ExpectPlaying();
            level.game.Assets().saveData.AddMoney(c.moneyDuringTheWave);
        }
        // After AddMoney no frame has run, so the step has to react to the change of money itself.
        level.ExpectHeldBy(steps.soldierBuying);
        EXPECT_TRUE(level.game.Record().StartTutorialPassed);

        Tower& tower = *Find<Tower>(level.Runtime());
        const int32_t soldiers = tower.NumberOfSoldiers();
        const int32_t bought = level.game.Record().SoldierBuyingCount;
        level.Tap(level.ControlOf(steps.soldierBuying));
        EXPECT_EQ(level.game.Record().SoldierBuyingCount, bought + 1);
        EXPECT_TRUE(level.game.Record().SoldierBuyingTutorialPassed);
        level.ExpectPlaying();
        // The purchase is recorded with the tap, but the soldier is given a second to join the
        // tower's count.
        level.game.RunFor(1.0f);
        EXPECT_EQ(tower.NumberOfSoldiers(), soldiers + 1);

        // The money falls below the price and reaches it again: the step is not shown again.
        const int32_t pauses = level.pauses;
        // Spending everything and adding 200 takes the money across the price once more, the same
        // event that brought the step up in the third case.
        level.game.Assets().saveData.SpendMoney(level.game.Record().Money);
        level.game.Assets().saveData.AddMoney(200);
        level.ExpectPlaying();
        EXPECT_EQ(level.pauses, pauses);
        EXPECT_FALSE(level.game.Record().OpenUpgradePanelTutorialPassed) << "a step of the second wave level";
    }
}

TEST(TutorialFlow, OnTheSecondWaveLevelTheUpgradesButtonOpensTheTutorialPanelThroughItsGiftAndClose) {
    struct Case {
        const char* arrival;
        int32_t waveLevel;  // of the record
        bool clearTheMorning;
    };
    // Both arrivals must end on wave level 2 with the same step showing: one starts at 1 and
    // clears the morning's wave, the other loads at 2.
    const std::vector<Case> cases{
        {"after the morning's wave and time lapse", 1, true},
        {"a level loaded at noon", 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrival);
        SaveData record = Started(0, c.waveLevel);
        // Marked as passed so that the upgrades button is the next step due.
        record.SoldierBuyingTutorialPassed = true;
        Level level{record};
        const Content::TutorialSteps steps = level.Steps();
        if (c.clearTheMorning) {
            level.Tap(level.StartControl());
            level.ClearWave();
            EXPECT_TRUE(level.game.RunUntil([&] { return level.Lifted() != ""; }, 20.0f)) << "the step shows";
        }
        EXPECT_EQ(level.game.Record().WaveLevel, 2);
        level.ExpectHeldBy(steps.openUpgradePanel);

        // The start control is on screen but under the darkened layer, for a tap and for the autoplay.
        level.Tap(level.StartControl());
        EXPECT_NE(level.WaveState(), WaveController::WaveState::STARTED);
        // The autoplay asks this before it starts a wave, so it has to be refused just as the tap
        // was.
        EXPECT_FALSE(Find<Content::DayFlowControls>(level.Runtime())->CanStartWave());

        level.Tap(level.UpgradesButton());
        EXPECT_TRUE(level.game.Record().OpenUpgradePanelTutorialPassed);
        EXPECT_TRUE(level.TutorialPanelShown()) << "the tutorial version of the panel";
        EXPECT_FALSE(level.RealPanelShown());
        // The ray meets the layer before the button, which shows that the button has left the
        // highlighter's container and lies underneath again.
        EXPECT_EQ(level.TopAt(level.UpgradesButton()), "Darkened") << "back under the panel it opened";
        // The upgrade costs more than the player has, so the level gained below cannot have been
        // bought; the unchanged tools confirm it.
        EXPECT_TRUE(level.game.Assets().upgrades.towerHealth.Cost() > level.game.Record().Tools);
        level.ExpectHeldBy(steps.upgradeBaseHealth);

        const int32_t tools = level.game.Record().Tools;
        level.Tap(level.ControlOf(steps.upgradeBaseHealth));
        EXPECT_EQ(level.game.Record().TowerHealthLevel, 1) << "the first level is the tutorial's gift";
        EXPECT_EQ(level.game.Record().Tools, tools);
        EXPECT_TRUE(level.game.Record().UpgradeBaseHealthTutorialPassed);
        level.ExpectHeldBy(steps.closeBaseUpgradesPanel);
        // The close control is lifted by now, so this second tap on the upgrade must not add
        // another level.
        level.Tap(level.ControlOf(steps.upgradeBaseHealth));
        EXPECT_EQ(level.game.Record().TowerHealthLevel, 1) << "a gift once";

        level.Tap(level.ControlOf(steps.closeBaseUpgradesPanel));
        EXPECT_TRUE(level.game.Record().CloseBaseUpgradesPanelTutorialPassed);
        EXPECT_FALSE(level.TutorialPanelShown());
        level.ExpectPlaying();

        // From now on the button opens the real panel, and the level plays on.
        const int32_t pauses = level.pauses;
        level.Tap(level.UpgradesButton());
        EXPECT_TRUE(level.RealPanelShown());
        EXPECT_FALSE(level.TutorialPanelShown());
        // The real panel covers the button that opened it, and it does so without a pause.
        EXPECT_EQ(level.TopAt(level.UpgradesButton()), "UpgradesPanel");
        EXPECT_EQ(level.pauses, pauses);
    }
}

TEST(TutorialFlow, TheGiftNeverPassesTheTowerHealthCapAndThePanelGoesStraightToItsClose) {
    SaveData record = Started(0, 2);
    record.SoldierBuyingTutorialPassed = true;
    record.OpenUpgradePanelTutorialPassed = true;
    record.TowerHealthLevel = 4;  // the cap of the first days
    Level level{record};
    // Checks that level 4 really is the cap at this point. If the cap were raised, the test would
    // stop here instead of failing further down for a reason hard to see.
    ASSERT_TRUE(level.game.Assets().upgrades.towerHealth.Locked());
    const Content::TutorialSteps steps = level.Steps();
    level.ExpectPlaying();
    level.Tap(level.UpgradesButton());
    EXPECT_TRUE(level.TutorialPanelShown());
    // The upgrade step is left out, since its button cannot be pressed and a game held on it could
    // never go on.
    level.ExpectHeldBy(steps.closeBaseUpgradesPanel);
    EXPECT_FALSE(level.ControlOf(steps.upgradeBaseHealth).GetComponent<Engine::Button>()->IsInteractable());
    level.Tap(level.ControlOf(steps.closeBaseUpgradesPanel));
    EXPECT_EQ(level.game.Record().TowerHealthLevel, 4);
    level.ExpectPlaying();
    // The flag stays false and yet the next tap opens the real panel, so the choice of panel must
    // not depend on this flag alone.
    EXPECT_FALSE(level.game.Record().UpgradeBaseHealthTutorialPassed) << "not taken, so not passed";
    level.Tap(level.UpgradesButton());
    EXPECT_TRUE(level.RealPanelShown());
}

TEST(TutorialFlow, ARecordWithEveryStepPassedNeverPauses) {
    TestSupport::HeadlessGame game{Fresh(100)};  // every step passed
    game.LoadLevel();
    int pauses = 0;
    // Adds 1 for each change to PAUSED and 0 for any other. It refers to a local variable, so it
    // is removed before the test ends.
    const Engine::HandlerId counter =
        game.Assets().gameState.OnValueChanged.Add([&](GameState, GameState state) { pauses += state == GameState::PAUSED; });
    auto& controls = *Find<Content::DayFlowControls>(game.Runtime());
    ASSERT_TRUE(TestSupport::TapStartWave(game.Runtime()));
    game.RunFor(1.0f);
    Find<WaveController>(game.Runtime())->StopSpawning();
    Find<WaveController>(game.Runtime())->OnWaveCleared();
    // The next wave can be started only once the way to noon is over, so this wait takes in the
    // whole change of day time, where a step might have shown.
    EXPECT_TRUE(game.RunUntil([&] { return controls.CanStartWave(); }, 20.0f));
    EXPECT_EQ(game.Record().WaveLevel, 2);
    game.RunFor(1.0f);
    EXPECT_EQ(game.State(), GameState::IN_GAME);
    EXPECT_EQ(pauses, 0);
    // Null means that no control is lifted at the end.
    EXPECT_EQ(TutorialHighlighter::Instance(game.Runtime())->LastHighlightedObject(), nullptr);
    game.Assets().gameState.OnValueChanged.Remove(counter);
}

TEST(TutorialFlow, TheAutoplayFollowsEveryStepFromAFreshSave) {
    Level level{Fresh()};
    Content::StartAutoplay(level.Runtime(), level.game.Assets(), {});
    // A player can only use the control a step lifts: no wave starts under a hint of the upgrades.
    const Content::TutorialSteps steps = level.Steps();
    std::vector<std::string> startedUnder;
    auto& waveState = level.game.Assets().battle->waveState->OnValueChanged;
    // Looks at the lifted control at the very moment a wave starts. Names are collected rather
    // than checked on the spot, so a failure at the end lists each control a wave started under.
    const Engine::HandlerId watch = waveState.Add([&](WaveController::WaveState, WaveController::WaveState state) {
        if (state != WaveController::WaveState::STARTED) return;
        // The casts give the braces one element type for the loop to deduce.
        for (const TutorialData* step : {static_cast<const TutorialData*>(steps.openUpgradePanel),
                                         static_cast<const TutorialData*>(steps.upgradeBaseHealth),
                                         static_cast<const TutorialData*>(steps.closeBaseUpgradesPanel)})
            if (level.Lifted() == level.ControlOf(step).Name()) startedUnder.push_back(level.Lifted());
    });
    // This has to be the live record, not a copy, for the condition below to see the flags change.
    const SaveData& record = level.game.Record();
    // Nothing here taps or clears a wave: the autoplay must pass all five steps by itself within
    // 400 seconds of game time, including the wave that leads to the second wave level.
    EXPECT_TRUE(level.game.RunUntil(
        [&] {
            return record.StartTutorialPassed && record.SoldierBuyingTutorialPassed && record.OpenUpgradePanelTutorialPassed &&
                   record.UpgradeBaseHealthTutorialPassed && record.CloseBaseUpgradesPanelTutorialPassed;
        },
        400.0f));
    level.game.RunFor(1.0f);
    EXPECT_EQ(level.Lifted(), "");
    EXPECT_NE(level.game.State(), GameState::PAUSED);
    EXPECT_EQ(startedUnder, std::vector<std::string>{});
    // The handler writes to startedUnder, which is destroyed before the level, so it must be gone
    // by then.
    waveState.Remove(watch);
}

}  // namespace
