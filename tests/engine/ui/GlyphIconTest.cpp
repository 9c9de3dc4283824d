// Icons drawn from an icon font's glyphs: where and how large each layer lands, its colour, and
// what an image draws when its sprite names an icon, a picture or nothing known.

#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphIcon.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr char32_t kCircle = 0xe3a6;  // a round dot filling most of the em square
constexpr char32_t kHeart = 0xe87d;

struct Box {
    // Starts inside out, so that the first point taken in sets both corners. A box that has seen
    // no point has a negative size.
    glm::vec2 low{1e9f}, high{-1e9f};
    glm::vec2 Size() const { return high - low; }
    glm::vec2 Centre() const { return (low + high) * 0.5f; }
};

// The extent of the quad from `first` (four vertices a quad).
Box QuadBox(const Engine::UIDrawList& list, size_t quad) {
    // The argument counts quads, not vertices: quad 1 reads vertices 4 to 7. The list must hold
    // that many, so callers check its size first.
    Box box;
    for (size_t i = quad * 4; i < quad * 4 + 4; ++i) {
        box.low = glm::min(box.low, glm::vec2{list.vertices[i].position});
        box.high = glm::max(box.high, glm::vec2{list.vertices[i].position});
    }
    return box;
}

class GlyphIconTest : public ::testing::Test {
protected:
    void SetUp() override {
        font = Engine::FontLibrary{}.IconFont();
        if (!font) GTEST_SKIP() << "the icon font is not installed (fonts-material-design-icons-iconfont)";
        // Changed after the canvas has been created, but before anything is drawn. The scale of
        // two makes positions in pixels differ from those in canvas units, so mixing them up
        // shows.
        runtime.GetScreen().width = 1080;  // two pixels a canvas unit
        runtime.GetScreen().height = 1920;
    }

    // The last argument puts the pivot in the {0, 0} corner, so the position is that corner rather
    // than the centre. Size {100, 60} at {10, 20} covers 10 to 110 by 20 to 80 units.
    Engine::Image& ImageOf(glm::vec2 size, glm::vec2 position = {0.0f, 0.0f}) {
        auto& rect = runtime.CreateGameObject("Icon", &canvasObject.GetTransform()).AddComponent<Engine::RectTransform>();
        rect.Set({0.0f, 0.0f}, position, size, {0.0f, 0.0f});
        return rect.GetGameObject().AddComponent<Engine::Image>();
    }

    // Builds into a new list on every call, so the counts a test checks belong to that one
    // drawing.
    Engine::UIDrawList Drawn() {
        Engine::UIDrawList list;
        canvas.Build(list);
        return list;
    }

    // Declared ahead of the canvas members, which are initialised from it in this order.
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::GameObject& canvasObject = runtime.CreateGameObject("Canvas");
    Engine::RectTransform& canvasRect = canvasObject.AddComponent<Engine::RectTransform>();
    Engine::Canvas& canvas = canvasObject.AddComponent<Engine::Canvas>();
    std::shared_ptr<Engine::Font> font;
};

TEST_F(GlyphIconTest, TheIconFontHasItsGlyphsOnTheBaselineAndNoOthers) {
    EXPECT_TRUE(font->HasGlyph(kCircle));
    EXPECT_FALSE(font->HasGlyph(U'\u4e00')) << "no CJK in an icon font";
    // No descent and an ascent of the full size mean that the em square stands on the baseline.
    EXPECT_FLOAT_EQ(font->Descender(64), 0.0f);
    EXPECT_FLOAT_EQ(font->Ascender(64), 64.0f);
}

