#pragma once
// The label of the free-soldier offer says what its advert grants: "FREE x3", or fewer where the
// tower has only one or two places left (the reward stops when the tower is full). Read afresh each
// frame while the offer shows: places free up and fill through merges, purchases and rewards alike.

#include "game/core/TolvaneBehaviour.h"

#include "engine/ui/Text.h"

class Tower;

class FreeSoldiersLabel final : public Tolvane::Core::TolvaneBehaviour {
public:
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }

    // The soldiers the advert would grant now: the free places, at most RewardManager::kFreeSoldiers.
    int Granted() const;
    void Refresh();

    // Designer values, set by content.
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Tower> tower;
};
