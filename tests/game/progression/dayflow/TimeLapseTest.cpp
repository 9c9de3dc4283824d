/*
 * Drives fog, sun, spotlight and the time headers through the four times of day and checks what
 * each one shows. The wave number stored in the save data picks the time: the fixture stores it,
 * the zone manager is initialised from it, and the controllers read their designer tables at the
 * matching entry. A time lapse starts all transitions towards the next entry and advances the wave
 * just before it raises its completed event. The tests read render settings, light components and
 * active headers after running simulated frames.
 */
#include "game/core/data/Variable.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/progression/DayOpeningScreen.h"
#include "game/progression/FogController.h"
#include "game/progression/LightController.h"
#include "game/progression/SpotlightController.h"
#include "game/progression/TimeLapseController.h"
#include "game/progression/TimeLapseHeader.h"
#include "game/progression/ZoneManager.h"
#include "support/TestRuntime.h"

#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// The tables from here down are parallel: entry i of each belongs to the same time of day. The
// tests fix the mapping as (wave - 1) % 4, so wave 4 uses entry 3 and wave 5 starts again at entry
// 0. A table that is reordered alone would break the match.
const std::vector<Engine::Color> kFog{{0.8f, 0.8f, 0.9f, 1.0f}, {0.9f, 0.9f, 1.0f, 1.0f},
                                      {0.9f, 0.5f, 0.3f, 1.0f}, {0.05f, 0.05f, 0.2f, 1.0f}};
// x is added to the camera distance for the fog start and y for the fog end. With the fixture's
// distance of 40, entry 3 gives fog from 40 to 70.
const std::vector<glm::vec2> kOffsets{{10, 80}, {20, 120}, {5, 60}, {0, 30}};
const std::vector<Engine::Color> kLight{{1, 1, 0.9f, 1}, {1, 1, 1, 1}, {1, 0.6f, 0.4f, 1}, {0.3f, 0.3f, 0.6f, 1}};
const std::vector<glm::vec3> kAngles{{20, 30, 0}, {70, 0, 0}, {15, 200, 0}, {40, 90, 0}};
const std::vector<float> kIntensity{0.9f, 1.2f, 0.7f, 0.2f};
constexpr float kTransition = 2.0f;

// Wires the controllers together as a scene would, with one shared zone manager, and leaves them
// one frame into the level for the given wave.
struct Fixture {
    explicit Fixture(int32_t wave) {
        save.Data().WaveLevel = wave;
        zones.saveData = &save;
        zones.zoneLengths = {3, 5};
        zones.Initialize();
        cameraDistance.SetInitialValue(40.0f);
        // The distance is read through the variable rather than a constant, so a test can move the
        // camera with cameraDistance.SetValue() and see the fog react. The durations stay
        // constants.
        fog.cameraDistance.UseConstant = false;
        fog.cameraDistance.Variable = &cameraDistance;
        fog.fogColors = kFog;
        fog.fogDistanceOffsets = kOffsets;
        fog.zoneManager = &zones;
        fog.duration.ConstantValue = kTransition;
        runtime.Assets().EnableAll();

        auto& sun = runtime.CreateGameObject("Sun");
        // The object stays inactive until the tables and the zone manager are assigned, so the
        // light controller wakes with its data in place.
        sun.SetActive(false);
        sun.AddComponent<Engine::Light>();
        light = &sun.AddComponent<LightController>();
        light->zoneManager = &zones;
        light->lightColors = kLight;
        light->lightRotations = kAngles;
        light->lightIntensities = kIntensity;
        light->transitionDuration.ConstantValue = kTransition;
        sun.SetActive(true);

        auto& spotObject = runtime.CreateGameObject("Spot");
        spot = &spotObject.AddComponent<Engine::Light>();
        spot->type = Engine::LightType::Spot;
        spotlight = &spotObject.AddComponent<SpotlightController>();
        spotlight->zoneManager = &zones;
        spotlight->spotlight = spot;

        auto& headerObject = runtime.CreateGameObject("Header");
        header = &headerObject.AddComponent<TimeLapseHeader>();
        header->transitionDuration.ConstantValue = kTransition;
        for (int i = 0; i < 4; ++i) {
            auto& h = runtime.CreateGameObject("Time" + std::to_string(i), &headerObject.GetTransform());
            // Headers start inactive, so ShownHeader() returns -1 until the header component
            // switches one on.
            h.SetActive(false);
            header->timeHeaders.push_back(&h);
        }
        // The opening header is animated by the same component as a time lapse header, so a test
        // that counts completions has to reset headersDone after the opening.
        header->onTimeLapseHeaderAnimationCompleted.Add([this] { ++headersDone; });

        timeLapse = &runtime.CreateGameObject("TimeLapse").AddComponent<TimeLapseController>();
        timeLapse->fogController = &fog;
        timeLapse->zoneManager = &zones;
        timeLapse->transitionDuration.ConstantValue = kTransition;
        timeLapse->timeLapseHeader = header;
        // Sun and spotlight are reached only through these events, whereas fog, zones and header
        // are held as pointers. Without the two subscriptions a time lapse would leave both lights
        // as they were.
        timeLapse->onTimeLapseStarted.Add(*light, &LightController::AnimateToTargetTime);
        timeLapse->onTimeLapseCompleted.Add(*spotlight, &SpotlightController::OnTimeLapseCompleted);

        // The fog controller is an asset, not a component, so it is initialised by hand.
        // OnDistanceChanged() follows Init() so that the initial distance of 40 is in the render
        // settings before the first frame.
        fog.Init();
        fog.OnDistanceChanged();
        runtime.Frame(TestSupport::kFrame);
    }
    // Returns the index of the first active header, or -1 when none is active.
    int ShownHeader() const {
        for (int i = 0; i < 4; ++i)
            if (header->timeHeaders[static_cast<size_t>(i)]->ActiveSelf()) return i;
        return -1;
    }
    // The condition never becomes true, so the run ends on the time limit alone.
    void Run(float seconds) { TestSupport::RunUntil(runtime, [] { return false; }, seconds); }
    Engine::RenderSettings& Render() { return Engine::RenderSettings::Of(runtime); }
    Engine::Light& Sun() const { return *light->DirectionalLight(); }

