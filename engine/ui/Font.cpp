/*
 * Rasterises glyphs with FreeType and caches their metrics and atlas positions per character and
 * size. Shared hands out one live Font per path and falls back on Load, which opens the face and
 * joins the shared atlas. GetGlyph fills the glyph cache, and MeasureLine goes through it. One
 * FreeType face serves every size, so each query that depends on size sets it first.
 */
#include "engine/ui/Font.h"

#include "engine/io/PackagedFile.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Engine {

// Owns the FreeType handles. Null handles are skipped, so a Load that stops halfway can drop the
// font, and the face is closed before its library and before the bytes it reads.
struct Font::Impl {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::vector<std::byte> file;  // the face reads from it for as long as it lives
    // Zero matches no clamped size, so the first SetSize reaches FreeType.
    int currentSize = 0;
    ~Impl() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    void SetSize(int size) {
        if (size == currentSize) return;
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        currentSize = size;
    }
};

Font::Font() : impl(std::make_unique<Impl>()) {}
Font::~Font() = default;

int Font::ClampSize(int pixelSize) { return std::clamp(pixelSize, 4, 256); }

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file, std::string& error) {
    std::shared_ptr<Font> font{new Font()};
    if (FT_Init_FreeType(&font->impl->library) != 0) {
        error = "the font library could not start";
        return nullptr;
    }
    std::string readError;
    auto bytes = ReadPackagedFile(file, readError);
    if (!bytes) {
        error = "the font " + file.string() + " " + readError;
        return nullptr;
    }
    // Moved to its final place before the face is opened, because FreeType keeps the pointer and
    // does not copy the bytes.
    font->impl->file = std::move(*bytes);
    if (FT_New_Memory_Face(font->impl->library, reinterpret_cast<const FT_Byte*>(font->impl->file.data()),
                           static_cast<FT_Long>(font->impl->file.size()), 0, &font->impl->face) != 0) {
        error = "the font " + file.string() + " is no TrueType or OpenType font";
        return nullptr;
    }
    font->atlas = GlyphAtlas::Shared();
    return font;
}

std::shared_ptr<Font> Font::Shared(const std::filesystem::path& file, std::string& error) {
    // A cache of what is in use, not state of a game: one main thread, no lock.
    static std::unordered_map<std::string, std::weak_ptr<Font>> loaded;
    // Normalised so that fonts/./a.ttf and fonts/a.ttf share one entry. A failed load leaves the
    // entry empty and is tried again next time.
    const std::string key = file.lexically_normal().string();
    if (auto existing = loaded[key].lock()) return existing;
    auto font = Load(file, error);
    if (font) loaded[key] = font;
    return font;
}

const Font::Glyph& Font::GetGlyph(char32_t code, int pixelSize) {
    const int size = ClampSize(pixelSize);
    // Keyed by the clamped size, so 300 and 256 share an entry. Map nodes do not move, so returned
    // references outlast later insertions.
    const auto key = std::pair{code, size};
    if (const auto found = glyphs.find(key); found != glyphs.end()) return found->second;

    Glyph glyph;
    impl->SetSize(size);
    FT_UInt index = FT_Get_Char_Index(impl->face, code);
    // Index 0 is the font's missing-glyph shape; it remains if the font has no U+FFFD either.
    if (index == 0 && code != U' ') index = FT_Get_Char_Index(impl->face, U'\uFFFD');
    if (FT_Load_Glyph(impl->face, index, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = impl->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.bearing = {static_cast<float>(slot->bitmap_left), static_cast<float>(slot->bitmap_top)};
        glyph.size = {static_cast<float>(bitmap.width), static_cast<float>(bitmap.rows)};
        // FreeType gives advances in 1/64 pixel: 640 becomes 10. A space has no bitmap but keeps
        // its advance.
        glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
        const int w = static_cast<int>(bitmap.width), h = static_cast<int>(bitmap.rows);
        if (w > 0 && h > 0) {
            if (const auto corner = atlas->Add(bitmap.buffer, w, h, bitmap.pitch)) {
                glyph.atlasPosition = *corner;
            } else {
                glyph.size = {0.0f, 0.0f};  // the atlas is full: the character is left out
            }
        }
    }
    // Failures are cached too, as an empty glyph, so they are not retried.
    return glyphs.emplace(key, glyph).first->second;
}

float Font::LineHeight(int pixelSize) {
    impl->SetSize(ClampSize(pixelSize));
    return static_cast<float>(impl->face->size->metrics.height) / 64.0f;
}

float Font::Ascender(int pixelSize) {
    impl->SetSize(ClampSize(pixelSize));
    return static_cast<float>(impl->face->size->metrics.ascender) / 64.0f;
}

float Font::Descender(int pixelSize) {
    impl->SetSize(ClampSize(pixelSize));
    return static_cast<float>(impl->face->size->metrics.descender) / 64.0f;
}

bool Font::HasGlyph(char32_t code) const { return FT_Get_Char_Index(impl->face, code) != 0; }

float Font::MeasureLine(std::u32string_view line, int pixelSize) {
    float width = 0.0f;
    // Measuring also rasterises characters not seen before at this size; no kerning is applied.
    for (const char32_t code : line) width += GetGlyph(code, pixelSize).advance;
    return width;
}

std::u32string Font::Decode(std::string_view utf8) {
    std::u32string result;
    for (size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        size_t extra = 0;
        char32_t code = byte;
        if (byte >= 0x80) {
            if ((byte >> 5) == 0x6) {
                extra = 1;
                code = byte & 0x1Fu;
            } else if ((byte >> 4) == 0xE) {
                extra = 2;
                code = byte & 0x0Fu;
            } else if ((byte >> 3) == 0x1E) {
                extra = 3;
                code = byte & 0x07u;
            } else {
                result.push_back(U'\uFFFD');
                ++i;
                continue;
            }
        }
        bool good = i + extra < utf8.size();
        for (size_t k = 1; good && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            good = (next & 0xC0) == 0x80;
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            code = (code << 6) | (next & 0x3Fu);
        }
        if (!good) {
            result.push_back(U'\uFFFD');
            // Only the lead byte is dropped and decoding resumes at the next one, so a text ending
            // in E2 82 gives two U+FFFD.
            ++i;
            continue;
        }
        result.push_back(code);
        i += extra + 1;
    }
    return result;
}

}  // namespace Engine
