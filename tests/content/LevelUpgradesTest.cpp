// The upgrades in the level a player plays: what each one changes, bought in a loaded level scene.

#include "game/defence/Barrier.h"
#include "game/defence/Commander.h"
#include "game/defence/ExplosiveMine.h"
#include "game/defence/FrostMine.h"
#include "game/defence/Gun.h"
#include "game/defence/Molotov.h"
#include "game/defence/SkillButton.h"
#include "game/defence/Tower.h"
#include "game/defence/Turret.h"
#include "game/enemies/WaveController.h"
#include "game/enemies/Zombie.h"
#include "game/ui/UIUpgradeListView.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeItem.h"

#include "engine/ui/Button.h"

#include "support/HeadlessGame.h"
#include "support/ScreenPurchases.h"
#include "support/Tap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using TestSupport::HeadlessGame;

// Inactive objects are dropped here by the hierarchy check, so a pooled or switched-off object
// does not count as standing. The result keeps the order of the search, which the turret tests
// rely on when they take an element by position.
template <class T>
std::vector<T*> Standing(Engine::Runtime& runtime) {
    std::vector<T*> standing;
    for (T* object : runtime.FindObjectsOfType<T>(true))
        if (object->GetGameObject().ActiveInHierarchy()) standing.push_back(object);
    return standing;
}

// Looks for the turret by identity, not by value. The cast matters because the list holds
// IDPSObject pointers, and a Turret's address can differ from the address of its IDPSObject base.
bool Counted(const TowerDPS& dps, Turret& turret) {
    return std::find(dps.dpsObjects.begin(), dps.dpsObjects.end(), static_cast<IDPSObject*>(&turret)) !=
           dps.dpsObjects.end();
}

// The record alone puts the turrets and mines into the level: nothing is bought here, so what
// stands after the load comes from the saved counts.
TEST(LevelUpgrades, OwnedTurretsAndMinesStandFromTheLevelsStartAndTheTurretsCountAndShoot) {
    SaveData record;
    record.TurretCount = 2;
    record.ExplosiveMineCount = 3;
    record.FrostMineCount = 1;
    HeadlessGame game{record};
    // The capture has to exist before LoadLevel, or an error logged during the load would go
    // unnoticed by the count below.
    Engine::LogCapture log{game.Runtime()};
    game.LoadLevel();
    game.RunFor(0.1f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "No targets to activate!"), 0u);
    EXPECT_EQ(Standing<ExplosiveMine>(game.Runtime()).size(), 3u);
    EXPECT_EQ(Standing<FrostMine>(game.Runtime()).size(), 1u);
    const std::vector<Turret*> turrets = Standing<Turret>(game.Runtime());
    // Has to stop the test on a wrong count: with an empty list the all_of below would be true at
    // once and prove nothing.
    ASSERT_EQ(turrets.size(), 2u);
    for (Turret* turret : turrets) EXPECT_TRUE(Counted(game.Assets().towerDPS, *turret));

    ASSERT_TRUE(TestSupport::TapStartWave(game.Runtime()));
    EXPECT_TRUE(game.RunUntil([&] {
        return std::all_of(turrets.begin(), turrets.end(), [](Turret* t) { return t->GetGun()->ShotCount() > 0; });
    }, 60.0f)) << "both turrets shoot at the wave";
}

TEST(LevelUpgrades, EachTurretBoughtStandsAtOnceAndJoinsTheRunningWave) {
    SaveData record;
    record.TurretCount = 1;
    record.Tools = 100000;
    // 4 * 19 + 1 = 77: nineteen full days of four waves each, then the first wave of the
    // twentieth.
    record.WaveLevel = 4 * 19 + 1;  // day 20: no day caps left
    HeadlessGame game{record};
    game.LoadLevel();
    ASSERT_TRUE(TestSupport::TapStartWave(game.Runtime()));
    game.RunFor(0.1f);
    ASSERT_EQ(Standing<Turret>(game.Runtime()).size(), 1u);
    // No player buys a turret while a wave runs (the upgrades panel closes with its start): the
    // upgrade itself is bought, to show a turret joins whatever wave runs when it comes.
    game.Assets().upgrades.turretCount.BuyUpgrade();
    // Read straight after the purchase with no game time in between, so the second turret must
    // already stand when BuyUpgrade returns.
    const std::vector<Turret*> turrets = Standing<Turret>(game.Runtime());
    ASSERT_EQ(turrets.size(), 2u);
    game.RunFor(0.1f);
    // Takes the last turret found as the new one, so this rests on the search listing the turret
    // from the record first.
    Turret& bought = *turrets.back();
    EXPECT_TRUE(Counted(game.Assets().towerDPS, bought));
    // Either state will do: after a tenth of a second the turret may still be seeking a target or
    // may already be firing.
    EXPECT_TRUE(bought.Targeting() || bought.Shooting()) << "it looks for the wave's zombies";
}

