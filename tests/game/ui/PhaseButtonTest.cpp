// The phase buttons: prices with the money or advert icon, "MAX" and "Locked", the soldier
// button's tower-full, free-soldier and money-crossing cases, the merge button, and the group.

#include "game/economy/upgrades/FireRateUpgradeEntity.h"
#include "game/economy/upgrades/MergeUpgradeEntity.h"
#include "game/economy/upgrades/SoldierBuyUpgradeEntity.h"
#include "game/economy/upgrades/SoldierBuyingLevelUpgradeEntity.h"
#include "game/enemies/WaveStateVariable.h"
#include "game/progression/SoldierUnlockTable.h"
#include "game/ui/MergeButton.h"
#include "game/ui/PhaseButton.h"
#include "game/ui/PhaseButtonGroup.h"
#include "game/ui/SoldierButton.h"

#include "game/economy/upgrades/UpgradeFixture.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Builds phase buttons of any type on top of the upgrade fixture. A button is handed back asleep,
// so a test can still change money, levels and limits before Wake() makes it draw itself for the
// first time.
struct PhaseFixture : UpgradeTestSupport::UpgradeFixture {
    // A button of type T on an inactive object, wired with every field; activate to wake it.
    template <class T>
    T& Button(PhaseUpgradeEntity& upgrade) {
        Engine::GameObject& object = runtime.CreateGameObject("PhaseButton");
        object.SetActive(false);
        auto& button = object.AddComponent<T>();
        button.canvas = object.AddComponent<Engine::Canvas>();
        button.phaseUpgrade = &upgrade;
        button.button = object.AddComponent<Engine::Button>();
        button.infoField = Child(object, "Info");
        button.costField = Child(object, "Cost");
        // The type of button depends on T, so the word template is needed for the compiler to read
        // the angle brackets as template arguments.
        button.infoText = button.infoField->template AddComponent<Engine::Text>();
        button.costText = button.costField->template AddComponent<Engine::Text>();
        button.nameText = Child(object, "Name").template AddComponent<Engine::Text>();
        button.imageMoney = Child(object, "Money");
        button.imageAD = Child(object, "AD");
        return button;
    }
    Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name) {
        return runtime.CreateGameObject(name, &parent.GetTransform());
    }
    // Activation goes through the owning object, so everything else on it, such as the canvas and
    // the engine button, wakes too.
    static void Wake(Engine::Component& component) { component.GetGameObject().SetActive(true); }
};

// Follows one upgrade through both ways of paying: an advert at level 0, then money at level 1.
// The price rises by 7 with the level, from 1500 to 1507.
TEST(PhaseButton, TooLittleMoneyOffersTheAdvertAndAClickAsksForIt) {
    PhaseFixture f;
    f.AddAdControl();
    auto& fireRate = f.Make<FireRateUpgradeEntity>("FireRate");
    fireRate.upgradeName = "Fire Rate";
    fireRate.limit = 10;
    fireRate.baseCost = 1500;
    // One short of the price of 1500, the closest amount that still has to lead to the advert.
    f.saveData.Data().Money = 1499;
    auto& button = f.Button<PhaseButton>(fireRate);
    PhaseFixture::Wake(button);
    EXPECT_EQ(button.nameText->text, "Fire Rate");
    EXPECT_EQ(button.costText->text, "1.5K");
    // Lack of money does not disable this button, since its click is what starts the advert; only
    // the icon tells the two ways of paying apart.
    EXPECT_TRUE(button.button->IsInteractable());
    EXPECT_TRUE(button.imageAD->ActiveSelf());
    EXPECT_FALSE(button.imageMoney->ActiveSelf());

    button.button->Press();
    EXPECT_EQ(f.Ads().ShownCount(Engine::AdvertKind::Rewarded), 1) << "a rewarded video instead of payment";
    EXPECT_EQ(f.saveData.Value().Money, 1499);
    // The level comes when the video has been watched, not on the click, so time has to pass
    // before it is checked.
    f.Run(10.0f);
    EXPECT_EQ(fireRate.Level(), 1) << "the watched video grants the level";
    // 1507 is shown in thousands with two decimals, so 1.507 rounds up to 1.51.
    EXPECT_EQ(button.costText->text, "1.51K") << "refreshed through OnUpgrade";

    // This writes straight into the data, so the test asks for the refresh itself before it looks
    // at the icons.
    f.saveData.Data().Money = 5000;
    button.UpdateElement();
    EXPECT_TRUE(button.imageMoney->ActiveSelf());
    EXPECT_FALSE(button.imageAD->ActiveSelf());
    button.button->Press();
    EXPECT_EQ(fireRate.Level(), 2);
    // The charge is the price at level 1, 1500 + 7, taken before the level goes up to 2.
    EXPECT_EQ(f.saveData.Value().Money, 5000 - 1507);
}

