#pragma once
// The floating bar that shows a damageable's health. It keeps the shown fraction and how long it
// stays visible; drawing it on the battle's canvas comes with the HUD.

#include "game/core/TolvaneBehaviour.h"

class HealthBar : public Tolvane::Core::TolvaneBehaviour {
public:
    float Percent() const { return percent; }
    // The fraction shown, 0 to 1.
    void SetPercent(float value) { percent = value; }
    // Visible for `duration` seconds of game time from now.
    void Show(float duration);
    void Hide();
    bool Visible() const;

private:
    float percent = 1.0f;
    double visibleUntil = -1.0;
};
