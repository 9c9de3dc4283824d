#include "content/battle/LevelBattle.h"

#include "content/battle/BattleLayers.h"

#include "game/defence/Shooter.h"
#include "game/defence/TurretGun.h"
#include "game/defence/TurretHookup.h"
#include "game/economy/upgrades/CountUpgradeEntity.h"
#include "game/enemies/Zombie.h"

#include "engine/animation/FigureClips.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Figures.h"
#include "engine/render/Primitives.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <string>

namespace Content {
namespace {

using Engine::Color;
using Engine::Figures::AddShape;
using Engine::Primitives::Shape;
using Engine::Primitives::Shared;

// A structure blocks the zombies' way out to `radius` (its navigation obstacle). Its solid collider,
// what zombies strike, reaches a metre further, so that a zombie standing at the obstacle's edge
// has it within its one-metre reach; its trigger volume a little further still, so that a zombie
// touches it just before stopping, while the solid one is already in reach.
constexpr float kSolidBeyondObstacle = 1.0f;
constexpr float kTriggerBeyondSolid = 0.4f;

void AddStructureVolumes(Engine::GameObject& object, float radius, float height) {
    object.AddComponent<Engine::SphereCollider>().SetRadius(radius + kSolidBeyondObstacle);
    auto& reach = object.AddComponent<Engine::SphereCollider>();
    reach.SetRadius(radius + kSolidBeyondObstacle + kTriggerBeyondSolid);
    reach.SetIsTrigger(true);
    // A trigger reports a collider only when one of the two moves with a body. One body that never
    // moves on each structure, rather than one on every zombie, keeps the walking zombies out of
    // the physics step: they are colliders the step only has to place.
    object.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& obstacle = object.AddComponent<Engine::NavMeshObstacle>();
    obstacle.SetRadius(radius);
    obstacle.SetHeight(height);
}

glm::vec3 OnCircle(float radius, float turn, float height = 0.0f) {
    const float angle = 2.0f * glm::pi<float>() * turn;
    return {std::sin(angle) * radius, height, std::cos(angle) * radius};
}

// What touches what. Coins and dead bodies only fall, bounce and lie on the field for a moment:
// they land on the ground and the structures and pass through zombies, one another and everything
// else, which would only cost the physics time for nothing a player could follow. The tower stands
// within the wall's reach and the wall within the tower's; neither needs to hear of the other.
void SetWhatTouchesWhat(Engine::Runtime& runtime) {
    auto& physics = Engine::PhysicsSystem::Of(runtime);
    Engine::LayerCollisionMatrix matrix = physics.World().CollisionMatrix();
    const Engine::LayerMask lands = BattleLayers::Mask(BattleLayers::Ground) | BattleLayers::Mask(BattleLayers::Structure);
    for (const int debris : {BattleLayers::Coin, BattleLayers::Body})
        for (int layer = 0; layer < Engine::kLayerCount; ++layer)
            matrix.Set(debris, layer, (lands & Engine::LayerBit(layer)) != 0);
    matrix.Set(BattleLayers::Structure, BattleLayers::Structure, false);
    // A soldier falling with its tower lands on the ground and the tower's pieces; it starts inside
    // the tower's reach, which must not throw it about.
    const Engine::LayerMask fallsOn = BattleLayers::Mask(BattleLayers::Ground) | BattleLayers::Mask(BattleLayers::TowerPiece);
    for (int layer = 0; layer < Engine::kLayerCount; ++layer)
        matrix.Set(BattleLayers::FallenSoldier, layer, (fallsOn & Engine::LayerBit(layer)) != 0);
    physics.SetCollisionMatrix(matrix);
}

void BuildGround(Engine::Runtime& runtime, const BattleData& data) {
    Engine::GameObject& ground = runtime.CreateGameObject("Ground");
    ground.SetLayer(BattleLayers::Ground);
    const float radius = data.battlefieldRadius;
    auto& box = ground.AddComponent<Engine::BoxCollider>();
    box.SetSize({radius * 2.0f, 1.0f, radius * 2.0f});
    box.SetCenter({0.0f, -0.5f, 0.0f});
    ground.AddComponent<Engine::NavMeshSurface>().SetGeometry(Engine::NavGeometry::Disk({0, 0, 0}, radius));
    AddShape(runtime, "Field", Shared(Shape::Disk), Color{0.42f, 0.62f, 0.3f, 1.0f}, &ground.GetTransform(), {},
             glm::vec3{radius * 2.0f, 1.0f, radius * 2.0f});
    AddShape(runtime, "SpawnRing", Shared(Shape::Disk), Color{0.5f, 0.45f, 0.33f, 1.0f}, nullptr, {0.0f, -0.02f, 0.0f},
             glm::vec3{radius * 4.0f, 1.0f, radius * 4.0f});
}

Tower& BuildTower(Engine::Runtime& runtime, const GameAssets& assets) {
    const BattleData& data = assets.battle->data;
    const float r = data.towerRadius;
    Engine::GameObject& object = runtime.CreateGameObject("Tower");
    object.SetLayer(BattleLayers::Structure);
    Engine::Transform& root = object.GetTransform();

    AddStructureVolumes(object, r, 4.0f);

    const Color stone{0.62f, 0.6f, 0.56f, 1.0f}, dark{0.42f, 0.4f, 0.38f, 1.0f};
    const float deck = 3.2f;
    Engine::GameObject& mesh = runtime.CreateGameObject("Mesh", &root);
    AddShape(runtime, "Body", Shared(Shape::Cylinder), stone, &mesh.GetTransform(), {0.0f, deck / 2.0f, 0.0f},
             {r * 2.0f * 0.85f, deck / 2.0f, r * 2.0f * 0.85f});
    AddShape(runtime, "Deck", Shared(Shape::Cylinder), dark, &mesh.GetTransform(), {0.0f, deck, 0.0f},
             {r * 2.0f, 0.1f, r * 2.0f});
    for (int i = 0; i < 14; ++i)
        AddShape(runtime, "Merlon", Shared(Shape::Box), stone, &mesh.GetTransform(), OnCircle(r * 0.95f, i / 14.0f, deck + 0.35f),
                 {0.45f, 0.6f, 0.45f});

    // The pieces that fall when the tower collapses, hidden until then.
    Engine::GameObject& pieces = runtime.CreateGameObject("Pieces", &root);
    for (int i = 0; i < 10; ++i) {
        const glm::vec3 at = OnCircle(r * 0.6f, i / 10.0f, 0.8f + 1.6f * static_cast<float>(i % 2));
        AddShape(runtime, "Piece", Shared(Shape::Box), i % 2 ? stone : dark, &pieces.GetTransform(), at,
                 {r * 0.9f, 1.5f, r * 0.6f});
    }
    pieces.SetActive(false);

    Engine::GameObject& points = runtime.CreateGameObject("Points", &root);
    for (int i = 0; i < data.standingPoints; ++i) {
        const bool inner = i < 4;
        const float ring = inner ? r * 0.35f : r * 0.72f;
        const float turn = inner ? i / 4.0f + 0.125f : (i - 4) / static_cast<float>(std::max(1, data.standingPoints - 4));
        runtime.CreateGameObject("Point " + std::to_string(i), &points.GetTransform())
            .GetTransform()
            .SetLocalPosition(OnCircle(ring, turn, deck + 0.1f));
    }
    Engine::GameObject& mergePoint = runtime.CreateGameObject("MergePoint", &root);
    mergePoint.GetTransform().SetLocalPosition({0.0f, deck + 0.1f, 0.0f});
    Engine::GameObject& shotPoint = runtime.CreateGameObject("ShotPoint", &root);
    shotPoint.GetTransform().SetLocalPosition({0.0f, 1.5f, 0.0f});

    auto& tower = object.AddComponent<Tower>();
    const BattleAssets& battle = *assets.battle;
    tower.baseMaxHealth = data.towerHealth;
    tower.healthIncrease = data.towerHealthIncrease;
    tower.healthUpgrade = &assets.upgrades.towerHealth;
    tower.shotPoint = &shotPoint.GetTransform();
    tower.soldierTable = battle.soldierSets;
    tower.soldierPools = battle.soldierPools;
    tower.poofEffectPool = battle.poofPool;
    tower.magicBuffEffectPool = battle.magicBuffPool;
    tower.lastAchievedSoldierLevel = battle.lastAchievedSoldierLevel;
    tower.canMergeLevel = battle.canMergeLevel;
    tower.pointContainer = points.GetTransform();
    tower.saveData = &assets.saveData;
    tower.levelManager = &assets.levelManager;
    tower.meshObject = mesh;
    tower.structurePartsContainer = pieces.GetTransform();
    tower.isTowerFull = battle.isTowerFull;
    tower.mergePoint = mergePoint.GetTransform();
    tower.rewindDuration = battle.rewindDuration;
    tower.towerPower = battle.towerPower;
    return tower;
}

Barrier& BuildBarrier(Engine::Runtime& runtime, const GameAssets& assets) {
    const BattleData& data = assets.battle->data;
    const float r = data.barrierRadius;
    Engine::GameObject& object = runtime.CreateGameObject("Barrier");
    object.SetLayer(BattleLayers::Structure);
    AddStructureVolumes(object, r, 2.0f);
    auto& wall = *object.GetComponent<Engine::SphereCollider>();
    auto& obstacle = *object.GetComponent<Engine::NavMeshObstacle>();

    auto& barrier = object.AddComponent<Barrier>();
    const float arc = 2.0f * glm::pi<float>() * r / static_cast<float>(data.barrierPieces);
    for (int i = 0; i < data.barrierPieces; ++i) {
        const float turn = (static_cast<float>(i) + 0.5f) / static_cast<float>(data.barrierPieces);
        auto& piece = AddShape(runtime, "Piece", Shared(Shape::Box), Color{0.52f, 0.38f, 0.24f, 1.0f}, &object.GetTransform(),
                               OnCircle(r, turn, 0.45f), {arc * 0.92f, 0.9f, 0.5f});
        piece.GetTransform().SetLocalEulerAngles({0.0f, 360.0f * turn, 0.0f});
        barrier.parts.emplace_back(piece.GetTransform());
    }
    barrier.baseMaxHealth = data.barrierHealth;
    barrier.healthIncrease = data.barrierHealthIncrease;
    barrier.healthUpgrade = &assets.upgrades.barrierHealth;
    barrier.collider = wall;
    barrier.obstacle = obstacle;
    barrier.effectPool = assets.battle->debrisPool;
    return barrier;
}

Turret& BuildTurret(Engine::Runtime& runtime, const GameAssets& assets, int index) {
    const BattleAssets& battle = *assets.battle;
    const float turn = (static_cast<float>(index) + 0.5f) / static_cast<float>(std::max(1, battle.data.turrets));
    Engine::GameObject& object = runtime.CreateGameObject("Turret " + std::to_string(index));
    object.GetTransform().SetPosition(OnCircle(battle.data.barrierRadius - 1.3f, turn));
    AddShape(runtime, "Stand", Shared(Shape::Cylinder), Color{0.3f, 0.32f, 0.36f, 1.0f}, &object.GetTransform(),
             {0.0f, 0.5f, 0.0f}, {0.8f, 0.5f, 0.8f});
    Engine::GameObject& head = runtime.CreateGameObject("Head", &object.GetTransform());
    head.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
    AddShape(runtime, "Housing", Shared(Shape::Box), Color{0.45f, 0.48f, 0.52f, 1.0f}, &head.GetTransform(), {},
             {0.7f, 0.5f, 0.8f});
    Engine::GameObject& muzzle = runtime.CreateGameObject("Muzzle", &head.GetTransform());
    AddShape(runtime, "Barrel", Shared(Shape::Cylinder), Color{0.15f, 0.15f, 0.17f, 1.0f}, &muzzle.GetTransform(),
             {0.0f, 0.0f, -0.35f}, {0.16f, 0.35f, 0.16f})
        .GetTransform()
        .SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    muzzle.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.75f});

