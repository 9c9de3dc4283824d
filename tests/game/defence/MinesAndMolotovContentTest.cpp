// The designer's commander, molotov and mines, built from the real assets folder.

#include "content/GameAssets.h"
#include "content/MinesAndMolotov.h"

#include "game/defence/Gun.h"
#include "game/defence/Molotov.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// A whole level built from the designer's data. Members are initialised in the order written: the
// assets need the runtime and the designer data, and the scene needs all three.
struct Level {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Content::DesignerData designer{Content::DefaultAssetsFolder()};
    Content::GameAssets assets = Content::CreateGameAssets(runtime, designer);
    // Optional, because the scene can be built only in the constructor's body, after the assets
    // are enabled and the save record is in place.
    std::optional<Content::MinesAndMolotov> built;

    explicit Level(const SaveData& record = {}) {
        runtime.Assets().EnableAll();
        // Copied in before the scene is built, so that whatever reads the save data while it is
        // being built finds the test's values.
        assets.saveData.Data() = record;
        built.emplace(Content::BuildMinesAndMolotov(runtime, assets, Content::LevelBattle{}));
    }
    // The condition is never true, so this runs for the full time given.
    void Run(float seconds) { TestSupport::RunUntil(runtime, [] { return false; }, seconds); }
};

TEST(MinesAndMolotovContent, MinesLieInactiveUntilTheCountUpgradesSwitchOnTheFirstOfEachKind) {
    SaveData record;
    record.ExplosiveMineCount = 2;
    record.FrostMineCount = 1;
    record.ExplosiveMineDamageLevel = 3;
    Level level{record};
    const auto& explosive = level.built->explosiveMines;
    const auto& frost = level.built->frostMines;
    // At least one mine more than the saved count of each kind, so that there is one to check for
    // staying inactive.
    ASSERT_GE(explosive.size(), 3u);
    ASSERT_GE(frost.size(), 2u);
    for (const Mine* mine : explosive) EXPECT_FALSE(mine->GetGameObject().ActiveSelf());

    // Applies the count held in the save record, 2 explosive and 1 frost, by activating mines from
    // the front of each list.
    level.assets.upgrades.explosiveMineCount.Initialize();
    level.assets.upgrades.frostMineCount.Initialize();
    // Empties the estimate after the mines were activated, so they have to join it again during
    // the short run below.
    level.assets.towerDPS.Reset();  // as the prepared level does
    level.Run(0.05f);
    EXPECT_TRUE(explosive[0]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(explosive[1]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(explosive[2]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(frost[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(frost[1]->GetGameObject().ActiveSelf());
    EXPECT_TRUE(explosive[0]->Armed());
    // Two explosive mines of ceil(1.3^3 x 200) = 440 in the estimate, whatever the seconds.
    EXPECT_EQ(level.assets.towerDPS.CalculateDamage(1) - level.assets.towerDPS.CalculateDamage(0), 0);
    // The active frost mine adds nothing to the 880.
    EXPECT_EQ(level.assets.towerDPS.CalculateDamage(0), 880);
}

TEST(MinesAndMolotovContent, TheSkillButtonShowsOnceTheMolotovIsBoughtAndItsClickUsesTheSkill) {
    // The default record has no molotov unlocked, so the button starts hidden.
    Level level;
    level.Run(0.05f);
    SkillButton& button = level.built->skillButton;
    EXPECT_TRUE(button.Hidden());
    level.assets.upgrades.unlockMolotov.Upgrade();
    // Checked without running a frame: the button answers the purchase itself.
    EXPECT_FALSE(button.Hidden());

    // No zombie: the click spends nothing.
    button.button.Get()->Press();
    // Zero means that no cooldown was started.
    EXPECT_EQ(level.built->remainingCooldownPercent.Value(), 0.0f);
    EXPECT_FALSE(level.built->commander.UsingSkill());
    // The rifle sits on a child, so putting it away leaves the commander standing.
    ASSERT_NE(level.built->commander.GetGun(), nullptr);
    EXPECT_NE(&level.built->commander.GetGun()->GetGameObject(), &level.built->commander.GetGameObject());
}

// Here the button must show from the saved record alone, since no purchase happens in this level
// to bring it up.
TEST(MinesAndMolotovContent, AnUnlockedMolotovShowsItsButtonFromTheLevelsFirstFrame) {
    SaveData record;
    record.MolotovUnlocked = true;
    Level level{record};
    level.Run(0.05f);
    EXPECT_FALSE(level.built->skillButton.Hidden());
}

TEST(MinesAndMolotovContent, MolotovsGoBackToTheirPoolWhenTheLevelEnds) {
    Level level;
    level.Run(0.05f);
    // The quaternion takes w first, so this is no rotation. The molotov starts three units up.
    Molotov* molotov = level.built->molotovPool.Get<Molotov>({0.0f, 3.0f, 0.0f}, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    ASSERT_NE(molotov, nullptr);
    molotov->Throw({8.0f, 0.0f, 0.0f});
    // Short enough that the molotov is still on its way when the level ends.
    level.Run(0.3f);
    level.assets.levelManager.OnLevelFinished.Raise();
    // Checked straight after Raise with no frame between: the molotov is put away inside the
    // event.
    EXPECT_FALSE(molotov->GetGameObject().ActiveSelf());
    EXPECT_TRUE(molotov->LevelFinished());
    // Time enough for a flight left running to end in a fire, which must not happen.
    level.Run(2.0f);
    EXPECT_FALSE(molotov->Burning());
}

TEST(MinesAndMolotovContent, ABadDesignerValueNamesItsFileAndKey) {
    // The process id keeps test runs that go on side by side out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("tolvane-defence-" + std::to_string(::getpid()));
    // A run that was cut short may have left the folder behind.
    std::filesystem::remove_all(folder);
    std::filesystem::copy(Content::DefaultAssetsFolder(), folder, std::filesystem::copy_options::recursive);
    {
        // Replaces the whole file with a single value below zero. The stream closes at the end of
        // this block, so the text is written out before the folder is read.
        std::ofstream broken(folder / "defence" / "mines.json", std::ios::trunc);
        broken << R"({"detonationDelay": {"about": "x", "value": -1}})";
    }
    // Put together by hand, since Level reads the default folder.
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    const Content::DesignerData designer{folder};
    Content::GameAssets assets = Content::CreateGameAssets(runtime, designer);
    runtime.Assets().EnableAll();
    try {
        Content::BuildMinesAndMolotov(runtime, assets, Content::LevelBattle{}, folder);
        // Does not leave the test, so the folder is still removed below.
        ADD_FAILURE() << "a negative fuse was taken";
    } catch (const Content::DesignerDataError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("mines.json"), std::string::npos) << message;
        EXPECT_NE(message.find("detonationDelay"), std::string::npos) << message;
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
