#pragma once
// The merge button: its price while a merge is possible whose result the campaign has unlocked
// (canMergeLevel below the last unlocked soldier level), interactive only when the player can pay;
// otherwise the locked field, not interactive. It ignores the upgrade's limit and day limits, and
// hides whenever it is activated; scene events show it. Its click is connected in the scene.

#include "game/core/data/Variable.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/economy/upgrades/PhaseUpgradeEntity.h"
#include "game/progression/SoldierUnlockTable.h"
#include "game/ui/DynamicUIElement.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MergeButton : public DynamicUIElement {
public:
    // Designer values.
    PhaseUpgradeEntity* phaseUpgrade = nullptr;  // the merge upgrade
    Tolvane::Core::SaveDataVariable* saveData = nullptr;
    Engine::Ref<Engine::Text> moneyText;
    Engine::Ref<Engine::Button> button;
    Tolvane::Core::IntVariable* canMergeLevel = nullptr;  // set by the tower's merge check
    const SoldierUnlockTable* soldierUnlockTable = nullptr;
    Engine::Ref<Engine::GameObject> moneyField;
    Engine::Ref<Engine::GameObject> lockedField;

    // Binds to the parent element, refreshes on the upgrade's OnUpgrade, and refreshes now.
    void Awake() override;
    // Hide.
    void OnEnable() override;
    // UpdateElement, then the element's Show.
    void Show() override;
    void UpdateElement() override;

private:
    void Refresh() { UpdateElement(); }
};
