/*
 * Checks the UI layout from the screen's size down to the drawn vertices. The fixture builds a
 * runtime with a root canvas, and the tests hang their rectangles under it. Anchors, offsets and
 * pivots are given in canvas units, and the canvas's scale factor turns them into screen pixels
 * counted from the bottom-left. Most results are read straight after a change; the safe-area
 * preview is read after a frame has run. Drawing is checked through the vertices that Build puts
 * in a list. The tests of text are skipped where their font is not installed.
 */
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaPreview.h"
#include "engine/ui/Text.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The members depend on this order: the runtime creates the object, which then gets its rectangle
// and its canvas. Tests that set no screen rely on a start at 540 x 960, where the scale is 1 and
// the centre lies at (270, 480).
class UILayoutTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::GameObject& canvasObject = runtime.CreateGameObject("Canvas");
    Engine::RectTransform& canvasRect = canvasObject.AddComponent<Engine::RectTransform>();
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();

    Engine::RectTransform& Rect(std::string_view name, Engine::Transform* parent = nullptr) {
        return runtime.CreateGameObject(name, parent ? parent : &canvasObject.GetTransform()).AddComponent<Engine::RectTransform>();
    }
};

// Callers pass corner 0 for the bottom-left and corner 2 for the top-right. Only x and y are
// compared, with room for float rounding.
void ExpectCorner(glm::vec3 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// By default the scale is the smaller of safe width / 540 and safe height / 960, and the canvas is
// the whole screen divided by it. The tablet's ratios are 1.42 and 1.07, so 768 x 1024 becomes 720
// x 960. The 16:9 phone with a notch scales by 900 / 960 = 0.9375, so 540 x 960 becomes 576 x
// 1024.
TEST_F(UILayoutTest, TheCanvasScalesWithTheScreen) {
    struct Case {
        const char* screen;
        int width, height;
        Engine::ScreenInsets insets;
        float expandScale;   // the reference 540 x 960 just fits the safe area
        glm::vec2 canvasSize;
    };
    const std::vector<Case> cases{
        {"the reference", 540, 960, {}, 1.0f, {540, 960}},
        {"twice the reference", 1080, 1920, {}, 2.0f, {540, 960}},
        {"a 19.5:9 phone: the width holds, the height gains", 540, 1170, {}, 1.0f, {540, 1170}},
        {"a 3:4 tablet: the height holds, the width gains", 768, 1024, {}, 1024.0f / 960.0f, {720, 960}},
        {"a notch and a gesture bar leave 960 of 1170", 540, 1170, {.top = 130.0f, .bottom = 80.0f}, 1.0f, {540, 1170}},
        {"a 16:9 phone with a notch shrinks to fit 960 in its safe height", 540, 960, {.top = 60.0f}, 900.0f / 960.0f,
         {540.0f * 960.0f / 900.0f, 960.0f * 960.0f / 900.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        runtime.GetScreen().width = c.width;
        runtime.GetScreen().height = c.height;
        runtime.GetScreen().safeInsets = c.insets;
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.expandScale);
        EXPECT_NEAR(canvas.Size().x, c.canvasSize.x, 1e-3f);
        EXPECT_NEAR(canvas.Size().y, c.canvasSize.y, 1e-3f);
        const Engine::UIRect safe = canvas.SafeRect();
        // Whatever the shape of the screen, a layout made for the reference size must fit inside
        // the safe area.
        EXPECT_GE(safe.size.x, 540.0f - 1e-3f);
        EXPECT_GE(safe.size.y, 960.0f - 1e-3f);
    }

    // Blending the ratios: a wider screen with width and height ratios 2 and 1 scales halfway in
    // log space; matching the height alone keeps 1.
    runtime.GetScreen() = {1080, 960, 160.0f};
    canvas.screenMatchMode = Engine::ScreenMatchMode::MatchWidthOrHeight;
    // The blend is still at its default here: 2^0.5 * 1^0.5 = 1.414, where a plain average of the
    // two ratios would give 1.5.
    EXPECT_NEAR(canvas.ScaleFactor(), std::sqrt(2.0f), 1e-5f);
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
}

// No frame runs between changing the screen and reading the corners, so the rectangle has to be
// worked out from the current screen when it is asked for.
TEST_F(UILayoutTest, ASafeAreaRectangleIsTheScreenInsideItsInsetsAndFollowsItAtOnce) {
    auto& panel = Rect("Panel");
    panel.Stretch();
    auto& safe = Rect("Safe", &panel.GetTransform());
    safe.followsSafeArea = true;
    safe.Set({0.5f, 0.5f}, {100.0f, 100.0f}, {10.0f, 10.0f});  // ignored while it follows the safe area
    auto& corner = Rect("Corner", &safe.GetTransform());
    // The pivot (1, 1) makes the offset name the top-right corner, which sits 10 units in from the
    // safe area's own.
    corner.Set({1.0f, 1.0f}, {-10.0f, -10.0f}, {20.0f, 20.0f}, {1.0f, 1.0f});

    struct Case {
        const char* screen;
        Engine::Screen size;
        Engine::ScreenInsets reserved;  // an overlay's own
        glm::vec2 low, high;            // the safe rectangle's corners in pixels
    };
    // Reserved insets add to the screen's: 48 + 75 = 123 under the banner. On the 1200 x 2600
    // screen the sides leave 1120, so the scale is 1120 / 540 = 2.07 and the corner rectangle sits
    // about 20.7 pixels inside.
    const std::vector<Case> cases{
        {"no insets", {540, 960, 160.0f, {}}, {}, {0, 0}, {540, 960}},
        {"a notch and a gesture bar", {540, 1170, 160.0f, {.top = 70.0f, .bottom = 48.0f}}, {}, {0, 48}, {540, 1100}},
        {"rounded corners at the sides, twice the pixels", {1200, 2600, 320.0f, {.left = 50.0f, .right = 30.0f}}, {},
         {50, 0}, {1170, 2600}},
        {"a banner kept above the gesture bar", {540, 1170, 160.0f, {.bottom = 48.0f}}, {.bottom = 75.0f}, {0, 123},
         {540, 1170}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        runtime.GetScreen() = c.size;
        // Has to follow the assignment above, which replaces the whole screen and with it the
        // reserved insets.
        runtime.GetScreen().reservedInsets = c.reserved;
        const auto corners = safe.GetWorldCorners();
        ExpectCorner(corners[0], c.low);
        ExpectCorner(corners[2], c.high);
        // What is anchored to the safe area's corner stays inside it.
        ExpectCorner(corner.GetWorldCorners()[2], c.high - glm::vec2{10.0f, 10.0f} * canvas.ScaleFactor());
    }
    // Set was called while the flag was on, so this also shows that its values were kept and not
    // dropped.
    safe.followsSafeArea = false;
    EXPECT_EQ(safe.Size(), glm::vec2(10, 10)) << "its own anchors and offsets again";
}

TEST_F(UILayoutTest, AnchorsOffsetsAndPivotPlaceRectanglesInScreenPixels) {
    runtime.GetScreen() = {1080, 1920, 320.0f};
    auto& top = Rect("Top");
    // No pivot is passed, so the rectangle is centred on its point, (270, 890), and spans x 70 to
    // 470 and y 860 to 920 in canvas units.
    top.Set({0.5f, 1.0f}, {0.0f, -70.0f}, {400.0f, 60.0f});
    const auto corners = top.GetWorldCorners();
    // Canvas units (540 x 960) times the scale of 2.
    ExpectCorner(corners[0], {(270 - 200) * 2.0f, (960 - 70 - 30) * 2.0f});
    ExpectCorner(corners[2], {(270 + 200) * 2.0f, (960 - 70 + 30) * 2.0f});

    auto& inset = Rect("Inset", &top.GetTransform());
    inset.Stretch(10.0f);
    EXPECT_EQ(inset.Size(), glm::vec2(380, 40));
    ExpectCorner(inset.GetWorldCorners()[0], {(270 - 190) * 2.0f, (960 - 70 - 20) * 2.0f});

    // A pivot at the bottom-left: the anchored position names that corner.
    auto& corner = Rect("Corner");
    corner.Set({0.0f, 0.0f}, {20.0f, 30.0f}, {100.0f, 50.0f}, {0.0f, 0.0f});
    ExpectCorner(corner.GetWorldCorners()[0], {40.0f, 60.0f});
    // Axis 1 is the height. The rectangle grows upwards from 50 to 80, because the pivot at the
    // bottom-left stays where it is.
    corner.SetSizeWithCurrentAnchors(1, 80.0f);
    EXPECT_EQ(corner.Size(), glm::vec2(100, 80));
    ExpectCorner(corner.GetWorldCorners()[0], {40.0f, 60.0f});
}

TEST_F(UILayoutTest, RotationAndScaleTurnAndGrowAboutThePivot) {
    auto& box = Rect("Box");
    box.Set({0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, 20.0f});
    box.SetRotation(90.0f);
    EXPECT_NEAR(box.Rotation(), 90.0f, 1e-3f);
    auto corners = box.GetWorldCorners();
    // Counter-clockwise: the bottom-left corner (-50, -10) goes to (10, -50) about the centre.
    ExpectCorner(corners[0], {270 + 10, 480 - 50});
    // The rotation is undone first so that the corners show the scale alone. Half of 100 x 20,
    // times 2 and 3, puts the corner 100 and 30 from the centre.
    box.SetRotation(0.0f);
    box.SetScale({2.0f, 3.0f, 1.0f});
    corners = box.GetWorldCorners();
    ExpectCorner(corners[0], {270 - 100, 480 - 30});
    EXPECT_EQ(box.Size(), glm::vec2(100, 20)) << "scale leaves the layout size alone";
}

TEST_F(UILayoutTest, TheDesktopsPreviewDrawsTheNotchAndTheGestureBarWhereTheInsetsAre) {
    Engine::SafeAreaPreview& preview = Engine::SafeAreaPreview::Install(runtime);
    // Has to find hidden parts too, since the test asks them for ActiveSelf.
    const auto part = [&](const char* name) -> Engine::GameObject& {
        return preview.GetTransform().Find(name)->GetGameObject();
    };
    const auto box = [&](const char* name) {
        const auto corners = part(name).GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return std::pair{glm::vec2{corners[0]}, glm::vec2{corners[2]}};
    };
    runtime.GetScreen() = {540, 1170, 160.0f, {.top = 70.0f, .bottom = 48.0f}};
    // The frame lets the preview take up the new insets. The notch then fills the top 70 of 1170,
    // y 1100 to 1170, and the gesture bar lies strictly inside the bottom 48. With no insets at
    // the sides, their parts stay hidden.
    runtime.Frame(TestSupport::kFrame);
    ASSERT_TRUE(part("Notch").ActiveSelf());
    const auto [notchLow, notchHigh] = box("Notch");
    EXPECT_NEAR(notchLow.y, 1100.0f, 1e-3f);
    EXPECT_NEAR(notchHigh.y, 1170.0f, 1e-3f);
    EXPECT_NEAR((notchLow.x + notchHigh.x) / 2.0f, 270.0f, 1e-3f);
    ASSERT_TRUE(part("GestureBar").ActiveSelf());
    const auto [barLow, barHigh] = box("GestureBar");
    EXPECT_GT(barLow.y, 0.0f);
    EXPECT_LT(barHigh.y, 48.0f);
    EXPECT_FALSE(part("Left").ActiveSelf());
    EXPECT_FALSE(part("Right").ActiveSelf());
    EXPECT_FALSE(part("Notch").GetComponent<Engine::Image>()->raycastTarget) << "the phone's parts take no taps";

    runtime.GetScreen().safeInsets = {};
    runtime.Frame(TestSupport::kFrame);
    for (const char* name : {"Notch", "GestureBar", "Left", "Right"}) EXPECT_FALSE(part(name).ActiveSelf()) << name;
}

TEST_F(UILayoutTest, LocalPositionMovesTheAnchoredPosition) {
    auto& knob = Rect("Knob");
    knob.Set({0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    // The knob's anchor and the canvas's pivot are both at the centre, which is why the local and
    // the anchored position agree here.
    knob.SetLocalPosition({45.0f, 0.0f});
    EXPECT_EQ(knob.AnchoredPosition(), glm::vec2(45, 0));
    EXPECT_EQ(knob.LocalPosition(), glm::vec2(45, 0)) << "relative to the canvas's centre pivot";
}

TEST_F(UILayoutTest, DisabledNestedCanvasesAndInactiveObjectsAreNotDrawn) {
    auto& panel = Rect("Panel");
    panel.Stretch();
    // This canvas is nested, so it is not listed among the roots. While enabled, its image is
    // collected by the outer canvas, in hierarchy order before Other; once disabled, it takes its
    // subtree out of the drawing.
    auto& panelCanvas = panel.GetGameObject().AddComponent<Engine::Canvas>();
    auto& image = Rect("Image", &panel.GetTransform()).GetGameObject().AddComponent<Engine::Image>();
    auto& other = Rect("Other").GetGameObject().AddComponent<Engine::Image>();
    std::vector<Engine::Graphic*> drawn;
    canvas.CollectGraphics(drawn);
    EXPECT_EQ(drawn, (std::vector<Engine::Graphic*>{&image, &other}));

    panelCanvas.SetEnabled(false);
    drawn.clear();
    canvas.CollectGraphics(drawn);
    EXPECT_EQ(drawn, (std::vector<Engine::Graphic*>{&other}));
    EXPECT_EQ(Engine::Canvas::RootCanvases(runtime), (std::vector<Engine::Canvas*>{&canvas}));

    // The image under the disabled canvas is still left out, so hiding Other leaves nothing to
    // draw.
    other.GetGameObject().SetActive(false);
    Engine::UIDrawList list;
    canvas.Build(list);
    EXPECT_TRUE(list.Empty());
}

TEST_F(UILayoutTest, FilledImagesDrawOnlyTheirShare) {
    auto& rect = Rect("Bar");
    rect.Set({0.0f, 0.0f}, {0.0f, 0.0f}, {200.0f, 10.0f}, {0.0f, 0.0f});
    auto& image = rect.GetGameObject().AddComponent<Engine::Image>();
    image.type = Engine::ImageType::Filled;
    // A quarter of 200 from the left ends at x = 50, which vertex 2 on the right edge shows. From
    // the right the same share starts at 200 - 50 = 150, seen in vertex 0 on the left edge. A fill
    // of 0 must add no vertices at all.
    image.fillAmount = 0.25f;
    Engine::UIDrawList list;
    canvas.Build(list);
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_NEAR(list.vertices[2].position.x, 50.0f, 1e-4f);
    image.fillOrigin = 1;  // from the right
    list.Clear();
    canvas.Build(list);
    EXPECT_NEAR(list.vertices[0].position.x, 150.0f, 1e-4f);
    image.fillAmount = 0.0f;
    list.Clear();
    canvas.Build(list);
    EXPECT_TRUE(list.Empty());
}

TEST_F(UILayoutTest, TextIsLaidOutHeadlessAndAligned) {
    auto& rect = Rect("Label");
    rect.Set({0.5f, 0.5f}, {0.0f, 0.0f}, {300.0f, 100.0f});
    auto& text = rect.GetGameObject().AddComponent<Engine::Text>();
    if (!Engine::FontLibrary{}.TextFont()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    text.text = "DAY 7";
    text.fontSize = 40.0f;
    const glm::vec2 size = text.PreferredSize();
    EXPECT_GT(size.x, 60.0f);
    EXPECT_LT(size.x, 200.0f);
    EXPECT_GT(size.y, 30.0f);

    Engine::UIDrawList list;
    canvas.Build(list);
    EXPECT_EQ(list.vertices.size(), 4u * 4u) << "four visible glyphs, the space draws nothing";
    float left = 1e9f, right = -1e9f;
    for (const auto& v : list.vertices) {
        left = std::min(left, v.position.x);
        right = std::max(right, v.position.x);
    }
    // Letter shapes do not fill their advance widths evenly, so the drawn part may sit a few
    // pixels off the box's centre.
    EXPECT_NEAR((left + right) * 0.5f, 270.0f, 4.0f) << "centred";

    text.text = "one two three four five six seven";
    text.fontSize = 30.0f;
    EXPECT_GT(text.PreferredSize(300.0f).y, text.PreferredSize().y * 1.5f) << "wraps at the width";
}

TEST_F(UILayoutTest, TextShrinksToFitItsBoxDownToItsSmallestSize) {
    if (!Engine::FontLibrary{}.TextFont()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
    struct Case {
        const char* label;
        std::string text;
        glm::vec2 box;
        bool wrap;
        float minimum;
        bool shrinks;    // drawn smaller than its size
        bool overflows;  // even at its smallest
    };
    // The 26-letter word has no space to wrap at and does not fit 60 x 40 even at the minimum of
    // 12, so it both shrinks and overflows.
    const std::vector<Case> cases{
        {"a short text keeps its size", "DAY 7", {300, 100}, false, 12, false, false},
        {"a six-digit amount in a counter", "987.65K", {120, 50}, false, 12, true, false},
        {"two lines in a box for two", "DAY 1\nCOMPLETED", {440, 130}, true, 12, false, false},
        {"two lines in a narrow box", "DAY 1\nCOMPLETED", {240, 130}, true, 12, true, false},
        {"a sentence wraps before it shrinks", "Every soldier fires twice as fast", {380, 110}, true, 12, false, false},
        {"a sentence in a low box shrinks", "Every soldier fires twice as fast for sixty seconds", {380, 40}, true, 12, true, false},
        {"a long word in a narrow box", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", {60, 40}, true, 12, true, true},
    };
    auto& rect = Rect("Label");
    auto& text = rect.GetGameObject().AddComponent<Engine::Text>();
    text.fontSize = 40.0f;
    // One text component serves all the cases, so whatever a case changes has to be set again or
    // restored for the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        rect.Set({0.5f, 0.5f}, {0.0f, 0.0f}, c.box);
        text.text = c.text;
        text.wrap = c.wrap;
        text.minFontSize = c.minimum;
        const float size = text.EffectiveFontSize();
        EXPECT_EQ(size < text.fontSize, c.shrinks) << "drawn at " << size;
        EXPECT_GE(size, c.minimum);
        EXPECT_EQ(text.Overflows(), c.overflows);
        const Engine::UIRect bounds = text.TextBounds();
        // A text that overflows keeps its smallest size and runs out of the box, so only the
        // fitting ones are held to it, with 1 unit of slack.
        if (!c.overflows) {
            EXPECT_LE(bounds.size.x, c.box.x + 1.0f);
            EXPECT_LE(bounds.size.y, c.box.y + 1.0f);
        }
        if (c.shrinks && !c.overflows) {
            // As large as fits: a little larger would not.
            text.shrinkToFit = false;
            // Two above the size found must already overflow, or the text was shrunk further than
            // needed. Shrinking is off meanwhile so that this size is used as given.
            text.fontSize = size + 2.0f;
            EXPECT_TRUE(text.Overflows()) << "at " << text.fontSize;
            text.fontSize = 40.0f;
            text.shrinkToFit = true;
        }
    }
    // Without shrinking, the counter's amount runs out of its box.
    rect.Set({0.5f, 0.5f}, {0.0f, 0.0f}, {120.0f, 50.0f});
    text.text = "987.65K";
    text.wrap = false;
    text.shrinkToFit = false;
    EXPECT_FLOAT_EQ(text.EffectiveFontSize(), 40.0f);
    EXPECT_TRUE(text.Overflows());
}

}  // namespace
