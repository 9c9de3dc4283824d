/*
 * Keeps a single InputListener reference in the runtime's global state and sends each key event
 * request to it. Initialize has to run first: it creates the component, and the three event
 * getters go through Require, which turns a missing listener into an exception instead of a null
 * dereference.
 */
#include "game/core/input/InputManager.h"

#include <stdexcept>

namespace Tolvane::Core {
namespace {

struct InputManagerState {
    Engine::Ref<InputListener> listener;
};

InputListener& Require(Engine::Runtime& runtime) {
    InputListener* listener = InputManager::Listener(runtime);
    if (!listener) throw std::logic_error("InputManager used before InputManager::Initialize");
    return *listener;
}

}  // namespace

void InputManager::Initialize(Engine::Runtime& runtime) {
    auto& state = runtime.Global<InputManagerState>();
    // A second call keeps the existing listener, so events already handed out remain the ones in
    // use.
    if (state.listener) return;
    Engine::GameObject& object = runtime.CreateGameObject("InputListener");
    state.listener = object.AddComponent<InputListener>();
    runtime.DontDestroyOnLoad(object);
}

InputListener* InputManager::Listener(Engine::Runtime& runtime) { return runtime.Global<InputManagerState>().listener.Get(); }

Engine::Event<>& InputManager::GetKeyDownEvent(Engine::Runtime& runtime, Engine::KeyCode keyCode) {
    return Require(runtime).AddKeyDownListener(keyCode);
}

Engine::Event<>& InputManager::GetKeyEvent(Engine::Runtime& runtime, Engine::KeyCode keyCode) {
    return Require(runtime).AddKeyListener(keyCode);
}

Engine::Event<>& InputManager::GetKeyUpEvent(Engine::Runtime& runtime, Engine::KeyCode keyCode) {
    return Require(runtime).AddKeyUpListener(keyCode);
}

}  // namespace Tolvane::Core
