/*
 * Runs one pooled enemy from spawn to death and back into its pool. Spawning switches it on and
 * sends it to the origin; SetLevel must follow, since strength, tint and scale come from the level
 * entry. A trigger notification starts a routine that looks for a structure, halting and striking
 * while one is in reach and walking on otherwise. Flash and freeze both change the tint:
 * currentColor holds the lasting colour, tintColor the one shown. A killing hit runs Die, which
 * pays out, raises OnDied and ends in Release.
 */
#include "game/enemies/Zombie.h"

#include "game/core/pool/ObjectPool.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/economy/MoneyBurster.h"
#include "game/economy/MoneyField.h"
#include "game/enemies/DeadStandardZombie.h"
#include "game/enemies/ZombieLevelData.h"
#include "game/enemies/ZombieSet.h"
#include "game/ui/hud/LevitatingText.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/TweenSystem.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr glm::vec3 kCentre{0.0f};
constexpr float kTowerDestroyedSpeed = 0.8f;
constexpr float kMaxPushDistance = 1.5f;
constexpr float kFlashSeconds = 0.05f;
constexpr Engine::Color kFlashColor{1.0f, 1.0f, 1.0f, 1.0f};

// Products of designer values and levels: a boss level times a large health unit must not wrap.
int32_t Saturate(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// Casting a float outside the int32 range is undefined in C++, so both ends are caught first, and
// NaN becomes 0. INT32_MAX turns into 2147483648.0 as a float, which is why the upper test is >=
// and gives INT32_MAX back.
int32_t TruncateToInt(float value) {
    if (!(value > -2147483648.0f)) return std::isnan(value) ? 0 : INT32_MIN;
    if (value >= 2147483648.0f) return INT32_MAX;
    return static_cast<int32_t>(value);
}

}  // namespace

// --- lifecycle -----------------------------------------------------------------------------------

void Zombie::Awake() {
    Log("Awake", false);
    CreateAgent();
}

void Zombie::OnDisable() {
    if (zombieSet) zombieSet->Remove(this);
}

// --- pooled object -------------------------------------------------------------------------------

void Zombie::OnObjectSpawn() {
    Log("OnObjectSpawn", false);
    // The object and its agent must be on before the destination is set, because
    // SetAgentDestination silently ignores an inactive agent and the zombie would then stand
    // still.
    Activate();
    SetAgentEnabled(true);
    if (zombieSet) zombieSet->Add(this);
    SetDestinationToCenter();
}

void Zombie::Release() {
    Log("Release", false);
    StopCheckingEnemies();
    SetAgentEnabled(false);
    Deactivate();
    CancelFlash();
    // The wave controller's death handler must not fire again for the next wave's zombie.
    OnDied.RemoveAddedAtRunTime();
    OnRelease.Raise();
}

// --- level and attributes ------------------------------------------------------------------------

void Zombie::SetLevel(int32_t newLevel) {
    Log("SetLevel", false);
    // Stored unclamped before the table is looked at: a missing entry logs an error and leaves the
    // attributes as they were, but the new level is kept.
    level = newLevel;
    if (levelData.empty()) {
        Engine::Log::Error(*this, "No level data!");
        return;
    }
    const int32_t count = static_cast<int32_t>(levelData.size());
    // With 5 entries, level 3 picks entry 3, level 30 picks entry 4 and level 0 picks entry 1. A
    // table of one takes entry 0 directly, as clamp needs its lower bound not above its upper.
    const int32_t index = count >= 2 ? std::clamp(newLevel, 1, count - 1) : 0;
    if (!levelData[static_cast<size_t>(index)]) {
        Engine::Log::Error(*this, "No level data!");
        return;
    }
    SetAttributes(*levelData[static_cast<size_t>(index)]);
}

void Zombie::SetAttributes(ZombieLevelData& data) {
    Log("SetAttributes", false);
    currentLevelData = &data;
    SetSpeed(data.Speed);
    cooldown = data.Cooldown;
    damage = Saturate(static_cast<int64_t>(data.BaseDamage.Value()) * level);
    SetTint(data.Color);
    currentColor = data.Color;
    money = Saturate(static_cast<int64_t>(data.BaseMoney.Value()) * level);
    baseMaxHealth = data.BaseMaxHealth.Value();
    // Comes after baseMaxHealth and level are set, because maxHealth() multiplies the two; earlier
    // it would work with the previous level's health.
    ResetHealth();
    transform().SetLocalScale(glm::vec3(data.Scale));
}

