#pragma once
// Owns every data asset of a runtime, under a path, in creation order.

#include "engine/assets/Asset.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Runtime;

class AssetRegistry {
public:
    explicit AssetRegistry(Runtime& runtime) : runtime(runtime) {}
    ~AssetRegistry();
    AssetRegistry(const AssetRegistry&) = delete;
    AssetRegistry& operator=(const AssetRegistry&) = delete;

    // Creates an asset of type T at `path`. A path used twice is a content error and throws.
    template <class T>
    T& Create(std::string_view path) {
        static_assert(std::is_base_of_v<Asset, T>);
        auto asset = std::make_unique<T>();
        T& result = *asset;
        Add(std::move(asset), path);
        return result;
    }

    // The asset at `path` if it is a T, else nullptr.
    template <class T>
    T* Find(std::string_view path) const {
        for (const auto& asset : assets)
            if (asset->Path() == path) return dynamic_cast<T*>(asset.get());
        return nullptr;
    }

    // Every asset of type T whose path lies under `folder` ("" for all), in creation order.
    template <class T>
    std::vector<T*> FindAll(std::string_view folder = {}) const {
        std::vector<T*> result;
        for (const auto& asset : assets)
            if (auto* match = dynamic_cast<T*>(asset.get()); match && IsUnder(asset->Path(), folder))
                result.push_back(match);
        return result;
    }

    // Enables, in creation order, every asset created since the last call.
    void EnableAll();
    // Disables every enabled asset, last created first.
    void DisableAll();
    size_t Count() const { return assets.size(); }

    static bool IsUnder(std::string_view path, std::string_view folder);

private:
    void Add(std::unique_ptr<Asset> asset, std::string_view path);
    Runtime& runtime;
    std::vector<std::unique_ptr<Asset>> assets;
};

}  // namespace Engine
