/*
 * Checks how a wave is sized, spawned, counted and cleared. The campaign day gives a power, the
 * power is split into a table of zombie levels, and the table is spawned one entry per period,
 * with a boss last at night. Most tests follow one path: create the battle, set the day, make the
 * controller, start the wave, then run frames and kill zombies through the set. The results are
 * read back from the live zombies, the controller's counters and the shared variables. Nothing in
 * the battle attacks by itself, since the registered defence only reports a number, so zombies die
 * only when a test hits them.
 */
#include "BattleFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

using EnemiesTest::Battle;
using State = WaveController::WaveState;

// A level is one unit of wave power, so the sum over a wave's standard zombies gives back the
// power it was made from.
int32_t SumOfLevels(const std::vector<Zombie*>& zombies) {
    int32_t sum = 0;
    for (const Zombie* zombie : zombies) sum += zombie->Level();
    return sum;
}

// Runs until the controller has nothing left to spawn.
void FinishSpawning(Battle& battle) {
    // Nothing left to spawn does not mean that the spawn has ended: it may still be waiting out
    // the period after its last zombie. Gives up after 30 s, so callers check the outcome
    // themselves.
    TestSupport::RunUntil(battle.runtime, [&] { return battle.controller->RemainingZombiesToSpawn() == 0; }, 30.0f);
}

TEST(WaveController, StartsWithNoWaveAndNothingCleared) {
    Battle battle;
    // Leftovers of an earlier wave are put in first, so the checks below show that the controller
    // resets both shared variables at startup, before any wave.
    battle.waveState.SetValue(State::CLEARED);
    battle.cleanPercentage.SetValue(0.7f);
    battle.MakeController();
    EXPECT_EQ(battle.waveState.Value(), State::NONE);
    EXPECT_EQ(battle.cleanPercentage.Value(), 0.0f);
    EXPECT_TRUE(battle.controller->spawnOnRandomPoint());
}

// A campaign of 20 days in one zone: day 20 is the only zone end among the days shown.
TEST(WaveController, WavesFollowTheCampaignDayAndNight) {
    struct Row {
        int32_t day, anchor, minLevel, maxLevel, power, seconds;
        WaveController::ZombieType boss;
        int32_t bossLevel, nightHealthPower, nightSeconds;
    };
    using Type = WaveController::ZombieType;
    // The rows follow from day and anchor. Power is 10 + 3 x (day - 1), and levels run from three
    // below the anchor to one above, kept within 1 to 10. A day boss has 20 levels per anchor
    // level and the zone boss 30. Day 15 with anchor 8 gives power 52, levels 5 to 9 and a boss of
    // 160, so the night's health power is 52 + 160 = 212.
    const Row rows[] = {
        {1, 1, 1, 2, 10, 36, Type::DAY_BOSS, 20, 30, 37},
        {5, 3, 1, 4, 22, 36, Type::DAY_BOSS, 60, 82, 40},
        {10, 5, 2, 6, 37, 37, Type::DAY_BOSS, 100, 137, 43},
        {15, 8, 5, 9, 52, 38, Type::DAY_BOSS, 160, 212, 47},
        {19, 10, 7, 10, 64, 39, Type::DAY_BOSS, 200, 264, 50},  // a night that ends no zone
        {20, 10, 7, 10, 67, 39, Type::ZONE_BOSS, 300, 367, 55},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.day);
        for (int32_t timeOfDay = 1; timeOfDay <= 4; ++timeOfDay) {
            SCOPED_TRACE(timeOfDay);
            Battle battle({20});
            battle.SetDayAndTime(row.day, timeOfDay);
            WaveController& controller = battle.MakeController();
            const bool night = timeOfDay == 4;
            EXPECT_EQ(controller.anchorLevel(), row.anchor);
            EXPECT_EQ(controller.WavePower(), row.power) << "every multiplier is 1";
            const int32_t healthPower = night ? row.nightHealthPower : row.power;
            // The seconds in the rows fit 34.5 + 0.055 x power, rounded up: 212 gives 46.16 and so
            // 47. At night the boss's levels count towards the power, which lengthens the wave.
            EXPECT_EQ(WaveController::HealthSeconds(healthPower), night ? row.nightSeconds : row.seconds);

            // A defence of `healthPower` per second makes one level unit worth exactly the seconds.
            battle.defence.dps = static_cast<float>(healthPower);
            controller.StartWave();
            FinishSpawning(battle);
            EXPECT_EQ(battle.unitHealth.Value(), night ? row.nightSeconds : row.seconds);

            std::vector<Zombie*> standard, bosses;
            // Bosses are set apart because their levels come on top of the wave power; counting
            // them would break the sum on every night.
            for (Zombie* zombie : battle.Live()) (zombie->isBoss ? bosses : standard).push_back(zombie);
            EXPECT_EQ(SumOfLevels(standard), row.power);
            // One zombie may carry a rest of the power below the minimum level.
            const auto belowMinimum = std::count_if(standard.begin(), standard.end(),
                                                    [&](const Zombie* zombie) { return zombie->Level() < row.minLevel; });
            EXPECT_LE(belowMinimum, 1);
            for (const Zombie* zombie : standard) {
                EXPECT_GE(zombie->Level(), 1);
                EXPECT_LE(zombie->Level(), row.maxLevel);
            }
            ASSERT_EQ(bosses.size(), night ? 1u : 0u);
            if (night) {
                EXPECT_EQ(bosses[0]->Level(), row.bossLevel);
                // Both bosses carry the same flag, so the pool container they hang under is what
                // tells a zone boss from a day boss.
                auto& bossPool = row.boss == Type::ZONE_BOSS ? battle.zoneBossPool : battle.dayBossPool;
                ASSERT_NE(bossPool.PoolContainer(), nullptr);
                EXPECT_TRUE(bosses[0]->transform().IsChildOf(*bossPool.PoolContainer()));
                // The line is expected only for a day boss, so on day 20 its absence is checked as
                // well.
                EXPECT_EQ(battle.log.Contains(Engine::LogLevel::Info, "DayBossLevel: " + std::to_string(row.bossLevel)),
                          row.boss == Type::DAY_BOSS);
            }
            EXPECT_TRUE(battle.log.Contains(Engine::LogLevel::Info, "numberofdays 20"));
            EXPECT_TRUE(battle.log.Contains(Engine::LogLevel::Info, "AnchorLevel: " + std::to_string(row.anchor)));
        }
    }
}