void Zombie::SetCooldown(float value) {
    Log("SetCooldown", false);
    cooldown = value;
}

void Zombie::SetSpeed(float speed) {
    Log("SetSpeed", false);
    animationSpeed = speed;
    if (useAnimator) {
        if (animator) animator->speed = speed;
    } else if (meshAnimator) {
        meshAnimator->speed = speed;
    }
    SetAgentSpeed(speed);
}

// --- walking -------------------------------------------------------------------------------------

void Zombie::SetDestinationToCenter() {
    Log("SetDestinationToCenter", false);
    SetAgentStopped(false);
    SetAgentAvoidance(true);
    SetAgentDestination(kCentre);
    PlayAnimation("Walk");
}

void Zombie::Stop() {
    Log("Stop", false);
    // CheckEnemies calls this on each look while a structure stands, so the repeats end here.
    if (Stopped()) return;
    SetAgentStopped(true);
    SetAgentAvoidance(false);
}

void Zombie::StartCheckingEnemies() {
    Log("StartCheckingEnemies", false);
    if (CheckingEnemies()) {
        Engine::Log::Error(*this, "Already checking enemies!");
        return;
    }
    // Cleared before the routine starts, because its first check runs inside StartRoutine and may
    // already ask to stop; clearing afterwards would erase that request.
    checkStopRequested = false;
    checkEnemiesRoutine = StartRoutine(CheckEnemiesRoutine());
}

void Zombie::StopCheckingEnemies() {
    Log("StopCheckingEnemies", false);
    checkStopRequested = true;
    StopRoutine(checkEnemiesRoutine);
}

bool Zombie::CheckingEnemies() const { return IsRunning(checkEnemiesRoutine); }

Engine::Routine Zombie::CheckEnemiesRoutine() {
    // The first check runs before the handle is known, so a stop asked for then is seen here.
    for (;;) {
        CheckEnemies();
        if (checkStopRequested) co_return;
        co_await waitForCheckEnemiesPeriod;
    }
}

// A look either ends the checking and sends the zombie on, or halts it and tries a strike. Strikes
// fall on the first look after the cooldown: with a cooldown of 0.5 s and looks 0.2 s apart, at
// about 0.6 s.
void Zombie::CheckEnemies() {
    Engine::Collider* found = FindStructureInReach();
    if (!found) {
        StopCheckingEnemies();
        SetDestinationToCenter();
        return;
    }
    Stop();
    if (auto* target = found->GetComponent<Damageable>()) Strike(*target);
}

void Zombie::Strike(Damageable& target) {
    if (InCooldown()) return;
    PlayAnimation("Attack");
    int32_t ignored = 0;
    target.Hit(damage, ignored);
    // Stamped only when a strike is made. The starting value is the lowest float, so a new
    // zombie's first strike does not wait.
    lastHitTime = GetRuntime().GetTime().TimeSinceStart();
}

bool Zombie::InCooldown() const {
    return GetRuntime().GetTime().TimeSinceStart() < lastHitTime + static_cast<double>(cooldown);
}

void Zombie::OnTriggerEnterNotification() {
    Log("OnTriggerEnterNotification", false);
    StartCheckingEnemies();
}

void Zombie::OnTriggerExitNotification() {
    Log("OnTriggerExitNotification", false);
    // When a check has already found nothing, the zombie is walking again, and a late exit must
    // not restart the walk.
    if (!CheckingEnemies()) return;
    StopCheckingEnemies();
    SetDestinationToCenter();
}

void Zombie::OnTowerDestroyed() {
    Log("OnTowerDestroyed", false);
    StopCheckingEnemies();
    SetSpeed(kTowerDestroyedSpeed);
    SetDestinationToCenter();
}

void Zombie::OnLoseScreenShowed() {
    Log("OnLoseScreenShowed", false);
    Stop();
}

// --- being hit -----------------------------------------------------------------------------------

int32_t Zombie::maxHealth() const {
    // The float step costs precision above 16,777,216: a product of 16,777,217 comes out as
    // 16,777,216. Positive products up to that limit pass through unchanged.
    const int64_t product = static_cast<int64_t>(baseMaxHealth) * level;
    return TruncateToInt(static_cast<float>(Saturate(product)));
}

