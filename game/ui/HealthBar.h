#pragma once
// The health bar lives with the battle HUD; this path stays for the damageables that include it.

#include "game/ui/hud/HealthBar.h"
