#include "engine/ui/SpriteLibrary.h"

#include "engine/core/Runtime.h"

namespace Engine {

SpriteLibrary& SpriteLibrary::Of(Runtime& runtime) { return runtime.Global<SpriteLibrary>(); }

void SpriteLibrary::Add(std::string name, std::shared_ptr<Texture> texture) { sprites[std::move(name)] = std::move(texture); }

std::shared_ptr<Texture> SpriteLibrary::Find(std::string_view name) const {
    const auto found = sprites.find(name);
    return found == sprites.end() ? nullptr : found->second;
}

}  // namespace Engine
