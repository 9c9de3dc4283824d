// What the player sees of the desktop advert host: the overlay over the game.

#include "engine/input/Input.h"
#include "engine/java/AdOverlay.h"
#include "engine/java/DesktopAdHost.h"
#include "engine/java/DesktopJavaHost.h"
#include "engine/java/JavaObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Engine;

// Members are built in the order written, so the runtime has to stay first: the others take
// references from it or keep using it.
struct OverlayFixture {
    Runtime runtime{TestSupport::QuietSettings()};
    Input& input = Input::Of(runtime);
    EventSystem& events = EventSystem::Of(runtime);
    // The cast is unchecked and the pointer is dereferenced at once, so this needs a runtime whose
    // Java host is the desktop one with its advert host present.
    DesktopAdHost& ads = *static_cast<DesktopJavaHost&>(JavaHost::Of(runtime)).AdHost();
    AdOverlay& overlay = AdOverlay::Install(runtime);
    JavaObject bridge{runtime, DesktopAdHost::ClassName};
    int gameClicks = 0;

    OverlayFixture() {
        // The bridge throws on advert calls until Init has succeeded, so this has to come before a
        // test asks for an advert.
        bridge.Call("Init", JavaClass{runtime, JavaHost::PlayerClassName}.GetStatic<JavaObjectRef>("currentActivity"));
        // A game button under everything, as big as the screen.
        GameObject& canvas = runtime.CreateGameObject("Game canvas");
        canvas.AddComponent<RectTransform>();
        canvas.AddComponent<Canvas>();
        GameObject& button = runtime.CreateGameObject("Game button", &canvas.GetTransform());
        button.AddComponent<RectTransform>().Stretch();
        button.AddComponent<Image>();
        // The count tells whether a tap went through the overlay to the game or was taken by it.
        button.AddComponent<Button>().OnClick().Add([this] { ++gameClicks; });
        runtime.Frame(TestSupport::kFrame);
    }
    // Press and release fall in separate frames, so the interface sees the button go down in one
    // frame and up in the next.
    void Tap(glm::vec2 at) {
        input.MoveMouse(at);
        input.PressKey(KeyCode::Mouse0);
        runtime.Frame(TestSupport::kFrame);
        input.ReleaseKey(KeyCode::Mouse0);
        runtime.Frame(TestSupport::kFrame);
    }
    // The condition is never true, so the run lasts for the whole time given, in steps of a
    // quarter of a second.
    void Run(float seconds) { TestSupport::RunUntil(runtime, [] { return false; }, seconds, 0.25f); }
    // The close button's centre on the screen, in pixels from the bottom left.
    glm::vec2 CloseButtonCentre() const {
        const auto corners = overlay.CloseButton()->GetComponent<RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their mean is the centre.
        return (glm::vec2(corners[0]) + glm::vec2(corners[2])) * 0.5f;
    }
};

TEST(AdOverlay, AnInterstitialCoversTheGameWithItsCountdownAndGoesByItself) {
    OverlayFixture f;
    EXPECT_FALSE(f.overlay.AdvertShown());
    f.ads.SetDuration(AdvertKind::Interstitial, 3.0f);
    ASSERT_TRUE(f.bridge.Call<bool>("ShowAds", false));
    f.Run(0.25f);
    EXPECT_TRUE(f.overlay.AdvertShown());
    EXPECT_FALSE(f.overlay.CloseButtonShown()) << "an interstitial closes by itself";
    // After 0.25 s there are 2.75 s left and the caption says 3, so the countdown rounds up. After
    // the tap and another 1.5 s a little under 1.25 s is left, which reads as 2.
    EXPECT_EQ(f.overlay.Caption(), "AD\nInterstitial\ncloses in 3 s");
    f.Tap({270.0f, 480.0f});
    EXPECT_EQ(f.gameClicks, 0) << "the advert takes the taps meant for the game";
    f.Run(1.5f);
    EXPECT_EQ(f.overlay.Caption(), "AD\nInterstitial\ncloses in 2 s");
    f.Run(1.5f);
    EXPECT_FALSE(f.overlay.AdvertShown());
    // The same tap at the same point now reaches the game button, which shows that the advert was
    // what stopped it before.
    f.Tap({270.0f, 480.0f});
    EXPECT_EQ(f.gameClicks, 1);
}

