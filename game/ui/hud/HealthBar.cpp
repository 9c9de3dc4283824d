#include "game/ui/hud/HealthBar.h"

#include "game/ui/hud/HealthBarSet.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Slider.h"

#include <cmath>

void HealthBar::Awake() {
    slider = GetGameObject().GetComponentInChildren<Engine::Slider>(true);
    if (slider) slider->SetMinValue(0.0f);
}

void HealthBar::OnEnable() {
    if (set) set->Add(this);
}

void HealthBar::OnDisable() {
    if (set) set->Remove(this);
}

// Not over a Show that came first: a pooled owner's bar may be hit before its first frame.
void HealthBar::Start() {
    if (!shown) Hide();
}

float HealthBar::Percent() const { return slider ? slider->Value() : target; }

void HealthBar::SetPercent(float percent) {
    target = percent;
    tween.Kill();
    if (!slider) return;
    Engine::Slider* bar = slider.Get();
    const float duration = std::fabs(bar->Value() - percent) * kSecondsPerFullBar;
    tween = Engine::TweenSystem::Of(GetRuntime())
                .To([bar] { return bar->Value(); }, [bar](float v) { bar->SetValue(v); }, percent, duration)
                .SetTarget(*bar);
}

// A running glide is left alone: the damageable shows its bar just after setting the new value,
// and completing the glide here would make every hit jump.
void HealthBar::Show(float duration) {
    showTween.Kill();
    shown = true;
    if (duration > 0.0f) {
        Engine::Ref<HealthBar> self = this;
        showTween = Engine::TweenSystem::Of(GetRuntime())
                        .DelayedCall(duration, [self] {
                            if (self) self->Hide();
                        })
                        .SetTarget(*this);
    }
    SetBarActive(true);
}

void HealthBar::Hide() {
    tween.Complete();
    showTween.Kill();
    shown = false;
    SetBarActive(false);
}

void HealthBar::SetBarActive(bool active) {
    // The slider's object is the bar itself (often this very object). A bar without a slider has
    // nothing to show, and its object may well be the damageable's own, which must stay active.
    if (slider) slider->GetGameObject().SetActive(active);
}
