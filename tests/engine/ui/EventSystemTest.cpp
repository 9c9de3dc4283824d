/*
 * Drives UI pointer handling from simulated input to visible effect. Tests build rectangles,
 * images and buttons under a canvas, feed mouse moves and key changes into Input, and advance the
 * runtime a frame at a time. They then read the results from the EventSystem, the controls and a
 * log that listeners append to in call order. Controls must have been showing for a settle time
 * before they take a press, so frames are run between building a scene and pressing on it. Other
 * checks query raycasts and reachability directly, without a press.
 */
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Engine::KeyCode;

// Sits beside a Button on the same object, so a test can see raw pointer events separately from
// the clicks the Button makes of them.
class PointerRecorder final : public Engine::Component, public Engine::IPointerDownHandler, public Engine::IPointerUpHandler {
public:
    // Not owned. It must be set before a press reaches the object, because both handlers
    // dereference it without a check.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const Engine::PointerEventData&) override { log->push_back("down"); }
    void OnPointerUp(const Engine::PointerEventData&) override { log->push_back("up"); }
};

// GoogleTest builds a new fixture for each test, so each one starts with its own runtime, an empty
// log and a canvas with nothing on it.
class EventSystemTest : public ::testing::Test {
protected:
    // Declared first because members are initialised in declaration order, and the input, canvas
    // object and event system below are all obtained from it.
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
    // Places the button by its centre, measured from the parent's corner; without a parent it goes
    // straight onto the canvas. A later button is drawn over an earlier sibling, which the overlap
    // tests rely on.
    Engine::Button& MakeButton(glm::vec2 centre, glm::vec2 size, Engine::Transform* parent = nullptr) {
        Engine::GameObject& object = runtime.CreateGameObject("Button", parent ? parent : &canvasObject.GetTransform());
        object.AddComponent<Engine::RectTransform>().Set({0, 0}, centre, size);
        object.AddComponent<Engine::Image>();
        auto& button = object.AddComponent<Engine::Button>();
        // Every button made here logs the same word, so a test with two of them needs a further
        // listener or the selection to tell which one was clicked.
        button.OnClick().Add([this] { log.push_back("click"); });
        return button;
    }
    // Frames until what was just made or shown takes presses.
    void Settle() {
        // The cast drops a fraction of a frame. With the two frames added, the total exceeds the
        // settle time by more than one frame.
        TestSupport::RunFrames(runtime, static_cast<int>(Engine::EventSystem::kSettleSeconds / TestSupport::kFrame) + 2);
    }
    // A tap on a control that has been showing for a while.
    void Click(glm::vec2 at, glm::vec2 releaseAt) {
        // Settling first means callers can click right after building or changing a scene. A test
        // about controls that are too new has to send its own input instead.
        Settle();
        input.MoveMouse(at);
        input.PressKey(KeyCode::Mouse0);
        // Press and release get a frame each, so the event system sees the key go down before it
        // sees it come up. The second move falls in the same frame as the release, which lets a
        // caller let go somewhere else.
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
    // The button spans 50 to 150 across and 75 to 125 up, so the release at (110, 110) is on it
    // although the pointer has moved.
    Click({100, 100}, {110, 110});
    // The order matters: the release is delivered before the click, and the runtime-wide listener
    // hears of the click before the button's own.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up", "any button", "click"}));

    log.clear();
    Click({100, 100}, {400, 400});  // let go elsewhere
    // The object that was pressed still gets the release, even though the pointer is far outside
    // it by then.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"}));

    log.clear();
    button.SetInteractable(false);
    Click({100, 100}, {100, 100});
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up"})) << "pointer events still arrive; no click";
    EXPECT_EQ(button.CurrentState(), Engine::Selectable::State::Disabled);

    log.clear();
    button.SetInteractable(true);
    // No frame is run and no pointer is involved, so the recorder logs neither down nor up.
    button.Press();
    EXPECT_EQ(log, (std::vector<std::string>{"any button", "click"})) << "a click from code is a click";
}

TEST_F(EventSystemTest, KnowsWhetherThePointerIsOverTheUIAndWhatIsSelected) {
    auto& button = MakeButton({100, 100}, {100, 50});
    input.MoveMouse({100, 100});
    // Hovering takes a move and a frame but no press, which is why nothing is selected yet.
    runtime.Frame(TestSupport::kFrame);
    EXPECT_TRUE(events.IsPointerOverGameObject());
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);
    Click({100, 100}, {100, 100});
    EXPECT_EQ(events.CurrentSelectedGameObject(), &button.GetGameObject()) << "a pressed button stays selected";
    // Moving off the button changes what the pointer is over but leaves the selection alone; that
    // takes a press.
    input.MoveMouse({400, 700});
    runtime.Frame(TestSupport::kFrame);
    EXPECT_FALSE(events.IsPointerOverGameObject());
    EXPECT_EQ(events.CurrentSelectedGameObject(), &button.GetGameObject());
    Click({400, 700}, {400, 700});
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr) << "a press on nothing clears the selection";
}

