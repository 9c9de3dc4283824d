/*
 * Sizes a wave from the day and time of day, spawns it in a routine and follows it with three
 * counters: alive, dead and still to come. SpawnZombies resets them and sets the health unit
 * before the routine starts. A successful spawn moves one zombie from still to come to alive, and
 * a death moves one from alive to dead. The wave is cleared when alive and still to come are both
 * zero, a condition tested after deaths, failed spawns and the end of spawning.
 */
#include "game/enemies/WaveController.h"

#include "game/core/data/Variable.h"
#include "game/core/pool/ObjectPool.h"
#include "game/defence/TowerDPS.h"
#include "game/enemies/WaveStateVariable.h"
#include "game/enemies/Zombie.h"
#include "game/progression/ZoneManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavigationSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

constexpr glm::quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// Float results of designer arithmetic, kept inside the integer range (NaN reads as 0).
int32_t ToInt(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exact as a float while INT32_MAX is not, and casting a value outside the integer
    // range is undefined.
    if (value >= 2147483648.0f) return INT32_MAX;
    if (value <= -2147483648.0f) return INT32_MIN;
    return static_cast<int32_t>(value);
}

int32_t CeilToInt(float value) { return ToInt(std::ceil(value)); }

int32_t Saturate(int64_t value) { return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX)); }

}  // namespace

// --- lifecycle -----------------------------------------------------------------------------------

void WaveController::Awake() {
    Log("Awake", false);
    SetWaveState(WaveState::NONE);
    spawnPoints.clear();
    if (spawnPointContainer)
        for (Engine::Transform* point : spawnPointContainer->Children()) spawnPoints.emplace_back(point);
    if (waveCleanPercentage) waveCleanPercentage->SetValue(0.0f);
}

// --- operations ----------------------------------------------------------------------------------

void WaveController::StartWave() {
    Log("StartWave", false);
    SetWaveState(WaveState::STARTED);
    // Raised before SpawnZombies resets anything, so handlers still read the previous wave's
    // counters and cleared share.
    onWaveStarted.Raise();
    SpawnZombies();
}

void WaveController::SpawnZombies() {
    Log("SpawnZombies", false);
    // A second start must not leave an unreachable spawn running into this wave's counters.
    StopRoutine(zombieSpawningRoutine);

    numberOfZombiesInWave = 0;
    numberOfDeadZombiesInWave = 0;
    clearRaised = false;
    if (waveCleanPercentage) waveCleanPercentage->SetValue(0.0f);
    onWaveClearPercentChanged.Raise();
    Log("numberofdays " + std::to_string(zoneManager->NumberOfDays));

    const int32_t power = WavePower();
    const int32_t anchor = anchorLevel();
    // At least 1, because std::clamp requires an upper bound no lower than its lower bound.
    const int64_t levels = std::max(numberOfZombieLevels, 1);
    // The band runs from three levels under the anchor to one above: with 10 levels, anchor 5
    // gives 2 to 6, anchor 1 gives 1 to 2 and anchor 10 gives 7 to 10.
    const auto minLevel = static_cast<int32_t>(std::clamp<int64_t>(int64_t{anchor} - 3, 1, levels));
    const auto maxLevel = static_cast<int32_t>(std::clamp<int64_t>(int64_t{anchor} + 1, 1, levels));
    int32_t count = 0;
    GenerateZombieTable(power, minLevel, maxLevel, count);

    const bool night = IsNightWave();
    // The boss is counted from the start, so the death of the last standard zombie cannot clear a
    // night wave before its boss has come.
    remainingZombiesToSpawn = count + (night ? 1 : 0);
    spawnWait = Engine::WaitForSeconds{baseSpawnPeriod / TimeOfDaySpawnSpeed()};

    int64_t healthPower = power;
    // The boss is not paid for out of the wave's power, but its level enlarges the health total:
    // power 40 with a day boss at anchor 2 makes 40 + 40 = 80 units.
    if (night) healthPower += zoneManager->IsLastDayOfZone() ? zoneBossLevel() : dayBossLevel();
    const int32_t clampedHealthPower = Saturate(healthPower);
    const int32_t seconds = HealthSeconds(clampedHealthPower);
    waveHealthPower = clampedHealthPower;
    waveHealthSeconds = seconds;
    // With no power there is nothing to size (and nothing to divide by).
    if (baseMaxHealth && clampedHealthPower > 0) {
        // For example, a health power of 100 gives 40 seconds; if the defence deals 4000 damage in
        // that time, one level unit gets 40 health.
        const int32_t damage = towerDPS ? towerDPS->CalculateDamage(seconds) : 0;
        // A zombie of 0 health could never be killed and its wave never cleared.
        const int32_t unit = CeilToInt(static_cast<float>(damage) / static_cast<float>(clampedHealthPower));
        baseMaxHealth->SetValue(std::max(unit, 1));
    }

    // Started last, because the routine consumes the table, the wait and the remaining count
    // prepared above.
    zombieSpawningRoutine = StartRoutine(SpawnRoutine(count));
}

