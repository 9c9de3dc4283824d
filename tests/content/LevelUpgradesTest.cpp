// The upgrades in the level a player plays: what each one changes, bought in a loaded level scene.

#include "game/defence/ExplosiveMine.h"
#include "game/defence/FrostMine.h"
#include "game/defence/Gun.h"
#include "game/defence/Turret.h"
#include "game/enemies/WaveController.h"

#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using TestSupport::HeadlessGame;

template <class T>
std::vector<T*> Standing(Engine::Runtime& runtime) {
    std::vector<T*> standing;
    for (T* object : runtime.FindObjectsOfType<T>(true))
        if (object->GetGameObject().ActiveInHierarchy()) standing.push_back(object);
    return standing;
}

bool Counted(const TowerDPS& dps, Turret& turret) {
    return std::find(dps.dpsObjects.begin(), dps.dpsObjects.end(), static_cast<IDPSObject*>(&turret)) !=
           dps.dpsObjects.end();
}

TEST(LevelUpgrades, OwnedTurretsAndMinesStandFromTheLevelsStartAndTheTurretsCountAndShoot) {
    SaveData record;
    record.TurretCount = 2;
    record.ExplosiveMineCount = 3;
    record.FrostMineCount = 1;
    HeadlessGame game{record};
    Engine::LogCapture log{game.Runtime()};
    game.LoadLevel();
    game.RunFor(0.1f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "No targets to activate!"), 0u);
    EXPECT_EQ(Standing<ExplosiveMine>(game.Runtime()).size(), 3u);
    EXPECT_EQ(Standing<FrostMine>(game.Runtime()).size(), 1u);
    const std::vector<Turret*> turrets = Standing<Turret>(game.Runtime());
    ASSERT_EQ(turrets.size(), 2u);
    for (Turret* turret : turrets) EXPECT_TRUE(Counted(game.Assets().towerDPS, *turret));

    WaveController& waves = *game.Runtime().FindObjectOfType<WaveController>();
    waves.StartWave();
    EXPECT_TRUE(game.RunUntil([&] {
        return std::all_of(turrets.begin(), turrets.end(), [](Turret* t) { return t->GetGun()->ShotCount() > 0; });
    }, 60.0f)) << "both turrets shoot at the wave";
}

TEST(LevelUpgrades, EachTurretBoughtStandsAtOnceAndJoinsTheRunningWave) {
    SaveData record;
    record.TurretCount = 1;
    record.Tools = 100000;
    record.WaveLevel = 4 * 19 + 1;  // day 20: no day caps left
    HeadlessGame game{record};
    game.LoadLevel();
    game.Runtime().FindObjectOfType<WaveController>()->StartWave();
    game.RunFor(0.1f);
    ASSERT_EQ(Standing<Turret>(game.Runtime()).size(), 1u);
    game.Assets().upgrades.turretCount.BuyUpgrade();
    const std::vector<Turret*> turrets = Standing<Turret>(game.Runtime());
    ASSERT_EQ(turrets.size(), 2u);
    game.RunFor(0.1f);
    Turret& bought = *turrets.back();
    EXPECT_TRUE(Counted(game.Assets().towerDPS, bought));
    EXPECT_TRUE(bought.Targeting() || bought.Shooting()) << "it looks for the wave's zombies";
}

}  // namespace
