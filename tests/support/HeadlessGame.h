#pragma once
// The whole game, headless, for end-to-end tests: starts from a given save record, boots, loads the
// level scene and lets a test advance time and look at what happened. The tutorial counts as
// passed unless the test asks for the record's own flags (Tutorials::AsRecorded).
//
//   HeadlessGame game{SaveData{.SoldierTable = std::vector<int32_t>{1, 6, 2}}};
//   game.LoadLevel();
//   game.RunUntil([&] { return ...; }, 120.0f);

#include "content/Game.h"
#include "content/showcase/StartingRecord.h"

#include "game/core/save/SaveData.h"
#include "game/core/save/SaveDataFields.h"
#include "game/core/save/SettingsKeys.h"
#include "game/core/save/format/SaveDataReader.h"
#include "game/core/save/format/SaveDataWriter.h"

#include "engine/io/AtomicFile.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace TestSupport {

class HeadlessGame {
public:
    // What the record says of the first-time player's tutorial. Most tests play past it: a step
    // that is due pauses the game until its control is used.
    enum class Tutorials {
        Passed,      // every step marked passed, whatever the record says
        AsRecorded,  // the record's flags (a fresh record: none passed)
    };

    // Starts the process with `given` as the save file (and the settings store agreeing with it),
    // its tutorial flags as `tutorials` says.
    explicit HeadlessGame(const SaveData& given = SaveData{}, uint64_t seed = 1, Tutorials tutorials = Tutorials::Passed) {
        folder = std::filesystem::temp_directory_path() /
                 ("tolvane-game-" + std::to_string(::getpid()) + "-" + std::to_string(++Counter()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        SaveData record = given;
        if (tutorials == Tutorials::Passed)
            for (bool SaveData::*flag : {&SaveData::StartTutorialPassed, &SaveData::SoldierBuyingTutorialPassed,
                                         &SaveData::OpenUpgradePanelTutorialPassed, &SaveData::UpgradeBaseHealthTutorialPassed,
                                         &SaveData::CloseBaseUpgradesPanelTutorialPassed})
                record.*flag = true;
        settings = QuietSettings();
        settings.dataDirectory = folder;
        settings.seed = seed;
        runtime = std::make_unique<Engine::Runtime>(settings);
        std::string error;
        EXPECT_TRUE(Content::StartFromRecord(*runtime, record, error)) << error;
    }
    ~HeadlessGame() {
        runtime.reset();
        std::filesystem::remove_all(folder);
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Boots and plays until the level scene is prepared and started (paused, when a tutorial step
    // is due at the start). Fails the test otherwise.
    void LoadLevel() {
        assets.emplace(Content::SetUpGame(*runtime));
        EXPECT_TRUE(RunUntil([&] { return State() == Tolvane::Core::GameState::IN_GAME ||
                                          State() == Tolvane::Core::GameState::PAUSED; }, 5.0f))
            << "the level did not start";
    }

    // Ends the process and starts the game again on the same data folder, with the save file and
    // the settings as the ended process left them. LoadLevel then loads the level anew.
    void Restart() {
        assets.reset();
        runtime.reset();
        runtime = std::make_unique<Engine::Runtime>(settings);
    }

    // Frames of 1/60 s until `done` holds or `maxSeconds` of frames passed; whether it held.
    bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
        return TestSupport::RunUntil(*runtime, done, maxSeconds);
    }
    void RunFor(float seconds) { RunUntil([] { return false; }, seconds); }

    Engine::Runtime& Runtime() { return *runtime; }
    // The game's assets; they exist once LoadLevel has set up the game.
    Content::GameAssets& Assets() {
        if (!assets) throw std::logic_error("HeadlessGame::Assets() before LoadLevel()");
        return *assets;
    }
    Tolvane::Core::GameState State() const { return assets->gameState.Value(); }
    SaveData& Record() { return assets->saveData.Data(); }
    const std::filesystem::path& DataFolder() const { return folder; }

private:
    static int& Counter() {
        static int counter = 0;
        return counter;
    }

    std::filesystem::path folder;
    Engine::RuntimeSettings settings;
    std::unique_ptr<Engine::Runtime> runtime;
    std::optional<Content::GameAssets> assets;
};

}  // namespace TestSupport
