/*
 * Creates the battle's shared assets: data, models, variables, runtime sets, and the object pools
 * whose templates assemble effects, bullets, zombies and soldiers in code. CreateBattleAssets
 * loads the data, creates the sets and variables, then runs the Builder's steps. Each step
 * registers templates and pools and stores the pools in BattleAssets. The build functions can run
 * long after that, so they hold copies of values and pointers to registered assets, and many of
 * them read BattleAssets only when an object is built.
 */
#include "content/battle/BattleAssets.h"

#include "content/battle/SoldierFigure.h"

#include "content/GameAssets.h"
#include "content/HealthBars.h"
#include "content/battle/BattleLayers.h"
#include "content/battle/EffectLooks.h"
#include "content/battle/FrostAura.h"
#include "content/battle/HitSparks.h"

#include "game/core/pool/PooledEffect.h"
#include "game/economy/MoneyBurster.h"
#include "game/defence/Bullet.h"
#include "game/defence/BurstGun.h"
#include "game/defence/ExplosiveBullet.h"
#include "game/defence/Gun.h"
#include "game/defence/Shotgun.h"
#include "game/defence/Soldier.h"
#include "game/enemies/DeadStandardZombie.h"
#include "game/enemies/Zombie.h"

#include "engine/animation/Animation.h"
#include "engine/animation/FigureClips.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Figures.h"
#include "engine/render/Primitives.h"
#include "engine/render/TrailRenderer.h"

#include <algorithm>
#include <string>

namespace Content {
namespace {

using namespace Tolvane::Core;
using Engine::Color;
using Engine::Figures::AddShape;
using Engine::Primitives::Shape;
using Engine::Primitives::Shared;

// A pooled effect with a sound of its own, heard as the effect is spawned.
class SoundedEffect final : public PooledEffect {
public:
    const SoundEntity* sound = nullptr;
    SoundManager* soundManager = nullptr;

    // The override replaces the pooled effect's own spawn step, so the base call has to stay.
    // Without a sound manager the effect spawns silently.
    void OnObjectSpawn() override {
        PooledEffect::OnObjectSpawn();
        if (soundManager) soundManager->PlaySoundOneShot(sound);
    }
};

// Lives only as long as CreateBattleAssets runs. The build functions handed to Pool must therefore
// not capture `this` or refer to the Builder's members; they copy what they need into locals
// first.
struct Builder {
    Engine::Runtime& runtime;
    const GameAssets& game;
    BattleAssets& battle;

    Engine::AssetRegistry& Registry() { return runtime.Assets(); }

    // Registers a template and a pool under the same tag, for example "Templates/Blood" and
    // "Pools/Blood". `build` receives an object's root and has to add everything the object needs.
    ObjectPool& Pool(const std::string& tag, int32_t startSize, Engine::ObjectTemplate::Builder build) {
        auto& objectTemplate = Registry().Create<Engine::ObjectTemplate>("Templates/" + tag);
        objectTemplate.SetBuilder(std::move(build));
        auto& pool = Registry().Create<ObjectPool>("Pools/" + tag);
        pool.SetTag(tag);
        pool.SetTemplate(objectTemplate);
        pool.SetStartSize(startSize);
        return pool;
    }

    // By path: the sound table builds its lookup only once every asset is enabled. `namedBy` is
    // where the tag was read ("file: \"key\""), so a refusal names the file to mend.
    const SoundEntity* Sound(const std::string& tag, const std::string& namedBy) {
        const SoundEntity* sound = Registry().Find<SoundEntity>("Sounds/" + tag);
        // Throwing here lets callers store the result without a null check, and stops the load
        // before any template is made with a missing sound.
        if (!sound) throw DesignerDataError(namedBy + ": there is no sound \"" + tag + "\" in sounds/sounds.json");
        return sound;
    }

    // --- effects ---------------------------------------------------------------------------------

