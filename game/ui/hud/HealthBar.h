#pragma once
// The bar over a damageable object that shows its health. The damageable calls SetPercent and
// Show(4) on every change of health and Hide at its death; the bar glides to the new value
// (0.5 s for a full bar) and hides itself again after the shown duration. Showing leaves a glide
// running, so a hit's bar glides although it is shown right after its SetPercent; hiding ends the
// glide at its end value. Hiding deactivates the slider's scene object, so the slider must not sit
// on the object whose health it shows.

#include "game/core/TolvaneBehaviour.h"

#include "engine/tween/Tween.h"

namespace Engine {
class Slider;
}
class HealthBarSet;

class HealthBar : public Tolvane::Core::TolvaneBehaviour {
public:
    static constexpr float kSecondsPerFullBar = 0.5f;

    HealthBarSet* set = nullptr;  // designer-set; may be absent

    // Finds the slider among the children and sets its minimum to 0.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Before the first frame the bar hides itself, unless it was shown already.
    void Start() override;

    // The value shown: the slider's; without a slider, the last value asked for.
    float Percent() const;
    // Glides to `percent` (0 to 1) over |current - percent| x 0.5 s, replacing a running glide.
    void SetPercent(float percent);
    // Shown (the slider's object active); hidden again after `duration` seconds of game time when
    // `duration` > 0. A running glide goes on; a pending hide is cancelled.
    void Show(float duration);
    // Hidden and the slider's object inactive; a running glide jumps to its end.
    virtual void Hide();
    // Nothing: the bar follows its owner through its own transform.
    void SnapToTarget() {}
    // Shown and not hidden since.
    bool Visible() const { return shown; }
    // A glide to the last SetPercent is still under way.
    bool Gliding() const { return tween.IsActive(); }

private:
    void SetBarActive(bool active);

    Engine::Ref<Engine::Slider> slider;
    Engine::Tween tween;
    Engine::Tween showTween;
    float target = 1.0f;
    bool shown = false;
};
