/*
 * Keeps tweens in reusable slots and moves them forward once per Update, in creation order. Each
 * tween boils down to an apply function fed with an eased fraction, or to a delayed call without
 * one. Finish, End and Drop are the ways out, and all pass through Retire, which makes handles
 * stale at once but leaves the slot's functions in place. Collect later clears those functions and
 * frees the slot, once neither busy nor updating is set. Code that calls a slot's function must
 * therefore raise busy around the call.
 */
#include "engine/tween/TweenSystem.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {

// A fraction outside 0 to 1 extrapolates, which lets overshooting eases pass the end: Lerp(2, 6,
// 1.25) gives 7.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, float t) { return a + (b - a) * t; }
glm::vec3 Lerp(glm::vec3 a, glm::vec3 b, float t) { return a + (b - a) * t; }
glm::vec4 Lerp(glm::vec4 a, glm::vec4 b, float t) { return a + (b - a) * t; }
Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
// A quaternion and its negation are the same rotation; slerp flips one sign when the dot product
// is negative, which selects the shorter arc.
glm::quat Lerp(glm::quat a, glm::quat b, float t) { return glm::slerp(a, b, t); }

// Reads the start now and writes exact ends: a + (b - a) * 1 need not round to b.
template <class T>
std::function<void(float)> Between(const std::function<T()>& getter, std::function<void(T)> setter, T end) {
    // The getter is called only here, so later outside changes to the value are overwritten by the
    // next write. Without a getter the start equals the end and the value simply holds there.
    const T start = getter ? getter() : end;
    return [setter = std::move(setter), start, end](float eased) {
        if (!setter) return;
        // The exact comparisons work because Finish passes literal 0 or 1. In floats, going from
        // 100000000 to 1 by the formula would end at 0, since the 1 is lost in the subtraction.
        setter(eased == 1.0f ? end : eased == 0.0f ? start : Lerp(start, end, eased));
    };
}

}  // namespace

// Handles share this link, so clearing its one pointer in the destructor reaches all of them.
TweenSystem::TweenSystem(Runtime& runtime) : runtime(runtime), link(std::make_shared<Tween::Link>()) {
    link->system = this;
}

TweenSystem::~TweenSystem() {
    // Handles outliving the library must read as inactive, and no hook runs at teardown.
    link->system = nullptr;
}

TweenSystem& TweenSystem::Of(Runtime& runtime) {
    if (auto* system = runtime.GetSystem<TweenSystem>()) return *system;
    return runtime.AddSystem<TweenSystem>(runtime);
}

Tween TweenSystem::To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    return Custom(Between(getter, std::move(setter), end), duration);
}
Tween TweenSystem::To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end,
                      float duration) {
    return Custom(Between(getter, std::move(setter), end), duration);
}
Tween TweenSystem::To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end,
                      float duration) {
    return Custom(Between(getter, std::move(setter), end), duration);
}
Tween TweenSystem::To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end,
                      float duration) {
    return Custom(Between(getter, std::move(setter), end), duration);
}
Tween TweenSystem::To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration) {
    return Custom(Between(getter, std::move(setter), end), duration);
}
Tween TweenSystem::To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end,
                      float duration) {
    return Custom(Between(getter, std::move(setter), end), duration);
}

// Nothing is applied yet; the first write comes from a later advance. The duration is stored
// unchecked because Advance deals with zero and negative values.
Tween TweenSystem::Custom(std::function<void(float)> apply, float duration) {
    const uint32_t index = Allocate();
    Slot& slot = slots[index];
    slot.apply = std::move(apply);
    slot.duration = duration;
    return HandleOf(index);
}

// With no apply function, Advance merely counts the time and Finish runs the call. A delay of 0
// still waits for the next advance instead of calling from in here.
Tween TweenSystem::DelayedCall(float delay, std::function<void()> call, bool ignoreTimeScale) {
    const uint32_t index = Allocate();
    Slot& slot = slots[index];
    slot.call = std::move(call);
    slot.duration = delay;
    slot.ignoreTimeScale = ignoreTimeScale;
    return HandleOf(index);
}

template <class F>
int32_t TweenSystem::ForEachLive(const F& action) {
    // Tweens made by the hooks of this very walk are not part of it.
    int32_t count = 0;
    // Ending a tween tries to Collect, which would erase entries from the order list under this
    // loop; a raised busy puts that off until the walk is over.
    ++busy;
    const size_t end = order.size();
    for (size_t i = 0; i < end; ++i) {
        const uint32_t index = order[i];
        if (slots[index].live && action(index)) ++count;
    }
    --busy;
    Collect();
    return count;
}

int32_t TweenSystem::Kill(const Object& target, bool complete) {
    return ForEachLive([&](uint32_t index) {
        const Slot& slot = slots[index];
        if (!slot.hasTarget || !(slot.target == &target)) return false;
        End(index, complete);
        return true;
    });
}

