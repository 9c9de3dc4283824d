/*
 * Plays a loaded level headless through the moments when a screen takes over: tutorial steps, the
 * lose screen, the offer after a merge, the loading screen and the zone map. Each test builds its
 * own game from a save record, brings the moment about by hits, taps or direct calls, and then
 * checks the screen together with the game state or the record. Waits go through RunUntil with a
 * limit in seconds, so a screen that never comes fails the test instead of hanging it. The level
 * has to be loaded before anything is looked up, since the helpers search the running scene.
 */
#include "content/Screens.h"

#include "game/defence/Tower.h"
#include "game/progression/map/Route.h"
#include "game/ui/screens/LoseScreen.h"
#include "game/ui/screens/NewSoldierAchivedScreenController.h"
#include "game/ui/screens/ReviveButton.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "support/HeadlessGame.h"
#include "support/ScreenPurchases.h"
#include "support/Tap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Tolvane::Core::GameState;

// Returns the first object of the type, or null. It doesn't ask for inactive ones, which lets the
// tests below read a null LoseScreen as the screen being gone.
template <class T>
T* Find(Engine::Runtime& runtime) {
    const auto found = runtime.FindObjectsOfType<T>();
    return found.empty() ? nullptr : found.front();
}

// Null when no such button is active, as the search leaves inactive ones out.
Engine::Button* ButtonNamed(Engine::Runtime& runtime, const std::string& name) {
    for (Engine::Button* button : runtime.FindObjectsOfType<Engine::Button>())
        if (button->GetGameObject().Name() == name) return button;
    return nullptr;
}

SaveData PastTheFirstStep() {
    SaveData record;
    record.StartTutorialPassed = true;
    // The index is the soldiers' level and the value their number: three of level 1.
    record.SoldierTable = std::vector<int32_t>{0, 3};
    return record;
}

TEST(LevelScreens, TheStartStepPausesOnTheStartButtonUntilItIsPressed) {
    TestSupport::HeadlessGame game{SaveData{}, 1, TestSupport::HeadlessGame::Tutorials::AsRecorded};
    game.LoadLevel();
    Engine::Runtime& runtime = game.Runtime();
    Engine::Button* start = ButtonNamed(runtime, "StartWave");
    ASSERT_NE(start, nullptr);
    Content::LevelScreens screens;
    screens.tutorials = Content::TutorialStepsOf(runtime, game.Assets());
    // Added before StartLevel, because that call is what brings the step up.
    Content::AddStartTutorial(runtime, game.Assets(), screens, *start);
    auto* highlighter = Find<TutorialHighlighter>(runtime);
    ASSERT_NE(highlighter, nullptr) << "the level's screens have one";

    // No frame runs between this call and the checks, so the pause and the highlight have to
    // happen within it.
    game.Assets().levelManager.StartLevel();
    EXPECT_EQ(game.State(), GameState::PAUSED);
    EXPECT_EQ(highlighter->LastHighlightedObject(), start->GetGameObject().GetComponent<Engine::RectTransform>());
    EXPECT_FALSE(highlighter->Hidden());

    // One tap has to do three things: resume the game, record the step as passed and make the
    // highlighter let go of the button.
    ASSERT_TRUE(TestSupport::TapOnceShowing(runtime, *start));
    EXPECT_EQ(game.State(), GameState::IN_GAME);
    EXPECT_TRUE(game.Record().StartTutorialPassed);
    EXPECT_EQ(highlighter->LastHighlightedObject(), nullptr);
    EXPECT_TRUE(highlighter->Hidden());
}

TEST(LevelScreens, AStepShownBeforeItsFirstFrameStaysShown) {
    SaveData record;
    record.StartTutorialPassed = true;
    TestSupport::HeadlessGame game{record, 1, TestSupport::HeadlessGame::Tutorials::AsRecorded};
    game.LoadLevel();
    Engine::Runtime& runtime = game.Runtime();
    // A control of the test's own, placed under the start button, gives the step something to
    // point at.
    Engine::GameObject& control = runtime.CreateGameObject("Control", &ButtonNamed(runtime, "StartWave")->GetTransform());
    control.AddComponent<Engine::RectTransform>();
    Content::TutorialSteps steps = Content::TutorialStepsOf(runtime, game.Assets());
    Tutorial& step = Content::AddTutorialStep(runtime, game.Assets(), *control.GetComponent<Engine::RectTransform>(),
                                              *steps.soldierBuying, "Buy a soldier");
    EXPECT_TRUE(step.Hidden()) << "hidden until due";
    // The step comes due before it has lived through a frame. Whatever it sets up in its first
    // frame must not hide it again, which is what the run after this checks.
    step.CheckConditions();
    game.RunFor(0.1f);
    EXPECT_FALSE(step.Hidden());
    EXPECT_FALSE(Find<TutorialHighlighter>(runtime)->Hidden());
}