TEST(WaveController, DayOneOfATenDayCampaign) {
    Battle battle({10});
    WaveController& controller = battle.MakeController();
    EXPECT_EQ(controller.anchorLevel(), 1);
    EXPECT_EQ(controller.WavePower(), 10);
    EXPECT_EQ(WaveController::HealthSeconds(10), 36) << "ceil(35.05)";
    EXPECT_EQ(WaveController::HealthSeconds(100), 40);
    EXPECT_EQ(WaveController::HealthSeconds(2100), 150);
    controller.StartWave();
    FinishSpawning(battle);
    // Power 10 in levels of 1 and 2 needs at least five zombies, all of level 2, and at most ten,
    // all of level 1.
    EXPECT_GE(battle.Live().size(), 5u);
    EXPECT_LE(battle.Live().size(), 10u);
    EXPECT_EQ(SumOfLevels(battle.Live()), 10);
}

TEST(WaveController, TimeOfDayMultipliesThePowerAndSpeedsTheSpawns) {
    Battle battle({10});
    WaveController& controller = battle.MakeController();
    controller.noonMultiplier = 1.5f;
    controller.nightMultiplier = 2.25f;
    controller.noonSpawnSpeed = 4.0f;
    battle.SetDayAndTime(3, 2);  // noon of day 3: (10 + 3 x 2) x 1.5
    EXPECT_EQ(controller.WavePower(), 24);
    controller.StartWave();
    // The noon speed divides the spawn period: 0.1 s / 4 = 0.025 s.
    EXPECT_FLOAT_EQ(controller.SpawnPeriod(), 0.025f);
    battle.SetDayAndTime(3, 4);  // night: ceil(16 x 2.25) = 36
    EXPECT_EQ(controller.WavePower(), 36);
    // The controller takes the day and time from the zone manager at each call, so the power
    // changes without a new controller, and the morning is back at the plain 10 + 3 x 2 = 16.
    battle.SetDayAndTime(3, 1);
    EXPECT_EQ(controller.WavePower(), 16);
}

