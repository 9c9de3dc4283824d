/*
 * Exercises the battle HUD widgets in a test runtime: health bars, day and zone progress, the
 * fire-rate readouts and boost offer, pooled labels, billboards and spinners. Apart from the pure
 * formatting checks, a test builds its own Hud, attaches a widget to fresh game objects, advances
 * the runtime by frames or seconds and reads the resulting UI state. Day and zone widgets follow
 * the wave in the save data, which reaches them through the zone manager. Where a component is
 * added to an inactive object, its references are assigned first and activation comes last, so
 * that it starts fully wired.
 */
#include "game/core/boot/GameManager.h"
#include "game/core/boot/GameStateVariable.h"
#include "game/core/data/Variable.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/core/save/SaveManager.h"
#include "game/progression/ZoneManager.h"
#include "game/ui/hud/Billboard.h"
#include "game/ui/hud/BillboardRuntimeSet.h"
#include "game/ui/hud/BillboardUpdater.h"
#include "game/ui/hud/DayBar.h"
#include "game/ui/hud/FireRateBoostButton.h"
#include "game/ui/hud/FireRateBoostPanel.h"
#include "game/ui/hud/FireRateBoostTimer.h"
#include "game/ui/hud/FireRateField.h"
#include "game/ui/hud/HealthBar.h"
#include "game/ui/hud/HealthBarSet.h"
#include "game/ui/hud/LevitatingText.h"
#include "game/ui/hud/RotateAroundZ.h"
#include "game/ui/hud/ZoneBar.h"
#include "support/TestRuntime.h"

#include "engine/core/ObjectTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::kFrame;

// Shared setup: a runtime, the save data and a zone manager with two zones of ten days. The zone
// manager gets its save data and zone lengths before Initialize, which works from both.
struct Hud {
    Hud() {
        save.Data().WaveLevel = 1;
        zones.saveData = &save;
        zones.zoneLengths = {10, 10};
        zones.Initialize();
        runtime.Assets().EnableAll();
    }
    // Writing the wave alone is not enough: the zone manager is initialized again so that its day
    // and zone match the new wave. Widgets have to be refreshed separately, as the tests do with
    // Initialize or SetDay.
    void AtWave(int32_t wave) {
        save.Data().WaveLevel = wave;
        zones.Initialize();
    }
    // The condition is never true, so the run ends only when the given number of seconds is used
    // up.
    void Run(float seconds) { TestSupport::RunUntil(runtime, [] { return false; }, seconds); }

    // Must stay the first member: save and zones are references to assets created in this runtime,
    // and members are initialized in order of declaration.
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Tolvane::Core::SaveDataVariable& save = runtime.Assets().Create<Tolvane::Core::SaveDataVariable>("Data/SaveData");
    ZoneManager& zones = runtime.Assets().Create<ZoneManager>("Managers/ZoneManager");
};

// A health bar with a child slider and its own set. The Hud passed in owns the objects behind
// these references and has to outlive the Bar.
struct Bar {
    explicit Bar(Hud& hud) : set(hud.runtime.Assets().Create<HealthBarSet>("Sets/HealthBars")) {
        auto& object = hud.runtime.CreateGameObject("HealthBar");
        // Kept inactive until the slider child exists and the set is assigned, so that the
        // HealthBar is not enabled half wired.
        object.SetActive(false);
        slider = &hud.runtime.CreateGameObject("Slider", &object.GetTransform()).AddComponent<Engine::Slider>();
        // Deliberately not 0: the test later expects a minimum of 0, which proves that the bar
        // sets the slider's range itself.
        slider->SetMinValue(0.5f);
        slider->SetValue(1.0f);
        bar = &object.AddComponent<HealthBar>();
        bar->set = &set;
        object.SetActive(true);
        hud.runtime.Frame(kFrame);
    }
    HealthBarSet& set;
    Engine::Slider* slider = nullptr;
    HealthBar* bar = nullptr;
};

