// Every concrete upgrade: the save field that holds its level, the key that mirrors it, its price.

#include "game/economy/upgrades/BarrierHealthUpgradeEntity.h"
#include "game/economy/upgrades/CommanderDamageUpgradeEntity.h"
#include "game/economy/upgrades/ExplosiveMineCountUpgradeEntity.h"
#include "game/economy/upgrades/ExplosiveMineDamageUpgradeEntity.h"
#include "game/economy/upgrades/FireRateUpgradeEntity.h"
#include "game/economy/upgrades/FrostMineCountUpgradeEntity.h"
#include "game/economy/upgrades/FrostMineDurationUpgradeEntity.h"
#include "game/economy/upgrades/IncomeUpgradeEntity.h"
#include "game/economy/upgrades/MergeUpgradeEntity.h"
#include "game/economy/upgrades/MolotovCooldownUpgradeEntity.h"
#include "game/economy/upgrades/MolotovDamageUpgradeEntity.h"
#include "game/economy/upgrades/SoldierBuyUpgradeEntity.h"
#include "game/economy/upgrades/SoldierBuyingLevelUpgradeEntity.h"
#include "game/economy/upgrades/TowerHealthUpgradeEntity.h"
#include "game/economy/upgrades/TurretCountUpgradeEntity.h"
#include "game/economy/upgrades/TurretDamageUpgradeEntity.h"
#include "game/economy/upgrades/UnlockMolotovUpgradeEntity.h"
#include "game/economy/upgrades/UpgradeListEntityRuntimeSet.h"
#include "game/core/save/SettingsKeys.h"

#include "UpgradeFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using UpgradeTestSupport::UpgradeFixture;
namespace Keys = Tolvane::Core::SettingsKeys;