    // Must stay the first member: the references below are initialised from runtime.Assets(), and
    // members are built in declaration order and destroyed in reverse.
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Tolvane::Core::SaveDataVariable& save = runtime.Assets().Create<Tolvane::Core::SaveDataVariable>("Data/SaveData");
    ZoneManager& zones = runtime.Assets().Create<ZoneManager>("Managers/ZoneManager");
    Tolvane::Core::FloatVariable& cameraDistance = runtime.Assets().Create<Tolvane::Core::FloatVariable>("Data/CameraDistance");
    FogController& fog = runtime.Assets().Create<FogController>("Managers/Fog");
    LightController* light = nullptr;
    Engine::Light* spot = nullptr;
    SpotlightController* spotlight = nullptr;
    TimeLapseHeader* header = nullptr;
    TimeLapseController* timeLapse = nullptr;
    int headersDone = 0;
};

// Compares red, green and blue only; alpha is left out.
void ExpectColor(Engine::Color actual, Engine::Color expected, const std::string& what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-5f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-5f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-5f) << what;
}

TEST(TimeOfDay, LevelStartSetsFogLightAndSpotlightToTheCurrentTime) {
    struct Case {
        int32_t wave;
        size_t entry;
        bool spotlight;
    };
    // Worked from (wave - 1) % 4: wave 4 gives 3, wave 5 gives 0, wave 2 gives 1 and wave 11 gives
    // 2. The spotlight is expected on at entry 3 only.
    for (const Case c : {Case{4, 3, true}, Case{5, 0, false}, Case{2, 1, false}, Case{11, 2, false}}) {
        Fixture f{c.wave};
        const std::string what = "wave " + std::to_string(c.wave);
        ExpectColor(f.Render().fogColor, kFog[c.entry], what);
        EXPECT_FLOAT_EQ(f.Render().fogStartDistance, 40.0f + kOffsets[c.entry].x) << what;
        EXPECT_FLOAT_EQ(f.Render().fogEndDistance, 40.0f + kOffsets[c.entry].y) << what;
        ExpectColor(f.Sun().color, kLight[c.entry], what);
        EXPECT_FLOAT_EQ(f.Sun().intensity, kIntensity[c.entry]) << what;
        const glm::quat expected = Engine::Rotation::FromEuler(kAngles[c.entry]);
        // A quaternion and its negative describe the same rotation, so the absolute dot product is
        // compared with 1 instead of comparing components.
        EXPECT_NEAR(std::abs(glm::dot(f.light->GetTransform().Rotation(), expected)), 1.0f, 1e-4f) << what;
        EXPECT_EQ(f.spot->Enabled(), c.spotlight) << what;
        f.Run(3.1f);
        EXPECT_EQ(f.ShownHeader(), static_cast<int>(c.entry)) << "the opening header, " << what;
    }
}

