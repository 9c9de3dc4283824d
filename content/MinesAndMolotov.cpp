/*
 * Reads three designer files and turns them into a commander, its skill button, two kinds of mines
 * and the pools they draw from. The Read functions check and copy the values first, so a bad file
 * stops the build before any pool or scene object is made here. Pools are assets found by name:
 * the first call makes them, with builders that keep their own copies of the values, and later
 * calls get the same pools back. The commander is built before the button, because the button's
 * click is bound to it, and both work on one cooldown variable. Scene objects are made anew on
 * each call and joined to the level, wave and upgrade events, with each handler bound to the
 * object it serves.
 */
#include "content/MinesAndMolotov.h"

#include "content/SoundAssets.h"
#include "content/battle/BattleAssets.h"
#include "content/battle/BattleLayers.h"
#include "content/battle/EffectLooks.h"
#include "content/battle/SoldierFigure.h"
#include "content/ui/IconSet.h"
#include "content/ui/UiParts.h"

#include "game/core/pool/PooledEffect.h"
#include "game/core/sound/SoundEntity.h"
#include "game/defence/Gun.h"
#include "game/defence/Molotov.h"

#include "engine/animation/Animator.h"
#include "engine/animation/FigureClips.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Figures.h"
#include "engine/render/Model.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <string>

