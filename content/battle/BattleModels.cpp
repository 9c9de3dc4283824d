/*
 * Loads the battle's .glb models and checks that the ones the game takes apart have the named
 * parts it needs. LoadBattleModels reads each file through Read, tests figures and the turret with
 * Require, and lets the soldiers and the commander share equal meshes before they are stored.
 * Scenery and horizons go into maps by short name, which Prop and Horizon search later on behalf
 * of other data files.
 */
#include "content/battle/BattleModels.h"

#include <initializer_list>

namespace Content {
namespace {

// These short names are the map keys and what data files write; the file adds a prefix, so "pine"
// is read from models/prop-pine.glb. Each name listed must have its file, or loading throws.
constexpr const char* kScenery[] = {"pine", "oak", "dead-tree", "rock", "bush", "fence", "ruin", "cactus", "crystal", "grave"};
constexpr const char* kHorizons[] = {"hills", "mountains", "dunes", "city"};

// Returns a model that can still be changed, which ShareEqualMeshes needs; BattleModels takes it
// over as a ModelPtr afterwards.
std::shared_ptr<Engine::Model> Read(const DesignerData& designer, const std::string& name) {
    const std::string file = "models/" + name + ".glb";
    std::string error;
    std::shared_ptr<Engine::Model> model = Engine::LoadModelFile(designer.Folder() / file, error);
    if (!model) throw DesignerDataError(file + ": " + error);
    return model;
}

// The reference stays valid while the map holds the model. On a miss the message lists the known
// names in the map's alphabetical order, so an unknown prop "palm" is answered with (bush, cactus,
// crystal, ...). Fail must not return, since `found` is dereferenced after it.
const Engine::Model& Named(const std::map<std::string, Engine::ModelPtr, std::less<>>& models, const DesignerData& designer,
                           const std::string& file, const std::string& key, const std::string& name, const char* what) {
    const auto found = models.find(name);
    if (found == models.end()) {
        std::string known;
        for (const auto& [each, model] : models) known += (known.empty() ? "" : ", ") + each;
        designer.Fail(file, key, "no " + std::string(what) + " \"" + name + "\" (" + known + ")");
    }
    return *found->second;
}

// What the game reads of a model: a figure's five rig parts, a soldier's gun and its muzzle.
void Require(const Engine::Model& model, const std::string& name, std::initializer_list<const char*> nodes) {
    // Stops at the first absent part in list order: a soldier lacking both "Gun" and "Muzzle" is
    // reported for "Gun".
    for (const char* node : nodes)
        if (!model.Find(node)) throw DesignerDataError("models/" + name + ".glb: has no part \"" + node + "\"");
}

constexpr std::initializer_list<const char*> kRig{"Body", "LeftArm", "RightArm", "LeftLeg", "RightLeg"};

}  // namespace

// Finds nothing until LoadBattleModels has filled the map. The name is the short one, without
// "prop-".
const Engine::Model& BattleModels::Prop(const DesignerData& designer, const std::string& file, const std::string& key,
                                        const std::string& name) const {
    return Named(scenery, designer, file, key, name, "prop");
}

const Engine::Model& BattleModels::Horizon(const DesignerData& designer, const std::string& file, const std::string& key,
                                           const std::string& name) const {
    return Named(horizons, designer, file, key, name, "horizon");
}

// The fixed names here are written out again in LoadBattleModels, so a model added to one must be
// added to the other. Two soldier levels that use the same model list it twice.
std::vector<std::string> BattleModelNames(const BattleData& data) {
    std::vector<std::string> names;
    for (const SoldierKind& kind : data.soldiers) names.push_back(kind.model);
    for (const char* name : {"commander", "zombie", "zombie-day-boss", "zombie-zone-boss", "tower", "palisade", "turret",
                             "mine-explosive", "mine-frost"})
        names.emplace_back(name);
    for (const char* name : kScenery) names.push_back(std::string("prop-") + name);
    for (const char* name : kHorizons) names.push_back(std::string("horizon-") + name);
    return names;
}

BattleModels LoadBattleModels(const DesignerData& designer, const BattleData& data) {
    BattleModels models;
    // The soldiers' and the commander's limbs are one mesh between them (their colours are the
    // materials'), drawn in one call however many levels stand on the tower.
    std::vector<Engine::Model*> figures;
    // Pushed in the order of data.soldiers, which keeps a model's index equal to its soldier
    // level.
    for (const SoldierKind& kind : data.soldiers) {
        auto soldier = Read(designer, kind.model);
        Require(*soldier, kind.model, kRig);
        Require(*soldier, kind.model, {"Gun", "Muzzle"});
        // The raw pointer stays good after the move below, which passes on ownership without
        // moving the model itself.
        figures.push_back(soldier.get());
        models.soldiers.push_back(std::move(soldier));
    }
    const auto figure = [&designer](const char* name) {
        auto model = Read(designer, name);
        Require(*model, name, kRig);
        return model;
    };
    auto commander = figure("commander");
    Require(*commander, "commander", {"Rifle"});
    figures.push_back(commander.get());
    // Must follow the collecting of every soldier and the commander, as only models in the list
    // take part. The zombies and bosses are loaded later and stay out of it.
    Engine::ShareEqualMeshes(figures);
    models.commander = std::move(commander);
    models.zombie = figure("zombie");
    models.dayBoss = figure("zombie-day-boss");
    models.zoneBoss = figure("zombie-zone-boss");
    models.tower = Read(designer, "tower");
    models.palisade = Read(designer, "palisade");
    models.turret = Read(designer, "turret");
    // The tower, palisade and mines are used without a check for named parts; the turret needs
    // these three.
    Require(*models.turret, "turret", {"Stand", "Head", "Muzzle"});
    models.explosiveMine = Read(designer, "mine-explosive");
    models.frostMine = Read(designer, "mine-frost");
    for (const char* name : kScenery) models.scenery.emplace(name, Read(designer, std::string("prop-") + name));
    for (const char* name : kHorizons) models.horizons.emplace(name, Read(designer, std::string("horizon-") + name));
    return models;
}

}  // namespace Content
