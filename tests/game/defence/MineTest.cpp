/*
 * Sets mines off in a battle scene and checks blast damage, freezing, the fuse, renewal and the
 * mines' share in the damage estimate. A mine goes from armed to fusing to spent, and Renew makes
 * it armed again. It leaves the armed state when a zombie enters its trigger or when a test calls
 * Detonate, and the blast follows two seconds later. The tests therefore place zombies either on
 * the trigger or in the ring between trigger and blast radius, run the scene past the fuse and
 * read the health lost.
 */
#include "game/defence/ExplosiveMine.h"
#include "game/defence/FrostMine.h"
#include "game/defence/Mine.h"
#include "game/defence/TowerDPS.h"
#include "game/economy/upgrades/ExplosiveMineDamageUpgradeEntity.h"
#include "game/economy/upgrades/FrostMineDurationUpgradeEntity.h"

#include "game/enemies/BattleFixture.h"

#include "engine/physics/PhysicsSystem.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using EnemiesTest::Battle;

// Far more than the blasts here can take, so zombies survive and the health they lost equals the
// damage dealt.
constexpr int32_t kToughHealth = 1'000'000;

// Adds to the battle the two upgrades that mines read their strength from. Both look at the same
// save data, so a test picks a level by writing to saveData before it reads the damage or sets off
// a mine.
struct MineField : Battle {
    ExplosiveMineDamageUpgradeEntity& damage = assets.Create<ExplosiveMineDamageUpgradeEntity>("Upgrades/MineDamage");
    FrostMineDurationUpgradeEntity& frost = assets.Create<FrostMineDurationUpgradeEntity>("Upgrades/FrostDuration");

    MineField() {
        damage.saveData = &saveData;
        frost.saveData = &saveData;
        // Set before a test spawns its zombies, since Taken measures against this starting health.
        unitHealth.SetValue(kToughHealth);
        assets.EnableAll();
    }

    // A mine of type M at `position`, active unless told otherwise.
    template <class M>
    M& Place(glm::vec3 position, bool active = true) {
        auto& object = runtime.CreateGameObject("Mine");
        // Kept inactive while it is put together, so that the mine wakes at the last step with its
        // mask, meshes and upgrade in place.
        object.SetActive(false);
        object.GetTransform().SetPosition(position);
        auto& armed = runtime.CreateGameObject("Armed", &object.GetTransform());
        auto& spent = runtime.CreateGameObject("Detonated", &object.GetTransform());
        M& mine = object.AddComponent<M>();
        mine.damageableLayerMask = Engine::LayerBit(kZombieLayer);
        mine.meshObject = armed;
        mine.detonatedMeshObject = spent;
        // The two kinds have different fields. The branch not taken is discarded at compile time,
        // so each M needs only its own. An M other than ExplosiveMine must have a durationUpgrade.
        if constexpr (std::is_same_v<M, ExplosiveMine>) {
            mine.towerDPS = &towerDPS;
            mine.damageUpgrade = &damage;
        } else {
            mine.durationUpgrade = &frost;
        }
        object.SetActive(active);
        return mine;
    }

    // A zombie that stays where it is put (out of the mine's trigger unless placed in it).
    Zombie& Standing(glm::vec3 position) {
        Zombie& zombie = Spawn(1, position);
        zombie.Stop();
        return zombie;
    }

    // Works only for zombies spawned with kToughHealth, as the constructor arranges.
    static int32_t Taken(const Zombie& zombie) { return kToughHealth - zombie.Health(); }
};

