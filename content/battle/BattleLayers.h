#pragma once
// The physics layers of a level scene, and the masks built from them.

#include <cstdint>

namespace Content::BattleLayers {

inline constexpr int Ground = 8;
inline constexpr int Zombie = 9;
inline constexpr int Structure = 10;
inline constexpr int Soldier = 11;
inline constexpr int TowerPiece = 12;  // the tower's falling pieces (fixed by the tower itself)
inline constexpr int Body = 13;        // dead bodies and other debris
inline constexpr int Coin = 15;        // coins lying on the field before they fly to the counter
inline constexpr int FallenSoldier = 16;  // a soldier's ragdoll: it falls onto the ground and the tower's pieces

constexpr uint32_t Mask(int layer) { return 1u << layer; }

}  // namespace Content::BattleLayers
