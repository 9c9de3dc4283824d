/*
 * Builds a small battle that tests can drive frame by frame. Member initialisers create the
 * runtime, then the shared assets and pools in its registry; the constructor fills the level
 * table, sets the campaign, enables the assets and builds the navigation mesh. MakeController is
 * called afterwards and wires a controller to the same assets. Controller and zombies meet through
 * shared state: the controller writes the unit of health that the zombies' level data reads, and
 * live zombies are found through the zombie set. Tests choose the day and the defence before they
 * start a wave.
 */
#pragma once
// A level's enemy side, headless: the shared assets, the three zombie pools, the dead-body and
// blood pools, a zone manager over a chosen campaign and a wave controller wired to them.

#include "game/core/data/Variable.h"
#include "game/core/pool/ObjectPool.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/defence/IDPSObject.h"
#include "game/defence/TowerDPS.h"
#include "game/enemies/DeadStandardZombie.h"
#include "game/enemies/WaveController.h"
#include "game/enemies/WaveStateVariable.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieLevelData.h"
#include "game/enemies/ZombieSet.h"
#include "game/progression/ZoneManager.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"

#include "support/TestRuntime.h"

#include <string>
#include <vector>

namespace EnemiesTest {

// A defence of a fixed damage per second.
class FixedDPS final : public IDPSObject {
public:
    // The wave start works with the value set at that moment, so a test may change it after the
    // constructor has registered the defence.
    float dps = 0.0f;
    float GetDPS() override { return dps; }
};

// Members are built in the order they are declared, so an initialiser can use only what stands
// above it. The runtime comes first and is therefore destroyed last, after the members that refer
// to it.
struct Battle {
    static constexpr int kLevels = 4;  // entries 0..3 of the level table
    static constexpr int kZombieLayer = 9;
    static constexpr int kStructureLayer = 10;
    static constexpr float kBattlefieldRadius = 40.0f;

    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::LogCapture log{runtime};
    Engine::AssetRegistry& assets = runtime.Assets();

    Tolvane::Core::SaveDataVariable& saveData = assets.Create<Tolvane::Core::SaveDataVariable>("Save/SaveData");
    ZombieSet& zombieSet = assets.Create<ZombieSet>("Sets/Zombies");
    Tolvane::Core::IntVariable& unitHealth = assets.Create<Tolvane::Core::IntVariable>("Variables/BaseMaxHealth");
    Tolvane::Core::FloatVariable& cleanPercentage =
        assets.Create<Tolvane::Core::FloatVariable>("Variables/WaveCleanPercentage");
    WaveStateVariable& waveState = assets.Create<WaveStateVariable>("Variables/WaveState");
    TowerDPS& towerDPS = assets.Create<TowerDPS>("Managers/TowerDPS");
    ZoneManager& zones = assets.Create<ZoneManager>("Managers/ZoneManager");
    std::vector<ZombieLevelData*> levels;

    // A body of two parts that physics flings.
    Tolvane::Core::ObjectPool& deadPool = MakePool("Dead", [this](Engine::GameObject& root) {
        // One part goes 0.3 to each side of the root. The battlefield has a navigation surface but
        // no collider, so with gravity on the parts would find nothing to land on.
        for (const float side : {-0.3f, 0.3f}) {
            auto& part = runtime.CreateGameObject("Part", &root.GetTransform());
            part.GetTransform().SetLocalPosition({side, 0.5f, 0.0f});
            part.AddComponent<Engine::SphereCollider>();
            part.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
        }
        auto& pose = root.AddComponent<Engine::Animation>();
        auto clip = std::make_shared<Engine::AnimationClip>();
        clip->name = "DeadStandardZombiePose";
        pose.AddClip(clip);
        root.AddComponent<DeadStandardZombie>().animation = &pose;
    });
    Tolvane::Core::ObjectPool& bloodPool = MakePool("Blood", [](Engine::GameObject& root) { root.SetName("Blood"); });
    Tolvane::Core::ObjectPool& standardPool = MakeZombiePool("Standard", false);
    Tolvane::Core::ObjectPool& dayBossPool = MakeZombiePool("DayBoss", true);
    Tolvane::Core::ObjectPool& zoneBossPool = MakeZombiePool("ZoneBoss", true);

    FixedDPS defence;
    Engine::GameObject* controllerObject = nullptr;
    WaveController* controller = nullptr;

    explicit Battle(std::vector<int32_t> zoneLengths = {10}) {
        for (int i = 0; i < kLevels; ++i) {
            auto& data = assets.Create<ZombieLevelData>("Zombies/Level" + std::to_string(i));
            data.Cooldown = 2.0f + static_cast<float>(i);
            data.Color = Engine::Color{0.1f * static_cast<float>(i), 0.5f, 0.2f, 0.9f};
            data.Speed = 1.0f + static_cast<float>(i);
            data.Scale = 1.0f + 0.25f * static_cast<float>(i);
            // Health comes from the shared variable and not from a constant. The controller writes
            // the same variable through baseMaxHealth, which is how a wave's unit of health
            // reaches its zombies.
            data.BaseMaxHealth.UseConstant = false;
            data.BaseMaxHealth.Variable = &unitHealth;
            data.BaseDamage.ConstantValue = 3;
            data.BaseMoney.ConstantValue = 2;
            levels.push_back(&data);
        }
        unitHealth.SetInitialValue(10);
        // The save record and the zone lengths must be in place before SetWave, because Initialize
        // derives the day counters from them.
        zones.saveData = &saveData;
        zones.zoneLengths = std::move(zoneLengths);
        SetWave(1);
        towerDPS.Register(defence);
        assets.EnableAll();
        auto& ground = runtime.CreateGameObject("Battlefield");
        // The disc has to be set before the mesh is built. Its 40 m radius is the edge that spawn
        // positions are tested against.
        ground.AddComponent<Engine::NavMeshSurface>().SetGeometry(Engine::NavGeometry::Disk({0, 0, 0}, kBattlefieldRadius));
        Engine::NavigationSystem::Of(runtime).BuildNavMesh();
    }

