/*
 * Runs the lose screen, the two new-soldier screens and the revive button against real managers,
 * with a scripted bridge in place of the advert service. ScreenFixture wires the managers to
 * shared game state and save data, and SoldierScreenFixture adds soldier models, names and a list
 * of raised events. The tests call the screens' methods directly, then check what the player would
 * see, the game state, the log and the order of events. The bridge's rewardedReady flag decides
 * whether a rewarded advert can be shown.
 */
#include "game/ui/screens/LoseScreen.h"
#include "game/ui/screens/NewSoldierAchivedScreenController.h"
#include "game/ui/screens/NewSoldierUnlockedScreenController.h"
#include "game/ui/screens/ReviveButton.h"

#include "UiTestSupport.h"
#include "game/ads/AdBridgeFixture.h"

#include "game/ads/SDKManager.h"
#include "game/core/boot/GameStateVariable.h"
#include "game/core/data/Variable.h"
#include "game/core/save/SaveManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Engine::LogLevel;
using Tolvane::Core::GameState;

// The managers the screens talk to, an advert front over a scripted bridge, and a canvas.
struct ScreenFixture : AdTestSupport::AdFixture {
    // These references are initialized in order after the AdFixture base, which supplies the
    // runtime they are created in.
    Tolvane::Core::GameStateVariable& gameState = runtime.Assets().Create<Tolvane::Core::GameStateVariable>("Variables/GameState");
    Tolvane::Core::SaveDataVariable& saveData = runtime.Assets().Create<Tolvane::Core::SaveDataVariable>("Variables/SaveData");
    Tolvane::Core::SaveManager& saveManager = runtime.Assets().Create<Tolvane::Core::SaveManager>("Managers/SaveManager");
    Tolvane::Core::GameManager& gameManager = runtime.Assets().Create<Tolvane::Core::GameManager>("Managers/GameManager");
    Tolvane::Core::SceneManager& scenes = runtime.Assets().Create<Tolvane::Core::SceneManager>("Managers/SceneManager");
    ZoneManager& zones = runtime.Assets().Create<ZoneManager>("Managers/ZoneManager");
    AdTestSupport::ScriptedBridgeClass& bridge = Script();
    Engine::GameObject* canvas = nullptr;

    ScreenFixture() {
        saveManager.SaveData = &saveData;
        gameManager.gameState = &gameState;
        scenes.gameState = &gameState;
        scenes.zoneManager = &zones;
        zones.saveData = &saveData;
        // Days 1 to 3 belong to the first zone and days 4 to 8 to the second. The build list below
        // has one level scene for each zone after the boot scene.
        zones.zoneLengths = {3, 5};
        std::vector<Engine::SceneDefinition> build{{"Boot", nullptr}, {"Level 1", nullptr}, {"Level 2", nullptr}};
        runtime.SetBuildList(std::move(build));
        runtime.Assets().EnableAll();
        AddControl();
        auto& sdkObject = runtime.CreateGameObject("SDKManager");
        // Inactive until both managers are assigned, because the SDKManager starts its work once
        // it is active.
        sdkObject.SetActive(false);
        auto& sdk = sdkObject.AddComponent<SDKManager>();
        scenes.firstLevelSceneIndex = -1;  // the start-up wait loads nothing
        sdk.sceneManager = &scenes;
        sdk.saveManager = &saveManager;
        sdkObject.SetActive(true);
        canvas = &UiTestSupport::RootCanvas(runtime);
        gameState.SetValue(GameState::IN_GAME);
        // Drops whatever the setup logged, so that a test finds only messages from its own steps.
        log.Clear();
    }
    // The zones are initialized again after the change, as their current day comes from the saved
    // wave.
    void AtWave(int32_t wave) {
        saveData.Data().WaveLevel = wave;
        zones.Initialize();
    }
};

