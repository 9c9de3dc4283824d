#pragma once
// The screen after a merge or promotion reached a soldier level the tower did not have: the
// soldier's picture and name, the game paused while it is open, and a rewarded advert that gives
// one more soldier of that level.
//
// Open: pause, picture of level L (lastAchivedSoldierLevel), its name, show, the sound (heard in
// the pause). RewardedClaim: a rewarded advert; closed either way, onRewardGranted after the
// close when it was shown. Close: picture released, hidden, game resumed, onClosed.

#include "game/ui/UIElement.h"
#include "game/ui/screens/SoldierImageRendererController.h"

#include "game/core/boot/GameManager.h"
#include "game/core/data/VariableReference.h"
#include "game/core/sound/SoundEntity.h"
#include "game/core/sound/SoundManager.h"

#include "engine/core/Event.h"
#include "engine/ui/Text.h"

#include <vector>

class NewSoldierAchivedScreenController final : public UIElement {
public:
    // Designer values.
    Engine::Ref<SoldierImageRendererController> soldierImageRendererController;
    // Display name per soldier level, index = level - 1.
    std::vector<Tolvane::Core::StringReference> soldierNames;
    // The level just achieved, from 1 (set by the tower).
    Tolvane::Core::IntReference lastAchivedSoldierLevel;
    Engine::Ref<Engine::Text> soldierName;
    Engine::Event<> onClosed;
    Tolvane::Core::GameManager* gameManager = nullptr;
    const Tolvane::Core::SoundEntity* sound = nullptr;
    Tolvane::Core::SoundManager* soundManager = nullptr;
    Engine::Event<> onRewardGranted;

    void Open();
    // Asks the advert front for a rewarded advert; without one the screen just closes.
    void RewardedClaim();
    void Close();
};