// The glide time is the distance times 0.5 s, and the visible time counts from the latest Show.
// The run lengths sit just before or just after those limits, so a frame of rounding does not
// change the outcome.
TEST(HealthBar, GlidesHalfASecondPerFullBarAndHidesFourSecondsAfterAChange) {
    Hud hud;
    Bar b{hud};
    EXPECT_FLOAT_EQ(b.slider->minValue, 0.0f);
    EXPECT_FALSE(b.bar->Visible()) << "hidden before the first frame";
    EXPECT_FALSE(b.slider->GetGameObject().ActiveSelf());

    b.bar->Show(4.0f);
    EXPECT_TRUE(b.slider->GetGameObject().ActiveSelf());
    b.bar->SetPercent(0.0f);
    // Half of the 0.5 s a full bar needs, so the value must lie strictly between the ends. The
    // next 0.27 s brings the total to 0.52 s, just past the end.
    hud.Run(0.25f);
    EXPECT_TRUE(b.bar->Gliding());
    EXPECT_GT(b.bar->Percent(), 0.0f);
    EXPECT_LT(b.bar->Percent(), 1.0f);
    hud.Run(0.27f);
    EXPECT_FALSE(b.bar->Gliding());
    EXPECT_FLOAT_EQ(b.bar->Percent(), 0.0f) << "a full bar empties in 0.5 s";

    b.bar->SetPercent(0.0f);  // the value it shows: a glide of 0 s, over by the next frame
    hud.runtime.Frame(kFrame);
    EXPECT_FALSE(b.bar->Gliding()) << "a glide that has nowhere to go takes no time";
    EXPECT_FLOAT_EQ(b.bar->Percent(), 0.0f);

    b.bar->SetPercent(0.6f);
    b.bar->Show(4.0f);  // as a hit does: the glide goes on
    EXPECT_TRUE(b.bar->Gliding());
    EXPECT_LT(b.bar->Percent(), 0.1f);
    // From 0 to 0.6 the glide takes 0.6 * 0.5 = 0.3 s, so 0.32 s is enough to finish it. The Show
    // in between must not have restarted or stopped it.
    hud.Run(0.32f);
    EXPECT_FLOAT_EQ(b.bar->Percent(), 0.6f);
    b.bar->SetPercent(0.2f);
    b.bar->Hide();  // ends the glide at its end value
    EXPECT_FALSE(b.bar->Gliding());
    EXPECT_FLOAT_EQ(b.bar->Percent(), 0.2f);
    b.bar->Show(4.0f);
    hud.Run(3.9f);
    EXPECT_TRUE(b.bar->Visible());
    b.bar->Show(4.0f);
    // 7.8 s have passed since the first of these two Show calls but only 3.9 s since the second,
    // so the bar is still up. The 0.2 s that follow make it 4.1 s and hide it.
    hud.Run(3.9f);
    EXPECT_TRUE(b.bar->Visible()) << "a new change restarts the four seconds";
    hud.Run(0.2f);
    EXPECT_FALSE(b.bar->Visible());
    EXPECT_FALSE(b.slider->GetGameObject().ActiveSelf());
}