TEST_F(GlyphIconTest, AnImageNamingAnIconDrawsEachLayerSharpInTheCentredSquare) {
    Engine::SpriteLibrary::Of(runtime).AddIcon(
        "coin", {.font = font,
                 .layers = {{.code = kCircle, .color = {1.0f, 0.8f, 0.2f, 1.0f}},
                            {.code = kHeart, .color = {1.0f, 0.0f, 0.0f, 1.0f}, .scale = 0.5f, .offset = {0.25f, 0.0f}}}});
    Engine::Image& image = ImageOf({100.0f, 60.0f}, {10.0f, 20.0f});
    image.sprite = "coin";
    // Half transparent, while the layers are opaque, so the tint shows in the vertices' alpha.
    image.color = {1.0f, 1.0f, 1.0f, 0.5f};
    ASSERT_NE(image.ResolvedIcon(), nullptr);
    const Engine::UIDrawList list = Drawn();
    ASSERT_EQ(list.vertices.size(), 8u) << "one quad a layer";
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.batches[0].texture, font->Atlas()) << "drawn from the font's atlas";

    // The rectangle spans x 20 ... 220 and y 40 ... 160 in pixels; its square is 120 pixels across.
    const Box dot = QuadBox(list, 0);
    // The middle of the rectangle in pixels: (20 + 220) / 2 = 120 across and (40 + 160) / 2 = 100
    // up.
    EXPECT_NEAR(dot.Centre().x, 120.0f, 1.5f);
    EXPECT_NEAR(dot.Centre().y, 100.0f, 1.5f);
    // The dot fills about 5/6 of the em square, and is drawn at the pixels it was rasterised at.
    EXPECT_NEAR(dot.Size().x, 100.0f, 4.0f);
    // Equal to the glyph's own size at 120 pixels, so the quad is not stretched and the picture
    // stays sharp.
    EXPECT_FLOAT_EQ(dot.Size().x, font->GetGlyph(kCircle, 120).size.x);
    EXPECT_FLOAT_EQ(list.vertices[0].color.r, 1.0f);
    EXPECT_FLOAT_EQ(list.vertices[0].color.g, 0.8f);
    // The layer's alpha times the image's: 1.0 * 0.5.
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.5f) << "tinted by the image's colour";

    // Half as large, a quarter of the square to the right.
    const Box heart = QuadBox(list, 1);
    // The offset is a fraction of the whole square, not of the shrunken layer: 0.25 * 120 = 30
    // pixels.
    EXPECT_NEAR(heart.Centre().x, 120.0f + 30.0f, 2.0f);
    EXPECT_NEAR(heart.Centre().y, 100.0f, 3.0f);
    // At scale 0.5 the heart's em square is 60 pixels across, and the glyph fills most of it but
    // not all.
    EXPECT_LT(heart.Size().x, 60.0f);
    EXPECT_GT(heart.Size().x, 40.0f);
    // Vertex 4 is the first of the second quad, so the layers are drawn in the order they are
    // listed.
    EXPECT_FLOAT_EQ(list.vertices[4].color.g, 0.0f);
}

TEST_F(GlyphIconTest, AnImageDrawsWhatItsSpriteNames) {
    auto& library = Engine::SpriteLibrary::Of(runtime);
    // Two by two pixels of four bytes each need 16 bytes.
    const auto picture = Engine::Texture::Create(2, 2, std::vector<uint8_t>(16, 200));
    library.AddIcon("mark", {.font = font, .layers = {{.code = kCircle}}});
    Engine::Image& image = ImageOf({50.0f, 50.0f});

    // The cases run in order on one image and one library, and each builds on the state the last
    // one left. The picture case clears the texture set before it, and the last two rely on the
    // sprite still being "mark".
    struct Case {
        const char* what;
        // Needs std::function rather than a plain function pointer, because the lambdas capture
        // the image and the library.
        std::function<void()> arrange;
        std::shared_ptr<Engine::Texture> expected;  // null: the font's atlas
    };
    const std::vector<Case> cases{
        {"an icon", [&] { image.sprite = "mark"; }, nullptr},
        {"an unknown name: a plain rectangle", [&] { image.sprite = "nothing"; }, Engine::Texture::White()},
        {"a given texture over the icon", [&] { image.sprite = "mark"; image.texture = picture; }, picture},
        {"a picture added under the icon's name", [&] { image.texture = nullptr; library.Add("mark", picture); }, picture},
        {"an icon added again over the picture", [&] { library.AddIcon("mark", {.font = font, .layers = {{.code = kCircle}}}); },
         nullptr},
    };
    for (const Case& c : cases) {
        c.arrange();
        const Engine::UIDrawList list = Drawn();
        ASSERT_EQ(list.batches.size(), 1u) << c.what;
        // Null stands for the font's atlas, so the comparison picks the atlas when a case names no
        // texture.
        EXPECT_EQ(list.batches[0].texture, c.expected ? c.expected : font->Atlas()) << c.what;
        EXPECT_EQ(list.vertices.size(), 4u) << c.what;
    }
}

TEST_F(GlyphIconTest, AnIconWithoutFontOrRoomDrawsNothing) {
    const Engine::GlyphIcon fontless{.font = nullptr, .layers = {{.code = kCircle}}};
    const Engine::GlyphIcon icon{.font = font, .layers = {{.code = kCircle}}};
    // All three calls add to this one list, so it stays empty only if none of them draws anything.
    Engine::UIDrawList list;
    fontless.Populate(list, glm::mat4{1.0f}, {{0.0f, 0.0f}, {40.0f, 40.0f}}, 1.0f, {});
    // The square takes its side from the shorter edge, so a width of 0 leaves no room however tall
    // the rectangle is.
    icon.Populate(list, glm::mat4{1.0f}, {{0.0f, 0.0f}, {0.0f, 40.0f}}, 1.0f, {});
    // Font and room are both given here; the alpha of 0 is what leaves nothing to draw.
    icon.Populate(list, glm::mat4{1.0f}, {{0.0f, 0.0f}, {40.0f, 40.0f}}, 1.0f, {1.0f, 1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(list.Empty());
}

}  // namespace
