#pragma once
// The scene build list: the boot scene (index 0), then one scene per battlefield.

#include "content/GameAssets.h"

#include "engine/core/Scene.h"

#include <vector>

namespace Content {

std::vector<Engine::SceneDefinition> BuildList(const GameAssets& assets);

}  // namespace Content