    auto& gun = head.AddComponent<TurretGun>();
    gun.bulletPool = battle.bulletPool;
    gun.muzzles = {muzzle.GetTransform()};
    gun.muzzleFire = battle.muzzleFlashPool;
    gun.fireRateEffect = battle.fireRateEffectPool;
    gun.muzzleFireEffectPoint = muzzle.GetTransform();
    gun.shootSound = runtime.Assets().Find<Tolvane::Core::SoundEntity>("Sounds/shot_turret");
    gun.soundManager = &assets.sounds.soundManager;
    auto& animator = object.AddComponent<Engine::Animator>();

    auto& turret = object.AddComponent<Turret>();
    turret.dps = 40.0f;
    turret.range = 24.0f;
    turret.shootPeriod = 0.25f;
    turret.shootFrequencyMultiplier = battle.shootFrequencyMultiplier;
    turret.boostMultiplier = battle.boostMultiplier;
    turret.waveState = battle.waveState;
    turret.targetableZombieSet = battle.zombieSet;
    turret.fireRateUpgrade = &assets.upgrades.fireRate;
    turret.towerDPS = &assets.towerDPS;
    turret.animator = animator;
    turret.head = head.GetTransform();
    turret.damageUpgrade = &assets.upgrades.turretDamage;
    auto& hookup = object.AddComponent<TurretHookup>();
    hookup.turret = &turret;
    hookup.waveState = battle.waveState;
    object.SetActive(false);  // the turret-count upgrade activates the first ones
    return turret;
}

