#pragma once
// The only enemy. Taken from a pool by the wave controller and given a level, it walks over the
// navigation mesh to the world origin; at a structure (barrier, tower) it stops and strikes it on
// its cooldown until the structure is gone, then walks on. At 0 health it drops its money, leaves
// the zombie set, leaves a dead body, raises OnDied and goes back to its pool.
//
// Three templates use this class (standard zombie, day boss, zone boss); they differ in designer
// values only. Lifecycle: OnObjectSpawn (active, agent on, in the set, walking), then SetLevel
// (attributes and health), then Hit... until Die, then Release (agent off, inactive, run-time
// OnDied handlers dropped, back to the pool). Nothing here is created during play.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/IPooledObject.h"
#include "game/defence/Damageable.h"

#include "engine/core/Routine.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Animation;
class Animator;
class Collider;
class MeshRenderer;
class NavMeshAgent;
}  // namespace Engine
namespace Tolvane::Core {
class ObjectPool;
class SaveDataVariable;
}  // namespace Tolvane::Core
class MoneyBurster;
class ZombieLevelData;
class ZombieSet;

class Zombie : public Damageable, public Tolvane::Core::IPooledObject {
public:
    // --- designer values, set by the template ---------------------------------------------------
    float incomeIncrease = 0.2f;                          // extra money per level unit and income level
    Tolvane::Core::ObjectPool* deadZombiePool = nullptr;  // DeadStandardZombie bodies
    // Level table; entry 0 is unused while it has two or more entries. Must not be empty.
    std::vector<ZombieLevelData*> levelData;
    Tolvane::Core::SaveDataVariable* saveData = nullptr;  // read for IncomeLevel
    ZombieSet* zombieSet = nullptr;                       // the live zombies
    uint32_t enemyLayerMask = 0;                          // layers of the structures it strikes
    float enemyCheckingRadius = 1.0f;                     // m, around the zombie
    Engine::MeshRenderer* meshRenderer = nullptr;         // body renderer; its main material is tinted
    int32_t mainMaterialIndex = 0;                        // which material of the renderer is tinted
    bool useAnimator = true;                              // animator triggers, else the mesh-animation player
    Engine::Animator* animator = nullptr;                 // used when useAnimator
    Engine::Animation* meshAnimator = nullptr;            // the clip player used otherwise
    MoneyBurster* moneyBurster = nullptr;                 // the flying coins; may be absent
    Tolvane::Core::ObjectPool* bloodSplash = nullptr;     // blood effect at death
    Tolvane::Core::ObjectPool* levitatingTextPool = nullptr;  // the "$<amount>" label at death
    bool isBoss = false;                                  // bosses are never pushed back

    // --- lifecycle -------------------------------------------------------------------------------
    // Adds the navigation agent (disabled) and caches the strike wait.
    void Awake() override;
    // Leaves the zombie set.
    void OnDisable() override;

    // --- pooled object ---------------------------------------------------------------------------
    // Out of the pool: active, agent on, into the zombie set, walking to the centre.
    void OnObjectSpawn() override;
    // Back to the pool: check stopped, agent off, inactive, flash stopped, run-time OnDied
    // handlers removed, OnRelease raised. A pending freeze is left to run out.
    void Release() override;
    void Activate() override { TolvaneBehaviour::Activate(); }
    void Deactivate() override { TolvaneBehaviour::Deactivate(); }

    // --- level and attributes --------------------------------------------------------------------
    // Stores `level` and applies levelData[clamp(level, 1, count - 1)]: bosses, far above the
    // table, take its last entry; health, damage and money still scale with the real level.
    void SetLevel(int32_t level);
    // Speed, cooldown, damage, tint, money, health per level unit, full health, scale.
    void SetAttributes(ZombieLevelData& data);
    // Seconds between two strikes.
    void SetCooldown(float value);
    // Walking speed (m/s) and animation playback speed.
    void SetSpeed(float speed);

    // --- walking ---------------------------------------------------------------------------------
    // Walks on to the world origin with low-quality avoidance, playing "Walk".
    void SetDestinationToCenter();
    // Halts where it stands, without avoidance; nothing when already stopped.
    void Stop();
    // Starts the 0.2 s structure check; "Already checking enemies!" (error) when it runs.
    void StartCheckingEnemies();
    void StopCheckingEnemies();
    // A structure's trigger was entered: start checking.
    void OnTriggerEnterNotification() override;
    // A structure's trigger was left: stop checking and walk on at once.
    void OnTriggerExitNotification() override;
    // Designer-wired to the tower's destruction: walk to the centre at 0.8 m/s, no checking.
    void OnTowerDestroyed();
    // Designer-wired to the lose screen: stop where it stands.
    void OnLoseScreenShowed();

