/*
 * Plays the commander's molotov skill through: finding a target, the timed throw, the cooldown,
 * the fire and the button. The fixture adds a commander with a recording gun, a molotov pool and a
 * button to the battle it extends, and pressing the button calls UseSkill. Commander and button
 * share one cooldown variable, so a test can read it to follow both. Tests let simulated time pass
 * with Run and then check targets, hand, gun and lost health. The molotov tests leave the
 * commander out and take a molotov straight from the pool.
 */
#include "game/defence/Commander.h"
#include "game/defence/Molotov.h"
#include "game/defence/SkillButton.h"
#include "game/economy/upgrades/CommanderDamageUpgradeEntity.h"
#include "game/economy/upgrades/MolotovDamageUpgradeEntity.h"

#include "game/defence/DefenceDoubles.h"
#include "game/enemies/BattleFixture.h"
#include "support/SoundRig.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <functional>

namespace {

using EnemiesTest::Battle;
using Engine::LogLevel;

// Large enough for a zombie to outlive the fire and the gun, so damage can be read as lost health:
// the strongest fire below takes only 12 x 23 = 276.
constexpr int32_t kToughHealth = 1'000'000;

// The references and pointers own nothing: the assets and scene objects belong to the stores
// inherited from Battle. The references are bound before the constructor body runs, which then
// wires the assets together and fills in the pointers.
struct Skill : Battle {
    Tolvane::Core::FloatVariable& percent = assets.Create<Tolvane::Core::FloatVariable>("Variables/SkillCooldown");
    MolotovDamageUpgradeEntity& molotovDamage = assets.Create<MolotovDamageUpgradeEntity>("Upgrades/MolotovDamage");
    CommanderDamageUpgradeEntity& commanderDamage =
        assets.Create<CommanderDamageUpgradeEntity>("Upgrades/CommanderDamage");
    Engine::ObjectTemplate& molotovTemplate = assets.Create<Engine::ObjectTemplate>("Templates/Molotov");
    Tolvane::Core::ObjectPool& molotovs = assets.Create<Tolvane::Core::ObjectPool>("Pools/Molotov");
    Commander* commander = nullptr;
    Engine::Transform* hand = nullptr;
    DefenceDoubles::RecordingGun* gun = nullptr;
    SkillButton* skillButton = nullptr;

    Skill() {
        molotovDamage.saveData = &saveData;
        commanderDamage.saveData = &saveData;
        unitHealth.SetValue(kToughHealth);
        // Runs when the pool builds a molotov, and captures this, so the fixture must outlive the
        // pool's use. The bottle is a separate child because landing hides it while the root stays
        // active to burn.
        molotovTemplate.SetBuilder([this](Engine::GameObject& root) {
            root.SetName("Molotov");
            auto& bottle = runtime.CreateGameObject("Bottle", &root.GetTransform());
            auto& molotov = root.AddComponent<Molotov>();
            molotov.meshObject = bottle;
            molotov.damageUpgrade = &molotovDamage;
            molotov.damageableLayerMask = Engine::LayerBit(kZombieLayer);
        });
        molotovs.SetTag("Molotov");
        molotovs.SetTemplate(molotovTemplate);
        // Comes after the save data, tag and template are assigned, so the assets are enabled
        // fully wired.
        assets.EnableAll();

        auto& object = runtime.CreateGameObject("Commander");
        // Kept inactive until its fields are set, so that activation finds the references in
        // place. The button below is built the same way.
        object.SetActive(false);
        object.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
        // No field of the commander is given the gun; being its child is the only link made here.
        auto& gunObject = runtime.CreateGameObject("Gun", &object.GetTransform());
        gun = &gunObject.AddComponent<DefenceDoubles::RecordingGun>();
        hand = &runtime.CreateGameObject("Hand", &object.GetTransform()).GetTransform();
        hand->SetLocalPosition({0.3f, 1.0f, 0.0f});
        commander = &object.AddComponent<Commander>();
        commander->waveState = &waveState;
        commander->targetableZombieSet = &zombieSet;
        commander->towerDPS = &towerDPS;
        commander->throwableWeaponPool = &molotovs;
        commander->remainingCooldownPercent = &percent;
        // A molotov hangs under this transform from the moment it is taken until it is thrown,
        // which is what InHand looks at.
        commander->throwableContainer = *hand;
        commander->saveData = &saveData;
        commander->damageUpgrade = &commanderDamage;
        object.SetActive(true);

        auto& buttonObject = runtime.CreateGameObject("SkillButton");
        buttonObject.SetActive(false);
        auto& canvas = buttonObject.AddComponent<Engine::Canvas>();
        auto& fill = runtime.CreateGameObject("Fill", &buttonObject.GetTransform()).AddComponent<Engine::Image>();
        auto& button = buttonObject.AddComponent<Engine::Button>();
        skillButton = &buttonObject.AddComponent<SkillButton>();
        skillButton->canvas = canvas;
        skillButton->button = button;
        skillButton->cooldownLayer = fill;
        // The same variable the commander was given: it is the only path by which the button
        // learns of the cooldown.
        skillButton->remainingCooldownPercent = &percent;
        skillButton->saveData = &saveData;
        buttonObject.SetActive(true);
        button.OnClick().Add(*commander, &Commander::UseSkill);
        Run(0.05f);
    }

