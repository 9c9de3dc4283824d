/*
 * Checks a tower that stands soldiers on points, merges three of one level into one of the next,
 * and breaks into pieces when its health runs out. Build writes a soldier table into the save
 * record, wires the tower to its assets while it is inactive, then activates it and runs one frame
 * so that it fills itself from the record. The tests then act on the tower and compare the soldier
 * sets, the saved table and the power variable. A merge needs further frames to finish, while
 * adding, removing and promoting show at once. The last test drives a rewind controller without
 * the fixture.
 */
#include "game/defence/Soldier.h"
#include "game/defence/SoldierSet.h"
#include "game/defence/RewindController.h"
#include "game/defence/Tower.h"

#include "game/defence/DefenceDoubles.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace DefenceDoubles;
using Engine::LogLevel;
using Tolvane::Core::GameState;
using TestSupport::QuietSettings;
using TestSupport::RunFrames;

// The same text is logged at two severities: Warning when the tower has to pick the point itself,
// Error when the caller passes a position. Tests therefore check the level along with the text.
constexpr const char* kFull = "Cannot add soldier. Max number of soldiers reached!";

// The tower pointer stays null until Build has run, so each test calls Build before anything else.
class TowerTest : public ::testing::Test {
protected:
    // Levels run from 0 to 6, with one set and one pool each. The count itself, 7, is what
    // CanMerge reports when no level can merge.
    static constexpr int kLevels = 7;

    // Declared first because the log capture and the asset references below are initialised from
    // it; it is also destroyed last.
    Engine::Runtime runtime{QuietSettings()};
    Engine::LogCapture log{runtime};
    Tolvane::Core::SaveDataVariable& save = runtime.Assets().Create<Tolvane::Core::SaveDataVariable>("Variables/Save");
    Tolvane::Core::GameStateVariable& gameState = runtime.Assets().Create<Tolvane::Core::GameStateVariable>("Variables/GameState");
    Tolvane::Core::LevelManager& levels = runtime.Assets().Create<Tolvane::Core::LevelManager>("Managers/LevelManager");
    Tolvane::Core::IntVariable& lastAchieved = runtime.Assets().Create<Tolvane::Core::IntVariable>("Variables/LastAchieved");
    Tolvane::Core::IntVariable& canMerge = runtime.Assets().Create<Tolvane::Core::IntVariable>("Variables/CanMerge");
    Tolvane::Core::BoolVariable& full = runtime.Assets().Create<Tolvane::Core::BoolVariable>("Variables/Full");
    Tolvane::Core::IntVariable& power = runtime.Assets().Create<Tolvane::Core::IntVariable>("Variables/Power");
    Tolvane::Core::FloatVariable& rewind = runtime.Assets().Create<Tolvane::Core::FloatVariable>("Variables/Rewind");
    std::vector<SoldierSet*> sets;
    Tower* tower = nullptr;
    Engine::GameObject* mesh = nullptr;
    Engine::Transform* pieces = nullptr;
    // The rebuild in Build may already raise some of these events, so newSoldiers and
    // mergeAvailable are compared with a reading taken afterwards. achieved and died are checked
    // as absolute counts.
    int newSoldiers = 0, mergeAvailable = 0, achieved = 0, died = 0;

