/*
 * Formats a counter's number and bounces its icon, with a flag owned by the caller that turns away
 * a new bounce while one is running.
 */
#include "game/economy/CounterBounce.h"

#include "game/economy/NumberFormat.h"

#include "engine/tween/TweenShortcuts.h"

#include <algorithm>

namespace CounterBounce {

std::string CounterText(int64_t amount) {
    std::string text = NumberFormat::Short(amount);
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

void Bounce(bool& animating, const Engine::Ref<Engine::RectTransform>& icon, const Tolvane::Core::SoundEntity* sound,
            Tolvane::Core::SoundManager* soundManager, const Engine::Object& owner) {
    if (animating) return;
    if (soundManager) soundManager->PlaySound(sound, false);
    animating = true;
    Engine::RectTransform* rect = icon.Get();
    if (!rect) {
        // Without an icon there is no tween to clear the flag later, and a flag left set would
        // block every later bounce.
        animating = false;
        return;
    }
    // The flag is written after Bounce has returned, and only the owner's life is checked, so it
    // must be a member of the owner and not a local.
    bool* flag = &animating;
    const Engine::Ref<const Engine::Object> alive{owner};
    // Out and back twice; the flag is cleared however the bounce ends, unless its owner is gone.
    auto done = [flag, alive] {
        if (alive) *flag = false;
    };
    Engine::TweenShortcuts::Scale(*rect, glm::vec3{1.2f}, 0.05f)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .OnComplete(done)
        .OnKill(done);
}

}  // namespace CounterBounce
