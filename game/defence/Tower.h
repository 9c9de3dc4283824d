#pragma once
// The structure in the centre that the zombies attack. It owns the soldier slots: standing points
// filled in order, soldiers added from per-level pools, three of one level merged into one of
// the next, everything below the buying level promoted. The count per level is mirrored at once
// in SaveData.SoldierTable, so the next level scene rebuilds the same tower. Level 0 is special:
// never merged or promoted, no tower power, first when the soldiers are re-slotted.
//
// When its health reaches 0 it collapses into physics-driven pieces and the level is lost 3
// seconds of game time later; a revive rewinds the pieces into place.
//
// Shared values for the interface: isTowerFull, canMergeLevel (the lowest mergeable level, or
// the number of levels), lastAchievedSoldierLevel, towerPower (1 + the sum of 3 ^ (level - 1)).

#include "game/core/boot/LevelManager.h"
#include "game/core/data/Variable.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/defence/DamageableStructure.h"

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

class Soldier;
class SoldierSet;

class Tower final : public DamageableStructure {
public:
    // Soldiers consumed by one merge.
    static constexpr int32_t mergeSize = 3;
    // What one merge costs in money.
    static constexpr int32_t kMergeCost = 5;
    // Seconds between the fall and the lost level.
    static constexpr float kLoseDelay = 3.0f;
    // The physics layer of the collapsing pieces.
    static constexpr int kStructurePartLayer = 12;

    // One piece of the tower for the collapse: kinematic while the tower stands, falling under
    // physics once collapsed, tweened back to where it was made by Rewind.
    class StructurePart {
    public:
        // Moves the piece to layer 12, gives it a kinematic body and a convex collider, and keeps
        // its world position and rotation.
        StructurePart(Engine::Transform& piece, Tower& owner);

        // Lets the piece fall.
        void Collapse();
        // Kinematic again; back to the kept position and rotation over the tower's rewindDuration.
        void Rewind();

        Engine::Transform* Piece() const { return transform.Get(); }
        glm::vec3 OriginalPosition() const { return originalPosition; }
        glm::quat OriginalRotation() const { return originalRotation; }
        Engine::Rigidbody* Body() const { return rigidbody.Get(); }
        bool IsKinematic() const;

    private:
        Engine::Ref<Engine::Transform> transform;
        Engine::Ref<Engine::Rigidbody> rigidbody;
        Engine::Ref<Engine::MeshCollider> meshCollider;
        glm::vec3 originalPosition;
        glm::quat originalRotation;
        Engine::Ref<Tower> tower;
    };

    // --- lifecycle -----------------------------------------------------------------------------
    // towerPower 1; the part records.
    void Awake() override;
    // Full health, then the standing points from pointContainer's children, in child order.
    void OnEnable() override;
    // Initialize.
    void Start() override;

    // --- soldiers ------------------------------------------------------------------------------
    // A bought soldier of the current buying level, saved.
    void AddSoldier();
    // A soldier of `level` on the next free point; "Cannot add soldier. Max number of soldiers
    // reached!" (warning) when every point is taken.
    void AddSoldier(int32_t level, bool save);
    // A soldier of `level` placed at `spawnPoint` that walks to the next free point in
    // mergeAnimationDuration; the same line as an error when every point is taken.
    void AddSoldier(int32_t level, glm::vec3 spawnPoint, bool save);
    // Releases the last soldier of `level`; the others keep their points.
    void RemoveSoldier(int32_t level);
    // Merges the three last soldiers of the lowest mergeable level into one of the next, for 5
    // money. Nothing without a mergeable level or the money.
    void Merge();
    // The lowest level from 1 up with at least mergeSize soldiers and a level above it; the
    // number of levels when none. Published in canMergeLevel either way.
    bool CanMerge(int32_t& level);
    // No soldier of `level` or above stands on the tower.
    bool IsNotAchievedSoldierLevel(int32_t level) const;
    // OnMergeAvailable when a merge is possible.
    void CheckIfMergeAvailable();
    // Lifts every soldier below the buying level to it, three into one (rounded up) per level.
    void PromoteLowLevelSoldiers();
    // A saved soldier of lastAchievedSoldierLevel.
    void AddRewardSoldier();
    // Level 0 first, then the highest level down to 1, each in the order of its set.
    const std::vector<Soldier*>& GetSortedSoldierList();
    // Soldier i of the sorted list on point i.
    void PlaceSoldiers();
    // Rebuilds the soldiers from SaveData.SoldierTable without changing it, then places them.
    void Initialize();

    // --- health and the fall -------------------------------------------------------------------
    void Repair() override;
    // "Die"; collapse; OnDied; the level is lost 3 seconds of game time later.
    void Die() override;
    // Hides the intact mesh, shows the pieces and lets them fall.
    void Collapse();
    // Tweens the pieces back into place.
    void Rewind();

    int32_t NumberOfSoldiers() const { return numberOfSoldiers; }
    const std::vector<Engine::Ref<Engine::Transform>>& Points() const { return points; }
    const std::vector<StructurePart>& StructureParts() const { return structureParts; }
    // What a soldier of `level` adds to the tower power: round(3 ^ (level - 1)), ties to even.
    static int32_t SoldierPower(int32_t level);

    const float mergeAnimationDuration = 0.25f;

    // Designer values, set by content. soldierTable and soldierPools have one entry per level,
    // at most 13 (the length of the saved table).
    std::vector<SoldierSet*> soldierTable;
    std::vector<Tolvane::Core::ObjectPool*> soldierPools;
    Tolvane::Core::ObjectPool* poofEffectPool = nullptr;       // optional
    Tolvane::Core::ObjectPool* magicBuffEffectPool = nullptr;  // optional
    Engine::Event<> OnNewSoldier;
    Engine::Event<> OnNewSoldierAchieved;
    Engine::Event<> OnMergeAvailable;
    Tolvane::Core::IntVariable* lastAchievedSoldierLevel = nullptr;
    Tolvane::Core::IntVariable* canMergeLevel = nullptr;
    Engine::Ref<Engine::Transform> pointContainer;
    Tolvane::Core::SaveDataVariable* saveData = nullptr;
    Tolvane::Core::LevelManager* levelManager = nullptr;
    Engine::Ref<Engine::GameObject> meshObject;
    Engine::Ref<Engine::Transform> structurePartsContainer;
    Tolvane::Core::BoolVariable* isTowerFull = nullptr;
    Engine::Ref<Engine::Transform> mergePoint;
    Tolvane::Core::FloatVariable* rewindDuration = nullptr;
    Tolvane::Core::IntVariable* towerPower = nullptr;

private:
    // The soldier of `level` taken from its pool at `at`; null (with an error line) for a level
    // without a pool.
    Soldier* TakeSoldier(int32_t level, glm::vec3 at);
    // Steps after the soldier stands: count, save, events, power.
    void CountAddedSoldier(int32_t level, bool save);
    void ChangeSavedCount(int32_t level, int32_t change);
    void UpdateTowerFull();
    void AddTowerPower(int32_t change);
    void MakeStructureParts();
    glm::vec3 MergePointPosition() const;
    size_t LevelCount() const { return soldierTable.size(); }
    SoldierSet* SetOf(int32_t level) const;
    Engine::Routine MergeRoutine(int32_t level);
    Engine::Routine LoseAfterDelay();

    std::vector<Soldier*> sortedSoldiers;
    int32_t numberOfSoldiers = 0;
    std::vector<Engine::Ref<Engine::Transform>> points;
    std::vector<StructurePart> structureParts;
};
