#pragma once
// The day loop of a level scene: the start control before each wave; a cleared wave's banner and
// reward, the time lapse to the next time of day (fog, sun and night spotlight follow) and the
// next start control; after the night the day-clear screen and its two claims, then the next
// day's scene. Also the day bar, the zone bar and the day opening label on the HUD canvas.
//
// The level scene's builder calls AddDayFlow once, after the battle (wave controller, tower)
// exists:
//
//     Content::AddDayFlow(runtime, assets, {*battle.waves, battle.tower, battle.barrier});
//
// Designer values come from assets/dayflow/dayflow.json, read once per runtime; a bad value
// throws DesignerDataError naming the file and the key.

#include "content/DayFlowControls.h"
#include "content/DesignerData.h"
#include "content/GameAssets.h"

#include "game/progression/FogController.h"

#include "engine/ui/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <string>

namespace Content {

// What the day loop needs from the battle.
struct DayFlowBattle {
    WaveController& waveController;
    Tower* tower = nullptr;               // read by the autoplay; may be absent
    Barrier* barrier = nullptr;           // read by the autoplay; may be absent
    Engine::Transform* canvas = nullptr;  // a screen-space canvas for the HUD; none: one of its own
};

// The designer's values of the day loop.
struct DayFlowDesign {
    std::array<Engine::Color, 4> fogColors;
    std::array<glm::vec2, 4> fogDistanceOffsets;  // x start, y end, m from the camera distance
    std::array<Engine::Color, 4> lightColors;
    std::array<glm::vec3, 4> lightRotations;      // Euler angles, degrees
    std::array<float, 4> lightIntensities;
    std::array<std::string, 4> headerNames;
    float transitionDuration = 3.0f;              // s
    int32_t baseMoneyPerWave = 50, moneyIncreasePerWave = 2, baseToolPerWave = 2, toolIncreasePerWave = 2;
    int32_t baseMoneyPerDay = 200, moneyIncreasePerDay = 2, baseToolPerDay = 5, toolIncreasePerDay = 2;
};

// Reads dayflow/dayflow.json of the designer's folder.
DayFlowDesign LoadDayFlowDesign(const DesignerData& designer);

// Gives the fog asset its tables for the four times of day, and the camera distance it keeps its
// place from. Once per runtime, with the game's assets: the level's preparation sets the fog (and
// the day loop moves it), so it must be ready before the first level scene loads.
void ConfigureFog(Engine::Runtime& runtime, FogController& fog, const DayFlowDesign& design, ZoneManager& zones);

// Builds the day loop into the scene being built and wires it to the battle. Returns the controls
// (start, claims) that a player or the autoplay presses.
DayFlowControls& AddDayFlow(Engine::Runtime& runtime, const GameAssets& assets, const DayFlowBattle& battle);

}  // namespace Content
