#pragma once
// Keeps a turret's damage estimate and its targeting in step with its activity: a turret counts in
// the tower's damage estimate while it stands, and one that comes to stand while a wave runs (the
// turret-count upgrade bought mid-wave) looks for that wave's zombies at once. It registers when it
// starts, not when it is activated: the level's preparation activates the owned turrets before the
// estimate is reset.

#include "game/core/TolvaneBehaviour.h"
#include "game/enemies/WaveStateVariable.h"

class Turret;

class TurretHookup final : public Tolvane::Core::TolvaneBehaviour {
public:
    void Start() override;
    // After the first start: joins again.
    void OnEnable() override;
    // Leaves the damage estimate.
    void OnDisable() override;

    // Designer values, set by content.
    Turret* turret = nullptr;
    WaveStateVariable* waveState = nullptr;

private:
    void Join();
    bool started = false;
};