    // `sound`, if given, plays (flat) every time the effect is spawned.
    ObjectPool& Effect(const std::string& tag, int32_t ringSize, EffectLooks::Parts parts, const SoundEntity* sound = nullptr) {
        SoundManager* sounds = &game.sounds.soundManager;
        // The parts move into the build function, so every object of the pool is built from the
        // same description.
        return Pool(tag, ringSize, [parts = std::move(parts), sound, sounds](Engine::GameObject& root) {
            Engine::ParticleEffect& particles = EffectLooks::Build(root, parts);
            // Silent effects get the plain component; the one with a sound is added only where
            // there is something to play.
            if (!sound) {
                root.AddComponent<PooledEffect>().SetParticleSystem(particles);
                return;
            }
            auto& effect = root.AddComponent<SoundedEffect>();
            effect.SetParticleSystem(particles);
            effect.sound = sound;
            effect.soundManager = sounds;
        });
    }

    // Runs before Bullets, which copies the explosion pool's pointer into the shell's template.
    void Effects() {
        battle.bloodPool = &Effect("Blood", 12, EffectLooks::Blood());
        battle.hitSparkPool = &Effect("HitSpark", 16, EffectLooks::HitSpark());
        battle.explosionPool = &Effect("Explosion", 6, EffectLooks::Explosion());
        battle.muzzleFlashPool = &Effect("MuzzleFlash", 16, EffectLooks::MuzzleFlash());
        battle.fireRateEffectPool = &Effect("FireRateEffect", 24, EffectLooks::FireRateBoost());
        // A merge done, at the merge point; a soldier added in place, at its point.
        battle.poofPool = &Effect("Poof", 2, EffectLooks::MergeBuff(), Sound(battle.data.mergeSound, "battle/soldiers.json: \"mergeSound\""));
        battle.magicBuffPool = &Effect("MagicBuff", 4, EffectLooks::SoldierArrival());
        battle.debrisPool = &Effect("Debris", 4, EffectLooks::Debris());
    }

    // --- bullets ---------------------------------------------------------------------------------

    void Bullets() {
        // Copied into a local so that the build functions below carry the number itself and not
        // the Builder.
        const float speed = battle.data.bulletSpeed;
        battle.bulletPool = &Pool("Bullet", 60, [speed](Engine::GameObject& root) {
            AddShape(root.GetRuntime(), "Mesh", Shared(Shape::Sphere), Color{1.0f, 0.86f, 0.35f, 1.0f},
                     &root.GetTransform(), {}, glm::vec3{0.14f});
            auto& trail = root.AddComponent<Engine::TrailRenderer>();
            trail.time = 0.08f;
            trail.startWidth = 0.08f;
            auto& bullet = root.AddComponent<Bullet>();
            bullet.speed = speed;
            // Matches the layer ZombiePool puts its roots on; a zombie on another layer would not
            // be among the bullet's damage targets.
            bullet.damageableLayerMask = BattleLayers::Mask(BattleLayers::Zombie);
            bullet.groundLayerMask = BattleLayers::Mask(BattleLayers::Ground);
        });
        ObjectPool* explosions = battle.explosionPool;
        // This tag is fixed in code and not read from a designer file, so the second argument is a
        // plain phrase for the error text.
        const SoundEntity* boom = Sound("explosion", "the battle's explosions");
        SoundManager* sounds = &game.sounds.soundManager;
        const float blast = battle.data.blastRadius;
        // Captures the locals by value. Inside, `runtime` is a new local taken from the root;
        // without it the name would mean the Builder's member and capture `this`.
        battle.shellPool = &Pool("Shell", 8, [=](Engine::GameObject& root) {
            Engine::Runtime& runtime = root.GetRuntime();
            auto& shell = AddShape(runtime, "Mesh", Shared(Shape::Capsule), Color{0.3f, 0.33f, 0.28f, 1.0f},
                                   &root.GetTransform(), {}, {0.18f, 0.18f, 0.4f});
            // The trail gets a child of its own because the bullet is handed the trail and the
            // mesh as two separate objects.
            Engine::GameObject& trailObject = runtime.CreateGameObject("Trail", &root.GetTransform());
            auto& trail = trailObject.AddComponent<Engine::TrailRenderer>();
            trail.time = 0.35f;
            trail.startWidth = 0.25f;
            trail.startColor = {0.85f, 0.85f, 0.85f, 0.7f};
            trail.endColor = {0.6f, 0.6f, 0.6f, 0.0f};
            auto& bullet = root.AddComponent<ExplosiveBullet>();
            // Shells fly at 60 percent of the bullet speed: a designer value of 50 gives 30.
            bullet.speed = speed * 0.6f;
            bullet.damageableLayerMask = BattleLayers::Mask(BattleLayers::Zombie);
            bullet.groundLayerMask = BattleLayers::Mask(BattleLayers::Ground);
            bullet.visualEffectPool = explosions;
            bullet.areaOfEffectRadius = blast;
            bullet.trailTransform = trailObject.GetTransform();
            bullet.meshObject = shell.GetGameObject();
            // The shell carries the explosion's sound itself; the explosion effect is created
            // without one, so the boom is not given twice.
            bullet.sound = boom;
            bullet.soundManager = sounds;
        });
    }