TEST_F(EventSystemTest, WithoutAMouseOrATouchThereIsNoPointerOverTheUI) {
    // Centred on the origin, the button spans -50 to 50 both ways and so contains (0, 0).
    MakeButton({0, 0}, {100, 100});  // over the corner the mouse would be in
    runtime.Frame(TestSupport::kFrame);
    EXPECT_FALSE(events.IsPointerOverGameObject()) << "no mouse has shown itself";
    // The move goes to the origin itself. What changes is that a mouse has now reported, not that
    // it has reached a new place over the button.
    input.MoveMouse({0, 0});
    runtime.Frame(TestSupport::kFrame);
    EXPECT_TRUE(events.IsPointerOverGameObject());
}

TEST_F(EventSystemTest, TheTopmostGraphicTakesThePointerAndHiddenOnesNone) {
    auto& below = MakeButton({100, 100}, {100, 100});
    // Made second and so drawn on top. Its 50 by 50 area lies inside the 100 by 100 one, and both
    // contain the point clicked.
    auto& above = MakeButton({100, 100}, {50, 50});
    Click({100, 100}, {100, 100});
    EXPECT_EQ(events.CurrentSelectedGameObject(), &above.GetGameObject());

    above.GetGameObject().SetActive(false);
    Click({100, 100}, {100, 100});
    EXPECT_EQ(events.CurrentSelectedGameObject(), &below.GetGameObject());

    // A graphic that is no raycast target lets the pointer through.
    above.GetGameObject().SetActive(true);
    above.GetGameObject().GetComponent<Engine::Image>()->raycastTarget = false;
    // Asked without running a frame first, so the raycast must take account of the flag as it
    // stands now.
    EXPECT_EQ(events.Raycast({100, 100}), below.GetGameObject().GetComponent<Engine::Image>());

    canvas->SetEnabled(false);
    EXPECT_EQ(events.Raycast({100, 100}), nullptr);
}

// What the pointer is over, by the definition: every shown graphic of every root canvas tested on
// its own, in drawing order (world-space canvases asked first), the last hit winning.
Engine::Graphic* EachGraphicTestedOnItsOwn(Engine::Runtime& runtime, glm::vec2 screen) {
    std::vector<Engine::Canvas*> roots = Engine::Canvas::RootCanvases(runtime);
    // Overlay canvases move to the front and the others to the back, each group keeping its order.
    // The loop below walks backwards: overlay A, world W, overlay B become A, B, W and are asked
    // as W, B, A.
    std::stable_partition(roots.begin(), roots.end(), [](const Engine::Canvas* canvas) {
        return canvas->renderMode == Engine::CanvasRenderMode::ScreenSpaceOverlay;
    });
    for (auto root = roots.rbegin(); root != roots.rend(); ++root) {
        std::vector<Engine::Graphic*> graphics;
        (*root)->CollectGraphics(graphics);
        // Graphics are collected in drawing order, so each later hit replaces an earlier one and
        // the topmost remains.
        Engine::Graphic* last = nullptr;
        for (Engine::Graphic* graphic : graphics)
            if (graphic->raycastTarget && graphic->ContainsScreenPoint(screen)) last = graphic;
        // The first canvas with a hit settles the matter; those drawn beneath it are not asked.
        if (last) return last;
    }
    return nullptr;
}