    // Stopped at once, so the zombie stays at the given position and distances to it can be worked
    // out beforehand. A zombie from Spawn alone walks on.
    Zombie& Standing(glm::vec3 position) {
        Zombie& zombie = Spawn(1, position);
        zombie.Stop();
        return zombie;
    }
    // Null when the hand is empty, both before the molotov is taken and after it is thrown. Keep
    // the pointer before the throw if the molotov is needed later.
    Molotov* InHand() const {
        return hand->ChildCount() > 0 ? hand->GetChild(0).GetGameObject().GetComponent<Molotov>() : nullptr;
    }
    Engine::Button& Button() const { return *skillButton->button.Get(); }
    // Holds only for zombies spawned with the fixture's health value, since it subtracts from that
    // constant.
    static int32_t Taken(const Zombie& zombie) { return kToughHealth - zombie.Health(); }
    static float Distance(glm::vec3 a, glm::vec3 b) { return glm::length(a - b); }
};

TEST(Commander, CooldownFallsLinearlyOverThirtyMinusTwoSecondsPerLevel) {
    Skill skill;
    // 30 - 2 x 5 = 20 s. The level changes after the commander is already active, so the cooldown
    // has to be worked out from the save data when asked for.
    skill.saveData.Data().MolotovCooldownLevel = 5;
    EXPECT_FLOAT_EQ(skill.commander->SkillCooldown(), 20.0f);
    // Without a zombie the skill would not start, and no cooldown with it.
    skill.Standing({12.0f, 0.0f, 0.0f});
    skill.Button().Press();
    EXPECT_FLOAT_EQ(skill.percent.Value(), 1.0f);
    EXPECT_FALSE(skill.Button().IsInteractable());
    skill.Run(5.0f);
    EXPECT_NEAR(skill.percent.Value(), 0.75f, 0.01f);
    skill.Run(5.0f);
    EXPECT_NEAR(skill.percent.Value(), 0.5f, 0.01f);
    EXPECT_NEAR(skill.skillButton->cooldownLayer.Get()->fillAmount, 0.5f, 0.01f);
    // 19.8 s of 20 have passed: about 0.01 is left and the button must still be locked. The next
    // 0.3 s cross the end.
    skill.Run(9.8f);
    EXPECT_GT(skill.percent.Value(), 0.0f);
    EXPECT_FALSE(skill.Button().IsInteractable());
    skill.Run(0.3f);
    EXPECT_EQ(skill.percent.Value(), 0.0f);
    EXPECT_FALSE(skill.commander->CoolingDown());
    EXPECT_TRUE(skill.Button().IsInteractable());
}

TEST(Commander, StopCooldownMakesTheSkillReadyAtOnceAndForGood) {
    Skill skill;
    skill.Standing({12.0f, 0.0f, 0.0f});
    skill.commander->UseSkill();
    skill.Run(4.0f);
    skill.commander->StopCooldown();
    EXPECT_EQ(skill.percent.Value(), 0.0f);
    EXPECT_TRUE(skill.Button().IsInteractable());
    // At level 0 the cooldown lasts 30 s, so one still running would show about 0.53 after these
    // 14 s instead of 0.
    skill.Run(10.0f);
    EXPECT_EQ(skill.percent.Value(), 0.0f);
    // Stopping when none runs only sets the value.
    skill.commander->StopCooldown();
    EXPECT_EQ(skill.percent.Value(), 0.0f);
    EXPECT_EQ(skill.log.Count(LogLevel::Error, "TolTween remove Error"), 0u);
}

TEST(Commander, ADestroyedCommanderLeavesTheSkillReady) {
    Skill skill;
    skill.Standing({12.0f, 0.0f, 0.0f});
    skill.commander->UseSkill();
    skill.Run(3.0f);
    // The variable is an asset and outlives the commander. 3 s into a 30 s cooldown it stands near
    // 0.9, and left there it would keep the button locked with nobody to count it down.
    skill.runtime.Destroy(skill.commander->GetGameObject());
    skill.Run(1.0f);
    EXPECT_EQ(skill.percent.Value(), 0.0f);
    // A second look, in case something still running writes to the variable after the reset.
    skill.Run(5.0f);
    EXPECT_EQ(skill.percent.Value(), 0.0f);
}

TEST(Commander, ThrowsInStepsAndLandsTheMolotovWhereTheZombieWas) {
    Skill skill;
    Zombie& zombie = skill.Standing({12.0f, 0.0f, 0.0f});
    skill.waveState.SetValue(WaveController::WaveState::STARTED);
    skill.commander->StartTargeting();
    skill.Run(0.1f);
    // The checks after UseSkill mean something only if a target was held before it.
    ASSERT_EQ(skill.commander->Target(), &zombie);

    const glm::vec3 seen = zombie.GetTransform().Position();
    skill.commander->UseSkill();
    // The position is kept although the target itself is dropped in the same call; the throw aims
    // by it until the zombie is locked again.
    EXPECT_EQ(skill.commander->LastKnownTargetPosition(), seen);
    EXPECT_TRUE(skill.commander->UsingSkill());
    EXPECT_EQ(skill.commander->Target(), nullptr);
    EXPECT_FALSE(skill.commander->Shooting());
    EXPECT_FALSE(skill.gun->GetGameObject().ActiveSelf());
    // By now the molotov has been taken from the pool into the hand and the zombie is the target
    // again, this time to throw at and not to shoot.
    skill.Run(0.35f);
    Molotov* molotov = skill.InHand();
    ASSERT_NE(molotov, nullptr);
    EXPECT_EQ(skill.commander->Target(), &zombie);
    skill.Run(0.55f);  // 0.9 s
    EXPECT_FALSE(skill.log.Contains(LogLevel::Info, "Throw"));
    skill.Run(0.1f);   // 1.0 s
    EXPECT_TRUE(skill.log.Contains(LogLevel::Info, "Throw"));
    EXPECT_EQ(skill.InHand(), nullptr);
    EXPECT_TRUE(molotov->Flying());
    EXPECT_FALSE(skill.gun->GetGameObject().ActiveSelf());
    skill.Run(0.3f);   // 1.3 s
    // The gun is back before the throw has ended, so the shots must be held back by the throw
    // itself and not by the gun being inactive.
    EXPECT_TRUE(skill.gun->GetGameObject().ActiveSelf());
    EXPECT_TRUE(skill.commander->UsingSkill());
    EXPECT_TRUE(skill.gun->shots.empty());
    skill.Run(0.4f);   // 1.7 s: over; the commander drops its target and looks again
    EXPECT_FALSE(skill.commander->UsingSkill());
    EXPECT_FALSE(skill.commander->Throwing());
    skill.Run(0.8f);   // 2.5 s: landed
    // The zombie stood still, so the place first seen is also the landing place.
    EXPECT_LT(Skill::Distance(molotov->GetTransform().Position(), seen), 0.01f);
    EXPECT_TRUE(molotov->Burning());
    EXPECT_GT(Skill::Taken(zombie), 0);
    EXPECT_EQ(skill.commander->Target(), &zombie);  // found again by the new look
}

TEST(Commander, ATargetDyingMidThrowStillGetsTheMolotovWhereItDied) {
    Skill skill;
    // Has to keep walking: the test needs the place where it was first seen and the place where it
    // dies to differ.
    Zombie& zombie = skill.Spawn(1, {15.0f, 0.0f, 0.0f});  // walking towards the tower
    skill.waveState.SetValue(WaveController::WaveState::STARTED);
    skill.Run(0.1f);
    skill.commander->UseSkill();
    const glm::vec3 seen = skill.commander->LastKnownTargetPosition();
    skill.Run(0.5f);
    const glm::vec3 diedAt = zombie.GetTransform().Position();
    // Guards the last check: with the two places over 0.2 apart, landing within 0.01 of one cannot
    // be mistaken for landing at the other.
    ASSERT_GT(Skill::Distance(seen, diedAt), 0.2f);
    // Far more than its 1,000,000 health, so one hit kills it. At 0.5 s the molotov is in the hand
    // but not yet thrown.
    zombie.Hit(INT32_MAX);
    EXPECT_EQ(skill.commander->Target(), nullptr);
    // Death clears the target but moves the remembered position to where the zombie fell, and the
    // throw uses that.
    EXPECT_EQ(skill.commander->LastKnownTargetPosition(), diedAt);
    Molotov* molotov = skill.InHand();
    ASSERT_NE(molotov, nullptr);
    skill.Run(1.2f);  // 1.8 s: the throw is over
    EXPECT_FALSE(skill.commander->UsingSkill());
    EXPECT_FALSE(skill.commander->Targeting());
    EXPECT_EQ(skill.commander->Target(), nullptr);
    skill.Run(0.8f);  // landed
    EXPECT_LT(Skill::Distance(molotov->GetTransform().Position(), diedAt), 0.01f);
}

TEST(Commander, UsingTheSkillWithNoZombieThrowsNothingAndSpendsNothing) {
    Skill skill;
    skill.waveState.SetValue(WaveController::WaveState::STARTED);
    skill.commander->StartTargeting();
    skill.commander->UseSkill();
    EXPECT_FALSE(skill.commander->UsingSkill());
    EXPECT_FALSE(skill.commander->CoolingDown());
    EXPECT_EQ(skill.percent.Value(), 0.0f);
    EXPECT_TRUE(skill.commander->Targeting());
    EXPECT_TRUE(skill.gun->GetGameObject().ActiveSelf());
    skill.Run(2.0f);
    // The pool has not built a single molotov, so the missing target is noticed before one is
    // asked for.
    EXPECT_EQ(skill.molotovs.TotalSize(), 0);
    EXPECT_TRUE(skill.Button().IsInteractable());
}

TEST(Commander, HoldsItsFireWhileThrowingEvenWhenToldToLookMeanwhile) {
    Skill skill;
    Zombie& zombie = skill.Standing({12.0f, 0.0f, 0.0f});
    skill.waveState.SetValue(WaveController::WaveState::STARTED);
    skill.commander->UseSkill();
    skill.commander->StartTargeting();  // what a wave starting now does to every idle shooter
    // Looking in the middle of a throw may set a target, but must neither open fire nor stop the
    // throw.
    EXPECT_EQ(skill.commander->Target(), &zombie);
    // Still inside the throw, which lasts between 1.3 and 1.7 s after the thrower's start-up
    // checks above, and after the molotov has left the hand.
    skill.Run(1.5f);
    EXPECT_TRUE(skill.gun->shots.empty());
    EXPECT_TRUE(skill.log.Contains(LogLevel::Info, "Throw"));
    skill.Run(1.5f);  // the throw is over: it shoots again
    EXPECT_FALSE(skill.gun->shots.empty());
}

TEST(Commander, CancelThrowingGivesTheGunBackAndLooksAgain) {
    Skill skill;
    Zombie& zombie = skill.Standing({12.0f, 0.0f, 0.0f});
    skill.waveState.SetValue(WaveController::WaveState::STARTED);
    skill.commander->CancelThrowing();  // none runs: nothing
    skill.commander->UseSkill();
    // Half way: the molotov is in the hand, but the release near 1 s has not come.
    skill.Run(0.5f);
    ASSERT_NE(skill.commander->Target(), nullptr);
    skill.commander->CancelThrowing();
    EXPECT_FALSE(skill.commander->Throwing());
    EXPECT_FALSE(skill.commander->UsingSkill());
    EXPECT_TRUE(skill.gun->GetGameObject().ActiveSelf());
    // The throw's lock is dropped and a fresh look finds the zombie at once, now to shoot it.
    EXPECT_EQ(skill.commander->Target(), &zombie);
    EXPECT_TRUE(skill.commander->Shooting());
    EXPECT_NE(skill.InHand(), nullptr);  // the molotov stays in the hand
    EXPECT_FALSE(skill.log.Contains(LogLevel::Info, "Throw"));
}

TEST(Commander, GunDamageGrowsWithTheCommanderDamageLevel) {
    struct Case {
        int32_t level;
        int32_t damage;  // ceil(10 x 0.5 x 1.4^level)
    };
    // 5 x 1.4^2 = 9.8 rounds up to 10, and 5 x 1.4^3 = 13.72 to 14.
    for (const Case c : {Case{0, 5}, Case{2, 10}, Case{3, 14}}) {
        Skill skill;
        skill.saveData.Data().CommanderDamageLevel = c.level;
        // The level was changed after the commander became active, so the gun has to be told
        // again.
        skill.commander->UpdateGunDamage();
        EXPECT_EQ(skill.gun->BaseDamage, c.damage) << c.level;
        // The reported figure stays at 10 whatever the level; only the gun's damage grows.
        EXPECT_FLOAT_EQ(skill.commander->GetDPS(), 10.0f);
    }
}

TEST(Molotov, DealsItsDamageEveryHalfSecondForTwelveTicksThenGoesBack) {
    struct Case {
        int32_t level;
        int32_t perTick;  // ceil(2.14^level x 5)
    };
    // 5 x 2.14 = 10.7 rounds up to 11, and 5 x 2.14^2 = 22.9 to 23.
    for (const Case c : {Case{0, 5}, Case{1, 11}, Case{2, 23}}) {
        SCOPED_TRACE(c.level);
        Skill skill;
        skill.saveData.Data().MolotovDamageLevel = c.level;
        Zombie& inFire = skill.Standing({10.0f, 0.0f, 0.0f});
        Zombie& outside = skill.Standing({10.0f, 0.0f, 5.0f});
        // The fire lies 1 unit from the first zombie and 4 from the second, so only the first is
        // in reach.
        Molotov* molotov = skill.molotovs.Get<Molotov>({10.0f, 0.0f, 1.0f}, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
        ASSERT_NE(molotov, nullptr);
        // This amount is dealt per tick, and ticks come twice a second: level 0 takes 10 health a
        // second and 12 x 5 = 60 in all.
        EXPECT_EQ(molotov->DamagePerSecond(), c.perTick);
        skill.Run(0.05f);
        // Called directly in place of a flight, so the fire starts at a known moment and place.
        molotov->OnReached();
        EXPECT_FALSE(molotov->meshObject.Get()->ActiveSelf());
        EXPECT_EQ(Skill::Taken(inFire), c.perTick);  // the first tick at once
        // With the first tick at the landing, the twelfth falls at 11 x 0.5 = 5.5 s. The fire is
        // still burning at 5.7 s and gone by 6.5 s.
        skill.Run(5.7f);
        EXPECT_TRUE(molotov->Burning());
        skill.Run(0.8f);
        EXPECT_FALSE(molotov->GetGameObject().ActiveSelf());
        EXPECT_EQ(molotov->Ticks(), 12);
        EXPECT_EQ(Skill::Taken(inFire), 12 * c.perTick);
        EXPECT_EQ(Skill::Taken(outside), 0);
        EXPECT_EQ(skill.molotovs.QueuedCount(), 1u);
    }
}

// The fire's sounds: the bottle cracks once at the landing, the fire sounds while it burns; what
// puts the fire out silences it, and only burning out or the level's end gives the molotov back.
TEST(Molotov, TheFireSoundsWhileItBurnsAndWhateverPutsItOutSilencesIt) {
    struct Case {
        const char* name;
        // Called right after the landing; it lets the fire burn as long as the case needs, then
        // ends it.
        std::function<void(Skill&, Molotov&)> putOut;
        int32_t ticks;
        bool backInThePool;
    };
    // Ticks fall at 0 and 0.5 s, so putting the fire out at 0.75 s leaves exactly 2.
    const Case cases[] = {
        {"burnt out", [](Skill& skill, Molotov&) { skill.Run(6.5f); }, 12, true},
        {"StopBurning", [](Skill& skill, Molotov& molotov) { skill.Run(0.75f); molotov.StopBurning(); }, 2, false},
        {"the level's end", [](Skill& skill, Molotov& molotov) { skill.Run(0.75f); molotov.OnLevelFinished(); }, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Skill skill;
        TestSupport::SoundRig sounds{skill.runtime};
        Zombie& inFire = skill.Standing({10.0f, 0.0f, 0.0f});
        Molotov* molotov = skill.molotovs.Get<Molotov>({10.0f, 0.0f, 1.0f}, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
        ASSERT_NE(molotov, nullptr);
        molotov->crackSound = &sounds.Make("crack");
        molotov->burningSound = &sounds.Make("burning", true);
        molotov->soundManager = &sounds.manager;
        skill.Run(0.05f);
        molotov->OnReached();
        EXPECT_EQ(sounds.Playing("crack").size(), 1u);
        EXPECT_EQ(sounds.Playing("burning").size(), 1u);

        c.putOut(skill, *molotov);
        EXPECT_FALSE(molotov->Burning());
        EXPECT_TRUE(sounds.Playing("burning").empty()) << "silenced";
        const int32_t taken = Skill::Taken(inFire);
        // Four tick periods, enough for a tick that was not cancelled to show.
        skill.Run(2.0f);
        EXPECT_EQ(Skill::Taken(inFire), taken) << "no tick after it is out";
        EXPECT_EQ(molotov->Ticks(), c.ticks);
        EXPECT_EQ(Skill::Taken(inFire), c.ticks * molotov->DamagePerSecond());
        // StopBurning alone leaves the molotov active and outside the pool; giving it back is a
        // separate step.
        EXPECT_EQ(molotov->GetGameObject().ActiveSelf(), !c.backInThePool);
        EXPECT_EQ(skill.molotovs.QueuedCount(), c.backInThePool ? 1u : 0u);
        EXPECT_TRUE(sounds.Playing("crack").empty()) << "cracked once";
    }
    Skill skill;
    Molotov* idle = skill.molotovs.Get<Molotov>({0.0f, 3.0f, 0.0f}, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    idle->StopBurning();  // not burning: nothing
    EXPECT_TRUE(idle->GetGameObject().ActiveSelf());
    EXPECT_TRUE(skill.log.Messages(LogLevel::Error).empty());
}

TEST(Molotov, ReleasedWhenTheLevelEndsItNeverLandsAndGoesBackOnce) {
    Skill skill;
    Zombie& zombie = skill.Standing({10.0f, 0.0f, 0.0f});
    Molotov* molotov = skill.molotovs.Get<Molotov>({0.0f, 3.0f, 0.0f}, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    ASSERT_NE(molotov, nullptr);
    molotov->Throw({10.0f, 0.0f, 0.0f});
    skill.Run(0.5f);
    molotov->OnLevelFinished();
    // The repeated call must not queue the molotov twice, or the pool could hand out one object to
    // two users.
    molotov->OnLevelFinished();
    EXPECT_FALSE(molotov->GetGameObject().ActiveSelf());
    EXPECT_EQ(skill.molotovs.QueuedCount(), 1u);
    // Long enough for the interrupted flight to have ended, had it gone on.
    skill.Run(2.0f);
    EXPECT_FALSE(molotov->Burning());
    EXPECT_EQ(Skill::Taken(zombie), 0);
    // A landing reported after the level's end does nothing either.
    molotov->OnReached();
    EXPECT_FALSE(molotov->Burning());
}

TEST(SkillButton, ShowsOnlyOnceTheMolotovIsUnlocked) {
    Skill skill;
    EXPECT_TRUE(skill.skillButton->Hidden());
    // Show reads the save data when called: this call leaves the button hidden, and the same call
    // after the unlock reveals it.
    skill.skillButton->Show();
    EXPECT_TRUE(skill.skillButton->Hidden());
    skill.saveData.Data().MolotovUnlocked = true;
    skill.skillButton->Show();
    EXPECT_FALSE(skill.skillButton->Hidden());
}

}  // namespace