bool Zombie::Hit(int32_t damageTaken, int32_t& remainingDamage) {
    Log("Hit", false);
    remainingDamage = damageTaken;
    if (health <= 0) return false;
    // Must precede the base hit: if that hit kills, Release cancels the flash, whereas one started
    // afterwards would run on a pooled zombie.
    Flash();
    // A killing hit dies (and goes back to the pool) inside the base hit.
    if (!Damageable::Hit(damageTaken, remainingDamage)) return false;
    // After a killing hit the agent is off and Push would log an error, hence the health test. A
    // hit of 25 on a full health of 100 pushes with 0.25.
    if (!isBoss && health > 0) Push(static_cast<float>(damageTaken) / static_cast<float>(maxHealth()));
    return true;
}

void Zombie::Push(float value) {
    Log("Push", false);
    if (!AgentEnabled()) {
        Engine::Log::Error(*this, "Agent is not enabled!");
        return;
    }
    const glm::vec3 position = transform().Position();
    const float length = glm::length(position);
    // Outward is away from the world origin; at the origin itself there is no direction, and the
    // zero vector avoids dividing by zero. From (0, 0, 4), a value of 0.25 moves the zombie 0.375
    // m along z.
    const glm::vec3 direction = length > 1e-5f ? position / length : glm::vec3(0.0f);
    const float distance = value >= 0.0f ? std::min(value, 1.0f) * kMaxPushDistance : 0.0f;
    MoveAgent(direction * distance);
}

void Zombie::Flash() {
    Log("Flash", false);
    CancelFlash();
    flashRoutine = StartRoutine(FlashRoutine());
}

void Zombie::CancelFlash() {
    Log("CancelFlash", false);
    StopRoutine(flashRoutine);
}

Engine::Routine Zombie::FlashRoutine() {
    SetTint(kFlashColor);
    co_await Engine::WaitForSeconds{kFlashSeconds};
    // Read after the wait, so a freeze begun or ended during the flash decides the colour it
    // returns to.
    SetTint(currentColor);
    flashRoutine = {};
}

void Zombie::Freeze(float duration) {
    Log("Freeze", false);
    Unfreeze();
    if (!currentLevelData) {
        Engine::Log::Error(*this, "No level data!");
        return;
    }
    const ZombieLevelData& data = *currentLevelData;
    // Derived from the level entry and not from the present values, so freezing again does not
    // halve twice: Speed 1.0 gives 0.5, Cooldown 2.0 gives 4.0.
    SetSpeed(data.Speed * 0.5f);
    cooldown = data.Cooldown * 2.0f;
    // Kept in currentColor as well as shown, or the next flash would return the zombie to its
    // unfrozen colour.
    currentColor = Engine::Color{data.Color.r, data.Color.g, data.Color.b + 10.0f, 1.0f};
    SetTint(currentColor);
    // Not tied to the zombie: a release does not end the freeze, and the weak reference keeps a
    // zombie destroyed with its scene out of reach.
    const Engine::Ref<Zombie> self{*this};
    freezeTween = Engine::TweenSystem::Of(GetRuntime()).DelayedCall(
        duration,
        [self] {
            if (Zombie* zombie = self.Get()) {
                // Emptied before the event goes out, so OnThawed handlers find Frozen() false, and
                // a freeze they start is not overwritten here.
                zombie->freezeTween = {};
                zombie->RestoreLevelAttributes();
                zombie->OnThawed.Raise();
            }
        },
        true);
    OnFrozen.Raise();
}

void Zombie::Unfreeze() {
    Log("Unfreeze", false);
    if (!Frozen()) return;
    freezeTween.Kill();
    freezeTween = {};
    RestoreLevelAttributes();
    OnThawed.Raise();
}

bool Zombie::Frozen() const { return freezeTween.IsActive(); }

void Zombie::RestoreLevelAttributes() {
    if (!currentLevelData) return;
    const ZombieLevelData& data = *currentLevelData;
    SetSpeed(data.Speed);
    SetTint(data.Color);
    currentColor = data.Color;
    cooldown = data.Cooldown;
}

// --- death ---------------------------------------------------------------------------------------

