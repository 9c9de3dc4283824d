#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::KeyCode;

class PointerRecorder final : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const Engine::PointerEventData&) override { log->push_back("down"); }
    void OnPointerUp(const Engine::PointerEventData&) override { log->push_back("up"); }
};

class EventSystemTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::Input& input = Engine::Input::Of(runtime);
    Engine::GameObject& canvasObject = runtime.CreateGameObject("Canvas");
    Engine::Canvas* canvas = nullptr;
    Engine::EventSystem& events = Engine::EventSystem::Of(runtime);
    std::vector<std::string> log;

    void SetUp() override {
        canvasObject.AddComponent<Engine::RectTransform>();
        canvas = &canvasObject.AddComponent<Engine::Canvas>();
    }
    Engine::Button& MakeButton(glm::vec2 centre, glm::vec2 size, Engine::Transform* parent = nullptr) {
        Engine::GameObject& object = runtime.CreateGameObject("Button", parent ? parent : &canvasObject.GetTransform());
        object.AddComponent<Engine::RectTransform>().Set({0, 0}, centre, size);
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<Engine::Button>();
        button.OnClick().Add([this] { log.push_back("click"); });
        return button;
    }
    void Click(glm::vec2 at, glm::vec2 releaseAt) {
        input.MoveMouse(at);
        input.PressKey(KeyCode::Mouse0);
        runtime.Frame(TestSupport::kFrame);
        input.MoveMouse(releaseAt);
        input.ReleaseKey(KeyCode::Mouse0);
        runtime.Frame(TestSupport::kFrame);
    }
};

TEST_F(EventSystemTest, AClickNeedsPressAndReleaseOverTheSameInteractableButton) {
    auto& button = MakeButton({100, 100}, {100, 50});
    auto& recorder = button.GetGameObject().AddComponent<PointerRecorder>();
    recorder.log = &log;
    Engine::Button::AnyClick(runtime).Add([this] { log.push_back("any button"); });
    Click({100, 100}, {110, 110});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "any button", "click"}));

    log.clear();
    Click({100, 100}, {400, 400});  // let go elsewhere
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));

    log.clear();
    button.SetInteractable(false);
    Click({100, 100}, {100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"})) << "pointer events still arrive; no click";
    EXPECT_EQ(button.CurrentState(), Engine::Selectable::State::Disabled);

    log.clear();
    button.SetInteractable(true);
    button.Press();
    EXPECT_EQ(log, (std::vector<std::string>{"any button", "click"})) << "a click from code is a click";
}

TEST_F(EventSystemTest, KnowsWhetherThePointerIsOverTheUIAndWhatIsSelected) {
    auto& button = MakeButton({100, 100}, {100, 50});
    input.MoveMouse({100, 100});
    runtime.Frame(TestSupport::kFrame);
    EXPECT_TRUE(events.IsPointerOverGameObject());
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
    Click({100, 100}, {100, 100});
    EXPECT_EQ(events.CurrentSelectedGameObject(), &button.GetGameObject()) << "a pressed button stays selected";
    input.MoveMouse({400, 700});
    runtime.Frame(TestSupport::kFrame);
    EXPECT_FALSE(events.IsPointerOverGameObject());
    EXPECT_EQ(events.CurrentSelectedGameObject(), &button.GetGameObject());
    Click({400, 700}, {400, 700});
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr) << "a press on nothing clears the selection";
}

TEST_F(EventSystemTest, TheTopmostGraphicTakesThePointerAndHiddenOnesNone) {
    auto& below = MakeButton({100, 100}, {100, 100});
    auto& above = MakeButton({100, 100}, {50, 50});
    Click({100, 100}, {100, 100});
    EXPECT_EQ(events.CurrentSelectedGameObject(), &above.GetGameObject());

    above.GetGameObject().SetActive(false);
    Click({100, 100}, {100, 100});
    EXPECT_EQ(events.CurrentSelectedGameObject(), &below.GetGameObject());

    // A graphic that is no raycast target lets the pointer through.
    above.GetGameObject().SetActive(true);
    above.GetGameObject().GetComponent<Engine::Image>()->raycastTarget = false;
    EXPECT_EQ(events.Raycast({100, 100}), below.GetGameObject().GetComponent<Engine::Image>());

    canvas->SetEnabled(false);
    EXPECT_EQ(events.Raycast({100, 100}), nullptr);
}

TEST_F(EventSystemTest, SwappingTheClickEventHandsClicksToTheNewOne) {
    auto& button = MakeButton({100, 100}, {100, 50});
    auto replacement = std::make_shared<Engine::ButtonClickedEvent>();
    int replaced = 0;
    replacement->Add([&] { ++replaced; });
    button.SetOnClick(replacement);
    Click({100, 100}, {100, 100});
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, ASliderClampsItsValueAndFollowsADrag) {
    Engine::GameObject& object = runtime.CreateGameObject("Slider", &canvasObject.GetTransform());
    object.AddComponent<Engine::RectTransform>().Set({0, 0}, {200, 100}, {200, 20});
    object.AddComponent<Engine::Image>();
    Engine::GameObject& fill = runtime.CreateGameObject("Fill", &object.GetTransform());
    auto& fillRect = fill.AddComponent<Engine::RectTransform>();
    fillRect.Stretch();
    auto& slider = object.AddComponent<Engine::Slider>();
    slider.fillRect = &fillRect;
    std::vector<float> values;
    slider.OnValueChanged.Add([&](float v) { values.push_back(v); });

    slider.SetValue(2.0f);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_FLOAT_EQ(fillRect.anchorMax.x, 1.0f);
    slider.SetValue(1.0f);  // no change, no event
    EXPECT_EQ(values, (std::vector<float>{1.0f}));

    input.MoveMouse({150, 100});  // a quarter along
    input.PressKey(KeyCode::Mouse0);
    runtime.Frame(TestSupport::kFrame);
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    input.MoveMouse({250, 100});
    runtime.Frame(TestSupport::kFrame);
    EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fillRect.anchorMax.x, 0.75f, 1e-4f);
}

}  // namespace