Engine::Routine WaveController::SpawnRoutine(int32_t count) {
    for (int32_t left = count; left > 0; --left) {
        if (zombieTable.empty()) break;
        const int32_t level = zombieTable.back();
        zombieTable.pop_back();
        SpawnZombie(level, ZombieType::STANDARD);
        // The wait also follows the last standard zombie, so a boss comes one period after it.
        co_await spawnWait;
    }
    if (IsNightWave()) {
        if (zoneManager->IsLastDayOfZone())
            SpawnZombie(zoneBossLevel(), ZombieType::ZONE_BOSS);
        else
            SpawnZombie(dayBossLevel(), ZombieType::DAY_BOSS);
    }
    // A wave with nothing to spawn has no death to clear it (and one cleared meanwhile stays so).
    ClearIfNothingIsLeft();
}

void WaveController::StopSpawning() {
    Log("StopSpawning", false);
    // Without a running spawn nothing changes, so a repeated call cannot declare the wave cleared
    // again.
    if (!IsRunning(zombieSpawningRoutine)) return;
    StopRoutine(zombieSpawningRoutine);
    remainingZombiesToSpawn = 0;
    // Every zombie spawned may have died already: no death is left to clear the wave.
    ClearIfNothingIsLeft();
}

void WaveController::SpawnZombie(int32_t level, ZombieType type) {
    Log("SpawnZombie", false);
    const glm::vec3 position = GetSpawnPosition();
    Tolvane::Core::ObjectPool* pool = standardZombiePool;
    switch (type) {
        case ZombieType::STANDARD: pool = standardZombiePool; break;
        case ZombieType::DAY_BOSS:
            pool = dayBossPool;
            Log("DayBossLevel: " + std::to_string(level));
            break;
        case ZombieType::ZONE_BOSS: pool = zoneBossPool; break;
    }
    Zombie* zombie = pool ? pool->Get<Zombie>(position, kIdentity) : nullptr;
    if (!zombie) {
        // The pool has said why; the wave must still be able to end without this one.
        Engine::Log::Error(*this, "Could not spawn a zombie!");
        // The missing zombie leaves the remaining count without joining the living, so the wave's
        // total shrinks by one.
        --remainingZombiesToSpawn;
        if (numberOfDeadZombiesInWave > 0) {
            // A smaller total raises the share once there are deaths: 1 dead, 3 alive and 1 to
            // come is 0.2, and without the missing one 0.25. If this also clears the wave,
            // clearRaised stops the routine's closing check from doing so again.
            CountProgress();
        } else {
            ClearIfNothingIsLeft();  // nothing may ever have come
        }
        return;
    }
    zombie->SetLevel(level);
    ++numberOfZombiesInWave;
    --remainingZombiesToSpawn;
    zombie->OnDied.Add(*this, &WaveController::OnZombieDied);
}

void WaveController::OnZombieDied() {
    Log("OnZombieDied", false);
    --numberOfZombiesInWave;
    ++numberOfDeadZombiesInWave;
    CountProgress();
}

void WaveController::CountProgress() {
    const int32_t left = numberOfZombiesInWave + remainingZombiesToSpawn;
    const int32_t all = left + numberOfDeadZombiesInWave;
    // With 3 alive, 2 to come and 5 dead, left is 5 of 10 and the share 0.5. An empty wave counts
    // as fully cleared, which also avoids 0 / 0.
    const float share = all > 0 ? 1.0f - static_cast<float>(left) / static_cast<float>(all) : 1.0f;
    if (waveCleanPercentage) waveCleanPercentage->SetValue(share);
    onWaveClearPercentChanged.Raise();
    if (IsWaveCleared()) OnWaveCleared();
}

void WaveController::ClearIfNothingIsLeft() {
    // Goes through CountProgress rather than straight to OnWaveCleared, so that a share of 1 is
    // published as well.
    if (!clearRaised && IsWaveCleared()) CountProgress();
}

void WaveController::OnWaveCleared() {
    Log("OnWaveCleared", false);
    // Flag and state are set before the event: a handler that starts the next wave resets both,
    // and setting them afterwards would overwrite that.
    clearRaised = true;
    SetWaveState(WaveState::CLEARED);
    onWaveCleared.Raise();
}

glm::vec3 WaveController::GetSpawnPosition() {
    if (spawnOnRandomPoint()) return GenerateSpawnPosition();
    auto& random = GetRuntime().GetRandom();
    const Engine::Transform* point =
        spawnPoints[static_cast<size_t>(random.Range(0, static_cast<int32_t>(spawnPoints.size())))].Get();
    // A point destroyed since Awake leaves an empty Ref, and the ring takes its place.
    return point ? point->Position() : GenerateSpawnPosition();
}