TEST(WaveController, ZombieTablesAddUpToThePowerWithinTheirLevels) {
    Battle battle;
    WaveController& controller = battle.MakeController();
    struct Case {
        int32_t power, minLevel, maxLevel;
    };
    // The awkward splits are among these. Power 100 in levels of exactly 3 makes 33 entries and a
    // rest of 1, and power 8 with a minimum of 7 can leave a rest of 1 after a 7.
    const Case cases[] = {{10, 1, 2}, {67, 7, 10}, {37, 2, 6}, {8, 7, 10}, {1, 1, 1}, {100, 3, 3}, {13, 5, 9}};
    for (const auto& c : cases) {
        for (uint64_t seed = 1; seed <= 20; ++seed) {
            // The table is random, so each case is repeated with fixed seeds; a failure names its
            // seed and can be run again.
            battle.runtime.GetRandom().Seed(seed);
            int32_t count = -1;
            const auto& table = controller.GenerateZombieTable(c.power, c.minLevel, c.maxLevel, count);
            EXPECT_EQ(std::accumulate(table.begin(), table.end(), 0), c.power) << c.power << " seed " << seed;
            EXPECT_EQ(count, static_cast<int32_t>(table.size()));
            for (size_t i = 0; i < table.size(); ++i) {
                EXPECT_LE(table[i], c.maxLevel);
                // Only the last entry may be a rest below the minimum.
                if (i + 1 < table.size()) {
                    EXPECT_GE(table[i], c.minLevel);
                }
            }
        }
    }
}

TEST(WaveController, SmallPowersGiveOneZombieOrNone) {
    Battle battle;
    WaveController& controller = battle.MakeController();
    int32_t count = -1;
    // A power of 3 cannot fill the minimum of 5, so it becomes one weaker zombie and is not lost.
    // Zero and negative powers give an empty table and a count of 0.
    EXPECT_EQ(controller.GenerateZombieTable(3, 5, 9, count), (std::vector<int32_t>{3}));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(controller.GenerateZombieTable(0, 1, 2, count).empty());
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(controller.GenerateZombieTable(-4, 1, 2, count).empty());
    EXPECT_EQ(controller.GenerateZombieTable(5, 0, 1, count), (std::vector<int32_t>{1, 1, 1, 1, 1}))
        << "a minimum below 1 counts as 1 instead of looping forever";
}

// With no standard zombies there is nothing to space the boss from, so it appears within StartWave
// without waiting a period. Its level depends on the anchor and not on the wave power: 20 x 1 on
// day one.
TEST(WaveController, ANightWithoutPowerSpawnsOnlyTheBoss) {
    Battle battle({10});
    battle.SetDayAndTime(1, 4);
    WaveController& controller = battle.MakeController();
    controller.baseWavePower = 0;
    controller.StartWave();
    EXPECT_EQ(controller.RemainingZombiesToSpawn(), 0) << "the boss comes at once";
    ASSERT_EQ(battle.Live().size(), 1u);
    EXPECT_TRUE(battle.Live()[0]->isBoss);
    EXPECT_EQ(battle.Live()[0]->Level(), 20);
}

TEST(WaveController, ZombiesComeOnePeriodApartInReverseOrderAndTheBossLast) {
    Battle battle({10});
    battle.SetDayAndTime(1, 4);
    WaveController& controller = battle.MakeController();
    controller.baseSpawnPeriod = 0.5f;
    controller.StartWave();
    // StartWave has already taken the first zombie out, and the controller empties the table as it
    // goes, so a copy is kept here. With five entries left, six standard zombies come in all, and
    // the remaining count is also six: five and the boss.
    const std::vector<int32_t> table = controller.ZombieTable();  // still to spawn
    const size_t standard = table.size() + 1;
    EXPECT_EQ(battle.Live().size(), 1u) << "the first at once";
    EXPECT_EQ(controller.RemainingZombiesToSpawn(), static_cast<int32_t>(standard));  // the rest and the boss

    // The two runs bracket the period of 0.5 s: nothing at 0.45 s, the next zombie by 0.55 s.
    battle.Run(0.45f);
    EXPECT_EQ(battle.Live().size(), 1u);
    battle.Run(0.1f);
    EXPECT_EQ(battle.Live().size(), 2u);
    EXPECT_EQ(battle.Live()[1]->Level(), table.back()) << "taken from the back of the table";

    // Nobody is killed, so the live count only grows and shows how many have come.
    TestSupport::RunUntil(battle.runtime, [&] { return battle.Live().size() == standard; }, 30.0f);
    EXPECT_FALSE(battle.Live().back()->isBoss);
    // The boss keeps the same distance as the others, one period after the last standard zombie.
    // The spawn ends with it, with no wait afterwards.
    battle.Run(0.45f);
    EXPECT_EQ(battle.Live().size(), standard);
    battle.Run(0.1f);
    ASSERT_EQ(battle.Live().size(), standard + 1);
    EXPECT_TRUE(battle.Live().back()->isBoss);
    EXPECT_FALSE(controller.Spawning());
}