namespace Content {
namespace {

// The molotov's fire effect stands this far above where the bottle landed (its flames start on
// the ground, its smoke rises from there).
constexpr float kFireHeight = 1.0f;

using Engine::Color;
using Engine::Figures::AddShape;
using Engine::Primitives::Shape;
using Engine::Primitives::Shared;

// These paths are relative to the assets folder given to DesignerData, and also name the file in
// error messages.
constexpr const char* kCommanderFile = "defence/commander.json";
constexpr const char* kMolotovFile = "defence/molotov.json";
constexpr const char* kMinesFile = "defence/mines.json";

// Keys of this file's handlers on the long-lived events; each is bound to its own object too.
constexpr int kLevelStartedKey = 120;
constexpr int kLevelFinishedKey = 121;
constexpr int kWaveStartedKey = 122;

// This one mask decides both whom molotovs and mines harm and which layers may touch a mine, so
// the trigger and the blast agree on what counts as a zombie.
constexpr Engine::LayerMask kZombieLayers = BattleLayers::Mask(BattleLayers::Zombie);

// The position is local to the tower when the battle has one, and otherwise a position in the
// world.
struct CommanderValues {
    float dps, shootPeriod, range, damageIncreaseRate, baseSkillCooldown, skillCooldownReductionPerLevel;
    glm::vec3 position;
};

// The pool builders hold a copy of this struct, so it must stay valid after the call that read it.
// The two sounds are not owned: they point at sound assets that have to live as long as the pools
// do.
struct MolotovValues {
    float duration, hitPeriod, radius;
    int32_t baseDamagePerSecond;
    float damageIncreaseRate;
    int32_t poolSize;
    const Tolvane::Core::SoundEntity* crackSound;
    const Tolvane::Core::SoundEntity* burningSound;
};

// Both kinds of mine share the delay, radii and sounds; only the fields with explosive or frost in
// their names differ. The places are (x, z) on the ground, so the vector's y holds the world's z,
// and each entry becomes one mine.
struct MineValues {
    float detonationDelay, triggerRadius, blastRadius;
    int32_t maxColliders;
    int32_t explosiveBaseDamage;
    float explosiveDamageIncreaseRate, frostBaseDuration, frostDurationIncrease;
    const Tolvane::Core::SoundEntity* explosionSound;
    const Tolvane::Core::SoundEntity* fuseSound;
    std::vector<glm::vec2> explosivePlaces, frostPlaces;
};

// Relies on Fail throwing: the loop indexes three entries without looking at the size again. Whole
// numbers pass as well as fractions, so [0, 6, 1] is a valid point.
glm::vec3 ReadPoint(const DesignerData& designer, const std::string& file, const std::string& key) {
    const auto& value = designer.GetValue(file, key);
    if (!value.is_array() || value.size() != 3)
        designer.Fail(file, key, "must be a list of three numbers (x, y, z)");
    glm::vec3 point{0.0f};
    for (int i = 0; i < 3; ++i) {
        if (!value[static_cast<size_t>(i)].is_number()) designer.Fail(file, key, "must be a list of three numbers (x, y, z)");
        point[i] = value[static_cast<size_t>(i)].get<float>();
    }
    return point;
}

// Keeps the file's order, which becomes the order of the built mines. An empty list is valid and
// gives no mines of that kind.
std::vector<glm::vec2> ReadPlaces(const DesignerData& designer, const std::string& file, const std::string& key) {
    const auto& value = designer.GetValue(file, key);
    if (!value.is_array()) designer.Fail(file, key, "must be a list of [x, z] places");
    std::vector<glm::vec2> places;
    for (size_t i = 0; i < value.size(); ++i) {
        const auto& entry = value[i];
        // The index in the message counts from zero: in [[1, 2], [3, 4], [5]] the bad entry is
        // reported as entry 2.
        if (!entry.is_array() || entry.size() != 2 || !entry[0].is_number() || !entry[1].is_number())
            designer.Fail(file, key, "entry " + std::to_string(i) + ": must be [x, z]");
        places.emplace_back(entry[0].get<float>(), entry[1].get<float>());
    }
    return places;
}

// The position is read along with the numbers, so a malformed point is reported before anything is
// built. The least shootPeriod is 0.01, which keeps the time between shots above zero.
CommanderValues ReadCommander(const DesignerData& designer, const GameAssets& assets) {
    const std::string file = kCommanderFile;
    CommanderValues values{
        .dps = designer.GetFloat(file, "dps", {.min = 0}),
        .shootPeriod = designer.GetFloat(file, "shootPeriod", {.min = 0.01}),
        .range = designer.GetFloat(file, "range", {.min = 0}),
        .damageIncreaseRate = designer.GetFloat(file, "damageIncreaseRate", {.min = 0}),
        .baseSkillCooldown = designer.GetFloat(file, "baseSkillCooldown", {.min = 0}),
        .skillCooldownReductionPerLevel = designer.GetFloat(file, "skillCooldownReductionPerLevel", {.min = 0}),
        .position = ReadPoint(designer, file, "position"),
    };
    // At the upgrade's last level the cooldown must still be a cooldown.
    const int32_t lastLevel = assets.upgrades.molotovCooldown.limit;
    // Each level takes the same amount off the cooldown, so checking the last level covers the
    // ones before it. With a base of 20 and a reduction of 2, a limit of 9 leaves 2 and passes,
    // while a limit of 10 leaves 0 and is refused. A negative limit gives no last level to test,
    // so the check is skipped.
    if (lastLevel >= 0 &&
        values.baseSkillCooldown - values.skillCooldownReductionPerLevel * static_cast<float>(lastLevel) <= 0.0f)
        designer.Fail(file, "skillCooldownReductionPerLevel",
                      "leaves no cooldown at the molotov-cooldown upgrade's last level (" + std::to_string(lastLevel) + ")");
    return values;
}

// The least hitPeriod of 0.01 keeps the time between hits above zero. A poolSize of 0 is allowed,
// since the number is only the pool's start size.
MolotovValues ReadMolotov(Engine::Runtime& runtime, const DesignerData& designer) {
    const std::string file = kMolotovFile;
    return MolotovValues{
        .duration = designer.GetFloat(file, "duration", {.min = 0}),
        .hitPeriod = designer.GetFloat(file, "hitPeriod", {.min = 0.01}),
        .radius = designer.GetFloat(file, "radius", {.min = 0}),
        .baseDamagePerSecond = designer.GetInt(file, "baseDamagePerSecond", {.min = 0}),
        .damageIncreaseRate = designer.GetFloat(file, "damageIncreaseRate", {.min = 0}),
        .poolSize = designer.GetInt(file, "poolSize", {.min = 0, .max = 64}),
        .crackSound = &SoundNamed(runtime, designer, file, "crackSound"),
        .burningSound = &SoundNamed(runtime, designer, file, "burningSound"),
    };
}

// Values in the braces are read from top to bottom, so with several bad keys the first in this
// order is the one reported. maxColliders is capped at the mine's own capacity, so the file cannot
// ask for more colliders than a mine has room for.
MineValues ReadMines(Engine::Runtime& runtime, const DesignerData& designer) {
    const std::string file = kMinesFile;
    return MineValues{
        .detonationDelay = designer.GetFloat(file, "detonationDelay", {.min = 0}),
        .triggerRadius = designer.GetFloat(file, "triggerRadius", {.min = 0.01}),
        .blastRadius = designer.GetFloat(file, "blastRadius", {.min = 0}),
        .maxColliders = designer.GetInt(file, "maxColliders", {.min = 1, .max = Mine::kColliderCapacity}),
        .explosiveBaseDamage = designer.GetInt(file, "explosiveBaseDamage", {.min = 0}),
        .explosiveDamageIncreaseRate = designer.GetFloat(file, "explosiveDamageIncreaseRate", {.min = 0}),
        .frostBaseDuration = designer.GetFloat(file, "frostBaseDuration", {.min = 0}),
        .frostDurationIncrease = designer.GetFloat(file, "frostDurationIncrease", {.min = 0}),
        .explosionSound = &SoundNamed(runtime, designer, file, "explosionSound"),
        .fuseSound = &SoundNamed(runtime, designer, file, "fuseSound"),
        .explosivePlaces = ReadPlaces(designer, file, "explosiveMinePlaces"),
        .frostPlaces = ReadPlaces(designer, file, "frostMinePlaces"),
    };
}

// --- effects -------------------------------------------------------------------------------------

void BuildEffect(Engine::GameObject& root, const EffectLooks::Parts& parts) {
    // PooledEffect is given the very effect built on this root, so both sit on the pooled object
    // itself. The fire and both blasts come through here; the molotov's trail does not, because it
    // is part of the molotov and has no pool of its own.
    Engine::ParticleEffect& effect = EffectLooks::Build(root, parts);
    root.AddComponent<Tolvane::Core::PooledEffect>().SetParticleSystem(effect);
}

// The name serves three times: as the template's path, the pool's path and the pool's tag. Two
// pools with the same name would therefore be one pool.
Tolvane::Core::ObjectPool& FindOrMakePool(Engine::Runtime& runtime, const std::string& name, int32_t startSize,
                                          Engine::ObjectTemplate::Builder builder) {
    auto& registry = runtime.Assets();
    // An existing pool is returned untouched, and startSize and builder are then ignored. If the
    // first call made a pool with 4 and a later one asks for 8, the pool stays at 4, so designer
    // values reach these pools only when they are first made.
    if (auto* pool = registry.Find<Tolvane::Core::ObjectPool>("Pools/" + name)) return *pool;
    auto& objectTemplate = registry.Create<Engine::ObjectTemplate>("Templates/" + name);
    objectTemplate.SetBuilder(std::move(builder));
    auto& pool = registry.Create<Tolvane::Core::ObjectPool>("Pools/" + name);
    pool.SetTag(name);
    pool.SetTemplate(objectTemplate);
    pool.SetStartSize(startSize);
    return pool;
}

// --- the molotov -----------------------------------------------------------------------------

void BuildMolotov(Engine::Runtime& runtime, Engine::GameObject& root, const GameAssets& assets,
                  const MolotovValues& values, Engine::LayerMask zombieLayers, Tolvane::Core::ObjectPool& firePool) {
    // Runs from the pool's template, possibly long after the level that made the pool, so it must
    // use only what its builder captured and nothing that belongs to one scene.
    root.SetName("Molotov");
    auto& bottle = runtime.CreateGameObject("Bottle", &root.GetTransform());
    const Color glass{0.35f, 0.5f, 0.25f, 1.0f};
    AddShape(runtime, "Body", Shared(Shape::Cylinder), glass, &bottle.GetTransform(), {0.0f, 0.0f, 0.0f},
             {0.14f, 0.16f, 0.14f});
    AddShape(runtime, "Neck", Shared(Shape::Cylinder), glass, &bottle.GetTransform(), {0.0f, 0.22f, 0.0f},
             {0.06f, 0.08f, 0.06f});
    AddShape(runtime, "Rag", Shared(Shape::Box), Color{0.9f, 0.85f, 0.7f, 1.0f}, &bottle.GetTransform(),
             {0.0f, 0.33f, 0.0f}, {0.05f, 0.06f, 0.05f});
    // The trail starts just above the rag, whose centre is at 0.33. It hangs on the root beside
    // the bottle and not under it, so switching the bottle, which the molotov holds as its
    // meshObject, does not switch the trail.
    auto& trailObject = runtime.CreateGameObject("Trail", &root.GetTransform());
    trailObject.GetTransform().SetLocalPosition({0.0f, 0.35f, 0.0f});
    Engine::ParticleEffect& trail = EffectLooks::Build(trailObject, EffectLooks::MolotovTrail());

    auto& molotov = root.AddComponent<Molotov>();
    molotov.damageUpgrade = &assets.upgrades.molotovDamage;
    molotov.duration = values.duration;
    molotov.hitPeriod = values.hitPeriod;
    molotov.radius = values.radius;
    // The fire's look is built with the same height. If the two differed, flames made to start on
    // the ground would float above it or sink into it.
    molotov.offset = {0.0f, kFireHeight, 0.0f};
    molotov.baseDamagePerSecond = values.baseDamagePerSecond;
    molotov.damageIncreaseRate = values.damageIncreaseRate;
    molotov.damageableLayerMask = zombieLayers;
    molotov.meshObject = bottle;
    molotov.effectPool = &firePool;
    molotov.trailEffect = trail;
    molotov.crackSound = values.crackSound;
    molotov.burningSound = values.burningSound;
    molotov.soundManager = &assets.sounds.soundManager;
    // Added once per built molotov and not once per level, because the pool and its molotovs
    // outlast the level.
    assets.levelManager.OnLevelFinished.Add(molotov, &Molotov::OnLevelFinished);
}

// --- the commander ---------------------------------------------------------------------------

Commander& BuildCommander(Engine::Runtime& runtime, const GameAssets& assets, const LevelBattle& battle,
                          const CommanderValues& values, Tolvane::Core::ObjectPool& molotovs,
                          Tolvane::Core::FloatVariable& cooldown) {
    // The battle's shared assets must exist by now: the commander's model, bullets, multipliers,
    // wave state and zombie set all come from them.
    const BattleAssets& shared = *assets.battle;
    Engine::GameObject& object =
        runtime.CreateGameObject("Commander", battle.tower ? &battle.tower->GetTransform() : nullptr);
    object.SetLayer(BattleLayers::Soldier);
    // Kept inactive until every field below is set, so that the commander does not start with half
    // of its references missing.
    object.SetActive(false);
    object.GetTransform().SetLocalPosition(values.position);
    object.GetTransform().SetLocalScale(glm::vec3{0.8f});
    // An officer: beret, long coat, epaulettes and medals, a rifle in hand. The soldiers' figure
    // and moves (the throw of the molotov and the shots); it falls with the tower.
    const SoldierFigure look = BuildSoldierFigure(object, *shared.models.commander);
    const Engine::Figures::Humanoid& figure = look.humanoid;
    Engine::Animator& animator = *look.animator;

    // On a child of its own: the commander puts the rifle away while it throws. Rifle and hand go
    // with the hips, so that they fall with the figure: the model's rifle, placed on the figure,
    // moves there, 0.9 lower.
    Engine::GameObject& rifle = figure.Attached("Rifle")->GetGameObject();
    // Read before the parent changes, since a local position only has meaning under its own
    // parent. A rifle 1.3 above the figure's origin ends up 0.4 above the hips, which is the same
    // spot in the standing pose.
    const glm::vec3 rifleAt = rifle.GetTransform().LocalPosition();
    rifle.GetTransform().SetParent(figure.hips, false);
    rifle.GetTransform().SetLocalPosition(rifleAt - glm::vec3{0.0f, Engine::Figures::kHipsHeight, 0.0f});
    auto& gun = rifle.AddComponent<Gun>();
    gun.bulletPool = shared.bulletPool;
    gun.fireRateEffect = shared.fireRateEffectPool;
    gun.soundManager = &assets.sounds.soundManager;
    // Looked up by a fixed path and not through commander.json. Find gives null for an unknown
    // path, so renaming that sound asset would leave the gun without one and raise no error here.
    gun.shootSound = runtime.Assets().Find<Tolvane::Core::SoundEntity>("Sounds/shot_rifle");

    // Thrown molotovs start from this point. It hangs on the hips and not on an arm, so it follows
    // the body but not the swing of the throw.
    Engine::GameObject& hand = runtime.CreateGameObject("Hand", figure.hips);
    hand.GetTransform().SetLocalPosition({-0.3f, 0.45f, 0.2f});

    auto& commander = object.AddComponent<Commander>();
    commander.dps = values.dps;
    commander.shootPeriod = values.shootPeriod;
    commander.range = values.range;
    commander.damageIncreaseRate = values.damageIncreaseRate;
    commander.baseSkillCooldown = values.baseSkillCooldown;
    commander.skillCooldownReductionPerLevel = values.skillCooldownReductionPerLevel;
    commander.shootFrequencyMultiplier = shared.shootFrequencyMultiplier;
    commander.boostMultiplier = shared.boostMultiplier;
    commander.rewindDuration = shared.rewindDuration;
    commander.waveState = shared.waveState;
    commander.targetableZombieSet = shared.zombieSet;
    commander.fireRateUpgrade = &assets.upgrades.fireRate;
    commander.towerDPS = &assets.towerDPS;
    commander.throwableWeaponPool = &molotovs;
    // The skill button is given this same variable, which is how the cooldown kept by one reaches
    // the other.
    commander.remainingCooldownPercent = &cooldown;
    commander.throwableContainer = hand.GetTransform();
    commander.saveData = &assets.saveData;
    commander.damageUpgrade = &assets.upgrades.commanderDamage;
    commander.animator = animator;
    commander.ragdollTransform = *look.ragdoll;
    commander.hipsTransform = *figure.hips;
    // Comes after the last field above. Only the skill button is still to come: it is built later
    // and sets itself on the commander, so nothing that runs on activation may count on it.
    object.SetActive(true);

    // The damage estimate is emptied once the level scene is prepared, so the commander joins it
    // when the level starts.
    TowerDPS* towerDPS = &assets.towerDPS;
    // The handler runs after this function has returned, so it captures the address of the damage
    // estimate and not the assets parameter. Binding it to the commander ties it to this level's
    // commander, while the event itself lives on.
    assets.levelManager.OnLevelStarted.Add(commander, kLevelStartedKey, [&commander, towerDPS] {
        towerDPS->Register(static_cast<IDPSObject&>(commander));
    });
    assets.levelManager.OnLevelFinished.Add(commander, kLevelFinishedKey, [&commander] { commander.CancelThrowing(); });
    assets.upgrades.commanderDamage.OnUpgrade.Add(commander, &Commander::UpdateGunDamage);
    return commander;
}

// Needs a finished commander, because each ends up pointing at the other. The component sits on
// the canvas object, so hiding the button by switching the canvas leaves the object and its
// SkillButton active.
SkillButton& BuildSkillButton(Engine::Runtime& runtime, const GameAssets& assets, Commander& commander,
                              Tolvane::Core::FloatVariable& cooldown) {
    // A canvas of its own, whose switch shows and hides the button.
    Engine::GameObject& object = runtime.CreateGameObject("SkillButton");
    // As with the commander, the object stays inactive until its component has all its references.
    object.SetActive(false);
    object.AddComponent<Engine::RectTransform>();
    auto& canvas = object.AddComponent<Engine::Canvas>();
    canvas.sortingOrder = 5;
    // At the bottom right of the safe area, above the phase buttons and under the boost button.
    Engine::GameObject& buttonObject = runtime.CreateGameObject("Button", &Ui::SafeArea(runtime, object.GetTransform()));
    // The anchor is the bottom right corner and the position is that of the button's centre. With
    // a size of 110 the button ends 16 from the right edge (71 - 55) and spans heights 220 to 330.
    buttonObject.AddComponent<Engine::RectTransform>().Set({1.0f, 0.0f}, {-71.0f, 275.0f}, {110.0f, 110.0f});
    auto& face = buttonObject.AddComponent<Engine::Image>();
    face.color = {0.62f, 0.18f, 0.09f, 1.0f};
    Ui::Shaped(face, Ui::Shape::Button);
    auto& button = buttonObject.AddComponent<Engine::Button>();

    // The molotov over its name.
    auto& iconObject = runtime.CreateGameObject("Icon", &buttonObject.GetTransform());
    // Icon and label share the height of 110 exactly. The icon spans 7 to 77 below the top (42 ±
    // 35), and the label 3 to 33 above the bottom, which is 77 to 107 below the top, so making
    // either one taller makes them overlap.
    iconObject.AddComponent<Engine::RectTransform>().Set({0.5f, 1.0f}, {0.0f, -42.0f}, {70.0f, 70.0f});
    auto& icon = iconObject.AddComponent<Engine::Image>();
    icon.sprite = Icons::kMolotov;
    // Lets touches through to the face beneath, which belongs to the button.
    icon.raycastTarget = false;
    auto& labelObject = runtime.CreateGameObject("Label", &buttonObject.GetTransform());
    labelObject.AddComponent<Engine::RectTransform>().Set({0.5f, 0.0f}, {0.0f, 18.0f}, {100.0f, 30.0f});
    auto& label = labelObject.AddComponent<Engine::Text>();
    label.text = "FIRE";
    label.fontSize = 24.0f;
    label.color = {1.0f, 0.95f, 0.85f, 1.0f};

    // The shade covers the whole button and is filled by height: 0 shows nothing, which is how it
    // starts, and 0.5 would cover 55 of the 110.
    auto& shadeObject = runtime.CreateGameObject("Cooldown", &buttonObject.GetTransform());
    shadeObject.AddComponent<Engine::RectTransform>().Stretch();
    auto& shade = shadeObject.AddComponent<Engine::Image>();
    shade.color = {0.0f, 0.0f, 0.0f, 0.55f};
    shade.type = Engine::ImageType::Filled;
    shade.fillMethod = Engine::FillMethod::Vertical;
    shade.fillAmount = 0.0f;
    shade.raycastTarget = false;
    shade.cornerRadius = face.cornerRadius;  // the shade keeps to the button's corners

    auto& skillButton = object.AddComponent<SkillButton>();
    skillButton.canvas = canvas;
    skillButton.button = button;
    skillButton.cooldownLayer = shade;
    skillButton.remainingCooldownPercent = &cooldown;
    skillButton.saveData = &assets.saveData;
    object.SetActive(true);

    // The click is bound to the commander and the unlock to the button component. The last
    // assignment closes the circle, so from here on the commander can reach its button.
    button.OnClick().Add(commander, &Commander::UseSkill);
    assets.upgrades.unlockMolotov.OnUpgrade.Add(skillButton, &SkillButton::Show);
    commander.skillButton = &skillButton;
    return skillButton;
}

// --- the mines -------------------------------------------------------------------------------

template <class M>
M& BuildMine(Engine::Runtime& runtime, Engine::Transform& parent, glm::vec2 place, const MineValues& values,
             const LevelBattle& battle, Tolvane::Core::ObjectPool& blastPool, const GameAssets& assets) {
    // One function builds both kinds, and M picks the name, the model and the last fields at
    // compile time. Any type other than ExplosiveMine is treated as a frost mine, so a third kind
    // would need its own branches here.
    constexpr bool explosive = std::is_same_v<M, ExplosiveMine>;
    Engine::GameObject& object = runtime.CreateGameObject(explosive ? "ExplosiveMine" : "FrostMine", &parent);
    object.SetActive(false);  // switched on by its count upgrade
    object.SetLayer(kMineLayer);
    // A place of [3, -5] becomes (3, 0, -5). This is a world position, so it holds wherever the
    // parent stands.
    object.GetTransform().SetPosition({place.x, 0.0f, place.y});

    Engine::GameObject& armed = runtime.CreateGameObject("Armed", &object.GetTransform());
    const BattleModels& models = assets.battle->models;
    Engine::InstantiateModel(runtime, explosive ? *models.explosiveMine : *models.frostMine, &armed.GetTransform());
    // The unspent and the spent look are separate children, so the mine can swap them without
    // touching its own object. The scorch lies 0.01 above the ground so that the two surfaces do
    // not flicker through each other.
    Engine::GameObject& spent = runtime.CreateGameObject("Detonated", &object.GetTransform());
    AddShape(runtime, "Scorch", Shared(Shape::Disk), Color{0.2f, 0.18f, 0.16f, 1.0f}, &spent.GetTransform(),
             {0.0f, 0.01f, 0.0f}, {1.0f, 1.0f, 1.0f});

    // Two distances are easy to confuse here: radius is how near a zombie must come to set the
    // mine off, and areaOfEffectRadius is how far the blast reaches. The file sets them
    // separately, and neither has to be the larger.
    M& mine = object.AddComponent<M>();
    mine.detonationDelay = values.detonationDelay;
    mine.radius = values.triggerRadius;
    mine.visualEffectPool = &blastPool;
    mine.areaOfEffectRadius = values.blastRadius;
    mine.damageableLayerMask = kZombieLayers;
    mine.meshObject = armed;
    mine.detonatedMeshObject = spent;
    mine.sound = values.explosionSound;
    mine.detonationSound = values.fuseSound;
    mine.soundManager = &assets.sounds.soundManager;
    mine.maxCollider = values.maxColliders;
    // This must stay an if constexpr: each branch names fields of its own kind of mine, and an
    // ordinary if would compile both branches for both types.
    if constexpr (explosive) {
        mine.towerDPS = &assets.towerDPS;
        mine.damageUpgrade = &assets.upgrades.explosiveMineDamage;
        mine.baseDamage = values.explosiveBaseDamage;
        mine.damageIncreaseRate = values.explosiveDamageIncreaseRate;
    } else {
        mine.durationUpgrade = &assets.upgrades.frostMineDuration;
        mine.baseDuration = values.frostBaseDuration;
        mine.durationIncrease = values.frostDurationIncrease;
    }
    // A spent mine is laid again for the next wave; one still burning its fuse is left alone.
    if (battle.waves)
        battle.waves->onWaveStarted.Add(mine, kWaveStartedKey, [&mine] {
            // Active, not armed and not fusing together mean spent. An inactive mine is one that
            // its count upgrade has not switched on, so a new wave must not touch it.
            if (mine.GetGameObject().ActiveInHierarchy() && !mine.Armed() && !mine.Fusing()) mine.Renew();
        });
    return mine;
}

// Only zombies set mines off: bodies, bullets and other mines pass.
void KeepMinesForZombies(Engine::Runtime& runtime) {
    // Goes through every layer and ignores those outside the zombie mask. The zombie layer gives a
    // bit that is not zero, so its contact stays on; the mine layer itself gives 0, so mines
    // ignore each other. Repeating this in each level gives the same result.
    auto& physics = Engine::PhysicsSystem::Of(runtime);
    for (int layer = 0; layer < Engine::kLayerCount; ++layer)
        physics.IgnoreLayerCollision(kMineLayer, layer, (kZombieLayers & Engine::LayerBit(layer)) == 0);
}

}  // namespace

MinesAndMolotov BuildMinesAndMolotov(Engine::Runtime& runtime, const GameAssets& assets, const LevelBattle& battle,
                                     const std::filesystem::path& assetsFolder) {
    // The three reads come before any change to the registry or the scene made here, so an
    // exception from one of them leaves no half-built commander or mines behind.
    const DesignerData designer{assetsFolder};
    const CommanderValues commanderValues = ReadCommander(designer, assets);
    const MolotovValues molotovValues = ReadMolotov(runtime, designer);
    const MineValues mineValues = ReadMines(runtime, designer);

    auto& registry = runtime.Assets();
    // Like the pools, the variable is an asset that later levels find again, so each level's
    // commander and button are joined through the same one.
    auto* cooldown = registry.Find<Tolvane::Core::FloatVariable>("Variables/RemainingCooldownPercent");
    if (!cooldown) cooldown = &registry.Create<Tolvane::Core::FloatVariable>("Variables/RemainingCooldownPercent");
    // The template keeps this builder after the call ends, so the values are captured by copy; a
    // reference to the local struct would dangle.
    auto& firePool = FindOrMakePool(runtime, "MolotovFire", 2, [molotovValues](Engine::GameObject& root) {
        root.SetName("MolotovFire");
        // The effect stands at the molotov's offset above the ground it burns.
        BuildEffect(root, EffectLooks::MolotovFire(molotovValues.duration, molotovValues.radius, kFireHeight));
    });
    // Comes after the fire pool, because its builder keeps that pool's address. The assets are
    // copied into the builder, but the runtime is held by reference and so must outlive the pool.
    auto& molotovPool = FindOrMakePool(runtime, "Molotov", molotovValues.poolSize,
                                       [&runtime, assets, molotovValues, layers = kZombieLayers,
                                        fire = &firePool](Engine::GameObject& root) {
                                           BuildMolotov(runtime, root, assets, molotovValues, layers, *fire);
                                       });
    auto& blastPool = FindOrMakePool(runtime, "MineBlast", 2, [](Engine::GameObject& root) {
        root.SetName("MineBlast");
        BuildEffect(root, EffectLooks::MineBlast());
    });
    // The frost look is sized by blastRadius, while the explosive look above takes no radius.
    // Changing that value in the file therefore alters the reach of both kinds but the look of the
    // frost blast alone.
    auto& frostPool = FindOrMakePool(runtime, "FrostBlast", 2, [radius = mineValues.blastRadius](Engine::GameObject& root) {
        root.SetName("FrostBlast");
        BuildEffect(root, EffectLooks::FrostBlast(radius));
    });
    // Comes after the pools and the variable are made, so that the new assets are included, and
    // before the commander that uses them is switched on.
    registry.EnableAll();

    Commander& commander = BuildCommander(runtime, assets, battle, commanderValues, molotovPool, *cooldown);
    SkillButton& skillButton = BuildSkillButton(runtime, assets, commander, *cooldown);

    // Set before the first mine exists, so no mine ever meets the physics with the wrong layers.
    KeepMinesForZombies(runtime);
    Engine::Transform& mines = runtime.CreateGameObject("Mines").GetTransform();
    MinesAndMolotov built{.commander = commander,
                          .skillButton = skillButton,
                          .molotovPool = molotovPool,
                          .remainingCooldownPercent = *cooldown,
                          .explosiveMines = {},
                          .frostMines = {}};
    // Mines are built in the order of the file, so moving an entry in the list also changes when
    // that mine is unlocked.
    for (const glm::vec2 place : mineValues.explosivePlaces)
        built.explosiveMines.push_back(
            &BuildMine<ExplosiveMine>(runtime, mines, place, mineValues, battle, blastPool, assets));
    for (const glm::vec2 place : mineValues.frostPlaces)
        built.frostMines.push_back(&BuildMine<FrostMine>(runtime, mines, place, mineValues, battle, frostPool, assets));

    // The same finders for every level; one already given (a test's, a tool's) is kept.
    if (!assets.upgrades.explosiveMineCount.targets)
        assets.upgrades.explosiveMineCount.targets = CountUpgradeEntity::ObjectsOfType<ExplosiveMine>();
    // The finder searches by type and does not hold this level's mines, so it still works when the
    // next level has built new ones.
    if (!assets.upgrades.frostMineCount.targets)
        assets.upgrades.frostMineCount.targets = CountUpgradeEntity::ObjectsOfType<FrostMine>();
    return built;
}

}  // namespace Content
