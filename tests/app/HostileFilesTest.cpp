// The game's files as an attacker or bad luck leaves them: settings lost or damaged beside a
// played save, values no play reaches, links and devices where the game writes, a second game on
// the same folder, a signal while the game starts, a disk that is full.

#include "game/core/save/format/SaveDataReader.h"
#include "game/core/save/format/SaveDataWriter.h"

#include "support/FileFaults.h"
#include "support/FullDisk.h"
#include "support/Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using TestSupport::RunProgram;

SaveData ReadRecord(const fs::path& file) {
    const std::string bytes = TestSupport::ReadText(file);
    std::string error;
    const auto record = Tolvane::Core::SaveDataReader::Read(std::as_bytes(std::span{bytes.data(), bytes.size()}), error);
    EXPECT_TRUE(record) << file << ": " << error;
    return record.value_or(SaveData{});
}

void WriteRecord(const fs::path& file, const SaveData& record) {
    const auto bytes = Tolvane::Core::SaveDataWriter::Write(record);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

// A player two days in, as the save file holds it.
SaveData Played() {
    SaveData record;
    for (bool SaveData::*flag : {&SaveData::StartTutorialPassed, &SaveData::SoldierBuyingTutorialPassed,
                                 &SaveData::OpenUpgradePanelTutorialPassed, &SaveData::UpgradeBaseHealthTutorialPassed,
                                 &SaveData::CloseBaseUpgradesPanelTutorialPassed})
        record.*flag = true;
    record.WaveLevel = 13;
    record.Money = 845;
    record.Tools = 103;
    record.FireRateLevel = 4;
    record.IncomeLevel = 5;
    record.MergeCount = 4;
    record.SoldierBuyingCount = 9;
    record.BarrierHealthLevel = 2;
    return record;
}

std::vector<std::string> Headless(const fs::path& data, std::vector<std::string> more = {"--frames", "30"}) {
    std::vector<std::string> arguments{"--headless", "--data-dir", data.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

// The counters fell to the store's defaults (wave 1, money and tools 1000) and the next save wrote
// them into the save file itself.
TEST(HostileFiles, LostOrDamagedSettingsBesideAPlayedSaveLoseNoProgress) {
    struct Case {
        const char* what;
        const char* settings;  // nullptr: no file; "/": a folder in its place
    };
    const Case cases[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"cut short", R"({"ints":{"VRK_Money":84)"},
        {"ints as an array", R"({"ints":[845],"floats":{},"strings":{}})"},
        {"wrong types", R"({"ints":{"VRK_Money":"845","VRK_WaveLevel":null,"VRK_Tools":1e30},"floats":{},"strings":{}})"},
        {"1e400", R"({"ints":{"VRK_WaveLevel":1},"floats":{"total_playtime":1e400}})"},
        {"a folder", "/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ScratchFolder folder{"lost-settings"};
        const fs::path data = folder.Path() / "data";
        fs::create_directories(data);
        WriteRecord(data / "saveData.tolvane", Played());
        if (c.settings && std::string(c.settings) == "/") fs::create_directory(data / "settings.json");
        else if (c.settings) std::ofstream(data / "settings.json") << c.settings;

        const auto run = RunProgram(TOLVANE_GAME, Headless(data), folder.Path());
        ASSERT_EQ(run.status, 0) << run.err;
        const SaveData saved = ReadRecord(data / "saveData.tolvane");
        EXPECT_EQ(saved.WaveLevel, 13);
        EXPECT_EQ(saved.Money, 845);
        EXPECT_EQ(saved.Tools, 103);
        EXPECT_EQ(saved.FireRateLevel, 4);
        EXPECT_EQ(saved.SoldierBuyingCount, 9);
        EXPECT_NE(run.out.find("taken from the save file"), std::string::npos) << "one line says so\n" << run.out;
        const auto settings = nlohmann::json::parse(TestSupport::ReadText(data / "settings.json"));
        EXPECT_EQ(settings.at("ints").at("VRK_WaveLevel"), 13) << "the settings are whole again";
    }
}

// 3.5e38 was read as infinity and written as null, which the next start could not read: the
// settings were set aside and the progress they mirror with them.
TEST(HostileFiles, NothingTheGameWritesIsUnreadableToIt) {
    TestSupport::ScratchFolder folder{"playtime"};
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    WriteRecord(data / "saveData.tolvane", Played());
    std::ofstream(data / "settings.json")
        << R"({"ints":{"VRK_WaveLevel":13,"VRK_Money":845,"VRK_Tools":103},"floats":{"total_playtime":3.5e38}})";
    ASSERT_EQ(RunProgram(TOLVANE_GAME, Headless(data, {"--seconds", "25"}), folder.Path()).status, 0);
    const auto run = RunProgram(TOLVANE_GAME, Headless(data), folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(data / "settings.json.damaged-1")) << TestSupport::ReadText(data / "settings.json.damaged-1");
    EXPECT_EQ(run.out.find("[error]"), std::string::npos) << run.out;
    EXPECT_EQ(ReadRecord(data / "saveData.tolvane").WaveLevel, 13);
    EXPECT_EQ(ReadRecord(data / "saveData.tolvane").Money, 845);
}

// Each hung a frame, ran waves that never end, or flooded the log, from one value of a save file.
TEST(HostileFiles, ValuesOutsideTheirRangeAreBroughtIntoItWithOneLine) {
    struct Case {
        const char* what;
        SaveData record;
    };
    std::vector<Case> cases;
    const auto with = [](auto SaveData::*member, auto value) {
        SaveData record = Played();
        record.*member = value;
        return record;
    };
    cases.push_back({"FireRateLevel -2147483648", with(&SaveData::FireRateLevel, INT32_MIN)});
    for (const int32_t wave : {INT32_MAX, -INT32_MAX, 0, -1, -3})
        cases.push_back({"WaveLevel", with(&SaveData::WaveLevel, wave)});
    cases.push_back({"SoldierTable 2147483647", with(&SaveData::SoldierTable, std::optional{std::vector<int32_t>{INT32_MAX}})});
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.record.WaveLevel));
        TestSupport::ScratchFolder folder{"ranges"};
        const fs::path data = folder.Path() / "data";
        fs::create_directories(data);
        WriteRecord(data / "saveData.tolvane", c.record);
        TestSupport::RunningProgram game{TOLVANE_GAME, Headless(data, {"--autoplay", "--seconds", "60"}), folder.Path()};
        const auto run = game.Wait(120.0);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_LT(run.out.size(), 200'000u) << "no flood of lines";
        EXPECT_NE(run.out.find("it is taken as"), std::string::npos) << run.out.substr(0, 4000);
        EXPECT_EQ(run.out.find("no light entry"), std::string::npos);
        const SaveData saved = ReadRecord(data / "saveData.tolvane");
        EXPECT_GE(saved.WaveLevel, 1);
        EXPECT_GE(saved.FireRateLevel, 0);
    }
}

// Through a link planted under the old fixed temporary names the game wrote a file outside its folder.
TEST(HostileFiles, LinksWhereTheGameWritesAreNeverWrittenThrough) {
    TestSupport::ScratchFolder folder{"links"};
    const fs::path data = folder.Path() / "data";
    fs::create_directories(data);
    for (const char* name : {"saveData.tolvane.tmp", "settings.json.tmp"}) {
        std::ofstream(folder.Path() / name) << "precious";
        fs::create_symlink(folder.Path() / name, data / name);
    }
    const auto run = RunProgram(TOLVANE_GAME, Headless(data), folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* name : {"saveData.tolvane.tmp", "settings.json.tmp"}) {
        EXPECT_EQ(TestSupport::ReadText(folder.Path() / name), "precious") << name;
        EXPECT_FALSE(fs::exists(fs::symlink_status(data / name))) << "a stale name is removed at the start";
    }
    EXPECT_EQ(ReadRecord(data / "saveData.tolvane"), SaveData{});
}

// The two collided on the temporary files, and the last writer won.
TEST(HostileFiles, ASecondGameOnTheSameFolderSaysSoAndLeaves) {
    TestSupport::ScratchFolder folder{"two-games"};
    const fs::path data = folder.Path() / "data";
    fs::create_directories(folder.Path() / "first");
    TestSupport::RunningProgram first{TOLVANE_GAME, Headless(data, {}), folder.Path() / "first"};
    ASSERT_TRUE(first.WaitForOutput("BEFORE_START => IN_GAME", 120.0));
    const auto second = RunProgram(TOLVANE_GAME, Headless(data), folder.Path());
    EXPECT_EQ(second.status, 2);
    EXPECT_NE(second.err.find("another game is already playing on the data folder"), std::string::npos) << second.err;
    first.Signal(SIGTERM);
    EXPECT_EQ(first.Wait().status, 0);
    EXPECT_EQ(RunProgram(TOLVANE_GAME, Headless(data), folder.Path()).status, 0) << "free again once the first ends";
}

// Before the headless loop took the signals, one in the first milliseconds killed the game: no
// save, no report. A signal as the game reads its first packaged file stands for that moment.
TEST(HostileFiles, ASignalWhileTheGameStartsStopsItCleanly) {
    TestSupport::ScratchFolder folder{"early-signal"};
    const fs::path data = folder.Path() / "data";
    const fs::path report = folder.Path() / "waves.json";
    const TestSupport::FileFault fault{.folder = fs::canonical(fs::path(TOLVANE_TEST_DATA_DIR) / ".." / ".." / "assets"),
                                       .at = 1,
                                       .signal = SIGTERM};
    const auto run = RunProgram(TOLVANE_GAME, Headless(data, {"--autoplay", "--days", "1", "--report", report.string()}),
                                folder.Path(), fault.Environment());
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("SIGTERM received"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(data / "saveData.tolvane"));
    EXPECT_TRUE(fs::exists(report));
}

// --report /dev/full, as root, replaced the device with a file; on a full disk --screenshot left a
// 0-byte picture and said it was written.
TEST(HostileFiles, WritesOntoSpecialFilesOrAFullDiskFailWithStatusOne) {
    TestSupport::ScratchFolder folder{"special"};
    const fs::path pipe = folder.Path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    const auto report = RunProgram(
        TOLVANE_GAME, Headless(folder.Path() / "data", {"--autoplay", "--days", "1", "--report", pipe.string()}),
        folder.Path());
    EXPECT_EQ(report.status, 1);
    EXPECT_NE(report.err.find("is not a regular file"), std::string::npos) << report.err;
    EXPECT_EQ(fs::symlink_status(pipe).type(), fs::file_type::fifo);

    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display to draw the screenshot on";
    const fs::path picture = folder.Path() / "shot.png";
    TestSupport::ProgramRun shot;
    {
        TestSupport::FullDisk full;
        shot = RunProgram(TOLVANE_GAME, {"--screenshot", picture.string(), "--data-dir", (folder.Path() / "data2").string()},
                          folder.Path());
    }
    EXPECT_EQ(shot.status, 1);
    EXPECT_FALSE(fs::exists(picture)) << fs::file_size(picture) << " bytes";
}

// Rewritten whole after every wave, a 3.4 MB report had cost 5.4 GB of writes by day 870.
TEST(HostileFiles, TheReportCostsASmallMultipleOfItsSizeToWrite) {
    TestSupport::ScratchFolder folder{"report-cost"};
    fs::create_directories(folder.Path() / "out");
    const fs::path report = folder.Path() / "out" / "waves.json";
    const TestSupport::FileFault tally{.folder = folder.Path() / "out", .tally = folder.Path() / "tally"};
    const auto run = RunProgram(
        TOLVANE_GAME, Headless(folder.Path() / "data", {"--autoplay", "--days", "4", "--report", report.string()}),
        folder.Path(), tally.Environment());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto written = TestSupport::ReadTally(*tally.tally).bytes;
    const auto size = static_cast<long long>(fs::file_size(report));
    EXPECT_GE(nlohmann::json::parse(TestSupport::ReadText(report)).at("waves").size(), 16u);
    EXPECT_LE(written, 4 * size) << written << " bytes written for a report of " << size;
}

// An 8 GB sparse file took 8.4 GB of memory, or aborted on a memory limit.
TEST(HostileFiles, TheSaveToolReadsNoMoreThanTheGame) {
    TestSupport::ScratchFolder folder{"huge"};
    const fs::path huge = folder.Path() / "saveData.tolvane";
    std::ofstream(huge) << "x";
    fs::resize_file(huge, 8ull << 30);
    for (const char* command : {"show", "check"}) {
        const auto run = RunProgram(TOLVANE_SAVE_TOOL, {command, huge.string()}, folder.Path());
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_NE(run.err.find("is longer than 1048576 bytes"), std::string::npos) << run.err;
    }
}

// "cannot create std::vector larger than max_size()" named no file, and a sound tag missing from
// the sound table named neither the file that gave it nor its key.
TEST(HostileFiles, BrokenPackagedDataIsRefusedNamingItsFileAndKey) {
    const fs::path assets = fs::path(TOLVANE_TEST_DATA_DIR) / ".." / ".." / "assets";
    struct Case {
        const char* file;
        nlohmann::json::json_pointer where;
        nlohmann::json value;
        const char* named;
    };
    const Case cases[] = {
        {"battle/structures.json", "/battlefieldRadius/value"_json_pointer, 1e30, "\"battlefieldRadius\""},
        {"battle/structures.json", "/battlefieldRadius/value"_json_pointer, 2147483647, "\"battlefieldRadius\""},
        {"battle/waves.json", "/spawnCircleWidth/value"_json_pointer, 3.5e38, "\"spawnCircleWidth\""},
        {"battle/waves.json", "/crowdSound/value"_json_pointer, "nothing", "\"crowdSound\""},
        {"battle/soldiers.json", "/mergeSound/value"_json_pointer, "nothing", "\"mergeSound\""},
        {"battle/soldiers.json", "/levels/value/0/sound"_json_pointer, "nothing", "\"levels\": entry 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.where.to_string());
        TestSupport::ScratchFolder folder{"packaged"};
        fs::copy(assets, folder.Path() / "assets", fs::copy_options::recursive);
        const fs::path file = folder.Path() / "assets" / c.file;
        auto json = nlohmann::json::parse(TestSupport::ReadText(file));
        json[c.where] = c.value;
        std::ofstream(file) << json.dump();
        const auto run = RunProgram(TOLVANE_GAME, Headless(folder.Path() / "data"), folder.Path(),
                                    {"TOLVANE_ASSETS=" + (folder.Path() / "assets").string()});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(c.file), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    }
}

}  // namespace
