#include "game/core/save/SaveManager.h"

#include "game/core/RoutineRunner.h"
#include "game/core/save/SettingsKeys.h"
#include "game/core/save/format/SaveDataReader.h"
#include "game/core/save/format/SaveDataWriter.h"
#include "support/FullDisk.h"
#include "support/TestRuntime.h"
#include "tests/game/core/save/SaveTestFiles.h"

#include "engine/io/AtomicFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace Keys = Tolvane::Core::SettingsKeys;
using Engine::LogLevel;
using Tolvane::Core::SaveDataReader;
using Tolvane::Core::SaveDataVariable;
using Tolvane::Core::SaveDataWriter;
using Tolvane::Core::SaveManager;

// The manager logs this at error level after a successful save, so a test that expects no errors
// at all also expects no save.
constexpr const char* kDataSaved = "Data Saved";

// One run of the game over a data directory: the progress variable, an override variable and the
// save manager, wired as the content wires them. Autosave is off unless a test turns it on.
struct Game {
    explicit Game(const fs::path& folder) : runtime(Settings(folder)), log(runtime) {
        manager.SaveData = &saveData;
        manager.AutoSave = false;
    }
    static Engine::RuntimeSettings Settings(const fs::path& folder) {
        Engine::RuntimeSettings settings = TestSupport::QuietSettings();
        settings.dataDirectory = folder;
        return settings;
    }
    void Enable() { runtime.Assets().EnableAll(); }
    void RunSeconds(float seconds) { TestSupport::RunFrames(runtime, static_cast<int>(seconds * 60.0f)); }
    Engine::SettingsStore& Store() { return runtime.Settings(); }
    const SaveData& Record() const { return saveData.Value(); }
    // A success is an ordinary line: one at error level would mislead every reader of the log.
    size_t Saves() const { return log.Count(LogLevel::Info, kDataSaved); }

    // The order of these members matters: the log and the assets are built from the runtime, so it
    // must be constructed first and destroyed last.
    Engine::Runtime runtime;
    Engine::LogCapture log;
    SaveDataVariable& saveData = runtime.Assets().Create<SaveDataVariable>("Data/SaveData");
    SaveDataVariable& overrideData = runtime.Assets().Create<SaveDataVariable>("Data/OverrideSaveData");
    SaveManager& manager = runtime.Assets().Create<SaveManager>("Managers/SaveManager");
};

class SaveManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep tests that run at the same time out of each
        // other's folders.
        folder = fs::temp_directory_path() / ("tolvane-save-manager-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The run has to end first, since it writes its settings into the folder on the way out.
        game.reset();
        fs::remove_all(folder);
    }

    // Starts the game, ending the run before it as a process end would (its settings are written).
    Game& Start() {
        // Without this reset, make_unique would build the new run before the assignment destroyed
        // the old one, and the new run would read the settings before they were written.
        // References to the earlier Game dangle from here on.
        game.reset();
        game = std::make_unique<Game>(folder);
        return *game;
    }
    // Settings as an earlier run left them.
    void StoreBeforeStart(const std::vector<std::pair<const char*, int>>& values) {
        // This run is neither enabled nor loaded, so it leaves settings behind but no save file,
        // and a save file already in the folder stays as it is.
        Game& earlier = Start();
        for (const auto& [key, value] : values) earlier.Store().SetInt(key, value);
        game.reset();
    }
    fs::path SaveFile() const { return folder / "saveData.tolvane"; }
    void WriteSaveFile(const SaveData& data) { WriteBytes(SaveFile(), SaveDataWriter::Write(data)); }
    // ASSERT_TRUE returns only from this helper. The test is marked as failed but carries on.
    static void WriteBytes(const fs::path& path, const std::vector<std::byte>& bytes) {
        std::string error;
        ASSERT_TRUE(Engine::WriteFileAtomically(path, bytes, error)) << error;
    }
    // A function that returns a value can't use ASSERT, so an unreadable file is recorded as a
    // failure and a fresh record is returned in its place.
    SaveData ReadSaveFile() const {
        std::string error;
        const auto record = SaveDataReader::Read(TolvaneTest::ReadFileBytes(SaveFile()), error);
        EXPECT_TRUE(record) << error;
        return record.value_or(SaveData{});
    }
    std::vector<std::string> FilesInFolder() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        // The directory iterator gives no fixed order, so the names are sorted before tests
        // compare them.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path folder;
    std::unique_ptr<Game> game;
};