    // The campaign's global wave count (1 = the first morning), with the counters derived anew.
    void SetWave(int32_t waveLevel) {
        saveData.Data().WaveLevel = waveLevel;
        zones.Initialize();
    }
    void SetDayAndTime(int32_t day, int32_t timeOfDay /* 1 morning .. 4 night */) {
        // Four waves make a day, and both arguments count from 1: day 3 at noon is (3 - 1) x 4 + 2
        // = 10.
        SetWave((day - 1) * 4 + timeOfDay);
    }

    WaveController& MakeController(Engine::Transform* spawnPointContainer = nullptr) {
        controllerObject = &runtime.CreateGameObject("Wave controller");
        // The object stays inactive while the fields are filled, so the controller's startup,
        // which already resets the wave state and the cleared share, runs at SetActive(true) with
        // everything wired. Activating it earlier would start it with null fields.
        controllerObject->SetActive(false);
        controller = &controllerObject->AddComponent<WaveController>();
        controller->zoneManager = &zones;
        controller->standardZombiePool = &standardPool;
        controller->dayBossPool = &dayBossPool;
        controller->zoneBossPool = &zoneBossPool;
        controller->waveState = &waveState;
        // Left null, this makes the controller generate positions on a ring; a container makes it
        // use the child points instead.
        controller->spawnPointContainer = spawnPointContainer;
        controller->baseMaxHealth = &unitHealth;
        controller->waveCleanPercentage = &cleanPercentage;
        controller->towerDPS = &towerDPS;
        controllerObject->SetActive(true);
        return *controller;
    }

    // A zombie taken from the standard pool at `position`, given `level`.
    Zombie& Spawn(int32_t level, glm::vec3 position = {10.0f, 0.0f, 0.0f}, Tolvane::Core::ObjectPool* pool = nullptr) {
        // No pool given means the standard one. The zombie comes straight from the pool, past the
        // controller, so it belongs to no wave and needs its level set here.
        Zombie* zombie = (pool ? pool : &standardPool)->Get<Zombie>(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        zombie->SetLevel(level);
        return *zombie;
    }

    std::vector<Zombie*> Live() const { return zombieSet.Items; }

    // Where the navigation has the zombie now (its transform follows after the frame's walk).
    glm::vec3 AgentPosition(const Zombie& zombie) {
        return Engine::NavigationSystem::Of(runtime).World().AgentPosition(zombie.Agent()->Id());
    }
    // Height is left out, so points 3 m apart in x and 4 m in z are 5 m apart whatever their y.
    static float FlatDistance(glm::vec3 a, glm::vec3 b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }

    void KillAll() {
        // The loop walks a copy because a dying zombie leaves the set, which would upset iteration
        // over Items itself. INT32_MAX is enough for any health an int32_t can hold.
        for (Zombie* zombie : std::vector<Zombie*>(zombieSet.Items)) zombie->Hit(INT32_MAX);
    }

    // The condition never holds, so the whole time is run.
    void Run(float seconds) { TestSupport::RunUntil(runtime, [] { return false; }, seconds); }

private:
    Tolvane::Core::ObjectPool& MakePool(const std::string& tag, Engine::ObjectTemplate::Builder builder) {
        auto& objectTemplate = assets.Create<Engine::ObjectTemplate>("Templates/" + tag);
        objectTemplate.SetBuilder(std::move(builder));
        auto& pool = assets.Create<Tolvane::Core::ObjectPool>("Pools/" + tag);
        pool.SetTag(tag);
        pool.SetTemplate(objectTemplate);
        return pool;
    }
    Tolvane::Core::ObjectPool& MakeZombiePool(const std::string& tag, bool boss) {
        // The builder runs later, when the pool needs a body, so it keeps its own copy of tag; a
        // captured reference would be gone by then.
        return MakePool(tag, [this, boss, tag](Engine::GameObject& root) {
            root.SetName(tag);
            auto& shotPoint = runtime.CreateGameObject("Shot point", &root.GetTransform());
            shotPoint.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
            root.SetLayer(kZombieLayer);
            root.AddComponent<Engine::SphereCollider>();
            auto& body = root.AddComponent<Engine::MeshRenderer>();
            body.materials.resize(2);  // the skin is the second material
            auto& zombie = root.AddComponent<Zombie>();
            zombie.meshRenderer = &body;
            zombie.mainMaterialIndex = 1;
            zombie.enemyLayerMask = Engine::LayerBit(kStructureLayer);
            // The table is copied at the moment a zombie is built. No zombie may be built before
            // the constructor has filled levels, or it would keep an empty table.
            zombie.levelData = levels;
            zombie.saveData = &saveData;
            zombie.zombieSet = &zombieSet;
            zombie.deadZombiePool = &deadPool;
            zombie.bloodSplash = &bloodPool;
            zombie.shotPoint = &shotPoint.GetTransform();
            // The three zombie pools share this builder and differ only in tag and in this flag,
            // by which tests tell a boss from the rest.
            zombie.isBoss = boss;
        });
    }
};

}  // namespace EnemiesTest
