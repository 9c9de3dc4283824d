/*
 * Turns an Escape press into a press of the first close control that can be reached, or leaves the
 * game when there is none.
 */
#include "game/ui/BackKey.h"

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/LeaveGame.h"
#include "engine/ui/EventSystem.h"

void BackKey::Update() {
    if (Engine::Input::Of(GetRuntime()).GetKeyDown(Engine::KeyCode::Escape)) Back();
}

Engine::Button* BackKey::Back() {
    const Engine::EventSystem& events = Engine::EventSystem::Of(GetRuntime());
    for (const Engine::Ref<Engine::Button>& control : closeControls) {
        Engine::Button* button = control.Get();
        // Empty references are skipped. When several controls are reachable, the earliest in the
        // list wins.
        if (!button || !events.IsReachable(button->GetGameObject())) continue;
        button->Press();
        return button;
    }
    Engine::LeaveGame();
    return nullptr;
}