// A day has four waves. The expected fill is the waves finished today plus the share of the
// current one, divided by four, and the day is (wave - 1) / 4 + 1 in whole numbers.
TEST(DayBar, FillsAQuarterPerWaveAndShowsTheDay) {
    Hud hud;
    auto& percent = hud.runtime.Assets().Create<Tolvane::Core::FloatVariable>("Data/WavePercent");
    auto& object = hud.runtime.CreateGameObject("DayBar");
    auto& bar = object.AddComponent<DayBar>();
    bar.slider = &hud.runtime.CreateGameObject("Slider", &object.GetTransform()).AddComponent<Engine::Slider>();
    bar.dayText = &hud.runtime.CreateGameObject("Text", &object.GetTransform()).AddComponent<Engine::Text>();
    bar.zoneManager = &hud.zones;
    bar.percent = &percent;
    struct Case {
        int32_t wave;
        float percent, value;
        const char* day;
    };
    // Wave 3 at half way has two waves behind it: (2 + 0.5) / 4 = 0.625. Wave 8 is the fourth of
    // day 2, so finishing it gives (3 + 1) / 4 = 1, and wave 6 gives (1 + 0.2) / 4 = 0.3. The same
    // bar serves all cases, so its value has to fall as well as rise.
    for (const Case c : {Case{3, 0.5f, 0.625f, "DAY 1"}, Case{1, 0.0f, 0.0f, "DAY 1"}, Case{8, 1.0f, 1.0f, "DAY 2"},
                         Case{6, 0.2f, 0.3f, "DAY 2"}}) {
        hud.AtWave(c.wave);
        percent.SetValue(c.percent);
        // The wave and the percentage must both be set before this call, since the checks right
        // after it run without a frame in between.
        bar.Initialize();
        EXPECT_FLOAT_EQ(bar.slider->Value(), c.value) << "wave " << c.wave;
        EXPECT_EQ(bar.dayText->text, c.day);
    }
}

// Days count from 1 and bar indexes from 0. With ten days on five bars each bar stands for two
// days, so day 3 opens the second bar (index 1) and day 10 is still in the last (index 4).
TEST(ZoneBar, PastPresentAndFutureDaysOfTheZone) {
    EXPECT_EQ(ZoneBar::PresentIndex(3, 10, 5), 1);
    EXPECT_EQ(ZoneBar::PresentIndex(10, 10, 5), 4);
    EXPECT_EQ(ZoneBar::PresentIndex(1, 10, 5), 0);

    Hud hud;
    hud.AtWave(4 * 2 + 1);  // day 3
    auto& object = hud.runtime.CreateGameObject("ZoneBar");
    object.SetActive(false);
    auto& container = hud.runtime.CreateGameObject("Bars", &object.GetTransform());
    // The five images must be in the container before the ZoneBar is activated, as the test
    // expects it to have found all of them after one frame.
    for (int i = 0; i < 5; ++i) hud.runtime.CreateGameObject("Bar", &container.GetTransform()).AddComponent<Engine::Image>();
    auto& bar = object.AddComponent<ZoneBar>();
    bar.zoneManager = &hud.zones;
    bar.barContainer = &container.GetTransform();
    object.SetActive(true);
    hud.runtime.Frame(kFrame);
    ASSERT_EQ(bar.Bars().size(), 5u);
    const std::vector<Engine::Color> day3{bar.pastColor, bar.presentColor, bar.futureColor, bar.futureColor,
                                          bar.futureColor};
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(bar.Bars()[i]->color, day3[i]) << "bar " << i;
    hud.AtWave(4 * 9 + 1);  // day 10
    // Asks for the recolouring explicitly after the wave has jumped to day 10. Four bars are then
    // past and none is left for the future.
    bar.SetDay();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(bar.Bars()[i]->color, bar.pastColor) << "bar " << i;
    EXPECT_EQ(bar.Bars()[4]->color, bar.presentColor);
}

// The level part climbs from 1 to 4 over the available levels and is multiplied by the two other
// factors: level 5 of 20 gives 1 + 3 * 5 / 20 = 1.75, and level 20 of 20 gives 4 * 1.5 * 2 = 12.
// With a maximum of 0 the factor stays 1 instead of dividing by zero.
TEST(FireRateReadout, FormatsTheCombinedFactorWithTwoDecimals) {
    EXPECT_EQ(FireRateField::Format(0, 20, 1.0f, 1.0f), "x1.00");
    EXPECT_EQ(FireRateField::Format(5, 20, 1.0f, 1.0f), "x1.75");
    EXPECT_EQ(FireRateField::Format(20, 20, 1.5f, 2.0f), "x12.00");
    EXPECT_EQ(FireRateField::Format(3, 0, 1.0f, 1.0f), "x1.00") << "no levels to climb";
    EXPECT_EQ(FireRateBoostTimer::Format(59.94f), "59.9");
    EXPECT_EQ(FireRateBoostTimer::Format(0.0f), "0.0");
}

