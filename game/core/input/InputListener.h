#pragma once
// The one persistent listener of keys and pointer buttons: every frame it raises the events that
// game code asked for, key-down events first, then held events, then key-up events, each group in
// the order its keys were first asked for. Entries are never removed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/Input.h"

#include <memory>
#include <utility>
#include <vector>

namespace Tolvane::Core {

class InputListener final : public Engine::Component {
public:
    using KeyEvents = std::vector<std::pair<Engine::KeyCode, std::unique_ptr<Engine::Event<>>>>;

    // The event stored for `keyCode`, created empty on first request; the same object every time.
    Engine::Event<>& AddKeyDownListener(Engine::KeyCode keyCode) { return Find(keyDownEvents, keyCode); }
    Engine::Event<>& AddKeyListener(Engine::KeyCode keyCode) { return Find(keyEvents, keyCode); }
    Engine::Event<>& AddKeyUpListener(Engine::KeyCode keyCode) { return Find(keyUpEvents, keyCode); }

    const KeyEvents& KeyDownEvents() const { return keyDownEvents; }
    const KeyEvents& KeyHeldEvents() const { return keyEvents; }
    const KeyEvents& KeyUpEvents() const { return keyUpEvents; }

    void Update() override;

private:
    static Engine::Event<>& Find(KeyEvents& events, Engine::KeyCode keyCode);

    KeyEvents keyDownEvents;
    KeyEvents keyEvents;
    KeyEvents keyUpEvents;
};

}  // namespace Tolvane::Core
