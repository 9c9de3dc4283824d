/*
 * Tests the tutorial from the rule that decides when a step is due, through the panel that runs
 * the step, to the highlighter that lifts a control out of the HUD and puts it back. The fixture
 * joins them through one save record, which holds the wave level and the passed flags, and one
 * game state. CheckConditions on a due step pauses the game and lifts the control; Pass records
 * the step, resumes the game and returns the control. A step that is not due ignores Pass, so the
 * wave level has to be set first.
 */
#include "game/ui/tutorial/CloseBaseUpgradesPanelTutorial.h"
#include "game/ui/tutorial/OpenUpgradePanelTutorial.h"
#include "game/ui/tutorial/SoldierBuyingTutorial.h"
#include "game/ui/tutorial/StartTutorial.h"
#include "game/ui/tutorial/Tutorial.h"
#include "game/ui/tutorial/TutorialHighlighter.h"
#include "game/ui/tutorial/UpgradeBaseHealthTutorial.h"

#include "game/ui/screens/UiTestSupport.h"

#include "game/core/boot/GameStateVariable.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Engine::LogLevel;
using Tolvane::Core::GameState;

using UiTestSupport::Rect;

// The runtime is declared first because the members below are created through it. The two pointers
// stay null until the constructor body builds their objects under the canvas.
struct TutorialFixture {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::LogCapture log{runtime};
    Tolvane::Core::GameStateVariable& gameState = runtime.Assets().Create<Tolvane::Core::GameStateVariable>("Variables/GameState");
    Tolvane::Core::SaveDataVariable& saveData = runtime.Assets().Create<Tolvane::Core::SaveDataVariable>("Variables/SaveData");
    Tolvane::Core::GameManager& gameManager = runtime.Assets().Create<Tolvane::Core::GameManager>("Managers/GameManager");
    ZoneManager& zones = runtime.Assets().Create<ZoneManager>("Managers/ZoneManager");
    StartTutorial& start = runtime.Assets().Create<StartTutorial>("Tutorials/Start");
    OpenUpgradePanelTutorial& openPanel = runtime.Assets().Create<OpenUpgradePanelTutorial>("Tutorials/OpenUpgradePanel");
    SoldierBuyingTutorial& buying = runtime.Assets().Create<SoldierBuyingTutorial>("Tutorials/SoldierBuying");
    UpgradeBaseHealthTutorial& health = runtime.Assets().Create<UpgradeBaseHealthTutorial>("Tutorials/UpgradeBaseHealth");
    CloseBaseUpgradesPanelTutorial& closePanel =
        runtime.Assets().Create<CloseBaseUpgradesPanelTutorial>("Tutorials/CloseBaseUpgradesPanel");
    Engine::GameObject& canvas = UiTestSupport::RootCanvas(runtime);
    TutorialHighlighter* highlighter = nullptr;
    Engine::GameObject* hud = nullptr;

    TutorialFixture() {
        zones.saveData = &saveData;
        zones.zoneLengths = {3, 5};
        gameManager.gameState = &gameState;
        // The steps share one record, so a wave level set by AtWave reaches them all and a pass
        // made through one step could be seen by the others.
        for (TutorialData* step : Steps()) step->saveData = &saveData;
        // Only these two steps are given the zone manager; they are also the two whose expected
        // result changes with the wave level.
        start.zoneManager = &zones;
        openPanel.zoneManager = &zones;
        // Enabling comes after the wiring, so whatever the assets do at that point finds these
        // references set. The game state is set afterwards, which makes IN_GAME the starting value
        // for the tests.
        runtime.Assets().EnableAll();
        gameState.SetValue(GameState::IN_GAME);

        hud = &Rect(runtime, "Hud", &canvas.GetTransform(), {0.0f, -300.0f}, {500.0f, 200.0f});
        highlighter = &UiTestSupport::Panel<TutorialHighlighter>(runtime, "Highlighter", &canvas.GetTransform());
        highlighter->GetGameObject().GetComponent<Engine::RectTransform>()->Stretch();
        highlighter->container = *Rect(runtime, "Container", &highlighter->GetTransform(), {0.0f, 0.0f}, {540.0f, 960.0f})
                                      .GetComponent<Engine::RectTransform>();
        highlighter->centerContainer =
            *Rect(runtime, "Center", &highlighter->GetTransform(), {50.0f, 100.0f}, {200.0f, 200.0f})
                 .GetComponent<Engine::RectTransform>();
        // Starting hidden lets a test take a visible highlighter as proof that something was
        // lifted.
        highlighter->Hide();
    }
    std::vector<TutorialData*> Steps() { return {&start, &openPanel, &buying, &health, &closePanel}; }
    void AtWave(int32_t wave) { saveData.Data().WaveLevel = wave; }