// Two conditions guard the offer, the time since launch and the total playtime, and the test lets
// one fail at a time. The button depends on the panel: it stays hidden until the offer has been
// made.
TEST(FireRateBoost, OfferedOnceAfterTwoMinutesAndTheGraceTime) {
    Hud hud;
    auto& state = hud.runtime.Assets().Create<Tolvane::Core::GameStateVariable>("Data/GameState");
    auto& games = hud.runtime.Assets().Create<Tolvane::Core::GameManager>("Managers/GameManager");
    auto& saves = hud.runtime.Assets().Create<Tolvane::Core::SaveManager>("Managers/SaveManager");
    games.gameState = &state;
    // Run again because these three assets were created after the EnableAll in Hud's constructor.
    hud.runtime.Assets().EnableAll();
    state.SetValue(Tolvane::Core::GameState::IN_GAME);
    auto& object = hud.runtime.CreateGameObject("Boost");
    auto& panel = object.AddComponent<FireRateBoostPanel>();
    panel.uiElement = &hud.runtime.CreateGameObject("Content", &object.GetTransform());
    panel.uiElement->SetActive(false);
    panel.saveManager = &saves;
    panel.gameManager = &games;
    auto& button = object.AddComponent<FireRateBoostButton>();
    button.uiElement = &hud.runtime.CreateGameObject("Button", &object.GetTransform());
    button.uiElement->SetActive(false);
    int shown = 0;
    panel.onShowed.Add([&] { ++shown; });

    // Far above the grace time, so that the launch time alone can hold back the first Show.
    saves.SetTotalPlaytime(1000.0f);
    hud.Run(100.0f);
    panel.Show();
    button.Show();
    EXPECT_EQ(shown, 0) << "not in the first 120 s of the launch";
    EXPECT_FALSE(button.uiElement->ActiveSelf()) << "no button before the offer";
    // Brings the run to 121 s, past the 120 s limit. From here only the total playtime decides: 60
    // s is still refused and 61 s is accepted, so the limit itself is excluded.
    hud.Run(21.0f);
    saves.SetTotalPlaytime(60.0f);
    panel.Show();
    EXPECT_EQ(shown, 0) << "not within the grace time";
    saves.SetTotalPlaytime(61.0f);
    panel.Show();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(panel.uiElement->ActiveSelf());
    EXPECT_EQ(state.Value(), Tolvane::Core::GameState::PAUSED);
    panel.Hide();
    EXPECT_EQ(state.Value(), Tolvane::Core::GameState::IN_GAME);
    // Both time conditions still hold here, so only the memory of the earlier offer can stop this
    // second one.
    panel.Show();
    EXPECT_EQ(shown, 1) << "once per launch";
    button.Show();
    EXPECT_TRUE(button.uiElement->ActiveSelf());
}

// Cancelling must freeze the last text rather than clear it, and a later StartTimer must run to
// the end again.
TEST(FireRateBoost, CountdownRunsInGameTimeAndKeepsItsTextWhenCancelled) {
    Hud hud;
    auto& object = hud.runtime.CreateGameObject("Timer");
    auto& timer = object.AddComponent<FireRateBoostTimer>();
    timer.time = 10.0f;
    timer.timeText = &object.AddComponent<Engine::Text>();
    timer.StartTimer();
    hud.Run(5.0f);
    EXPECT_NEAR(timer.currentTime, 5.0f, 0.05f) << "one second a second, not eased";
    timer.CancelTimer();
    const std::string text = timer.timeText->text;
    EXPECT_FALSE(text.empty());
    hud.Run(1.0f);
    EXPECT_EQ(timer.timeText->text, text);
    timer.StartTimer();
    // Half a second longer than the full 10 s, so the countdown is certain to have reached its
    // end.
    hud.Run(10.5f);
    EXPECT_EQ(timer.timeText->text, "0.0");
    EXPECT_FALSE(timer.Running());
}

