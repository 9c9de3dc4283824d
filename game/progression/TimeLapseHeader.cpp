/*
 * Switches on one of the designer's header objects and fires the animator's trigger, then leaves a
 * delayed call to switch the same object off again and raise the completed event.
 */
#include "game/progression/TimeLapseHeader.h"

#include "game/tweening/TolTween.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"

#include <string>

void TimeLapseHeader::Awake() { animator = GetComponent<Engine::Animator>(); }

void TimeLapseHeader::Animate(int targetIndex) {
    if (targetIndex < 0 || static_cast<size_t>(targetIndex) >= timeHeaders.size() || !timeHeaders[targetIndex]) {
        Engine::Log::Error(*this, "TimeLapseHeader: no header " + std::to_string(targetIndex));
        return;
    }
    // Raised only once the index has passed the check, so a rejected index raises neither event.
    onTimeLapseHeaderAnimationStarted.Raise();
    Engine::Ref<Engine::GameObject> header = timeHeaders[static_cast<size_t>(targetIndex)];
    header->SetActive(true);
    if (animator) animator->SetTrigger("HeaderUp");
    Engine::Ref<TimeLapseHeader> self = this;
    Tolvane::Tweening::TolTween::DelayedCall(GetRuntime(), transitionDuration.Value(), [self, header] {
        // The level may have been left in the meantime.
        if (!self) return;
        if (header) header->SetActive(false);
        self->onTimeLapseHeaderAnimationCompleted.Raise();
    });
}
