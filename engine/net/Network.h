#pragma once
// Whether the device can reach the network. The desktop is always online unless the game was
// started offline (or a test says so); a phone build asks the platform instead.

#include "engine/core/Runtime.h"

namespace Engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Network {
public:
    static NetworkReachability Reachability(Runtime& runtime);
    static bool Reachable(Runtime& runtime) { return Reachability(runtime) != NetworkReachability::NotReachable; }
    // Starts or ends the offline mode of this runtime.
    static void SetOffline(Runtime& runtime, bool offline);
};

}  // namespace Engine