void Zombie::Die() {
    Log("Die", false);
    DropMoney();
    // Removed before OnDied, so its handlers already see the set without this zombie.
    if (zombieSet) zombieSet->Remove(this);
    const glm::vec3 position = transform().Position();
    if (deadZombiePool && currentLevelData) {
        if (auto* body = deadZombiePool->Get<DeadStandardZombie>(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) {
            body->Initialize(*currentLevelData, transform());
            body->Animate();
        }
    }
    if (bloodSplash) {
        const glm::vec3 at = ShotPoint() ? ShotPoint()->Position() : position;
        bloodSplash->Spawn(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    // Must come before Release, which drops the run-time handlers that are to hear this.
    OnDied.Raise();
    Release();
}

int32_t Zombie::MoneyDrop() const {
    const int32_t incomeLevel = saveData ? saveData->Value().IncomeLevel : 0;
    const int64_t levelTimesIncome = static_cast<int64_t>(level) * incomeLevel;
    // With incomeIncrease 0.2, level 3, IncomeLevel 2 and money 15: 0.2 x 6 + 15 = 16.2, rounded
    // up to 17. Without save data the bonus is 0 and the zombie pays its plain money.
    const float amount = std::ceil(incomeIncrease * static_cast<float>(Saturate(levelTimesIncome)) +
                                   static_cast<float>(money));
    return TruncateToInt(amount);
}

void Zombie::DropMoney() {
    Log("DropMoney", false);
    const int32_t amount = MoneyDrop();
    lastMoneyDrop = amount;
    // The label only shows the amount; the coins credit it.
    if (levitatingTextPool)
        if (auto* label = levitatingTextPool->Get<LevitatingText>(transform().Position() + glm::vec3(0.0f, 3.0f, 0.0f),
                                                                  glm::quat(1.0f, 0.0f, 0.0f, 0.0f))) {
            std::string text = MoneyField::numberFormat(amount);
            text.insert(text.begin(), '$');  // not "$" + text: GCC 12 warns falsely about that copy
            label->SetText(std::move(text));
        }
    if (moneyBurster) moneyBurster->Burst(amount, transform().Position(), true);
}

// --- state ---------------------------------------------------------------------------------------

bool Zombie::Stopped() const { return agent && agent->IsStopped(); }
float Zombie::Speed() const { return agent ? agent->Speed() : 0.0f; }
bool Zombie::AgentEnabled() const { return agent && agent->Enabled(); }

void Zombie::PlayAnimation(std::string_view name) {
    currentAnimation = name;
    if (useAnimator) {
        if (animator) animator->SetTrigger(name);
    } else if (meshAnimator) {
        // Plays from the start: the same clip restarts, another one takes over.
        meshAnimator->Play(name);
    }
}

void Zombie::SetTint(Engine::Color color) {
    // Leaves currentColor alone, which lets a flash show white and still find its way back.
    tintColor = color;
    if (meshRenderer) meshRenderer->SetColor(static_cast<size_t>(mainMaterialIndex), color);
}

// --- navigation agent and structure query --------------------------------------------------------

void Zombie::CreateAgent() {
    auto& created = GetGameObject().AddComponent<Engine::NavMeshAgent>();
    // Off until OnObjectSpawn, so a zombie waiting in the pool takes no part in navigation.
    created.SetEnabled(false);
    created.SetObstacleAvoidanceType(Engine::ObstacleAvoidance::Low);
    created.SetAngularSpeed(1440.0f);
    created.SetAcceleration(50.0f);
    created.SetRadius(0.15f);
    agent = created;
}

void Zombie::SetAgentEnabled(bool enabled) {
    if (agent) agent->SetEnabled(enabled);
}

void Zombie::SetAgentStopped(bool stopped) {
    if (agent) agent->SetIsStopped(stopped);
}

void Zombie::SetAgentAvoidance(bool low) {
    if (agent) agent->SetObstacleAvoidanceType(low ? Engine::ObstacleAvoidance::Low : Engine::ObstacleAvoidance::None);
}

void Zombie::SetAgentSpeed(float speed) {
    if (agent) agent->SetSpeed(speed);
}

void Zombie::SetAgentDestination(glm::vec3 destination) {
    if (agent && agent->IsActiveAndEnabled()) agent->SetDestination(destination);
}

void Zombie::MoveAgent(glm::vec3 offset) {
    if (agent) agent->Move(offset);
}

Engine::Collider* Zombie::FindStructureInReach() {
    // One structure per check: the first the query gives. Only solid colliders count: a
    // structure's trigger volume only announces arrival, and stays when its wall has fallen.
    std::array<Engine::Collider*, 1> found{};
    const int count = Engine::PhysicsSystem::Of(GetRuntime())
                          .OverlapSphere(transform().Position(), enemyCheckingRadius, enemyLayerMask, found,
                                         Engine::QueryTriggers::Ignore);
    return count > 0 ? found[0] : nullptr;
}
