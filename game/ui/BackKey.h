#pragma once
// The back key (Android's back, Escape on the desktop): it closes the panel or screen on top by
// pressing its close control, exactly as a tap on it would (so the control's own wiring runs:
// a tutorial step passes, a claim is plain). The control pressed is the one a tap could reach now
// (shown, interactable, nothing drawn over it); with none, the player is backing out of the game,
// which leaves it the platform's way (Engine::LeaveGame: the background on Android, nothing on the
// desktop).

#include "game/core/TolvaneBehaviour.h"

#include "engine/ui/Button.h"

#include <vector>

class BackKey final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer values: the close controls of the panels and screens the key closes.
    std::vector<Engine::Ref<Engine::Button>> closeControls;

    // Back() in the frame the key goes down.
    void Update() override;
    // One press of the back key. Returns the control it pressed, or null when it left the game.
    Engine::Button* Back();
};
