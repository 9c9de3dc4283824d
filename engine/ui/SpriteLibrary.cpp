/*
 * Keeps pictures and icons in two maps, and each add erases the name from the other map, so that
 * at most one of the two lookups succeeds for a name.
 */
#include "engine/ui/SpriteLibrary.h"

#include "engine/core/Runtime.h"

namespace Engine {

SpriteLibrary& SpriteLibrary::Of(Runtime& runtime) { return runtime.Global<SpriteLibrary>(); }

void SpriteLibrary::Add(std::string name, std::shared_ptr<Texture> texture) {
    // The erase must come before the name is moved from below.
    if (const auto found = icons.find(name); found != icons.end()) icons.erase(found);
    sprites[std::move(name)] = std::move(texture);
}

void SpriteLibrary::AddIcon(std::string name, GlyphIcon icon) {
    if (const auto found = sprites.find(name); found != sprites.end()) sprites.erase(found);
    icons[std::move(name)] = std::move(icon);
}

std::shared_ptr<Texture> SpriteLibrary::Find(std::string_view name) const {
    const auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : found->second;
}

const GlyphIcon* SpriteLibrary::FindIcon(std::string_view name) const {
    const auto found = icons.find(name);
    // Map nodes do not move, so adding other names leaves this pointer valid.
    return found == icons.end() ? nullptr : &found->second;
}

}  // namespace Engine