glm::vec3 WaveController::GenerateSpawnPosition() {
    auto& random = GetRuntime().GetRandom();
    glm::vec3 candidate{0.0f};
    for (int attempt = 0; attempt < kSpawnPositionAttempts; ++attempt) {
        const float angle = random.Range(0.0f, 360.0f);
        const glm::vec3 direction = Engine::Rotation::AngleAxis(angle, glm::vec3(0.0f, 1.0f, 0.0f)) * glm::vec3(1.0f, 0.0f, 0.0f);
        candidate = direction * spawnCircleRadius;
        // Moves further along the same direction, so radius 30 and width 5 put the candidate 30 to
        // 35 m from the origin, at height 0.
        candidate += direction * random.Range(0.0f, spawnCircleWidth);
        if (NavMeshPointNear(candidate, kSpawnPositionNavReach)) return candidate;
    }
    Engine::Log::Error(*this, "Could not generate a random spawn position on given circle");
    // After 100 misses the last candidate is used all the same, so the spawn goes ahead without a
    // mesh point in reach.
    return candidate;
}

const std::vector<int32_t>& WaveController::GenerateZombieTable(int32_t power, int32_t minLevel, int32_t maxLevel,
                                                                int32_t& numberOfZombies) {
    Log("GenerateZombieTable", false);
    zombieTable.clear();
    // A level of 0 would never use the power up.
    minLevel = std::max(minLevel, 1);
    auto& random = GetRuntime().GetRandom();
    int32_t remaining = power;
    while (remaining >= minLevel) {
        // Capping by the remaining power keeps a draw from overshooting it; the outer max keeps
        // the range valid when maxLevel lies below minLevel.
        const int32_t top = std::max(std::min(remaining, maxLevel), minLevel);
        const int32_t level = random.Range(minLevel, top + 1);
        zombieTable.push_back(level);
        remaining -= level;
    }
    // Power 10 with levels 2 to 4 may draw 4, 3 and 2, leaving 1 for a level-1 zombie. Being at
    // the back of the table, it is spawned first.
    if (remaining > 0) zombieTable.push_back(remaining);
    numberOfZombies = static_cast<int32_t>(zombieTable.size());
    return zombieTable;
}

// --- derived values ------------------------------------------------------------------------------

int32_t WaveController::anchorLevel() const {
    // Divided as floats, since integers would give 0 until the last day: day 3 of 7 with 10 levels
    // is 4.29, so anchor 5.
    const float share = static_cast<float>(zoneManager->Day) / static_cast<float>(zoneManager->NumberOfDays);
    const int32_t value = CeilToInt(share * static_cast<float>(numberOfZombieLevels));
    Log("AnchorLevel: " + std::to_string(value));
    return value;
}

// Multiplied in 64 bits, because the anchor may itself already be saturated at INT32_MAX.
int32_t WaveController::dayBossLevel() const { return Saturate(int64_t{anchorLevel()} * kDayBossLevelFactor); }

int32_t WaveController::zoneBossLevel() const { return Saturate(int64_t{anchorLevel()} * kZoneBossLevelFactor); }

int32_t WaveController::WavePower() const {
    // Day 1 adds no increase. Base 10 plus 3 per day makes 22 on day 5, and a multiplier of 1.5
    // turns that into 33.
    const int64_t sum = static_cast<int64_t>(baseWavePower) +
                        static_cast<int64_t>(powerIncreasePerDay) * (static_cast<int64_t>(zoneManager->Day) - 1);
    const int32_t base = Saturate(sum);
    return CeilToInt(static_cast<float>(base) * TimeOfDayMultiplier());
}

bool WaveController::spawnOnRandomPoint() const {
    return !spawnPointContainer || spawnPointContainer->ChildCount() == 0 || spawnPoints.empty();
}

int32_t WaveController::HealthSeconds(int32_t healthPower) {
    // Works out to 40 s at power 100 and 0.055 s for each unit above or below: 200 gives 45.5,
    // rounded up to 46, and 10 gives 35.05, rounded up to 36.
    const int64_t numerator = 110 * static_cast<int64_t>(healthPower) - 11000;
    return CeilToInt(static_cast<float>(numerator) / 2000.0f + 40.0f);
}

// --- helpers -------------------------------------------------------------------------------------

float WaveController::TimeOfDayMultiplier() const {
    // Only the two low bits count, so the times of day repeat every four wave levels: 5 is a
    // morning, 8 a night.
    switch (zoneManager->WaveLevel() & 3) {
        case 1: return morningMultiplier;
        case 2: return noonMultiplier;
        case 3: return eveningMultiplier;
        default: return nightMultiplier;
    }
}

float WaveController::TimeOfDaySpawnSpeed() const {
    // Must keep the same cases as TimeOfDayMultiplier, or a wave would take its power from one
    // time of day and its pace from another.
    switch (zoneManager->WaveLevel() & 3) {
        case 1: return morningSpawnSpeed;
        case 2: return noonSpawnSpeed;
        case 3: return eveningSpawnSpeed;
        default: return nightSpawnSpeed;
    }
}

bool WaveController::IsNightWave() const { return zoneManager->IsNight(); }

void WaveController::SetWaveState(WaveState state) {
    if (waveState) waveState->SetValue(state);
}

bool WaveController::NavMeshPointNear(glm::vec3 point, float maxDistance) const {
    // Only tells whether such a point exists; the candidate is not moved onto the mesh.
    return Engine::NavigationSystem::Of(GetRuntime()).SamplePosition(point, maxDistance).has_value();
}