    // Builds a tower with `points` standing points over `table` and lets it rebuild (one frame).
    void Build(std::vector<int32_t> table, int points = 12, int32_t money = 100) {
        // The record has to be filled before the tower is activated, since the rebuild reads its
        // soldiers from here.
        save.Data().SoldierTable = std::move(table);
        save.Data().Money = money;
        levels.gameState = &gameState;
        rewind.SetInitialValue(0.5f);

        Engine::GameObject& object = runtime.CreateGameObject("tower");
        // Kept inactive while components, references and event handlers are attached, so the tower
        // does not start half wired and the handlers also hear events from the rebuild.
        object.SetActive(false);
        tower = &object.AddComponent<Tower>();
        for (int level = 0; level < kLevels; ++level) {
            SoldierSet& set = runtime.Assets().Create<SoldierSet>("Sets/Soldiers" + std::to_string(level));
            sets.push_back(&set);
            tower->soldierTable.push_back(&set);
            // The lambda captures a reference to the set asset, not to a loop variable's storage,
            // so each builder keeps its own level's set after the loop has ended.
            tower->soldierPools.push_back(&MakePool(runtime, "Soldier" + std::to_string(level), [&set](Engine::GameObject& root) {
                root.AddComponent<RecordingGun>();
                root.AddComponent<Soldier>().soldierSet = &set;
            }));
        }
        Engine::Transform& container = runtime.CreateGameObject("points", &object.GetTransform()).GetTransform();
        // Point i stands at x = i and height 10, so a soldier's x coordinate tells which point it
        // holds.
        for (int i = 0; i < points; ++i)
            runtime.CreateGameObject("point", &container).GetTransform().SetPosition({static_cast<float>(i), 10, 0});
        tower->pointContainer = container;
        mesh = &runtime.CreateGameObject("mesh", &object.GetTransform());
        tower->meshObject = *mesh;
        pieces = &runtime.CreateGameObject("pieces", &object.GetTransform()).GetTransform();
        pieces->GetGameObject().SetActive(false);
        // The pieces start at heights 0, 2 and 4; the rewind test relies on piece 1 starting at
        // (0, 2, 0).
        for (int i = 0; i < 3; ++i)
            runtime.CreateGameObject("piece", pieces).GetTransform().SetPosition({0, static_cast<float>(i) * 2, 0});
        tower->structurePartsContainer = *pieces;
        tower->mergePoint = runtime.CreateGameObject("merge", &object.GetTransform()).GetTransform();
        // Away from the standing points, so a merged soldier found on a point must have moved
        // there.
        tower->mergePoint->SetPosition({0, 12, -3});
        tower->saveData = &save;
        tower->levelManager = &levels;
        tower->lastAchievedSoldierLevel = &lastAchieved;
        tower->canMergeLevel = &canMerge;
        tower->isTowerFull = &full;
        tower->towerPower = &power;
        tower->rewindDuration = &rewind;
        tower->baseMaxHealth = 500;
        tower->OnNewSoldier.Add([this] { ++newSoldiers; });
        tower->OnMergeAvailable.Add([this] { ++mergeAvailable; });
        tower->OnNewSoldierAchieved.Add([this] { ++achieved; });
        tower->OnDied.Add([this] { ++died; });
        object.SetActive(true);
        RunFrames(runtime, 1);
    }
    // Counts the soldiers standing per level. Trailing empty levels are cut so expectations can
    // stay short, but inner zeros remain because the index is the level: {0, 0, 5} means five of
    // level 2.
    std::vector<size_t> Counts() const {
        std::vector<size_t> counts;
        for (const SoldierSet* set : sets) counts.push_back(set->Items.size());
        while (!counts.empty() && counts.back() == 0) counts.pop_back();
        return counts;
    }
    // Trims a copy, leaving the record untouched. It dereferences the table, which Build has put
    // there.
    std::vector<int32_t> Saved() const {
        std::vector<int32_t> table = *save.Value().SoldierTable;
        while (!table.empty() && table.back() == 0) table.pop_back();
        return table;
    }
};

TEST_F(TowerTest, ANewSaveStandsOneFirstLevelSoldierOnTheFirstPoint) {
    Build(SaveData::FreshSoldierTable());
    EXPECT_EQ(tower->NumberOfSoldiers(), 1);
    ASSERT_EQ(sets[0]->Items.size(), 1u);
    EXPECT_EQ(sets[0]->Items[0]->GetTransform().Position(), glm::vec3(0, 10, 0));
    EXPECT_EQ(power.Value(), 1) << "level 0 adds no power";
    int32_t level = -1;
    EXPECT_FALSE(tower->CanMerge(level));
    EXPECT_EQ(level, kLevels);
    EXPECT_EQ(canMerge.Value(), kLevels);
    EXPECT_EQ(Saved(), (std::vector<int32_t>{1})) << "rebuilding does not count again";
    EXPECT_EQ(tower->Health(), 500);
}

