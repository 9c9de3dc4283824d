/*
 * Passes a component's enabling, sleeping and routine calls on to its Runtime, keeping here only
 * the enabled flag and the checks that must come first.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Engine {

Transform& Component::GetTransform() const { return gameObject->GetTransform(); }

void Component::SetEnabled(bool value) {
    if (enabled == value) return;
    enabled = value;
    // Runs even while the object is inactive, so a component that slept before is live again when
    // its object comes back.
    if (value) GetRuntime().MarkLive(*this);
    // On an inactive or dying object only the flag changes; no OnEnable or OnDisable is asked for.
    if (!gameObject->ActiveInHierarchy() || destroying) return;
    if (value) GetRuntime().WakeAndEnable(*this);
    else GetRuntime().Disable(*this);
}

void Component::Sleep() { GetRuntime().Sleep(*this); }

void Component::Wake() { GetRuntime().MarkLive(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!gameObject->ActiveInHierarchy()) {
        Log::Error(*this, "A routine cannot be started because the object '" + gameObject->Name() + "' is inactive");
        return {};
    }
    return GetRuntime().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle& handle) {
    if (handle) GetRuntime().Routines().Stop(handle);
    handle = {};
}

void Component::StopAllRoutines() { GetRuntime().Routines().StopAllOf(*this); }

bool Component::IsRunning(RoutineHandle handle) const { return GetRuntime().Routines().IsRunning(handle); }

}  // namespace Engine
