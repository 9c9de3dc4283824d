#pragma once
// The on-screen button of the commander's molotov. It is shown only once the molotov has been
// unlocked, its fill (cooldownLayer) shows the remaining cooldown, and it can be pressed exactly
// when the cooldown is over (remainingCooldownPercent 0 or less). Its click is wired by the
// scene to Commander::UseSkill.
//
// Before its first frame it hides itself, and shows again at once if the molotov is already
// unlocked: the level starts before its objects' first frame, so a show at the level's start
// would be undone by that hide.

#include "game/core/data/Variable.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/ui/UIElement.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class SkillButton final : public UIElement {
public:
    // Hides the button, then Show().
    void Start() override;
    // Follows remainingCooldownPercent while active, and shows its value at once.
    void OnEnable() override;
    void OnDisable() override;

    // Shows the button (the element's way), only if the molotov is unlocked; otherwise nothing.
    void Show() override;

    // Designer values, set by content (the canvas is the element's).
    Engine::Ref<Engine::Button> button;
    Tolvane::Core::FloatVariable* remainingCooldownPercent = nullptr;
    Engine::Ref<Engine::Image> cooldownLayer;
    Tolvane::Core::SaveDataVariable* saveData = nullptr;

private:
    void OnCooldownChanged(float previous, float current);
};
