/*
 * Breaks the wall's pieces as health falls and restores them on repair. Awake hooks CheckParts
 * into the health changes, and breakLevel records how far the breaking has gone, so a piece does
 * not break twice.
 */
#include "game/defence/Barrier.h"

#include "engine/tween/TweenShortcuts.h"

namespace {
constexpr float kBreakSeconds = 0.2f;
constexpr float kRebuildSeconds = 0.4f;
}  // namespace

void Barrier::Awake() { onSetHealth.push_back([this] { CheckParts(); }); }

void Barrier::Die() {
    SetBlocking(false);
    onDestroyed.Raise();
}

void Barrier::Repair() {
    breakLevel = 0;
    SetHealth(maxHealth());
    for (const auto& part : parts)
        if (Engine::Transform* piece = part.Get()) Engine::TweenShortcuts::Scale(*piece, 1.0f, kRebuildSeconds);
    SetBlocking(true);
}

void Barrier::CheckParts() {
    const float fraction = static_cast<float>(health) / static_cast<float>(maxHealth());
    const size_t count = parts.size();
    for (size_t i = 0; i < count; ++i) {
        // With 4 pieces the thresholds are 0.75, 0.5, 0.25 and 0. Health 40 of 100 breaks the
        // first two in one call, and the loop ends at the third, since later thresholds are lower
        // still.
        const float threshold = 1.0f - static_cast<float>(i + 1) / static_cast<float>(count);
        if (fraction > threshold) break;
        if (static_cast<int32_t>(i) + 1 <= breakLevel) continue;
        // Raised before the null check, so a missing piece still counts and is not tried again.
        breakLevel = static_cast<int32_t>(i) + 1;
        Engine::Transform* piece = parts[i].Get();
        if (!piece) continue;
        Engine::TweenShortcuts::Scale(*piece, 0.0f, kBreakSeconds);
        if (effectPool) effectPool->Spawn(piece->Position(), piece->Rotation());
    }
}

void Barrier::SetBlocking(bool blocking) {
    if (Engine::Component* solid = collider.Get()) solid->SetEnabled(blocking);
    if (Engine::Component* blocker = obstacle.Get()) blocker->SetEnabled(blocking);
}
