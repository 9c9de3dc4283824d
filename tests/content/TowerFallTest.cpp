// The tower's fall and the revive in a loaded level: what falls silent with the tower, what stays
// as it was behind the lose screen, and what the revive brings back.

#include "game/defence/Barrier.h"
#include "game/defence/Commander.h"
#include "game/defence/Gun.h"
#include "game/defence/Soldier.h"
#include "game/defence/Tower.h"
#include "game/defence/Turret.h"
#include "game/enemies/WaveController.h"
#include "game/enemies/Zombie.h"
#include "game/progression/AreaClearHandler.h"
#include "game/ui/hud/TapToSpeedUp.h"
#include "game/ui/screens/LoseScreen.h"
#include "game/ui/screens/ReviveButton.h"

#include "engine/nav/NavMeshAgent.h"

#include "support/PlayedLevel.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <vector>

namespace {

using Tolvane::Core::GameState;
using TestSupport::PlayedLevel;

// Soldiers enough to hold the first morning, and two turrets.
SaveData Defended() {
    SaveData record;
    // The entries add up to 1 + 6 + 2 = 9 soldiers; with the commander that makes the ten figures
    // a later test insists on, so a change here has to be carried over there.
    record.SoldierTable = std::vector<int32_t>{1, 6, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    record.TurretCount = 2;
    return record;
}

// Every shot fired so far by the defence's guns: soldiers, commander, turrets.
int64_t ShotsOfTheDefence(Engine::Runtime& runtime) {
    // A running total, so it says something only as the difference between two readings. A shooter
    // without a gun adds nothing.
    int64_t shots = 0;
    for (Shooter* shooter : runtime.FindObjectsOfType<Shooter>())
        if (Gun* gun = shooter->GetGun()) shots += gun->ShotCount();
    return shots;
}

// A level whose first wave is under way with its zombies walking in.
struct FallingLevel : PlayedLevel {
    explicit FallingLevel(const SaveData& record = Defended()) : PlayedLevel{record} {
        // Subscribed before the wave starts, so a wave cleared while the constructor still waits
        // would be counted too.
        waves().onWaveCleared.Add([this] { ++cleared; });
        EXPECT_TRUE(StartWave());
        // Both conditions matter to the tests: zombies must be there to be stopped, and a defence
        // that had never fired could not be seen to fall silent. The checks are EXPECTs because a
        // constructor cannot use gtest's ASSERT, so a failed setup is recorded and the test body
        // still runs.
        EXPECT_TRUE(game.RunUntil([&] { return Zombies().size() >= 3 && ShotsOfTheDefence(game.Runtime()) > 0; }, 30.0f))
            << "the wave is under way and the defence shoots";
    }
    WaveController& waves() { return One<WaveController>(); }
    Tower& tower() { return One<Tower>(); }
    // The zombies' blows are not what is tried here: the tower falls at once.
    void FellTheTower() { tower().Hit(tower().Health()); }
    // The lose screen is due kLoseDelay after the fall; one second of slack is added, and false
    // comes back if it has not appeared by then.
    bool RunUntilLost() {
        return game.RunUntil([&] { return game.State() == GameState::LOSE_SCREEN; }, Tower::kLoseDelay + 1.0f);
    }
    int cleared = 0;
};

TEST(TowerFall, TheWholeDefenceFallsSilentWithTheTowerAndTheLostWaveStaysLostBehindTheLoseScreen) {
    FallingLevel level;
    // A turret has to be active in the scene, or the silence of the turrets would be shown on
    // nothing.
    ASSERT_EQ(level.One<Turret>().GetGameObject().ActiveInHierarchy(), true);
    level.FellTheTower();
    // Read before another frame runs, so a single shot during the lose delay or in the minute
    // behind the screen makes the later comparison fail.
    const int64_t shots = ShotsOfTheDefence(level.game.Runtime());
    // No frame has passed since the blow: the fall itself has to stop the shooters, not their next
    // update.
    for (Shooter* shooter : level.game.Runtime().FindObjectsOfType<Shooter>())
        EXPECT_FALSE(shooter->Targeting() || shooter->Shooting()) << shooter->GetGameObject().Name() << " still fights";
    ASSERT_TRUE(level.RunUntilLost());
    level.game.RunFor(3.0f);  // coins of the kills before the fall land
    const int32_t money = level.game.Record().Money;
    const int32_t waveLevel = level.game.Record().WaveLevel;
    const size_t zombies = level.Zombies().size();
    // With no zombies left, the later comparison would hold as 0 == 0 and prove nothing.
    ASSERT_GT(zombies, 0u);

    // A minute of game time gives a wave that still ran behind the screen the chance to spawn,
    // lose zombies, pay out or end, and each of these would show in the values compared below.
    level.game.RunFor(60.0f);
    EXPECT_EQ(ShotsOfTheDefence(level.game.Runtime()), shots) << "no shooter fired after the fall";
    EXPECT_EQ(level.cleared, 0) << "the lost wave was cleared behind the lose screen";
    EXPECT_EQ(level.Zombies().size(), zombies);
    EXPECT_EQ(level.game.Record().Money, money);
    EXPECT_EQ(level.game.Record().WaveLevel, waveLevel);
    EXPECT_EQ(level.game.State(), GameState::LOSE_SCREEN);
}

// Where each soldier's figure (the commander's too) stands: its hips, in the world.
std::vector<glm::vec3> Figures(Engine::Runtime& runtime, std::vector<Soldier*>& soldiers) {
    // The list goes back through the parameter in the same order as the returned positions, so
    // soldiers[i] and hips[i] belong together.
    soldiers = runtime.FindObjectsOfType<Soldier>();
    std::vector<glm::vec3> hips;
    for (Soldier* soldier : soldiers) hips.push_back(soldier->hipsTransform->Position());
    return hips;
}

TEST(TowerFall, SoldiersAndTheCommanderFallWithTheTowerAndTheReviveBringsThemBackToTheirPlaces) {
    FallingLevel level;
    std::vector<Soldier*> soldiers;
    const std::vector<glm::vec3> standing = Figures(level.game.Runtime(), soldiers);
    ASSERT_EQ(soldiers.size(), 10u) << "nine soldiers and the commander";
    level.FellTheTower();
    ASSERT_TRUE(level.RunUntilLost());
    std::vector<Soldier*> fallen;
    const std::vector<glm::vec3> lying = Figures(level.game.Runtime(), fallen);
    // The comparisons go by index, so the search must give the same soldiers in the same order as
    // before the fall; otherwise one soldier's height would be held against another's.
    ASSERT_EQ(fallen, soldiers);
    // Lying down is not enough, the hips must drop by more than 1.5: from a height of 5 they have
    // to end below 3.5.
    for (size_t i = 0; i < soldiers.size(); ++i)
        EXPECT_LT(lying[i].y, standing[i].y - 1.5f) << soldiers[i]->GetGameObject().Name() << " still stands on the tower";

    Engine::Button& revive = *level.One<ReviveButton>().button;
    // The button cannot be counted on to take a tap the moment the lose screen shows, so the test
    // waits until it is reachable.
    ASSERT_TRUE(level.game.RunUntil([&] { return level.Reachable(revive); }, 3.0f));
    ASSERT_TRUE(level.Tap(revive));
    ASSERT_TRUE(level.game.RunUntil([&] { return level.game.State() == GameState::IN_GAME; }, 5.0f));
    level.game.RunFor(1.5f);  // the rewind's arc, then the figure stands up
    std::vector<Soldier*> revived;
    const std::vector<glm::vec3> back = Figures(level.game.Runtime(), revived);
    ASSERT_EQ(revived, soldiers);
    for (size_t i = 0; i < soldiers.size(); ++i) {
        SCOPED_TRACE(soldiers[i]->GetGameObject().Name());
        ASSERT_TRUE(soldiers[i]->ragdollTransform) << "a figure that cannot fall";
        // Two separate checks. This one finds a figure left apart from its own soldier; the next
        // compares with the hips before the fall, and so also finds a soldier who moved away
        // together with his figure.
        EXPECT_LT(glm::distance(soldiers[i]->ragdollTransform->Position(), soldiers[i]->GetTransform().Position()), 0.05f);
        EXPECT_LT(glm::distance(back[i], standing[i]), 0.1f) << "not back in its place";
    }
}

TEST(TowerFall, ZombiesStandStillOnceTheLoseScreenShows) {
    FallingLevel level;
    level.FellTheTower();
    ASSERT_TRUE(level.RunUntilLost());
    // The places are taken half a second into the lose screen, so a last step within that time
    // does not count as walking on.
    level.game.RunFor(0.5f);
    std::vector<glm::vec3> places;
    for (Zombie* zombie : level.Zombies()) places.push_back(zombie->GetTransform().Position());
    ASSERT_FALSE(places.empty());
    level.game.RunFor(3.0f);
    const std::vector<Zombie*> zombies = level.Zombies();
    ASSERT_EQ(zombies.size(), places.size());
    // 0.05 over three seconds allows less than 0.02 a second, far below any walk.
    for (size_t i = 0; i < zombies.size(); ++i)
        EXPECT_LT(glm::distance(zombies[i]->GetTransform().Position(), places[i]), 0.05f) << "zombie " << i << " walks on";
}

TEST(TowerFall, TappingToSpeedUpEndsWhenTheTowerFallsAndWhenTheLevelEnds) {
    // Each ending gets a level of its own, since neither can be undone for the other.
    for (const bool towerFalls : {true, false}) {
        SCOPED_TRACE(towerFalls ? "the tower falls" : "the level ends");
        FallingLevel level;
        TapToSpeedUp& speedUp = level.One<TapToSpeedUp>();
        level.TapBattlefield();
        // The speed-up must work first; a value that had never left 1 would pass the check after
        // the second tap.
        ASSERT_GT(speedUp.DesiredValue(), 1.0f) << "a tap speeds the wave up";
        level.game.RunFor(2.0f);
        if (towerFalls)
            level.FellTheTower();
        else
            level.game.Assets().levelManager.FinishLevel(false);  // as the fall does, 3 s later
        level.TapBattlefield();
        EXPECT_FLOAT_EQ(speedUp.DesiredValue(), 1.0f) << "a tap still speeds up";
        EXPECT_FALSE(speedUp.prompt->ActiveSelf()) << "the prompt still asks for taps";
    }
}

TEST(TowerFall, ARevivedTowerStandsWithItsWallAndItsDefenceFightsTheWaveToItsEnd) {
    FallingLevel level;
    Barrier& barrier = level.One<Barrier>();
    // The wall is broken before the tower falls, so the revive has something to restore. The
    // reference is kept, so the health read afterwards is that of the same barrier.
    barrier.Hit(barrier.Health());
    ASSERT_EQ(barrier.Health(), 0);
    level.FellTheTower();
    ASSERT_TRUE(level.RunUntilLost());
    Engine::Button& revive = *level.One<ReviveButton>().button;
    ASSERT_TRUE(level.game.RunUntil([&] { return level.Reachable(revive); }, 3.0f)) << "an advert is ready";
    ASSERT_TRUE(level.Tap(revive));
    ASSERT_TRUE(level.game.RunUntil([&] { return level.game.State() == GameState::IN_GAME; }, 5.0f));
    level.game.RunFor(0.1f);

    EXPECT_EQ(level.tower().Health(), level.tower().maxHealth());
    EXPECT_EQ(barrier.Health(), barrier.maxHealth()) << "the wall stays down";
    EXPECT_EQ(barrier.BreakLevel(), 0);
    // The reverse of the check after the fall: every shooter found has to be targeting or shooting
    // again.
    for (Shooter* shooter : level.game.Runtime().FindObjectsOfType<Shooter>())
        EXPECT_TRUE(shooter->Targeting() || shooter->Shooting()) << shooter->GetGameObject().Name() << " stays idle";
    // Each zombie walks on, or strikes what it stands at.
    const std::vector<Zombie*> zombies = level.Zombies();
    ASSERT_FALSE(zombies.empty());
    std::vector<glm::vec3> places;
    for (Zombie* zombie : zombies) places.push_back(zombie->GetTransform().Position());
    level.game.RunFor(1.0f);
    // The pointers from before the run are used again rather than a new search, which keeps each
    // zombie paired with its place even if others were shot in between.
    for (size_t i = 0; i < zombies.size(); ++i) {
        if (!zombies[i]->GetGameObject().ActiveInHierarchy()) continue;  // shot meanwhile
        EXPECT_TRUE(glm::distance(zombies[i]->GetTransform().Position(), places[i]) > 0.1f || zombies[i]->CheckingEnemies())
            << "zombie " << i << " stays where the lose screen stopped it";
    }
    // The counter has to rise through the revived defence's own shooting, as nothing here ends the
    // wave by hand. On a timeout the message tells whether zombies were left alive or had yet to
    // spawn.
    EXPECT_TRUE(level.game.RunUntil([&] { return level.cleared > 0; }, 180.0f))
        << "alive " << level.waves().NumberOfZombiesInWave() << ", to come " << level.waves().RemainingZombiesToSpawn();
}

}  // namespace
