#pragma once
// The on-screen button of the commander's molotov. It is shown only once the molotov has been
// unlocked, its fill (cooldownLayer) shows the remaining cooldown, and it can be pressed exactly
// when the cooldown is over (remainingCooldownPercent 0 or less). Its click is wired by the
// scene to Commander::UseSkill.
//
// The button is visible exactly when its canvas is enabled. Before its first frame it hides
// itself and shows again at once if the molotov is already unlocked.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/data/Variable.h"
#include "game/core/save/SaveDataVariable.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

class SkillButton final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Hides the button, then Show().
    void Start() override;
    // Follows remainingCooldownPercent while active, and shows its value at once.
    void OnEnable() override;
    void OnDisable() override;

    // Shows the button, only if the molotov is unlocked; otherwise it stays as it is.
    void Show();
    void Hide();
    bool Hidden() const;

    // Designer values, set by content.
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::Button> button;
    Tolvane::Core::FloatVariable* remainingCooldownPercent = nullptr;
    Engine::Ref<Engine::Image> cooldownLayer;
    Tolvane::Core::SaveDataVariable* saveData = nullptr;

private:
    void OnCooldownChanged(float previous, float current);
};
