#pragma once
// The billboards that are active now.

#include "game/core/data/RuntimeSet.h"

class Billboard;

class BillboardRuntimeSet final : public Tolvane::Core::RuntimeSet<Billboard*> {};
