#pragma once
// Blocks the game with its canvas while the device has no network.
//
// The canvas is held as the game object to activate, until the UI has canvases of its own.

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/GameObject.h"

class NoInternetPanel : public Tolvane::Core::TolvaneBehaviour {
public:
    Engine::Ref<Engine::GameObject> canvas;

    // Shows the canvas when the network is unreachable; otherwise changes nothing.
    void Show();
    // Hides the canvas when the network is reachable again; otherwise changes nothing.
    void Retry();
};
