/*
 * Keeps assets in creation order and bases their life cycle on it: enabling runs forwards,
 * disabling and destruction backwards. Paths are unique, and an asset's name is the last part of
 * its path.
 */
#include "engine/assets/AssetRegistry.h"

namespace Engine {

AssetRegistry::~AssetRegistry() {
    DisableAll();
    // Last created first: later assets may refer to earlier ones.
    while (!assets.empty()) assets.pop_back();
}

void AssetRegistry::Add(std::unique_ptr<Asset> asset, std::string_view path) {
    if (path.empty()) throw std::invalid_argument("an asset needs a path");
    for (const auto& existing : assets)
        if (existing->Path() == path) throw std::invalid_argument("two assets at '" + std::string(path) + "'");
    asset->path = path;
    const auto slash = path.rfind('/');
    asset->SetName(slash == std::string_view::npos ? path : path.substr(slash + 1));
    asset->BindRuntime(runtime);
    assets.push_back(std::move(asset));
}

void AssetRegistry::EnableAll() {
    // An OnEnable may create further assets; they are enabled in the same pass.
    for (size_t i = 0; i < assets.size(); ++i) {
        // Refers to the asset, not its vector slot, which may move when OnEnable adds assets.
        Asset& asset = *assets[i];
        if (asset.enabled) continue;
        // Set before the call, so a nested EnableAll does not enable this asset again.
        asset.enabled = true;
        asset.OnEnable();
    }
}

void AssetRegistry::DisableAll() {
    for (auto it = assets.rbegin(); it != assets.rend(); ++it) {
        if (!(*it)->enabled) continue;
        (*it)->enabled = false;
        (*it)->OnDisable();
    }
}

bool AssetRegistry::IsUnder(std::string_view path, std::string_view folder) {
    if (folder.empty()) return true;
    // A folder is not under itself, and the match must end at a slash: "Managers/Zone" is under
    // "Managers", "ManagersOld/Zone" is not.
    if (path.size() <= folder.size() || path.substr(0, folder.size()) != folder) return false;
    return folder.back() == '/' || path[folder.size()] == '/';
}

}  // namespace Engine
