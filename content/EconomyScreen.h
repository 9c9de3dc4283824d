#pragma once
// The economy's part of the battle screen, built into the level scene by one call:
// - the money and tools counters (top corners), refreshed and bounced on every change;
// - the phase buttons (buy soldier, merge, fire rate, income), shown while a wave is fought;
// - the upgrades button with its badge, shown between waves, which opens the base and commander
//   upgrade lists.
// The coins of kills fly to the money counter (see EconomyAssets: the burster and its pools).
// WireUpgradeEffects (EconomyWiring.h) connects the purchases to the tower and turrets.

#include "content/GameAssets.h"

#include "game/economy/MoneyField.h"
#include "game/economy/ToolField.h"
#include "game/ui/BaseUpgradesButton.h"
#include "game/ui/MergeButton.h"
#include "game/ui/PhaseButton.h"
#include "game/ui/PhaseButtonGroup.h"
#include "game/ui/SoldierButton.h"
#include "game/ui/UIElement.h"
#include "game/ui/UIUpgradeListView.h"

#include "engine/core/Runtime.h"

namespace Content {

struct EconomyScreen {
    MoneyField& moneyField;
    ToolField& toolField;
    PhaseButtonGroup& phaseButtons;
    SoldierButton& soldierButton;
    MergeButton& mergeButton;
    PhaseButton& fireRateButton;
    PhaseButton& incomeButton;
    BaseUpgradesButton& upgradesButton;
    UIElement& upgradesPanel;
    UIUpgradeListView& baseUpgradesList;
    UIUpgradeListView& commanderUpgradesList;
};

// Builds the economy screen in the active scene (call from a level scene's builder).
EconomyScreen BuildEconomyScreen(Engine::Runtime& runtime, const GameAssets& assets);

}  // namespace Content
