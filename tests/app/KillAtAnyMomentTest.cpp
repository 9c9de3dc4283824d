// A game killed at any moment of a played day (just before or just after any file operation in its
// data folder) starts again from a moment it really had: money, tools and purchases together, never
// the money of one moment with the purchases of another. The settings once reached the disk every
// second and the record every ten, and after a kill the settings won: 79 of 100 random kills left
// money spent on a purchase that was gone.

#include "game/core/save/SaveManager.h"
#include "game/core/save/format/SaveDataReader.h"

#include "support/FileFaults.h"
#include "support/Program.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TestSupport::FileFault;
using TestSupport::RunningProgram;

const std::vector<std::string> kDay = {"--headless", "--autoplay", "--days", "1", "--seed", "5"};

std::vector<std::string> PlayIn(const fs::path& data) {
    std::vector<std::string> arguments = kDay;
    arguments.insert(arguments.end(), {"--data-dir", data.string()});
    return arguments;
}

// What the game loads from `data`, as it does at its start.
SaveData Reload(const fs::path& data) {
    Engine::RuntimeSettings settings = TestSupport::QuietSettings();
    settings.dataDirectory = data;
    Engine::Runtime runtime{settings};
    auto& record = runtime.Assets().Create<Tolvane::Core::SaveDataVariable>("Data/SaveData");
    auto& manager = runtime.Assets().Create<Tolvane::Core::SaveManager>("Managers/SaveManager");
    manager.SaveData = &record;
    manager.AutoSave = false;
    runtime.Assets().EnableAll();
    manager.Load();
    return record.Value();
}

// Every record the killed run renamed into place, and the fresh one it began from.
std::vector<SaveData> MomentsItHad(const fs::path& history) {
    std::vector<SaveData> moments{SaveData{}};
    for (int n = 1;; ++n) {
        const fs::path file = history / std::to_string(n);
        if (!fs::exists(file)) break;
        const std::string bytes = TestSupport::ReadText(file);
        std::string error;
        const auto record = Tolvane::Core::SaveDataReader::Read(
            std::as_bytes(std::span{bytes.data(), bytes.size()}), error);
        EXPECT_TRUE(record) << file << ": " << error;
        if (record) moments.push_back(*record);
    }
    return moments;
}

std::string Describe(const SaveData& r) {
    return "money " + std::to_string(r.Money) + ", tools " + std::to_string(r.Tools) + ", wave " +
           std::to_string(r.WaveLevel) + ", fire rate " + std::to_string(r.FireRateLevel) + ", income " +
           std::to_string(r.IncomeLevel) + ", barrier " + std::to_string(r.BarrierHealthLevel) + ", tower " +
           std::to_string(r.TowerHealthLevel);
}

TEST(KillAtAnyMoment, EveryFileOperationOfAPlayedDayReloadsAMomentTheGameHad) {
    TestSupport::ScratchFolder folder{"kill"};
    // The whole day once, to count its operations.
    FileFault count{.folder = folder.Path() / "whole" / "data", .tally = folder.Path() / "whole" / "tally"};
    fs::create_directories(folder.Path() / "whole");
    const auto whole = TestSupport::RunProgram(TOLVANE_GAME, PlayIn(count.folder), folder.Path() / "whole",
                                               count.Environment());
    ASSERT_EQ(whole.status, 0) << whole.err;
    const long operations = TestSupport::ReadTally(*count.tally).operations;
    ASSERT_GT(operations, 100) << "a day saves many times";

#ifdef TOLVANE_SANITIZED
    // Slower under the sanitizers: every third operation there, every one in the optimised build.
    const long stride = 3;
#else
    const long stride = 1;
#endif
    struct Kill {
        long at;
        bool after;
        fs::path root;
        std::unique_ptr<RunningProgram> game;
    };
    std::vector<Kill> kills;
    for (long at = 1; at <= operations; at += stride)
        for (const bool after : {false, true}) kills.push_back({at, after, {}, nullptr});

    const auto check = [&](Kill& kill) {
        const auto run = kill.game->Wait();
        kill.game.reset();
        SCOPED_TRACE("killed " + std::string(kill.after ? "after" : "before") + " operation " + std::to_string(kill.at));
        EXPECT_EQ(run.status, 128 + 9) << run.err;
        const SaveData reloaded = Reload(kill.root / "data");
        const std::vector<SaveData> moments = MomentsItHad(kill.root / "history");
        EXPECT_NE(std::find(moments.begin(), moments.end(), reloaded), moments.end())
            << "reloaded " << Describe(reloaded) << "; the last record written: " << Describe(moments.back());
        for (const auto& entry : fs::directory_iterator(kill.root / "data"))
            EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << entry.path();
        fs::remove_all(kill.root);
    };
    std::deque<Kill*> running;
    for (Kill& kill : kills) {
        if (running.size() >= 6) {
            check(*running.front());
            running.pop_front();
        }
        kill.root = folder.Path() / (std::to_string(kill.at) + (kill.after ? "-after" : "-before"));
        fs::create_directories(kill.root / "history");
        FileFault fault{.folder = kill.root / "data", .at = kill.at, .after = kill.after, .history = kill.root / "history"};
        kill.game = std::make_unique<RunningProgram>(TOLVANE_GAME, PlayIn(fault.folder), kill.root, fault.Environment());
        running.push_back(&kill);
    }
    for (Kill* kill : running) check(*kill);
}

}  // namespace
