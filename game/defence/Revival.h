#pragma once
// What a revive brings back once the lose screen's advert has been watched. As the rewind starts,
// the tower's pieces and the fallen soldiers (the commander among them) rewind into place; once
// they stand, the tower and the barrier are whole again, the level goes on through its manager
// (so whatever hears a level's start hears it), and, while the wave still runs, every shooter of
// the defence (soldiers, commander, turrets) looks for targets again and the zombies walk on.
//
// Wired to a RewindController: OnRewindStarted to its onRewindStarted, OnRewindEnded to its
// onRewindEnded.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/boot/LevelManager.h"
#include "game/enemies/WaveStateVariable.h"

class Barrier;
class Tower;
class ZombieSet;

class Revival final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Tower::Rewind, and Soldier::Rewind for every active soldier.
    void OnRewindStarted();
    // Repairs, restarts the level, and sets the defence and the zombies going again.
    void OnRewindEnded();

    // Designer values, set by content.
    Engine::Ref<Tower> tower;
    Engine::Ref<Barrier> barrier;  // optional
    Tolvane::Core::LevelManager* levelManager = nullptr;
    WaveStateVariable* waveState = nullptr;
    ZombieSet* zombieSet = nullptr;
};