// Continuing after a loss asks for an advert, sets the wave back to the start of the day and loads
// the scene of the current zone.
TEST(LoseScreen, ShowsTheDayAndContinuesFromItsMorning) {
    ScreenFixture f;
    // With four waves a day, (27 - 1) / 4 + 1 = 7 in whole numbers. The first wave of that day is
    // 6 * 4 + 1 = 25, the value expected after Continue.
    f.AtWave(27);  // day 7, its evening
    auto& screen = UiTestSupport::Panel<LoseScreen>(f.runtime, "LoseScreen", &f.canvas->GetTransform());
    auto& day = UiTestSupport::Rect(f.runtime, "Day", &screen.GetTransform()).AddComponent<Engine::Text>();
    screen.dayText = day;
    screen.zoneManager = &f.zones;
    screen.sceneManager = &f.scenes;
    // The references are assigned before this frame, in which the screen writes its text.
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_EQ(day.text, "DAY 7");

    // The fixture's -1 kept the start-up from loading a scene. With 1 as the first level, the
    // second zone leads to build index 2.
    f.scenes.firstLevelSceneIndex = 1;
    // Forgets the calls made during setup, so that the ShowAds call found below must come from
    // Continue.
    f.host.ClearCalls();
    screen.Continue();
    EXPECT_TRUE(f.log.Contains(LogLevel::Info, "vrklog thenext"));
    const auto& calls = f.host.Calls();
    const auto advert = std::find_if(calls.begin(), calls.end(), [](const Engine::JavaCall& call) {
        return call.kind == Engine::JavaCall::Kind::Method && call.member == "ShowAds";
    });
    ASSERT_NE(advert, calls.end()) << "the between-levels advert is asked for";
    EXPECT_EQ(advert->className, ADControlDef::BridgeClassName);
    EXPECT_EQ(advert->arguments, (std::vector<Engine::JavaValue>{false}));
    EXPECT_EQ(f.saveData.Value().WaveLevel, 25) << "the morning of day 7";
    EXPECT_EQ(f.gameState.Value(), GameState::LOADING);  // zone 2 of zones of 3 and 5 days
    // The load is not finished when Continue returns: the state is LOADING first, and the scene
    // becomes active within a second of further frames.
    EXPECT_TRUE(TestSupport::RunUntil(f.runtime, [&] { return f.runtime.ActiveScene().BuildIndex() == 2; }, 1.0f));
}

// Two soldiers, each with a model and a name. Levels count from 1 and the lists from 0, so level 2
// means index 1 and "Ranger".
struct SoldierScreenFixture : ScreenFixture {
    Tolvane::Core::IntVariable& level = runtime.Assets().Create<Tolvane::Core::IntVariable>("Variables/LastSoldierLevel");
    std::vector<Engine::GameObject*> models;
    SoldierImageRendererController* picture = nullptr;
    Engine::Text* name = nullptr;
    // Shared by the handlers of a test, so one comparison covers which events came, how often and
    // in what order.
    std::vector<std::string> events;

    SoldierScreenFixture() {
        Engine::GameObject& parent = runtime.CreateGameObject("Soldiers");
        picture = &runtime.CreateGameObject("Picture").AddComponent<SoldierImageRendererController>();
        for (int i = 0; i < 2; ++i) {
            models.push_back(&runtime.CreateGameObject("Model", &parent.GetTransform()));
            // Both models start hidden, so a model becomes visible only when the picture shows it.
            models.back()->SetActive(false);
            picture->soldiers.emplace_back(*models.back());
        }
        picture->soldierParent = parent;
    }
    // Works for both new-soldier screens because they share the members used here. The caller
    // still has to set the soldier level, and the game manager for a screen that pauses, before
    // opening it.
    template <class Screen>
    Screen& Make() {
        auto& screen = UiTestSupport::Panel<Screen>(runtime, "Screen", &canvas->GetTransform());
        name = &UiTestSupport::Rect(runtime, "Name", &screen.GetTransform()).template AddComponent<Engine::Text>();
        screen.soldierImageRendererController = *picture;
        for (const char* text : {"Rookie", "Ranger"}) {
            Tolvane::Core::StringReference reference;
            reference.ConstantValue = text;
            screen.soldierNames.push_back(reference);
        }
        screen.soldierName = *name;
        screen.onClosed.Add([this] { events.push_back("closed"); });
        // Starts hidden, as in play. Hide does not raise onClosed, so the handler added above has
        // recorded nothing when the test begins.
        screen.Hide();
        return screen;
    }
};

// Open and Close must mirror each other: the pause is lifted, the model is put away (index -1) and
// onClosed is raised once.
TEST(NewSoldierAchivedScreen, PausesWhileOpenAndShowsTheSoldierAchieved) {
    SoldierScreenFixture f;
    auto& screen = f.Make<NewSoldierAchivedScreenController>();
    screen.lastAchivedSoldierLevel.UseConstant = false;
    screen.lastAchivedSoldierLevel.Variable = &f.level;
    screen.gameManager = &f.gameManager;
    f.level.SetValue(2);

    screen.Open();
    EXPECT_FALSE(screen.Hidden());
    EXPECT_EQ(f.gameState.Value(), GameState::PAUSED);
    EXPECT_EQ(f.name->text, "Ranger");
    EXPECT_EQ(f.picture->SoldierIndexShown(), 1);

    screen.Close();
    EXPECT_TRUE(screen.Hidden());
    EXPECT_EQ(f.gameState.Value(), GameState::IN_GAME);
    EXPECT_EQ(f.picture->SoldierIndexShown(), -1);
    EXPECT_EQ(f.events, std::vector<std::string>{"closed"});
}

