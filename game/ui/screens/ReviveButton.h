#pragma once
// The lose screen's offer of a revive for a rewarded advert. The button waits, showing a loading
// mark, until an advert is ready (asked once a frame), then shows the advert icon and becomes
// interactive. It does not go back to waiting after a click; Prepare starts the wait again.

#include "game/ui/UIElement.h"

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

class ReviveButton final : public UIElement {
public:
    // Designer values.
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::GameObject> adIcon;
    Engine::Ref<Engine::GameObject> loading;
    Engine::Event<> onRewardGranted;
    Engine::Event<> onRewardFailed;

    // Prepare.
    void Start() override;
    // Non-interactive with the loading mark until the advert bridge has a rewarded advert ready.
    void Prepare();
    // A rewarded advert through the advert front: onRewardGranted when shown, onRewardFailed when
    // none was ready (or there is no advert front).
    void OnClick();

private:
    Engine::Routine PrepareRoutine();
    void ShowReady(bool ready);

    Engine::RoutineHandle prepareRoutine;
};
