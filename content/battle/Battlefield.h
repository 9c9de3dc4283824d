#pragma once
// Each zone's own battlefield: its ground (a field mottled in two colours, the ring the zombies
// come from worn into it), its scenery and its horizon, from the zone's entry of "battlefields" in
// assets/zones.json. The scenery stands beyond the ring, so nothing stands where zombies walk in
// or on their way to the tower; it only looks, and neither blocks nor catches anything.

#include "content/DesignerData.h"
#include "content/battle/BattleData.h"
#include "content/battle/BattleModels.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Color.h"

#include <string>
#include <vector>

namespace Content {

struct BattlefieldProp {
    std::string model;  // a scenery model: "pine"
    int32_t count = 0;
    Engine::Color tint{1.0f, 1.0f, 1.0f, 1.0f};  // multiplies the model's own colours
};

struct BattlefieldLook {
    std::string name;
    Engine::Color ground, patches, ring;
    std::string horizon;  // a horizon model: "hills"
    Engine::Color horizonTint;
    std::vector<BattlefieldProp> props;
};

// Every zone's look, in campaign order: one per zone of "zoneLengths". Unknown models and a count
// that differs from the zones' are DesignerDataErrors.
std::vector<BattlefieldLook> LoadBattlefields(const DesignerData& designer, const BattleModels& models, size_t zones);

// The zone (from 1) that the saved wave count `waveLevel` falls in, as the zone manager counts.
int32_t ZoneOfWave(int32_t waveLevel, const std::vector<int32_t>& zoneLengths);

// Where scenery may stand: from just beyond the zombies' ring to the edge of what the camera shows.
struct SceneryBand {
    float inner = 0.0f, outer = 0.0f;
};
SceneryBand SceneryBandOf(const BattleData& data);

// Builds the ground, the scenery and the horizon of `look`; the ground's collider and navigation
// surface stay the level's (BuildLevelBattle).
void BuildBattlefieldLook(Engine::Runtime& runtime, const BattlefieldLook& look, const BattleData& data,
                          const BattleModels& models);

}  // namespace Content