// The claim closes the screen and resumes the game with or without an advert; only the reward
// depends on it. The close event comes before the reward.
TEST(NewSoldierAchivedScreen, TheRewardedClaimClosesAndRewardsOnlyWhenTheAdvertIsShown) {
    for (const bool ready : {true, false}) {
        SCOPED_TRACE(ready ? "advert ready" : "no advert");
        // A new fixture for each round, so that events and game state from the first do not carry
        // over.
        SoldierScreenFixture f;
        f.bridge.rewardedReady = ready;
        auto& screen = f.Make<NewSoldierAchivedScreenController>();
        screen.lastAchivedSoldierLevel.ConstantValue = 1;
        screen.gameManager = &f.gameManager;
        screen.onRewardGranted.Add([&] { f.events.push_back("reward"); });
        screen.Open();

        // No frame is run after this call, so closing and rewarding must both be finished when it
        // returns.
        screen.RewardedClaim();
        EXPECT_TRUE(screen.Hidden());
        EXPECT_EQ(f.gameState.Value(), GameState::IN_GAME);
        EXPECT_EQ(f.events, ready ? (std::vector<std::string>{"closed", "reward"}) : (std::vector<std::string>{"closed"}));
    }
}

// A missing model is logged as an error but stops neither opening nor closing.
TEST(NewSoldierScreens, ALevelWithoutAModelStillOpensWithItsName) {
    SoldierScreenFixture f;
    // Shortens only the picture's list to one entry. Level 2 still has a name, but its index 1 is
    // now past the last model.
    f.picture->soldiers.pop_back();
    auto& screen = f.Make<NewSoldierUnlockedScreenController>();
    screen.lastUnlockedSoldierLevel.ConstantValue = 2;
    screen.Open();
    EXPECT_FALSE(screen.Hidden());
    EXPECT_EQ(f.name->text, "Ranger");
    EXPECT_TRUE(f.log.Contains(LogLevel::Error, "There is no soldier index to show."));
    EXPECT_EQ(f.gameState.Value(), GameState::IN_GAME) << "the unlocked screen does not pause";

    // No model was shown, so the picture reports that there is none to hide, yet onClosed is still
    // raised.
    screen.Close();
    EXPECT_TRUE(f.log.Contains(LogLevel::Error, "Already no soldiers are shown."));
    EXPECT_EQ(f.events, std::vector<std::string>{"closed"});
}

// Level 5 would be index 4 in a list of two names. The text ends up empty, and the message gives
// the level and not the index.
TEST(NewSoldierScreens, ALevelWithoutANameOpensWithAnEmptyNameAndAnError) {
    SoldierScreenFixture f;
    auto& screen = f.Make<NewSoldierUnlockedScreenController>();
    screen.lastUnlockedSoldierLevel.ConstantValue = 5;
    screen.Open();
    EXPECT_FALSE(screen.Hidden());
    EXPECT_EQ(f.name->text, "");
    EXPECT_TRUE(f.log.Contains(LogLevel::Error, "There is no soldier name for level 5."));
}

// Until an advert is ready the button is disabled and shows the loading sign in place of the
// advert icon; readiness swaps all three.
TEST(ReviveButton, WaitsForARewardedAdvertAndRaisesTheOutcomeOfTheClick) {
    ScreenFixture f;
    f.bridge.rewardedReady = false;
    auto& revive = UiTestSupport::Panel<ReviveButton>(f.runtime, "Revive", &f.canvas->GetTransform());
    auto& button = revive.GetGameObject().AddComponent<Engine::Button>();
    Engine::GameObject& icon = f.runtime.CreateGameObject("AdIcon", &revive.GetTransform());
    Engine::GameObject& loading = f.runtime.CreateGameObject("Loading", &revive.GetTransform());
    revive.button = button;
    revive.adIcon = icon;
    revive.loading = loading;
    std::vector<std::string> outcomes;
    revive.onRewardGranted.Add([&] { outcomes.push_back("granted"); });
    revive.onRewardFailed.Add([&] { outcomes.push_back("failed"); });

    TestSupport::RunFrames(f.runtime, 3);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_FALSE(icon.ActiveSelf());
    EXPECT_TRUE(loading.ActiveSelf());
    // Calls the handler directly, past the disabled button. Without an advert the click must still
    // end in an outcome, the "failed" in the list below.
    revive.OnClick();

    f.bridge.rewardedReady = true;
    // Nothing tells the button that the advert has arrived: it has to notice by itself within
    // these frames.
    TestSupport::RunFrames(f.runtime, 2);
    EXPECT_TRUE(button.IsInteractable());
    EXPECT_TRUE(icon.ActiveSelf());
    EXPECT_FALSE(loading.ActiveSelf());
    revive.OnClick();
    EXPECT_TRUE(button.IsInteractable()) << "a click does not start the wait again";
    EXPECT_EQ(outcomes, (std::vector<std::string>{"failed", "granted"}));

    f.bridge.rewardedReady = false;
    // Unlike a click, Prepare starts the wait again, and the button is disabled at once without a
    // frame in between.
    revive.Prepare();
    EXPECT_FALSE(button.IsInteractable());
}

}  // namespace
