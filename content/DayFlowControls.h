#pragma once
// What a level scene's day loop offers a player, in one place: the control that starts the next
// wave, the two claim buttons of the day-clear screen, the rewarded adverts offered during a day,
// and the components behind them. The built-in player finds the buttons here and taps them as a
// player does, with a finger, when a tap reaches them.

#include "game/core/TolvaneBehaviour.h"

namespace Engine {
class Button;
}
class AreaClearHandler;
class Barrier;
class TimeLapseController;
class Tower;
class WaveController;

namespace Content {

class DayFlowControls final : public Tolvane::Core::TolvaneBehaviour {
public:
    Engine::Button* startWaveButton = nullptr;   // shown before each wave
    Engine::Button* claimThreefoldButton = nullptr;  // the rewarded claim
    Engine::Button* claimButton = nullptr;           // the plain claim
    // Rewarded adverts during a wave; each may be absent, and is pressable only while shown.
    Engine::Button* boostOfferWatchButton = nullptr;  // the boost offer's WATCH AD
    Engine::Button* boostButton = nullptr;            // the boost for an advert, once offered
    Engine::Button* freeSoldiersButton = nullptr;     // three soldiers for an advert, when not affordable
    AreaClearHandler* areaClear = nullptr;
    TimeLapseController* timeLapse = nullptr;
    Engine::GameObject* dayOpening = nullptr;  // the "DAY n" announced at the level's start, until it goes
    WaveController* waveController = nullptr;
    Tower* tower = nullptr;  // may be absent
    Barrier* barrier = nullptr;  // may be absent

    // The start control is on screen and can be pressed: shown, interactive, and not under a
    // tutorial step that lifts another control.
    bool CanStartWave() const;
    // The day-clear screen waits for a claim.
    bool CanClaim() const;
    // `button` is set, shown and interactive.
    static bool CanPress(const Engine::Button* button);
    // Shows the start control (before the first wave and after each time lapse).
    void ShowStartControl();
    // Starts the wave and hides the start control; nothing when it is hidden.
    void OnStartPressed();
};

}  // namespace Content
