#pragma once
// A component: one behaviour attached to a GameObject.
//
// Lifecycle, in the order the game relies on:
//   Awake       once, when the object is first active in the hierarchy (at creation if it is)
//   OnEnable    every time the component becomes active and enabled
//   Start       once, at the start of the first frame after it was enabled, before its first Update
//   FixedUpdate every fixed step (0.02 s of game time); Update and LateUpdate every frame
//               (a component whose type leaves one of these three to the base is not called for
//               it again: the base versions do nothing and say so, so an override must not call
//               the base's version of these three)
//   OnDisable   when it stops being active and enabled (also before destruction)
//   OnDestroy   when it is destroyed, if it was awake
// A component with nothing to do for a while (a finished effect) may Sleep: its three per-frame
// phases skip it until it Wakes, is enabled again or its object is activated again.
// Deactivating the object stops the routines of its components; disabling one component does not.
// A component is created by GameObject::AddComponent, which binds it before any lifecycle call.

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <cstdint>
#include <vector>

namespace Engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;

    // Enabled flag of this component alone (the object's activity is separate).
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    // Enabled, and its object active in the hierarchy.
    inline bool IsActiveAndEnabled() const;
    // Place in the runtime's registry: a component made earlier has a smaller one. The number
    // changes when the registry closes its gaps; the order does not.
    size_t RegistryIndex() const { return registryIndex; }

    // Starts a routine owned by this component. Fails with an error line, returning an empty
    // handle, when the object is not active in the hierarchy.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);  // empties the handle; an ended or empty one is ignored
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    template <class T>
    T* GetComponent() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { idlePhases |= kIdleUpdate; }
    virtual void LateUpdate() { idlePhases |= kIdleLateUpdate; }
    virtual void FixedUpdate() { idlePhases |= kIdleFixedUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    // Leaves Update, LateUpdate and FixedUpdate out from now on (the rest of the current one
    // runs). Hazard: a sleeping component cannot notice anything in them; whatever gives it work
    // again must Wake it.
    void Sleep();
    // Back into the per-frame phases it has; a phase already walking reaches it in this frame if
    // it has not passed it yet.
    void Wake();

private:
    friend class GameObject;
    friend class Runtime;
    friend class RoutineScheduler;

    // The per-frame phases whose base version ran: the type has nothing to do in them.
    static constexpr uint8_t kIdleUpdate = 1, kIdleLateUpdate = 2, kIdleFixedUpdate = 4;

    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;   // OnEnable ran and OnDisable has not yet
    bool destroying = false;
    uint8_t idlePhases = 0;
    size_t registryIndex = SIZE_MAX;
    std::vector<uint64_t> routineIds;
};

}  // namespace Engine

// Component, GameObject and Transform are used together; any one of them brings all three.
#include "engine/core/GameObject.h"
