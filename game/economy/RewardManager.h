#pragma once
// The rewards of rewarded adverts: three free soldiers, and a fire-rate boost that doubles every
// shooter's fire rate for 60 seconds of real time. Both ask the SDK manager for the advert and
// grant nothing when none is shown.
//
// The boost's reset (multiplier back to 1, onFireRateBoostFinished) is both the timer's action and
// its kill hook, and the timer is killed right after its action has run: a boost that runs out
// raises onFireRateBoostFinished twice, one cut short (a new boost, CancelFireRateBoost) once.

#include "game/core/data/Variable.h"
#include "game/economy/upgrades/SoldierBuyUpgradeEntity.h"

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"
#include "engine/tween/Tween.h"

class RewardManager : public Engine::Asset {
public:
    static constexpr float kBoostSeconds = 60.0f;  // unscaled
    static constexpr float kBoostMultiplier = 2.0f;

    // Designer values.
    SoldierBuyUpgradeEntity* soldierBuyUpgradeEntity = nullptr;
    // Set by the tower; none counts as never full. No advert is offered, and no level granted,
    // for a soldier the tower has no place for.
    const Tolvane::Core::BoolVariable* isTowerFull = nullptr;
    Tolvane::Core::FloatVariable* boostMultiplier = nullptr;  // read by every shooter's cooldown
    Engine::Event<> onFireRateBoostStarted;
    Engine::Event<> onFireRateBoostFinished;

    // After a rewarded advert: three soldier levels for free (OnUpgrade and its sound three times),
    // fewer when the tower fills up before the third. With the tower full: the warning "No place
    // for a free soldier!" and no advert.
    void FreeSoldier();
    // Soldiers one free-soldier advert grants at most: one for each free place, up to this.
    static constexpr int kFreeSoldiers = 3;
    // After a rewarded advert: ends a running boost, then doubles the fire rate for 60 s.
    void BoostFireRate();
    // Ends a running boost now (the reset runs once); nothing without one.
    void CancelFireRateBoost();

    bool BoostRunning() const { return fireRateBoostTween.IsActive(); }

private:
    bool TowerFull() const;
    void StartBoost();
    void ResetBoost();

    Engine::Tween fireRateBoostTween;
};