    // --- zombies ---------------------------------------------------------------------------------

    ZombieLevelData& LevelData(const std::string& path, const ZombieLook& look) {
        auto& level = Registry().Create<ZombieLevelData>(path);
        level.Color = look.color;
        level.Speed = look.speed;
        level.Scale = look.scale;
        level.Cooldown = look.cooldown;
        // Health is read through the shared variable, which must exist before this runs or a null
        // pointer is stored. Damage and money are plain constants from the designer data.
        level.BaseMaxHealth.UseConstant = false;
        level.BaseMaxHealth.Variable = battle.zombieHealthUnit;
        level.BaseDamage.ConstantValue = battle.data.damagePerLevel;
        level.BaseMoney.ConstantValue = battle.data.moneyPerLevel;
        return level;
    }

    ObjectPool& ZombiePool(const std::string& tag, int32_t startSize, std::vector<ZombieLevelData*> levels, bool boss,
                           Engine::ModelPtr model) {
        // BattleAssets is owned by the registry, so this pointer outlives the Builder. Pools and
        // sets reached through it are read when a zombie is built, not now.
        BattleAssets* shared = &battle;
        SaveDataVariable* saveData = &game.saveData;
        // Made with the economy's assets, after these templates: looked up when a zombie is built.
        Engine::AssetRegistry* registry = &Registry();
        return Pool(tag, startSize, [=](Engine::GameObject& root) {
            const auto figure = Engine::Figures::BuildHumanoid(root, *model);
            figure.leftArm->SetLocalEulerAngles({-80.0f, 0.0f, 0.0f});
            figure.rightArm->SetLocalEulerAngles({-75.0f, 0.0f, 0.0f});
            root.SetLayer(BattleLayers::Zombie);
            auto& body = root.AddComponent<Engine::CapsuleCollider>();
            body.SetRadius(0.4f);
            body.SetHeight(1.8f);
            // Half of the 1.8 height, so the capsule spans 0 to 1.8 above the root and stands on
            // the ground with it.
            body.SetCenter({0.0f, 0.9f, 0.0f});
            Engine::GameObject& shotPoint = root.GetRuntime().CreateGameObject("ShotPoint", &root.GetTransform());
            shotPoint.GetTransform().SetLocalPosition({0.0f, 1.2f, 0.0f});
            auto& animator = root.AddComponent<Engine::Animator>();
            animator.controller = Engine::FigureClips::ZombieController();
            // Its collider, shot point and frost hang from the root, which the clips leave alone.
            animator.poseOnlyDrawn = true;

            const BattleData& data = shared->data;
            // Find gives null for an unknown path, so a zombie built before the economy's assets
            // exist would keep no burster for its whole pooled life.
            MoneyBurster* moneyBurster = registry->Find<MoneyBurster>("Economy/MoneyBurster");
            auto& zombie = root.AddComponent<Zombie>();
            zombie.baseMaxHealth = data.healthUnit;
            zombie.shotPoint = &shotPoint.GetTransform();
            zombie.incomeIncrease = data.incomeIncrease;
            zombie.deadZombiePool = shared->deadZombiePool;
            zombie.levelData = levels;
            zombie.saveData = saveData;
            zombie.zombieSet = shared->zombieSet;
            // Zombies look for their targets on the Structure layer; a tower or barrier on another
            // layer is not in this mask.
            zombie.enemyLayerMask = BattleLayers::Mask(BattleLayers::Structure);
            zombie.enemyCheckingRadius = data.checkingRadius;
            // The level's tint and the hits' flashes colour the skin, not the rags.
            zombie.meshRenderer = figure.body;
            // A model without a "Tint" material yields a negative index, which is raised to 0, so
            // the first material is coloured instead.
            zombie.mainMaterialIndex = std::max(0, Engine::Figures::MaterialIndex(*figure.body, "Tint"));
            zombie.useAnimator = true;
            zombie.animator = &animator;
            zombie.bloodSplash = shared->bloodPool;
            zombie.moneyBurster = moneyBurster;
            zombie.isBoss = boss;
            AddZombieHud(root, zombie);
            // What the player sees of hits and freezes beyond the tint: sparks, and frost on it.
            auto& sparks = root.AddComponent<HitSparks>();
            sparks.target = zombie;
            sparks.sparkPool = shared->hitSparkPool;
            // The listeners are wired once, when the object is built, and stay with it through
            // each reuse from the pool.
            zombie.OnHurt.AddPersistent(sparks, &HitSparks::Show);
            // Under the shot point, not the root: the animator finds the figure's joints among the
            // root's children, and every child more there is more to look through each frame.
            Engine::GameObject& frostObject = root.GetRuntime().CreateGameObject("Frost", &shotPoint.GetTransform());
            // Cancels the shot point's offset: 1.2 up and 1.2 down put the frost at the root's own
            // origin.
            frostObject.GetTransform().SetLocalPosition(-shotPoint.GetTransform().LocalPosition());
            auto& aura = root.AddComponent<FrostAura>();
            aura.zombie = zombie;
            aura.effect = EffectLooks::Build(frostObject, EffectLooks::FrostAura());
            // Hidden until the zombie freezes; the effect is built first, while its object is
            // still active.
            frostObject.SetActive(false);
            zombie.OnFrozen.AddPersistent(aura, &FrostAura::Show);
            zombie.OnThawed.AddPersistent(aura, &FrostAura::Hide);
            // A zombie can die while still frozen. Without this the object could return from the
            // pool with the frost still showing.
            zombie.OnDied.AddPersistent(aura, &FrostAura::Hide);
        });
    }