TEST(ExplosiveMine, SplitsItsDamageAmongTheZombiesInTheBlastByIntegerDivision) {
    struct Case {
        int zombies;
        int32_t each;
    };
    // ceil(1.3^3 x 200) = 440 at level 3.
    for (const Case c : {Case{4, 110}, Case{3, 146}, Case{1, 440}}) {
        // Names the number of zombies in a failure message, since the three cases share the same
        // checks.
        SCOPED_TRACE(c.zombies);
        MineField field;
        field.saveData.Data().ExplosiveMineDamageLevel = 3;
        ExplosiveMine& mine = field.Place<ExplosiveMine>({20.0f, 0.0f, 0.0f});
        EXPECT_EQ(mine.Damage(), 440);
        std::vector<Zombie*> zombies;
        // Within the blast (2.5) but outside the trigger (1), so only Detonate sets it off.
        for (int i = 0; i < c.zombies; ++i)
            zombies.push_back(&field.Standing({20.0f + (i % 2 ? 1.8f : -1.8f), 0.0f, i < 2 ? 0.5f : -0.5f}));
        // Ten units from the mine, well outside the blast: it must neither be hurt nor take a
        // share of the damage.
        Zombie& far = field.Standing({30.0f, 0.0f, 0.0f});
        field.Run(0.1f);
        mine.Detonate();
        // Just past the two-second fuse.
        field.Run(2.2f);
        // 440 / 3 is 146.67 and each zombie loses 146, so the two points left over are dealt to
        // nobody.
        for (Zombie* zombie : zombies) EXPECT_EQ(MineField::Taken(*zombie), c.each);
        EXPECT_EQ(MineField::Taken(far), 0);
    }
}

TEST(ExplosiveMine, CountsItsDamageInTheEstimateOnlyWhileActive) {
    MineField field;
    field.towerDPS.Reset();
    field.saveData.Data().ExplosiveMineDamageLevel = 3;
    ExplosiveMine& mine = field.Place<ExplosiveMine>({20.0f, 0.0f, 0.0f}, false);
    // The argument is a number of seconds. An inactive mine adds nothing, however long the time.
    EXPECT_EQ(field.towerDPS.CalculateDamage(10), 0);
    mine.Activate();
    // 440 and not 440 x 10: a mine adds its blast once, not per second.
    EXPECT_EQ(field.towerDPS.CalculateDamage(10), 440);
    mine.Detonate();  // spent mines still count
    field.Run(2.5f);
    EXPECT_EQ(field.towerDPS.CalculateDamage(10), 440);
    mine.Deactivate();
    EXPECT_EQ(field.towerDPS.CalculateDamage(10), 0);
}

TEST(ExplosiveMine, JoinsTheEstimateAgainWhenTheLevelEmptiesItBeforeTheFirstFrame) {
    MineField field;
    ExplosiveMine& mine = field.Place<ExplosiveMine>({20.0f, 0.0f, 0.0f}, false);
    mine.Activate();          // the count upgrade, while the level is prepared
    field.towerDPS.Reset();   // then the estimate starts afresh
    field.Run(0.05f);
    // Level 0 gives the plain 200. A mine counted twice, before and after the reset, would give
    // 400.
    EXPECT_EQ(field.towerDPS.CalculateDamage(10), 200);
}

