#pragma once
// The runtime's scene lighting settings: ambient light and linear distance fog. Game code writes
// them (time of day, fog following the camera); the renderer reads them every frame.

#include "engine/ui/Color.h"

namespace Engine {

class Runtime;

enum class FogMode { Linear };

struct RenderSettings {
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    float fogStartDistance = 0.0f;   // world units from the camera where the fog begins
    float fogEndDistance = 300.0f;   // where it hides everything
    Color ambientLight{0.38f, 0.40f, 0.45f, 1.0f};

    // The settings of `runtime` (one per runtime, made on first use).
    static RenderSettings& Of(Runtime& runtime);
};

}  // namespace Engine