TEST(WaveController, GeneratedSpawnPositionsLieOnTheRing) {
    Battle battle;
    WaveController& controller = battle.MakeController();
    controller.spawnCircleRadius = 12.0f;
    controller.spawnCircleWidth = 3.0f;
    float smallestAngle = 360.0f, largestAngle = -360.0f;
    // Each end of the angle range is a tenth of a quarter turn and more, about 1 in 36 of the
    // circle, so 500 even draws would miss one with a chance below one in a million.
    for (int i = 0; i < 500; ++i) {
        const glm::vec3 position = controller.GetSpawnPosition();
        EXPECT_EQ(position.y, 0.0f);
        const float distance = glm::length(position);
        EXPECT_GE(distance, 12.0f - 1e-4f);
        EXPECT_LE(distance, 15.0f + 1e-4f);
        const float angle = glm::degrees(std::atan2(position.z, position.x));
        smallestAngle = std::min(smallestAngle, angle);
        largestAngle = std::max(largestAngle, angle);
    }
    EXPECT_LT(smallestAngle, -170.0f) << "the whole circle is used";
    EXPECT_GT(largestAngle, 170.0f);
}

TEST(WaveController, ARingOffTheNavigationMeshIsAnErrorAndStillGivesAPointOnIt) {
    Battle battle;  // the battlefield's mesh reaches 40 m out
    WaveController& controller = battle.MakeController();
    // The ring now starts 20 m beyond the mesh, so no candidate can be accepted. The search has to
    // end with one error and a point on the ring, not run on without end.
    controller.spawnCircleRadius = 60.0f;
    const glm::vec3 position = controller.GetSpawnPosition();
    EXPECT_EQ(battle.log.Count(Engine::LogLevel::Error, "Could not generate a random spawn position on given circle"), 1u);
    EXPECT_GE(glm::length(position), 60.0f - 1e-4f);
    EXPECT_LE(glm::length(position), 65.0f + 1e-4f);

    // A ring that crosses the mesh's edge: only candidates near the mesh are taken.
    controller.spawnCircleRadius = 38.0f;
    controller.spawnCircleWidth = 10.0f;
    // The error from the first ring is cleared away, or the check for an empty error log below
    // would find it.
    battle.log.Clear();
    // The ring runs from 38 to 48 m and the mesh ends at 40 m. Accepted points may lie up to half
    // a metre outside it, hence 40.5.
    for (int i = 0; i < 100; ++i) EXPECT_LE(glm::length(controller.GetSpawnPosition()), 40.5f + 1e-3f);
    EXPECT_TRUE(battle.log.Messages(Engine::LogLevel::Error).empty());
}

TEST(WaveController, FixedSpawnPointsPlaceEveryZombieExactlyOnOne) {
    Battle battle({10});
    auto& container = battle.runtime.CreateGameObject("Spawn points");
    const std::vector<glm::vec3> points{{20, 0, 1}, {-20, 0, 2}, {3, 0, 25}};
    for (const glm::vec3& point : points) {
        auto& child = battle.runtime.CreateGameObject("point", &container.GetTransform());
        child.GetTransform().SetPosition(point);
    }
    WaveController& controller = battle.MakeController(&container.GetTransform());
    EXPECT_FALSE(controller.spawnOnRandomPoint());
    ASSERT_EQ(controller.SpawnPoints().size(), 3u);
    std::vector<glm::vec3> placed;
    // The position is taken at the moment a zombie joins the set. Read after the wave has run, it
    // would show where the zombie had walked to instead of its spawn point.
    const Engine::HandlerId watch = battle.zombieSet.OnChange.Add([&] {
        if (!battle.Live().empty()) placed.push_back(battle.Live().back()->GetTransform().Position());
    });
    controller.StartWave();
    FinishSpawning(battle);
    battle.zombieSet.OnChange.Remove(watch);  // the set outlives `placed`
    ASSERT_FALSE(placed.empty());
    for (const glm::vec3& at : placed) EXPECT_NE(std::find(points.begin(), points.end(), at), points.end());
}