TEST(LevelScreens, AFallenTowerShowsTheLoseScreenAndTheReviveRebuildsIt) {
    TestSupport::HeadlessGame game{PastTheFirstStep()};
    game.LoadLevel();
    Engine::Runtime& runtime = game.Runtime();
    Tower* tower = Find<Tower>(runtime);
    ASSERT_NE(tower, nullptr);
    // A hit of exactly the remaining health brings the tower down at once.
    tower->Hit(tower->Health());
    EXPECT_TRUE(game.RunUntil([&] { return game.State() == GameState::LOSE_SCREEN; }, 3.5f));
    game.RunFor(0.1f);
    auto* lose = Find<LoseScreen>(runtime);
    ASSERT_NE(lose, nullptr);
    EXPECT_EQ(lose->dayText->text, "DAY 1");

    auto* revive = Find<ReviveButton>(runtime);
    ASSERT_NE(revive, nullptr);
    // The lose screen can be up before its button may be pressed, so the tap waits for that.
    ASSERT_TRUE(game.RunUntil([&] { return revive->button->IsInteractable(); }, 2.0f)) << "an advert is ready";
    int started = 0;
    // Subscribed only now, so the level's first start isn't counted and the revive alone has to
    // bring the count to 1.
    game.Assets().levelManager.OnLevelStarted.Add([&] { ++started; });
    ASSERT_TRUE(TestSupport::TapOnceShowing(runtime, *revive->button));
    EXPECT_TRUE(game.RunUntil([&] { return game.State() == GameState::IN_GAME; }, 5.0f));
    EXPECT_EQ(started, 1) << "the level's start is heard again";
    // The pointer from before the fall is still used: the revive mends the same tower in the same
    // scene and doesn't load the level anew.
    EXPECT_EQ(tower->Health(), tower->maxHealth());
    EXPECT_EQ(Find<LoseScreen>(runtime), nullptr) << "the lose screen is gone";
    // Kinematic parts aren't moved by forces, so the rebuilt tower stands still instead of falling
    // apart again.
    for (const auto& part : tower->StructureParts()) EXPECT_TRUE(part.IsKinematic());
}

TEST(LevelScreens, AMergeToANewLevelOffersAnExtraSoldierOfItForAnAdvert) {
    SaveData record = PastTheFirstStep();
    // Two soldiers of level 1, one short of a merge.
    record.SoldierTable = std::vector<int32_t>{0, 2};
    record.WaveLevel = 5;  // day 2: merges into level 2 are allowed
    record.Money = 1000;
    TestSupport::HeadlessGame game{record};
    game.LoadLevel();
    game.RunFor(0.5f);
    Engine::Runtime& runtime = game.Runtime();
    auto* screen = Find<NewSoldierAchivedScreenController>(runtime);
    ASSERT_NE(screen, nullptr);
    // A third soldier bought in the wave makes the merge its button offers.
    ASSERT_TRUE(TestSupport::TapPhaseButton(game, "BuySoldier"));
    ASSERT_TRUE(TestSupport::TapPhaseButton(game, "Merge"));
    ASSERT_TRUE(game.RunUntil([&] { return !screen->Hidden(); }, 2.0f)) << "the first soldier of level 2";
    EXPECT_EQ(game.State(), GameState::PAUSED);

    ASSERT_TRUE(TestSupport::TapOnceShowing(runtime, *ButtonNamed(runtime, "ExtraSoldier")));
    ASSERT_TRUE(game.RunUntil([&] { return screen->Hidden(); }, 10.0f)) << "the advert ends and the screen closes";
    EXPECT_EQ(game.State(), GameState::IN_GAME);
    // Three of level 1 became one of level 2, and the advert adds another: 1 + 1 = 2. The record
    // has to agree with the soldiers on the field.
    EXPECT_EQ(game.Assets().battle->soldierSets.at(2)->Items.size(), 2u) << "the merged one and the reward";
    EXPECT_EQ(game.Record().SoldierTable->at(2), 2);
}

TEST(LevelScreens, ContinueRestartsTheDayFromItsMorning) {
    SaveData record = PastTheFirstStep();
    // The third wave of day 1. A day has four waves, so day 1 begins at wave 1, the value expected
    // after the tap.
    record.WaveLevel = 3;
    TestSupport::HeadlessGame game{record};
    game.LoadLevel();
    // This tower belongs to the scene that Continue replaces, so it isn't used after the tap.
    Tower* tower = Find<Tower>(game.Runtime());
    tower->Hit(tower->Health());
    ASSERT_TRUE(game.RunUntil([&] { return Find<LoseScreen>(game.Runtime()) != nullptr; }, 3.5f));
    game.RunFor(0.1f);
    ASSERT_TRUE(TestSupport::TapOnceShowing(game.Runtime(), *ButtonNamed(game.Runtime(), "Continue")));
    EXPECT_EQ(game.Record().WaveLevel, 1);
    EXPECT_TRUE(game.RunUntil([&] { return game.State() == GameState::IN_GAME; }, 5.0f));
    EXPECT_EQ(Find<LoseScreen>(game.Runtime()), nullptr);
}