// What a purchase is to do to what the observation reads.
enum class Change { OneMore, Rises, Falls };

// One row of the table. The upgrade is picked by a function instead of a stored pointer, because
// each case loads a game of its own with its own assets. The observation is a double so that
// counts, seconds, damage and money can share one comparison.
struct UpgradeCase {
    const char* name;
    std::function<UpgradeEntity&(Content::UpgradeAssets&)> upgrade;
    std::function<double(HeadlessGame&)> observe;
    Change change;
};

// Returns the first object found, active or not, so it suits types of which the level has one or
// whose instances share the value read. It throws because a fatal gtest assertion needs a function
// returning void.
template <class T>
T& The(HeadlessGame& game) {
    T* found = game.Runtime().FindObjectOfType<T>(true);
    if (!found) throw std::runtime_error(std::string("the level has no ") + typeid(T).name());
    return *found;
}

// What a level-5 zombie's death would pay now: one taken from the pool to read, and put back.
double MoneyDropOfAZombie(HeadlessGame& game) {
    Zombie* zombie = game.Assets().battle->zombiePool->Get<Zombie>({0.0f, 0.0f, 36.0f}, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    // The level is fixed so that the readings before and after the purchase differ only by the
    // upgrade.
    zombie->SetLevel(5);
    const double drop = static_cast<double>(zombie->MoneyDrop());
    zombie->Release();
    return drop;
}

// What a molotov thrown now would burn with.
double MolotovDamage(HeadlessGame& game) {
    auto* pool = game.Runtime().Assets().Find<Tolvane::Core::ObjectPool>("Pools/Molotov");
    // A missing pool and a pool that hands out nothing both end as null, so the one check below
    // covers both.
    Molotov* molotov = pool ? pool->Get<Molotov>({0.0f, 0.0f, 0.0f}, glm::quat{1.0f, 0.0f, 0.0f, 0.0f}) : nullptr;
    if (!molotov) throw std::runtime_error("no molotov to throw");
    // Copied out before the molotov goes back to its pool, since the object is not ours to read
    // after that.
    const int32_t damage = molotov->DamagePerSecond();
    molotov->Release();
    return static_cast<double>(damage);
}

// The level is used directly as the index of the set, counted from zero as in SoldierTable: the
// three soldiers in slot 1 of the wealthy record are read with level 1.
double SoldiersOfLevel(HeadlessGame& game, size_t level) {
    return static_cast<double>(game.Assets().battle->soldierSets.at(level)->Items.size());
}

// Every upgrade of the catalogue and what its description promises, read in the level.
const std::vector<UpgradeCase>& Catalogue() {
    using U = Content::UpgradeAssets;
    // Built once and shared by the tests; the functions capture nothing, so no row is tied to a
    // game. The spelled-out reference return type is needed: without it a lambda would return a
    // copy, and the address comparisons in the tests below would fail.
    static const std::vector<UpgradeCase> cases = {
        {"FireRate", [](U& u) -> UpgradeEntity& { return u.fireRate; },
         [](HeadlessGame& g) { return static_cast<double>(The<Commander>(g).Cooldown()); }, Change::Falls},
        {"Income", [](U& u) -> UpgradeEntity& { return u.income; },
         MoneyDropOfAZombie, Change::Rises},
        {"Merge", [](U& u) -> UpgradeEntity& { return u.merge; },
         [](HeadlessGame& g) { return SoldiersOfLevel(g, 2); }, Change::OneMore},
        {"SoldierBuy", [](U& u) -> UpgradeEntity& { return u.soldierBuy; },
         [](HeadlessGame& g) { return static_cast<double>(The<Tower>(g).NumberOfSoldiers()); }, Change::OneMore},
        {"SoldierBuyingLevel", [](U& u) -> UpgradeEntity& { return u.soldierBuyingLevel; },
         [](HeadlessGame& g) { return SoldiersOfLevel(g, 1); }, Change::Falls},
        {"TowerHealth", [](U& u) -> UpgradeEntity& { return u.towerHealth; },
         [](HeadlessGame& g) { return static_cast<double>(The<Tower>(g).maxHealth()); }, Change::Rises},
        {"BarrierHealth", [](U& u) -> UpgradeEntity& { return u.barrierHealth; },
         [](HeadlessGame& g) { return static_cast<double>(The<Barrier>(g).maxHealth()); }, Change::Rises},
        {"ExplosiveMineCount", [](U& u) -> UpgradeEntity& { return u.explosiveMineCount; },
         [](HeadlessGame& g) { return static_cast<double>(Standing<ExplosiveMine>(g.Runtime()).size()); }, Change::OneMore},
        {"ExplosiveMineDamage", [](U& u) -> UpgradeEntity& { return u.explosiveMineDamage; },
         [](HeadlessGame& g) { return static_cast<double>(The<ExplosiveMine>(g).Damage()); }, Change::Rises},
        {"FrostMineCount", [](U& u) -> UpgradeEntity& { return u.frostMineCount; },
         [](HeadlessGame& g) { return static_cast<double>(Standing<FrostMine>(g.Runtime()).size()); }, Change::OneMore},
        {"FrostMineDuration", [](U& u) -> UpgradeEntity& { return u.frostMineDuration; },
         [](HeadlessGame& g) { return static_cast<double>(The<FrostMine>(g).Duration()); }, Change::Rises},
        {"TurretCount", [](U& u) -> UpgradeEntity& { return u.turretCount; },
         [](HeadlessGame& g) { return static_cast<double>(Standing<Turret>(g.Runtime()).size()); }, Change::OneMore},
        {"TurretDamage", [](U& u) -> UpgradeEntity& { return u.turretDamage; },
         [](HeadlessGame& g) { return static_cast<double>(Standing<Turret>(g.Runtime()).at(0)->GetGun()->BaseDamage); },
         Change::Rises},
        {"CommanderDamage", [](U& u) -> UpgradeEntity& { return u.commanderDamage; },
         [](HeadlessGame& g) { return static_cast<double>(The<Commander>(g).GetGun()->BaseDamage); }, Change::Rises},
        {"UnlockMolotov", [](U& u) -> UpgradeEntity& { return u.unlockMolotov; },
         [](HeadlessGame& g) { return The<SkillButton>(g).Hidden() ? 0.0 : 1.0; }, Change::OneMore},
        {"MolotovCooldown", [](U& u) -> UpgradeEntity& { return u.molotovCooldown; },
         [](HeadlessGame& g) { return static_cast<double>(The<Commander>(g).SkillCooldown()); }, Change::Falls},
        {"MolotovDamage", [](U& u) -> UpgradeEntity& { return u.molotovDamage; },
         MolotovDamage, Change::Rises},
    };
    return cases;
}

// A late day (no day caps left), plenty to pay with, three soldiers to merge or promote, one
// turret standing and one mine of each kind.
SaveData Wealthy() {
    SaveData record;
    record.WaveLevel = 4 * 19 + 1;
    record.Money = 1000000;
    record.Tools = 1000000;
    // The three in slot 1 serve two cases. Merging them adds one soldier to slot 2, and raising
    // the buying level takes soldiers out of slot 1, so that count falls.
    record.SoldierTable = std::vector<int32_t>{1, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The turret damage case reads the first standing turret with at(0), which throws when there
    // is none. The count cases go from one to two.
    record.TurretCount = 1;
    record.ExplosiveMineCount = 1;
    record.FrostMineCount = 1;
    return record;
}

TEST(LevelUpgrades, EveryUpgradeBoughtInTheLevelChangesWhatItsDescriptionSays) {
    for (const UpgradeCase& c : Catalogue()) {
        SCOPED_TRACE(c.name);
        // A fresh game for each case keeps one purchase from shifting the readings or the prices
        // of the next.
        HeadlessGame game{Wealthy()};
        game.LoadLevel();
        game.RunFor(0.1f);
        UpgradeEntity& upgrade = c.upgrade(game.Assets().upgrades);
        // A player buys the phase upgrades during a wave, the others between waves.
        Content::UpgradeAssets& upgrades = game.Assets().upgrades;
        // Compared by address, which works because both sides refer to the entities of this same
        // game.
        const bool phase = &upgrade == &upgrades.fireRate || &upgrade == &upgrades.income ||
                           &upgrade == &upgrades.merge || &upgrade == &upgrades.soldierBuy;
        if (phase) {
            ASSERT_TRUE(TestSupport::TapStartWave(game.Runtime()));
        }
        // Read only after the wave has started, so that a change caused by the start is not taken
        // for the work of the upgrade.
        const double before = c.observe(game);
        const int32_t level = upgrade.Level();
        // A failure here leaves the whole test, so later cases do not run; the expectations below
        // only report and let the loop go on.
        ASSERT_TRUE(TestSupport::BuyThroughTheScreen(game, upgrade)) << "no tap reached " << c.name << "'s button";
        EXPECT_EQ(upgrade.Level(), level + 1) << c.name << " was not bought";
        game.RunFor(1.0f);  // a merge's moves
        const double after = c.observe(game);
        // OneMore is exact, for example 1 turret to 2, or 0.0 to 1.0 when the molotov button stops
        // being hidden. The other two ask only for a direction, so the designers' numbers can
        // change without breaking them.
        switch (c.change) {
            case Change::OneMore: EXPECT_EQ(after, before + 1.0) << c.name; break;
            case Change::Rises: EXPECT_GT(after, before) << c.name; break;
            case Change::Falls: EXPECT_LT(after, before) << c.name; break;
        }
    }
}

// Checks one direction: each upgrade listed by All needs a row in the table. The addresses can be
// compared because both sets come from the same loaded game.
TEST(LevelUpgrades, TheTableCoversTheWholeCatalogue) {
    HeadlessGame game;
    game.LoadLevel();
    std::set<const UpgradeEntity*> covered;
    for (const UpgradeCase& c : Catalogue()) covered.insert(&c.upgrade(game.Assets().upgrades));
    for (const UpgradeEntity* upgrade : game.Assets().upgrades.All())
        EXPECT_TRUE(covered.count(upgrade)) << upgrade->UpgradeName() << " has no case: say what buying it changes";
}

// The first button with the name wins, so the name should be unique among the buttons the search
// returns.
Engine::Button& ButtonNamed(Engine::Runtime& runtime, const std::string& name) {
    for (Engine::Button* button : runtime.FindObjectsOfType<Engine::Button>())
        if (button->GetGameObject().Name() == name) return *button;
    throw std::runtime_error("no button " + name);
}

// Reads the list anew on each call, in its display order, so two results can be compared to see
// whether rows were moved or replaced.
std::vector<UpgradeItem*> Rows(const UIUpgradeListView& list) {
    std::vector<UpgradeItem*> rows;
    for (Engine::RectTransform* rect : list.listView->Items()) rows.push_back(rect->GetComponent<UpgradeItem>());
    return rows;
}

// Each row's button is pressable exactly when its upgrade can be bought now.
void ExpectEveryRowCurrent(const UIUpgradeListView& list, const std::string& when) {
    for (const UpgradeItem* row : Rows(list)) {
        const PreparationUpgradeEntity& upgrade = *row->upgradeEntity;
        const bool buyable = !upgrade.MaxedOut() && !upgrade.Locked() && upgrade.Affordable();
        EXPECT_EQ(row->upgradeButton->button->IsInteractable(), buyable) << upgrade.UpgradeName() << " " << when;
        // The price label is compared only on rows that can be bought; what the others show is
        // left open.
        if (buyable) {
            EXPECT_EQ(row->upgradeButton->moneyText->text, std::to_string(upgrade.Cost())) << upgrade.UpgradeName();
        }
    }
}

TEST(LevelUpgrades, EveryRowOfTheOpenPanelIsCurrentAfterEachPurchaseAndEachArrivalOfTools) {
    SaveData record;
    record.WaveLevel = 4 * 19 + 1;  // day 20: no day caps left
    HeadlessGame game{record};
    game.LoadLevel();
    game.RunFor(0.1f);
    UpgradeListEntityRuntimeSet& base = game.Assets().upgrades.baseUpgrades;
    // Enough for every row, and after the cheapest of them for none.
    int32_t cheapest = INT32_MAX;
    for (const PreparationUpgradeEntity* upgrade : base.Items) cheapest = std::min(cheapest, upgrade->Cost());
    // A free upgrade would stay affordable with no tools left, and the purchase below could not
    // show rows going dead.
    ASSERT_GT(cheapest, 0);
    game.Assets().saveData.AddTools(cheapest);

    ASSERT_TRUE(TestSupport::TapOnceShowing(game.Runtime(), ButtonNamed(game.Runtime(), "UpgradesButton")));
    game.RunFor(0.1f);
    const UIUpgradeListView& list = The<UIUpgradeListView>(game);
    // The search returns the first list view it finds, so the name confirms that it is the one the
    // button opened.
    ASSERT_EQ(list.GetGameObject().Name(), "BaseUpgrades");
    ASSERT_FALSE(list.Hidden());
    const std::vector<UpgradeItem*> rows = Rows(list);
    ASSERT_EQ(rows.size(), base.Items.size());
    ExpectEveryRowCurrent(list, "when opened");

    UpgradeItem& first = *rows.front();
    // Needed before the tap: the tools cover just the cheapest price, so a dearer first row could
    // not be bought.
    ASSERT_EQ(first.upgradeEntity->Cost(), cheapest) << "the cheapest comes first";
    ASSERT_TRUE(TestSupport::TapOnceShowing(game.Runtime(), *first.upgradeButton->button));
    // Holds only when the record starts without tools: the amount added is exactly the amount
    // spent.
    EXPECT_EQ(game.Record().Tools, 0);
    ExpectEveryRowCurrent(list, "after the purchase");
    EXPECT_EQ(Rows(list), rows) << "no row moved";

    game.Assets().saveData.AddTools(1000000);
    // No game time passes after the tools arrive, so the rows have to be refreshed within AddTools
    // itself and not on a later frame.
    ExpectEveryRowCurrent(list, "after tools arrived");
}

}  // namespace
