#pragma once
// One zone node of the zone map: a hop to draw the eye, and the clearing animation (hop, an
// expanding ring, the enemies' picture fading out, then the cleared mark), or its end state at
// once for the zones passed before.

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"

class Zone final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer values.
    Engine::Ref<Engine::Transform> root;          // what hops
    Engine::Ref<Engine::Transform> cleanSign;     // the cleared mark: an image with a child image
    Engine::Ref<Engine::Transform> cleaningWave;  // the expanding ring, with an image
    Engine::Ref<Engine::Image> enemyDetails;      // the zone's enemies

    // A hop: running tweens of root completed, then scaled to 1.5 over 0.2 s and back.
    void EnterAnimation();
    // Hop, ring, enemies faded out over 0.5 s, and the cleared mark 1 s (unscaled) later.
    void ExitAnimation();
    // The end state of ExitAnimation at once: cleared mark shown, enemies hidden.
    void InstantExit();

private:
    void Wave();
    void CleanSignAnimated();
    void CleanSignInstant();
    void EnemyDetailsInstant();
    Engine::Image* CleanSignImage() const;
    Engine::Image* CleanSignChildImage() const;
};
