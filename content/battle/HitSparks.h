#pragma once
// Shows the hits a zombie takes and lives through: a spark effect at its shot point each frame
// its health has fallen (a killing hit shows its blood instead). Watches the health rather than
// the hit, so every source of damage (bullets, blasts, fire) shows alike. The sparks stand a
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

    // A zombie taken from its pool starts over at full health: nothing to show for that.
    void OnEnable() override;
    void LateUpdate() override;

private:
    int32_t lastHealth = 0;
    Engine::Ref<Engine::Transform> camera;  // the main camera's, looked up once
};

}  // namespace Content
