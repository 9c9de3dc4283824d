// The whole game through a phone's life: stopped or sent away at any moment, backed out of with
// the back key, played with fingers. Everything arrives as platform events through the EventPump,
// as the window's loop delivers them.

#include "content/battle/LevelBattle.h"

#include "game/core/boot/GameManager.h"
#include "game/core/save/format/SaveDataReader.h"
#include "game/enemies/Zombie.h"
#include "game/progression/camera/CircleCameraController.h"
#include "game/ui/UIElement.h"
#include "game/ui/hud/FireRateBoostPanel.h"
#include "game/ui/hud/TapToSpeedUp.h"

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/EventPump.h"

#include "support/HeadlessGame.h"
#include "support/PlatformEvents.h"
#include "support/Program.h"
#include "support/ScreenPurchases.h"
#include "support/Tap.h"
#include "tests/game/ads/AdBridgeFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace {

using namespace TestSupport;
using Tolvane::Core::GameState;

struct PhoneGame {
    explicit PhoneGame(const SaveData& record = WithTools(), float savedPlaytime = 0.0f) : game{record} {
        game.Runtime().Settings().SetFloat(Tolvane::Core::SettingsKeys::TotalPlaytime, savedPlaytime);
        game.LoadLevel();
        game.RunFor(0.5f);
    }
    static SaveData WithTools() {
        SaveData record;
        record.Tools = 500;
        return record;
    }
    Engine::Runtime& Runtime() { return game.Runtime(); }
    // Drains the pump and stops as the window's loop does when it is asked to quit.
    void Deliver() {
        pump.Drain();
        if (Runtime().GetApplication().quitRequested) Runtime().EndApplication();
    }
    void Deliver(const std::vector<LifeStep>& steps) {
        Push(steps);
        Deliver();
    }
    SaveData SavedRecord() {
        const std::string bytes = ReadText(game.DataFolder() / "saveData.tolvane");
        std::string error;
        const auto record = Tolvane::Core::SaveDataReader::Read(
            std::vector<std::byte>(reinterpret_cast<const std::byte*>(bytes.data()),
                                   reinterpret_cast<const std::byte*>(bytes.data()) + bytes.size()),
            error);
        EXPECT_TRUE(record) << error;
        return record.value_or(SaveData{});
    }
    Engine::Button& ButtonNamed(const std::string& name) {
        for (Engine::Button* button : Runtime().FindObjectsOfType<Engine::Button>(true))
            if (button->GetGameObject().Name() == name) return *button;
        throw std::logic_error("no button " + name);
    }
    UIElement& Panel(const std::string& name) {
        for (UIElement* panel : Runtime().FindObjectsOfType<UIElement>(true))
            if (panel->GetGameObject().Name() == name) return *panel;
        throw std::logic_error("no panel " + name);
    }
    WaveController& Waves() { return *Runtime().FindObjectOfType<WaveController>(); }
    // The back key pressed and let go, as Android sends it.
    // The back key, a moment after what it is to close has opened: like a tap, it presses only a
    // control that has settled on the screen.
    void Back() {
        game.RunFor(static_cast<float>(Engine::EventSystem::kSettleSeconds));
        PushKey(SDL_SCANCODE_AC_BACK, true);
        Deliver();
        game.RunFor(1.0f / 60.0f);
        PushKey(SDL_SCANCODE_AC_BACK, false);
        Deliver();
        game.RunFor(1.0f / 60.0f);
    }
    // Where a finger at the middle of `object` lands, as a fraction of the screen from its top-left.
    glm::vec2 Fraction(const Engine::GameObject& object) {
        const auto corners = object.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        const Engine::Screen& screen = Runtime().GetScreen();
        return {(corners[0].x + corners[2].x) / 2.0f / static_cast<float>(screen.width),
                1.0f - (corners[0].y + corners[2].y) / 2.0f / static_cast<float>(screen.height)};
    }
    void Finger(uint32_t type, int64_t finger, glm::vec2 at) {
        PushFinger(type, finger, at.x, at.y);
        Deliver();
        game.RunFor(1.0f / 60.0f);
    }