TEST(TimeOfDay, TimeLapseFromEveningMovesEverythingToNightAndAdvancesTheWave) {
    Fixture f{3};
    f.Run(3.1f + kTransition);  // past the opening header
    // Forgets the opening header, so that the count of 1 below belongs to the time lapse.
    f.headersDone = 0;
    int completed = 0;
    f.timeLapse->onTimeLapseCompleted.Add([&] {
        ++completed;
        EXPECT_EQ(f.save.Value().WaveLevel, 4) << "the wave advances before the completed event";
    });
    f.timeLapse->Animate();
    // The header already shows the target time, entry 3, while the stored wave is still 3, whose
    // own entry is 2.
    EXPECT_EQ(f.ShownHeader(), 3);
    EXPECT_FALSE(f.spot->Enabled());
    // Stops at 1.9 s of the 2 s transition, where nothing may have completed; the next 0.2 s
    // carries the run to 2.1 s.
    f.Run(kTransition - 0.1f);
    EXPECT_EQ(f.save.Value().WaveLevel, 3);
    EXPECT_EQ(completed, 0);
    f.Run(0.2f);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(f.save.Value().WaveLevel, 4);
    EXPECT_TRUE(f.spot->Enabled()) << "the spotlight switches on with the completed event";
    EXPECT_EQ(f.ShownHeader(), -1);
    EXPECT_EQ(f.headersDone, 1);
    // Fog and light run transitions of their own, so they get a little more time before their end
    // values are compared.
    f.Run(0.1f);
    ExpectColor(f.Render().fogColor, kFog[3], "fog");
    EXPECT_FLOAT_EQ(f.fog.currentStartDistanceOffset, kOffsets[3].x);
    EXPECT_FLOAT_EQ(f.fog.currentEndDistanceOffset, kOffsets[3].y);
    ExpectColor(f.Sun().color, kLight[3], "light");
    EXPECT_FLOAT_EQ(f.Sun().intensity, kIntensity[3]);
}

TEST(TimeOfDay, FogFollowsTheCameraDuringATransition) {
    Fixture f{1};
    // Wave 1 stands at entry 0, and the call moves the fog towards entry 1. Halfway, the start
    // offset must lie strictly between 10 and 20.
    f.fog.SetFogToTime();
    f.Run(kTransition / 2.0f);
    EXPECT_TRUE(f.fog.Transitioning());
    const float startOffset = f.fog.currentStartDistanceOffset;
    EXPECT_GT(startOffset, kOffsets[0].x);
    EXPECT_LT(startOffset, kOffsets[1].x);
    // Changes the camera distance in mid transition. The fog must add its current offset to 60 at
    // once, and end at 60 + 20 and 60 + 120.
    f.cameraDistance.SetValue(60.0f);
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_NEAR(f.Render().fogStartDistance, 60.0f + f.fog.currentStartDistanceOffset, 1e-4f);
    f.Run(kTransition);
    EXPECT_FALSE(f.fog.Transitioning());
    EXPECT_FLOAT_EQ(f.Render().fogStartDistance, 60.0f + kOffsets[1].x);
    EXPECT_FLOAT_EQ(f.Render().fogEndDistance, 60.0f + kOffsets[1].y);
}

TEST(TimeOfDay, MissingDesignerEntriesAreReportedAndChangeNothing) {
    Fixture f{3};
    Engine::LogCapture log{f.runtime};
    // Wave 3 would move on to time 3, which a table of two colours does not hold. The run past the
    // full duration below shows that the refused call did not start a transition either.
    f.fog.fogColors.resize(2);
    const Engine::Color before = f.Render().fogColor;
    f.fog.SetFogToTime();
    f.header->Animate(7);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "FogController: no fog entry for time 3"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "TimeLapseHeader: no header 7"));
    f.Run(kTransition + 0.1f);
    ExpectColor(f.Render().fogColor, before, "fog unchanged");
}

TEST(DayOpeningScreen, ShowsTheCampaignDay) {
    // Four waves make a day, so wave 9 falls on day (9 - 1) / 4 + 1 = 3.
    Fixture f{9};  // day 3
    auto& object = f.runtime.CreateGameObject("Opening");
    auto& screen = object.AddComponent<DayOpeningScreen>();
    screen.zoneManager = &f.zones;
    screen.tmpro = &object.AddComponent<Engine::Text>();
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(screen.tmpro->text, "DAY 3");
}

}  // namespace
