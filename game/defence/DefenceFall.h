#pragma once
// When the tower falls the whole defence falls silent with it: every soldier, the commander
// included, drops as a ragdoll and drops its target, the commander's throw under way ends, and
// every turret stops looking and shooting.
// Nothing of the defence may go on killing the rest of a lost wave behind the lose screen (its last
// kill would clear the wave, pay its reward and move the day on under the lose screen).
//
// Wired to the tower's OnDied; the revive (Revival) starts them again.

#include "game/core/TolvaneBehaviour.h"

class DefenceFall final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Soldier::Die for every active soldier and the commander (its throw cancelled first),
    // Turret::Die for every active turret.
    void OnTowerFallen();
};