    // The game is declared before the pump because the pump is built on its runtime. Members are
    // destroyed in reverse order, so the pump also goes first.
    HeadlessGame game;
    Engine::EventPump pump{game.Runtime()};
};

// The autosave counts game time, which stands still while the game is paused: without a save at
// each of these moments, what the player bought in a paused panel would be lost with the process.
TEST(PhoneLifecycle, EveryWayTheGameStopsOrIsSentAwayKeepsWhatWasBoughtWhilePaused) {
    const struct {
        const char* name;
        std::vector<LifeStep> steps;
    } cases[] = {
        {"closed", {kClose, kQuit}},
        {"quit", {kQuit}},
        {"terminated", {kTerminating}},
        {"focus lost", {kFocusLost}},
        {"sent to the background", {kFocusLost, kMinimized, kWillEnterBackground, kDidEnterBackground}},
        {"minimized", {kMinimized}},
        {"short of memory", {kLowMemory}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PhoneGame phone;
        Content::GameAssets& assets = phone.game.Assets();
        const int32_t level = phone.game.Record().TowerHealthLevel;
        ASSERT_TRUE(TestSupport::BuyThroughTheScreen(phone.game, assets.upgrades.towerHealth));
        assets.gameManager.PauseGame();
        phone.game.RunFor(60.0f);
        ASSERT_EQ(phone.game.Record().TowerHealthLevel, level + 1);
        const int32_t tools = phone.game.Record().Tools;
        ASSERT_LT(tools, 500);

        phone.Deliver(c.steps);
        const SaveData saved = phone.SavedRecord();
        EXPECT_EQ(saved.TowerHealthLevel, level + 1);
        EXPECT_EQ(saved.Tools, tools);
        const auto settings = nlohmann::json::parse(ReadText(phone.game.DataFolder() / "settings.json"));
        EXPECT_EQ(settings.at("ints").at("VRK_Tools"), tools);
    }
}

TEST(PhoneLifecycle, InTheBackgroundTheBattleStandsStillAndComesBackAsItWas) {
    PhoneGame phone;
    ASSERT_TRUE(TestSupport::TapStartWave(phone.Runtime()));
    phone.game.RunFor(6.0f);
    auto& zombies = phone.game.Assets().battle->zombieSet->Items;
    ASSERT_FALSE(zombies.empty());
    Zombie& zombie = *zombies.front();
    const glm::vec3 where = zombie.GetTransform().Position();
    const double gameTime = phone.Runtime().GetTime().TimeSinceStart();
    const size_t count = zombies.size();

    phone.Deliver({kFocusLost, kMinimized, kWillEnterBackground, kDidEnterBackground});
    phone.game.RunFor(30.0f);
    EXPECT_EQ(zombie.GetTransform().Position(), where);
    EXPECT_EQ(zombies.size(), count);
    EXPECT_EQ(phone.Runtime().GetTime().TimeSinceStart(), gameTime);
    EXPECT_EQ(phone.game.State(), GameState::IN_GAME);

    phone.Deliver({kWillEnterForeground, kDidEnterForeground, kRestored, kFocusGained});
    phone.game.RunFor(1.0f);
    EXPECT_NE(zombie.GetTransform().Position(), where) << "it walks on";
    EXPECT_NEAR(phone.Runtime().GetTime().TimeSinceStart(), gameTime + 1.0, 0.05);
    EXPECT_EQ(phone.game.State(), GameState::IN_GAME);
}

// Coming back must not undo the player's own pause. The time scale is checked besides the state,
// since a return that set it running again would let the battle go on behind a paused screen.
TEST(PhoneLifecycle, APausedGameStaysPausedWhenItComesBack) {
    PhoneGame phone;
    phone.game.Assets().gameManager.PauseGame();
    phone.Deliver({kFocusLost, kMinimized, kWillEnterBackground, kDidEnterBackground});
    phone.Deliver({kWillEnterForeground, kDidEnterForeground, kRestored, kFocusGained});
    phone.game.RunFor(1.0f);
    EXPECT_EQ(phone.game.State(), GameState::PAUSED);
    EXPECT_EQ(phone.Runtime().GetTime().TimeScale(), 0.0f);
}

// On a phone a rewarded video is another activity: the game loses focus and goes to the
// background, then comes back and regains focus, in either order.
TEST(PhoneLifecycle, ARewardedVideoInItsOwnActivityStillPaysWhenTheGameComesBack) {
    // Both orders are tried because either the focus or the foreground event may be the last to
    // arrive.
    const std::vector<LifeStep> returns[] = {
        {kWillEnterForeground, kDidEnterForeground, kRestored, kFocusGained},
        {kFocusGained, kWillEnterForeground, kDidEnterForeground, kRestored},
    };
    for (const auto& comingBack : returns) {
        AdTestSupport::AdFixture f;
        f.Script();
        f.AddControl();
        Engine::EventPump pump{f.runtime};
        int completions = 0;
        std::string advertiser;
        // The callback counts the rewards instead of setting a flag, so a video paid twice would
        // show as 2.
        ADControlDef::ShowRewardedVideo(
            f.runtime, [&](bool earned, const std::string& tag) { completions += earned ? 1 : 0; advertiser = tag; }, nullptr,
            "BuyUpgrade");
        Push({kFocusLost, kMinimized, kWillEnterBackground, kDidEnterBackground});
        pump.Drain();
        EXPECT_TRUE(f.runtime.GetApplication().inBackground);
        // Nothing may be paid while the video still covers the game.
        EXPECT_EQ(completions, 0);
        Push(comingBack);
        pump.Drain();
        EXPECT_FALSE(f.runtime.GetApplication().inBackground);
        // Exactly one reward, although focus and foreground each announce the return. The tag
        // given to the call has to come back with it.
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(advertiser, "BuyUpgrade");
    }
}

TEST(PhoneLifecycle, TheBackKeyClosesThePanelOnTopAndWithNoneOpenLeavesTheGameAlone) {
    PhoneGame phone;
    UIElement& settings = phone.Panel("Settings");
    UIElement& upgrades = phone.Panel("UpgradesPanel");

    ASSERT_TRUE(TestSupport::TapOnceShowing(phone.Runtime(), phone.ButtonNamed("SettingsButton")));
    ASSERT_FALSE(settings.Hidden());
    phone.Back();
    EXPECT_TRUE(settings.Hidden());

    ASSERT_TRUE(TestSupport::TapOnceShowing(phone.Runtime(), phone.ButtonNamed("UpgradesButton")));
    phone.game.RunFor(0.1f);
    ASSERT_FALSE(upgrades.Hidden());
    // The panel's shade covers the gear, so no tap opens the settings over it; they are put on top
    // directly, to try which the back key closes first.
    EXPECT_FALSE(TestSupport::Reachable(phone.Runtime(), phone.ButtonNamed("SettingsButton")));
    settings.Show();
    ASSERT_FALSE(settings.Hidden());
    phone.Back();
    EXPECT_TRUE(settings.Hidden()) << "the one on top first";
    EXPECT_FALSE(upgrades.Hidden());
    phone.Back();
    EXPECT_TRUE(upgrades.Hidden());

    // Nothing open: on the desktop backing out does nothing at all.
    phone.Back();
    EXPECT_EQ(phone.game.State(), GameState::IN_GAME);
    EXPECT_FALSE(phone.Runtime().GetApplication().quitRequested);
    EXPECT_FALSE(phone.Runtime().GetApplication().inBackground);
    EXPECT_TRUE(settings.Hidden());
    EXPECT_TRUE(upgrades.Hidden());
}

TEST(PhoneLifecycle, TheBackKeyDeclinesTheBoostOfferAndThePlayGoesOn) {
    PhoneGame phone{PhoneGame::WithTools(), 1000.0f};  // long past the player's first minutes
    FireRateBoostPanel& offer = *phone.Runtime().FindObjectOfType<FireRateBoostPanel>(true);
    phone.game.RunFor(FireRateBoostPanel::kEarliestGameTime + 1.0f);
    ASSERT_TRUE(TestSupport::TapStartWave(phone.Runtime()));
    phone.game.RunFor(0.1f);
    ASSERT_TRUE(offer.uiElement->ActiveSelf()) << "offered as the wave begins";
    ASSERT_EQ(phone.game.State(), GameState::PAUSED);
    phone.Back();
    EXPECT_FALSE(offer.uiElement->ActiveSelf());
    EXPECT_EQ(phone.game.State(), GameState::IN_GAME);
}

// Four gestures follow one another in the same game, each with its own finger number, so anything
// left over from one gesture would disturb the next.
TEST(PhoneLifecycle, FingersTapDragAndOverlapAsOnAPhone) {
    PhoneGame phone;
    // Touch is switched on before the first finger comes down, since the test runs without a touch
    // screen.
    Engine::Input::Of(phone.Runtime()).SetTouchSupported(true);
    UIElement& upgrades = phone.Panel("UpgradesPanel");
    Engine::GameObject& opener = phone.ButtonNamed("UpgradesButton").GetGameObject();
    auto& camera = *phone.Runtime().FindObjectOfType<CircleCameraController>();

    // A tap that becomes a drag off the button is no tap: nothing opens, the camera stays.
    const float angle = camera.Angle();
    phone.Finger(SDL_FINGERDOWN, 1, phone.Fraction(opener));
    // The finger leaves the button in steps of a twentieth of the screen, one per frame, up and to
    // the left. A single jump would not show the moment at which a tap turns into a drag.
    for (float y = 0.0f; y < 0.3f; y += 0.05f) phone.Finger(SDL_FINGERMOTION, 1, phone.Fraction(opener) - glm::vec2{y, y});
    phone.Finger(SDL_FINGERUP, 1, phone.Fraction(opener) - glm::vec2{0.3f, 0.3f});
    // Half a second is left for a late reaction, so that a panel opening with a delay would be
    // caught.
    phone.game.RunFor(0.5f);
    EXPECT_TRUE(upgrades.Hidden());
    EXPECT_EQ(camera.Angle(), angle) << "a drag that begins on a button does not turn the camera";

    // A drag on the battlefield turns the camera; a second finger meanwhile changes nothing, and
    // its tap on a button does not press it.
    const glm::vec2 field{0.5f, 0.4f};
    phone.Finger(SDL_FINGERDOWN, 2, field);
    phone.Finger(SDL_FINGERMOTION, 2, field + glm::vec2{0.1f, 0.0f});
    phone.Finger(SDL_FINGERDOWN, 3, phone.Fraction(opener));
    phone.Finger(SDL_FINGERUP, 3, phone.Fraction(opener));
    // The first finger moves on after the second has come and gone. The camera must still be
    // following it, so the second finger's release may not have ended the drag.
    phone.Finger(SDL_FINGERMOTION, 2, field + glm::vec2{0.2f, 0.0f});
    EXPECT_TRUE(upgrades.Hidden()) << "the second finger's tap";
    EXPECT_TRUE(camera.Swerving());
    const float turned = camera.Angle();
    EXPECT_NE(turned, angle);
    // Lifting the finger that began the drag is what ends it.
    phone.Finger(SDL_FINGERUP, 2, field + glm::vec2{0.2f, 0.0f});
    EXPECT_FALSE(camera.Swerving());

    // A plain tap on the button opens the panel.
    phone.game.RunFor(1.0f);
    phone.Finger(SDL_FINGERDOWN, 4, phone.Fraction(opener));
    phone.Finger(SDL_FINGERUP, 4, phone.Fraction(opener));
    EXPECT_FALSE(upgrades.Hidden());
}

TEST(PhoneLifecycle, TappingTheBattlefieldWithAFingerSpeedsUpTheShooters) {
    PhoneGame phone;
    Engine::Input::Of(phone.Runtime()).SetTouchSupported(true);
    TapToSpeedUp& speedUp = *phone.Runtime().FindObjectOfType<TapToSpeedUp>();
    ASSERT_TRUE(TestSupport::TapStartWave(phone.Runtime()));
    phone.game.RunFor(0.5f);
    if (auto* offer = phone.Runtime().FindObjectOfType<FireRateBoostPanel>(true)) offer->Hide();
    phone.Finger(SDL_FINGERDOWN, 5, {0.5f, 0.4f});
    phone.Finger(SDL_FINGERUP, 5, {0.5f, 0.4f});
    EXPECT_GT(speedUp.DesiredValue(), 1.0f);
}

}  // namespace
