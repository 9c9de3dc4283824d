// The two small button components: the pressed look and the click override; and the tutorial
// choice of the base-upgrades button.

#include "game/ui/BaseUpgradesButton.h"
#include "game/ui/ButtonOnClickOverrider.h"
#include "game/ui/ClickAnimatedButton.h"

#include "support/TestRuntime.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

// One bool answers both queries, and they are exact opposites, so a single Pass() turns "suitable
// and unpassed" off and "passed" on together.
struct Flag final : TutorialData {
    bool passed = false;
    bool IsItSuitableAndUnpassed() const override { return !passed; }
    bool IsPassed() const override { return passed; }
    void Pass() override { passed = true; }
};

TEST(ClickAnimatedButton, SinksWhilePressedOnlyWhenInteractive) {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::GameObject& object = runtime.CreateGameObject("Button");
    // The object sleeps while its fields are filled, so the component finds its button and
    // container already set when it wakes.
    object.SetActive(false);
    auto& button = object.AddComponent<Engine::Button>();
    auto& face = runtime.CreateGameObject("Face", &object.GetTransform()).AddComponent<Engine::RectTransform>();
    // Neither coordinate starts at zero, so the test tells an offset from an absolute position: 10
    // - 30 gives -20, while x has to stay 5.
    face.SetAnchoredPosition({5.0f, 10.0f});
    auto& sink = object.AddComponent<ClickAnimatedButton>();
    sink.button = button;
    sink.container = face;
    object.SetActive(true);
    const Engine::PointerEventData data;
    sink.OnPointerDown(data);
    EXPECT_EQ(face.AnchoredPosition(), glm::vec2(5.0f, -20.0f)) << "down by the default 30";
    sink.OnPointerUp(data);
    EXPECT_EQ(face.AnchoredPosition(), glm::vec2(5.0f, 10.0f));
    button.SetInteractable(false);
    sink.OnPointerDown(data);
    EXPECT_EQ(face.AnchoredPosition(), glm::vec2(5.0f, 10.0f));
    // A release after a refused press must leave the face alone. Adding the 30 back regardless
    // would put it at y = 40.
    sink.OnPointerUp(data);
    EXPECT_EQ(face.AnchoredPosition(), glm::vec2(5.0f, 10.0f));
}

TEST(ButtonOnClickOverrider, ClicksRaiseTheOverridersEventOnceActivated) {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::GameObject& object = runtime.CreateGameObject("Button");
    auto& button = object.AddComponent<Engine::Button>();
    // Three presses are split between the two counters: the one before activation goes to own, the
    // two after it go to taken.
    int own = 0, taken = 0;
    button.OnClick().Add([&] { ++own; });
    Engine::GameObject& overriderObject = runtime.CreateGameObject("Overrider");
    overriderObject.SetActive(false);
    auto& overrider = overriderObject.AddComponent<ButtonOnClickOverrider>();
    overrider.button = button;
    overrider.onClick->Add([&] { ++taken; });
    button.Press();
    // Activation is the moment of the takeover; assigning the button and adding the listener above
    // changed nothing for the first press.
    overriderObject.SetActive(true);
    button.Press();
    overriderObject.SetActive(false);
    button.Press();
    EXPECT_EQ(own, 1);
    EXPECT_EQ(taken, 2) << "deactivating does not give the old event back";
}

TEST(BaseUpgradesButton, OpensTheStandInPanelUntilTheTutorialIsPassed) {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Flag& flag = runtime.Assets().Create<Flag>("Tutorials/OpenUpgradePanel");
    Engine::GameObject& object = runtime.CreateGameObject("UpgradesButton");
    auto& button = object.AddComponent<BaseUpgradesButton>();
    // The button reads the flag through this pointer on each check, so passing the tutorial
    // between two checks changes the panel without rewiring.
    button.tutorialData = &flag;
    int real = 0, fake = 0;
    button.openRealPanel.Add([&] { ++real; });
    button.openFakePanel.Add([&] { ++fake; });
    button.CheckTutorial();
    flag.Pass();
    button.CheckTutorial();
    // Each check raises exactly one of the two events, so two checks leave both counters at 1.
    EXPECT_EQ(fake, 1);
    EXPECT_EQ(real, 1);
}

}  // namespace
