#pragma once
// The engine's tween library: animates values through a getter and a setter, calls functions
// after a delay, and advances all of them once per frame at the runtime's "platform tweens" point
// (after the LateUpdates). One library per runtime: TweenSystem::Of(runtime).
//
// Rules:
// - A tween reads its start value when it is created and writes its value every frame from then
//   on; the last frame of the last loop writes the end value exactly.
// - Tweens advance in the order they were created. A tween created while the library is
//   advancing (in a hook or a setter) is first advanced on the next frame; one created earlier in
//   the frame is advanced by that frame's whole step.
// - Game time by default (follows the time scale, frozen at 0); unscaled time per tween.
// - A tween tied to a target (shortcuts tie theirs) is dropped once the target is destroyed,
//   before anything is written, and none of its hooks run: hooks usually reach the target too.
// - Hooks and setters may create and kill tweens freely, including their own.
// - Slots are reused with a new generation, so old handles never reach a new tween. Reserve()
//   sizes the store once; after that, creating a tween allocates only its functions.

#include "engine/core/Runtime.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class TweenSystem final : public RuntimeSystem {
public:
    explicit TweenSystem(Runtime& runtime);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The library of `runtime`, added to it on first use.
    static TweenSystem& Of(Runtime& runtime);

    // --- creating --------------------------------------------------------------------------
    // Tweens the value behind `getter`/`setter` from its current value to `end` over `duration`
    // seconds (0 or less: the end is written on the next frame).
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
    Tween To(std::function<glm::vec2()> getter, std::function<void(glm::vec2)> setter, glm::vec2 end, float duration);
    Tween To(std::function<glm::vec3()> getter, std::function<void(glm::vec3)> setter, glm::vec3 end, float duration);
    Tween To(std::function<glm::vec4()> getter, std::function<void(glm::vec4)> setter, glm::vec4 end, float duration);
    Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
    // Rotations move along the shorter arc (spherical interpolation).
    Tween To(std::function<glm::quat()> getter, std::function<void(glm::quat)> setter, glm::quat end, float duration);
    // The primitive under every tween: `apply` gets the eased fraction of each frame (exactly 0
    // at the start, exactly 1 at the end; eases that overshoot pass values outside).
    Tween Custom(std::function<void(float)> apply, float duration);
    // Runs `call` once after `delay` seconds (as its completion). Killing it without completing
    // means the call never runs.
    Tween DelayedCall(float delay, std::function<void()> call, bool ignoreTimeScale = false);

    // --- ending ----------------------------------------------------------------------------
    // Kills every live tween tied to `target`; returns how many.
    int32_t Kill(const Object& target, bool complete = false);
    // Kills every live tween; returns how many.
    int32_t KillAll(bool complete = false);
    // Completes every live tween tied to `target` (tweens that loop forever are left); returns how many.
    int32_t Complete(const Object& target);

    // --- settings and state ----------------------------------------------------------------
    // Makes room for `tweens` live tweens at once without further growth of the store.
    void Reserve(int32_t tweens);
    int32_t Capacity() const { return static_cast<int32_t>(slots.size()); }
    // The ease new tweens start with (OutQuad unless changed).
    void SetDefaultEase(Ease ease) { defaultEase = ease; }
    Ease DefaultEase() const { return defaultEase; }
    int32_t ActiveCount() const { return liveCount; }
    // Live tweens tied to `target`.
    int32_t CountOf(const Object& target) const;

    // Advances every tween by one frame: `deltaTime` of game time, `unscaledDeltaTime` of real
    // time (seconds, >= 0). The runtime calls it once per frame; tests may call it directly.
    void Update(float deltaTime, float unscaledDeltaTime);
    void OnLateFrame() override;

private:
    friend class Tween;

    struct Slot {
        uint32_t generation = 1;
        bool live = false;
        bool hasTarget = false;
        Ref<const Object> target;
        float duration = 0.0f;
        float elapsed = 0.0f;   // seconds into the current loop
        int32_t loops = 1;      // negative: forever
        int64_t completedLoops = 0;
        LoopType loopType = LoopType::Restart;
        Ease ease = Ease::OutQuad;
        bool ignoreTimeScale = false;
        std::function<void(float)> apply;  // empty for a delayed call
        std::function<void()> call;        // a delayed call's action
        std::function<void()> onComplete;
        std::function<void()> onKill;
    };

    Slot* Find(uint32_t slot, uint32_t generation);
    const Slot* Find(uint32_t slot, uint32_t generation) const;
    uint32_t Allocate();
    Tween HandleOf(uint32_t slot);
    void Advance(uint32_t slot, float deltaTime, float unscaledDeltaTime);
    void Finish(uint32_t slot);
    void End(uint32_t slot, bool complete);
    void Drop(uint32_t slot);
    void Retire(uint32_t slot);
    void Collect();
    bool TargetGone(const Slot& slot) const { return slot.hasTarget && !slot.target.Alive(); }
    template <class F>
    int32_t ForEachLive(const F& action);

    Runtime& runtime;
    std::shared_ptr<Tween::Link> link;
    std::deque<Slot> slots;          // a deque: slots keep their place while hooks add tweens
    std::vector<uint32_t> freeSlots;
    std::vector<uint32_t> order;     // live (and freshly retired) slots in creation order
    std::vector<uint32_t> retired;   // retired slots waiting until no user code runs
    int32_t liveCount = 0;
    int32_t busy = 0;                // depth of user code (setters, hooks) running now
    bool updating = false;
    Ease defaultEase = Ease::OutQuad;
};

}  // namespace Engine