// Level 2 meets the overall limit of 2 and also exceeds the day limit of 1, so both labels would
// apply and the order of the checks decides.
TEST(PhaseButton, AtItsLimitItShowsMaxEvenWhenLockedByDay) {
    PhaseFixture f;
    auto& fireRate = f.Make<FireRateUpgradeEntity>("FireRate");
    fireRate.limit = 2;
    fireRate.dayLimits = {{.Day = 3, .Limit = 1}};
    f.saveData.Data().FireRateLevel = 2;
    auto& button = f.Button<PhaseButton>(fireRate);
    PhaseFixture::Wake(button);
    EXPECT_EQ(button.infoText->text, "MAX");
    EXPECT_FALSE(button.button->IsInteractable());
    EXPECT_TRUE(button.infoField->ActiveSelf());
    EXPECT_FALSE(button.costField->ActiveSelf());
    // With the limit at 5, level 2 is no longer the last one. The day limit of 1 still holds, so
    // the same button now falls through to the second label.
    fireRate.limit = 5;
    button.UpdateElement();
    EXPECT_EQ(button.infoText->text, "Locked");
}

// A soldier button with everything it reads, left asleep for the test to wake. The members are
// initialised in the order they are declared, after the base class, so soldier has to stand above
// button, which is built from it.
struct SoldierFixture : PhaseFixture {
    SoldierBuyingLevelUpgradeEntity& level = Make<SoldierBuyingLevelUpgradeEntity>("SoldierBuyingLevel");
    SoldierBuyUpgradeEntity& soldier = Make<SoldierBuyUpgradeEntity>("SoldierBuy");
    Tolvane::Core::BoolVariable& towerFull = runtime.Assets().Create<Tolvane::Core::BoolVariable>("Variables/Full");
    SoldierButton& button = Button<SoldierButton>(soldier);
    SoldierFixture() {
        soldier.soldierBuyingLevelUpgrade = &level;
        saveData.Data().SoldierBuyingLevel = 1;
        button.saveData = &saveData;
        button.isTowerFull = &towerFull;
        button.freeField = Child(button.GetGameObject(), "Free");
        // The free offer starts switched off, so a test that finds it active knows that the button
        // turned it on.
        button.freeField->SetActive(false);
    }
};

TEST(SoldierButton, AFullTowerShowsMaxWhateverTheMoney) {
    SoldierFixture f;
    f.saveData.Data().Money = 100000;
    PhaseFixture::Wake(f.button);
    EXPECT_TRUE(f.button.button->IsInteractable());
    // No UpdateElement() follows: the button has to react to the variable itself, both when the
    // tower fills and when it has room again.
    f.towerFull.SetValue(true);
    EXPECT_EQ(f.button.infoText->text, "MAX");
    EXPECT_FALSE(f.button.button->IsInteractable());
    f.towerFull.SetValue(false);
    EXPECT_TRUE(f.button.costField->ActiveSelf());
}

