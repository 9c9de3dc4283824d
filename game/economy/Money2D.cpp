/*
 * Flies a coin image to the counter and runs its credit on landing. Either flight stores the
 * credit in OnFinish and then leaves the movement to CoinFlight, whose arrival callback calls
 * Finish. OnFinish is not cleared after paying, so Finish must run once per flight.
 */
#include "game/economy/Money2D.h"

#include "game/economy/CoinFlight.h"
#include "game/economy/Money2DRuntimeSet.h"
#include "game/tweening/TolEaseFunctions.h"
#include "game/tweening/TolTween.h"
#include "game/ui/ScreenPlacement.h"

void Money2D::OnDisable() {
    if (runtimeSet) runtimeSet->Remove(this);
}

void Money2D::OnObjectSpawn() {
    Activate();
    if (runtimeSet) runtimeSet->Add(this);
}

void Money2D::Release() {
    Deactivate();
    if (runtimeSet) runtimeSet->Remove(this);
    OnRelease.Raise();
}

void Money2D::Finish() {
    // Calling a copy keeps the function alive while it runs, even if the credit assigns OnFinish.
    if (const std::function<void()> credit = OnFinish) credit();
    Release();
}

void Money2D::DirectGoToUI(glm::vec3 startPosition, std::function<void()> finalAction) {
    OnFinish = std::move(finalAction);
    Engine::RectTransform* image = imageTransform.Get();
    if (!image) {
        // With no image to move, the share is paid at once instead of being lost.
        Finish();
        return;
    }
    ScreenPlacement::PlaceAtScreen(*image, {startPosition.x, startPosition.y});
    image->SetScale(glm::vec3{0.5f});
    // Growth and flight both take 0.6 seconds, so the coin reaches full size as it lands.
    Tolvane::Tweening::TolTween::TolLocalScale(*image, glm::vec3{1.0f}, 0.6f);
    const Engine::Ref<Money2D> self{*this};
    CoinFlight::AnchoredTo(*image, target, 0.6f, static_cast<int>(Tolvane::Tweening::TolEaseFunctions::EaseMode::Linear),
                           [self] {
                               if (Money2D* coin = self.Get()) coin->Finish();
                           });
}

void Money2D::GoUIWithBurstMove(glm::vec2 startPosition, glm::vec2 midPosition, std::function<void()> finalAction) {
    OnFinish = std::move(finalAction);
    Engine::RectTransform* image = imageTransform.Get();
    if (!image) {
        Finish();
        return;
    }
    // The flight may outlast the coin; the reference then gives null and Finish is skipped.
    const Engine::Ref<Money2D> self{*this};
    CoinFlight::BurstMove(*image, startPosition, midPosition, target, [self] {
        if (Money2D* coin = self.Get()) coin->Finish();
    });
}
