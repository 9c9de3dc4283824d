/*
 * Changes money and tools through one private setter per balance. The public operations work out
 * the new balance; the setter then writes the record, raises the change event and stores the
 * value, in that order, so handlers already read the new balance from the record.
 */
#include "game/core/save/SaveDataVariable.h"

#include "game/core/save/SettingsKeys.h"

#include "engine/core/Runtime.h"

namespace Tolvane::Core {
namespace {
// A balance wraps like the 32-bit integer it is, instead of overflowing into undefined behaviour.
int32_t WrappingAdd(int32_t balance, int32_t amount) {
    // Unsigned arithmetic wraps by definition: 2147483647 plus 1 gives -2147483648.
    return static_cast<int32_t>(static_cast<uint32_t>(balance) + static_cast<uint32_t>(amount));
}
int32_t WrappingSubtract(int32_t balance, int32_t amount) {
    return static_cast<int32_t>(static_cast<uint32_t>(balance) - static_cast<uint32_t>(amount));
}
}  // namespace

bool SaveDataVariable::SpendMoney(int32_t cost) {
    // A cost equal to the balance passes and leaves 0.
    if (!CanAffordMoney(cost)) return false;
    SetMoney(WrappingSubtract(value.Money, cost));
    return true;
}

void SaveDataVariable::AddMoney(int32_t money) { SetMoney(WrappingAdd(value.Money, money)); }

bool SaveDataVariable::SpendTools(int32_t cost) {
    if (!CanAffordTools(cost)) return false;
    SetTools(WrappingSubtract(value.Tools, cost));
    return true;
}

void SaveDataVariable::AddTools(int32_t tools) { SetTools(WrappingAdd(value.Tools, tools)); }

void SaveDataVariable::SetMoney(int32_t balance) {
    const int32_t old = value.Money;
    value.Money = balance;
    OnMoneyChanged.Raise(old, value.Money);
    // Reads the record again after the event, so if a handler changed Money meanwhile, the latest
    // balance is stored.
    GetRuntime().Settings().SetInt(SettingsKeys::Money, value.Money);
}

void SaveDataVariable::SetTools(int32_t balance) {
    const int32_t old = value.Tools;
    value.Tools = balance;
    OnToolsChanged.Raise(old, value.Tools);
    GetRuntime().Settings().SetInt(SettingsKeys::Tools, value.Tools);
}

}  // namespace Tolvane::Core
