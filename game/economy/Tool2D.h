#pragma once
// A tool image that flies over the screen to the tools counter and pays its share on arrival:
// out to a middle point in 0.5 seconds (OutQuint), then to the counter in 1.5 +- 0.3 seconds
// (InQuint), in game time on the game's own tweens. Screen points and `target` as for Money2D.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/IPooledObject.h"

#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <functional>

class Tool2D : public Tolvane::Core::TolvaneBehaviour, public Tolvane::Core::IPooledObject {
public:
    // Designer values, set by the template.
    Engine::Ref<Engine::RectTransform> imageTransform;
    glm::vec2 target{0.0f};  // the counter, as an anchored position of the image
    // The credit carried; runs once on arrival.
    std::function<void()> OnFinish;

    // Active.
    void OnObjectSpawn() override;
    // Inactive, back to the pool. Pays nothing.
    void Release() override;
    // From `startPosition` out to `midPosition` (screen points), then to the counter.
    void GoUIWithBurstMove(glm::vec2 startPosition, glm::vec2 midPosition, std::function<void()> finalAction);

    void Activate() override { TolvaneBehaviour::Activate(); }
    void Deactivate() override { TolvaneBehaviour::Deactivate(); }
};
