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
#include "engine/render/Model.h"
#include "engine/render/Primitives.h"

#include <glm/gtc/constants.hpp>

#include <cmath>
#include <stdexcept>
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

// The sizes the tower and a palisade section are modelled at (art/structures.py).
constexpr float kModelTowerRadius = 3.0f;
constexpr float kModelPalisadeWidth = 4.3f;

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

void BuildGround(Engine::Runtime& runtime, const GameAssets& assets) {
    const BattleAssets& battle = *assets.battle;
    const BattleData& data = battle.data;
    Engine::GameObject& ground = runtime.CreateGameObject("Ground");
    ground.SetLayer(BattleLayers::Ground);
    const float radius = data.battlefieldRadius;
    auto& box = ground.AddComponent<Engine::BoxCollider>();
    box.SetSize({radius * 2.0f, 1.0f, radius * 2.0f});
    box.SetCenter({0.0f, -0.5f, 0.0f});
    ground.AddComponent<Engine::NavMeshSurface>().SetGeometry(Engine::NavGeometry::Disk({0, 0, 0}, radius));
    // The zone's own field, scenery and horizon: the scene is built anew at every level load.
    const int32_t zone = ZoneOfWave(assets.saveData.Value().WaveLevel, assets.zoneManager.zoneLengths);
    BuildBattlefieldLook(runtime, battle.battlefields.at(static_cast<size_t>(zone - 1)), data, battle.models);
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
    // The keep is modelled at a radius of 3 with its deck at 3.2: it is widened to the tower's
    // radius and keeps its height, so the soldiers' places stay on the deck.
    Engine::GameObject& mesh = runtime.CreateGameObject("Mesh", &root);
    mesh.GetTransform().SetLocalScale({r / kModelTowerRadius, 1.0f, r / kModelTowerRadius});
    Engine::InstantiateModel(runtime, *assets.battle->models.tower, &mesh.GetTransform());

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
        // A section of palisade, sharpened logs outward; the piece itself keeps the scale of 1
        // that the barrier tweens it back to when repaired.
        Engine::GameObject& piece = runtime.CreateGameObject("Piece", &object.GetTransform());
        piece.GetTransform().SetLocalPosition(OnCircle(r, turn));
        piece.GetTransform().SetLocalEulerAngles({0.0f, 360.0f * turn, 0.0f});
        Engine::GameObject& section = runtime.CreateGameObject("Palisade", &piece.GetTransform());
        section.GetTransform().SetLocalScale({arc * 0.98f / kModelPalisadeWidth, 1.0f, 1.0f});
        Engine::InstantiateModel(runtime, *assets.battle->models.palisade, &section.GetTransform());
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
    // The model's stand, its head (which turns to aim) and the muzzle at the end of its barrels.
    const std::vector<Engine::GameObject*> parts =
        Engine::InstantiateModel(runtime, *battle.models.turret, &object.GetTransform());
    const auto part = [&](std::string_view name) -> Engine::GameObject& {
        for (Engine::GameObject* each : parts)
            if (each->Name() == name) return *each;
        throw std::logic_error("the turret's model has no " + std::string(name));  // checked when it was read
    };
    Engine::GameObject& head = part("Head");
    Engine::GameObject& muzzle = part("Muzzle");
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
    BuildGround(runtime, assets);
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
