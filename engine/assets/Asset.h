#pragma once
// Data assets: objects that live for the whole runtime outside of scenes and keep their values
// across scene loads (variables, sets, events, tables, managers, templates). Content creates them
// in the AssetRegistry, wires their references, fills their designer values and then enables them.

#include "engine/core/Object.h"

#include <string>

namespace Engine {

class Asset : public Object {
public:
    // Where the registry keeps it, e.g. "Managers/ZoneManager".
    const std::string& Path() const { return path; }
    bool IsEnabled() const { return enabled; }

    // Called once the content has wired every asset (the asset "is loaded"), and at shutdown.
    virtual void OnEnable() {}
    virtual void OnDisable() {}

private:
    friend class AssetRegistry;
    std::string path;
    bool enabled = false;
};

}  // namespace Engine