TEST_F(TowerTest, MergingThreeOfALevelGivesOneOfTheNextAtTheSamePower) {
    Build({0, 3, 4});
    // Power starts at 1, level 0 adds nothing and a level n above it adds 3 ^ (n - 1), so three
    // soldiers are worth exactly one of the next level.
    EXPECT_EQ(power.Value(), 1 + 3 * 1 + 4 * 3);
    int32_t level = 0;
    EXPECT_TRUE(tower->CanMerge(level));
    EXPECT_EQ(level, 1);
    tower->Merge();
    // The price of 5 is taken at once, before the merged soldier has arrived.
    EXPECT_EQ(save.Value().Money, 95);
    RunFrames(runtime, 40);
    EXPECT_EQ(Counts(), (std::vector<size_t>{0, 0, 5}));
    EXPECT_EQ(Saved(), (std::vector<int32_t>{0, 0, 5}));
    EXPECT_EQ(power.Value(), 16) << "-3 x 1 + 3";
    EXPECT_EQ(tower->NumberOfSoldiers(), 5);
    EXPECT_EQ(achieved, 0) << "level 2 stood already";
    // The merged soldier walked from the merge point to the next free point.
    const Soldier* merged = sets[2]->Items.back();
    // Four level 2 soldiers remain on points 0 to 3, so the fifth takes point 4.
    EXPECT_EQ(merged->GetTransform().Position(), glm::vec3(4, 10, 0));
}

TEST_F(TowerTest, AMergeReachingANewTopLevelIsAnnounced) {
    Build({0, 0, 0, 3});
    tower->Merge();
    RunFrames(runtime, 40);
    EXPECT_EQ(achieved, 1);
    EXPECT_EQ(lastAchieved.Value(), 4);
    EXPECT_EQ(Counts(), (std::vector<size_t>{0, 0, 0, 0, 1}));
}

TEST_F(TowerTest, TheRewardSoldierIsOneMoreOfTheLevelLastAchievedAndIsSaved) {
    Build({0, 0, 0, 3});
    tower->Merge();
    RunFrames(runtime, 40);
    ASSERT_EQ(lastAchieved.Value(), 4);
    // Read after the merge, when one level 4 soldier gives 1 + 27 = 28; the reward brings it to
    // 55.
    const int32_t powerBefore = power.Value();
    const int before = newSoldiers;
    tower->AddRewardSoldier();
    EXPECT_EQ(Counts(), (std::vector<size_t>{0, 0, 0, 0, 2}));
    EXPECT_EQ(Saved(), (std::vector<int32_t>{0, 0, 0, 0, 2}));
    EXPECT_EQ(tower->NumberOfSoldiers(), 2);
    EXPECT_EQ(power.Value(), powerBefore + 27) << "3 ^ (4 - 1)";
    EXPECT_EQ(newSoldiers, before + 1);
}

TEST_F(TowerTest, TheRewardSoldierNeedsAFreePoint) {
    Build({0, 2}, 2);
    // Set after Build so that the rebuild cannot overwrite it. A reward of level 3 would be
    // visible in the counts if the full tower let it in.
    lastAchieved.SetValue(3);
    tower->AddRewardSoldier();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, kFull));
    EXPECT_EQ(Counts(), (std::vector<size_t>{0, 2}));
    EXPECT_EQ(Saved(), (std::vector<int32_t>{0, 2}));
}

TEST_F(TowerTest, AMergeBelowAStandingHigherSoldierIsNotAnnounced) {
    Build({0, 0, 0, 3, 0, 1});
    // A marker no level can equal, so the check below shows that the merge to level 4 did not
    // write the variable while a level 5 soldier stands.
    lastAchieved.SetValue(-1);
    tower->Merge();
    RunFrames(runtime, 40);
    EXPECT_EQ(achieved, 0);
    EXPECT_EQ(lastAchieved.Value(), -1);
    EXPECT_EQ(Counts(), (std::vector<size_t>{0, 0, 0, 0, 1, 1}));
}

TEST_F(TowerTest, AMergeWithoutFiveMoneyDoesNothing) {
    // One short of the price of 5, with three soldiers ready, so money is the only thing that
    // stops the merge.
    Build({0, 3}, 12, 4);
    tower->Merge();
    RunFrames(runtime, 40);
    EXPECT_EQ(Counts(), (std::vector<size_t>{0, 3}));
    EXPECT_EQ(save.Value().Money, 4);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty());
}