TEST(LevelScreens, TheSceneBeingLeftShowsTheLoadingScreenUntilTheNextHasLoaded) {
    TestSupport::HeadlessGame game{PastTheFirstStep()};
    game.LoadLevel();
    Tower* tower = Find<Tower>(game.Runtime());
    tower->Hit(tower->Health());
    ASSERT_TRUE(game.RunUntil([&] { return Find<LoseScreen>(game.Runtime()) != nullptr; }, 3.5f));
    // The loading screen: what says "LOADING" over the whole screen.
    const auto loading = [&]() -> const Engine::Text* {
        for (const Engine::Text* text : game.Runtime().FindObjectsOfType<Engine::Text>())
            if (text->text == "LOADING") return text;
        return nullptr;
    };
    // Checked before the tap, so that a text found later must have come with the change of scene.
    EXPECT_EQ(loading(), nullptr);
    ASSERT_TRUE(TestSupport::TapOnceShowing(game.Runtime(), *ButtonNamed(game.Runtime(), "Continue")));
    bool shown = false;
    // The condition also watches on the way: the loading screen is gone by the time the game is
    // running, so the sighting has to be kept in a flag.
    ASSERT_TRUE(game.RunUntil([&] {
        if (const Engine::Text* text = loading()) {
            const Engine::Canvas* canvas = text->GetGameObject().GetComponent<Engine::RectTransform>()->GetRootCanvas();
            // Being there isn't enough: the text counts only on an enabled root canvas sorted
            // above 100, where it can cover the other screens.
            shown = shown || (canvas && canvas->Enabled() && canvas->sortingOrder > 100);
        }
        return game.State() == GameState::IN_GAME;
    }, 5.0f));
    EXPECT_TRUE(shown) << "the level loaded behind no loading screen";
    EXPECT_EQ(loading(), nullptr) << "gone with the scene it was made in";
}

TEST(LevelScreens, AZoneMapRouteShowsTheShareOfItsFillThatItsTurnReveals) {
    TestSupport::HeadlessGame game{PastTheFirstStep()};
    game.LoadLevel();
    Engine::Runtime& runtime = game.Runtime();
    auto* route = Find<Route>(runtime);
    ASSERT_NE(route, nullptr) << "the level's zone map has routes";
    Engine::Transform* filler = route->filler.Get();
    ASSERT_NE(filler, nullptr);
    // The fill's image lies on the road, under the filler that turns.
    ASSERT_FALSE(filler->Children().empty());
    const Engine::Image* fill = filler->Children().front()->GetGameObject().GetComponent<Engine::Image>();
    ASSERT_NE(fill, nullptr);
    // The fill follows the filler only when a frame runs, so each look at it comes after one.
    runtime.Frame(TestSupport::kFrame);
    EXPECT_NEAR(fill->fillAmount, 0.0f, 1e-6f) << "a new route is empty";
    // Turned in steps, as the map's fill animation does; each step shows at the next frame, as the
    // share of the turn made, along the road.
    for (const float degrees : {60.0f, 60.0f, -45.0f, 0.0f, 90.0f * static_cast<float>(route->direction)}) {
        filler->SetLocalEulerAngles({0.0f, 0.0f, degrees});
        runtime.Frame(TestSupport::kFrame);
        EXPECT_NEAR(fill->fillAmount, 1.0f - std::abs(degrees) / 90.0f, 1e-4f) << degrees;
        // The image has to turn back by as much as its parent turns. With the parent at 60 the
        // image may read 300, and 300 + 60 = 360 wraps to 0.
        float along = fill->GetTransform().LocalEulerAngles().z + degrees;
        along = std::fmod(along + 360.0f, 360.0f);
        // Measures the distance to 0 from either side, so 359.9999 counts as 0.0001 off and not as
        // almost a full turn.
        EXPECT_NEAR(std::min(along, 360.0f - along), 0.0f, 1e-3f) << degrees << ": the fill stays on the road";
    }
    // The last step left the route empty at 90 degrees, so a full fill here can only come from
    // this call.
    route->InstantFill();
    runtime.Frame(TestSupport::kFrame);
    EXPECT_NEAR(fill->fillAmount, 1.0f, 1e-6f);
}

}  // namespace
