// A shaped image (rounded, raised on an edge, lit from above) as its triangles show it: inside its
// rectangle with its corners cut round, its face over a darker edge, sinking while pressed, grey
// and still opaque while disabled, and a bar fill that keeps the shape.

#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIDrawList.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace {

struct Shaped {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::GameObject& canvas = runtime.CreateGameObject("Canvas");
    Engine::GameObject& object = runtime.CreateGameObject("Button", &canvas.GetTransform());
    Engine::Image* image = nullptr;
    Engine::Button* button = nullptr;

    Shaped() {
        runtime.GetScreen() = {540, 960, 160.0f, {}};
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        // 200 x 80 canvas units (pixels, at this screen's scale of 1), its corner at (100, 100).
        object.AddComponent<Engine::RectTransform>().Set({0.0f, 0.0f}, {100.0f, 100.0f}, {200.0f, 80.0f}, {0.0f, 0.0f});
        image = &object.AddComponent<Engine::Image>();
        image->color = {0.9f, 0.5f, 0.1f, 1.0f};
        image->cornerRadius = 14.0f;
        image->depth = 6.0f;
        image->shine = 0.16f;
        button = &object.AddComponent<Engine::Button>();
    }
    Engine::UIDrawList Draw() const {
        Engine::UIDrawList list;
        canvas.GetComponent<Engine::Canvas>()->Build(list);
        return list;
    }
};

// The lowest and highest y of the vertices drawn at full strength.
std::pair<float, float> OpaqueRange(const Engine::UIDrawList& list, size_t from, size_t to) {
    float low = 1e9f, high = -1e9f;
    for (size_t i = from; i < to; ++i)
        if (list.vertices[i].color.a > 0.99f) {
            low = std::min(low, list.vertices[i].position.y);
            high = std::max(high, list.vertices[i].position.y);
        }
    return {low, high};
}

TEST(ShapedImage, StaysInItsRectangleWithItsCornersCutRound) {
    const Shaped shaped;
    const Engine::UIDrawList list = shaped.Draw();
    ASSERT_FALSE(list.vertices.empty());
    const float feather = 1.0f;
    // Nothing shown nearer a corner than the curve: r (sqrt 2 - 1) from it, less the soft edge.
    const float clear = 14.0f * (std::sqrt(2.0f) - 1.0f) - feather;
    for (const Engine::UIVertex& vertex : list.vertices) {
        const glm::vec2 at{vertex.position};
        EXPECT_GE(at.x, 100.0f - feather);
        EXPECT_LE(at.x, 300.0f + feather);
        EXPECT_GE(at.y, 100.0f - feather);
        EXPECT_LE(at.y, 180.0f + feather);
        if (vertex.color.a <= 0.0f) continue;  // the soft edge fades out over the curve
        for (const glm::vec2 corner : {glm::vec2{100, 100}, glm::vec2{300, 100}, glm::vec2{100, 180}, glm::vec2{300, 180}}) {
            EXPECT_GE(glm::distance(at, corner), clear) << at.x << ", " << at.y;
        }
    }
    // Every triangle is one of the list's, in one batch with plain fills.
    EXPECT_EQ(list.indices.size() % 3, 0u);
    EXPECT_EQ(list.batches.size(), 1u);
}

TEST(ShapedImage, ItsFaceStandsOnADarkerEdgeAndSinksOntoItWhilePressed) {
    Shaped shaped;
    const Engine::UIDrawList raised = shaped.Draw();
    // Two shapes: the edge first (the whole rectangle), the face over it.
    const size_t half = raised.vertices.size() / 2;
    const auto [edgeLow, edgeHigh] = OpaqueRange(raised, 0, half);
    const auto [faceLow, faceHigh] = OpaqueRange(raised, half, raised.vertices.size());
    EXPECT_NEAR(faceLow - edgeLow, 6.0f, 0.01f) << "the face stands the depth above the edge's bottom";
    EXPECT_NEAR(edgeHigh, faceHigh, 0.01f);
    EXPECT_LT(raised.vertices[1].color.r, raised.vertices[half + 1].color.r) << "the edge is darker than the face";

    shaped.button->OnPointerDown({});
    const Engine::UIDrawList pressed = shaped.Draw();
    const auto [pressedLow, pressedHigh] = OpaqueRange(pressed, half, pressed.vertices.size());
    EXPECT_NEAR(faceLow - pressedLow, 4.5f, 0.01f) << "three quarters of the depth down";
    EXPECT_NEAR(faceHigh - pressedHigh, 4.5f, 0.01f);
    shaped.button->OnPointerUp({});
    EXPECT_NEAR(OpaqueRange(shaped.Draw(), half, raised.vertices.size()).first, faceLow, 0.01f);
}

TEST(ShapedImage, DisabledItTurnsGreyAndStaysOpaque) {
    Shaped shaped;
    shaped.button->SetInteractable(false);
    const Engine::UIDrawList list = shaped.Draw();
    for (const Engine::UIVertex& vertex : list.vertices) {
        if (vertex.color.a <= 0.0f) continue;  // the soft edge
        EXPECT_FLOAT_EQ(vertex.color.a, 1.0f) << "nothing behind shows through a disabled button";
        const float spread = std::max({vertex.color.r, vertex.color.g, vertex.color.b}) -
                             std::min({vertex.color.r, vertex.color.g, vertex.color.b});
        EXPECT_LT(spread, 0.2f) << "grey, not orange";
    }
}

TEST(ShapedImage, ABarFillKeepsTheShapeOverItsShownShare) {
    Shaped shaped;
    shaped.image->depth = 0.0f;
    shaped.image->type = Engine::ImageType::Filled;
    shaped.image->fillMethod = Engine::FillMethod::Horizontal;
    shaped.image->fillAmount = 0.25f;
    const Engine::UIDrawList list = shaped.Draw();
    ASSERT_FALSE(list.vertices.empty());
    for (const Engine::UIVertex& vertex : list.vertices) EXPECT_LE(vertex.position.x, 150.0f + 1.0f);
    shaped.image->fillAmount = 0.0f;
    EXPECT_TRUE(shaped.Draw().vertices.empty()) << "nothing shown of an empty bar";
}

}  // namespace
