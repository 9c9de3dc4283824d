#pragma once
// Backing out of the game's first screen, the platform's way.

namespace Engine {

// On Android the game's activity moves behind the others, as the home key would do it: the game
// keeps its state and hears that it went to the background. On the desktop nothing happens (a
// window stays where it is; closing it is the player's to do).
void LeaveGame();

}  // namespace Engine
