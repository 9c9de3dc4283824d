#pragma once
// A handle to one tween of the engine's tween library (see TweenSystem.h for the rules).
//
// A handle is a small value: the tween's slot, the slot's generation and a weak link to its
// library. Once the tween has completed or been killed the handle reads as inactive and every
// call on it does nothing, even if the slot now serves another tween; the same holds for an empty
// handle and for one whose runtime is gone. Setters return the handle so calls can be chained:
//   tweens.To(getter, setter, 1.0f, 0.4f).SetEase(Ease::OutBack).OnComplete([&] { ... });

#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Engine {

class Object;
class TweenSystem;

// How a tween of more than one loop starts each new loop.
enum class LoopType {
    Restart,  // jump back to the start value
    Yoyo,     // run backwards, then forwards again
};

class Tween {
public:
    Tween() = default;

    // True while the tween is live (neither completed nor killed).
    bool IsActive() const;

    // The curve of every loop; the library's default ease until set.
    Tween SetEase(Ease ease) const;
    // `loops` runs in all: 1 plays once (the default), -1 (or any negative) loops until killed.
    // 0 counts as 1. A yoyo with an even count ends where it started.
    Tween SetLoops(int32_t loops, LoopType type = LoopType::Restart) const;
    // true: advance by unscaled (real) time, so the tween runs while the game is paused.
    Tween SetIgnoreTimeScale(bool ignore = true) const;
    // Ties the tween to `target`: it is dropped, without writing or calling anything, once the
    // target has been destroyed, and the kills by target find it.
    Tween SetTarget(const Object& target) const;
    // Runs when the tween completes (its last loop ends, Complete, or Kill(true)). Replaces any
    // earlier completion hook.
    Tween OnComplete(std::function<void()> hook) const;
    // Runs when the tween goes away for any reason except a destroyed target: after the
    // completion hook on completion, alone on a kill. Replaces any earlier kill hook.
    Tween OnKill(std::function<void()> hook) const;

    // Ends the tween. Without `complete` the value stays where it is and only the kill hook runs;
    // with it the value jumps to its end first and the completion hook runs too.
    void Kill(bool complete = false) const;
    // Jumps to the end of the last loop, runs the completion and kill hooks and ends the tween.
    // A tween that loops forever is not affected.
    void Complete() const;

    // Seconds one loop lasts; 0 for an inactive handle.
    float Duration() const;
    // Loops already finished.
    int64_t CompletedLoops() const;

    // Same tween (or both empty).
    bool operator==(const Tween& other) const;

private:
    friend class TweenSystem;
    // Shared by a library and its handles; the library empties it when it goes away.
    struct Link {
        TweenSystem* system = nullptr;
    };
    Tween(std::weak_ptr<Link> link, uint32_t slot, uint32_t generation)
        : link(std::move(link)), slot(slot), generation(generation) {}
    TweenSystem* System() const;

    std::weak_ptr<Link> link;
    uint32_t slot = 0;
    uint32_t generation = 0;
};

}  // namespace Engine
