#pragma once
// What the application's life cycle tells code that lives outside the scenes (assets such as the
// save manager). Components hear the same moments through OnApplicationFocus and
// OnApplicationPause; these events are raised after them.
//
// Every one of these moments may be the last the process sees (a phone kills a backgrounded or
// starved game without asking), so the Runtime writes the settings store after the handlers have
// run: whatever they put into it reaches the disk. See Runtime's life-cycle calls.

#include "engine/core/Event.h"

namespace Engine {

struct ApplicationEvents {
    Event<bool> OnFocusChanged;       // true: focus came back; false: it went to another window or app
    Event<bool> OnBackgroundChanged;  // true: the application went to the background; false: it is back
    Event<> OnLowMemory;              // the system is short of memory and may end the process
    Event<> OnQuitting;               // the application ends now; raised once per runtime
};

}  // namespace Engine
