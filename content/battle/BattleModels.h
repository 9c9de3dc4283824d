#pragma once
// The battle's modelled objects, read once from assets/models/ (made by art/, see
// scripts/make-models): a figure for every soldier level, the commander, the zombie and its two
// bosses, the tower, a palisade section, the turret, the two mines, and the scenery and horizons
// the zones' battlefields are dressed with.

#include "content/DesignerData.h"
#include "content/battle/BattleData.h"

#include "engine/render/Model.h"

#include <map>
#include <string>
#include <vector>

namespace Content {

struct BattleModels {
    std::vector<Engine::ModelPtr> soldiers;  // index = soldier level
    Engine::ModelPtr commander, zombie, dayBoss, zoneBoss;
    Engine::ModelPtr tower, palisade, turret, explosiveMine, frostMine;
    std::map<std::string, Engine::ModelPtr, std::less<>> scenery;   // by prop name: "pine"
    std::map<std::string, Engine::ModelPtr, std::less<>> horizons;  // by kind: "hills"

    // The prop or horizon `name`; throws DesignerDataError naming `file` and `key` when there is none.
    const Engine::Model& Prop(const DesignerData& designer, const std::string& file, const std::string& key,
                              const std::string& name) const;
    const Engine::Model& Horizon(const DesignerData& designer, const std::string& file, const std::string& key,
                                 const std::string& name) const;
};

// Every model's file, in assets/models/ (without the .glb).
std::vector<std::string> BattleModelNames(const BattleData& data);

// Reads them all; a missing or damaged file throws DesignerDataError naming it.
BattleModels LoadBattleModels(const DesignerData& designer, const BattleData& data);

}  // namespace Content