// The members held both in the record and in the settings store, gathered so that one comparison
// covers them all.
struct Counters {
    int32_t FireRateLevel, Money, Tools, IncomeLevel, SoldierBuyingCount, MergeCount, WaveLevel;
    bool operator==(const Counters&) const = default;
};
// The values are matched to Counters by position and all have the same type, so a swapped pair
// would compile. Keep this order equal to the declaration.
Counters CountersOf(const SaveData& record) {
    return {record.FireRateLevel, record.Money,      record.Tools,    record.IncomeLevel,
            record.SoldierBuyingCount, record.MergeCount, record.WaveLevel};
}
// A key that was not stored reads as -1 instead of a default that could pass for a real counter.
Counters CountersIn(const Engine::SettingsStore& store) {
    return {store.GetInt(Keys::FireRateLevel, -1),      store.GetInt(Keys::Money, -1),
            store.GetInt(Keys::Tools, -1),              store.GetInt(Keys::IncomeLevel, -1),
            store.GetInt(Keys::SoldierBuyingCount, -1), store.GetInt(Keys::MergeCount, -1),
            store.GetInt(Keys::WaveLevel, -1)};
}
// GoogleTest finds this by its name and argument type and uses it to print Counters when a
// comparison fails.
void PrintTo(const Counters& c, std::ostream* out) {
    *out << "{fire rate " << c.FireRateLevel << ", money " << c.Money << ", tools " << c.Tools << ", income "
         << c.IncomeLevel << ", soldier buying " << c.SoldierBuyingCount << ", merge " << c.MergeCount << ", wave "
         << c.WaveLevel << "}";
}

// The store's defaults would give 1000 money and tools; a first start must not.
TEST_F(SaveManagerTest, FirstStartSavesAFreshRecordAndBeginsFromItsCounters) {
    Game& g = Start();
    g.Enable();
    g.manager.Load();

    EXPECT_EQ(g.Record(), SaveData{});
    EXPECT_EQ(CountersOf(g.Record()), (Counters{0, 0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(CountersIn(g.Store()), CountersOf(g.Record()));
    EXPECT_EQ(ReadSaveFile(), SaveData{});
    EXPECT_EQ(g.Saves(), 1u);
    EXPECT_TRUE(g.log.Messages(LogLevel::Error).empty());
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"saveData.tolvane", "settings.json"}))
        << "the settings are written with the record";
}

TEST_F(SaveManagerTest, ProgressSurvivesARestart) {
    {
        Game& g = Start();
        g.Enable();
        g.manager.Load();
        g.saveData.AddMoney(640);
        g.saveData.Data().SoldierTable = std::vector<int32_t>{0, 3, 1};
        g.saveData.Data().TurretCount = 2;
        g.saveData.Data().StartTutorialPassed = true;
        g.manager.Save(g.Record());
    }
    // Taken as a copy, because Start destroys the run that owns the record.
    const SaveData saved = game->Record();
    Game& again = Start();
    again.Enable();
    again.manager.Load();
    EXPECT_EQ(again.Record(), saved);
    EXPECT_EQ(again.Record().Money, 640);
}

