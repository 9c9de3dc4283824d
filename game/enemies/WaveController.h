#pragma once
// Turns the campaign position into one wave of zombies, counts their deaths and declares the wave
// cleared. (The controller's behaviour comes with the battle; these are its shared enumerations.)

#include "game/core/TolvaneBehaviour.h"

#include <cstdint>

class WaveController : public Tolvane::Core::TolvaneBehaviour {
public:
    enum class ZombieType : int32_t { STANDARD = 0, DAY_BOSS = 1, ZONE_BOSS = 2 };
    enum class WaveState : int32_t { NONE = 0, STARTED = 1, CLEARED = 2 };
};
