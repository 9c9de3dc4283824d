#pragma once
// The ears of the game: put one on the main camera's object. Positioned sounds are heard from the
// transform of the listener enabled last (while it stays enabled); with none enabled, from the
// world origin looking along +Z.
//
// The listener pause and volume belong to the whole runtime, as they would to a process: pausing
// holds every source that does not ignore the listener pause, at its position, until unpaused.

#include "engine/core/Component.h"

namespace Engine {

class Runtime;

class AudioListener final : public Component {
public:
    static bool Paused(Runtime& runtime);
    static void SetPaused(Runtime& runtime, bool paused);
    // Master volume, 0 to 1 (clamped).
    static float Volume(Runtime& runtime);
    static void SetVolume(Runtime& runtime, float volume);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
