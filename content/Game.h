#pragma once
// Puts the whole game into a runtime: its assets, their designer values, the scene build list,
// and the boot scene. Throws DesignerDataError when the assets folder has a bad value.

#include "content/DesignerData.h"
#include "content/GameAssets.h"

#include "engine/core/Runtime.h"

#include <filesystem>

namespace Content {

GameAssets SetUpGame(Engine::Runtime& runtime, const std::filesystem::path& assetsFolder = DefaultAssetsFolder());

}  // namespace Content
