#pragma once
// The screen after a claimed day that unlocks a soldier level: the soldier's picture and name.
// It does not pause the game.
//
// Open: picture of level L (lastUnlockedSoldierLevel), its name, show, the sound. Close: picture
// released, hidden, onClosed.

#include "game/ui/UIElement.h"
#include "game/ui/screens/SoldierImageRendererController.h"

#include "game/core/data/VariableReference.h"
#include "game/core/sound/SoundEntity.h"
#include "game/core/sound/SoundManager.h"

#include "engine/core/Event.h"
#include "engine/ui/Text.h"

#include <vector>

class NewSoldierUnlockedScreenController final : public UIElement {
public:
    // Designer values.
    Engine::Ref<SoldierImageRendererController> soldierImageRendererController;
    // Display name per soldier level, index = level - 1.
    std::vector<Tolvane::Core::StringReference> soldierNames;
    // The level unlocked, from 1 (set by the day's flow).
    Tolvane::Core::IntReference lastUnlockedSoldierLevel;
    Engine::Ref<Engine::Text> soldierName;
    Engine::Event<> onClosed;
    const Tolvane::Core::SoundEntity* sound = nullptr;
    Tolvane::Core::SoundManager* soundManager = nullptr;

    void Open();
    void Close();
};