// Without complete, values stay where they are and only the kill hooks run. With it, tweens that
// loop forever are finished too, at their end value.
int32_t TweenSystem::KillAll(bool complete) {
    return ForEachLive([&](uint32_t index) {
        End(index, complete);
        return true;
    });
}

int32_t TweenSystem::Complete(const Object& target) {
    return ForEachLive([&](uint32_t index) {
        const Slot& slot = slots[index];
        if (!slot.hasTarget || !(slot.target == &target) || slot.loops < 0) return false;
        Finish(index);
        return true;
    });
}

// A tween whose target has died stays live until something tries to advance or end it, so the
// extra Alive test leaves it out here while ActiveCount still includes it.
int32_t TweenSystem::CountOf(const Object& target) const {
    int32_t count = 0;
    for (const uint32_t index : order) {
        const Slot& slot = slots[index];
        if (slot.live && slot.hasTarget && slot.target == &target && slot.target.Alive()) ++count;
    }
    return count;
}

void TweenSystem::Reserve(int32_t tweens) {
    if (tweens <= 0) return;
    const auto wanted = static_cast<size_t>(tweens);
    freeSlots.reserve(wanted);
    order.reserve(wanted);
    retired.reserve(wanted);
    // Pushed from the highest index down, so the free list hands them out in index order.
    const size_t before = slots.size();
    while (slots.size() < wanted) slots.emplace_back();
    // The argument is a total, not an addition: with 10 slots, Reserve(16) adds 6 and pushes 15
    // down to 10, so Allocate, which pops from the back, hands out 10 first.
    for (size_t index = slots.size(); index > before; --index) freeSlots.push_back(static_cast<uint32_t>(index - 1));
}

void TweenSystem::Update(float deltaTime, float unscaledDeltaTime) {
    if (updating) return;  // a hook that asks for another frame inside this one gets none
    updating = true;
    // The length is taken once so that tweens added by hooks wait for the next frame, and the
    // index survives a reallocation of the list. Entries retired during the walk stay in it and
    // are skipped by the live test.
    const size_t end = order.size();
    for (size_t i = 0; i < end; ++i) {
        const uint32_t index = order[i];
        if (slots[index].live) Advance(index, std::max(deltaTime, 0.0f), std::max(unscaledDeltaTime, 0.0f));
    }
    updating = false;
    Collect();
}

void TweenSystem::OnLateFrame() {
    const Time& time = runtime.GetTime();
    Update(time.DeltaTime(), time.UnscaledDeltaTime());
}

// --- one tween -------------------------------------------------------------------------------

TweenSystem::Slot* TweenSystem::Find(uint32_t index, uint32_t generation) {
    if (index >= slots.size()) return nullptr;
    Slot& slot = slots[index];
    // Retire raises the generation, so a handle made at generation 1 no longer matches once the
    // slot stands at 2.
    return slot.live && slot.generation == generation ? &slot : nullptr;
}

const TweenSystem::Slot* TweenSystem::Find(uint32_t index, uint32_t generation) const {
    if (index >= slots.size()) return nullptr;
    const Slot& slot = slots[index];
    return slot.live && slot.generation == generation ? &slot : nullptr;
}

uint32_t TweenSystem::Allocate() {
    uint32_t index;
    if (freeSlots.empty()) {
        index = static_cast<uint32_t>(slots.size());
        slots.emplace_back();
    } else {
        index = freeSlots.back();
        freeSlots.pop_back();
    }
    Slot& slot = slots[index];
    // The generation must survive the reset. Starting again at 1 would let an old handle from the
    // slot's first use reach the new tween.
    const uint32_t generation = slot.generation;
    slot = Slot{};
    slot.generation = generation;
    slot.live = true;
    slot.ease = defaultEase;
    order.push_back(index);
    ++liveCount;
    return index;
}

Tween TweenSystem::HandleOf(uint32_t index) { return Tween{link, index, slots[index].generation}; }

