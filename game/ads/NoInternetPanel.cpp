/*
 * Turns a canvas on when the network is unreachable and off when a retry finds it reachable;
 * without a canvas, each call only logs an error.
 */
#include "game/ads/NoInternetPanel.h"

#include "engine/core/Log.h"
#include "engine/net/Network.h"

void NoInternetPanel::Show() {
    if (!canvas) {
        Engine::Log::Error(*this, "No canvas to show!");
        return;
    }
    if (!Engine::Network::Reachable(GetRuntime())) canvas->SetActive(true);
}

void NoInternetPanel::Retry() {
    if (!canvas) {
        Engine::Log::Error(*this, "No canvas to hide!");
        return;
    }
    if (Engine::Network::Reachable(GetRuntime())) canvas->SetActive(false);
}