    void Zombies() {
        const BattleData& data = battle.data;
        const Engine::ModelPtr walker = battle.models.zombie;
        // Uses the ordinary zombie's model. ZombiePool hands this same pool to both bosses, so
        // their corpses have the walker's body too.
        battle.deadZombiePool = &Pool("DeadZombie", 30, [walker](Engine::GameObject& root) {
            Engine::Runtime& runtime = root.GetRuntime();
            // Collider and rigidbody sit on this child, so the body can fall and slide while the
            // pooled root stays where it was placed.
            Engine::GameObject& corpse = runtime.CreateGameObject("Corpse", &root.GetTransform());
            const auto figure = Engine::Figures::BuildHumanoid(corpse, *walker);
            // Dead flesh, paler than any living level's tint.
            if (const int skin = Engine::Figures::MaterialIndex(*figure.body, "Tint"); skin >= 0)
                figure.body->SetColor(static_cast<size_t>(skin), {0.45f, 0.6f, 0.38f, 1.0f});
            // The bullets' masks name the Zombie and Ground layers, not this one, so corpses are
            // no targets for them.
            corpse.SetLayer(BattleLayers::Body);
            auto& box = corpse.AddComponent<Engine::BoxCollider>();
            box.SetSize({0.6f, 0.4f, 1.6f});
            // Half the box's height of 0.4, which rests its underside on the corpse's origin. The
            // long side runs along z, as for a lying body.
            box.SetCenter({0.0f, 0.2f, 0.0f});
            corpse.AddComponent<Engine::Rigidbody>().SetMass(60.0f);
            auto& animation = corpse.AddComponent<Engine::Animation>();
            animation.AddClip(Engine::FigureClips::Get("DeadStandardZombiePose"));
            root.AddComponent<DeadStandardZombie>().animation = &animation;
        });

        // The designer data must hold at least one level, since the first is read below. Three
        // levels become Level 1, Level 1, Level 2, Level 3, so that an index equals the level's
        // number.
        std::vector<ZombieLevelData*> levels;
        for (size_t i = 0; i < data.zombieLevels.size(); ++i)
            levels.push_back(&LevelData("ZombieLevels/Level " + std::to_string(i + 1), data.zombieLevels[i]));
        // Entry 0 is never used while the table has two entries or more.
        levels.insert(levels.begin(), levels.front());
        battle.zombiePool = &ZombiePool("Zombie", 40, levels, false, battle.models.zombie);
        auto& dayBoss = LevelData("ZombieLevels/Day Boss", data.dayBoss);
        auto& zoneBoss = LevelData("ZombieLevels/Zone Boss", data.zoneBoss);
        // The boss's level stands twice for the same reason as above: with two entries, entry 1 is
        // the one used.
        battle.dayBossPool = &ZombiePool("DayBoss", 1, {&dayBoss, &dayBoss}, true, battle.models.dayBoss);
        battle.zoneBossPool = &ZombiePool("ZoneBoss", 1, {&zoneBoss, &zoneBoss}, true, battle.models.zoneBoss);
    }

