#pragma once
// The entry point to key events: owns the process's one InputListener (on an object named
// "InputListener" that survives scene loads) and hands out its events.

#include "game/core/input/InputListener.h"

#include "engine/core/Runtime.h"

namespace Tolvane::Core {

class InputManager {
public:
    // Creates the listener unless it exists. Called once at boot.
    static void Initialize(Engine::Runtime& runtime);

    // The listener's event for `keyCode` going down, held, or going up; the same event on every
    // call for the same key. Throws std::logic_error before Initialize.
    static Engine::Event<>& GetKeyDownEvent(Engine::Runtime& runtime, Engine::KeyCode keyCode);
    static Engine::Event<>& GetKeyEvent(Engine::Runtime& runtime, Engine::KeyCode keyCode);
    static Engine::Event<>& GetKeyUpEvent(Engine::Runtime& runtime, Engine::KeyCode keyCode);

    // The listener, or null before Initialize.
    static InputListener* Listener(Engine::Runtime& runtime);
};

}  // namespace Tolvane::Core