TEST(AdOverlay, TheCloseButtonEndsARewardedVideoEarlyWithoutItsReward) {
    OverlayFixture f;
    f.ads.SetDuration(AdvertKind::Rewarded, 5.0f);
    ASSERT_TRUE(f.bridge.Call<bool>("ShowRewardedAds", true));
    f.Run(1.0f);
    ASSERT_TRUE(f.overlay.CloseButtonShown());
    EXPECT_EQ(f.overlay.Caption(), "AD\nRewarded video\nreward in 4 s");
    f.Tap(f.CloseButtonCentre());
    f.Run(0.25f);
    EXPECT_FALSE(f.ads.Showing());
    EXPECT_FALSE(f.overlay.AdvertShown());
    EXPECT_FALSE(JavaClass(f.runtime, DesktopAdHost::ClassName).CallStatic<bool>("GetVideoStatus"));
    // The tap on the close button must not also count as a click on the game button that lies
    // under it.
    EXPECT_EQ(f.gameClicks, 0);

    ASSERT_TRUE(f.bridge.Call<bool>("ShowRewardedAds", true));
    // One step more than the 5 s duration, so the video has surely run out.
    f.Run(5.25f);
    EXPECT_FALSE(f.overlay.AdvertShown());
    EXPECT_TRUE(JavaClass(f.runtime, DesktopAdHost::ClassName).CallStatic<bool>("GetVideoStatus")) << "watched to the end";
}

TEST(AdOverlay, TheBannerStripFollowsTheBridgeAndNothingShowsWithoutAnAdvertHost) {
    OverlayFixture f;
    f.bridge.Call("BannerShow");
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_TRUE(f.overlay.BannerShown());
    EXPECT_FALSE(f.overlay.AdvertShown());
    // The bridge looks methods up by this text, so the spelling has to match the one the host
    // answers to.
    f.bridge.Call("BannerDestory");
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_FALSE(f.overlay.BannerShown());

    f.bridge.Call("BannerShow");
    // Turning adverts off takes the host away while its banner is still up. The fixture's ads
    // reference must not be used after this.
    DesktopAdHost::Configure(f.runtime, DesktopAdverts::Off);
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_FALSE(f.overlay.BannerShown()) << "the advert host is gone";
}

TEST(AdOverlay, TheBannerStandsOnTheGestureBarAndKeepsItsHeightFromTheSafeArea) {
    OverlayFixture f;
    f.runtime.GetScreen() = {540, 1170, 160.0f, {.top = 70.0f, .bottom = 48.0f}};
    const float banner = AdOverlay::BannerHeight(f.runtime.GetScreen());
    // 540 pixels over 360 dp make 1.5 pixels per dp, so 50 dp come to 75 pixels.
    EXPECT_FLOAT_EQ(banner, 75.0f) << "50 dp of a phone 360 dp across";
    f.bridge.Call("BannerShow");
    f.runtime.Frame(TestSupport::kFrame);
    // The banner's room is kept in reservedInsets, apart from the 48 pixels of the gesture bar.
    // The safe area adds the two: 48 + 75 = 123.
    EXPECT_FLOAT_EQ(f.runtime.GetScreen().reservedInsets.bottom, banner);
    EXPECT_FLOAT_EQ(f.runtime.GetScreen().SafeAreaMin().y, 48.0f + banner) << "the game lays out above it";
    // The fixture gives the game's own canvas no child of this name, so the null check below stops
    // the test if the lookup returns that canvas.
    const auto* strip = f.runtime.FindObjectOfType<Canvas>()->GetGameObject().GetTransform().Find("Banner");
    ASSERT_NE(strip, nullptr);
    const auto corners = strip->GetGameObject().GetComponent<RectTransform>()->GetWorldCorners();
    EXPECT_NEAR(corners[0].y, 48.0f, 0.01f) << "on the gesture bar's inset";
    EXPECT_NEAR(corners[1].y, 48.0f + banner, 0.01f);

    f.bridge.Call("BannerDestory");
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_FLOAT_EQ(f.runtime.GetScreen().reservedInsets.bottom, 0.0f) << "the room goes back to the game";
}

}  // namespace