    // A control on the HUD with the step's panel inside it.
    Tutorial& Control(const std::string& name, TutorialData& data, glm::vec2 position, bool anchorCenter = false) {
        Engine::GameObject& control = Rect(runtime, name, &hud->GetTransform(), position, {120.0f, 80.0f});
        // A scale other than 1 lets a test notice a lift that resets it.
        control.GetTransform().SetLocalScale(glm::vec3{1.5f});
        // The control stays inactive until the panel's fields are filled in, so the panel is not
        // activated with its manager or step data still unset.
        control.SetActive(false);
        auto& panel = UiTestSupport::Panel<Tutorial>(runtime, name + "Tutorial", &control.GetTransform());
        panel.gameManager = &gameManager;
        panel.tutorialData = &data;
        panel.anchorCenter = anchorCenter;
        control.SetActive(true);
        panel.Hide();
        return panel;
    }
    // Maps the rectangle's local origin into canvas space; the w of 1 makes translation count.
    // Positions taken under different parents can then be compared.
    static glm::vec2 Pivot(const Engine::RectTransform& rect) {
        return glm::vec2{rect.LocalToCanvas() * glm::vec4{0.0f, 0.0f, 0.0f, 1.0f}};
    }
};

TEST(TutorialData, EachStepIsDueOnlyUnderItsConditionAndUntilPassed) {
    struct Case {
        std::string step;
        // A function rather than a reference, because the step belongs to a fixture that is built
        // anew for each case. The lambdas spell out their return type since deduction would return
        // the step by value.
        std::function<TutorialData&(TutorialFixture&)> data;
        std::vector<int32_t> dueOn;  // of the wave levels 1, 2 and 3
    };
    const std::vector<Case> cases{
        {"start", [](TutorialFixture& f) -> TutorialData& { return f.start; }, {1}},
        {"open upgrade panel", [](TutorialFixture& f) -> TutorialData& { return f.openPanel; }, {2}},
        {"soldier buying", [](TutorialFixture& f) -> TutorialData& { return f.buying; }, {1, 2, 3}},
        {"base health", [](TutorialFixture& f) -> TutorialData& { return f.health; }, {1, 2, 3}},
        {"close base upgrades", [](TutorialFixture& f) -> TutorialData& { return f.closePanel; }, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        TutorialFixture f;
        TutorialData& step = c.data(f);
        for (const int32_t wave : {1, 2, 3}) {
            f.AtWave(wave);
            // For the open upgrade panel step, dueOn is {2}: wave 1 is not found and gives false,
            // 2 gives true, 3 gives false.
            const bool due = std::find(c.dueOn.begin(), c.dueOn.end(), wave) != c.dueOn.end();
            EXPECT_EQ(step.IsItSuitableAndUnpassed(), due) << "wave level " << wave;
        }
        EXPECT_FALSE(step.IsPassed());
        step.Pass();
        EXPECT_TRUE(step.IsPassed());
        // Goes through the same waves again, including those on which the step was due a moment
        // ago, so that only the passed flag can explain the change.
        for (const int32_t wave : {1, 2, 3}) {
            f.AtWave(wave);
            EXPECT_FALSE(step.IsItSuitableAndUnpassed()) << "passed, never due again (wave " << wave << ")";
        }
        int passedFlags = 0;
        for (TutorialData* other : f.Steps()) passedFlags += other->IsPassed() ? 1 : 0;
        // The fixture is new and one step was passed, so a sum above 1 would mean that two steps
        // share a flag.
        EXPECT_EQ(passedFlags, 1) << "each step has a flag of its own";
    }
}

TEST(Tutorial, ADueStepPausesLiftsItsControlAndOnPassReturnsIt) {
    TutorialFixture f;
    Tutorial& panel = f.Control("StartButton", f.start, {60.0f, 20.0f});
    Engine::RectTransform& control = *panel.TargetObject();
    const glm::vec2 anchored = control.AnchoredPosition();

    panel.CheckConditions();
    EXPECT_EQ(f.gameState.Value(), GameState::PAUSED);
    EXPECT_FALSE(panel.Hidden());
    EXPECT_FALSE(f.highlighter->Hidden());
    EXPECT_EQ(control.GetTransform().Parent(), &f.highlighter->container->GetTransform());
    // The anchored position is kept, not the place on the canvas: (60, 20) now counts from the
    // container at y 0 instead of the HUD at y -300.
    EXPECT_EQ(control.AnchoredPosition(), anchored);
    EXPECT_FLOAT_EQ(control.GetTransform().LocalScale().x, 1.5f);
    // Has to be read before Pass, which moves the control back under the HUD.
    const glm::vec2 lifted = TutorialFixture::Pivot(control);

    panel.Pass();
    EXPECT_TRUE(f.saveData.Value().StartTutorialPassed);
    EXPECT_EQ(f.gameState.Value(), GameState::IN_GAME);
    EXPECT_TRUE(panel.Hidden());
    EXPECT_TRUE(f.highlighter->Hidden());
    EXPECT_EQ(control.GetTransform().Parent(), &f.hud->GetTransform());
    // Back under its parent, it stays where it was drawn while lifted.
    const glm::vec2 back = TutorialFixture::Pivot(control);
    // The position has gone through a change of parent in floating point, hence a tolerance
    // instead of equality.
    EXPECT_NEAR(back.x, lifted.x, 0.01f);
    EXPECT_NEAR(back.y, lifted.y, 0.01f);
    EXPECT_EQ(f.highlighter->LastHighlightedObject(), nullptr);

    panel.CheckConditions();
    EXPECT_EQ(f.gameState.Value(), GameState::IN_GAME) << "a passed step does not start again";
}

TEST(Tutorial, AStepNoLongerDueIsNotPassedAndLeavesThePauseAlone) {
    TutorialFixture f;
    Tutorial& panel = f.Control("StartButton", f.start, {60.0f, 20.0f});
    // The pause comes from the game manager and not from the step, so a Pass that resumed the game
    // here would undo someone else's pause.
    f.gameManager.PauseGame();
    // The start step is due on wave 1 but not on 2, so the Pass below must neither set the flag
    // nor change the game state.
    f.AtWave(2);
    panel.Pass();
    EXPECT_FALSE(f.saveData.Value().StartTutorialPassed);
    EXPECT_EQ(f.gameState.Value(), GameState::PAUSED);

    panel.CheckConditions();
    EXPECT_EQ(f.highlighter->LastHighlightedObject(), nullptr) << "not due: nothing lifted";
}

TEST(TutorialHighlighter, ASecondLiftReturnsTheFirstControlAndAWrongReturnChangesNothing) {
    TutorialFixture f;
    Tutorial& first = f.Control("SoldierButton", f.buying, {-100.0f, 0.0f});
    Tutorial& second = f.Control("UpgradeButton", f.health, {100.0f, 0.0f}, true);
    Engine::RectTransform& a = *first.TargetObject();
    Engine::RectTransform& b = *second.TargetObject();

    EXPECT_FALSE(f.highlighter->Dehighlight(a.GetGameObject()));
    EXPECT_TRUE(f.log.Contains(LogLevel::Info, "There is no highlighted object."));

    // The highlighter is called directly, without CheckConditions, so whether the steps are due
    // plays no part here.
    EXPECT_TRUE(f.highlighter->Highlight(a, false));
    // Only one control is lifted at a time: this call first sends a back to the HUD, then puts b
    // in the centre container because of the true argument.
    EXPECT_TRUE(f.highlighter->Highlight(b, true));
    EXPECT_TRUE(f.log.Contains(LogLevel::Info, "There is already an highlighted object. But removed"));
    EXPECT_EQ(a.GetTransform().Parent(), &f.hud->GetTransform());
    EXPECT_EQ(b.GetTransform().Parent(), &f.highlighter->centerContainer->GetTransform());
    EXPECT_FALSE(f.highlighter->Hidden());

    // The highlighter compares the object with the one it holds. Since a was already returned, the
    // call gives false and b stays lifted.
    EXPECT_FALSE(f.highlighter->Dehighlight(a.GetGameObject()));
    EXPECT_TRUE(f.log.Contains(LogLevel::Info, "This not the highlighted object."));
    EXPECT_EQ(f.highlighter->LastHighlightedObject(), &b);
    EXPECT_EQ(b.GetTransform().Parent(), &f.highlighter->centerContainer->GetTransform());

    // The right object goes back to its original parent, even though it was lifted into the centre
    // container.
    EXPECT_TRUE(f.highlighter->Dehighlight(b.GetGameObject()));
    EXPECT_EQ(b.GetTransform().Parent(), &f.hud->GetTransform());
}

}  // namespace
