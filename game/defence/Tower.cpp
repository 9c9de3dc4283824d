/*
 * Keeps the soldiers on their points, the saved count per level and the shared interface values in
 * step, and turns the structure into falling pieces when it dies. Soldiers come from one pool per
 * level, and numberOfSoldiers doubles as the index of the next point to fill. Merging and
 * promotion are built from the same add and remove steps as buying, so count, saved table and
 * tower power follow along. OnEnable has to collect the points before Start rebuilds the saved
 * soldiers, because without points every add is refused.
 */
#include "game/defence/Tower.h"

#include "game/core/stats/PlayLedger.h"

#include "game/defence/Soldier.h"
#include "game/defence/SoldierSet.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"

#include <cmath>
#include <memory>

namespace {

const glm::quat kUnrotated{1.0f, 0.0f, 0.0f, 0.0f};
constexpr const char* kTowerFull = "Cannot add soldier. Max number of soldiers reached!";

}  // namespace

// --- StructurePart --------------------------------------------------------------------------------

Tower::StructurePart::StructurePart(Engine::Transform& piece, Tower& owner)
    : transform(piece), originalPosition(piece.Position()), originalRotation(piece.Rotation()), tower(owner) {
    Engine::GameObject& object = piece.GetGameObject();
    object.SetLayer(kStructurePartLayer);
    Engine::Rigidbody& body = object.AddComponent<Engine::Rigidbody>();
    body.SetIsKinematic(true);
    rigidbody = body;
    // Convex is the only kind of mesh collider; its points come with the piece's mesh.
    meshCollider = object.AddComponent<Engine::MeshCollider>();
}

void Tower::StructurePart::Collapse() {
    if (Engine::Rigidbody* body = rigidbody.Get()) body->SetIsKinematic(false);
}

// A piece without a body cannot fall, so it reports true.
bool Tower::StructurePart::IsKinematic() const {
    const Engine::Rigidbody* body = rigidbody.Get();
    return !body || body->IsKinematic();
}

void Tower::StructurePart::Rewind() {
    // The body turns kinematic before the tweens start; otherwise gravity and collisions would
    // keep moving the piece against them.
    if (Engine::Rigidbody* body = rigidbody.Get()) body->SetIsKinematic(true);
    Engine::Transform* piece = transform.Get();
    if (!piece) return;
    const Tower* owner = tower.Get();
    // Without a tower or a rewindDuration variable the duration is 0.
    const float duration = owner && owner->rewindDuration ? owner->rewindDuration->Value() : 0.0f;
    Engine::TweenShortcuts::Move(*piece, originalPosition, duration);
    Engine::TweenShortcuts::Rotate(*piece, originalRotation, duration);
}

// --- lifecycle ------------------------------------------------------------------------------------

void Tower::Awake() {
    // The base of 1 that soldier powers are added to; it must be set before Start, whose
    // Initialize adds the power of each restored soldier.
    if (towerPower) towerPower->SetValue(1);
    MakeStructureParts();
}

void Tower::OnEnable() {
    Damageable::OnEnable();
    // Collected afresh on every activation, so a second activation does not count points twice.
    points.clear();
    if (Engine::Transform* container = pointContainer.Get())
        for (Engine::Transform* point : container->Children()) points.emplace_back(point);
}

void Tower::Start() { Initialize(); }

// --- soldiers -------------------------------------------------------------------------------------

void Tower::AddSoldier() {
    if (!saveData) return;
    AddSoldier(saveData->Data().SoldierBuyingLevel, true);
}

void Tower::AddSoldier(int32_t level, bool save) {
    Log("AddSoldier", false);
    // With 10 points, counts 0 to 9 pass and fill the point of that index; a count of 10 is
    // refused. A tower without points refuses the first soldier.
    if (static_cast<size_t>(numberOfSoldiers) >= points.size()) {
        Engine::Log::Warning(*this, kTowerFull);
        return;
    }
    const glm::vec3 p = points[static_cast<size_t>(numberOfSoldiers)]->Position();
    // A level without a pool ends here, before count, save or power have changed.
    if (!TakeSoldier(level, p)) return;
    CountAddedSoldier(level, save);
    if (magicBuffEffectPool) magicBuffEffectPool->Spawn(p, kUnrotated);
    AddTowerPower(SoldierPower(level));
}

