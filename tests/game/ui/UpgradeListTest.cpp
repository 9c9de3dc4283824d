// The between-days upgrade lists: the order of the rows, what a row shows and sells, and the badge
// of the list buttons.

#include "game/economy/upgrades/BarrierHealthUpgradeEntity.h"
#include "game/economy/upgrades/TowerHealthUpgradeEntity.h"
#include "game/economy/upgrades/TurretDamageUpgradeEntity.h"
#include "game/economy/upgrades/UpgradeListEntityRuntimeSet.h"
#include "game/ui/BaseUpgradesButton.h"
#include "game/ui/UIListView.h"
#include "game/ui/UIUpgradeListView.h"
#include "game/ui/UpgradeButton.h"
#include "game/ui/UpgradeItem.h"

#include "game/economy/upgrades/UpgradeFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Supplies what an upgrade list needs: the set it reads, the template for its rows and a helper
// that fills the set. Upgrades, levels and tools should be in place before View() is called, since
// the first rows are built and sorted there.
struct ListFixture : UpgradeTestSupport::UpgradeFixture {
    UpgradeListEntityRuntimeSet& set = runtime.Assets().Create<UpgradeListEntityRuntimeSet>("Lists/Base");
    Engine::ObjectTemplate& rowTemplate = runtime.Assets().Create<Engine::ObjectTemplate>("Templates/Row");

    ListFixture() {
        // The builder captures nothing and reaches the runtime through the root it is given, so it
        // can run once for each row without depending on the fixture.
        rowTemplate.SetBuilder([](Engine::GameObject& root) {
            Engine::Runtime& rt = root.GetRuntime();
            root.AddComponent<Engine::RectTransform>().Set({0.5f, 1.0f}, {}, {300.0f, 80.0f}, {0.5f, 1.0f});
            auto& canvas = root.AddComponent<Engine::Canvas>();
            auto& buyObject = rt.CreateGameObject("Buy", &root.GetTransform());
            buyObject.AddComponent<Engine::RectTransform>();
            auto& buy = buyObject.AddComponent<UpgradeButton>();
            buy.canvas = buyObject.AddComponent<Engine::Canvas>();
            buy.button = buyObject.AddComponent<Engine::Button>();
            buy.costField = rt.CreateGameObject("Cost", &buyObject.GetTransform());
            buy.infoField = rt.CreateGameObject("Info", &buyObject.GetTransform());
            buy.moneyText = buy.costField->AddComponent<Engine::Text>();
            buy.infoText = buy.infoField->AddComponent<Engine::Text>();
            auto& item = root.AddComponent<UpgradeItem>();
            item.canvas = canvas;
            // The item holds the buy button by reference, and the tests reach prices and clicks
            // through it.
            item.upgradeButton = buy;
            item.nameText = rt.CreateGameObject("Name", &root.GetTransform()).AddComponent<Engine::Text>();
        });
    }

    template <class T>
    T& Listed(const std::string& name, int32_t baseCost) {
        T& upgrade = Make<T>(name);
        upgrade.baseCost = baseCost;
        // The set has to be assigned first, because AddToRuntimeSet() takes no argument and relies
        // on this field. The order of the calls to Listed() becomes the order of the set, which
        // the tie and unsorted checks depend on.
        upgrade.runtimeSet = &set;
        upgrade.AddToRuntimeSet();
        return upgrade;
    }

    UIUpgradeListView& View() {
        Engine::GameObject& object = runtime.CreateGameObject("BaseList");
        object.SetActive(false);
        object.AddComponent<Engine::RectTransform>();
        auto& canvas = object.AddComponent<Engine::Canvas>();
        auto& rows = runtime.CreateGameObject("Rows", &object.GetTransform());
        rows.AddComponent<Engine::RectTransform>();
        auto& view = object.AddComponent<UIUpgradeListView>();
        view.canvas = canvas;
        view.listView = rows.AddComponent<UIListView>();
        view.upgradeEntitySet = &set;
        view.upgradeItemTemplate = &rowTemplate;
        object.SetActive(true);
        // One frame passes before the view is handed over, so that its rows exist when a test
        // looks at them.
        runtime.Frame(TestSupport::kFrame);
        return view;
    }

    static std::vector<std::string> Names(const UIUpgradeListView& view) {
        std::vector<std::string> names;
        // Reads the rows in the order of the list view, not of the set, so the result is what a
        // player would see from top to bottom.
        for (Engine::RectTransform* row : view.listView->Items())
            names.push_back(row->GetComponent<UpgradeItem>()->upgradeEntity->UpgradeName());
        return names;
    }
};

