#pragma once
// The battle HUD of a level scene, built by one call after the battle and the economy screen:
// - health bars over the tower and the wall (the zombies' come with their template);
// - "TAP TO SPEED UP": while a wave is fought, taps on the battlefield speed up every shooter
//   (the shared shoot frequency multiplier, 1 to 2);
// - the fire-rate readout ("x1.00") over the fire-rate phase button;
// - the fire-rate boost: its offer (at a wave's start, once a launch, not in the first two
//   minutes nor within the advert grace time; it pauses the game and declines itself after a
//   while untouched), the button that asks for it again during waves once it was offered, and
//   the boost's countdown where that button stands.
//
//     const EconomyScreen economy = BuildEconomyScreen(runtime, assets);
//     AddHud(runtime, assets, battle, economy);

#include "content/EconomyScreen.h"
#include "content/GameAssets.h"
#include "content/battle/LevelBattle.h"

#include "engine/core/Runtime.h"

class FireRateBoostButton;
class FireRateBoostPanel;
class FireRateBoostTimer;
class FireRateField;
class TapToSpeedUp;

namespace Engine {
class Button;
}

namespace Content {

// What the HUD offers a player; tests and the autoplay press these.
struct BattleHud {
    TapToSpeedUp& tapToSpeedUp;
    FireRateField& fireRateField;
    FireRateBoostPanel& boostPanel;
    Engine::Button& boostWatchButton;   // on the offer: watch an advert for the boost
    Engine::Button& boostCloseButton;   // on the offer: no thanks
    FireRateBoostButton& boostButton;
    Engine::Button& boostButtonButton;  // the boost button's own press
    FireRateBoostTimer& boostTimer;
};

// Seconds the boost offer waits, in real time, before it declines itself.
inline constexpr float kBoostOfferSeconds = 10.0f;

BattleHud AddHud(Engine::Runtime& runtime, const GameAssets& assets, const LevelBattle& battle, const EconomyScreen& economy);

}  // namespace Content