// A key the store lacks comes from the file: the store's defaults (1000 money, wave 1) would be
// written over a save that holds progress at the next save.
TEST_F(SaveManagerTest, StoreCountersWinOverTheFileAndAbsentKeysComeFromTheFile) {
    SaveData inFile;
    inFile.Money = 900;
    inFile.Tools = 40;
    inFile.WaveLevel = 17;
    inFile.FireRateLevel = 6;
    inFile.IncomeLevel = 5;
    inFile.SoldierBuyingCount = 4;
    inFile.MergeCount = 3;
    inFile.TurretCount = 2;
    WriteSaveFile(inFile);
    StoreBeforeStart({{Keys::Money, 250}, {Keys::WaveLevel, 9}, {Keys::MergeCount, 7}});

    Game& g = Start();
    int valueChanges = 0, moneyChanges = 0;
    g.saveData.OnValueChanged.Add([&](const SaveData&, const SaveData&) { ++valueChanges; });
    g.saveData.OnMoneyChanged.Add([&](int32_t, int32_t) { ++moneyChanges; });
    g.Enable();
    g.manager.Load();

    EXPECT_EQ(CountersOf(g.Record()), (Counters{6, 250, 40, 5, 4, 7, 9}));
    const auto warnings = g.log.Messages(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("VRK_FireRateLevel, VRK_Tools, VRK_IncomeLevel, VRK_SoldierBuyingCount"), std::string::npos)
        << warnings[0];
    EXPECT_EQ(g.Record().TurretCount, 2) << "the other members come from the file";
    EXPECT_EQ(valueChanges, 1) << "the record is assigned once; the counters are written directly";
    EXPECT_EQ(moneyChanges, 0);
    EXPECT_EQ(ReadSaveFile(), inFile) << "loading an existing file does not rewrite it";
    EXPECT_EQ(g.Saves(), 0u);
}

TEST_F(SaveManagerTest, OverrideModeTouchesNoFileAndStillTakesTheStoreCounters) {
    SaveData inFile;
    inFile.Money = 900;
    WriteSaveFile(inFile);
    const auto fileBytes = TolvaneTest::ReadFileBytes(SaveFile());
    StoreBeforeStart({{Keys::Money, 250}, {Keys::Tools, 12}});

    SaveData designed;
    designed.Money = 5;
    designed.WaveLevel = 21;
    designed.TurretCount = 3;
    struct Case {
        const char* what;
        bool withOverrideRecord;
        SaveData base;
    };
    for (const Case& c : {Case{"override record", true, designed}, Case{"no override record", false, SaveData{}}}) {
        SCOPED_TRACE(c.what);
        Game& g = Start();
        g.manager.OverrideSave = true;
        // Autosave is switched on to show that override mode holds it back: 25 seconds would
        // otherwise reach the saves at 10 and 20 seconds.
        g.manager.AutoSave = true;
        g.overrideData.SetInitialValue(designed);
        g.manager.OverrideSaveData = c.withOverrideRecord ? &g.overrideData : nullptr;
        g.Enable();
        g.manager.Initialize();
        g.RunSeconds(25.0f);
        g.manager.Save(g.Record());

        // The store's counters also win over the override record: money 5 becomes 250, and wave 21
        // becomes the default 1 because its key is absent. The turret count is not a counter and
        // stays at 3, or at the fresh value when there is no override record.
        SaveData expected = c.base;
        expected.Money = 250;
        expected.Tools = 12;
        expected.FireRateLevel = expected.IncomeLevel = expected.SoldierBuyingCount = expected.MergeCount = 1;
        expected.WaveLevel = 1;
        EXPECT_EQ(g.Record(), expected);
        EXPECT_EQ(g.overrideData.Value(), designed) << "the designer's override asset keeps its values";
        EXPECT_EQ(Tolvane::Core::RoutineRunner::Instance(g.runtime), nullptr) << "no autosave runs";
        EXPECT_EQ(g.Saves(), 0u);
        EXPECT_FALSE(g.Store().HasKey(Keys::WaveLevel)) << "override mode stores no counters";
        EXPECT_EQ(TolvaneTest::ReadFileBytes(SaveFile()), fileBytes);
    }
    game.reset();
    // Ending the run adds the settings file; no temporary or damaged file may appear beside the
    // save.
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"saveData.tolvane", "settings.json"}));
}

