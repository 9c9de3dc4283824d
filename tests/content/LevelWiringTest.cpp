// What the level scene's wiring makes happen between the battle's parts, seen where a player sees
// it: a mine laid again, a throw cut short by the level's end, a price that follows an upgrade.

#include "game/defence/Commander.h"
#include "game/defence/ExplosiveMine.h"
#include "game/defence/Gun.h"
#include "game/defence/SkillButton.h"
#include "game/defence/Tower.h"
#include "game/economy/MoneyField.h"
#include "game/enemies/WaveController.h"
#include "game/enemies/Zombie.h"
#include "game/ui/SoldierButton.h"

#include "support/PlayedLevel.h"
#include "support/ScreenPurchases.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using TestSupport::PlayedLevel;

// The running wave ends as if its last zombie had died.
void ClearTheWave(PlayedLevel& level) {
    WaveController& waves = level.One<WaveController>();
    // Spawning stops first, so that no further zombie of this wave comes after it has been
    // declared cleared.
    waves.StopSpawning();
    waves.OnWaveCleared();
}

TEST(LevelWiring, AMineSpentInOneWaveIsLaidAgainAtTheNext) {
    SaveData record;
    record.ExplosiveMineCount = 1;
    // The table is indexed by soldier level, so the 3 at index 1 puts three level-1 soldiers on
    // the tower.
    record.SoldierTable = std::vector<int32_t>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    PlayedLevel level{record};
    ExplosiveMine& mine = level.One<ExplosiveMine>();
    ASSERT_TRUE(mine.Armed());
    ASSERT_TRUE(level.StartWave());
    // A zombie steps on it.
    Zombie& zombie = *level.game.Assets().battle->zombiePool->Get<Zombie>(mine.GetTransform().Position(),
                                                                          glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    zombie.SetLevel(1);
    // Both conditions are needed: a mine that is no longer armed may still be burning its fuse.
    ASSERT_TRUE(level.game.RunUntil([&] { return !mine.Armed() && !mine.Fusing(); }, 10.0f)) << "the mine went off";
    ClearTheWave(level);
    // A second of play shows that the cleared wave by itself does not lay the mine again; that
    // waits for the next start.
    level.game.RunFor(1.0f);
    EXPECT_FALSE(mine.Armed()) << "spent until the next wave";
    ASSERT_TRUE(level.StartWave());
    EXPECT_TRUE(mine.Armed()) << "the next wave finds the spent mine still spent";
}

TEST(LevelWiring, TheLevelsEndAndTheTowersFallCutTheCommandersThrowShortAndGiveHisGunBack) {
    // Each pass builds its own level, so the first ending leaves nothing behind for the second.
    for (const bool towerFalls : {false, true}) {
        SCOPED_TRACE(towerFalls ? "the tower falls" : "the level ends");
        SaveData record;
        record.MolotovUnlocked = true;
        record.SoldierTable = std::vector<int32_t>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        PlayedLevel level{record};
        Commander& commander = level.One<Commander>();
        ASSERT_TRUE(level.StartWave());
        ASSERT_TRUE(level.game.RunUntil([&] { return !level.Zombies().empty(); }, 10.0f));
        Engine::Button& fire = *level.One<SkillButton>().button;
        ASSERT_TRUE(level.game.RunUntil([&] { return level.Reachable(fire); }, 2.0f)) << "the molotov is offered";
        ASSERT_TRUE(level.Tap(fire));
        // Without a throw in progress the checks below would hold with nothing cut short.
        ASSERT_TRUE(commander.Throwing());
        if (towerFalls) {
            Tower& tower = level.One<Tower>();
            // One hit of the tower's whole health fells it. No game time runs after either ending,
            // so the throw must be cut within the call itself, and in this case before the level
            // finishes.
            tower.Hit(tower.Health());
        } else {
            level.game.Assets().levelManager.FinishLevel(false);  // as the tower's fall does, 3 s later
        }
        EXPECT_FALSE(commander.Throwing()) << "the commander throws on behind the lose screen";
        EXPECT_FALSE(commander.UsingSkill());
        EXPECT_TRUE(commander.GetGun()->GetGameObject().ActiveInHierarchy()) << "the gun stays put away";
    }
}

TEST(LevelWiring, TheSoldierButtonShowsTheNewPriceAfterTheSoldierLevelIsBought) {
    SaveData record;
    // There are four waves to a day: 4 * 19 + 1 = 77 is the first wave of day 20.
    record.WaveLevel = 4 * 19 + 1;  // day 20: no day caps left
    record.Money = 100000;
    record.Tools = 100000;
    record.SoldierTable = std::vector<int32_t>(13, 0);  // none to promote: no new-soldier screen
    PlayedLevel level{record};
    level.game.RunFor(0.5f);
    Content::UpgradeAssets& upgrades = level.game.Assets().upgrades;
    const int32_t before = upgrades.soldierBuy.Cost();
    ASSERT_TRUE(TestSupport::BuyFromUpgradesPanel(level.game, upgrades.soldierBuyingLevel.UpgradeName()));
    // Had the price stayed the same, a label that was never refreshed would pass the last check.
    ASSERT_NE(upgrades.soldierBuy.Cost(), before) << "the soldier level sets the soldier's price";
    ASSERT_TRUE(level.Tap("Close", "UpgradesPanel"));
    ASSERT_TRUE(level.StartWave());
    // The expected text goes through the game's own number format, so the check is on the price
    // and not on how it is written.
    EXPECT_EQ(level.One<SoldierButton>().costText->text, MoneyField::numberFormat(upgrades.soldierBuy.Cost()));
}

}  // namespace
