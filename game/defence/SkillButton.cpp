/*
 * Ties a skill button to two shared values: the save data decides whether it appears, and the
 * cooldown variable, followed between OnEnable and OnDisable, drives its fill and whether it can
 * be pressed.
 */
#include "game/defence/SkillButton.h"

namespace {
constexpr int kCooldownKey = 0;
}

void SkillButton::Start() {
    UIElement::Start();
    Hide();
    Show();
}

void SkillButton::OnEnable() {
    if (!remainingCooldownPercent) return;
    remainingCooldownPercent->OnValueChanged.Add(*this, kCooldownKey,
                                                 [this](float previous, float current) { OnCooldownChanged(previous, current); });
    // A cooldown that moved on while the button was away is shown as it is now.
    OnCooldownChanged(remainingCooldownPercent->Value(), remainingCooldownPercent->Value());
}

void SkillButton::OnDisable() {
    if (remainingCooldownPercent) remainingCooldownPercent->OnValueChanged.Remove(*this, kCooldownKey);
}

void SkillButton::Show() {
    Log("Show", false);
    if (!saveData || !saveData->Value().MolotovUnlocked) return;
    UIElement::Show();
}

void SkillButton::OnCooldownChanged(float, float current) {
    // At 0.25 the layer is a quarter filled and the button is locked; at 0 the layer is empty and
    // the button unlocks.
    if (Engine::Image* fill = cooldownLayer.Get()) fill->fillAmount = current;
    if (Engine::Button* own = button.Get()) own->SetInteractable(current <= 0.0f);
}
