#pragma once
// Shows the hits a zombie takes and lives through: a spark effect at its shot point (a killing hit
// shows its blood instead). Content wires the target's OnHurt to Show, so every source of damage
// (bullets, blasts, fire) shows alike and a zombie nobody hits costs nothing. The sparks stand a
// little in front of the body, towards the camera, or the body would hide them.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/ObjectPool.h"
#include "game/defence/Damageable.h"

#include "engine/core/Transform.h"

#include <cstdint>

namespace Content {

class HitSparks final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer values.
    Engine::Ref<Damageable> target;
    Tolvane::Core::ObjectPool* sparkPool = nullptr;
    float towardsCamera = 0.5f;  // m from the shot point

    // One spark at the target's shot point; further hits in the same frame add none, so a volley
    // or a blast does not empty the pool on one zombie.
    void Show();

private:
    int64_t lastFrame = -1;
    Engine::Ref<Engine::Transform> camera;  // the main camera's, looked up once
};

}  // namespace Content