TEST(SoldierButton, TooLittleMoneyOffersTheFreeSoldiersOnlyAfterTheTutorial) {
    SoldierFixture f;
    // Half the price of 10, so the soldier cannot be paid for and the tutorial flag alone decides
    // about the free offer.
    f.saveData.Data().Money = 5;
    PhaseFixture::Wake(f.button);
    EXPECT_EQ(f.button.costText->text, "10");
    EXPECT_FALSE(f.button.button->IsInteractable()) << "no advert through its own click";
    EXPECT_FALSE(f.button.freeField->ActiveSelf());
    f.saveData.Data().SoldierBuyingTutorialPassed = true;
    f.button.UpdateElement();
    EXPECT_TRUE(f.button.freeField->ActiveSelf());
    // Money equal to the price is enough: at 10 the free offer goes and the normal purchase opens.
    f.saveData.Data().Money = 10;
    f.button.UpdateElement();
    EXPECT_FALSE(f.button.freeField->ActiveSelf());
    EXPECT_TRUE(f.button.button->IsInteractable());
}

// The offer depends on more than missing money. In each case the button starts with the offer
// showing, then one condition makes buying impossible, and both the label and the offer have to
// follow.
TEST(SoldierButton, TheFreeOfferGoesWithThePriceWhenNoSoldierCanBeBought) {
    struct Case {
        const char* name;
        std::function<void(SoldierFixture&)> makeUnbuyable;
        const char* shown;
    };
    // The limit of 0 is already reached at level 0, which gives "MAX". The day limit of 0 blocks
    // the same level only for the time being, which gives "Locked".
    const Case cases[] = {
        {"a full tower", [](SoldierFixture& f) { f.towerFull.SetValue(true); }, "MAX"},
        {"the last level", [](SoldierFixture& f) { f.soldier.limit = 0; }, "MAX"},
        {"locked for the day", [](SoldierFixture& f) { f.soldier.dayLimits = {{.Day = 5, .Limit = 0}}; }, "Locked"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case keeps a full tower or a changed limit from leaking into the
        // next one.
        SoldierFixture f;
        f.saveData.Data().SoldierBuyingTutorialPassed = true;
        PhaseFixture::Wake(f.button);
        ASSERT_TRUE(f.button.freeField->ActiveSelf()) << "no money: the free soldiers are offered";
        c.makeUnbuyable(f);
        // The limits are plain fields that announce nothing, so the refresh is asked for here for
        // all three cases.
        f.button.UpdateElement();
        EXPECT_EQ(f.button.infoText->text, c.shown) << c.name;
        EXPECT_FALSE(f.button.freeField->ActiveSelf()) << c.name << ": no offer of soldiers that cannot be placed";
    }
}

// The event marks a crossing from below the price to the price or above, not the state of having
// enough. The balance runs 0, 9, 10, 15, 5, 15, and only the steps 9 to 10 and 5 to 15 count.
TEST(SoldierButton, RaisesOnceWhenTheMoneyCrossesThePriceUpwards) {
    SoldierFixture f;
    PhaseFixture::Wake(f.button);
    int raised = 0;
    f.button.onSoldierCanBeBought.Add([&] { ++raised; });
    f.saveData.AddMoney(9);
    EXPECT_EQ(raised, 0);
    f.saveData.AddMoney(1);  // exactly the price of 10
    EXPECT_EQ(raised, 1);
    // From 10 to 15 the soldier was affordable before and after, so nothing is raised.
    f.saveData.AddMoney(5);
    EXPECT_EQ(raised, 1);
    f.saveData.AddMoney(-10);
    f.saveData.AddMoney(10);
    EXPECT_EQ(raised, 2);
    // The balance drops to 5 and climbs to 15 once more, the same crossing that counted a moment
    // ago, but now with the button asleep.
    f.button.GetGameObject().SetActive(false);
    f.saveData.AddMoney(-10);
    f.saveData.AddMoney(10);
    EXPECT_EQ(raised, 2) << "it listens only while active";
}

TEST(MergeButton, ShowsThePriceOnlyForAMergeTheCampaignHasUnlocked) {
    PhaseFixture f;
    auto& merge = f.Make<MergeUpgradeEntity>("Merge");
    auto& canMerge = f.runtime.Assets().Create<Tolvane::Core::IntVariable>("Variables/CanMergeLevel");
    auto& table = f.runtime.Assets().Create<SoldierUnlockTable>("Tables/Unlocks");
    table.zoneManager = &f.zones;
    // Each entry pairs a day with a soldier level. On day 2 the entry for day 1 applies and the
    // one for day 3 does not yet, so the last unlocked level is 2.
    table.entities = {{1, 2}, {3, 3}};
    f.zones.Day = 2;  // the last unlocked level is 2
    const int32_t unlocked = table.GetLastUnlockedSoldierLevel();

    Engine::GameObject& object = f.runtime.CreateGameObject("Merge");
    object.SetActive(false);
    auto& button = object.AddComponent<MergeButton>();
    button.canvas = object.AddComponent<Engine::Canvas>();
    button.phaseUpgrade = &merge;
    button.saveData = &f.saveData;
    button.button = object.AddComponent<Engine::Button>();
    button.moneyField = f.Child(object, "Money");
    button.lockedField = f.Child(object, "Locked");
    button.moneyText = button.moneyField->AddComponent<Engine::Text>();
    button.canMergeLevel = &canMerge;
    button.soldierUnlockTable = &table;
    // A merge level equal to the last unlocked one counts as locked. It is set before activation,
    // so the first drawing already shows the locked field.
    canMerge.SetInitialValue(unlocked);
    object.SetActive(true);
    EXPECT_TRUE(button.Hidden()) << "hidden whenever activated";
    EXPECT_FALSE(button.button->IsInteractable());
    EXPECT_TRUE(button.lockedField->ActiveSelf());

    // One below the last unlocked level is the highest value that is allowed, here 1 against 2.
    canMerge.SetValue(unlocked - 1);
    f.saveData.Data().Money = 10;
    // Activation left the button hidden, so it appears only on this call, which also brings its
    // price and fields up to date.
    button.Show();
    EXPECT_FALSE(button.Hidden());
    EXPECT_EQ(button.moneyText->text, "10");
    EXPECT_TRUE(button.button->IsInteractable());
    EXPECT_TRUE(button.moneyField->ActiveSelf());
    EXPECT_FALSE(button.lockedField->ActiveSelf());
    // One short of the price of 10 disables the button; unlike the plain phase button, it offers
    // no advert in place of money.
    f.saveData.Data().Money = 9;
    button.UpdateElement();
    EXPECT_FALSE(button.button->IsInteractable());
}

// Show() is only a request: the group checks the wave state first. The log line is written in both
// cases, so a refused request can still be traced.
TEST(PhaseButtonGroup, ShowsOnlyDuringAWaveAndLogsEveryRequest) {
    PhaseFixture f;
    auto& state = f.runtime.Assets().Create<WaveStateVariable>("Variables/WaveState");
    Engine::GameObject& object = f.runtime.CreateGameObject("Group");
    object.SetActive(false);
    auto& group = object.AddComponent<PhaseButtonGroup>();
    group.canvas = object.AddComponent<Engine::Canvas>();
    group.waveState = &state;
    object.SetActive(true);
    // Starts from a known hidden state, so the first Show() proves a refusal and the second a real
    // change.
    group.Hide();
    state.SetValue(WaveController::WaveState::CLEARED);
    group.Show();
    EXPECT_TRUE(group.Hidden());
    EXPECT_TRUE(f.log.Contains(Engine::LogLevel::Info, "PhaseButton CLEARED"));
    state.SetValue(WaveController::WaveState::STARTED);
    group.Show();
    EXPECT_FALSE(group.Hidden());
    EXPECT_TRUE(f.log.Contains(Engine::LogLevel::Info, "PhaseButton STARTED"));
}

}  // namespace