// Takes each upgrade through the same steps: set its field to 5, read level and price, upgrade
// once, then compare the whole record and the settings keys. A new upgrade of this kind needs a
// row here. The soldier purchase and the molotov unlock have tests of their own, because their
// prices follow other rules.
TEST(UpgradeCatalogue, EachUpgradeKeepsItsLevelInItsOwnFieldAndPricesItByItsFormula) {
    struct Case {
        const char* name;
        // Builds the upgrade inside the fixture of its own case. The upgrades are of different
        // types, so the table holds functions that return the common base.
        std::function<UpgradeEntity&(UpgradeFixture&)> make;
        // A pointer to a member, so that one loop can read and write a different field of the
        // record in each case.
        int32_t SaveData::*field;
        const char* key;       // mirrored in the settings store, or none
        int32_t costAtLevel5;  // base 10, 7 per level
    };
    // The price at level 5 is 10 + 5 x 7 = 45. SoldierBuyingLevel starts at 1 and not at 0, so it
    // has one step fewer: 10 + 4 x 7 = 38. The lambdas take `auto&`, which makes the type of f
    // dependent and the word `template` before Make necessary.
    const Case cases[] = {
        {"FireRate", [](auto& f) -> UpgradeEntity& { return f.template Make<FireRateUpgradeEntity>("FireRate"); },
         &SaveData::FireRateLevel, Keys::FireRateLevel, 45},
        {"Income", [](auto& f) -> UpgradeEntity& { return f.template Make<IncomeUpgradeEntity>("Income"); },
         &SaveData::IncomeLevel, Keys::IncomeLevel, 45},
        {"Merge", [](auto& f) -> UpgradeEntity& { return f.template Make<MergeUpgradeEntity>("Merge"); },
         &SaveData::MergeCount, Keys::MergeCount, 45},
        {"SoldierBuyingLevel",
         [](auto& f) -> UpgradeEntity& { return f.template Make<SoldierBuyingLevelUpgradeEntity>("SoldierBuyingLevel"); },
         &SaveData::SoldierBuyingLevel, nullptr, 38},
        {"BarrierHealth", [](auto& f) -> UpgradeEntity& { return f.template Make<BarrierHealthUpgradeEntity>("X"); },
         &SaveData::BarrierHealthLevel, nullptr, 45},
        {"TowerHealth", [](auto& f) -> UpgradeEntity& { return f.template Make<TowerHealthUpgradeEntity>("X"); },
         &SaveData::TowerHealthLevel, nullptr, 45},
        {"ExplosiveMineCount", [](auto& f) -> UpgradeEntity& { return f.template Make<ExplosiveMineCountUpgradeEntity>("X"); },
         &SaveData::ExplosiveMineCount, nullptr, 45},
        {"ExplosiveMineDamage",
         [](auto& f) -> UpgradeEntity& { return f.template Make<ExplosiveMineDamageUpgradeEntity>("X"); },
         &SaveData::ExplosiveMineDamageLevel, nullptr, 45},
        {"FrostMineCount", [](auto& f) -> UpgradeEntity& { return f.template Make<FrostMineCountUpgradeEntity>("X"); },
         &SaveData::FrostMineCount, nullptr, 45},
        {"FrostMineDuration", [](auto& f) -> UpgradeEntity& { return f.template Make<FrostMineDurationUpgradeEntity>("X"); },
         &SaveData::FrostMineDurationLevel, nullptr, 45},
        {"MolotovCooldown", [](auto& f) -> UpgradeEntity& { return f.template Make<MolotovCooldownUpgradeEntity>("X"); },
         &SaveData::MolotovCooldownLevel, nullptr, 45},
        {"MolotovDamage", [](auto& f) -> UpgradeEntity& { return f.template Make<MolotovDamageUpgradeEntity>("X"); },
         &SaveData::MolotovDamageLevel, nullptr, 45},
        {"CommanderDamage", [](auto& f) -> UpgradeEntity& { return f.template Make<CommanderDamageUpgradeEntity>("X"); },
         &SaveData::CommanderDamageLevel, nullptr, 45},
        {"TurretCount", [](auto& f) -> UpgradeEntity& { return f.template Make<TurretCountUpgradeEntity>("X"); },
         &SaveData::TurretCount, nullptr, 45},
        {"TurretDamage", [](auto& f) -> UpgradeEntity& { return f.template Make<TurretDamageUpgradeEntity>("X"); },
         &SaveData::TurretDamageLevel, nullptr, 45},
    };
    // SoldierBuyingCount belongs to no row of the table, so it must stay absent in every case.
    const char* mirrored[] = {Keys::FireRateLevel, Keys::IncomeLevel, Keys::MergeCount, Keys::SoldierBuyingCount};
    for (const Case& c : cases) {
        UpgradeFixture f;
        UpgradeEntity& upgrade = c.make(f);
        // Set in the record directly and not by upgrading, so that no settings key is written
        // before the check below.
        f.saveData.Data().*c.field = 5;
        EXPECT_EQ(upgrade.Level(), 5) << c.name;
        EXPECT_EQ(upgrade.Cost(), c.costAtLevel5) << c.name;
        // Copied after the level is set and before the upgrade. Comparing whole records catches a
        // write to a wrong field, and also a payment: Upgrade raises the level without taking
        // money.
        const SaveData before = f.saveData.Value();
        upgrade.Upgrade();
        SaveData expected = before;
        expected.*c.field = 6;
        EXPECT_EQ(f.saveData.Value(), expected) << c.name << ": only its own field changes";
        for (const char* key : mirrored) {
            // The null check has to come first, since a string cannot be compared with a null
            // pointer. The comparison is by text, not by address.
            const bool own = c.key && std::string(key) == c.key;
            EXPECT_EQ(f.runtime.Settings().HasKey(key), own) << c.name << " and " << key;
        }
        if (c.key) {
            // The mirror holds the new level, 6, not the one before the upgrade.
            EXPECT_EQ(f.runtime.Settings().GetInt(c.key), 6) << c.name;
        }
    }
}

