#pragma once
// A data asset without fields or operations that the lose screen and the area-clear panel keep a
// reference to. (The host application's Java bridge class has the same name; it is reached only
// through ADControlDef.)

#include "engine/assets/Asset.h"

class AdManager final : public Engine::Asset {};