TEST(WaveController, TheClearedShareReachesExactlyOneAndTheWaveClearsOnce) {
    Battle battle({10});
    WaveController& controller = battle.MakeController();
    int cleared = 0, started = 0;
    std::vector<float> shares;
    // The handlers are added before StartWave because the start already reports a share of 0,
    // which the checks below expect as the first entry.
    controller.onWaveCleared.Add([&] { ++cleared; });
    controller.onWaveStarted.Add([&] { ++started; });
    controller.onWaveClearPercentChanged.Add([&] { shares.push_back(battle.cleanPercentage.Value()); });

    controller.StartWave();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(battle.waveState.Value(), State::STARTED);
    // Kill while spawning goes on: the share counts the zombies still to come.
    while (!controller.IsWaveCleared()) {
        battle.KillAll();
        battle.Run(0.05f);
    }
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(battle.waveState.Value(), State::CLEARED);
    EXPECT_EQ(battle.cleanPercentage.Value(), 1.0f);
    ASSERT_GE(shares.size(), 2u);
    EXPECT_EQ(shares.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(shares.begin(), shares.end()));
    EXPECT_EQ(std::count(shares.begin(), shares.end(), 1.0f), 1);
    // The list holds the 0 from the start and then one entry per death: a wave of six gives seven
    // shares, from 0 through 1/6 up to 1.
    EXPECT_EQ(controller.NumberOfDeadZombiesInWave(), static_cast<int32_t>(shares.size()) - 1);

    // More time passes after the end to catch a second clearing.
    battle.Run(1.0f);
    EXPECT_EQ(cleared, 1);
}

TEST(WaveController, AReusedZombieIsCountedOnce) {
    Battle battle({10});
    // The pool is limited before its first use. Each zombie is killed before the next one is due,
    // so the single body is back in the pool in time and serves again.
    battle.standardPool.SetStartSize(1);
    WaveController& controller = battle.MakeController();
    controller.StartWave();
    Zombie* first = battle.Live().at(0);
    int deathsSeen = 0;
    while (!controller.IsWaveCleared()) {
        for (Zombie* zombie : std::vector<Zombie*>(battle.Live())) {
            EXPECT_EQ(zombie, first) << "one zombie serves the whole wave";
            zombie->Hit(INT32_MAX);
            ++deathsSeen;
            // The controller hooks a death handler to each spawned zombie. If one survived the
            // return to the pool, the second death of this body would be counted twice and the
            // numbers would part here.
            EXPECT_EQ(controller.NumberOfDeadZombiesInWave(), deathsSeen);
        }
        battle.Run(0.1f);
    }
    EXPECT_GT(deathsSeen, 1);
    EXPECT_EQ(controller.NumberOfZombiesInWave(), 0);
    EXPECT_EQ(battle.standardPool.TotalSize(), 1);
    EXPECT_EQ(first->OnDied.Count(), 0u) << "no handler left behind in the pool";
}

TEST(WaveController, StoppingKeepsTheSpawnedAndClearsWhenTheyDie) {
    Battle battle({10});
    WaveController& controller = battle.MakeController();
    controller.StopSpawning();  // nothing spawning: nothing happens
    EXPECT_EQ(battle.waveState.Value(), State::NONE);

    controller.StartWave();
    // At one zombie per 0.1 s this brings out two, fewer than the five that power 10 needs at
    // least, so there is something left to stop.
    battle.Run(0.15f);
    controller.StopSpawning();
    EXPECT_FALSE(controller.Spawning());
    EXPECT_EQ(controller.RemainingZombiesToSpawn(), 0);
    const size_t spawned = battle.Live().size();
    battle.Run(1.0f);
    EXPECT_EQ(battle.Live().size(), spawned) << "no more come";
    EXPECT_EQ(battle.waveState.Value(), State::STARTED) << "stopping does not change the state";
    battle.KillAll();
    EXPECT_EQ(battle.waveState.Value(), State::CLEARED);
    // The share reaches 1 although part of the wave never came: the dropped zombies no longer
    // count towards the total.
    EXPECT_EQ(battle.cleanPercentage.Value(), 1.0f);
}

