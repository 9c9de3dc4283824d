/*
 * Keeps one offline flag per runtime and maps it to one of two answers; the carrier network value
 * is never returned here.
 */
#include "engine/net/Network.h"

namespace Engine {
namespace {
struct NetworkState {
    bool offline = false;
};
}  // namespace

NetworkReachability Network::Reachability(Runtime& runtime) {
    return runtime.Global<NetworkState>().offline ? NetworkReachability::NotReachable
                                                  : NetworkReachability::ReachableViaLocalAreaNetwork;
}

void Network::SetOffline(Runtime& runtime, bool offline) { runtime.Global<NetworkState>().offline = offline; }

}  // namespace Engine
