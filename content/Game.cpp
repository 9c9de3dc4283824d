#include "content/Game.h"

#include "content/Scenes.h"

namespace Content {

GameAssets SetUpGame(Engine::Runtime& runtime, const std::filesystem::path& assetsFolder) {
    const DesignerData designer{assetsFolder};
    GameAssets assets = CreateGameAssets(runtime, designer);
    runtime.SetBuildList(BuildList(assets));
    runtime.Assets().EnableAll();
    runtime.LoadFirstScene();
    return assets;
}

}  // namespace Content
