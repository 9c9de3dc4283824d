/*
 * Rebuilds the whole readout from its sources whenever a multiplier changes, and keeps no value of
 * its own. The subscriptions last from OnEnable to OnDisable. The upgrade's level has none, so a
 * new level reaches the text at the next UpdateField.
 */
#include "game/ui/hud/FireRateField.h"

#include "game/core/data/Variable.h"
#include "game/economy/upgrades/FireRateUpgradeEntity.h"

#include "engine/ui/Text.h"

#include <fmt/format.h>

void FireRateField::OnEnable() {
    if (shootFrequencyMultiplier) shootFrequencyMultiplier->OnValueChanged.Add(*this, &FireRateField::OnMultiplierChanged);
    if (boostMultiplier) boostMultiplier->OnValueChanged.Add(*this, &FireRateField::OnMultiplierChanged);
}

void FireRateField::OnDisable() {
    if (shootFrequencyMultiplier) shootFrequencyMultiplier->OnValueChanged.Remove(*this, &FireRateField::OnMultiplierChanged);
    if (boostMultiplier) boostMultiplier->OnValueChanged.Remove(*this, &FireRateField::OnMultiplierChanged);
}

void FireRateField::Start() { UpdateField(); }

std::string FireRateField::Format(int level, int limit, float shootFrequency, float boost) {
    // A limit of 0 has no levels to climb: the upgrade's factor stays 1.
    const float upgrade = limit > 0 ? 1.0f + 3.0f * static_cast<float>(level) / static_cast<float>(limit) : 1.0f;
    // Level 5 of 20 gives 1 + 15 / 20 = 1.75; with multipliers 2 and 1 the text is "x3.50".
    return fmt::format("x{:.2f}", upgrade * shootFrequency * boost);
}

void FireRateField::UpdateField() {
    // Without an upgrade or a text nothing is written; a missing multiplier counts as 1.
    if (!fireRateUpgrade || !fireRateText) return;
    fireRateText->SetText(Format(fireRateUpgrade->Level(), fireRateUpgrade->Limit(),
                                 shootFrequencyMultiplier ? shootFrequencyMultiplier->Value() : 1.0f,
                                 boostMultiplier ? boostMultiplier->Value() : 1.0f));
}
