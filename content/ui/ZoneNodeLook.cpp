/*
 * Shows zone progress on a map node and keeps a caption's alpha in step with an image. Refresh
 * changes the node only when called, taking its state from StateOf, while FadesWith follows its
 * image every frame.
 */
#include "content/ui/ZoneNodeLook.h"

#include <algorithm>

namespace Content {

ZoneNodeLook::State ZoneNodeLook::StateOf(int32_t index, const ZoneManager& zones) {
    // With Zone at 4, indices 0 to 3 are reached, 4 is ahead and 5 onwards are locked.
    const int32_t finished = zones.Zone - 1;  // the map opens on the zone just finished
    if (index <= finished) return State::Reached;
    return index == finished + 1 ? State::Ahead : State::Locked;
}

void ZoneNodeLook::Refresh() {
    if (!zoneManager) return;
    const State state = StateOf(index, *zoneManager);
    const bool locked = state == State::Locked;
    if (Engine::Image* disc = node.Get()) {
        const Engine::Color wanted = locked ? lockedColor : reachedColor;
        if (!(disc->color == wanted)) disc->color = wanted;
    }
    const auto show = [](Engine::GameObject* object, bool shown) {
        if (object && object->ActiveSelf() != shown) object->SetActive(shown);
    };
    show(number.Get(), !locked);
    show(lock.Get(), locked);
    show(pin.Get(), state == State::Ahead);
}

void FadesWith::LateUpdate() {
    const Engine::Image* shown = image.Get();
    Engine::Text* caption = text.Get();
    if (!shown || !caption) return;
    // With fullAlpha 0.5, an image alpha of 0.25 gives the text 0.5. A fullAlpha of 0 or less
    // hides the text instead of dividing by it.
    const float alpha = fullAlpha > 0.0f ? std::clamp(shown->color.a / fullAlpha, 0.0f, 1.0f) : 0.0f;
    if (caption->color.a != alpha) caption->color.a = alpha;
}

}  // namespace Content
