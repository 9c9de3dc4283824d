// The glyph atlas that fonts share: glyphs packed without overlap, growth that keeps what was
// drawn, refusal when full, and text beside an icon drawn from one picture in one batch.

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Engine::GlyphAtlas;

// Reads the fourth byte of a pixel, with four bytes a pixel and rows stored one after another. In
// a picture 10 wide, {3, 2} is byte (2 * 10 + 3) * 4 + 3 = 95. The position must lie inside the
// picture, as nothing checks it.
uint8_t AlphaAt(const Engine::Texture& picture, glm::ivec2 at) {
    return picture.Pixels()[(static_cast<size_t>(at.y) * static_cast<size_t>(picture.Width()) + static_cast<size_t>(at.x)) * 4 + 3];
}

TEST(GlyphAtlas, PacksGlyphsApartAndGrowsKeepingThem) {
    GlyphAtlas atlas;
    // One alpha byte a pixel, all 200, so a copied glyph can be told from the empty picture's 0.
    const std::vector<uint8_t> block(100 * 100, 200);
    const auto first = atlas.Add(block.data(), 100, 100, 100);
    const auto second = atlas.Add(block.data(), 100, 100, 100);
    ASSERT_TRUE(first && second);
    EXPECT_GE(second->x, first->x + 100) << "side by side on a shelf";
    EXPECT_EQ(AlphaAt(*atlas.Picture(), *first), 200);
    EXPECT_EQ(AlphaAt(*atlas.Picture(), *first - glm::ivec2{1, 1}), 0) << "a gap around each glyph";

    // Fill past the first picture's height: it grows, and the first glyph is still there.
    const float startHeight = atlas.Size().y;
    std::optional<glm::ivec2> last;
    // Only the last result is kept: if the atlas refused it, the assertion below stops the test
    // before it is dereferenced.
    for (int i = 0; i < 60; ++i) last = atlas.Add(block.data(), 100, 100, 100);
    ASSERT_TRUE(last);
    EXPECT_GT(atlas.Size().y, startHeight);
    EXPECT_EQ(atlas.Picture()->Height(), static_cast<int>(atlas.Size().y));
    // The position handed out before the growth must still find the glyph, so growing may not move
    // anything. Picture() is asked again each time to read the grown picture.
    EXPECT_EQ(AlphaAt(*atlas.Picture(), *first), 200);
    EXPECT_EQ(AlphaAt(*atlas.Picture(), *last), 200);

    // Exactly the atlas's width is already too much, because the gap around a glyph needs room as
    // well.
    const std::vector<uint8_t> wide(static_cast<size_t>(GlyphAtlas::kWidth) * 2, 255);
    EXPECT_FALSE(atlas.Add(wide.data(), GlyphAtlas::kWidth, 2, GlyphAtlas::kWidth)) << "wider than the atlas";
    const std::vector<uint8_t> tall(static_cast<size_t>(GlyphAtlas::kMaxHeight + 10), 255);
    EXPECT_FALSE(atlas.Add(tall.data(), 1, GlyphAtlas::kMaxHeight + 10, 1)) << "taller than the atlas can grow";
}

// The two fonts come from separate temporary libraries and still have the same atlas, so the
// sharing goes beyond a single library.
TEST(GlyphAtlas, FontsInUseShareOneAndTheLastToGoTakesItAlong) {
    auto text = Engine::FontLibrary{}.TextFont();
    auto icons = Engine::FontLibrary{}.IconFont();
    if (!text || !icons) GTEST_SKIP() << "DejaVu Sans or the icon font is not installed";
    EXPECT_EQ(text->Atlas(), icons->Atlas());
    // A weak pointer watches the atlas without keeping it alive. The check at the end also needs
    // every other font in the process to be gone by then.
    const std::weak_ptr<Engine::Texture> picture = text->Atlas();
    text.reset();
    icons.reset();
    EXPECT_TRUE(picture.expired()) << "no font, no atlas";
}

TEST(GlyphAtlas, ALabelBesideItsIconDrawsInOneBatch) {
    auto icons = Engine::FontLibrary{}.IconFont();
    if (!icons || !Engine::FontLibrary{}.TextFont()) GTEST_SKIP() << "DejaVu Sans or the icon font is not installed";
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::GameObject& canvasObject = runtime.CreateGameObject("Canvas");
    canvasObject.AddComponent<Engine::RectTransform>();
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    Engine::SpriteLibrary::Of(runtime).AddIcon("coin", {.font = icons, .layers = {{.code = 0xe263}}});
    auto& iconRect = runtime.CreateGameObject("Icon", &canvasObject.GetTransform()).AddComponent<Engine::RectTransform>();
    // The icon covers x -80 to -40 from the centre and the label's rectangle -40 to 80, so they
    // meet without overlapping.
    iconRect.Set({0.5f, 0.5f}, {-60.0f, 0.0f}, {40.0f, 40.0f});
    iconRect.GetGameObject().AddComponent<Engine::Image>().sprite = "coin";
    auto& textRect = runtime.CreateGameObject("Amount", &canvasObject.GetTransform()).AddComponent<Engine::RectTransform>();
    textRect.Set({0.5f, 0.5f}, {20.0f, 0.0f}, {120.0f, 40.0f});
    textRect.GetGameObject().AddComponent<Engine::Text>().text = "1.5K";
    Engine::UIDrawList list;
    canvas.Build(list);
    // A batch has one texture, so a single batch means that the icon and the text were drawn from
    // the same picture.
    EXPECT_EQ(list.batches.size(), 1u);
    // Five quads of four vertices each: one for the icon and one for each character of "1.5K".
    EXPECT_EQ(list.vertices.size(), 4u * 5u) << "the icon and four glyphs";
}

}  // namespace