WaveController& BuildWaves(Engine::Runtime& runtime, const GameAssets& assets) {
    const BattleAssets& battle = *assets.battle;
    const BattleData& data = battle.data;
    auto& waves = runtime.CreateGameObject("Waves").AddComponent<WaveController>();
    waves.baseWavePower = data.baseWavePower;
    waves.powerIncreasePerDay = data.powerIncreasePerDay;
    waves.baseSpawnPeriod = data.baseSpawnPeriod;
    waves.morningMultiplier = data.multipliers[0];
    waves.noonMultiplier = data.multipliers[1];
    waves.eveningMultiplier = data.multipliers[2];
    waves.nightMultiplier = data.multipliers[3];
    waves.morningSpawnSpeed = data.spawnSpeeds[0];
    waves.noonSpawnSpeed = data.spawnSpeeds[1];
    waves.eveningSpawnSpeed = data.spawnSpeeds[2];
    waves.nightSpawnSpeed = data.spawnSpeeds[3];
    waves.zoneManager = &assets.zoneManager;
    waves.standardZombiePool = battle.zombiePool;
    waves.dayBossPool = battle.dayBossPool;
    waves.zoneBossPool = battle.zoneBossPool;
    waves.waveState = battle.waveState;
    waves.spawnCircleRadius = data.spawnCircleRadius;
    waves.spawnCircleWidth = data.spawnCircleWidth;
    waves.baseMaxHealth = battle.zombieHealthUnit;
    waves.waveCleanPercentage = battle.waveCleanPercentage;
    waves.towerDPS = &assets.towerDPS;
    waves.numberOfZombieLevels = data.numberOfZombieLevels;
    return waves;
}

