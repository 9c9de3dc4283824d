#pragma once
// The health bars that are active now.

#include "game/core/data/RuntimeSet.h"

class HealthBar;

class HealthBarSet final : public Tolvane::Core::RuntimeSet<HealthBar*> {};
