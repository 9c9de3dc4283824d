#include "game/core/input/InputListener.h"

#include "engine/core/Runtime.h"

namespace Tolvane::Core {

Engine::Event<>& InputListener::Find(KeyEvents& events, Engine::KeyCode keyCode) {
    for (auto& [key, event] : events)
        if (key == keyCode) return *event;
    events.emplace_back(keyCode, std::make_unique<Engine::Event<>>());
    return *events.back().second;
}

void InputListener::Update() {
    const Engine::Input& input = Engine::Input::Of(GetRuntime());
    // By index, over the entries present when the group starts: a handler may ask for new keys.
    auto raise = [](KeyEvents& events, auto test) {
        const size_t count = events.size();
        for (size_t i = 0; i < count; ++i)
            if (test(events[i].first)) events[i].second->Raise();
    };
    raise(keyDownEvents, [&](Engine::KeyCode key) { return input.GetKeyDown(key); });
    raise(keyEvents, [&](Engine::KeyCode key) { return input.GetKey(key); });
    raise(keyUpEvents, [&](Engine::KeyCode key) { return input.GetKeyUp(key); });
}

}  // namespace Tolvane::Core