// Zombies are told about the tower's fall and the lose screen by the level, not by the tower.
template <class Call>
void ForEveryZombie(ZombieSet& set, Call call) {
    const auto zombies = set.Items;  // a call may change the set
    for (Zombie* zombie : zombies) call(*zombie);
}

void Wire(Engine::Runtime& runtime, const GameAssets& assets, LevelBattle& battle) {
    WaveController& waves = *battle.waves;
    ZombieSet& zombies = *assets.battle->zombieSet;
    // The soldiers standing when a wave begins look for targets; those added later do it themselves.
    waves.onWaveStarted.AddPersistent(waves, 0, [&runtime] {
        for (Shooter* shooter : runtime.FindObjectsOfType<Shooter>())
            if (!shooter->Targeting() && !shooter->Shooting()) shooter->StartTargeting();
    });
    waves.onWaveCleared.AddPersistent(waves, 1, [&runtime] {
        for (Shooter* shooter : runtime.FindObjectsOfType<Shooter>()) shooter->OnWaveCleared();
    });
    battle.tower->OnDied.AddPersistent(*battle.tower, 0,
                                       [&zombies] { ForEveryZombie(zombies, [](Zombie& z) { z.OnTowerDestroyed(); }); });
    // The level manager outlives the scene; binding the handler to the wave controller drops it
    // with the scene.
    assets.levelManager.OnLevelFailed.Add(waves, 2, [&zombies] {
        ForEveryZombie(zombies, [](Zombie& z) { z.OnLoseScreenShowed(); });
    });
}

}  // namespace

LevelBattle BuildLevelBattle(Engine::Runtime& runtime, const GameAssets& assets) {
    LevelBattle battle;
    SetWhatTouchesWhat(runtime);
    BuildGround(runtime, assets.battle->data);
    battle.barrier = &BuildBarrier(runtime, assets);
    battle.tower = &BuildTower(runtime, assets);
    for (int i = 0; i < assets.battle->data.turrets; ++i) battle.turrets.push_back(&BuildTurret(runtime, assets, i));
    // The same finder for every level; one already given (a test's, a tool's) is kept.
    if (!assets.upgrades.turretCount.targets) assets.upgrades.turretCount.targets = CountUpgradeEntity::ObjectsOfType<Turret>();
    battle.waves = &BuildWaves(runtime, assets);
    Wire(runtime, assets, battle);
    return battle;
}

}  // namespace Content
