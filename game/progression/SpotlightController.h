#pragma once
// The night spotlight over the tower: on exactly while the current wave is a night wave.

#include "game/core/TolvaneBehaviour.h"
#include "game/progression/IInitializable.h"

namespace Engine {
class Light;
}
class ZoneManager;

class SpotlightController final : public Tolvane::Core::TolvaneBehaviour, public IInitializable {
public:
    ZoneManager* zoneManager = nullptr;   // designer-set
    Engine::Light* spotlight = nullptr;   // designer-set; a light of the level scene

    // Before the first frame: Initialize.
    void Start() override;
    // Spotlight enabled exactly when WaveLevel is a multiple of 4.
    void Initialize() override;
    // The time lapse's completed event: the same test after the wave count advanced.
    void OnTimeLapseCompleted();
};
