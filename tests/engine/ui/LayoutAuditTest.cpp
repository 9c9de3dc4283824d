// The layout rules, each broken once on a small screen of two buttons in the safe area of a phone
// with a notch and a gesture bar.

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutAudit.h"
#include "engine/ui/LayoutMarks.h"
#include "engine/ui/PannedContent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Rule = Engine::LayoutAudit::Rule;

struct Screen {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::GameObject& canvas = runtime.CreateGameObject("Canvas");
    Engine::GameObject& safe = runtime.CreateGameObject("Safe", &canvas.GetTransform());
    Engine::Button* left = nullptr;
    Engine::Button* right = nullptr;

    // At 540 x 1170 the canvas scale is 1, so canvas units are pixels here. The insets leave the
    // safe area from y = 48 to y = 1100; a button placed 200 above its bottom edge therefore
    // starts at y = 248 on the screen.
    Screen() {
        runtime.GetScreen() = {540, 1170, 160.0f, {.top = 70.0f, .bottom = 48.0f}};
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        // A background may run under the insets.
        Engine::GameObject& backdrop = runtime.CreateGameObject("Backdrop", &canvas.GetTransform());
        backdrop.AddComponent<Engine::RectTransform>().Stretch();
        backdrop.AddComponent<Engine::Image>().raycastTarget = false;
        // The backdrop is created after the safe area, so without this move it would be the later
        // sibling and be drawn over the buttons.
        backdrop.GetTransform().SetSiblingIndex(0);
        safe.AddComponent<Engine::RectTransform>().Stretch();
        safe.GetComponent<Engine::RectTransform>()->followsSafeArea = true;
        // Left takes x 20 to 220 and Right, measured back from the right edge at 540, x 320 to
        // 520. The gap of 100 keeps the untouched screen free of overlaps.
        left = &MakeButton("Left", {0.0f, 0.0f}, {20.0f, 200.0f});
        right = &MakeButton("Right", {1.0f, 0.0f}, {-220.0f, 200.0f});
    }

    Engine::Button& MakeButton(const std::string& name, glm::vec2 anchor, glm::vec2 at) {
        Engine::GameObject& object = runtime.CreateGameObject(name, &safe.GetTransform());
        object.AddComponent<Engine::RectTransform>().Set(anchor, at, {200.0f, 90.0f}, {0.0f, 0.0f});
        object.AddComponent<Engine::Image>();
        Engine::GameObject& label = runtime.CreateGameObject("Label", &object.GetTransform());
        label.AddComponent<Engine::RectTransform>().Stretch(8.0f);
        label.AddComponent<Engine::Text>().text = name;
        return object.AddComponent<Engine::Button>();
    }
    Engine::RectTransform& RectOf(Engine::Component& component) { return *component.GetGameObject().GetComponent<Engine::RectTransform>(); }
    Engine::Text& LabelOf(Engine::Button& button) { return *button.GetTransform().Find("Label")->GetGameObject().GetComponent<Engine::Text>(); }
    // An image over the screen on a canvas drawn later.
    Engine::Image& Over(const std::string& name, bool catchesTaps, glm::vec2 anchorMin, glm::vec2 anchorMax) {
        Engine::GameObject& layer = runtime.CreateGameObject("Layer");
        layer.AddComponent<Engine::RectTransform>();
        layer.AddComponent<Engine::Canvas>().sortingOrder = 5;
        Engine::GameObject& object = runtime.CreateGameObject(name, &layer.GetTransform());
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        auto& image = object.AddComponent<Engine::Image>();
        image.raycastTarget = catchesTaps;
        image.color.a = catchesTaps ? 0.3f : 1.0f;
        return image;
    }
    // A hint on `control` pointing at it, its opaque bubble at `at` from the control's bottom-left
    // corner.
    Engine::GameObject& Hint(Engine::Button& control, glm::vec2 at, glm::vec2 size) {
        Engine::GameObject& hint = runtime.CreateGameObject("Hint", &control.GetTransform());
        hint.AddComponent<Engine::RectTransform>().Stretch();
        hint.AddComponent<Engine::Callout>().target = control.GetTransform();
        Engine::GameObject& bubble = runtime.CreateGameObject("Bubble", &hint.GetTransform());
        bubble.AddComponent<Engine::RectTransform>().Set({0.0f, 0.0f}, at, size, {0.0f, 0.0f});
        bubble.AddComponent<Engine::Image>().raycastTarget = false;
        return hint;
    }
    // A map that pans, with one node (a landmark) at `at` from the screen's middle.
    Engine::GameObject& MapNode(glm::vec2 at) {
        Engine::GameObject& map = runtime.CreateGameObject("Map", &canvas.GetTransform());
        map.AddComponent<Engine::RectTransform>().Set({0.5f, 0.5f}, {0.0f, 0.0f}, {540.0f, 2000.0f});
        map.AddComponent<Engine::PannedContent>();
        map.GetTransform().SetSiblingIndex(1);  // over the backdrop, under the safe area's controls
        Engine::GameObject& node = runtime.CreateGameObject("Node", &map.GetTransform());
        node.AddComponent<Engine::RectTransform>().Set({0.5f, 0.5f}, at, {84.0f, 84.0f});
        node.AddComponent<Engine::Image>().raycastTarget = false;
        node.AddComponent<Engine::Landmark>();
        return node;
    }
    // A heading over the top of the safe area, drawn after the map.
    void Heading() {
        Engine::GameObject& heading = runtime.CreateGameObject("Heading", &safe.GetTransform());
        heading.AddComponent<Engine::RectTransform>().Set({0.5f, 1.0f}, {0.0f, -50.0f}, {480.0f, 70.0f});
        heading.AddComponent<Engine::Image>().color.a = 0.35f;  // see-through, but it takes the taps
    }
};

