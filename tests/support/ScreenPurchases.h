#pragma once
// Purchases a test makes as a player makes them, through the screen of a loaded level: a phase
// button (BUY SOLDIER, MERGE, FIRE RATE, INCOME) during a wave, a row of the upgrades panel between
// waves. Each is a tap (support/Tap.h) on a control showing and reachable; none calls a purchase.
//
//   ASSERT_TRUE(TestSupport::BuyThroughTheScreen(game, game.Assets().upgrades.towerHealth));

#include "content/GameAssets.h"

#include "game/enemies/WaveController.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeItem.h"

#include "engine/ui/Text.h"

#include "support/HeadlessGame.h"
#include "support/Tap.h"

#include <string>

namespace TestSupport {

// The first button called `name` in the level, shown or not; null when there is none.
inline Engine::Button* FindButton(Engine::Runtime& runtime, const std::string& name) {
    for (Engine::Button* button : runtime.FindObjectsOfType<Engine::Button>(true))
        if (button->GetGameObject().Name() == name) return button;
    return nullptr;
}

inline bool WaveRunning(HeadlessGame& game) {
    return game.Assets().battle->waveState->Value() == WaveController::WaveState::STARTED;
}

// Taps the phase button called `name` ("BuySoldier", "Merge", "FireRate", "Income"), starting a
// wave first when none runs (the buttons show only while one does).
inline bool TapPhaseButton(HeadlessGame& game, const std::string& name) {
    if (!WaveRunning(game) && !TapStartWave(game.Runtime())) return false;
    Engine::Button* button = FindButton(game.Runtime(), name);
    return button && TapOnceShowing(game.Runtime(), *button);
}

// Between waves: opens the upgrades panel (when it is not open) and taps the buy button of the row
// called `name` as the row shows it, on the COMMANDER tab when the base tab has none.
inline bool BuyFromUpgradesPanel(HeadlessGame& game, const std::string& name) {
    Engine::Runtime& runtime = game.Runtime();
    // The row's buy button once a tap reaches it (the list shown, the row settled, the tools enough).
    const auto reachableRow = [&](float seconds) -> Engine::Button* {
        Engine::Button* found = nullptr;
        RunUntil(runtime, [&] {
            for (UpgradeItem* item : runtime.FindObjectsOfType<UpgradeItem>())
                if (item->nameText && item->nameText->text == name && item->upgradeButton && item->upgradeButton->button &&
                    Reachable(runtime, *item->upgradeButton->button))
                    found = item->upgradeButton->button.Get();
            return found != nullptr;
        }, seconds);
        return found;
    };
    // The panel is open while its tabs take taps.
    Engine::Button* tab = FindButton(runtime, "CommanderTab");
    if (!tab || !Reachable(runtime, *tab)) {
        Engine::Button* opener = FindButton(runtime, "UpgradesButton");
        if (!opener || !TapOnceShowing(runtime, *opener)) return false;
    }
    if (Engine::Button* buy = reachableRow(1.0f)) return Tap(runtime, *buy);
    if (!tab || !TapOnceShowing(runtime, *tab)) return false;
    Engine::Button* buy = reachableRow(1.0f);
    return buy && Tap(runtime, *buy);
}

// A level of `upgrade`, bought where a player buys it.
inline bool BuyThroughTheScreen(HeadlessGame& game, UpgradeEntity& upgrade) {
    Content::UpgradeAssets& upgrades = game.Assets().upgrades;
    if (&upgrade == &upgrades.soldierBuy) return TapPhaseButton(game, "BuySoldier");
    if (&upgrade == &upgrades.merge) return TapPhaseButton(game, "Merge");
    if (&upgrade == &upgrades.fireRate) return TapPhaseButton(game, "FireRate");
    if (&upgrade == &upgrades.income) return TapPhaseButton(game, "Income");
    return BuyFromUpgradesPanel(game, upgrade.UpgradeName());
}

}  // namespace TestSupport
