#pragma once
// Turns the campaign position into one wave of zombies, counts their deaths and declares the wave
// cleared.
//
// A wave's power grows with the day and the time of day; it is split into zombie levels around an
// anchor level that grows through the campaign (levels add up to the power exactly). One level
// unit of health is sized from the defence's damage output when the wave starts, so the wave's
// total health is what the defence deals in a number of seconds that grows with the power. Zombies
// come from three pools, one by one, on a ring around the origin (or on fixed spawn points); a
// night wave ends with a day boss, or a zone boss on a zone's last day.
//
// StartWave and StopSpawning are bound to the level's controls; nothing in the game calls them.

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <vector>

namespace Tolvane::Core {
class FloatVariable;
class IntVariable;
class ObjectPool;
}  // namespace Tolvane::Core
class TowerDPS;
class WaveStateVariable;
class Zombie;
class ZoneManager;

class WaveController : public Tolvane::Core::TolvaneBehaviour {
public:
    enum class ZombieType : int32_t { STANDARD = 0, DAY_BOSS = 1, ZONE_BOSS = 2 };
    enum class WaveState : int32_t { NONE = 0, STARTED = 1, CLEARED = 2 };

    static constexpr int kSpawnPositionAttempts = 100;
    static constexpr float kSpawnPositionNavReach = 0.5f;  // m from a candidate to the mesh
    static constexpr int32_t kDayBossLevelFactor = 20;     // x anchor level
    static constexpr int32_t kZoneBossLevelFactor = 30;    // x anchor level

    // --- designer values ---------------------------------------------------------------------------
    int32_t baseWavePower = 10;       // power of a day-1 wave before the time-of-day multiplier
    int32_t powerIncreasePerDay = 3;  // power added per day
    float baseSpawnPeriod = 0.1f;     // seconds between two spawns before the time-of-day speed
    float morningMultiplier = 1.0f, noonMultiplier = 1.0f, eveningMultiplier = 1.0f, nightMultiplier = 1.0f;
    // Divisors of the spawn period; must be above 0.
    float morningSpawnSpeed = 1.0f, noonSpawnSpeed = 1.0f, eveningSpawnSpeed = 1.0f, nightSpawnSpeed = 1.0f;
    ZoneManager* zoneManager = nullptr;
    Tolvane::Core::ObjectPool* standardZombiePool = nullptr;
    Tolvane::Core::ObjectPool* dayBossPool = nullptr;
    Tolvane::Core::ObjectPool* zoneBossPool = nullptr;
    WaveStateVariable* waveState = nullptr;
    Engine::Event<> onWaveStarted;
    Engine::Event<> onWaveCleared;
    Engine::Event<> onWaveClearPercentChanged;
    Engine::Transform* spawnPointContainer = nullptr;  // parent of fixed spawn points; may be absent
    float spawnCircleRadius = 30.0f;                   // inner radius of the spawn ring, m
    float spawnCircleWidth = 5.0f;                     // width of the ring, m
    Tolvane::Core::IntVariable* baseMaxHealth = nullptr;          // health of one level unit, per wave
    Tolvane::Core::FloatVariable* waveCleanPercentage = nullptr;  // share of the wave killed, 0 to 1
    TowerDPS* towerDPS = nullptr;
    int32_t numberOfZombieLevels = 10;

    // --- lifecycle -----------------------------------------------------------------------------------
    // State NONE, spawn points collected (children of the container, in order), cleared share 0.
    void Awake() override;

