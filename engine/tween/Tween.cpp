/*
 * Forwards calls on a tween handle to the library that owns the tween. Each call first resolves
 * the weak link to the library, then looks up the slot with its generation, and falls through to a
 * no-op or a zero result when either step fails. The handle holds no tween state itself, so copies
 * of it all act on the same tween.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenSystem.h"

namespace Engine {

TweenSystem* Tween::System() const {
    // The lock holds the link only while the pointer is read; it does not keep the library alive,
    // so the result is for immediate use.
    const auto shared = link.lock();
    return shared ? shared->system : nullptr;
}

bool Tween::IsActive() const {
    const TweenSystem* system = System();
    return system && system->Find(slot, generation);
}

Tween Tween::SetEase(Ease ease) const {
    if (TweenSystem* system = System())
        if (auto* tween = system->Find(slot, generation)) tween->ease = ease;
    return *this;
}

Tween Tween::SetLoops(int32_t loops, LoopType type) const {
    if (TweenSystem* system = System()) {
        if (auto* tween = system->Find(slot, generation)) {
            // Stores one form for each case: -5 becomes -1, 0 becomes 1, 3 stays 3. Complete
            // relies on endless tweens being negative.
            tween->loops = loops < 0 ? -1 : loops == 0 ? 1 : loops;
            tween->loopType = type;
        }
    }
    return *this;
}

Tween Tween::SetIgnoreTimeScale(bool ignore) const {
    if (TweenSystem* system = System())
        if (auto* tween = system->Find(slot, generation)) tween->ignoreTimeScale = ignore;
    return *this;
}

Tween Tween::SetTarget(const Object& target) const {
    if (TweenSystem* system = System()) {
        if (auto* tween = system->Find(slot, generation)) {
            tween->target.Reset(&target);
            // Kept apart from the reference, so that a lost target can be told from one never set.
            tween->hasTarget = true;
        }
    }
    return *this;
}

Tween Tween::OnComplete(std::function<void()> hook) const {
    if (TweenSystem* system = System())
        if (auto* tween = system->Find(slot, generation)) tween->onComplete = std::move(hook);
    return *this;
}

Tween Tween::OnKill(std::function<void()> hook) const {
    if (TweenSystem* system = System())
        if (auto* tween = system->Find(slot, generation)) tween->onKill = std::move(hook);
    return *this;
}

void Tween::Kill(bool complete) const {
    if (TweenSystem* system = System())
        if (system->Find(slot, generation)) system->End(slot, complete);
}

void Tween::Complete() const {
    // An endless tween has no last loop to jump to, so it is left running.
    if (TweenSystem* system = System())
        if (auto* tween = system->Find(slot, generation); tween && tween->loops >= 0) system->Finish(slot);
}

float Tween::Duration() const {
    const TweenSystem* system = System();
    const auto* tween = system ? system->Find(slot, generation) : nullptr;
    return tween ? tween->duration : 0.0f;
}

int64_t Tween::CompletedLoops() const {
    const TweenSystem* system = System();
    const auto* tween = system ? system->Find(slot, generation) : nullptr;
    return tween ? tween->completedLoops : 0;
}

bool Tween::operator==(const Tween& other) const {
    // Compares which link object the handles share without locking it, so handles still compare
    // correctly after their library is gone.
    const bool sameLibrary = !link.owner_before(other.link) && !other.link.owner_before(link);
    return sameLibrary && slot == other.slot && generation == other.generation;
}

}  // namespace Engine
