/*
 * Grants each reward inside the second callback given to ShowRewardedAd, so asking for an advert
 * changes nothing by itself. The boost hangs on one tween handle: StartBoost sets the multiplier
 * and arms the timer, and ResetBoost undoes both. Killing the timer also leads to ResetBoost, so
 * cancelling needs no reset code of its own.
 */
#include "game/economy/RewardManager.h"

#include "game/ads/SDKManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"

void RewardManager::FreeSoldier() {
    if (TowerFull()) {
        Engine::Log::Warning(*this, "No place for a free soldier!");
        return;
    }
    SDKManager* sdk = SDKManager::Instance(GetRuntime());
    if (!sdk) {
        Engine::Log::Error(*this, "No SDK manager for the rewarded advert!");
        return;
    }
    const Engine::Ref<RewardManager> self{*this};
    // Fullness is asked again before each level, as places may go while the advert runs.
    sdk->ShowRewardedAd([] {}, [self] {
        RewardManager* rewards = self.Get();
        if (!rewards || !rewards->soldierBuyUpgradeEntity) return;
        // Each level places a soldier (scene wiring); one with no place would only raise the price.
        for (int i = 0; i < kFreeSoldiers && !rewards->TowerFull(); ++i) rewards->soldierBuyUpgradeEntity->Upgrade();
    });
}

bool RewardManager::TowerFull() const { return isTowerFull && isTowerFull->Value(); }

void RewardManager::BoostFireRate() {
    SDKManager* sdk = SDKManager::Instance(GetRuntime());
    if (!sdk) {
        Engine::Log::Error(*this, "No SDK manager for the rewarded advert!");
        return;
    }
    const Engine::Ref<RewardManager> self{*this};
    sdk->ShowRewardedAd([] {}, [self] {
        if (RewardManager* rewards = self.Get()) rewards->StartBoost();
    });
}

void RewardManager::StartBoost() {
    // The old timer must die before the multiplier is set: its kill hook writes 1 and would wipe
    // out the new 2.
    if (fireRateBoostTween.IsActive()) {
        const Engine::Tween running = fireRateBoostTween;
        running.Kill();
        fireRateBoostTween = {};
    }
    if (boostMultiplier) boostMultiplier->SetValue(kBoostMultiplier);
    onFireRateBoostStarted.Raise();
    const Engine::Ref<RewardManager> self{*this};
    auto reset = [self] {
        if (RewardManager* rewards = self.Get()) rewards->ResetBoost();
    };
    fireRateBoostTween = Engine::TweenSystem::Of(GetRuntime()).DelayedCall(kBoostSeconds, reset, true).OnKill(reset);
}

void RewardManager::CancelFireRateBoost() {
    if (!fireRateBoostTween.IsActive()) return;
    // Kill runs ResetBoost, which overwrites fireRateBoostTween, so the call goes through a copy.
    const Engine::Tween running = fireRateBoostTween;
    running.Kill();
    fireRateBoostTween = {};
}

void RewardManager::ResetBoost() {
    if (boostMultiplier) boostMultiplier->SetValue(1.0f);
    onFireRateBoostFinished.Raise();
    fireRateBoostTween = {};
}