TEST_F(TowerTest, TheTopLevelHasNothingToMergeInto) {
    std::vector<int32_t> table(kLevels, 0);
    // Three of level 6 would satisfy the count, but there is no level 7 set or pool to receive the
    // result.
    table[kLevels - 1] = 3;
    Build(table);
    int32_t level = 0;
    EXPECT_FALSE(tower->CanMerge(level));
    EXPECT_EQ(level, kLevels);
    tower->Merge();
    EXPECT_EQ(save.Value().Money, 100);
}

TEST_F(TowerTest, PromotionLiftsEverySoldierBelowTheBuyingLevelStepByStep) {
    Build({0, 4, 1});
    save.Data().SoldierBuyingLevel = 3;
    tower->PromoteLowLevelSoldiers();
    // An incomplete group is lifted too: four of level 1 give two of level 2, not one with a
    // leftover. Power therefore rises from 1 + 4 + 3 = 8 to 10, unlike in an ordinary merge.
    EXPECT_EQ(Counts(), (std::vector<size_t>{0, 0, 0, 1})) << "4 x 1 -> 2 x 2, with the third -> 1 x 3";
    EXPECT_EQ(Saved(), (std::vector<int32_t>{0, 0, 0, 1}));
    EXPECT_EQ(power.Value(), 1 + 9);
    EXPECT_EQ(achieved, 1);
    EXPECT_EQ(lastAchieved.Value(), 3);
    EXPECT_EQ(tower->NumberOfSoldiers(), 1);
}

TEST_F(TowerTest, AFullTowerRefusesSoldiersAndChangesNothing) {
    Build({1, 1}, 2);
    EXPECT_TRUE(full.Value());
    const int before = newSoldiers;
    tower->AddSoldier(1, true);
    EXPECT_EQ(log.Count(LogLevel::Warning, kFull), 1u);
    // The overload with a position must refuse as well, or a soldier could join without a free
    // point.
    tower->AddSoldier(1, glm::vec3{0, 0, 0}, true);
    EXPECT_EQ(log.Count(LogLevel::Error, kFull), 1u);
    EXPECT_EQ(tower->NumberOfSoldiers(), 2);
    EXPECT_EQ(Saved(), (std::vector<int32_t>{1, 1}));
    EXPECT_EQ(power.Value(), 2);
    EXPECT_EQ(newSoldiers, before);
}

TEST_F(TowerTest, SavedSoldiersBeyondThePointsAreDroppedButKeptInTheRecord) {
    Build({0, 5}, 2);
    EXPECT_EQ(tower->NumberOfSoldiers(), 2);
    // One line for them all: a line each flooded the log with 500 MB from a table of 2147483647.
    EXPECT_EQ(log.Count(LogLevel::Warning, kFull), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning, "The save counts 3 soldiers more than the tower has places for; they stay off it"), 1u);
    // The record keeps all five although two stand, so a tower with too few points does not erase
    // the player's soldiers.
    EXPECT_EQ(Saved(), (std::vector<int32_t>{0, 5}));
}