TEST_F(SaveManagerTest, AutosaveWritesEveryPeriodOfGameTimeAndNeverWhilePaused) {
    Game& g = Start();
    g.manager.AutoSave = true;
    g.Enable();
    g.manager.Initialize();
    EXPECT_EQ(g.Saves(), 2u) << "the first start's save, then the routine's first save, during boot";

    g.saveData.AddMoney(70);
    g.saveData.Data().TurretCount = 4;  // changed in place, as the game does
    // Saves fall due at 10, 20 and 30 seconds. The extra half second keeps the third inside the
    // run even if it comes a few frames late.
    g.RunSeconds(30.5f);
    EXPECT_GE(g.Saves(), 2u + 3u);
    EXPECT_NEAR(g.manager.TotalPlaytime(), 30.0f, 0.1f) << "counted up to the last save, at 30 s";
    EXPECT_EQ(ReadSaveFile().TurretCount, 4);
    EXPECT_EQ(ReadSaveFile().Money, 70);

    const size_t savesBeforePause = g.Saves();
    const float playtimeBeforePause = g.manager.TotalPlaytime();
    g.runtime.GetTime().SetTimeScale(0.0f);
    // 40 seconds of frames would hold four saves if the wait ran on real time.
    g.RunSeconds(40.0f);
    EXPECT_EQ(g.Saves(), savesBeforePause);
    EXPECT_FLOAT_EQ(g.manager.TotalPlaytime(), playtimeBeforePause);

    g.runtime.GetTime().SetTimeScale(1.0f);
    // The wait goes on from where it stopped: 30.5 + 10.5 makes 41 seconds of game time, which
    // passes the save at 40 but not the one at 50.
    g.RunSeconds(10.5f);
    EXPECT_EQ(g.Saves(), savesBeforePause + 1);
    EXPECT_NEAR(g.manager.TotalPlaytime(), playtimeBeforePause + 10.0f, 0.2f) << "paused time is not counted";
}

