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
#include "engine/ui/Button.h"
#include "engine/ui/Color.h"

#include <glm/vec2.hpp>

namespace Content {

// The look of the upgrades panel, for whatever must read as the same panel (its tutorial version).
struct UpgradePanelLook {
    static constexpr Engine::Color panel{0.0f, 0.0f, 0.0f, 0.6f};          // the shade over the battle
    static constexpr Engine::Color card{0.16f, 0.18f, 0.24f, 1.0f};        // as the other panels' cards
    static constexpr Engine::Color header{0.11f, 0.12f, 0.17f, 1.0f};      // behind the title and tabs
    static constexpr Engine::Color row{0.24f, 0.28f, 0.37f, 1.0f};
    static constexpr Engine::Color tab{0.95f, 0.62f, 0.15f, 1.0f};         // the open tab
    static constexpr Engine::Color idleTab{0.27f, 0.3f, 0.38f, 1.0f};      // the other one
    static constexpr Engine::Color idleTabText{0.7f, 0.73f, 0.8f, 1.0f};
    static constexpr Engine::Color level{1.0f, 0.85f, 0.4f, 1.0f};
    static constexpr Engine::Color close{0.9f, 0.15f, 0.15f, 1.0f};
    static constexpr Engine::Color description{0.85f, 0.88f, 0.92f, 1.0f};
    // Where things stand, in canvas units from the safe area's top corners (x from the centre for
    // the title and the tabs): sized for a fingertip, and the nine rows of the base list fit the
    // reference height of 960 units.
    static constexpr glm::vec2 titlePosition{0.0f, -48.0f};
    static constexpr glm::vec2 titleSize{300.0f, 60.0f};
    static constexpr glm::vec2 closePosition{-52.0f, -48.0f};  // from the top-right corner
    static constexpr glm::vec2 closeSize{72.0f, 72.0f};
    static constexpr glm::vec2 baseTabPosition{-115.0f, -132.0f};
    static constexpr glm::vec2 commanderTabPosition{115.0f, -132.0f};
    static constexpr glm::vec2 tabSize{220.0f, 72.0f};
    static constexpr float listTop = 180.0f;   // canvas units from the top of the safe area
    static constexpr float cardInset = 6.0f;      // from the safe area's edges
    static constexpr float headerHeight = 170.0f;  // from the top of the card: title and tabs
    static constexpr float listInset = 14.0f;  // from the left and right edges
    static constexpr float rowHeight = 80.0f;
    static constexpr float rowGap = 4.0f;
    // Inside a row: the name along its top, the description along its bottom, the buy button at
    // its right (from the row's right edge).
    static constexpr glm::vec2 namePosition{82.0f, -22.0f};
    static constexpr glm::vec2 nameSize{196.0f, 32.0f};
    // The level reached, at the right end of the name's line (from the row's right edge, its right end).
    static constexpr glm::vec2 levelPosition{-140.0f, -22.0f};
    static constexpr glm::vec2 levelSize{80.0f, 30.0f};
    static constexpr glm::vec2 descriptionPosition{82.0f, 22.0f};
    static constexpr glm::vec2 descriptionSize{270.0f, 36.0f};
    static constexpr glm::vec2 buyPosition{-70.0f, 0.0f};
    static constexpr glm::vec2 buySize{124.0f, 72.0f};
};

// The upgrades panel's card, as the first child of the full-screen `panel` (whose own fill shades
// the battle): what the title, tabs and rows stand on. Returns the card's rectangle.
Engine::RectTransform& BuildUpgradePanelCard(Engine::Runtime& runtime, Engine::Transform& panel);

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
    Engine::Button& upgradesCloseButton;
    UIUpgradeListView& baseUpgradesList;
    UIUpgradeListView& commanderUpgradesList;
};

// Builds the economy screen in the active scene (call from a level scene's builder).
EconomyScreen BuildEconomyScreen(Engine::Runtime& runtime, const GameAssets& assets);

}  // namespace Content
