#pragma once
// What the two counters share: the counter text and the icon bounce.

#include "game/core/sound/SoundEntity.h"
#include "game/core/sound/SoundManager.h"

#include "engine/ui/RectTransform.h"

#include <cstdint>
#include <string>

namespace CounterBounce {

// numberFormat of `amount` with every "," replaced by ".".
std::string CounterText(int64_t amount);
// Unless `animating`: plays `sound`, sets `animating`, and scales `icon` to 1.2 and back twice
// (0.05 s each way, platform tweens), clearing `animating` when done. `owner` must outlive the
// tween or be destroyed with the icon.
void Bounce(bool& animating, const Engine::Ref<Engine::RectTransform>& icon, const Tolvane::Core::SoundEntity* sound,
            Tolvane::Core::SoundManager* soundManager, const Engine::Object& owner);

}  // namespace CounterBounce
