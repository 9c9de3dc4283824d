#pragma once
// The first-time player's five tutorial steps in a level scene, each a hint on the control the
// player must use, shown at the moment a new player meets that control:
//
// - start: the level starts on wave level 1; the start control is lifted, pressing it passes.
// - soldier buying: during a wave, as soon as a soldier can be bought (at the wave's start, or
//   when the money first reaches the price); the soldier button is lifted, buying passes.
// - open upgrade panel: on wave level 2 before its start (after the time lapse, or when a level
//   loads there); the upgrades button is lifted, opening the panel passes.
// - upgrade base health: the upgrades button opens the tutorial version of the base-upgrades
//   panel until the close step is passed; it offers the first tower-health level as a gift (the
//   first wave's tools do not reach its price), whose button is lifted; taking it passes.
// - close base-upgrades panel: then that panel's close button is lifted; closing passes.
//
// A step's moment that comes while another step holds the game (or while the game is not being
// played) waits until that step has passed, so one step never covers another.
//
// The level scene's builder calls AddTutorials once, after the day loop, the economy screen and
// the screens exist:
//
//     Content::AddTutorials(runtime, assets, {day, economy, screens});
//
// The hints are designer data (screens/screens.json, "tutorialHints").

#include "content/DayFlowControls.h"
#include "content/EconomyScreen.h"
#include "content/GameAssets.h"
#include "content/Screens.h"

#include "game/ui/UIElement.h"
#include "game/ui/tutorial/Tutorial.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"

namespace Content {

// What the steps are put on.
struct TutorialLevel {
    DayFlowControls& day;
    const EconomyScreen& economy;
    const LevelScreens& screens;
};

// The steps' panels and the tutorial version of the base-upgrades panel, as built.
struct LevelTutorials {
    Tutorial* start = nullptr;
    Tutorial* soldierBuying = nullptr;
    Tutorial* openUpgradePanel = nullptr;
    Tutorial* upgradeBaseHealth = nullptr;
    Tutorial* closeBaseUpgradesPanel = nullptr;
    UIElement* tutorialUpgradesPanel = nullptr;  // what the upgrades button opens until the close step
    Engine::Button* giftButton = nullptr;        // the panel's tower-health gift
    Engine::Button* closeButton = nullptr;       // the panel's close button
};

// Builds the steps into the level scene being built and wires them to their moments.
LevelTutorials AddTutorials(Engine::Runtime& runtime, const GameAssets& assets, const TutorialLevel& level);

}  // namespace Content
