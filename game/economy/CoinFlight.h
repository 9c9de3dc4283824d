#pragma once
// The flights that coin and tool images make over the screen, on the game's own tweens in game
// time, tied to the image so that a destroyed image stops its flight without writing.

#include "engine/ui/RectTransform.h"

#include <glm/vec2.hpp>

#include <functional>

namespace CoinFlight {

// Tweens the anchored position of `image` to `target` over `seconds` with `ease`
// (TolEaseFunctions::EaseMode as a number), then runs `onArrive`.
void AnchoredTo(Engine::RectTransform& image, glm::vec2 target, float seconds, int ease,
                std::function<void()> onArrive);
// Puts `image` at the screen point `start` at full size, moves it to the screen point `mid` in
// 0.5 s (OutQuint), then to the anchored position `target` in 1.5 +- 0.3 s (InQuint), then runs
// `onArrive`.
void BurstMove(Engine::RectTransform& image, glm::vec2 start, glm::vec2 mid, glm::vec2 target,
               std::function<void()> onArrive);

}  // namespace CoinFlight
