/*
 * Builds the label's text from the tower's free places and sets it only when it differs from what
 * is shown.
 */
#include "game/ui/FreeSoldiersLabel.h"

#include "game/defence/Tower.h"
#include "game/economy/RewardManager.h"

#include <algorithm>
#include <string>

int FreeSoldiersLabel::Granted() const {
    const Tower* owner = tower.Get();
    // Without a tower the full grant is shown.
    if (!owner) return RewardManager::kFreeSoldiers;
    // Signed arithmetic lets 8 points with 9 soldiers give -1, which the clamp raises to 0.
    const int places = static_cast<int>(owner->Points().size()) - owner->NumberOfSoldiers();
    return std::clamp(places, 0, RewardManager::kFreeSoldiers);
}

void FreeSoldiersLabel::Refresh() {
    Engine::Text* label = text.Get();
    if (!label) return;
    const std::string wanted = "FREE x" + std::to_string(Granted());
    if (label->text != wanted) label->SetText(wanted);
}
