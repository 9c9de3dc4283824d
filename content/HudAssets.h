#pragma once
// The battle HUD's shared assets: the sets of shown health bars and of camera-facing labels, the
// pool of floating money labels ("$12" over a killed zombie) and the template of the billboard
// updater that the scene bootloader makes in every level scene. Created once by CreateGameAssets;
// templates and level scenes find them again with FindHudAssets.

#include "game/core/pool/ObjectPool.h"
#include "game/ui/hud/BillboardRuntimeSet.h"
#include "game/ui/hud/HealthBarSet.h"

#include "engine/assets/Asset.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"

namespace Content {

class HudAssets final : public Engine::Asset {
public:
    static constexpr const char* kPath = "Managers/Hud";
    static constexpr float kMoneyTextSeconds = 1.0f;  // the rise of "Levitate"; then back to the pool

    HealthBarSet* healthBars = nullptr;
    BillboardRuntimeSet* billboards = nullptr;
    Tolvane::Core::ObjectPool* moneyTextPool = nullptr;  // LevitatingText labels in world space
    Engine::ObjectTemplate* billboardUpdaterTemplate = nullptr;
};

// Creates the HUD's assets and templates (before the boot collects the pools).
HudAssets& CreateHudAssets(Engine::Runtime& runtime);
// The assets made by CreateHudAssets, or null when the game was set up without them.
HudAssets* FindHudAssets(Engine::Runtime& runtime);

}  // namespace Content
