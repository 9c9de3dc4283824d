/*
 * Carries a credit callback through a flight: the callback is stored, the image is moved, and on
 * arrival the credit runs before the tool is released.
 */
#include "game/economy/Tool2D.h"

#include "game/economy/CoinFlight.h"

void Tool2D::OnObjectSpawn() { Activate(); }

void Tool2D::Release() {
    Deactivate();
    OnRelease.Raise();
}

void Tool2D::GoUIWithBurstMove(glm::vec2 startPosition, glm::vec2 midPosition, std::function<void()> finalAction) {
    OnFinish = std::move(finalAction);
    const Engine::Ref<Tool2D> self{*this};
    auto arrive = [self] {
        Tool2D* tool = self.Get();
        if (!tool) return;
        // Called through a copy, so a credit that reassigns OnFinish does not destroy the function
        // while it runs.
        if (const std::function<void()> credit = tool->OnFinish) credit();
        tool->Release();
    };
    if (Engine::RectTransform* image = imageTransform.Get()) {
        CoinFlight::BurstMove(*image, startPosition, midPosition, target, std::move(arrive));
    } else {
        arrive();
    }
}
