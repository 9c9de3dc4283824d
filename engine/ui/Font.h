#pragma once
// A typeface rasterised on demand into one shared glyph atlas (a white picture whose alpha is
// the glyph's coverage). Works headless: rasterising needs no GPU; the renderer uploads the
// atlas whenever it has grown. Sizes are in pixels; they are rounded and kept within 4 ... 256.
// Where the game finds its fonts: FontLibrary.

#include "engine/render/Texture.h"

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
    // Pen movement of a whole line (no wrapping).
    float MeasureLine(std::u32string_view line, int pixelSize);

    const std::shared_ptr<Texture>& Atlas() const { return atlas; }
    glm::vec2 AtlasSize() const { return {static_cast<float>(atlasWidth), static_cast<float>(atlasHeight)}; }

    // UTF-8 to code points; bad bytes become U+FFFD.
    static std::u32string Decode(std::string_view utf8);

private:
    struct Impl;
    Font();
    void Grow();
    static int ClampSize(int pixelSize);

    std::unique_ptr<Impl> impl;
    std::map<std::pair<char32_t, int>, Glyph> glyphs;
    std::shared_ptr<Texture> atlas;
    std::vector<uint8_t> pixels;  // RGBA, as in the atlas
    int atlasWidth = 512;
    int atlasHeight = 512;
    int shelfX = 1, shelfY = 1, shelfHeight = 0;
};

}  // namespace Engine