    // --- soldiers --------------------------------------------------------------------------------

    ObjectPool& SoldierPool(int level) {
        // `level` indexes the soldier data, the models and the soldier sets alike, so the three
        // lists must keep the same order and length.
        const SoldierKind kind = battle.data.soldiers[static_cast<size_t>(level)];
        BattleAssets* shared = &battle;
        const SoundEntity* sound =
            Sound(kind.sound, "battle/soldiers.json: \"levels\": entry " + std::to_string(level) + " \"sound\"");
        SoundManager* sounds = &game.sounds.soundManager;
        const FireRateUpgradeEntity* fireRate = &game.upgrades.fireRate;
        TowerDPS* towerDPS = &game.towerDPS;
        const Engine::ModelPtr model = battle.models.soldiers.at(static_cast<size_t>(level));
        // Levels 0 to 2 start with four soldiers in the pool, higher levels with one.
        return Pool("Soldier " + std::to_string(level), level <= 2 ? 4 : 1, [=](Engine::GameObject& root) {
            root.SetLayer(BattleLayers::Soldier);
            // Higher levels stand slightly taller: level 0 has scale 0.62, level 4 has 0.72.
            root.GetTransform().SetLocalScale(glm::vec3{0.62f + 0.025f * static_cast<float>(level)});
            const SoldierFigure look = BuildSoldierFigure(root, *model);
            const Engine::Figures::Humanoid& figure = look.humanoid;
            figure.rightArm->SetLocalEulerAngles({-85.0f, 0.0f, 0.0f});
            Engine::Animator& animator = *look.animator;

            // The model's weapon sits in the right hand; shots leave from its muzzle.
            Engine::Transform* weapon = figure.Attached("Gun");
            Engine::Transform* muzzle = figure.Attached("Muzzle");
            // Its forward along the barrel, the way the flash leaves.
            muzzle->SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
            Engine::GameObject& gunObject = weapon->GetGameObject();
            const bool heavy = kind.gun == GunKind::Explosive;
            Gun* gun = nullptr;
            // Stays 1 for guns that fire single shots. Burst guns and shotguns supply their own
            // count, so changing burstCount or shotSize in those classes carries over to the
            // soldier.
            int32_t divider = 1;
            // Each kind must set `gun`, which is dereferenced right after; a new GunKind needs a
            // case here.
            switch (kind.gun) {
                case GunKind::Pistol: gun = &gunObject.AddComponent<Gun>(); break;
                case GunKind::Explosive: gun = &gunObject.AddComponent<Gun>(); break;
                case GunKind::Burst: {
                    auto& burst = gunObject.AddComponent<BurstGun>();
                    divider = burst.burstCount;
                    gun = &burst;
                    break;
                }
                case GunKind::Shotgun: {
                    auto& shotgun = gunObject.AddComponent<Shotgun>();
                    divider = shotgun.shotSize;
                    gun = &shotgun;
                    break;
                }
            }
            // An explosive soldier has the same Gun component as a pistol one; the shell pool is
            // what makes its shots explode.
            gun->bulletPool = heavy ? shared->shellPool : shared->bulletPool;
            gun->muzzles = {*muzzle};
            gun->muzzleFire = shared->muzzleFlashPool;
            gun->fireRateEffect = shared->fireRateEffectPool;
            gun->muzzleFireEffectPoint = *muzzle;
            gun->shootSound = sound;
            gun->soundManager = sounds;

            auto& soldier = root.AddComponent<Soldier>();
            soldier.dps = kind.dps;
            soldier.dpsDivider = divider;
            soldier.range = kind.range;
            soldier.shootPeriod = kind.shootPeriod;
            // These variables are shared by all soldiers of all levels, so one change to a
            // variable reaches every one of them.
            soldier.shootFrequencyMultiplier = shared->shootFrequencyMultiplier;
            soldier.boostMultiplier = shared->boostMultiplier;
            soldier.waveState = shared->waveState;
            // The same set the zombies are given, which lets soldiers find targets without knowing
            // the zombie pools.
            soldier.targetableZombieSet = shared->zombieSet;
            soldier.fireRateUpgrade = fireRate;
            soldier.towerDPS = towerDPS;
            soldier.soldierSet = shared->soldierSets[static_cast<size_t>(level)];
            soldier.animator = animator;
            soldier.ragdollTransform = *look.ragdoll;
            soldier.hipsTransform = *figure.hips;
            soldier.rewindDuration = shared->rewindDuration;
        });
    }