    // --- operations ----------------------------------------------------------------------------------
    // State STARTED, onWaveStarted, then SpawnZombies.
    void StartWave();
    // Resets the counters, sizes the wave and its health, and starts spawning (a running spawn is
    // stopped first).
    void SpawnZombies();
    // Ends a running spawn; the zombies still to come are dropped, the spawned ones stay.
    void StopSpawning();
    // Takes one zombie of `type` from its pool at a spawn position, gives it `level` and counts it.
    void SpawnZombie(int32_t level, ZombieType type);
    // State CLEARED, onWaveCleared. The wave clears by itself once nothing of it is alive and
    // nothing is left to spawn: at its last death, or, when no death is left to tell, when its
    // spawning ends or is stopped.
    void OnWaveCleared();
    // A member of the fixed spawn points, or a point on the ring when there are none.
    glm::vec3 GetSpawnPosition();
    // Fills the zombie table with levels in [minLevel, maxLevel] adding up to `power` (a rest below
    // minLevel becomes one last zombie of that level); returns it, with its size in
    // `numberOfZombies`. minLevel below 1 counts as 1; power 0 or less gives an empty table.
    const std::vector<int32_t>& GenerateZombieTable(int32_t power, int32_t minLevel, int32_t maxLevel,
                                                    int32_t& numberOfZombies);

    // --- derived values ------------------------------------------------------------------------------
    // ceil(Day / NumberOfDays x numberOfZombieLevels); logs "AnchorLevel: <value>" every time.
    int32_t anchorLevel() const;
    int32_t dayBossLevel() const;   // anchor level x 20
    int32_t zoneBossLevel() const;  // anchor level x 30
    // ceil((baseWavePower + powerIncreasePerDay x (Day - 1)) x the time of day's multiplier).
    int32_t WavePower() const;
    // No fixed spawn points to choose from.
    bool spawnOnRandomPoint() const;
    bool IsWaveCleared() const { return numberOfZombiesInWave == 0 && remainingZombiesToSpawn == 0; }
    // Seconds of defence damage that make a wave of `healthPower` level units:
    // ceil((110 x healthPower - 11000) / 2000 + 40).
    static int32_t HealthSeconds(int32_t healthPower);

    // --- state ---------------------------------------------------------------------------------------
    int32_t NumberOfZombiesInWave() const { return numberOfZombiesInWave; }  // spawned and alive
    int32_t NumberOfDeadZombiesInWave() const { return numberOfDeadZombiesInWave; }
    int32_t RemainingZombiesToSpawn() const { return remainingZombiesToSpawn; }  // boss included
    // Levels of the standard zombies still to spawn; spawned from the back.
    const std::vector<int32_t>& ZombieTable() const { return zombieTable; }
    bool Spawning() const { return IsRunning(zombieSpawningRoutine); }
    // Seconds between two spawns in the running wave.
    float SpawnPeriod() const { return spawnWait.Seconds; }
    // The running wave's size in level units (its boss included) and the seconds of defence
    // damage its health was sized to; 0 before the first wave.
    int32_t HealthPowerOfWave() const { return waveHealthPower; }
    int32_t HealthSecondsOfWave() const { return waveHealthSeconds; }
    const std::vector<Engine::Ref<Engine::Transform>>& SpawnPoints() const { return spawnPoints; }

private:
    Engine::Routine SpawnRoutine(int32_t count);
    void OnZombieDied();
    // Publishes the cleared share and clears the wave when nothing is left.
    void CountProgress();
    // Clears a running wave that has nothing alive and nothing to come, when no death will:
    // nothing could be spawned, or spawning stopped after the last death.
    void ClearIfNothingIsLeft();
    glm::vec3 GenerateSpawnPosition();
    // Whether the navigation mesh has a point within `maxDistance` of `point`.
    bool NavMeshPointNear(glm::vec3 point, float maxDistance) const;
    float TimeOfDayMultiplier() const;
    float TimeOfDaySpawnSpeed() const;
    bool IsNightWave() const;
    void SetWaveState(WaveState state);

    std::vector<Engine::Ref<Engine::Transform>> spawnPoints;
    Engine::RoutineHandle zombieSpawningRoutine;
    int32_t numberOfZombiesInWave = 0;
    int32_t numberOfDeadZombiesInWave = 0;
    int32_t remainingZombiesToSpawn = 0;
    bool clearRaised = false;  // onWaveCleared raised for the running wave
    int32_t waveHealthPower = 0;
    int32_t waveHealthSeconds = 0;
    std::vector<int32_t> zombieTable;
    Engine::WaitForSeconds spawnWait{0.1f};
};