// Compares the event system's raycast with the plain definition above over a grid of points. The
// scene gathers the layouts in which a quicker search could go wrong: turned and scaled parents,
// nested and hidden canvases, safe areas, sorting and world space.
TEST_F(EventSystemTest, ThePointerIsOverWhatEachGraphicsOwnTestSaysAcrossTheScreen) {
    // Anchors are fractions of the parent and offsets are added to them. Anchors 0 to 1 with
    // offsets 5 and -5 fill the parent less a border of 5; equal anchors with offsets -60 and 60
    // give a fixed width of 120.
    auto image = [this](const char* name, Engine::Transform& parent, glm::vec2 anchorMin, glm::vec2 anchorMax,
                        glm::vec2 offsetMin, glm::vec2 offsetMax) -> Engine::GameObject& {
        Engine::GameObject& object = runtime.CreateGameObject(name, &parent);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.anchorMin = anchorMin;
        rect.anchorMax = anchorMax;
        rect.offsetMin = offsetMin;
        rect.offsetMax = offsetMax;
        object.AddComponent<Engine::Image>();
        return object;
    };
    Engine::Transform& screen = canvasObject.GetTransform();
    // A turned, shrunk panel with stretched children and a child turned the other way.
    Engine::GameObject& panel = image("panel", screen, {0.1f, 0.2f}, {0.9f, 0.7f}, {0, 0}, {0, 0});
    // A turned rectangle does not fill its upright bounding box, so a test by bounds alone would
    // disagree with the exact one near the corners.
    panel.GetTransform().SetLocalEulerAngles({0, 0, 25});
    panel.GetTransform().SetLocalScale({0.8f, 1.1f, 1});
    image("fill", panel.GetTransform(), {0, 0}, {1, 0.5f}, {10, 10}, {-10, 0});
    Engine::GameObject& badge = image("badge", panel.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-60, -40}, {60, 40});
    badge.GetTransform().SetLocalEulerAngles({0, 0, -50});
    // A plain object between rectangles: its children are laid out as if at a parent of no size.
    Engine::GameObject& plain = runtime.CreateGameObject("plain", &panel.GetTransform());
    image("under plain", plain.GetTransform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {-30, -30}, {30, 30});
    // Nested canvases: one shown, one disabled; an inactive object; a graphic the pointer passes through.
    Engine::GameObject& shown = image("shown nest", screen, {0, 0.6f}, {0.5f, 1}, {0, 0}, {0, 0});
    shown.AddComponent<Engine::Canvas>();
    image("in shown nest", shown.GetTransform(), {0.2f, 0.2f}, {0.8f, 0.8f}, {0, 0}, {0, 0});
    Engine::GameObject& hidden = image("hidden nest", screen, {0.5f, 0.6f}, {1, 1}, {0, 0}, {0, 0});
    // The canvas is on the same object as the image, so disabling it must hide "hidden nest"
    // itself as well as its child; neither name is in the expected list.
    hidden.AddComponent<Engine::Canvas>().SetEnabled(false);
    image("in hidden nest", hidden.GetTransform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    image("inactive", screen, {0, 0}, {0.3f, 0.3f}, {0, 0}, {0, 0}).SetActive(false);
    image("through", screen, {0.6f, 0}, {1, 0.4f}, {0, 0}, {0, 0}).GetComponent<Engine::Image>()->raycastTarget = false;
    // A panel on the safe area of a phone with a notch, and a button inside it.
    runtime.GetScreen().safeInsets = {.left = 30, .right = 10, .top = 90, .bottom = 40};
    Engine::GameObject& safe = image("safe", screen, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    safe.GetComponent<Engine::RectTransform>()->followsSafeArea = true;
    // The panel covers nearly the whole screen and is drawn late, so as a target it would take the
    // hits meant for what lies beneath. Of the grid's 540 by 960 the insets leave 500 by 830, and
    // the child gets 150 by 83 of that.
    safe.GetComponent<Engine::Image>()->raycastTarget = false;
    image("in safe", safe.GetTransform(), {0.7f, 0.9f}, {1, 1}, {0, 0}, {0, 0});
    // A second screen canvas drawn over the first, and a world-space canvas in front of a camera.
    Engine::GameObject& over = runtime.CreateGameObject("over");
    over.AddComponent<Engine::RectTransform>();
    over.AddComponent<Engine::Canvas>().sortingOrder = 2;
    image("over", over.GetTransform(), {0.4f, 0.4f}, {0.6f, 0.9f}, {0, 0}, {0, 0});
    Engine::GameObject& eye = runtime.CreateGameObject("camera");
    eye.AddComponent<Engine::Camera>().isMain = true;
    eye.GetTransform().SetPosition({0, 0, -10});
    Engine::GameObject& world = runtime.CreateGameObject("world");
    world.AddComponent<Engine::RectTransform>().Set({0.5f, 0.5f}, {0, 0}, {200, 100});
    world.AddComponent<Engine::Canvas>().renderMode = Engine::CanvasRenderMode::WorldSpace;
    // Brings the 200 by 100 rectangle down to 4 by 2 world units, a size that suits a camera ten
    // units away.
    world.GetTransform().SetLocalScale({0.02f, 0.02f, 0.02f});
    world.GetTransform().SetLocalEulerAngles({0, 30, 10});
    image("sign", world.GetTransform(), {0, 0}, {1, 1}, {5, 5}, {-5, -5});

    std::vector<std::string> differences;
    // Guards against an empty success: if both sides found nothing anywhere they would agree at
    // every point, so the names that were hit are checked too.
    std::vector<std::string> seen;
    // Steps of 9 give 60 columns and 107 rows, 6420 points in all. A graphic thinner than a step
    // could slip between them.
    for (float x = 2; x < 540; x += 9) {
        for (float y = 3; y < 960; y += 9) {
            const Engine::Graphic* expected = EachGraphicTestedOnItsOwn(runtime, {x, y});
            const Engine::Graphic* found = events.Raycast({x, y});
            if (found != expected)
                differences.push_back(std::to_string(x) + "," + std::to_string(y) + ": " +
                                      (found ? found->Name() : "nothing") + " instead of " +
                                      (expected ? expected->Name() : "nothing"));
            if (expected && std::find(seen.begin(), seen.end(), expected->Name()) == seen.end())
                seen.push_back(expected->Name());
        }
    }
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty vector.
    EXPECT_TRUE(differences.empty()) << differences.size() << " points differ, the first: " << differences.front();
    // The grid reaches every graphic that can be hit.
    std::sort(seen.begin(), seen.end());
    // Sorted, so the order in which the grid meets them does not matter. The names left out are
    // the hidden nest and its child, "inactive", and the two that let the pointer through,
    // "through" and "safe".
    EXPECT_EQ(seen, (std::vector<std::string>{"badge", "fill", "in safe", "in shown nest", "over", "panel",
                                              "shown nest", "sign", "under plain"}));
}

TEST_F(EventSystemTest, SwappingTheClickEventHandsClicksToTheNewOne) {
    auto& button = MakeButton({100, 100}, {100, 50});
    auto replacement = std::make_shared<Engine::ButtonClickedEvent>();
    int replaced = 0;
    replacement->Add([&] { ++replaced; });
    button.SetOnClick(replacement);
    Click({100, 100}, {100, 100});
    EXPECT_EQ(replaced, 1);
    // The listener added by MakeButton belongs to the event that was replaced. An empty log shows
    // that the old event is no longer raised.
    EXPECT_TRUE(log.empty());
}

TEST_F(EventSystemTest, ASliderClampsItsValueAndFollowsADrag) {
    Engine::GameObject& object = runtime.CreateGameObject("Slider", &canvasObject.GetTransform());
    // Centred at 200 and 200 wide, the slider runs from x = 100 to x = 300. Pointer positions
    // below turn into values as (x - 100) / 200.
    object.AddComponent<Engine::RectTransform>().Set({0, 0}, {200, 100}, {200, 20});
    object.AddComponent<Engine::Image>();
    Engine::GameObject& fill = runtime.CreateGameObject("Fill", &object.GetTransform());
    auto& fillRect = fill.AddComponent<Engine::RectTransform>();
    fillRect.Stretch();
    auto& slider = object.AddComponent<Engine::Slider>();
    slider.fillRect = &fillRect;
    std::vector<float> values;
    slider.OnValueChanged.Add([&](float v) { values.push_back(v); });
    // The direct SetValue calls do not need this, but the press further down does.
    Settle();

    slider.SetValue(2.0f);
    // The request for 2 is cut to the top of the range, and the fill's right anchor follows the
    // value kept, not the one asked for.
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_FLOAT_EQ(fillRect.anchorMax.x, 1.0f);
    slider.SetValue(1.0f);  // no change, no event
    EXPECT_EQ(values, (std::vector<float>{1.0f}));

    input.MoveMouse({150, 100});  // a quarter along
    input.PressKey(KeyCode::Mouse0);
    runtime.Frame(TestSupport::kFrame);
    EXPECT_NEAR(slider.Value(), 0.25f, 1e-4f);
    // The key is still held from the earlier press, so this move is a drag: (250 - 100) / 200 =
    // 0.75.
    input.MoveMouse({250, 100});
    runtime.Frame(TestSupport::kFrame);
    EXPECT_NEAR(slider.Value(), 0.75f, 1e-4f);
    EXPECT_NEAR(fillRect.anchorMax.x, 0.75f, 1e-4f);
}

// What the back key relies on to press only the close button a tap could reach.
TEST_F(EventSystemTest, AControlIsReachableOnlyWhileATapOnItsMiddleWouldClickIt) {
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table capture nothing and get all they
        // may change as arguments.
        void (*change)(Engine::Button& button, Engine::GameObject& cover, Engine::Canvas& panel);
        bool reachable;
    };
    const Case cases[] = {
        {"shown", [](Engine::Button&, Engine::GameObject&, Engine::Canvas&) {}, true},
        {"panel hidden", [](Engine::Button&, Engine::GameObject&, Engine::Canvas& panel) { panel.SetEnabled(false); }, false},
        {"inactive", [](Engine::Button& b, Engine::GameObject&, Engine::Canvas&) { b.GetGameObject().SetActive(false); }, false},
        {"not interactable", [](Engine::Button& b, Engine::GameObject&, Engine::Canvas&) { b.SetInteractable(false); }, false},
        {"covered", [](Engine::Button&, Engine::GameObject& cover, Engine::Canvas&) { cover.SetActive(true); }, false},
    };
    // Each case builds its own panel, button and cover, so a change made for one cannot carry over
    // into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::GameObject& panelObject = runtime.CreateGameObject("Panel", &canvasObject.GetTransform());
        // Spans 0 to 400 both ways. Its corner coincides with the canvas's, so the button's centre
        // of (100, 100) is the same point on the screen.
        panelObject.AddComponent<Engine::RectTransform>().Set({0, 0}, {200, 200}, {400, 400});
        auto& panel = panelObject.AddComponent<Engine::Canvas>();
        Engine::Button& button = MakeButton({100, 100}, {80, 40}, &panelObject.GetTransform());
        // A backdrop drawn over the whole panel, as a panel opened on top has.
        Engine::GameObject& cover = runtime.CreateGameObject("Cover", &canvasObject.GetTransform());
        cover.AddComponent<Engine::RectTransform>().Set({0, 0}, {200, 200}, {400, 400});
        cover.AddComponent<Engine::Image>();
        // Hidden in every case but "covered", which shows it. Being made after the panel, it is
        // then drawn over the button.
        cover.SetActive(false);
        Settle();
        // Applied after settling and with no frame in between, so the answer must reflect the
        // present state. In the "covered" case a backdrop that has only just appeared must already
        // block the button.
        c.change(button, cover, panel);
        EXPECT_EQ(events.IsReachable(button.GetGameObject()), c.reachable);
        // Removed at once, because a panel or cover left in place would lie over the next case's
        // button.
        runtime.DestroyImmediate(panelObject);
        runtime.DestroyImmediate(cover);
    }
}