// Three keys are compared in turn. A locked upgrade at 1 still comes last, a maxed one at 2 comes
// after an unaffordable one at 5000, and only then does the price decide, with 30 before 5000.
TEST(UIUpgradeListView, SortsUnlockedThenNotMaxedThenCheaperKeepingTheListOrderForTies) {
    ListFixture f;
    f.saveData.Data().Tools = 1000;
    auto& lockedCheap = f.Listed<TowerHealthUpgradeEntity>("LockedCheap", 1);  // affordable but locked
    lockedCheap.upgradeName = "locked";
    lockedCheap.dayLimits = {{.Day = 5, .Limit = 0}};
    auto& expensive = f.Listed<BarrierHealthUpgradeEntity>("Expensive", 5000);  // unaffordable, unlocked
    expensive.upgradeName = "expensive";
    auto& maxed = f.Listed<TurretDamageUpgradeEntity>("Maxed", 2);
    maxed.upgradeName = "maxed";
    // A limit of 0 is reached at level 0, so this upgrade is maxed out without any purchase.
    maxed.limit = 0;
    auto& tieA = f.Listed<TowerHealthUpgradeEntity>("TieA", 30);
    tieA.upgradeName = "tie A";
    // Both ties cost 30, so only their place in the set can separate them. A sort that is not
    // stable could swap them.
    auto& tieB = f.Listed<BarrierHealthUpgradeEntity>("TieB", 30);
    tieB.upgradeName = "tie B";

    UIUpgradeListView& view = f.View();
    EXPECT_EQ(ListFixture::Names(view),
              (std::vector<std::string>{"tie A", "tie B", "expensive", "maxed", "locked"}));
    // Without sorting, the rows follow the order in which the upgrades were registered above.
    view.RebuildUnsorted();
    EXPECT_EQ(ListFixture::Names(view),
              (std::vector<std::string>{"locked", "expensive", "maxed", "tie A", "tie B"}));
}

TEST(UpgradeItem, ShowsMaxBeforeLockedAndThePriceOtherwise) {
    ListFixture f;
    auto& tower = f.Listed<TowerHealthUpgradeEntity>("Tower", 10);
    tower.limit = 2;
    // The day limit equals the level, as the overall limit does, so both labels would fit and the
    // test shows which one wins.
    tower.dayLimits = {{.Day = 5, .Limit = 2}};
    f.saveData.Data().TowerHealthLevel = 2;  // maxed out and locked
    UIUpgradeListView& view = f.View();
    auto* row = view.listView->Items().at(0)->GetComponent<UpgradeItem>();
    UpgradeButton& buy = *row->upgradeButton;
    EXPECT_EQ(buy.infoText->text, "MAX");
    EXPECT_FALSE(buy.button->IsInteractable());

    // At -1 the upgrade no longer counts as maxed out at level 2, which leaves the day limit to
    // decide.
    tower.limit = -1;
    row->UpdateElement();
    EXPECT_EQ(buy.infoText->text, "Locked");

    tower.dayLimits.clear();
    // The price at level 2 is 10 + 2 * 7 = 24, and the tools are set to 23.
    f.saveData.Data().Tools = 10 + 2 * 7 - 1;
    row->UpdateElement();
    EXPECT_EQ(buy.moneyText->text, "24");
    EXPECT_FALSE(buy.button->IsInteractable()) << "one tool short";
    EXPECT_TRUE(buy.costField->ActiveSelf());
    EXPECT_FALSE(buy.infoField->ActiveSelf());
}

// One click has to pay, raise the level, redraw the row and raise the row's own event, each of
// them once.
TEST(UpgradeItem, AClickBuysALevelRefreshesTheRowAndRaisesOnUpgrade) {
    ListFixture f;
    auto& tower = f.Listed<TowerHealthUpgradeEntity>("Tower", 10);
    // Exactly the price at level 0, so the purchase empties the tools and the row then shows 10 +
    // 7 = 17.
    f.saveData.Data().Tools = 10;
    UIUpgradeListView& view = f.View();
    auto* row = view.listView->Items().at(0)->GetComponent<UpgradeItem>();
    int raised = 0;
    row->onUpgrade.Add([&] { ++raised; });
    row->upgradeButton->button->Press();
    EXPECT_EQ(tower.Level(), 1);
    EXPECT_EQ(f.saveData.Value().Tools, 0);
    EXPECT_EQ(row->upgradeButton->moneyText->text, "17") << "refreshed through OnUpgrade";
    EXPECT_EQ(raised, 1);
    // If Set() added its listeners without dropping the earlier ones, the next click would push
    // raised beyond 2.
    row->Set(tower);  // a second Set must not make a click count twice
    f.saveData.Data().Tools = 17;
    // The tools were written directly, so the row has to be refreshed before its button accepts
    // the press.
    row->UpdateElement();
    row->upgradeButton->button->Press();
    EXPECT_EQ(tower.Level(), 2);
    EXPECT_EQ(raised, 2);
}

