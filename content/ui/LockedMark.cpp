/*
 * Compares the message's text with kLocked each frame and sets the lock and the text's left edge
 * to match.
 */
#include "content/ui/LockedMark.h"

#include "engine/ui/RectTransform.h"

namespace Content {

void LockedMark::LateUpdate() {
    Engine::Text* text = message.Get();
    Engine::GameObject* mark = lock.Get();
    if (!text || !mark) return;
    const bool locked = text->text == kLocked;
    if (mark->ActiveSelf() != locked) mark->SetActive(locked);
    // Assigned, not added, so repeated frames don't accumulate the shift.
    if (auto* rect = text->GetGameObject().GetComponent<Engine::RectTransform>()) rect->offsetMin.x = locked ? room : 0.0f;
}

}  // namespace Content