void Tower::AddSoldier(int32_t level, glm::vec3 spawnPoint, bool save) {
    Log("AddSoldier", false);
    if (static_cast<size_t>(numberOfSoldiers) >= points.size()) {
        Engine::Log::Error(*this, kTowerFull);
        return;
    }
    const glm::vec3 p = points[static_cast<size_t>(numberOfSoldiers)]->Position();
    // The soldier appears at spawnPoint, while its slot p was chosen from the count before
    // CountAddedSoldier raises it.
    Soldier* soldier = TakeSoldier(level, spawnPoint);
    if (!soldier) return;
    Engine::TweenShortcuts::Move(soldier->GetTransform(), p, mergeAnimationDuration);
    CountAddedSoldier(level, save);
    AddTowerPower(SoldierPower(level));
}

void Tower::RemoveSoldier(int32_t level) {
    Log("RemoveSoldier", false);
    SoldierSet* set = SetOf(level);
    if (!set || set->Items.empty()) return;
    // Release deactivates the soldier, which takes it out of its set, so the next call finds a
    // different last soldier. An empty set returns above and leaves count, save and power alone.
    set->Items.back()->Release();
    --numberOfSoldiers;
    UpdateTowerFull();
    ChangeSavedCount(level, -1);
    AddTowerPower(-SoldierPower(level));
}

void Tower::Merge() {
    Log("Merge", false);
    int32_t level = 0;
    // The mergeable level is looked for before paying, so no money goes when there is nothing to
    // merge; the ledger records only a payment that succeeded.
    if (!CanMerge(level)) return;
    if (!saveData || !saveData->SpendMoney(kMergeCost)) return;
    Tolvane::Core::PlayLedger::Of(GetRuntime()).Spent(Tolvane::Core::PlayLedger::Currency::Money, "Merge", kMergeCost);
    StartRoutine(MergeRoutine(level));
}

// Needs a level reported by CanMerge: the set must exist and hold at least mergeSize soldiers, or
// the counter would not reach 0 and the wait would not end.
Engine::Routine Tower::MergeRoutine(int32_t level) {
    // Shared with the move callbacks, which may outlive this routine if the tower goes away.
    const auto counter = std::make_shared<int32_t>(mergeSize);
    const Engine::Ref<Tower> self = *this;
    SoldierSet& set = *SetOf(level);
    const glm::vec3 meet = MergePointPosition();
    const size_t count = set.Items.size();
    for (size_t i = 0; i < static_cast<size_t>(mergeSize) && i < count; ++i) {
        // Walks back from the end of the set because RemoveSoldier releases from the end too. With
        // 5 soldiers, indices 4, 3 and 2 move to the meeting point and the three arrivals remove
        // those three, leaving 0 and 1.
        Soldier& soldier = *set.Items[count - 1 - i];
        Engine::TweenShortcuts::Move(soldier.GetTransform(), meet, mergeAnimationDuration).OnComplete([self, level, counter] {
            if (Tower* tower = self.Get()) tower->RemoveSoldier(level);
            --*counter;
        });
    }
    // Named rather than a temporary inside co_await, which the compiler mishandles.
    const Engine::WaitUntil allArrived{[counter] { return *counter <= 0; }};
    co_await allArrived;

    // Asked before the merged soldier is added, since that soldier would itself make the answer
    // false.
    const bool firstOfItsLevel = IsNotAchievedSoldierLevel(level + 1);
    // Closes the gaps left by the merged soldiers, so that the point at index numberOfSoldiers is
    // free for the new one.
    PlaceSoldiers();
    AddSoldier(level + 1, MergePointPosition(), true);
    if (poofEffectPool) poofEffectPool->Spawn(MergePointPosition(), kUnrotated);
    if (firstOfItsLevel) {
        if (lastAchievedSoldierLevel) lastAchievedSoldierLevel->SetValue(level + 1);
        OnNewSoldierAchieved.Raise();
    }
}