// Follows one label through its life: taken from the pool, given a text, and put back by itself
// when its lifetime is over.
TEST(LevitatingText, ShowsItsTextAndGoesBackToItsPool) {
    Hud hud;
    auto& labelTemplate = hud.runtime.Assets().Create<Engine::ObjectTemplate>("Templates/Label");
    labelTemplate.SetBuilder([](Engine::GameObject& object) {
        auto& label = object.AddComponent<LevitatingText>();
        label.text = &object.AddComponent<Engine::Text>();
    });
    auto& pool = hud.runtime.Assets().Create<Tolvane::Core::ObjectPool>("Pools/Labels");
    pool.SetTag("Labels");
    pool.SetTemplate(labelTemplate);
    // The tag, template and start size are set before EnableAll, so the pool is fully configured
    // when it is enabled.
    pool.SetStartSize(1);
    hud.runtime.Assets().EnableAll();
    auto* label = pool.Get<LevitatingText>(glm::vec3{0.0f, 3.0f, 0.0f}, glm::quat{1, 0, 0, 0});
    ASSERT_NE(label, nullptr);
    label->SetText("$12");
    EXPECT_EQ(label->text->text, "$12");
    EXPECT_TRUE(label->GetGameObject().ActiveSelf());
    // Counted while the label is out, so its return must add exactly one, whatever number the pool
    // holds at this point.
    const size_t queued = pool.QueuedCount();
    hud.Run(label->lifetime + 0.1f);
    EXPECT_FALSE(label->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.QueuedCount(), queued + 1);
}

// Joins three behaviours: an enabled billboard is listed in the set, the updater turns the listed
// billboards to the camera, and disabling one takes it off the list.
TEST(Billboard, TakesTheCameraOrientationAndSpinnersTurnInGameTime) {
    Hud hud;
    auto& set = hud.runtime.Assets().Create<BillboardRuntimeSet>("Sets/Billboards");
    auto& camera = hud.runtime.CreateGameObject("Camera");
    camera.GetTransform().SetEulerAngles({30.0f, 45.0f, 0.0f});
    auto& updater = hud.runtime.CreateGameObject("Updater").AddComponent<BillboardUpdater>();
    updater.set = &set;
    updater.cameraTransform = &camera.GetTransform();
    auto& label = hud.runtime.CreateGameObject("Label");
    label.SetActive(false);
    label.AddComponent<Billboard>().set = &set;
    label.SetActive(true);
    label.GetTransform().SetPosition({3.0f, 1.0f, -2.0f});
    auto& spinner = hud.runtime.CreateGameObject("Spinner").AddComponent<RotateAroundZ>();
    hud.runtime.Frame(kFrame);
    // Measured after a first frame and compared as a difference, so the starting angle does not
    // matter. The 60 frames that follow make up the one second in which 15 degrees are expected.
    const float spun = spinner.GetTransform().EulerAngles().z;
    TestSupport::RunFrames(hud.runtime, 60);
    // The half turn stands on the right of the product, so it is made about the camera's own
    // vertical axis and not the world's.
    const glm::quat expected = camera.GetTransform().Rotation() * Engine::Rotation::FromEuler({0.0f, 180.0f, 0.0f});
    EXPECT_EQ(set.Items.size(), 1u);
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(label.GetTransform().Rotation(), expected)), 1.0f, 1e-4f);
    EXPECT_NEAR(spinner.GetTransform().EulerAngles().z - spun, 15.0f, 0.01f) << "15 degrees a second";
    label.SetActive(false);
    EXPECT_TRUE(set.Items.empty());
}

}  // namespace
