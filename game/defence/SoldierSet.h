#pragma once
// The live soldiers of one level, in order of activation. The tower keeps one set per level.

#include "game/core/data/RuntimeSet.h"

class Soldier;

class SoldierSet final : public Tolvane::Core::RuntimeSet<Soldier*> {};