TEST(UpgradeCatalogue, TheSoldierPriceIsMultipliedByTheSoldierBuyingLevel) {
    UpgradeFixture f;
    auto& buyingLevel = f.Make<SoldierBuyingLevelUpgradeEntity>("SoldierBuyingLevel");
    auto& soldier = f.Make<SoldierBuyUpgradeEntity>("SoldierBuy");
    soldier.soldierBuyingLevelUpgrade = &buyingLevel;
    soldier.baseCost = 20;
    soldier.increasePerLevel = 15;
    // Three soldiers bought make the price 20 + 3 x 15 = 65, times the soldier level: 65 at level
    // 1 and 130 at level 2.
    f.saveData.Data().SoldierBuyingCount = 3;
    EXPECT_EQ(buyingLevel.Level(), 1) << "a new player's soldier level";
    EXPECT_EQ(buyingLevel.Cost(), 10) << "the first soldier level costs exactly the base price";
    EXPECT_EQ(soldier.Cost(), 1 * (20 + 3 * 15));
    buyingLevel.Upgrade();
    EXPECT_EQ(soldier.Cost(), 2 * (20 + 3 * 15));
    // Exactly the price: an amount equal to it is enough, and nothing is left afterwards.
    f.saveData.Data().Money = soldier.Cost();
    soldier.BuyUpgrade();
    EXPECT_EQ(soldier.Level(), 4);
    EXPECT_EQ(f.runtime.Settings().GetInt(Keys::SoldierBuyingCount), 4);
    EXPECT_EQ(f.saveData.Value().Money, 0);
}

TEST(UpgradeCatalogue, TheMolotovIsUnlockedOnceForAConstantPrice) {
    UpgradeFixture f;
    auto& molotov = f.Make<UnlockMolotovUpgradeEntity>("UnlockMolotov");
    molotov.baseCost = 60;
    EXPECT_EQ(molotov.Level(), 0);
    EXPECT_EQ(molotov.Cost(), 60);
    // The molotov is paid for in tools, not in money.
    f.saveData.Data().Tools = 60;
    molotov.BuyUpgrade();
    EXPECT_TRUE(f.saveData.Value().MolotovUnlocked);
    EXPECT_EQ(molotov.Level(), 1);
    // The price stays 60 after the purchase; being unlocked shows in the level, not in the price.
    EXPECT_EQ(molotov.Cost(), 60);
    // The level is read from a bool, so upgrading again leaves it at 1.
    molotov.Upgrade();
    EXPECT_EQ(molotov.Level(), 1) << "a flag has no second level";
}

