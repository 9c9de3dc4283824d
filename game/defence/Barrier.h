#pragma once
// The wall around the tower. As its health falls it breaks apart piece by piece: with n pieces,
// piece i (from 0) breaks once the health fraction is at or below 1 - (i + 1) / n, so the last
// one goes at 0. Broken pieces stay broken when health rises again; only Repair rebuilds them.
// When destroyed it stops blocking physics and the zombies' navigation; the wall stays in place.

#include "game/core/pool/ObjectPool.h"
#include "game/defence/DamageableStructure.h"

#include "engine/core/Event.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/Collider.h"

#include <cstdint>
#include <vector>

class Barrier final : public DamageableStructure {
public:
    // Adds the piece check to the health-change handlers.
    void Awake() override;
    // Disables the collider and the obstacle, then raises onDestroyed.
    void Die() override;
    // breakLevel 0, full health, every piece grows back to scale 1 over 0.4 s, collider and
    // obstacle enabled again.
    void Repair() override;

    // Pieces broken so far.
    int32_t BreakLevel() const { return breakLevel; }

    // Designer values, set by content.
    Engine::Ref<Engine::Collider> collider;         // the wall's solid collider
    Engine::Ref<Engine::NavMeshObstacle> obstacle;  // blocks the zombies' navigation
    std::vector<Engine::Ref<Engine::Transform>> parts;  // in breaking order
    Tolvane::Core::ObjectPool* effectPool = nullptr;    // where a piece breaks; optional
    Engine::Event<> onDestroyed;

private:
    void CheckParts();
    void SetBlocking(bool blocking);

    int32_t breakLevel = 0;
};
