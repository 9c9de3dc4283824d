#pragma once
// The one list of SaveData's members: name, kind and where the value lives, in declared order.
// The file reader and writer and the save inspector walk this table instead of naming members
// again, so a new member is added here and in SaveData.h and nowhere else.

#include "game/core/save/SaveData.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

// What a member holds; the order follows the alternatives of SaveDataField::Member.
enum class SaveFieldKind : uint8_t { Int32, Bool, Int32Array };

struct SaveDataField {
    using Int32Member = int32_t SaveData::*;
    using BoolMember = bool SaveData::*;
    using Int32ArrayMember = std::optional<std::vector<int32_t>> SaveData::*;

    std::string_view Name;
    std::variant<Int32Member, BoolMember, Int32ArrayMember> Member;

    constexpr SaveFieldKind Kind() const { return static_cast<SaveFieldKind>(Member.index()); }
};

inline constexpr std::array<SaveDataField, 27> SaveDataFields{{
    {"Level", &SaveData::Level},
    {"BarrierHealthLevel", &SaveData::BarrierHealthLevel},
    {"SoldierBuyingLevel", &SaveData::SoldierBuyingLevel},
    {"SoldierTable", &SaveData::SoldierTable},
    {"TowerHealthLevel", &SaveData::TowerHealthLevel},
    {"ExplosiveMineCount", &SaveData::ExplosiveMineCount},
    {"ExplosiveMineDamageLevel", &SaveData::ExplosiveMineDamageLevel},
    {"FrostMineCount", &SaveData::FrostMineCount},
    {"FrostMineDurationLevel", &SaveData::FrostMineDurationLevel},
    {"MolotovCooldownLevel", &SaveData::MolotovCooldownLevel},
    {"MolotovDamageLevel", &SaveData::MolotovDamageLevel},
    {"MolotovUnlocked", &SaveData::MolotovUnlocked},
    {"CommanderDamageLevel", &SaveData::CommanderDamageLevel},
    {"TurretCount", &SaveData::TurretCount},
    {"TurretDamageLevel", &SaveData::TurretDamageLevel},
    {"CloseBaseUpgradesPanelTutorialPassed", &SaveData::CloseBaseUpgradesPanelTutorialPassed},
    {"OpenUpgradePanelTutorialPassed", &SaveData::OpenUpgradePanelTutorialPassed},
    {"SoldierBuyingTutorialPassed", &SaveData::SoldierBuyingTutorialPassed},
    {"StartTutorialPassed", &SaveData::StartTutorialPassed},
    {"UpgradeBaseHealthTutorialPassed", &SaveData::UpgradeBaseHealthTutorialPassed},
    {"Money", &SaveData::Money},
    {"FireRateLevel", &SaveData::FireRateLevel},
    {"IncomeLevel", &SaveData::IncomeLevel},
    {"MergeCount", &SaveData::MergeCount},
    {"SoldierBuyingCount", &SaveData::SoldierBuyingCount},
    {"Tools", &SaveData::Tools},
    {"WaveLevel", &SaveData::WaveLevel},
}};

// The member called `name` (exact, case-sensitive), or nullptr when SaveData has none.
constexpr const SaveDataField* FindSaveDataField(std::string_view name) {
    for (const SaveDataField& field : SaveDataFields) {
        if (field.Name == name) return &field;
    }
    return nullptr;
}
