#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

namespace {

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

void ExpectCorner(glm::vec3 actual, glm::vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(UILayoutTest, TheCanvasScalesWithTheScreen) {
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
    runtime.GetScreen().width = 1080;
    runtime.GetScreen().height = 1920;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 2.0f);
    EXPECT_EQ(canvas.Size(), glm::vec2(540, 960));
    // A wider screen: width and height ratios 2 and 1 blend halfway in log space.
    runtime.GetScreen().height = 960;
    EXPECT_NEAR(canvas.ScaleFactor(), std::sqrt(2.0f), 1e-5f);
    canvas.matchWidthOrHeight = 1.0f;
    EXPECT_FLOAT_EQ(canvas.ScaleFactor(), 1.0f);
}

TEST_F(UILayoutTest, AnchorsOffsetsAndPivotPlaceRectanglesInScreenPixels) {
    runtime.GetScreen() = {1080, 1920, 320.0f};
    auto& top = Rect("Top");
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
    box.SetRotation(0.0f);
    box.SetScale({2.0f, 3.0f, 1.0f});
    corners = box.GetWorldCorners();
    ExpectCorner(corners[0], {270 - 100, 480 - 30});
    EXPECT_EQ(box.Size(), glm::vec2(100, 20)) << "scale leaves the layout size alone";
}

TEST_F(UILayoutTest, LocalPositionMovesTheAnchoredPosition) {
    auto& knob = Rect("Knob");
    knob.Set({0.5f, 0.5f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    knob.SetLocalPosition({45.0f, 0.0f});
    EXPECT_EQ(knob.AnchoredPosition(), glm::vec2(45, 0));
    EXPECT_EQ(knob.LocalPosition(), glm::vec2(45, 0)) << "relative to the canvas's centre pivot";
}

TEST_F(UILayoutTest, DisabledNestedCanvasesAndInactiveObjectsAreNotDrawn) {
    auto& panel = Rect("Panel");
    panel.Stretch();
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
    EXPECT_NEAR((left + right) * 0.5f, 270.0f, 4.0f) << "centred";

    text.text = "one two three four five six seven";
    text.fontSize = 30.0f;
    EXPECT_GT(text.PreferredSize(300.0f).y, text.PreferredSize().y * 1.5f) << "wraps at the width";
}

}  // namespace
