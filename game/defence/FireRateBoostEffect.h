#pragma once
// Shows that the fire-rate boost is running where it acts: while it runs, every gun of the defence
// that stands (soldiers, commander, turrets) shows its fire-rate effect at its muzzle a few times
// a second (Gun::ShowFireRateEffect), and none once it is over.

#include "game/core/TolvaneBehaviour.h"

class RewardManager;

class FireRateBoostEffect final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Seconds of game time between two showings at each muzzle.
    static constexpr float kPeriod = 0.35f;

    void Update() override;

    // Designer values, set by content.
    const RewardManager* rewards = nullptr;  // whose boost is followed

private:
    float sinceShown = kPeriod;
};