TEST_F(TowerTest, BuyingAddsSavesAndAnnouncesAMergeWhenThreeStand) {
    Build({1, 2});
    save.Data().SoldierBuyingLevel = 1;
    const int merges = mergeAvailable;
    tower->AddSoldier();
    EXPECT_EQ(Saved(), (std::vector<int32_t>{1, 3}));
    EXPECT_EQ(mergeAvailable, merges + 1);
    EXPECT_EQ(canMerge.Value(), 1);
    // Removing also writes the save and lowers the power: one level 0 and two level 1 soldiers
    // leave 1 + 0 + 2 = 3.
    tower->RemoveSoldier(1);
    EXPECT_EQ(Saved(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(tower->NumberOfSoldiers(), 3);
    EXPECT_EQ(power.Value(), 3);
}

TEST_F(TowerTest, ReslottingPutsLevelZeroFirstThenTheHighestLevelsDown) {
    Build({0, 1, 0, 1});
    tower->AddSoldier(0, true);
    // The added level 0 soldier comes last, behind the two from the save. Reslotting must move it
    // to point 0, followed by level 3 and then level 1.
    tower->PlaceSoldiers();
    const std::vector<Soldier*>& sorted = tower->GetSortedSoldierList();
    ASSERT_EQ(sorted.size(), 3u);
    EXPECT_EQ(sorted[0], sets[0]->Items[0]);
    EXPECT_EQ(sorted[1], sets[3]->Items[0]);
    EXPECT_EQ(sorted[2], sets[1]->Items[0]);
    for (size_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i]->GetTransform().Position(), glm::vec3(static_cast<float>(i), 10, 0));
}

TEST_F(TowerTest, FallingCollapsesThePiecesAndLosesTheLevelThreeSecondsLater) {
    Build(SaveData::FreshSoldierTable());
    // Far above the 500 health, so a single hit is fatal and OnDied must be raised exactly once.
    tower->Hit(10'000);
    EXPECT_EQ(died, 1);
    EXPECT_EQ(log.Count(LogLevel::Info, "Die"), 1u);
    EXPECT_FALSE(mesh->ActiveSelf());
    EXPECT_TRUE(pieces->GetGameObject().ActiveSelf());
    ASSERT_EQ(tower->StructureParts().size(), 3u);
    for (const auto& part : tower->StructureParts()) {
        EXPECT_FALSE(part.IsKinematic());
        // Stops the test on a missing body before the next check dereferences it.
        ASSERT_NE(part.Body(), nullptr);
        EXPECT_FALSE(part.Body()->IsKinematic()) << "the piece falls under physics";
        EXPECT_EQ(part.Piece()->GetGameObject().Layer(), Tower::kStructurePartLayer);
    }
    const double fell = runtime.GetTime().TimeSinceStart();
    // The limit of 5 seconds only ends a run in which the loss never comes; the delay itself is
    // measured below, to within one and a half frames because time advances in whole frames.
    ASSERT_TRUE(TestSupport::RunUntil(runtime, [&] { return gameState.Value() == GameState::LOSE_SCREEN; }, 5.0f));
    EXPECT_NEAR(runtime.GetTime().TimeSinceStart() - fell, 3.0, 1.5 * TestSupport::kFrame);
}

TEST_F(TowerTest, RewindBringsThePiecesBackInRewindDuration) {
    Build(SaveData::FreshSoldierTable());
    tower->Collapse();
    Engine::Transform& piece = *tower->StructureParts()[1].Piece();
    piece.SetPosition({5, -1, 3});  // where it fell
    tower->Rewind();
    // Physics must let go of the piece as soon as the rewind starts, or it would pull against the
    // movement back.
    EXPECT_TRUE(tower->StructureParts()[1].IsKinematic());
    RunFrames(runtime, 15);
    EXPECT_NE(piece.Position(), glm::vec3(0, 2, 0));
    RunFrames(runtime, 20);
    // Compared exactly, so the rewind has to end on the recorded position and not merely close to
    // it.
    EXPECT_EQ(piece.Position(), glm::vec3(0, 2, 0));
    tower->Repair();
    EXPECT_EQ(tower->Health(), 500);
}

TEST(RewindController, EndsTheRewindAfterItsDuration) {
    Engine::Runtime runtime{QuietSettings()};
    auto& duration = runtime.Assets().Create<Tolvane::Core::FloatVariable>("Variables/Rewind");
    duration.SetInitialValue(0.5f);
    auto& controller = runtime.CreateGameObject("rewind").AddComponent<RewindController>();
    controller.rewindDuration = &duration;
    int started = 0, ended = 0;
    controller.onRewindStarted.Add([&] { ++started; });
    controller.onRewindEnded.Add([&] { ++ended; });
    controller.Rewind();
    EXPECT_EQ(started, 1);
    // The two checks bracket the 0.5 second duration: still running after 25 frames, ended once by
    // frame 35.
    RunFrames(runtime, 25);
    EXPECT_EQ(ended, 0);
    RunFrames(runtime, 10);
    EXPECT_EQ(ended, 1);
}

}  // namespace
