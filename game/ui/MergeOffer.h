#pragma once
// Whether the merge button stands in the phase row: while three soldiers of one level stand to be
// merged, the button shows, with its price or, when the merge's result is beyond the last
// unlocked soldier level, locked; with no merge at all it is hidden. Refresh follows every change
// of the tower's merge check, and the row calls it again each time it is shown (at every wave's
// start): a merge made possible between waves, or standing from a saved game, is offered from the
// wave's first moment, and a player whose tower is full is never left with nothing to press.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/data/Variable.h"

#include <cstdint>

class MergeButton;

class MergeOffer final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Follows canMergeLevel.
    void OnEnable() override;
    void OnDisable() override;

    // Shows the button (refreshed) while a merge exists, hides it otherwise.
    void Refresh();
    // A merge exists: canMergeLevel below the number of soldier levels.
    bool MergeExists() const;

    // Designer values, set by content.
    Engine::Ref<MergeButton> button;
    Tolvane::Core::IntVariable* canMergeLevel = nullptr;  // the tower's merge check
    int32_t soldierLevels = 0;  // what canMergeLevel is (or exceeds) when no merge exists
};
