/*
 * Each spawn starts one delayed call that ends in Release, and Release raises OnRelease.
 */
#include "game/ui/hud/LevitatingText.h"

#include "engine/animation/Animator.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"

void LevitatingText::SetText(std::string value) {
    shownText = std::move(value);
    if (text) text->SetText(shownText);
}

void LevitatingText::Levitate() {
    if (animator) animator->SetTrigger("Levitate");
    // A second Levitate restarts the lifetime, so the earlier call can't cut it short.
    releaseTween.Kill();
    Engine::Ref<LevitatingText> self = this;
    releaseTween = Engine::TweenSystem::Of(GetRuntime())
                       .DelayedCall(lifetime, [self] {
                           if (self) self->Release();
                       })
                       .SetTarget(*this);
}

void LevitatingText::OnObjectSpawn() {
    Activate();
    Levitate();
}

void LevitatingText::Release() {
    releaseTween.Kill();
    Deactivate();
    // Raised last, so a listener that spawns the label again finds it already deactivated.
    OnRelease.Raise();
}
