#include "content/Game.h"

#include "content/Scenes.h"

#include "engine/ui/FontLibrary.h"

namespace Content {

GameAssets SetUpGame(Engine::Runtime& runtime, const std::filesystem::path& assetsFolder) {
    const DesignerData designer{assetsFolder};
    // The text's font, when it is packaged with the data (a phone's is), comes from there too.
    Engine::FontLibrary::Of(runtime).SetPackagedFolder(assetsFolder);
    GameAssets assets = CreateGameAssets(runtime, designer);
    runtime.SetBuildList(BuildList(assets));
    runtime.Assets().EnableAll();
    runtime.LoadFirstScene();
    return assets;
}

}  // namespace Content
