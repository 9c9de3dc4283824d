#pragma once
// The buy-soldier button. Unlike the other phase buttons it is not interactive when the player
// cannot pay (no rewarded video through its own click); instead, once the soldier-buying tutorial
// has been passed, it shows the free-soldier field, which the scene connects to the free-soldier
// reward. It shows "MAX" while the tower is full (or the upgrade is maxed out) and "Locked" while
// it is locked, and then offers no free soldier either. It raises onSoldierCanBeBought when the
// money crosses the soldier price upwards. It listens to money and tower-full changes while active.

#include "game/core/data/Variable.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/ui/PhaseButton.h"

#include "engine/core/Event.h"

class SoldierButton : public PhaseButton {
public:
    // Designer values.
    Tolvane::Core::SaveDataVariable* saveData = nullptr;
    Tolvane::Core::BoolVariable* isTowerFull = nullptr;  // set by the tower
    Engine::Event<> onSoldierCanBeBought;
    Engine::Ref<Engine::GameObject> freeField;

    void OnEnable() override;
    void OnDisable() override;

    // The name; then "MAX" (maxed out or tower full), "Locked" or the price; the free field only
    // with the price.
    void UpdateElement() override;
    // The tower-full change: UpdateElement().
    void UpdateElement(bool previous, bool current);
    // The money change: onSoldierCanBeBought when `current` reaches the price and `previous` did not.
    void CheckSoldierCanBeBought(int32_t previous, int32_t current);
    // Interactive exactly when `affordable`; the short price; the free field when not affordable
    // after the soldier-buying tutorial. The icons stay as they are.
    void SwitchToCost(int32_t cost, bool affordable) override;

private:
    void ShowFreeOffer(bool shown);
};