    void Soldiers() {
        // The sets come first, in level order, because a soldier's template looks its set up by
        // level.
        for (size_t level = 0; level < battle.data.soldiers.size(); ++level) {
            battle.soldierSets.push_back(&Registry().Create<SoldierSet>("RuntimeSets/Soldiers " + std::to_string(level)));
        }
        for (size_t level = 0; level < battle.data.soldiers.size(); ++level)
            battle.soldierPools.push_back(&SoldierPool(static_cast<int>(level)));
    }

    // The parameter has the type of T's own value, so a call names only the asset class and the
    // literal converts to fit.
    template <class T>
    T& Variable(const std::string& path, typename std::remove_reference_t<decltype(std::declval<T>().Value())> initial) {
        auto& variable = Registry().Create<T>(path);
        variable.SetInitialValue(initial);
        return variable;
    }
};

}  // namespace

BattleAssets& CreateBattleAssets(Engine::Runtime& runtime, const DesignerData& designer, const GameAssets& game) {
    BattleAssets& battle = runtime.Assets().Create<BattleAssets>("Managers/Battle");
    // The models depend on the data just loaded, and the battlefields on the models and the number
    // of zones, so these three loads keep their order.
    battle.data = LoadBattleData(designer);
    battle.models = LoadBattleModels(designer, battle.data);
    battle.battlefields = LoadBattlefields(designer, battle.models, game.zoneManager.zoneLengths.size());
    Builder build{runtime, game, battle};
    auto& registry = runtime.Assets();
    // The sets and variables come before the build steps; LevelData, for one, copies the pointer
    // to the health unit straight away.
    battle.zombieSet = &registry.Create<ZombieSet>("RuntimeSets/Zombies");
    battle.waveState = &registry.Create<WaveStateVariable>("Variables/WaveState");
    battle.zombieHealthUnit = &build.Variable<IntVariable>("Variables/ZombieHealthUnit", battle.data.healthUnit);
    battle.waveCleanPercentage = &build.Variable<FloatVariable>("Variables/WaveCleanPercentage", 0.0f);
    battle.shootFrequencyMultiplier = &build.Variable<FloatVariable>("Variables/ShootFrequencyMultiplier", 1.0f);
    battle.boostMultiplier = &build.Variable<FloatVariable>("Variables/BoostMultiplier", 1.0f);
    battle.rewindDuration = &build.Variable<FloatVariable>("Variables/RewindDuration", 1.5f);
    battle.lastAchievedSoldierLevel = &build.Variable<IntVariable>("Variables/LastAchievedSoldierLevel", 0);
    battle.canMergeLevel = &build.Variable<IntVariable>("Variables/CanMergeLevel", 0);
    battle.towerPower = &build.Variable<IntVariable>("Variables/TowerPower", 1);
    battle.isTowerFull = &build.Variable<BoolVariable>("Variables/IsTowerFull", false);
    battle.crowdSound = build.Sound(battle.data.crowdSound, "battle/waves.json: \"crowdSound\"");
    // Effects must precede Bullets, which copies the explosion pool. The zombie and soldier
    // templates read their pools later through BattleAssets, so those must be filled before the
    // first object is built.
    build.Effects();
    build.Bullets();
    build.Zombies();
    build.Soldiers();
    return battle;
}

}  // namespace Content
