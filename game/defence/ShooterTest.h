#pragma once
// A developer tool outside the game flow: puts zombies and soldiers on the battlefield by key.
// Q: a zombie at a random integer position, x from -10 to 9, z from 10 to 19 (y 0). 1 to 7: a
// soldier of the crook, gangster, sniper, infantry, butcher, bazooka or missile-launcher pool at
// random integer x and z from -5 to 4.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/ObjectPool.h"

#include <array>

class ShooterTest final : public Tolvane::Core::TolvaneBehaviour {
public:
    static constexpr int kSoldierKinds = 7;

    // Binds Q and 1 to 7 to their spawns; needs the input manager to be initialised.
    void Awake() override;

    // Takes a zombie from zombiePool (the Q key).
    void SpawnZombie();
    // Takes a soldier from the pool of key `number` (1 to 7); other numbers do nothing.
    void SpawnSoldier(int number);

    // Designer values, set by content.
    Tolvane::Core::ObjectPool* zombiePool = nullptr;
    Tolvane::Core::ObjectPool* crookPool = nullptr;
    Tolvane::Core::ObjectPool* gangsterPool = nullptr;
    Tolvane::Core::ObjectPool* sniperPool = nullptr;
    Tolvane::Core::ObjectPool* infantryPool = nullptr;
    Tolvane::Core::ObjectPool* butcherPool = nullptr;
    Tolvane::Core::ObjectPool* bazookaPool = nullptr;
    Tolvane::Core::ObjectPool* missileLauncherPool = nullptr;

private:
    std::array<Tolvane::Core::ObjectPool*, kSoldierKinds> SoldierPools() const;
};
