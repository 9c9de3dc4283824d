// The phase row a player buys from during a wave, in a loaded level: what each button offers at
// the moment the player looks, pressed as a finger presses it.

#include "game/defence/SoldierSet.h"
#include "game/defence/Tower.h"
#include "game/enemies/WaveController.h"
#include "game/ui/FreeSoldiersLabel.h"
#include "game/ui/MergeButton.h"

#include "engine/input/Input.h"
#include "engine/ui/Finger.h"

#include "support/PlayedLevel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using TestSupport::PlayedLevel;

std::vector<int32_t> Soldiers(int32_t level1, int32_t level2 = 0) {
    std::vector<int32_t> table(13, 0);
    table[1] = level1;
    table[2] = level2;
    return table;
}

size_t SoldiersOfLevel(PlayedLevel& level, size_t soldierLevel) {
    return level.game.Assets().battle->soldierSets.at(soldierLevel)->Items.size();
}

// Day 5 (merges up to level 3), a full tower of twelve level-1 soldiers from a saved game: no
// soldier can be bought, and the merge is all the player can do.
TEST(PhaseRow, ThreeSoldiersOfALevelStandingWhenTheWaveStartsAreOfferedTheirMergeAtOnce) {
    SaveData record;
    record.WaveLevel = 4 * 4 + 1;
    record.Money = 1000;
    record.SoldierTable = Soldiers(12);
    PlayedLevel level{record};
    ASSERT_TRUE(level.StartWave());
    MergeButton& merge = level.One<MergeButton>();
    ASSERT_TRUE(level.game.RunUntil([&] { return level.Reachable(*merge.button); }, 2.0f)) << "no merge is offered to a full tower";
    EXPECT_TRUE(level.Tap(*merge.button));
    ASSERT_TRUE(level.game.RunUntil([&] { return SoldiersOfLevel(level, 2) == 1; }, 2.0f));
    EXPECT_EQ(SoldiersOfLevel(level, 1), 9u);
    // The first level-2 soldier's screen covers the row now; the button stays offered under it.
    EXPECT_FALSE(merge.Hidden()) << "nine level-1 soldiers still make a merge";
    EXPECT_TRUE(merge.button->IsInteractable());
}

// A merge made possible between two waves, while the button's row is hidden: the tower's third
// soldier of a level arrives then (the soldier-level upgrade's promotions do this between waves).
TEST(PhaseRow, AMergeMadePossibleBetweenWavesIsOfferedAsTheNextWaveStarts) {
    SaveData record;
    record.WaveLevel = 4 * 4 + 1;
    record.Money = 1000;
    record.SoldierTable = Soldiers(2);
    PlayedLevel level{record};
    MergeButton& merge = level.One<MergeButton>();
    level.game.RunFor(0.5f);
    level.One<Tower>().AddSoldier(1, true);  // the test's own setting: the row is hidden meanwhile
    ASSERT_TRUE(level.StartWave());
    EXPECT_TRUE(level.game.RunUntil([&] { return level.Reachable(*merge.button); }, 2.0f)) << "the merge stays hidden for the whole wave";
}

// Day 2: merges up to level 2. Three level-2 soldiers could merge only into level 3, which the
// campaign has not unlocked: the button shows, locked, so the player sees why nothing is offered.
TEST(PhaseRow, AMergeBeyondTheLastUnlockedLevelShowsTheButtonLocked) {
    SaveData record;
    record.WaveLevel = 4 * 1 + 1;
    record.Money = 1000;
    record.SoldierTable = Soldiers(1, 3);
    PlayedLevel level{record};
    ASSERT_TRUE(level.StartWave());
    level.game.RunFor(0.5f);
    MergeButton& merge = level.One<MergeButton>();
    EXPECT_FALSE(merge.Hidden());
    EXPECT_TRUE(merge.lockedField->ActiveSelf());
    EXPECT_FALSE(merge.button->IsInteractable());
    EXPECT_FALSE(level.Tap(*merge.button));
    EXPECT_EQ(SoldiersOfLevel(level, 3), 0u);
}

// With one or two places left on the tower the advert grants one or two soldiers, and the offer
// says so.
TEST(PhaseRow, TheFreeSoldiersOfferSaysHowManyTheAdvertGrants) {
    for (const int32_t standing : {9, 10, 11}) {
        SCOPED_TRACE(standing);
        SaveData record;
        record.WaveLevel = 4 * 4 + 1;
        record.SoldierTable = Soldiers(standing);  // no money: the soldier button offers the advert
        PlayedLevel level{record};
        ASSERT_TRUE(level.StartWave());
        Engine::Button& free = level.ButtonNamed("Free", "BuySoldier");
        ASSERT_TRUE(level.game.RunUntil([&] { return level.Reachable(free); }, 2.0f)) << "the free soldiers are offered";
        const int granted = std::min(3, 12 - standing);
        EXPECT_EQ(free.GetGameObject().GetComponent<FreeSoldiersLabel>()->text->text, "FREE x" + std::to_string(granted));
        ASSERT_TRUE(level.Tap(free));
        level.game.RunFor(1.0f);
        EXPECT_EQ(level.One<Tower>().NumberOfSoldiers(), standing + granted);
    }
}

// The start control comes up where the finger was already going: a tap that lands on it in its
// first moments on the screen neither starts the next wave nor reaches what was there before.
TEST(PhaseRow, TheStartControlTakesNoTapInItsFirstMomentsOnTheScreen) {
    SaveData record;
    record.Money = 1000;
    record.SoldierTable = Soldiers(3);
    PlayedLevel level{record};
    ASSERT_TRUE(level.StartWave());
    level.game.RunFor(1.0f);
    WaveController& waves = level.One<WaveController>();
    waves.StopSpawning();
    waves.OnWaveCleared();  // as if its last zombie had died
    Engine::Button& start = *level.One<Content::DayFlowControls>().startWaveButton;
    ASSERT_TRUE(level.game.RunUntil([&] { return start.GetGameObject().ActiveInHierarchy(); }, 30.0f));
    const int32_t waveLevel = level.game.Record().WaveLevel;
    Engine::Input& input = Engine::Input::Of(level.game.Runtime());
    input.MoveMouse(Engine::Finger::MiddleOf(start.GetGameObject()));
    input.PressKey(Engine::KeyCode::Mouse0);
    level.game.RunFor(1.0f / 60.0f);
    input.ReleaseKey(Engine::KeyCode::Mouse0);
    level.game.RunFor(0.1f);
    EXPECT_NE(level.game.Assets().battle->waveState->Value(), WaveController::WaveState::STARTED)
        << "a tap meant for what lay under it started the next wave";
    EXPECT_TRUE(start.GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(level.game.Record().WaveLevel, waveLevel);

    ASSERT_TRUE(level.game.RunUntil([&] { return level.Reachable(start); }, 2.0f));
    EXPECT_TRUE(level.Tap(start)) << "once it has settled, a tap starts the wave";
    EXPECT_EQ(level.game.Assets().battle->waveState->Value(), WaveController::WaveState::STARTED);
}

}  // namespace
