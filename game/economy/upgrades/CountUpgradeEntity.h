#pragma once
// A preparation upgrade whose level is how many objects of one kind are active in the level scene
// (explosive mines, frost mines, turrets). The scene holds all of them, inactive; after every level
// scene load, and at once after each level gained, the first min(Level, objects found) of them are
// activated through their Activate(), in the order the finder returns them. Nothing is deactivated.
//
// Which objects count is content's choice: `targets` finds them, usually ObjectsOfType<Turret>().
// Without a finder a level above 0 is the error "No targets to activate!" and places nothing.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/sound/SoundEntity.h"
#include "game/core/sound/SoundManager.h"
#include "game/economy/upgrades/PreparationUpgradeEntity.h"

#include "engine/core/Runtime.h"

#include <functional>
#include <vector>

class CountUpgradeEntity : public PreparationUpgradeEntity {
public:
    using TargetFinder = std::function<std::vector<Tolvane::Core::TolvaneBehaviour*>(Engine::Runtime&)>;

    // Finds the objects to activate, inactive ones included; content-set.
    TargetFinder targets;
    const Tolvane::Core::SoundEntity* sound = nullptr;  // played on every level gain
    Tolvane::Core::SoundManager* soundManager = nullptr;

    // Every component of type T in the loaded scenes, inactive ones included, in creation order.
    template <class T>
    static TargetFinder ObjectsOfType() {
        return [](Engine::Runtime& runtime) {
            const std::vector<T*> found = runtime.FindObjectsOfType<T>(true);
            return std::vector<Tolvane::Core::TolvaneBehaviour*>(found.begin(), found.end());
        };
    }

    // Activates the first min(Level, found) objects; with Level <= 0 nothing.
    void Initialize() override;
    // One level more and OnUpgrade, then the newly paid object is activated at once, then the sound
    // (held back while the game is paused).
    void Upgrade() override;
};