TEST(UpgradeCatalogue, PricesBeyond32BitsStayOutOfReachInsteadOfWrapping) {
    UpgradeFixture f;
    auto& buyingLevel = f.Make<SoldierBuyingLevelUpgradeEntity>("SoldierBuyingLevel");
    auto& soldier = f.Make<SoldierBuyUpgradeEntity>("SoldierBuy");
    auto& merge = f.Make<MergeUpgradeEntity>("Merge");
    soldier.soldierBuyingLevelUpgrade = &buyingLevel;
    // With a base of 10 and 3000 purchases the soldier comes to 13 x 3000000010 and the merge to
    // 3000000010, both above the 32-bit maximum of 2147483647.
    soldier.increasePerLevel = 1'000'000;
    merge.increasePerLevel = 1'000'000;
    f.saveData.Data().SoldierBuyingLevel = 13;
    f.saveData.Data().SoldierBuyingCount = 3000;
    f.saveData.Data().MergeCount = 3000;
    // One below the maximum. A price held at the maximum is then still out of reach, whereas a
    // full purse would equal it and could pay.
    f.saveData.Data().Money = std::numeric_limits<int32_t>::max() - 1;
    EXPECT_EQ(soldier.Cost(), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(merge.Cost(), std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(soldier.Affordable());
    f.saveData.Data().SoldierBuyingLevel = 0;  // a damaged record: the first level's price would be negative
    EXPECT_EQ(buyingLevel.Cost(), 3) << "10 - 7";
    // 10 - 6 x 7 would be -32, which is raised to 0.
    f.saveData.Data().SoldierBuyingLevel = -5;
    EXPECT_EQ(buyingLevel.Cost(), 0) << "never a negative price that pays the player";
}

// Stands for a mine or turret: a scene object that the count upgrades activate.
class TestMine final : public Tolvane::Core::TolvaneBehaviour {};

// Sets up a mine count upgrade and a number of inactive mines for it to switch on. The runtime
// owns the objects; the vector keeps plain pointers in the order of creation, which is the order
// Active reports them in.
struct CountFixture : UpgradeFixture {
    ExplosiveMineCountUpgradeEntity& mines = Make<ExplosiveMineCountUpgradeEntity>("ExplosiveMineCount");
    std::vector<Engine::GameObject*> objects;

    explicit CountFixture(int count) {
        // The finder picks objects by component type. It has to find inactive ones too, since the
        // mines begin switched off.
        mines.targets = CountUpgradeEntity::ObjectsOfType<TestMine>();
        for (int i = 0; i < count; ++i) {
            auto& object = runtime.CreateGameObject("Mine " + std::to_string(i));
            object.AddComponent<TestMine>();
            object.SetActive(false);
            objects.push_back(&object);
        }
    }
    std::vector<bool> Active() const {
        std::vector<bool> result;
        for (auto* object : objects) result.push_back(object->ActiveSelf());
        return result;
    }
};

TEST(UpgradeCatalogue, CountUpgradesActivateAsManyObjectsAsTheirLevelAndTheSceneHas) {
    struct Case {
        int32_t level;
        int objects;
        std::vector<bool> active;
    };
    // The number of active mines is the level, held between 0 and the number of mines, and they
    // are filled from the first created. Level -2 therefore places none, and level 3 with two
    // mines places both.
    const Case cases[] = {
        {0, 3, {false, false, false}},
        {-2, 2, {false, false}},
        {1, 3, {true, false, false}},
        {3, 2, {true, true}},  // more levels than mines: both, no error
        {2, 0, {}},
    };
    for (const Case& c : cases) {
        CountFixture f{c.objects};
        f.saveData.Data().ExplosiveMineCount = c.level;
        // Places what the saved level says without any purchase, as a level load does.
        f.mines.Initialize();
        EXPECT_EQ(f.Active(), c.active) << "level " << c.level << ", " << c.objects << " mines";
        // Too few mines, or a level below zero, is a normal state and not worth a line in the log.
        EXPECT_TRUE(f.log.Messages(Engine::LogLevel::Error).empty());
        EXPECT_TRUE(f.log.Messages(Engine::LogLevel::Warning).empty());
    }
}

TEST(UpgradeCatalogue, ABoughtCountIsPlacedAtOnceAndEveryLevelLoadPlacesItAgain) {
    CountFixture f{3};
    auto& list = f.runtime.Assets().Create<UpgradeListEntityRuntimeSet>("RuntimeSets/Base");
    // The list is assigned before the assets are enabled; InitializeItems below reaches the
    // upgrade through this list.
    f.mines.runtimeSet = &list;
    f.runtime.Assets().EnableAll();
    // Enough for both purchases, which cost 10 and then 17.
    f.saveData.Data().Tools = 1000;
    int raised = 0;
    f.mines.OnUpgrade.Add([&] { ++raised; });
    f.mines.BuyUpgrade();
    EXPECT_EQ(f.Active(), (std::vector<bool>{true, false, false}));
    // The first purchase raises the event once, although it also places a mine.
    EXPECT_EQ(raised, 1);
    f.mines.BuyUpgrade();
    EXPECT_EQ(f.Active(), (std::vector<bool>{true, true, false}));

    for (auto* object : f.objects) object->SetActive(false);  // as in a freshly loaded scene
    // Places the two bought mines again from the saved level; nothing is bought here.
    list.InitializeItems();
    EXPECT_EQ(f.Active(), (std::vector<bool>{true, true, false}));
}

// Content must say what a count places (the level scene's own finders are checked on a loaded
// level); a count left without one is a wiring fault, reported as soon as a level would be lost.
TEST(UpgradeCatalogue, ACountWithoutAFinderIsAWiringErrorOnceThereIsSomethingToPlace) {
    UpgradeFixture f;
    auto& turrets = f.Make<TurretCountUpgradeEntity>("TurretCount");
    turrets.Initialize();
    // The whole log is checked, so not even a warning may appear at level 0.
    EXPECT_TRUE(f.log.Lines().empty()) << "a new player has nothing to place";
    f.saveData.Data().TurretCount = 1;
    turrets.Initialize();
    // The missing finder is reported once and Initialize returns normally, so the fault shows in
    // the log and does not stop the program.
    EXPECT_EQ(f.log.Messages(Engine::LogLevel::Error), (std::vector<std::string>{"No targets to activate!"}));
}

}  // namespace
