// Panels that show and hide with their children, and the vertical list layout.

#include "game/ui/UIElement.h"
#include "game/ui/UIListView.h"

#include "support/TestRuntime.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace {

// Builds panels for the tests below. The log capture is declared after the runtime it listens to,
// so it is made later and destroyed earlier.
struct PanelFixture {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::LogCapture log{runtime};

    UIElement& Element(const std::string& name, UIElement* parent = nullptr) {
        Engine::GameObject& object =
            runtime.CreateGameObject(name, parent ? &parent->GetGameObject().GetTransform() : nullptr);
        // The canvas is assigned while the object sleeps, because the element checks it on waking.
        // A parent has to be built before its children, as its transform is needed to create them.
        object.SetActive(false);
        object.AddComponent<Engine::RectTransform>();
        auto& canvas = object.AddComponent<Engine::Canvas>();
        auto& element = object.AddComponent<UIElement>();
        element.canvas = canvas;
        object.SetActive(true);
        return element;
    }
};

// Hiding a panel records which children were visible, and showing it restores just those. One
// child is hidden beforehand on its own, so the two must come back differently.
TEST(UIElement, ShowingBringsBackOnlyTheChildrenThatWereVisible) {
    PanelFixture f;
    UIElement& panel = f.Element("Panel");
    UIElement& shown = f.Element("Shown", &panel);
    UIElement& hidden = f.Element("Hidden", &panel);
    ASSERT_EQ(shown.Parent(), &panel);
    ASSERT_EQ(panel.Children().size(), 2u);
    hidden.Hide();
    panel.Hide();
    EXPECT_TRUE(panel.Hidden());
    EXPECT_TRUE(shown.Hidden());
    // Recording again here would note both children as hidden, and the following Show() would then
    // bring back neither.
    panel.Hide();  // already hidden: the states of the first hide are kept
    panel.Show();
    EXPECT_FALSE(panel.Hidden());
    EXPECT_FALSE(shown.Hidden());
    EXPECT_TRUE(hidden.Hidden());
}

// A visible child must not appear alone while its panel is hidden. It was visible when the panel
// hid, so it returns with the panel.
TEST(UIElement, AChildStaysHiddenInsideAHiddenParent) {
    PanelFixture f;
    UIElement& panel = f.Element("Panel");
    UIElement& child = f.Element("Child", &panel);
    panel.Hide();
    child.Show();
    EXPECT_TRUE(child.Hidden());
    panel.Show();
    EXPECT_FALSE(child.Hidden());
}

TEST(UIElement, HidesOnStartAndLeavesItsParentWhenDestroyed) {
    PanelFixture f;
    UIElement& panel = f.Element("Panel");
    // Built by hand rather than through Element(), because hideOnStart has to be set before the
    // object wakes.
    Engine::GameObject& object = f.runtime.CreateGameObject("Late", &panel.GetGameObject().GetTransform());
    object.SetActive(false);
    auto& canvas = object.AddComponent<Engine::Canvas>();
    auto& late = object.AddComponent<UIElement>();
    late.canvas = canvas;
    late.hideOnStart = true;
    object.SetActive(true);
    EXPECT_FALSE(late.Hidden());
    // The hiding belongs to the first frame, not to activation, so the element is still visible
    // until this frame has run.
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_TRUE(late.Hidden());
    f.runtime.Destroy(object);
    // The removal is checked after a frame, which gives the destruction time to finish and the
    // child time to leave its parent's list.
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_TRUE(panel.Children().empty());
    panel.Hide();
    panel.Show();  // nothing recorded of the destroyed child, nothing fails
    EXPECT_FALSE(panel.Hidden());
}

TEST(UIElement, AnInactiveCanvasIsReported) {
    PanelFixture f;
    Engine::GameObject& object = f.runtime.CreateGameObject("Panel");
    Engine::GameObject& canvasObject = f.runtime.CreateGameObject("Canvas", &object.GetTransform());
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    // Only the canvas object is switched off. The panel wakes normally and has to notice that the
    // canvas it was given, on another object, is inactive.
    canvasObject.SetActive(false);
    object.SetActive(false);
    object.AddComponent<UIElement>().canvas = canvas;
    object.SetActive(true);
    EXPECT_TRUE(f.log.Contains(Engine::LogLevel::Error, "Not Active"));
}

// Each row takes its height plus a padding of 20, the last row included. Heights 100 and 50
// therefore give a list of 100 + 20 + 50 + 20 = 190.
TEST(UIListView, StacksItemsTopDownWithPadding) {
    PanelFixture f;
    Engine::GameObject& listObject = f.runtime.CreateGameObject("List");
    listObject.AddComponent<Engine::RectTransform>().Set({0.5f, 1.0f}, {0.0f, 0.0f}, {300.0f, 10.0f}, {0.5f, 1.0f});
    auto& list = listObject.AddComponent<UIListView>();
    auto row = [&](float height) -> Engine::RectTransform& {
        auto& rect = f.runtime.CreateGameObject("Row").AddComponent<Engine::RectTransform>();
        // The y of 500 is a value the layout has to overwrite, while the x of 15 has to survive.
        rect.Set({0.5f, 1.0f}, {15.0f, 500.0f}, {200.0f, height}, {0.5f, 1.0f});
        return rect;
    };
    Engine::RectTransform& first = row(100.0f);
    Engine::RectTransform& second = row(50.0f);
    list.AddItem(first);
    list.AddItem(second);
    EXPECT_EQ(&first.GetTransform().Parent()->GetGameObject(), &listObject);
    EXPECT_EQ(first.AnchoredPosition(), glm::vec2(15.0f, 0.0f)) << "x is kept";
    // The second row starts below the first and its padding: -(100 + 20) = -120.
    EXPECT_EQ(second.AnchoredPosition().y, -120.0f);
    EXPECT_FLOAT_EQ(listObject.GetComponent<Engine::RectTransform>()->Size().y, 190.0f);

    list.RemoveItem(first);
    // The remaining row moves up to the top, and the list shrinks to 50 + 20 = 70.
    EXPECT_EQ(second.AnchoredPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(listObject.GetComponent<Engine::RectTransform>()->Size().y, 70.0f);
    list.RemoveItem(first);  // not listed any more: ignored
    listObject.GetComponent<Engine::RectTransform>()->SetAnchoredPosition({0.0f, 300.0f});
    list.GoToUp();
    EXPECT_EQ(listObject.GetComponent<Engine::RectTransform>()->AnchoredPosition(), glm::vec2(0.0f, 0.0f));
    // The reference is taken before Clear(), so the row can still be asked whether it is alive
    // after its object has gone.
    const Engine::Ref<Engine::GameObject> removed{second.GetGameObject()};
    list.Clear();
    EXPECT_TRUE(list.Items().empty());
    f.runtime.Frame(TestSupport::kFrame);
    EXPECT_FALSE(removed.Alive()) << "removed rows are destroyed";
}

}  // namespace