// The target is tested before anything is written, since the apply function may hold a bare
// pointer to it.
void TweenSystem::Advance(uint32_t index, float deltaTime, float unscaledDeltaTime) {
    Slot& slot = slots[index];
    if (TargetGone(slot)) {
        Drop(index);
        return;
    }
    if (!(slot.duration > 0.0f)) {
        // A zero-length tween ends on its first frame; one that loops forever just holds its end.
        if (slot.loops >= 0) {
            Finish(index);
        } else if (slot.apply) {
            ++busy;
            slot.apply(1.0f);
            --busy;
        }
        return;
    }
    slot.elapsed += slot.ignoreTimeScale ? unscaledDeltaTime : deltaTime;
    if (slot.elapsed >= slot.duration) {
        // Whole loops passed in this step (several when a short loop meets a long frame).
        const double passed = std::floor(static_cast<double>(slot.elapsed) / slot.duration);
        // With a duration of 0.5, 3 loops, 1 completed and 1.2 seconds elapsed, 2 more loops have
        // passed and the tween finishes. If it looped forever, it would go on 0.2 seconds into its
        // next loop.
        if (slot.loops >= 0 && static_cast<double>(slot.completedLoops) + passed >= slot.loops) {
            Finish(index);
            return;
        }
        slot.completedLoops += static_cast<int64_t>(passed);
        slot.elapsed = std::max(0.0f, static_cast<float>(slot.elapsed - passed * slot.duration));
        // Rounding in the subtraction can leave a remainder as long as the loop itself; together
        // with the clamp above, this keeps elapsed at or above 0 and below the duration.
        if (slot.elapsed >= slot.duration) slot.elapsed = 0.0f;
    }
    if (!slot.apply) return;
    // Odd loops of a yoyo run the same curve in reverse: a quarter into the second loop, the ease
    // is evaluated at 0.75.
    const bool backwards = slot.loopType == LoopType::Yoyo && slot.completedLoops % 2 == 1;
    const float fraction = slot.elapsed / slot.duration;
    const float eased = EaseCurves::Evaluate(slot.ease, backwards ? 1.0f - fraction : fraction);
    ++busy;
    slot.apply(eased);  // the slot stays in place even if the setter makes or kills tweens
    --busy;
}

void TweenSystem::Finish(uint32_t index) {
    Slot& slot = slots[index];
    if (!slot.live) return;
    if (TargetGone(slot)) {
        Drop(index);
        return;
    }
    const uint32_t generation = slot.generation;
    const bool forever = slot.loops < 0;
    // An even number of yoyo loops comes back to where it began, so 2 loops end by applying 0 and
    // 3 loops by applying 1.
    const bool endsAtStart = slot.loopType == LoopType::Yoyo && !forever && slot.loops % 2 == 0;
    slot.completedLoops = forever ? slot.completedLoops + 1 : slot.loops;
    ++busy;
    if (slot.apply) slot.apply(endsAtStart ? 0.0f : 1.0f);
    // The setter may have ended this tween itself; its hooks have then run already.
    if (slot.live && slot.generation == generation) {
        // The hooks are moved out and the slot retired before any of them runs, so a hook that
        // kills this tween again finds it already gone and nothing runs twice.
        auto call = std::move(slot.call);
        auto onComplete = std::move(slot.onComplete);
        auto onKill = std::move(slot.onKill);
        Retire(index);
        if (call) call();
        if (onComplete) onComplete();
        if (onKill) onKill();
    }
    --busy;
    Collect();
}

void TweenSystem::End(uint32_t index, bool complete) {
    Slot& slot = slots[index];
    if (!slot.live) return;
    if (TargetGone(slot)) {
        Drop(index);
        return;
    }
    if (complete) {
        Finish(index);
        return;
    }
    auto onKill = std::move(slot.onKill);
    Retire(index);
    ++busy;
    if (onKill) onKill();
    --busy;
    Collect();
}

// Calls no hook; the functions are only destroyed, at the next Collect.
void TweenSystem::Drop(uint32_t index) {
    Retire(index);
    Collect();
}

// The slot must still be live, or liveCount would fall twice and the slot would be freed twice.
void TweenSystem::Retire(uint32_t index) {
    Slot& slot = slots[index];
    slot.live = false;
    ++slot.generation;
    --liveCount;
    retired.push_back(index);
}

void TweenSystem::Collect() {
    // A function object must not be destroyed while it runs, so the store is tidied only when
    // no setter or hook is on the stack.
    if (busy > 0 || updating || retired.empty()) return;
    // Clearing a function destroys what it captured, and such a destructor may end other tweens;
    // the raised busy keeps that from starting a nested Collect.
    ++busy;
    // The walk order forgets retired slots before any of them can be handed out again. Tweens
    // retired by destructors of the functions cleared below wait for the next tidy-up.
    std::erase_if(order, [this](uint32_t index) { return !slots[index].live; });
    const size_t count = retired.size();
    for (size_t i = 0; i < count; ++i) {
        Slot& slot = slots[retired[i]];
        slot.apply = nullptr;
        slot.call = nullptr;
        slot.onComplete = nullptr;
        slot.onKill = nullptr;
        slot.target.Reset();
        slot.hasTarget = false;
        freeSlots.push_back(retired[i]);
    }
    // Removes just the slots handled above. Entries added by destructors in the meantime sit
    // behind them and stay queued.
    retired.erase(retired.begin(), retired.begin() + static_cast<std::ptrdiff_t>(count));
    --busy;
}

}  // namespace Engine
