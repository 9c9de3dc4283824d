/*
 * Plays the animations of one map node as independent engine tweens, or writes their end values
 * directly. ExitAnimation starts the hop, the ring and the fade of the enemies together and leaves
 * the cleared mark to a delayed call. Parts that are not set are skipped one by one, so a node may
 * lack some of them.
 */
#include "game/progression/map/Zone.h"

#include "engine/core/Runtime.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/TweenSystem.h"

namespace {

using Engine::TweenShortcuts;

void SetAlpha(Engine::Image& image, float alpha) { image.color.a = alpha; }

}  // namespace

void Zone::EnterAnimation() {
    Engine::Transform* hop = root.Get();
    if (!hop) return;
    // Completing a running hop first keeps the new one from taking a half-grown scale as the size
    // it returns to.
    Engine::TweenSystem::Of(GetRuntime()).Kill(*hop, true);
    TweenShortcuts::Scale(*hop, 1.5f, 0.2f).SetLoops(2, Engine::LoopType::Yoyo);
}

void Zone::ExitAnimation() {
    EnterAnimation();
    Wave();
    if (Engine::Image* enemies = enemyDetails.Get()) TweenShortcuts::Fade(*enemies, 0.0f, 0.5f);
    // The delay equals the length of the ring's tweens, so at normal time scale the mark appears
    // as the ring has faded.
    Engine::TweenSystem::Of(GetRuntime()).DelayedCall(1.0f, [this] { CleanSignAnimated(); }, true).SetTarget(*this);
}

void Zone::InstantExit() {
    CleanSignInstant();
    EnemyDetailsInstant();
}

void Zone::Wave() {
    Engine::Transform* ring = cleaningWave.Get();
    if (!ring) return;
    TweenShortcuts::Scale(*ring, 5.0f, 1.0f);
    if (auto* image = ring->GetGameObject().GetComponent<Engine::Image>()) TweenShortcuts::Fade(*image, 0.0f, 1.0f);
}

// Sets no starting values: scale and alpha run from whatever the objects hold at this moment.
void Zone::CleanSignAnimated() {
    Engine::Transform* sign = cleanSign.Get();
    if (!sign) return;
    TweenShortcuts::Scale(*sign, 1.0f, 0.5f);
    if (Engine::Image* image = CleanSignImage()) TweenShortcuts::Fade(*image, 1.0f, 0.5f);
    if (Engine::Image* image = CleanSignChildImage()) TweenShortcuts::Fade(*image, 1.0f, 0.5f);
}

void Zone::CleanSignInstant() {
    Engine::Transform* sign = cleanSign.Get();
    if (!sign) return;
    sign->SetLocalScale(glm::vec3{1.0f});
    Engine::Image* image = CleanSignImage();
    if (image) SetAlpha(*image, 1.0f);
    // The mark's inner picture takes the mark's own colour.
    if (Engine::Image* child = CleanSignChildImage()) {
        // Copied before the alpha is set. Without an image on the mark, the child keeps its own
        // colour and only becomes opaque.
        if (image) child->color = image->color;
        SetAlpha(*child, 1.0f);
    }
}

void Zone::EnemyDetailsInstant() {
    if (Engine::Image* enemies = enemyDetails.Get()) SetAlpha(*enemies, 0.0f);
}

Engine::Image* Zone::CleanSignImage() const {
    Engine::Transform* sign = cleanSign.Get();
    return sign ? sign->GetGameObject().GetComponent<Engine::Image>() : nullptr;
}

// Looks at the first child only; the count is tested first because a mark may have no child.
Engine::Image* Zone::CleanSignChildImage() const {
    Engine::Transform* sign = cleanSign.Get();
    if (!sign || sign->ChildCount() == 0) return nullptr;
    return sign->GetChild(0).GetGameObject().GetComponent<Engine::Image>();
}