// Waves whose last event is not a death: each still clears, once.
TEST(WaveController, AWaveClearsOnceNothingIsAliveAndNothingIsLeftToSpawnWhateverEndsIt) {
    struct Case {
        const char* name;
        std::function<void(Battle&, WaveController&)> play;
    };
    const Case cases[] = {
        {"no zombie could be spawned",
         [](Battle& battle, WaveController& controller) {
             // Each spawn attempt fails without a pool, so no death will ever come. The wave has
             // to clear by running out of zombies to spawn.
             controller.standardZombiePool = nullptr;
             controller.StartWave();
             FinishSpawning(battle);
         }},
        {"nothing to spawn on a day wave",
         [](Battle&, WaveController& controller) {
             controller.baseWavePower = 0;
             controller.StartWave();
         }},
        {"spawning stopped after every spawned zombie died",
         [](Battle& battle, WaveController& controller) {
             controller.baseSpawnPeriod = 1.0f;
             controller.StartWave();
             // With a period of 1 s two zombies have come by now, at 0 s and 1 s, and at least
             // three are still waiting.
             battle.Run(1.5f);
             battle.KillAll();
             ASSERT_GT(controller.RemainingZombiesToSpawn(), 0);
             // Nothing is alive at this point, so no later death can end the wave and StopSpawning
             // itself has to clear it.
             controller.StopSpawning();
         }},
        {"the last zombie died while the spawn waited after it",
         [](Battle& battle, WaveController& controller) {
             controller.baseSpawnPeriod = 1.0f;
             controller.StartWave();
             TestSupport::RunUntil(battle.runtime, [&] { return controller.RemainingZombiesToSpawn() == 0; }, 30.0f);
             ASSERT_TRUE(controller.Spawning()) << "waiting its period after the last one";
             battle.KillAll();
             battle.Run(1.5f);
             // The wave may have cleared already by the last death or by the end of the wait.
             // Stopping now must not clear it a second time.
             controller.StopSpawning();
         }},
    };
    for (const Case& c : cases) {
        Battle battle({10});
        WaveController& controller = battle.MakeController();
        int cleared = 0;
        controller.onWaveCleared.Add([&] { ++cleared; });
        c.play(battle, controller);
        // Extra time after the play, so that a late or repeated clearing still shows in the count.
        battle.Run(0.5f);
        EXPECT_EQ(cleared, 1) << c.name;
        EXPECT_EQ(battle.waveState.Value(), State::CLEARED) << c.name;
        EXPECT_EQ(battle.cleanPercentage.Value(), 1.0f) << c.name;
    }
}

TEST(WaveController, EveryWaveStartsAfreshAndASecondStartReplacesTheRunningSpawn) {
    Battle battle({10});
    WaveController& controller = battle.MakeController();
    controller.StartWave();
    battle.KillAll();
    // The second start has to drop the first wave's pending spawn and its dead count. Were the old
    // spawn still running, its zombies would join the new ones and the sum below would pass 10.
    controller.StartWave();  // while the first wave still spawns
    EXPECT_EQ(controller.NumberOfDeadZombiesInWave(), 0);
    EXPECT_EQ(battle.cleanPercentage.Value(), 0.0f);
    FinishSpawning(battle);
    EXPECT_EQ(SumOfLevels(battle.Live()), 10) << "only the second wave's zombies came";
}

TEST(WaveController, ADefencelessWaveStillHasKillableZombies) {
    Battle battle({10});
    WaveController& controller = battle.MakeController();
    battle.defence.dps = 0.0f;
    controller.StartWave();
    // No damage per second would make the unit of health 0 x 36 / 10 = 0, so it is raised to 1.
    // Otherwise zombies would appear with no health and could not die by a hit.
    EXPECT_EQ(battle.unitHealth.Value(), 1);
    EXPECT_GT(battle.Live().at(0)->Health(), 0);
}

TEST(WaveController, TheUnitOfHealthSplitsTheDefenceDamageOverThePower) {
    Battle battle({10});
    WaveController& controller = battle.MakeController();
    battle.defence.dps = 7.5f;  // 36 s: 270 damage over 10 units
    controller.StartWave();
    EXPECT_EQ(battle.unitHealth.Value(), 27);
    // A zombie's health is its level times the unit, so a level 2 zombie has 54 here. The first
    // zombie comes out inside StartWave, so the unit has to be written before it is spawned.
    EXPECT_EQ(battle.Live().at(0)->Health(), 27 * battle.Live().at(0)->Level());
}

}  // namespace
