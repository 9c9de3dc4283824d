/*
 * Each button method asks for an advert first and, on a yes, credits a fixed amount through the
 * SDK manager; without a manager it logs an error and credits nothing.
 */
#include "game/economy/VrkAddMoney.h"

#include "game/ads/ADControlDef.h"
#include "game/ads/SDKManager.h"

#include "engine/core/Log.h"

bool VrkAddMoney::RewardedAdvertStarted() const {
    Engine::Runtime& runtime = GetRuntime();
    const bool ready = ADControlDef::IsRewardedReady(runtime);
    // Asked before the two answers are combined, because a single && expression would skip this
    // request whenever ready is false.
    const bool shown = ADControlDef::RewardedVideo(runtime);
    return ready && shown;
}

void VrkAddMoney::AddMoney() {
    if (!RewardedAdvertStarted()) return;
    if (SDKManager* sdk = SDKManager::Instance(GetRuntime())) {
        sdk->AddMoney(kGrant);
    } else {
        Engine::Log::Error(*this, "No SDK manager to add money!");
    }
}

void VrkAddMoney::AddTools() {
    if (!RewardedAdvertStarted()) return;
    if (SDKManager* sdk = SDKManager::Instance(GetRuntime())) {
        sdk->AddTools(kGrant);
    } else {
        Engine::Log::Error(*this, "No SDK manager to add tools!");
    }
}