// With 5 levels it tries 1, 2 and 3, as level 4 is the top. If none has enough soldiers, level
// becomes 5, which is not a valid index, so callers must check the result before using it.
bool Tower::CanMerge(int32_t& level) {
    Log("CanMerge", false);
    level = 1;
    // The top level has nothing to merge into.
    while (static_cast<size_t>(level) + 1 < LevelCount()) {
        if (SetOf(level)->Items.size() >= static_cast<size_t>(mergeSize)) break;
        ++level;
    }
    const bool found = static_cast<size_t>(level) + 1 < LevelCount();
    if (!found) level = static_cast<int32_t>(LevelCount());
    if (canMergeLevel) canMergeLevel->SetValue(level);
    return found;
}

// Looks at the soldiers standing now, not at past ones. A negative level counts as 0, and a level
// past the table gives true.
bool Tower::IsNotAchievedSoldierLevel(int32_t level) const {
    for (size_t k = static_cast<size_t>(std::max(level, 0)); k < LevelCount(); ++k)
        if (!soldierTable[k]->Items.empty()) return false;
    return true;
}

void Tower::CheckIfMergeAvailable() {
    int32_t level = 0;
    if (CanMerge(level)) OnMergeAvailable.Raise();
}

void Tower::PromoteLowLevelSoldiers() {
    Log("PromoteLowLevelSoldiers", false);
    if (!saveData) return;
    // Taken before the loop, because the promoted soldiers would otherwise count as already
    // achieved.
    const bool firstOfItsLevel = IsNotAchievedSoldierLevel(saveData->Data().SoldierBuyingLevel);
    bool promoted = false;
    // Works upwards so that soldiers lifted into a level are lifted again with it. With buying
    // level 3, four of level 1 become (4 + 2) / 3 = 2 of level 2; if two stood there already,
    // those 4 become 2 of level 3.
    for (int32_t k = 1; k < saveData->Data().SoldierBuyingLevel && static_cast<size_t>(k) < LevelCount(); ++k) {
        const int32_t n = static_cast<int32_t>(SetOf(k)->Items.size());
        if (n <= 0) continue;
        for (int32_t j = 0; j < n; ++j) RemoveSoldier(k);
        const int32_t lifted = (n + mergeSize - 1) / mergeSize;
        for (int32_t j = 0; j < lifted; ++j) AddSoldier(k + 1, true);
        promoted = true;
    }
    if (promoted && firstOfItsLevel) {
        if (lastAchievedSoldierLevel) lastAchievedSoldierLevel->SetValue(saveData->Data().SoldierBuyingLevel);
        OnNewSoldierAchieved.Raise();
    }
}

void Tower::AddRewardSoldier() {
    if (!lastAchievedSoldierLevel) return;
    AddSoldier(lastAchievedSoldierLevel->Value(), true);
}

// Returns the member list itself, so the next call overwrites what an earlier caller still holds.
const std::vector<Soldier*>& Tower::GetSortedSoldierList() {
    sortedSoldiers.clear();
    if (LevelCount() == 0) return sortedSoldiers;
    const auto append = [this](const SoldierSet& set) {
        sortedSoldiers.insert(sortedSoldiers.end(), set.Items.begin(), set.Items.end());
    };
    append(*soldierTable[0]);
    // Stops at 1, so the unsigned index does not wrap below 0; with a single level the loop does
    // not run.
    for (size_t level = LevelCount() - 1; level >= 1; --level) append(*soldierTable[level]);
    return sortedSoldiers;
}

void Tower::PlaceSoldiers() {
    Log("PlaceSoldiers", false);
    const std::vector<Soldier*>& sorted = GetSortedSoldierList();
    for (size_t i = 0; i < sorted.size() && i < points.size(); ++i)
        if (Engine::Transform* point = points[i].Get()) sorted[i]->SetPosition(point->Position());
}

void Tower::Initialize() {
    Log("Initialize", false);
    if (!saveData || !saveData->Data().SoldierTable) return;
    // A copy: adding without saving leaves the table alone, but the loop should not depend on it.
    const std::vector<int32_t> table = *saveData->Data().SoldierTable;
    // Adds in rising level order without saving, as these soldiers are already in the table;
    // PlaceSoldiers then puts them in the sorted order.
    for (size_t level = 0; level < table.size(); ++level)
        for (int32_t j = 0; j < table[level]; ++j) AddSoldier(static_cast<int32_t>(level), false);
    PlaceSoldiers();
}

