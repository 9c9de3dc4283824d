#pragma once
// Pictures by name, for UI images that name their sprite. One library per runtime.

#include "engine/render/Texture.h"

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
    // The picture called `name`, or null.
    std::shared_ptr<Texture> Find(std::string_view name) const;

private:
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> sprites;
};

}  // namespace Engine
