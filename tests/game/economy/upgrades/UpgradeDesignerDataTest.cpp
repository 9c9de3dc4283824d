// The upgrades as the game ships them (assets/upgrades), and the errors a designer gets for bad data.

#include "game/core/sound/SoundWorker.h"
#include "game/core/sound/WorkingSoundWorkerSet.h"
#include "game/economy/upgrades/UpgradeListEntityRuntimeSet.h"

#include "content/Game.h"

#include "support/Program.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <string>

namespace {

// Gathers the names into a set, so that the comparisons below depend neither on the order of the
// upgrades in a list nor on the order in which their files are read.
std::set<std::string> Names(const std::vector<PreparationUpgradeEntity*>& items) {
    std::set<std::string> names;
    for (const auto* upgrade : items) names.insert(upgrade->Name());
    return names;
}

TEST(UpgradeDesignerData, TheShippedUpgradesFillBothListsAndMakeSense) {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    // Loads the real asset files, so a change to the shipped data can make this test fail without
    // any change of code.
    const auto assets = Content::SetUpGame(runtime);
    const auto& upgrades = assets.upgrades;
    EXPECT_EQ(Names(upgrades.baseUpgrades.Items),
              (std::set<std::string>{"SoldierBuyingLevel", "TowerHealth", "BarrierHealth", "ExplosiveMineCount",
                                     "ExplosiveMineDamage", "FrostMineCount", "FrostMineDuration", "TurretCount",
                                     "TurretDamage"}));
    EXPECT_EQ(Names(upgrades.commanderUpgrades.Items),
              (std::set<std::string>{"CommanderDamage", "UnlockMolotov", "MolotovCooldown", "MolotovDamage"}));
    // 9 base and 4 commander upgrades, and 4 that are in neither list: FireRate, Income, Merge and
    // SoldierBuy.
    EXPECT_EQ(runtime.Assets().FindAll<UpgradeEntity>("Upgrades").size(), 17u);
    EXPECT_GT(upgrades.fireRate.Limit(), 0) << "the fire rate divides by its limit";
    // The soldier's price is multiplied by the level of this other upgrade, so the link has to
    // lead to the very object that the game sets up.
    EXPECT_EQ(upgrades.soldierBuy.soldierBuyingLevelUpgrade, &upgrades.soldierBuyingLevel);
    // An assertion, because the next line reads entry 0.
    ASSERT_EQ(upgrades.turretDamage.prerequisites.size(), 1u);
    EXPECT_EQ(upgrades.turretDamage.prerequisites[0].Entity, &upgrades.turretCount);

    for (const UpgradeEntity* upgrade : upgrades.All()) {
        EXPECT_FALSE(upgrade->UpgradeName().empty()) << upgrade->Name();
        EXPECT_GT(upgrade->Cost(), 0) << upgrade->Name() << ": a new player's first level is not free";
        EXPECT_FALSE(upgrade->MaxedOut()) << upgrade->Name();
    }
    // A new player on day 1 can buy a first soldier and some fire rate, and has molotov and turrets ahead.
    EXPECT_FALSE(upgrades.fireRate.Locked());
    EXPECT_TRUE(upgrades.unlockMolotov.Locked());
    EXPECT_TRUE(upgrades.turretCount.Locked());
    // The turret damage waits for a turret, and a new player has bought none.
    EXPECT_FALSE(upgrades.turretDamage.PrerequisitesMet());
}

// Stands for a mine placed in every battlefield.
class TestMine final : public Tolvane::Core::TolvaneBehaviour {};

TEST(UpgradeDesignerData, EveryLevelLoadPlacesTheBoughtMines) {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    auto assets = Content::SetUpGame(runtime);
    auto& mine = runtime.CreateGameObject("Mine");
    mine.AddComponent<TestMine>();
    // Switched off, so that only the level load can make it active.
    mine.SetActive(false);
    runtime.DontDestroyOnLoad(mine);  // the level scene replaces the boot scene
    // Replaces the shipped finder, which would not look for TestMine. This and the saved count
    // have to be in place before the level loads, because the mines are placed during that load.
    assets.upgrades.explosiveMineCount.targets = CountUpgradeEntity::ObjectsOfType<TestMine>();
    assets.saveData.Data().ExplosiveMineCount = 1;
    // Waits for the level scene, build index 1. If it does not come within 2 s the test stops
    // here, as the mine would tell nothing.
    ASSERT_TRUE(TestSupport::RunUntil(runtime, [&] { return runtime.ActiveScene().BuildIndex() == 1; }, 2.0f));
    EXPECT_TRUE(mine.ActiveSelf());
}

// The clips the busy sound workers are playing.
std::vector<const Engine::AudioClip*> Playing(Engine::Runtime& runtime) {
    // The clips keep the order of the set. The test below relies on the newest one being last.
    std::vector<const Engine::AudioClip*> clips;
    // Entries that are empty and workers without an audio source are passed over.
    for (const auto& worker : runtime.Assets().Find<Tolvane::Core::WorkingSoundWorkerSet>("Sets/WorkingSoundWorkers")->Items)
        if (worker && worker->AudioSource()) clips.push_back(worker->AudioSource()->Clip());
    return clips;
}

TEST(UpgradeDesignerData, BuyingASoldierOrAMineIsHeard) {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    auto assets = Content::SetUpGame(runtime);
    // Past the first tutorial step, which would hold the new level paused, and paused it is silent.
    assets.saveData.Data().StartTutorialPassed = true;
    TestSupport::RunFrames(runtime, 10);
    auto& upgrades = assets.upgrades;
    // An assertion, because the sound is dereferenced below.
    ASSERT_NE(upgrades.soldierBuy.sound, nullptr);
    // Upgrade takes no payment, so no money has to be set up; the sound comes with the new level.
    upgrades.soldierBuy.Upgrade();
    // Exactly one clip: nothing else may be playing at this moment.
    EXPECT_EQ(Playing(runtime), std::vector<const Engine::AudioClip*>{upgrades.soldierBuy.sound->Clip()});
    upgrades.frostMineCount.Upgrade();
    // The first clip is still playing when the second starts, so both are counted.
    EXPECT_EQ(Playing(runtime).size(), 2u);
    EXPECT_EQ(Playing(runtime).back(), upgrades.frostMineCount.sound->Clip());
}

// A copy of the shipped assets folder in which one value can be changed.
struct AssetsCopy {
    // Each copy has its own folder, so the edits never touch the shipped files or another copy.
    TestSupport::ScratchFolder folder{"upgrade-data"};
    AssetsCopy() {
        // Recursive, because the upgrade files lie in a subfolder.
        std::filesystem::copy(Content::DefaultAssetsFolder(), folder.Path(), std::filesystem::copy_options::recursive);
    }
    void Set(const std::string& file, const std::string& key, const nlohmann::json& value) {
        const auto path = folder.Path() / file;
        // The whole file is read and its stream closed at the end of this statement, before the
        // same path is opened for writing below.
        nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
        // Replaces the value alone; whatever else the entry of this key holds stays as it was.
        json[key]["value"] = value;
        // The temporary stream is closed at the end of the statement, so the set-up that follows
        // reads a complete file.
        std::ofstream(path) << json.dump(2);
    }
    void Remove(const std::string& file, const std::string& key) {
        const auto path = folder.Path() / file;
        nlohmann::json json = nlohmann::json::parse(std::ifstream(path));
        // Takes out the whole entry of the key and not just its value, so that the key itself is
        // missing.
        json.erase(key);
        std::ofstream(path) << json.dump(2);
    }
    // The message of the error the game's set-up gives, or "" when it sets up.
    std::string SetUpError() {
        // A new runtime for each attempt, so nothing of an earlier set-up is left over.
        Engine::Runtime runtime{TestSupport::QuietSettings()};
        try {
            Content::SetUpGame(runtime, folder.Path());
        } catch (const Content::DesignerDataError& failure) {
            // The text is copied into the returned string before the exception is destroyed.
            // Errors of other types are not caught here and make the test fail.
            return failure.what();
        }
        return "";
    }
};

TEST(UpgradeDesignerData, BadValuesAreRefusedNamingTheFileTheKeyAndTheProblem) {
    using nlohmann::json;
    struct Case {
        const char* file;
        const char* key;
        json value;
        const char* problem;
    };
    // The least limit depends on the upgrade: 1 for FireRate, whose limit is a divisor, but -1 for
    // Merge. Entries in a list are counted from 0, so day 3 after day 5 is reported for entry 1.
    const Case cases[] = {
        {"upgrades/FireRate.json", "limit", 0, "\"limit\": 0 is below the least allowed value, 1"},
        {"upgrades/FireRate.json", "limit", -1, "is below the least allowed value, 1"},
        {"upgrades/Merge.json", "limit", -2, "is below the least allowed value, -1"},
        {"upgrades/TowerHealth.json", "baseCost", -5, "\"baseCost\": -5 is below the least allowed value, 0"},
        {"upgrades/Income.json", "increasePerLevel", 2.5, "must be a whole number"},
        {"upgrades/BarrierHealth.json", "dayLimits", json::parse(R"([{"day": 5, "limit": 2}, {"day": 3, "limit": 4}])"),
         "entry 1: day 3 does not come after day 5"},
        {"upgrades/BarrierHealth.json", "dayLimits", json::parse(R"([{"day": 5}])"), "entry 0: \"limit\" is missing"},
        {"upgrades/BarrierHealth.json", "dayLimits", json::parse(R"([{"day": 0, "limit": 1}])"),
         "\"day\" must be a whole number of at least 1"},
        {"upgrades/BarrierHealth.json", "dayLimits", 3, "must be a list"},
        {"upgrades/TurretDamage.json", "prerequisites", json::parse(R"([{"upgrade": "Turrets", "level": 1}])"),
         "there is no upgrade \"Turrets\""},
        {"upgrades/TurretDamage.json", "prerequisites", json::parse(R"([{"upgrade": "TurretCount", "level": 0}])"),
         "\"level\" must be a whole number of at least 1"},
        {"upgrades/TurretDamage.json", "prerequisites", json::parse(R"([{"upgrade": "TurretDamage", "level": 1}])"),
         "depends on itself"},
        {"upgrades/TowerHealth.json", "list", "boss", "\"list\": \"boss\" is not \"base\", \"commander\" or \"none\""},
        {"upgrades/TowerHealth.json", "name", 12, "\"name\": must be a text"},
        {"upgrades/TurretCount.json", "sound", "boom", "\"sound\": there is no sound \"boom\""},
        {"ads.json", "graceTime", -1, "\"graceTime\": -1 is below the least allowed value, 0"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, so the set-up meets one bad value at a time.
        AssetsCopy assets;
        assets.Set(c.file, c.key, c.value);
        const std::string error = assets.SetUpError();
        // The file name and the problem are looked for separately, so the wording around them is
        // free to change.
        EXPECT_NE(error.find(c.file), std::string::npos) << error;
        EXPECT_NE(error.find(c.problem), std::string::npos) << c.file << " " << c.key << ": " << error;
    }
}

TEST(UpgradeDesignerData, ACycleOfPrerequisitesAndMissingDataAreRefused) {
    AssetsCopy cycle;
    // Either edit alone would be valid. Together the cooldown waits for the damage and the damage
    // for the cooldown, so neither could ever be bought first.
    cycle.Set("upgrades/MolotovCooldown.json", "prerequisites", nlohmann::json::parse(R"([{"upgrade": "MolotovDamage", "level": 1}])"));
    cycle.Set("upgrades/MolotovDamage.json", "prerequisites", nlohmann::json::parse(R"([{"upgrade": "MolotovCooldown", "level": 2}])"));
    EXPECT_NE(cycle.SetUpError().find("depends on itself through its prerequisites"), std::string::npos);

    AssetsCopy missingKey;
    missingKey.Remove("upgrades/FrostMineCount.json", "icon");
    EXPECT_NE(missingKey.SetUpError().find("upgrades/FrostMineCount.json: \"icon\": is missing"), std::string::npos);

    AssetsCopy missingFile;
    std::filesystem::remove(missingFile.folder.Path() / "upgrades" / "Merge.json");
    EXPECT_NE(missingFile.SetUpError().find("Merge.json: cannot be opened"), std::string::npos);

    // The counterpart of all the cases above: an unchanged copy sets up without an error, so their
    // errors come from the edits and not from the copying.
    AssetsCopy untouched;
    EXPECT_EQ(untouched.SetUpError(), "");
}

}  // namespace
