/*
 * Looks the settings up in the given runtime and keeps none here.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Runtime.h"

namespace Engine {

RenderSettings& RenderSettings::Of(Runtime& runtime) { return runtime.Global<RenderSettings>(); }

}  // namespace Engine