TEST(LayoutAudit, EachRuleFindsItsFaultAndOnlyIt) {
    struct Case {
        const char* fault;
        std::function<void(Screen&)> make;
        std::optional<Rule> rule;  // none: the screen holds
        std::string object;        // the end of the path of the object at fault
    };
    const std::vector<Case> cases{
        {"two buttons apart with their labels inside", [](Screen&) {}, std::nullopt, ""},
        {"a button reaching under the gesture bar",
         [](Screen& s) { s.RectOf(*s.left).Set({0.0f, 0.0f}, {20.0f, -30.0f}, {200.0f, 90.0f}, {0.0f, 0.0f}); }, Rule::SafeArea,
         "Safe/Left"},
        {"a button under the notch, as laid out on the whole screen",
         [](Screen& s) {
             s.left->GetGameObject().GetTransform().SetParent(&s.canvas.GetTransform(), false);
             s.RectOf(*s.left).Set({0.0f, 1.0f}, {20.0f, -80.0f}, {200.0f, 90.0f}, {0.0f, 0.0f});
         },
         Rule::SafeArea, "Canvas/Left"},
        {"a label that cannot shrink into its box",
         [](Screen& s) {
             s.LabelOf(*s.left).text = "ONE\nTWO\nTHREE\nFOUR";
             s.LabelOf(*s.left).shrinkToFit = false;
         },
         Rule::TextOverflow, "Left/Label"},
        {"two buttons overlapping", [](Screen& s) { s.RectOf(*s.right).Set({0.0f, 0.0f}, {160.0f, 230.0f}, {200.0f, 90.0f}, {0.0f, 0.0f}); },
         Rule::Overlap, "Safe/Left"},
        {"a button smaller than a fingertip", [](Screen& s) { s.RectOf(*s.left).SetSizeDelta({200.0f, 40.0f}); }, Rule::TooSmall,
         "Safe/Left"},
        {"a small button that takes no taps", [](Screen& s) {
             s.RectOf(*s.left).SetSizeDelta({200.0f, 40.0f});
             s.LabelOf(*s.left).text = "";
             s.left->SetInteractable(false);
         },
         std::nullopt, ""},
        {"a strip drawn over the buttons", [](Screen& s) { s.Over("Strip", false, {0.0f, 0.15f}, {1.0f, 0.3f}); }, Rule::Covered,
         "Safe/Left"},
        {"a dimmed backdrop over the whole screen, under which a fault does not count",
         [](Screen& s) {
             s.RectOf(*s.right).Set({0.0f, 0.0f}, {160.0f, 230.0f}, {200.0f, 90.0f}, {0.0f, 0.0f});
             s.Over("Dim", true, {0.0f, 0.0f}, {1.0f, 1.0f});
         },
         std::nullopt, ""},
        {"a hint pointing at the right button whose bubble reaches over the left one",
         [](Screen& s) { s.Hint(*s.right, {-170.0f, 50.0f}, {360.0f, 90.0f}); }, Rule::UnderCallout, "Safe/Left"},
        {"a hint over its own control only", [](Screen& s) { s.Hint(*s.right, {-10.0f, 50.0f}, {220.0f, 90.0f}); }, std::nullopt,
         ""},
        {"a hint over a button dimmed behind a modal layer",
         [](Screen& s) {
             s.Over("Dim", true, {0.0f, 0.0f}, {1.0f, 1.0f});
             // The hint, on a canvas over the dimmed layer, points at the right button lifted over it.
             Engine::GameObject& lift = s.runtime.CreateGameObject("Lift");
             lift.AddComponent<Engine::RectTransform>();
             lift.AddComponent<Engine::Canvas>().sortingOrder = 6;
             Engine::GameObject& lifted = s.runtime.CreateGameObject("Safe", &lift.GetTransform());
             lifted.AddComponent<Engine::RectTransform>().Stretch();
             lifted.GetComponent<Engine::RectTransform>()->followsSafeArea = true;
             s.right->GetTransform().SetParent(&lifted.GetTransform(), false);
             s.Hint(*s.right, {-170.0f, 50.0f}, {360.0f, 90.0f});
         },
         Rule::UnderCallout, "Safe/Left"},
        {"a label over a progress bar",
         [](Screen& s) {
             Engine::GameObject& bar = s.runtime.CreateGameObject("Bar", &s.safe.GetTransform());
             bar.AddComponent<Engine::RectTransform>().Set({0.5f, 1.0f}, {0.0f, -200.0f}, {300.0f, 16.0f});
             bar.AddComponent<Engine::Image>().raycastTarget = false;
             bar.AddComponent<Engine::Slider>().SetInteractable(false);
             Engine::GameObject& banner = s.runtime.CreateGameObject("Banner", &s.safe.GetTransform());
             banner.AddComponent<Engine::RectTransform>().Set({0.5f, 1.0f}, {0.0f, -200.0f}, {400.0f, 80.0f});
             banner.AddComponent<Engine::Text>().text = "MORNING";
         },
         Rule::Overlap, "Safe/Bar"},
        {"a heading over a map's node", [](Screen& s) {
             s.MapNode({0.0f, 1100.0f / 2.0f - 48.0f - 60.0f});
             s.Heading();
         },
         Rule::UnderBanner, "Map/Node"},
        {"a heading over the map with the nodes clear of it", [](Screen& s) {
             s.MapNode({0.0f, 0.0f});
             s.Heading();
         },
         std::nullopt, ""},
        {"a node panned out of view under the notch", [](Screen& s) {
             s.MapNode({0.0f, 1170.0f / 2.0f - 30.0f});
             s.Heading();
         },
         std::nullopt, ""},
        {"a map that pans past the screen's edges",
         [](Screen& s) {
             Engine::GameObject& map = s.runtime.CreateGameObject("Map", &s.canvas.GetTransform());
             map.AddComponent<Engine::RectTransform>().Set({0.5f, 0.5f}, {0.0f, 500.0f}, {540.0f, 400.0f});
             map.AddComponent<Engine::PannedContent>();
             Engine::GameObject& node = s.runtime.CreateGameObject("Node", &map.GetTransform());
             node.AddComponent<Engine::RectTransform>().Stretch();
             node.AddComponent<Engine::Text>().SetText("7");
         },
         std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Screen screen;
        c.make(screen);
        const Engine::LayoutAudit audit{screen.runtime};
        std::vector<std::string> found;
        for (const auto& finding : audit.Findings()) found.push_back(finding.Describe());
        if (!c.rule) {
            EXPECT_EQ(found, std::vector<std::string>{});
            continue;
        }
        ASSERT_FALSE(audit.Findings().empty());
        bool matched = false;
        for (const auto& finding : audit.Findings()) {
            EXPECT_EQ(finding.rule, *c.rule) << finding.Describe();
            matched |= finding.object.ends_with(c.object);
        }
        EXPECT_TRUE(matched) << "no finding names " << c.object << ": " << ::testing::PrintToString(found);
    }
}

}  // namespace