TEST(FrostMine, FreezesEveryZombieInTheBlastForBasePlusIncreaseTimesLevelSeconds) {
    MineField field;
    field.saveData.Data().FrostMineDurationLevel = 2;
    FrostMine& mine = field.Place<FrostMine>({20.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(mine.Duration(), 7.0f);
    Zombie& a = field.Standing({21.8f, 0.0f, 0.0f});
    Zombie& b = field.Standing({18.2f, 0.0f, 0.0f});
    field.Run(0.1f);
    mine.Detonate();
    // The freeze starts when the fuse ends, two seconds after Detonate, so this stops about 0.05 s
    // into it.
    field.Run(2.05f);
    EXPECT_TRUE(a.Frozen());
    EXPECT_TRUE(b.Frozen());
    // A frost blast takes no health.
    EXPECT_EQ(MineField::Taken(a), 0);
    field.Run(6.85f);  // 6.9 s into the freeze
    EXPECT_TRUE(a.Frozen());
    // About 7.1 s into the freeze, just past the 7 s of level 2.
    field.Run(0.2f);
    EXPECT_FALSE(a.Frozen());
    EXPECT_FALSE(b.Frozen());
}

TEST(Mine, AZombieWalkingInDetonatesItOnceAndItExplodesAfterTheFuse) {
    MineField field;
    ExplosiveMine& mine = field.Place<ExplosiveMine>({20.0f, 0.0f, 0.0f});
    Zombie& first = field.Standing({20.0f, 0.0f, 0.0f});
    // Nobody calls Detonate here: the zombie standing on the trigger sets the mine off within this
    // short run.
    field.Run(0.1f);
    EXPECT_FALSE(mine.Armed());
    EXPECT_TRUE(mine.Fusing());
    // A second zombie steps on the detonated mine during the fuse.
    Zombie& second = field.Standing({20.3f, 0.0f, 0.3f});
    field.Run(1.0f);
    EXPECT_EQ(MineField::Taken(first), 0);  // not yet: the fuse burns 2 s
    // Together with the runs before, 2.6 s since the zombie was placed, so the fuse has burnt out.
    field.Run(1.5f);
    EXPECT_FALSE(mine.Fusing());
    // One blast of 200 over both zombies; a second blast would have doubled it.
    EXPECT_EQ(MineField::Taken(first), 100);
    // It came after the detonation but before the blast, and still takes half: the damage is
    // shared among those in reach when the mine explodes.
    EXPECT_EQ(MineField::Taken(second), 100);
    // Longer than another fuse, with both zombies still on the trigger: a spent mine does not go
    // off again by itself.
    field.Run(3.0f);
    EXPECT_EQ(MineField::Taken(first), 100);
    EXPECT_FALSE(mine.Armed());
}

TEST(Mine, ExplodesTwoSecondsAfterDetonationEvenWhileTheGameIsPaused) {
    MineField field;
    ExplosiveMine& mine = field.Place<ExplosiveMine>({20.0f, 0.0f, 0.0f});
    Zombie& zombie = field.Standing({21.8f, 0.0f, 0.0f});
    field.Run(0.1f);
    // Stops scaled time. The fuse has to count unscaled time to finish, as the blast between 1.9 s
    // and 2.1 s shows.
    field.runtime.GetTime().SetTimeScale(0.0f);
    mine.Detonate();
    field.Run(1.9f);
    EXPECT_EQ(MineField::Taken(zombie), 0);
    field.Run(0.2f);
    EXPECT_EQ(MineField::Taken(zombie), 200);
}

TEST(Mine, RenewArmsASpentMineForAnotherDetonation) {
    MineField field;
    ExplosiveMine& mine = field.Place<ExplosiveMine>({20.0f, 0.0f, 0.0f});
    // The two meshes show the state: one is active while the mine is armed, the other once it is
    // spent.
    auto& armedLook = *mine.meshObject.Get();
    auto& spentLook = *mine.detonatedMeshObject.Get();
    EXPECT_TRUE(armedLook.ActiveSelf());
    EXPECT_FALSE(spentLook.ActiveSelf());
    Zombie& zombie = field.Standing({20.0f, 0.0f, 0.0f});
    field.Run(2.5f);
    EXPECT_EQ(MineField::Taken(zombie), 200);
    EXPECT_FALSE(armedLook.ActiveSelf());
    EXPECT_TRUE(spentLook.ActiveSelf());

    // The zombie still stands on the mine: renewing it makes the trigger report it anew.
    mine.Renew();
    EXPECT_TRUE(mine.Armed());
    EXPECT_TRUE(armedLook.ActiveSelf());
    EXPECT_FALSE(spentLook.ActiveSelf());
    field.Run(2.5f);
    // Health lost adds up over both blasts of 200, with one zombie taking each in full.
    EXPECT_EQ(MineField::Taken(zombie), 400);
}

TEST(Mine, ABlastThatFindsNoZombieStillPlaysItsEffect) {
    MineField field;
    auto& effectTemplate = field.assets.Create<Engine::ObjectTemplate>("Templates/Blast");
    effectTemplate.SetBuilder([](Engine::GameObject& root) { root.SetName("Blast"); });
    auto& effects = field.assets.Create<Tolvane::Core::ObjectPool>("Pools/Blast");
    effects.SetTag("Blast");
    effects.SetTemplate(effectTemplate);
    // The fixture enabled its assets before this template and pool existed, so they need a pass of
    // their own.
    field.assets.EnableAll();
    ExplosiveMine& mine = field.Place<ExplosiveMine>({20.0f, 0.0f, 0.0f});
    mine.visualEffectPool = &effects;
    mine.Detonate();
    field.Run(2.1f);
    // The pool starts empty and makes objects on demand, so a size of one shows that the blast
    // took an effect from it.
    EXPECT_EQ(effects.TotalSize(), 1);
}

}  // namespace
