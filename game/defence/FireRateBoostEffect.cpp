/*
 * Polls the reward state every frame and, on a timer, triggers the effect on the guns found at
 * that moment.
 */
#include "game/defence/FireRateBoostEffect.h"

#include "game/defence/Gun.h"
#include "game/economy/RewardManager.h"

#include "engine/core/Runtime.h"

void FireRateBoostEffect::Update() {
    if (!rewards || !rewards->BoostRunning()) {
        sinceShown = kPeriod;  // the next boost shows at once
        return;
    }
    sinceShown += GetRuntime().GetTime().DeltaTime();
    if (sinceShown < kPeriod) return;
    // Starting from zero drops any overshoot.
    sinceShown = 0.0f;
    for (Gun* gun : GetRuntime().FindObjectsOfType<Gun>()) gun->ShowFireRateEffect();
}