// A button that opens where the finger was already going (a start control over the purchase
// buttons) must not take the tap meant for what was there: a press on a control that appeared
// less than the settle time ago goes nowhere, not even to what lies beneath it.
TEST_F(EventSystemTest, AControlThatHasJustAppearedTakesNoPressAndLetsNoneThrough) {
    auto& below = MakeButton({100, 100}, {100, 100});
    // A click on this button logs "click" and "below", while one on the upper button logs "click"
    // alone. That is how the checks below tell which one took a tap.
    below.OnClick().Add([this] { log.push_back("below"); });
    auto& above = MakeButton({100, 100}, {100, 100});
    above.GetGameObject().SetActive(false);
    // The upper button is inactive here, so this wait counts for the lower one only.
    Settle();
    // Unlike Click, this does not settle first, which would defeat the purpose of the test.
    const auto tap = [this] {
        input.MoveMouse({100, 100});
        input.PressKey(KeyCode::Mouse0);
        runtime.Frame(TestSupport::kFrame);
        input.ReleaseKey(KeyCode::Mouse0);
        runtime.Frame(TestSupport::kFrame);
    };
    above.GetGameObject().SetActive(true);
    runtime.Frame(TestSupport::kFrame);  // it shows from this frame on
    EXPECT_FALSE(events.IsReachable(above.GetGameObject()));
    tap();
    EXPECT_TRUE(log.empty()) << "neither the new button nor the one beneath";
    EXPECT_EQ(events.CurrentSelectedGameObject(), nullptr);

    // Still short of the settle time: no press.
    for (double waited = 3 * TestSupport::kFrame; waited < Engine::EventSystem::kSettleSeconds - 0.05; waited += TestSupport::kFrame)
        runtime.Frame(TestSupport::kFrame);
    // The wait above starts counting at three frames, one for showing the button and two for the
    // first tap, and stops about 0.05 seconds short of the settle time.
    tap();
    EXPECT_TRUE(log.empty());
    // At most 0.05 seconds were left before the last tap, which has itself used two frames, so
    // this step takes the button past the settle time.
    runtime.Frame(0.05f);
    EXPECT_TRUE(events.IsReachable(above.GetGameObject()));
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"click"})) << "settled, it takes the tap";

    // Hidden with its canvas and shown again, it has appeared anew.
    log.clear();
    // The new canvas is on the button's own object, so switching it off hides the button while the
    // object stays active.
    auto& panel = above.GetGameObject().AddComponent<Engine::Canvas>();
    panel.SetEnabled(false);
    // A frame passes while the button is hidden, so that there is a gap in its showing.
    runtime.Frame(TestSupport::kFrame);
    panel.SetEnabled(true);
    tap();
    // Nothing from the lower button either: a control showing anew blocks the press just as it did
    // the first time.
    EXPECT_TRUE(log.empty());
    Settle();
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"click"}));
}

}  // namespace
