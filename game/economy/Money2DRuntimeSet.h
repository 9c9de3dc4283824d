#pragma once
// The flying money coins alive now, in the order they took off.

#include "game/core/data/RuntimeSet.h"

class Money2D;

class Money2DRuntimeSet final : public Tolvane::Core::RuntimeSet<Money2D*> {};
