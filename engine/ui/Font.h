#pragma once
// A typeface rasterised on demand into the glyph atlas that every font in use shares (a white
// picture whose alpha is the glyph's coverage; see GlyphAtlas). Works headless: rasterising needs
// no GPU; the renderer uploads the atlas whenever it has changed. Sizes are in pixels; they are
// rounded and kept within 4 ... 256. Text is drawn with the text font; icons (GlyphIcon) with an
// icon font. Where the game finds its fonts: FontLibrary.

#include "engine/render/Texture.h"
#include "engine/ui/GlyphAtlas.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Font {
public:
    struct Glyph {
        glm::vec2 bearing{0.0f};  // from the pen on the baseline to the bitmap's top-left, +y up
        glm::vec2 size{0.0f};     // bitmap pixels
        float advance = 0.0f;     // pen movement
        glm::ivec2 atlasPosition{0};  // bitmap's top-left in the atlas
    };

    // A TrueType or OpenType file, read through the packaged-data layer (ReadPackagedFile: a
    // file of the phone's package, or an ordinary file); null and `error` on failure.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file, std::string& error);
    // Load(), once per file for the whole process while anyone holds the font, so that every
    // label (and every runtime of a test) fills one atlas.
    static std::shared_ptr<Font> Shared(const std::filesystem::path& file, std::string& error);

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // The glyph of `code` at `pixelSize`, rasterised on first use (a missing character gives the
    // font's replacement glyph).
    const Glyph& GetGlyph(char32_t code, int pixelSize);
    // Distance between baselines, and the baseline's distance below the top of a line.
    float LineHeight(int pixelSize);
    float Ascender(int pixelSize);
    // The lowest point of a line below the baseline, as a negative distance (0 for icon fonts).
    float Descender(int pixelSize);
    // Whether the font draws `code` itself (GetGlyph of a missing code gives the replacement glyph).
    bool HasGlyph(char32_t code) const;
    // Pen movement of a whole line (no wrapping).
    float MeasureLine(std::u32string_view line, int pixelSize);

    // The picture the glyphs are in (shared with the other fonts in use), and its size in pixels;
    // read them after GetGlyph, which may have grown the atlas.
    const std::shared_ptr<Texture>& Atlas() const { return atlas->Picture(); }
    glm::vec2 AtlasSize() const { return atlas->Size(); }

    // UTF-8 to code points; bad bytes become U+FFFD.
    static std::u32string Decode(std::string_view utf8);

private:
    struct Impl;
    Font();
    static int ClampSize(int pixelSize);

    std::unique_ptr<Impl> impl;
    std::map<std::pair<char32_t, int>, Glyph> glyphs;
    std::shared_ptr<GlyphAtlas> atlas;
};

}  // namespace Engine