TEST(UIUpgradeListView, UpdatingTheRowsRefreshesEachWhereItStands) {
    ListFixture f;
    auto& tower = f.Listed<TowerHealthUpgradeEntity>("Tower", 10);
    tower.upgradeName = "tower";
    auto& barrier = f.Listed<BarrierHealthUpgradeEntity>("Barrier", 20);
    barrier.upgradeName = "barrier";
    f.saveData.Data().Tools = 20;
    UIUpgradeListView& view = f.View();
    // A copy of the row pointers, not a view of the list. A rebuild would make new row objects and
    // a sort would change the order, and either would break the comparison below.
    const std::vector<Engine::RectTransform*> rows = view.listView->Items();
    // With 20 tools both rows could be bought at 10 and 20. Now 10 tools face prices of 31 and 27,
    // so each row has to switch its button off.
    f.saveData.Data().Tools = 10;
    f.saveData.Data().TowerHealthLevel = 3;    // 31 now
    f.saveData.Data().BarrierHealthLevel = 1;  // 27 now: sorted anew it would come first
    view.UpdateRows();
    EXPECT_EQ(view.listView->Items(), rows) << "refreshed where they stand, not rebuilt or sorted again";
    EXPECT_EQ(ListFixture::Names(view), (std::vector<std::string>{"tower", "barrier"}));
    for (Engine::RectTransform* row : rows) {
        const UpgradeButton& buy = *row->GetComponent<UpgradeItem>()->upgradeButton;
        EXPECT_FALSE(buy.button->IsInteractable());
    }
    EXPECT_EQ(rows[0]->GetComponent<UpgradeItem>()->upgradeButton->moneyText->text, "31");
    EXPECT_EQ(rows[1]->GetComponent<UpgradeItem>()->upgradeButton->moneyText->text, "27");
}

// The badge asks whether at least one upgrade in the set can be bought right now. The prices 10
// and 20 let the test move the affordable one from the first upgrade to the second.
TEST(UpgradesButton, TheBadgeShowsWhileSomethingCanBeBought) {
    ListFixture f;
    auto& tower = f.Listed<TowerHealthUpgradeEntity>("Tower", 10);
    f.Listed<BarrierHealthUpgradeEntity>("Barrier", 20);
    Engine::GameObject& object = f.runtime.CreateGameObject("UpgradesButton");
    object.SetActive(false);
    auto& button = object.AddComponent<BaseUpgradesButton>();
    button.canvas = object.AddComponent<Engine::Canvas>();
    Engine::GameObject& badgeObject = f.runtime.CreateGameObject("Badge", &object.GetTransform());
    // The badge sleeps until its canvas is set, and it is activated after the button that refers
    // to it.
    badgeObject.SetActive(false);
    auto& badge = badgeObject.AddComponent<UIElement>();
    badge.canvas = badgeObject.AddComponent<Engine::Canvas>();
    button.notification = badge;
    button.set = &f.set;
    object.SetActive(true);
    badgeObject.SetActive(true);

    // One below the cheaper price of 10, so neither upgrade is within reach.
    f.saveData.Data().Tools = 9;
    button.CheckNotification();
    EXPECT_TRUE(badge.Hidden()) << "everything too expensive";
    f.saveData.Data().Tools = 10;
    button.CheckNotification();
    EXPECT_FALSE(badge.Hidden());
    // The tools stay at 10, so with the first upgrade at its limit only the second is left, and it
    // costs 20.
    tower.limit = 0;
    button.CheckNotification();
    EXPECT_TRUE(badge.Hidden()) << "the affordable one is maxed out";
    // The second upgrade is affordable now, so only the lock can be keeping the badge hidden.
    f.saveData.Data().Tools = 20;
    button.LockNotification();
    button.CheckNotification();
    EXPECT_TRUE(badge.Hidden());
    button.UnlockNotification();
    // The check is repeated after unlocking, and the same 20 tools now bring the badge up.
    button.CheckNotification();
    EXPECT_FALSE(badge.Hidden());

    int real = 0, fake = 0;
    button.openRealPanel.Add([&] { ++real; });
    button.openFakePanel.Add([&] { ++fake; });
    // No tutorial data was assigned to this button, so the check has to cope with the empty field
    // and choose a panel without it.
    button.CheckTutorial();
    EXPECT_EQ(real, 1) << "without tutorial data the real panel opens";
    EXPECT_EQ(fake, 0);
}

}  // namespace
