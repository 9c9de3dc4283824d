/*
 * Taps on a simulated screen and watches two values that TapToSpeedUp keeps apart: the wish,
 * DesiredValue, which jumps with each counted tap, and the factor in the speed variable, which
 * follows gradually and stays between one and two. The Fixture sets up a canvas with one button,
 * the component and its prompt; the tests then switch counting on and off with OnGameStarted and
 * OnGameEnded.
 */
#include "game/core/data/Variable.h"
#include "game/core/input/InputManager.h"
#include "game/ui/hud/TapToSpeedUp.h"
#include "support/TestRuntime.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::KeyCode;

struct Fixture {
    Fixture() {
        runtime.Assets().EnableAll();
        Tolvane::Core::InputManager::Initialize(runtime);
        Engine::EventSystem::Of(runtime);
        auto& canvasObject = runtime.CreateGameObject("Canvas");
        canvasObject.AddComponent<Engine::RectTransform>();
        canvasObject.AddComponent<Engine::Canvas>();
        auto& buttonObject = runtime.CreateGameObject("Button", &canvasObject.GetTransform());
        // Covers (50, 50) but not (300, 500), the two points the tests tap.
        buttonObject.AddComponent<Engine::RectTransform>().Set({0, 0}, {50, 50}, {100, 100});
        buttonObject.AddComponent<Engine::Image>();
        buttonObject.AddComponent<Engine::Button>();

        auto& object = runtime.CreateGameObject("TapToSpeedUp");
        tap = &object.AddComponent<TapToSpeedUp>();
        tap->targetVariable.UseConstant = false;
        tap->targetVariable.Variable = &speed;
        tap->prompt = &runtime.CreateGameObject("Prompt", &object.GetTransform());
        // Records the peak from the change event, so a brief overshoot is caught even if the value
        // is back in range when a test reads it.
        speed.OnValueChanged.Add([this](float, float value) { highest = std::max(highest, value); });
        // Past the moment in which the new button would take no press.
        Run(static_cast<float>(Engine::EventSystem::kSettleSeconds));
    }
    // Press and release get a frame each, so that the next tap registers as a new press.
    void TapAt(glm::vec2 point) {
        input.MoveMouse(point);
        input.PressKey(KeyCode::Mouse0);
        runtime.Frame(TestSupport::kFrame);
        input.ReleaseKey(KeyCode::Mouse0);
        runtime.Frame(TestSupport::kFrame);
    }
    void Run(float seconds) { TestSupport::RunUntil(runtime, [] { return false; }, seconds); }

    // Members are initialised in the order declared, so runtime must stay ahead of input and
    // speed, which are obtained from it.
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::Input& input = Engine::Input::Of(runtime);
    Tolvane::Core::FloatVariable& speed = runtime.Assets().Create<Tolvane::Core::FloatVariable>("Data/SpeedUp");
    TapToSpeedUp* tap = nullptr;
    float highest = 0.0f;
};

TEST(TapToSpeedUp, QuickTapsRaiseTheWishButTheFactorStaysWithinOneAndTwo) {
    Fixture f;
    EXPECT_FLOAT_EQ(f.speed.Value(), 1.0f);
    f.tap->OnGameStarted();
    // Each tap adds 0.5, so five make 1 + 5 * 0.5 = 3.5, far enough above 2 to put the factor's
    // limit to the test.
    for (int i = 0; i < 5; ++i) f.TapAt({300.0f, 500.0f});
    EXPECT_FLOAT_EQ(f.tap->DesiredValue(), 3.5f);
    EXPECT_FALSE(f.tap->prompt->ActiveSelf()) << "a tap hides the prompt";
    f.Run(1.3f);
    EXPECT_GT(f.speed.Value(), 1.5f);
    EXPECT_LE(f.highest, 2.0f);
    // Brings the wait to 1.6 seconds, just past the reset of the wish; the 3 seconds after it make
    // 4.6, past the prompt's return.
    f.Run(0.3f);
    EXPECT_FLOAT_EQ(f.tap->DesiredValue(), 1.0f) << "1.5 s after the last tap";
    f.Run(3.0f);
    EXPECT_LT(f.speed.Value(), 1.2f) << "the factor glides back";
    EXPECT_TRUE(f.tap->prompt->ActiveSelf()) << "the prompt returns 4 s after the last tap";
    EXPECT_LE(f.highest, 2.0f);
}

TEST(TapToSpeedUp, TapsCountOnlyDuringTheGameAndNotOnASelectedButton) {
    Fixture f;
    f.TapAt({300.0f, 500.0f});
    EXPECT_FLOAT_EQ(f.tap->DesiredValue(), 1.0f) << "before the game starts";
    f.tap->OnGameStarted();
    f.TapAt({50.0f, 50.0f});
    EXPECT_FLOAT_EQ(f.tap->DesiredValue(), 1.0f) << "on a button, which the press selects";
    // Counts at once after the button press, so the earlier selection does not block a tap on free
    // space.
    f.TapAt({300.0f, 500.0f});
    EXPECT_FLOAT_EQ(f.tap->DesiredValue(), 1.5f);
    f.tap->OnGameEnded();
    EXPECT_FALSE(f.tap->CountingDown());
    EXPECT_FALSE(f.tap->prompt->ActiveSelf());
    // If this tap counted, the wish would rise to 2.0.
    f.TapAt({300.0f, 500.0f});
    EXPECT_FLOAT_EQ(f.tap->DesiredValue(), 1.5f) << "after the game ended";
}

}  // namespace
