/*
 * Rewrites UI texts from game state in LateUpdate, so that what it writes lands on top of the
 * frame's updates. The static helpers work out the level text and the reason an upgrade is blocked
 * without touching the UI; LateUpdate fetches the parts, skips missing ones and writes the
 * results. Nothing is stored between frames: the description's colour alone tells whether a reason
 * is showing.
 */
#include "content/ui/UpgradeRowStatus.h"

#include "game/progression/ZoneManager.h"

#include <fmt/format.h>

namespace Content {

std::string UpgradeRowStatus::LevelText(const UpgradeEntity& upgrade) {
    if (upgrade.Limit() >= 0) return fmt::format("Lv {}/{}", upgrade.Level(), upgrade.Limit());
    return fmt::format("Lv {}", upgrade.Level());
}

int32_t UpgradeRowStatus::FreeFromDay(const UpgradeEntity& upgrade, int32_t today) {
    if (!upgrade.Locked()) return 0;
    // The cap that holds today, and each later one the level already reaches, hold it back up to
    // and including their days; after the last of them the level may grow again.
    const int32_t level = upgrade.Level();
    // With limits of 5 on day 3 and 10 on day 7, seen on day 2: level 5 is held through day 3 and
    // gets 4, level 10 is held through day 7 and gets 8.
    int32_t heldUntil = 0;
    for (const UpgradeEntity::DayLimit& limit : upgrade.dayLimits) {
        if (limit.Day < today) continue;
        // Stopping at the first cap above the level counts on dayLimits being in day order.
        if (level < limit.Limit) break;
        heldUntil = limit.Day;
    }
    return heldUntil > 0 ? heldUntil + 1 : 0;
}

std::string UpgradeRowStatus::Reason(const UpgradeEntity& upgrade, int32_t today) {
    // Comes first: a maxed upgrade has nothing left to wait for, whatever its limits and
    // prerequisites say.
    if (upgrade.MaxedOut()) return {};
    if (const int32_t day = FreeFromDay(upgrade, today); day > 0) return fmt::format("Available from day {}", day);
    for (const UpgradeEntity::Prerequisite& prerequisite : upgrade.prerequisites)
        if (prerequisite.Entity && !prerequisite.Met()) return "Needs " + prerequisite.Entity->UpgradeName();
    return {};
}

void UpgradeRowStatus::LateUpdate() {
    const UpgradeItem* row = item.Get();
    const UpgradeEntity* upgrade = row ? row->upgradeEntity : nullptr;
    if (!upgrade) return;
    if (Engine::Text* shown = level.Get()) {
        const std::string text = LevelText(*upgrade);
        if (shown->text != text) shown->text = text;
    }
    Engine::Text* line = description.Get();
    if (!line) return;
    const int32_t today = upgrade->zoneManager ? upgrade->zoneManager->Day : 0;
    const std::string reason = Reason(*upgrade, today);
    if (!reason.empty()) {
        line->text = reason;
        line->color = kReasonColor;
    } else if (line->color == kReasonColor) {
        // The reason has gone: the row's own description comes back.
        if (const auto* preparation = dynamic_cast<const PreparationUpgradeEntity*>(upgrade)) line->text = preparation->Description();
        line->color = descriptionColor;
    }
}

void AdvertPriceMark::LateUpdate() {
    const Engine::GameObject* mark = advertMark.Get();
    Engine::Text* text = price.Get();
    if (mark && text && mark->ActiveSelf() && text->text != kFree) text->text = kFree;
}

}  // namespace Content
