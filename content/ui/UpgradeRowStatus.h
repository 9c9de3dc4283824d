#pragma once
// What an upgrade row tells beside its name and price: the level reached ("Lv 3/20"), and, when
// the upgrade cannot be had yet, why, in the description's place: "Available from day 7" while a
// day limit caps it, "Needs Explosive Mines" while another upgrade must come first. The row's own
// component (UpgradeItem) sets the text it owns; this look follows it after every frame's updates.

#include "game/core/TolvaneBehaviour.h"
#include "game/economy/upgrades/UpgradeEntity.h"
#include "game/ui/UpgradeItem.h"

#include "engine/ui/Color.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

namespace Content {

class UpgradeRowStatus final : public Tolvane::Core::TolvaneBehaviour {
public:
    static constexpr Engine::Color kReasonColor{1.0f, 0.74f, 0.3f, 1.0f};

    // Designer values.
    Engine::Ref<UpgradeItem> item;
    Engine::Ref<Engine::Text> level;
    Engine::Ref<Engine::Text> description;
    Engine::Color descriptionColor{};

    // "Lv 3/20", or "Lv 3" for an upgrade without a highest level.
    static std::string LevelText(const UpgradeEntity& upgrade);
    // The first day on which `upgrade`'s day limits no longer hold its level back, counted from
    // `today`; 0 when they do not hold it back today.
    static int32_t FreeFromDay(const UpgradeEntity& upgrade, int32_t today);
    // Why `upgrade` cannot be had now, or empty: a day limit first, then the first prerequisite
    // not met.
    static std::string Reason(const UpgradeEntity& upgrade, int32_t today);

    void LateUpdate() override;
};

// The price of a phase button that sells through an advert when the money does not suffice: while
// its advert mark shows, the price reads what the advert buys ("FREE") rather than the money that
// is short.
class AdvertPriceMark final : public Tolvane::Core::TolvaneBehaviour {
public:
    static constexpr const char* kFree = "FREE";

    // Designer values.
    Engine::Ref<Engine::GameObject> advertMark;
    Engine::Ref<Engine::Text> price;

    void LateUpdate() override;
};

}  // namespace Content
