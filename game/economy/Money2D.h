#pragma once
// A coin image that flies over the screen to the money counter and pays its share on arrival.
// Two flights, both in game time on the game's own tweens:
// - DirectGoToUI, for a ground coin's share: from its screen point, growing from half to full
//   size, straight to the counter in 0.6 seconds (linear);
// - GoUIWithBurstMove, for the shares of an area reward: out to a middle point in 0.5 seconds
//   (OutQuint), then to the counter in 1.5 +- 0.3 seconds (InQuint).
//
// The image is placed by screen points (pixels, bottom-left origin); `target` is an anchored
// position of the image on its canvas. Pooled: OnObjectSpawn starts it, Release gives it back.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/IPooledObject.h"

#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>

class Money2DRuntimeSet;

class Money2D : public Tolvane::Core::TolvaneBehaviour, public Tolvane::Core::IPooledObject {
public:
    // Designer values, set by the template.
    Money2DRuntimeSet* runtimeSet = nullptr;  // the flying coins alive
    Engine::Ref<Engine::RectTransform> imageTransform;
    glm::vec2 target{0.0f};                   // the counter, as an anchored position of the image
    // The credit carried; runs once on arrival.
    std::function<void()> OnFinish;

    // Leaves the set of flying coins.
    void OnDisable() override;

    // Active, then into the set.
    void OnObjectSpawn() override;
    // Inactive, out of the set, back to the pool. Pays nothing.
    void Release() override;
    // Pays (OnFinish), then Release.
    void Finish();

    // From the screen point `startPosition` (its z is ignored) to the counter; `finalAction` is
    // the credit paid on arrival.
    void DirectGoToUI(glm::vec3 startPosition, std::function<void()> finalAction);
    // From `startPosition` out to `midPosition` (screen points), then to the counter.
    void GoUIWithBurstMove(glm::vec2 startPosition, glm::vec2 midPosition, std::function<void()> finalAction);

    void Activate() override { TolvaneBehaviour::Activate(); }
    void Deactivate() override { TolvaneBehaviour::Deactivate(); }
};