// --- health and the fall --------------------------------------------------------------------------

void Tower::Repair() { SetHealth(maxHealth()); }

void Tower::Die() {
    Engine::Log::Info(*this, "Die");
    Collapse();
    OnDied.Raise();
    StartRoutine(LoseAfterDelay());
}

Engine::Routine Tower::LoseAfterDelay() {
    co_await Engine::WaitForSeconds{kLoseDelay};
    if (levelManager) levelManager->FinishLevel(false);
}

void Tower::Collapse() {
    if (Engine::GameObject* mesh = meshObject.Get()) mesh->SetActive(false);
    if (Engine::Transform* container = structurePartsContainer.Get()) container->GetGameObject().SetActive(true);
    // Builds the records only if there are none, since constructing a part adds a body and a
    // collider to its piece.
    if (structureParts.empty()) MakeStructureParts();
    for (StructurePart& part : structureParts) part.Collapse();
}

void Tower::Rewind() {
    for (StructurePart& part : structureParts) part.Rewind();
}

// Level 1 gives 1, level 2 gives 3 and level 3 gives 9, so a merge leaves the tower power as it
// was: three of level 2 take away 9 and one of level 3 adds 9. Level 0 gives 1/3, rounded to 0.
int32_t Tower::SoldierPower(int32_t level) {
    return static_cast<int32_t>(std::nearbyint(std::pow(3.0f, static_cast<float>(level - 1))));
}

// --- helpers --------------------------------------------------------------------------------------

Soldier* Tower::TakeSoldier(int32_t level, glm::vec3 at) {
    if (level < 0 || static_cast<size_t>(level) >= soldierPools.size() || !soldierPools[static_cast<size_t>(level)]) {
        Engine::Log::Error(*this, "No soldier pool for level " + std::to_string(level));
        return nullptr;
    }
    return soldierPools[static_cast<size_t>(level)]->Get<Soldier>(at, kUnrotated);
}

// Count, full flag and saved table are updated before OnNewSoldier, so its listeners read the new
// values. The callers add the tower power afterwards, so listeners still see the old power.
void Tower::CountAddedSoldier(int32_t level, bool save) {
    ++numberOfSoldiers;
    UpdateTowerFull();
    if (save) ChangeSavedCount(level, +1);
    OnNewSoldier.Raise();
    int32_t mergeable = 0;
    // CanMerge also refreshes canMergeLevel, so it runs after each added soldier even when no
    // merge is possible.
    if (CanMerge(mergeable)) OnMergeAvailable.Raise();
}

void Tower::ChangeSavedCount(int32_t level, int32_t change) {
    if (!saveData || level < 0) return;
    auto& table = saveData->Data().SoldierTable;
    // A save without a table gets a fresh one, and a table too short for the level is filled up
    // with zeros, so the index below is valid.
    if (!table) table = SaveData::FreshSoldierTable();
    if (table->size() <= static_cast<size_t>(level)) table->resize(static_cast<size_t>(level) + 1, 0);
    (*table)[static_cast<size_t>(level)] += change;
}

void Tower::UpdateTowerFull() {
    if (isTowerFull) isTowerFull->SetValue(static_cast<size_t>(numberOfSoldiers) >= points.size());
}

void Tower::AddTowerPower(int32_t change) {
    if (towerPower) towerPower->SetValue(towerPower->Value() + change);
}

void Tower::MakeStructureParts() {
    structureParts.clear();
    if (Engine::Transform* container = structurePartsContainer.Get())
        for (Engine::Transform* piece : container->Children()) structureParts.emplace_back(*piece, *this);
}

glm::vec3 Tower::MergePointPosition() const {
    const Engine::Transform* point = mergePoint.Get();
    return point ? point->Position() : GetTransform().Position();
}

SoldierSet* Tower::SetOf(int32_t level) const {
    if (level < 0 || static_cast<size_t>(level) >= LevelCount()) return nullptr;
    return soldierTable[static_cast<size_t>(level)];
}
