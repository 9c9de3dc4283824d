#pragma once
// Pictures by name, for UI images that name their sprite: a picture (a texture) or an icon drawn
// from a font's glyphs (GlyphIcon). A name holds one of the two; adding either replaces what the
// name held. One library per runtime.

#include "engine/render/Texture.h"
#include "engine/ui/GlyphIcon.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace Engine {

class Runtime;

class SpriteLibrary {
public:
    static SpriteLibrary& Of(Runtime& runtime);
    // Registers (or replaces) the picture called `name`.
    void Add(std::string name, std::shared_ptr<Texture> texture);
    // Registers (or replaces) the icon called `name`.
    void AddIcon(std::string name, GlyphIcon icon);
    // The picture called `name`, or null (also when the name holds an icon).
    std::shared_ptr<Texture> Find(std::string_view name) const;
    // The icon called `name`, or null (also when the name holds a picture). The pointer is good
    // until the name is added again.
    const GlyphIcon* FindIcon(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> sprites;
    std::map<std::string, GlyphIcon, std::less<>> icons;
};

}  // namespace Engine