    // --- being hit -------------------------------------------------------------------------------
    int32_t maxHealth() const override;
    // Flashes, lowers health, pushes back by the share of full health taken (not bosses, not a
    // killing hit). False, with all of the damage remaining, on a dead zombie.
    bool Hit(int32_t damage, int32_t& remainingDamage) override;
    using Damageable::Hit;
    // Knocks the zombie outward by min(value, 1) x 1.5 m at once (0 for negative values);
    // "Agent is not enabled!" (error) when the agent is off.
    void Push(float value);
    // White for 0.05 s of game time, then back to currentColor; restarts a running flash.
    void Flash();
    void CancelFlash();
    // Half speed, double cooldown, a blue tint, until `duration` seconds of unscaled time pass.
    // A new freeze replaces a pending one.
    void Freeze(float duration);
    // Ends a pending freeze now: speed, cooldown and colour of the level again. Nothing otherwise.
    void Unfreeze();
    // Raised when a freeze starts, and when a pending one ends (its time is up, or Unfreeze). A
    // freeze over a pending one raises OnThawed, then OnFrozen.
    Engine::Event<> OnFrozen;
    Engine::Event<> OnThawed;

    // --- death -----------------------------------------------------------------------------------
    // Money, out of the set, dead body, blood, OnDied, back to the pool.
    void Die() override;
    // The money label and the coins (which credit the money).
    void DropMoney();
    // ceil(incomeIncrease x (level x IncomeLevel) + money): what a death pays now.
    int32_t MoneyDrop() const;
    // What the last death paid; 0 before any.
    int32_t LastMoneyDrop() const { return lastMoneyDrop; }

    // --- state -----------------------------------------------------------------------------------
    bool Stopped() const;
    bool InCooldown() const;                      // game time < last strike + cooldown
    bool Flashing() const { return static_cast<bool>(flashRoutine); }
    bool CheckingEnemies() const;
    bool Frozen() const;                          // a scheduled unfreeze is pending
    int32_t Level() const { return level; }
    int32_t Damage() const { return damage; }     // per strike
    int32_t Money() const { return money; }       // BaseMoney x level
    float Cooldown() const { return cooldown; }   // seconds between strikes now
    float Speed() const;                          // walking speed now, m/s
    bool AgentEnabled() const;
    // The navigation agent added at creation; nullptr before Awake.
    Engine::NavMeshAgent* Agent() const { return agent.Get(); }
    // Playback speed given to the animator (or clip player).
    float AnimationSpeed() const { return animationSpeed; }
    // The last animation asked for ("Walk", "Attack"); empty before any.
    const std::string& CurrentAnimation() const { return currentAnimation; }
    ZombieLevelData* CurrentLevelData() const { return currentLevelData; }
    // The colour a flash returns to: the level's, or the frozen tint.
    Engine::Color CurrentColor() const { return currentColor; }
    // The colour the main material shows now.
    Engine::Color TintColor() const { return tintColor; }

private:
    Engine::Routine CheckEnemiesRoutine();
    Engine::Routine FlashRoutine();
    // One look for a structure: strike it, or stop checking and walk on.
    void CheckEnemies();
    void Strike(Damageable& target);
    void PlayAnimation(std::string_view name);
    void SetTint(Engine::Color color);
    // Speed, tint and cooldown of the current level (the end of a freeze).
    void RestoreLevelAttributes();

    // The navigation agent and the structure query, kept to a few calls.
    void CreateAgent();
    void SetAgentEnabled(bool enabled);
    void SetAgentStopped(bool stopped);
    void SetAgentAvoidance(bool low);
    void SetAgentSpeed(float speed);
    void SetAgentDestination(glm::vec3 destination);
    void MoveAgent(glm::vec3 offset);
    // The first collider in reach on enemyLayerMask (at most one is asked for), or nullptr.
    Engine::Collider* FindStructureInReach();

    ZombieLevelData* currentLevelData = nullptr;
    Engine::Color currentColor;
    Engine::Color tintColor;
    int32_t money = 1;
    Engine::RoutineHandle flashRoutine;
    int32_t level = 1;
    float cooldown = 5.0f;
    int32_t damage = 5;
    Engine::RoutineHandle checkEnemiesRoutine;
    bool checkStopRequested = false;
    Engine::WaitForSeconds waitForCheckEnemiesPeriod{0.2f};
    double lastHitTime = std::numeric_limits<float>::lowest();
    Engine::Tween freezeTween;
    float animationSpeed = 1.0f;
    std::string currentAnimation;
    int32_t lastMoneyDrop = 0;
    Engine::Ref<Engine::NavMeshAgent> agent;
};
