#pragma once
// The live zombies, in order of spawning: what shooters pick their targets from. A zombie joins
// when it leaves its pool and leaves when it dies or is deactivated, so every member is alive and
// active.

#include "game/core/data/RuntimeSet.h"

class Zombie;

class ZombieSet final : public Tolvane::Core::RuntimeSet<Zombie*> {};
