#pragma once
// The screens and moments of the game that the gallery pictures and the layout tests check: the
// first start with each tutorial step, battles by morning and by night, a battle in each zone (its
// own field), both tabs of the upgrades panel, the settings, the boost offer, the lose screen with
// its revive, the day-clear card, the zone map, both new-soldier screens, each advert and the
// no-internet panel; and the battle's effects a few frames after they start (hits and a kill,
// both mines, the molotov's fire, a soldier's arrival and a merge). Each is reached from a save
// record by playing (ShowcaseGame).

#include "game/core/save/SaveData.h"

#include <functional>
#include <string>
#include <vector>

namespace Content {

class ShowcaseGame;

struct ShowcaseState {
    std::string name;     // in file names: "battle-morning"
    std::string caption;  // what a player sees: "A battle by morning"
    SaveData record;      // the save the game starts from
    bool tutorial = false;        // the record's own tutorial flags; false: every step passed
    bool offline = false;         // the device has no network
    float savedPlaytime = 0.0f;   // s of play the settings store remembers
    // From the started level to the state; false when it was not reached (ShowcaseGame::Wait
    // and Press say why).
    std::function<bool(ShowcaseGame&)> reach;
    // s of play after `reach`, for whatever eases in (a card popping up) to settle; a moment that
    // is over in a blink (a blast) is caught with none.
    float settleSeconds = 0.5f;
};

// Every state, in the gallery's order.
std::vector<ShowcaseState> ShowcaseStates();

}  // namespace Content
