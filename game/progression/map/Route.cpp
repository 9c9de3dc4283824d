/*
 * Reveals a map route by turning its filler from a quarter turn about Z to zero, by a tween or at
 * once; without a filler it does nothing.
 */
#include "game/progression/map/Route.h"

#include "engine/tween/TweenShortcuts.h"

void Route::Awake() {
    // Must come before ResetFill, which takes the sign of the empty angle from direction.
    if (clockwise) direction = 1;
    ResetFill();
}

void Route::ResetFill() {
    if (Engine::Transform* fill = filler.Get()) fill->SetLocalEulerAngles({0.0f, 0.0f, 90.0f * static_cast<float>(direction)});
}

void Route::AnimateFill(float duration) {
    ResetFill();
    if (Engine::Transform* fill = filler.Get())
        Engine::TweenShortcuts::LocalRotate(*fill, Engine::Rotation::FromEuler({0.0f, 0.0f, 0.0f}), duration);
}

void Route::InstantFill() {
    if (Engine::Transform* fill = filler.Get()) fill->SetLocalEulerAngles({0.0f, 0.0f, 0.0f});
}
