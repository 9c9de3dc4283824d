#pragma once
// The shared variable that holds the player's record, with the money and tools operations that
// every purchase and reward goes through. These operations change the record in place: they raise
// OnMoneyChanged / OnToolsChanged, not the variable's own change event.

#include "game/core/data/Variable.h"
#include "game/core/save/SaveData.h"

#include <cstdint>

namespace Tolvane::Core {

class SaveDataVariable final : public Variable<SaveData> {
public:
    // The record itself, for changes in place.
    SaveData& Data() { return value; }

    bool CanAffordMoney(int32_t cost) const { return value.Money >= cost; }
    // Spends when affordable: Money falls, OnMoneyChanged(old, new), "VRK_Money" stored. Else false.
    bool SpendMoney(int32_t cost);
    // Adds any amount, negative included: Money changes, OnMoneyChanged(old, new), "VRK_Money" stored.
    void AddMoney(int32_t money);
    bool CanAffordTools(int32_t cost) const { return value.Tools >= cost; }
    bool SpendTools(int32_t cost);
    void AddTools(int32_t tools);

    Engine::Event<int32_t, int32_t> OnMoneyChanged;
    Engine::Event<int32_t, int32_t> OnToolsChanged;

private:
    void SetMoney(int32_t balance);
    void SetTools(int32_t balance);
};

}  // namespace Tolvane::Core
