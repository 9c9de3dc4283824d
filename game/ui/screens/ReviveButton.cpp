/*
 * A routine holds the button back until an advert is ready, and a click turns the advert's outcome
 * into one of two events. The revive itself is left to the listeners of onRewardGranted.
 */
#include "game/ui/screens/ReviveButton.h"

#include "game/ads/ADControlDef.h"
#include "game/ads/SDKManager.h"

#include "engine/core/Log.h"

void ReviveButton::Start() {
    UIElement::Start();
    Prepare();
}

void ReviveButton::Prepare() {
    // Ends a wait still under way, so repeated calls leave a single routine switching the button.
    StopRoutine(prepareRoutine);
    prepareRoutine = StartRoutine(PrepareRoutine());
}

Engine::Routine ReviveButton::PrepareRoutine() {
    ShowReady(false);
    Engine::Runtime& runtime = GetRuntime();
    co_await Engine::WaitUntil{[&runtime] { return ADControlDef::IsRewardedReady(runtime); }};
    ShowReady(true);
}

void ReviveButton::ShowReady(bool ready) {
    if (Engine::Button* own = button.Get()) own->SetInteractable(ready);
    // Icon and loading mark are opposites, so one of them shows at a time.
    if (Engine::GameObject* icon = adIcon.Get()) icon->SetActive(ready);
    if (Engine::GameObject* mark = loading.Get()) mark->SetActive(!ready);
}

void ReviveButton::OnClick() {
    SDKManager* sdk = SDKManager::Instance(GetRuntime());
    if (!sdk) {
        Engine::Log::Error(*this, "No SDK manager for the revive.");
        onRewardFailed.Raise();
        return;
    }
    // Lets a callback that outlives the button end without raising anything.
    const Engine::Ref<ReviveButton> self{*this};
    sdk->ShowRewardedAd(
        [self] {
            if (auto* own = self.Get()) own->onRewardFailed.Raise();
        },
        [self] {
            if (auto* own = self.Get()) own->onRewardGranted.Raise();
        });
}