// The autosave waits in game time, which stands still while the game is paused: what is bought
// then must not wait for it.
TEST_F(SaveManagerTest, EveryMomentTheApplicationMayStopSavesTheRecordAtOnce) {
    struct Case {
        const char* name;
        std::function<void(Engine::Runtime&)> moment;
        bool saves;
    };
    const Case cases[] = {
        {"quitting", [](Engine::Runtime& r) { r.EndApplication(); }, true},
        {"focus lost", [](Engine::Runtime& r) { r.SetApplicationFocus(false); }, true},
        {"background", [](Engine::Runtime& r) { r.SetApplicationInBackground(true); }, true},
        {"low memory", [](Engine::Runtime& r) { r.ReportLowMemory(); }, true},
        {"focus gained", [](Engine::Runtime& r) { r.SetApplicationFocus(true); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        fs::create_directories(folder);
        Game& g = Start();
        g.manager.AutoSave = true;
        g.Enable();
        g.manager.Initialize();
        // Game time stops right after boot, so the 60 seconds of frames bring no autosave and only
        // the tested moment can write the changes made below.
        g.runtime.GetTime().SetTimeScale(0.0f);
        g.RunSeconds(60.0f);
        const size_t autosaves = g.Saves();
        g.saveData.Data().TowerHealthLevel = 3;
        g.saveData.AddTools(55);
        c.moment(g.runtime);
        EXPECT_EQ(g.Saves(), autosaves + (c.saves ? 1u : 0u));
        // For the moment that doesn't save, the file must still hold the values from boot,
        // although the record in memory has already changed.
        EXPECT_EQ(ReadSaveFile().TowerHealthLevel, c.saves ? 3 : 0);
        EXPECT_EQ(ReadSaveFile().Tools, c.saves ? 55 : 0);
    }
}

TEST_F(SaveManagerTest, PlaytimeAddsUpOverRuns) {
    {
        Game& earlier = Start();
        // The stored time counts although there is no save file: 100 seconds plus the 20 reached
        // at the last autosave make 120.
        earlier.Store().SetFloat(Keys::TotalPlaytime, 100.0f);
    }
    Game& g = Start();
    g.manager.AutoSave = true;
    g.Enable();
    g.manager.Initialize();
    g.RunSeconds(20.5f);
    EXPECT_NEAR(g.manager.TotalPlaytime(), 120.0f, 0.2f);
}

TEST_F(SaveManagerTest, DamagedFileIsKeptAsideAndTheGameStartsFreshWithTheStoreCounters) {
    const std::vector<std::byte> fresh = SaveDataWriter::Write(SaveData{});
    const auto text = [](std::string_view s) {
        return std::vector<std::byte>(reinterpret_cast<const std::byte*>(s.data()),
                                      reinterpret_cast<const std::byte*>(s.data() + s.size()));
    };
    std::vector<std::byte> hugeTable = fresh;  // the soldier table claims 2^30 elements
    // Counted back from the end: one closing byte, thirteen elements of four bytes, one byte, then
    // the four-byte length. In a file of 804 bytes the length begins at 746, and adding 3 reaches
    // its highest byte at 749, as the lowest byte comes first.
    hugeTable[fresh.size() - 1 - 13 * 4 - 1 - 4 + 3] = std::byte{0x40};
    std::vector<std::byte> foreignClass = fresh;
    const auto className = text("SaveData");
    // Changing one letter of the first match keeps every length in the file valid, so only the
    // class name can give it away.
    const auto at = std::search(foreignClass.begin(), foreignClass.end(), className.begin(), className.end());
    ASSERT_NE(at, foreignClass.end());
    *at = std::byte{'P'};
    struct Case {
        const char* what;
        std::vector<std::byte> bytes;
    };
    // An empty file counts as damaged, not as missing, so it too must be kept aside. The last case
    // is one byte over the manager's limit.
    const std::vector<Case> cases{
        {"empty", {}},
        {"cut short", std::vector<std::byte>(fresh.begin(), fresh.begin() + 400)},
        {"foreign file", text("{\"money\": 1000000}")},
        {"another class", foreignClass},
        {"hostile array length", hugeTable},
        {"longer than any save", std::vector<std::byte>(SaveManager::MaximumFileBytes + 1, std::byte{0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's run must end before the folder is cleared, or its settings would be
        // written into the new folder and leak into this case.
        game.reset();
        fs::remove_all(folder);
        fs::create_directories(folder);
        StoreBeforeStart({{Keys::Money, 250}, {Keys::WaveLevel, 9}});
        WriteBytes(SaveFile(), c.bytes);

        Game& g = Start();
        g.Enable();
        g.manager.Load();

        SaveData expected;
        expected.Money = 250;
        expected.WaveLevel = 9;
        // A damaged file is not a first start: counters without a key take the store's defaults,
        // 1000 tools here, where a first start would begin with 0.
        expected.Tools = 1000;
        expected.FireRateLevel = expected.IncomeLevel = expected.SoldierBuyingCount = expected.MergeCount = 1;
        EXPECT_EQ(g.Record(), expected);
        EXPECT_EQ(TolvaneTest::ReadFileBytes(folder / "saveData.tolvane.damaged-1"), c.bytes);
        const auto errors = g.log.Messages(LogLevel::Error);
        ASSERT_FALSE(errors.empty());
        // Only the first error is examined, because the save that follows also logs at error
        // level.
        EXPECT_NE(errors.front().find("'saveData.tolvane.damaged-1'"), std::string::npos) << errors.front();
        EXPECT_EQ(ReadSaveFile(), expected) << "a good file replaces the damaged one at once";
        EXPECT_EQ(CountersIn(g.Store()), CountersOf(expected));
    }
}

// The number in the name goes up until it is free: with damaged-1 taken, the new file becomes
// damaged-2 and both keep their bytes.
TEST_F(SaveManagerTest, KeepingADamagedFileNeverReplacesAnOlderKeptOne) {
    const std::vector<std::byte> older{std::byte{1}, std::byte{2}};
    const std::vector<std::byte> damaged{std::byte{0}, std::byte{9}, std::byte{9}};
    WriteBytes(folder / "saveData.tolvane.damaged-1", older);
    WriteBytes(SaveFile(), damaged);

    Game& g = Start();
    g.Enable();
    g.manager.Load();

    EXPECT_EQ(TolvaneTest::ReadFileBytes(folder / "saveData.tolvane.damaged-1"), older);
    EXPECT_EQ(TolvaneTest::ReadFileBytes(folder / "saveData.tolvane.damaged-2"), damaged);
    const auto errors = g.log.Messages(LogLevel::Error);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.front().find("kept as 'saveData.tolvane.damaged-2'"), std::string::npos) << errors.front();
}

TEST_F(SaveManagerTest, FailedWriteKeepsThePreviousFileAndTheGameGoesOn) {
    {
        Game& g = Start();
        g.Enable();
        g.manager.Load();
        g.saveData.AddMoney(70);
        g.manager.Save(g.Record());
    }
    const auto goodBytes = TolvaneTest::ReadFileBytes(SaveFile());

    Game& g = Start();
    g.manager.AutoSave = true;
    g.Enable();
    g.manager.Initialize();
    g.saveData.AddMoney(929);
    {
        TestSupport::FullDisk full;
        g.RunSeconds(25.0f);
    }
    EXPECT_EQ(g.Saves(), 1u) << "the save during boot; no failed write is reported as saved";
    // One line when saving starts to fail, not one per autosave (and one for the settings beside it).
    const auto errors = g.log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("could not be saved"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("saveData.tolvane.tmp"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("The settings could not be saved"), std::string::npos) << errors[1];
    EXPECT_EQ(ReadSaveFile().Money, 999 - 929) << "the last save that worked";
    EXPECT_EQ(g.Store().GetInt(Keys::Money), 999) << "the counters are still stored in the settings store";

    g.RunSeconds(10.0f);
    EXPECT_EQ(g.Saves(), 2u);
    EXPECT_EQ(g.log.Count(LogLevel::Info, "The game is saved again"), 1u);
    EXPECT_EQ(ReadSaveFile().Money, 999);
    EXPECT_NE(goodBytes, TolvaneTest::ReadFileBytes(SaveFile()));
}

// A crash in the middle of a save leaves at most a half-written temporary file beside the save.
TEST_F(SaveManagerTest, SaveInterruptedByACrashLeavesThePreviousFileWhole) {
    SaveData inFile;
    inFile.TurretCount = 5;
    WriteSaveFile(inFile);
    const auto whole = SaveDataWriter::Write(SaveData{});
    WriteBytes(folder / "saveData.tolvane.tmp", std::vector<std::byte>(whole.begin(), whole.begin() + 100));

    Game& g = Start();
    g.Enable();
    g.manager.Load();
    EXPECT_EQ(g.Record().TurretCount, 5);
    EXPECT_TRUE(g.log.Messages(LogLevel::Error).empty());

    g.manager.Save(g.Record());
    EXPECT_EQ(ReadSaveFile().TurretCount, 5);
    EXPECT_EQ(FilesInFolder(), (std::vector<std::string>{"saveData.tolvane", "settings.json"}))
        << "what the crash left is gone";
}

TEST_F(SaveManagerTest, WithoutADataDirectoryThereIsNoFileAndOneWarning) {
    // Built without Game, which would always set a data directory. Autosave keeps its default
    // here, and the playtime checked at the end shows that it runs.
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::LogCapture log{runtime};
    auto& saveData = runtime.Assets().Create<SaveDataVariable>("Data/SaveData");
    auto& manager = runtime.Assets().Create<SaveManager>("Managers/SaveManager");
    manager.SaveData = &saveData;
    runtime.Assets().EnableAll();
    manager.Initialize();
    TestSupport::RunFrames(runtime, 25 * 60);

    EXPECT_TRUE(manager.SaveFilePath().empty());
    // The saves at 0, 10 and 20 seconds all find no place to write, yet the warning must not be
    // repeated for each.
    EXPECT_EQ(log.Messages(LogLevel::Warning).size(), 1u);
    EXPECT_TRUE(log.Messages(LogLevel::Error).empty()) << "nothing is reported as saved";
    EXPECT_EQ(CountersOf(saveData.Value()), (Counters{0, 0, 0, 0, 0, 0, 1})) << "begins as a first start";
    EXPECT_NEAR(manager.TotalPlaytime(), 20.0f, 0.2f) << "the last autosave was at 20 s";
}

}  // namespace
