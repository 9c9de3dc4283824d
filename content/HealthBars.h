#pragma once
// World-space bars and labels of the battle HUD.
//
// A bar is a small world-space canvas a little above its owner: a dark back and a coloured fill
// (a slider) that the owner's Damageable drives (SetPercent and Show(4) on every change of health,
// Hide at death). While shown it is in the HUD's HealthBarSet and its Billboard keeps it facing
// the camera; hidden, its object is inactive and costs nothing per frame. Bars are drawn with the
// world (hidden behind what stands in front of them, fogged with distance like their owners); all
// world-space canvases of a frame share one draw list.
//
//     Content::AddZombieHud(root, zombie);   // in a zombie template: bar and money label pool
//     Content::AddStructureBars(runtime, *battle.tower, battle.barrier, barrierRadius);

#include "content/HudAssets.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Color.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

class Damageable;
class HealthBar;
class Zombie;

namespace Content {

struct HealthBarStyle {
    glm::vec2 size{100.0f, 14.0f};    // canvas units
    float metresPerUnit = 0.014f;     // 100 units: 1.4 m
    float border = 2.0f;              // canvas units of back around the fill
    Engine::Color back{0.08f, 0.08f, 0.1f, 0.85f};
    Engine::Color fill{0.9f, 0.2f, 0.16f, 1.0f};
};

// Makes `object` a world-space canvas of `size` canvas units, `metresPerUnit` metres each, that
// faces the camera while active (a Billboard in `billboards`, which may be null).
Engine::Canvas& MakeWorldCanvas(Engine::GameObject& object, glm::vec2 size, float metresPerUnit,
                                BillboardRuntimeSet* billboards);

// Builds a bar as a child of `owner`, `offset` metres above it in the owner's space, and gives it
// to `damageable` (its healthBar). Null sets leave the bar out of them.
HealthBar& AddHealthBar(Engine::GameObject& owner, Damageable& damageable, glm::vec3 offset, const HealthBarStyle& style,
                        HealthBarSet* bars, BillboardRuntimeSet* billboards);

// A zombie template's HUD: its health bar over its head, refilled and hidden whenever the zombie
// comes out of its pool, and the pool of its money label. Nothing without the HUD's assets.
void AddZombieHud(Engine::GameObject& root, Zombie& zombie);

// The tower's bar over its deck and the wall's bar, which stands on the wall where it faces the
// camera. `barrier` may be null.
void AddStructureBars(Engine::Runtime& runtime, Damageable& tower, Damageable* barrier, float barrierRadius);

}  // namespace Content
