#pragma once
// The coins lying on the ground now, in the order they were dropped.

#include "game/core/data/RuntimeSet.h"

class Money3D;

class Money3DRuntimeSet final : public Tolvane::Core::RuntimeSet<Money3D*> {};
