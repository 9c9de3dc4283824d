#pragma once
// The button that reopens the boost after its offer: shown only once the offer was made.

#include "game/core/TolvaneBehaviour.h"

class FireRateBoostButton final : public Tolvane::Core::TolvaneBehaviour {
public:
    Engine::GameObject* uiElement = nullptr;  // designer-set

    void Show();
    void Hide();
};
