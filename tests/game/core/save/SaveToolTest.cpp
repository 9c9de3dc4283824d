// The save inspector, run as a program: what it prints, its exit status, and what it leaves on disk.

#include "game/core/save/SaveData.h"
#include "game/core/save/SaveDataFields.h"
#include "game/core/save/format/SaveDataReader.h"
#include "tests/game/core/save/SaveTestFiles.h"
#include "support/Program.h"

#include "engine/core/Log.h"
#include "engine/platform/SettingsStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using TestSupport::ReadText;

// Each test gets a folder of its own and drives the tool as a separate process, so it can judge
// only the exit status, the captured output and the files left behind. Run starts the tool,
// ReadRecord looks at the result without it, and WriteBytes plants a file the tool did not write.
class SaveTool : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side apart, and the test name does
        // the same for the tests within one process.
        folder = fs::temp_directory_path() / ("tolvane-save-tool-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left by a killed run under the same name would upset the tests that expect no
        // save file at first or count the folder's entries.
        fs::remove_all(folder);
        fs::create_directories(folder);
        file = (folder / "saveData.tolvane").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    TestSupport::ProgramRun Run(const std::vector<std::string>& arguments) const {
        return TestSupport::RunProgram(TOLVANE_SAVE_TOOL, arguments, folder);
    }

    // Decodes the file with the reader directly, so a mistake that the tool's set and show share
    // cannot hide. An unreadable file records a failure and yields a default record, so the caller
    // goes on but the test has already failed.
    SaveData ReadRecord() const {
        std::string error;
        const auto data = Tolvane::Core::SaveDataReader::Read(TolvaneTest::ReadFileBytes(file), error);
        EXPECT_TRUE(data) << error;
        return data.value_or(SaveData{});
    }

    void WriteBytes(const std::vector<std::byte>& bytes) const {
        // Binary mode keeps newline bytes as they are. The stream is a temporary, so the file is
        // flushed and closed at the end of this statement, before the tool is started on it.
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }

    fs::path folder;
    std::string file;
};

// `show` printed `data`, field by field under its own name.
void ExpectShows(const std::string& out, const SaveData& data) {
    // With false as the third argument, bad JSON gives a discarded value instead of an exception.
    // The next line then fails and prints the raw output.
    const auto json = nlohmann::json::parse(out, nullptr, false);
    ASSERT_TRUE(json.is_object()) << out;
    // This has to come before the loop: indexing a missing name below inserts a null, which would
    // pass for a SoldierTable that is absent. The size also catches names that are not in
    // SaveDataFields.
    EXPECT_EQ(json.size(), SaveDataFields.size());
    for (const SaveDataField& field : SaveDataFields) {
        const auto& shown = json[std::string(field.Name)];
        std::visit(
            [&](auto member) {
                const auto& held = data.*member;
                // A table that is absent must print as null, while an empty one prints as []. The
                // two cases are therefore compared apart.
                if constexpr (std::is_same_v<std::decay_t<decltype(held)>, std::optional<std::vector<int32_t>>>) {
                    if (held)
                        EXPECT_EQ(shown, nlohmann::json(*held)) << field.Name;
                    else
                        EXPECT_TRUE(shown.is_null()) << field.Name;
                } else {
                    EXPECT_EQ(shown, nlohmann::json(held)) << field.Name;
                }
            },
            field.Member);
    }
}

// Walks SaveDataFields instead of naming fields, so a new field of one of the handled types is
// tested without a change here. The set result is checked twice, through the reader and through
// show.
TEST_F(SaveTool, NewSetAndShowRoundTripEveryField) {
    ASSERT_EQ(Run({"new", file}).status, 0);
    const TestSupport::ProgramRun fresh = Run({"show", file});
    ASSERT_EQ(fresh.status, 0) << fresh.err;
    ExpectShows(fresh.out, SaveData{});

    // A distinct value for every field, the int32 limits included.
    SaveData expected;
    std::vector<std::string> arguments{"set", file};
    int32_t next = 11;
    for (const SaveDataField& field : SaveDataFields) {
        std::string text;
        std::visit(
            [&](auto member) {
                auto& value = expected.*member;
                using Value = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<Value, bool>) {
                    value = true;
                    text = "true";
                } else if constexpr (std::is_same_v<Value, int32_t>) {
                    // Only int32 fields advance the counter: the first (11) gets the lowest int32,
                    // the second (12) the highest, and then 13 gives 39 and 14 gives 42. As no two
                    // are alike, values written to each other's field would show up.
                    value = next == 11   ? std::numeric_limits<int32_t>::min()
                            : next == 12 ? std::numeric_limits<int32_t>::max()
                                         : next * 3;
                    ++next;
                    text = std::to_string(value);
                } else {
                    value = std::vector<int32_t>{5, 0, -2, 7};
                    text = "[5, 0, -2, 7]";
                }
            },
            field.Member);
        // All assignments go into one command, so the tool must apply the whole list in a single
        // write.
        arguments.push_back(std::string(field.Name) + "=" + text);
    }
    const TestSupport::ProgramRun set = Run(arguments);
    ASSERT_EQ(set.status, 0) << set.err;
    EXPECT_EQ(ReadRecord(), expected);
    const TestSupport::ProgramRun shown = Run({"show", file});
    ASSERT_EQ(shown.status, 0) << shown.err;
    ExpectShows(shown.out, expected);

    // A later set changes only what it names.
    ASSERT_EQ(Run({"set", file, "Money=42"}).status, 0);
    // Changing one member of the expected record and comparing all of it shows that the other
    // fields kept their earlier values.
    expected.Money = 42;
    EXPECT_EQ(ReadRecord(), expected);
}

// The game takes the counters the settings store mirrors from the store, over the file: an edit of
// the file alone was undone at the next start, though the tool said it was done.
TEST_F(SaveTool, TheGameStartsWithTheCountersThatNewAndSetGaveIt) {
    // The tool is told only the path of the save file, so it has to find this store, in the same
    // folder, by itself. The game is pointed at the folder with --data-dir.
    const fs::path settingsFile = folder / "settings.json";
    {
        // An earlier game's store: the player's switch, and newer tools than the file will hold.
        Engine::Logger logger;
        Engine::SettingsStore settings{settingsFile, logger};
        settings.SetInt("sound_on", 0);
        settings.SetInt("VRK_WaveLevel", 3);
        ASSERT_TRUE(settings.Save());
    }
    // No save file exists yet; --force is accepted all the same.
    ASSERT_EQ(Run({"new", "--force", file}).status, 0);
    {
        // A new store object reads what the tool left on disk. The one above is gone with its
        // block, so neither its memory nor a late save can blur the result.
        Engine::Logger logger;
        Engine::SettingsStore settings{settingsFile, logger};
        EXPECT_EQ(settings.GetInt("VRK_WaveLevel"), 1) << "a fresh record starts from the first wave";
        // This value goes into the store alone, not into the save file. Finding it after the game
        // has run shows that set left a counter it was not given as it stood.
        settings.SetInt("VRK_Tools", 777);
        ASSERT_TRUE(settings.Save());
    }
    const TestSupport::ProgramRun set = Run({"set", file, "WaveLevel=10", "Money=4321", "Level=2"});
    ASSERT_EQ(set.status, 0) << set.err;

    const TestSupport::ProgramRun game = TestSupport::RunProgram(
        TOLVANE_GAME, {"--headless", "--frames", "2", "--data-dir", folder.string()}, folder);
    ASSERT_EQ(game.status, 0) << game.err;
    const SaveData loaded = ReadRecord();
    EXPECT_EQ(loaded.WaveLevel, 10);
    EXPECT_EQ(loaded.Money, 4321);
    EXPECT_EQ(loaded.Level, 2);
    EXPECT_EQ(loaded.Tools, 777) << "a counter that set did not name keeps the store's value";
    Engine::Logger logger;
    // The fallback of 1 differs from the stored 0, so a lost key fails too. The extra parentheses
    // keep the macro from splitting its arguments at the comma inside the braces.
    EXPECT_EQ((Engine::SettingsStore{settingsFile, logger}.GetInt("sound_on", 1)), 0) << "the player's switch is kept";
}

TEST_F(SaveTool, SoldierTableTakesAListAJsonArrayOrNull) {
    ASSERT_EQ(Run({"new", file}).status, 0);
    // The cases share one file, each replacing the table of the one before. An empty text means an
    // empty table, and only the word null removes the table.
    const std::vector<std::pair<std::string, std::optional<std::vector<int32_t>>>> cases{
        {"1,0,2", std::vector<int32_t>{1, 0, 2}},
        {" 4 , -5 ", std::vector<int32_t>{4, -5}},
        {"[3,2,1]", std::vector<int32_t>{3, 2, 1}},
        {"[]", std::vector<int32_t>{}},
        {"", std::vector<int32_t>{}},
        {"null", std::nullopt},
        {"[2147483647,-2147483648]", std::vector<int32_t>{2147483647, -2147483648}},
    };
    for (const auto& [text, table] : cases) {
        const TestSupport::ProgramRun run = Run({"set", file, "SoldierTable=" + text});
        ASSERT_EQ(run.status, 0) << text << ": " << run.err;
        EXPECT_EQ(ReadRecord().SoldierTable, table) << text;
    }
}

TEST_F(SaveTool, InvalidAssignmentsAreRefusedAndTheFileIsLeftAlone) {
    ASSERT_EQ(Run({"new", file}).status, 0);
    const auto before = TolvaneTest::ReadFileBytes(file);
    // The number limits are missed by exactly one on either side: 2147483648 and -2147483649. The
    // element 4294967296 is 2 to the power of 32, which would turn into 0 if it were cut to 32
    // bits without a check.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"Money=abc", "'abc' is not a whole number"},
        {"Money=", "'' is not a whole number"},
        {"Money=12x", "'12x' is not a whole number"},
        {"Money=2147483648", "outside the 32-bit range"},
        {"Tools=-2147483649", "outside the 32-bit range"},
        {"MolotovUnlocked=1", "'1' is neither true nor false"},
        {"StartTutorialPassed=True", "neither true nor false"},
        {"SoldierTable=[1,2.5]", "the element 2.5 is not a 32-bit whole number"},
        {"SoldierTable=[4294967296]", "is not a 32-bit whole number"},
        {"SoldierTable=[1,\"2\"]", "is not a 32-bit whole number"},
        {"SoldierTable=[1,2", "is not a JSON array"},
        {"SoldierTable=1,,2", "'' is not a whole number"},
        {"money=5", "unknown field 'money'; the fields are: Level, BarrierHealthLevel,"},
        {"Money", "expected Field=Value, got 'Money'"},
    };
    for (const auto& [assignment, reason] : cases) {
        // A valid change before the bad one must not be written either.
        const TestSupport::ProgramRun run = Run({"set", file, "Level=9", assignment});
        // Status 2 stands for a command line that cannot be carried out, in contrast to 1 for
        // trouble with the file itself.
        EXPECT_EQ(run.status, 2) << assignment;
        EXPECT_NE(run.err.find(reason), std::string::npos) << assignment << ": " << run.err;
        EXPECT_EQ(TolvaneTest::ReadFileBytes(file), before) << assignment;
    }
    // The list of fields in the message must go beyond the first two names checked above.
    EXPECT_NE(Run({"set", file, "x=1"}).err.find("WaveLevel"), std::string::npos);
}

TEST_F(SaveTool, WrongUsageExitsWithTwoAndSaysWhy) {
    // The last case makes sure that an option is not counted as the FILE.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{}, "no command given"},
        {{"load", file}, "unknown command 'load'"},
        {{"show"}, "show needs a FILE"},
        {{"show", file, file}, "show takes one FILE"},
        {{"check"}, "check needs a FILE"},
        {{"set", file}, "set needs at least one Field=Value"},
        {{"new"}, "new takes one FILE"},
        {{"new", "--force"}, "new takes one FILE"},
    };
    for (const auto& [arguments, reason] : cases) {
        const TestSupport::ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, 2) << reason;
        EXPECT_NE(run.err.find(reason), std::string::npos) << run.err;
        // Complaints go to stderr only, so a script that reads stdout never takes one for a
        // record.
        EXPECT_TRUE(run.out.empty());
    }
    // None of the failed commands may have created the save file, not even the ones that named it.
    EXPECT_FALSE(fs::exists(file));
    // Help that was asked for is a success and goes to stdout, unlike the complaints above.
    const TestSupport::ProgramRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("Usage: tolvane-save"), std::string::npos);
    EXPECT_NE(help.out.find("UpgradeBaseHealthTutorialPassed"), std::string::npos);
}

TEST_F(SaveTool, ReadsAndChecksFilesOfOtherWriters) {
    // The fixture comes from another writer, so this tests the format itself and not just that the
    // tool can read back its own output. It must decode to the same values as a default SaveData.
    fs::copy_file(TolvaneTest::FreshSaveFixturePath(), file);
    const TestSupport::ProgramRun check = Run({"check", file});
    EXPECT_EQ(check.status, 0) << check.err;
    const TestSupport::ProgramRun shown = Run({"show", file});
    ASSERT_EQ(shown.status, 0) << shown.err;
    ExpectShows(shown.out, SaveData{});
}

TEST_F(SaveTool, UnreadableFilesAreReportedAndNeverOverwritten) {
    const auto fresh = TolvaneTest::FreshSaveFixture();
    // The first 400 of the 804 bytes end in the middle of a member name: the reader stops at byte
    // 366 at a name of 36 bytes, and 366 + 36 = 402 already lies past the end.
    const std::vector<std::byte> damaged(fresh.begin(), fresh.begin() + 400);
    WriteBytes(damaged);
    // Even new belongs here: without --force it refuses a file that exists. For set, the record
    // must be read before it can be changed, so the damage stops it before any write.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"check", file}, {"show", file}, {"set", file, "Money=1"}, {"new", file}}) {
        const TestSupport::ProgramRun run = Run(arguments);
        EXPECT_EQ(run.status, 1) << arguments[0];
        EXPECT_NE(run.err.find("saveData.tolvane"), std::string::npos) << run.err;
        EXPECT_EQ(TolvaneTest::ReadFileBytes(file), damaged) << arguments[0];
    }
    EXPECT_NE(Run({"check", file}).err.find("is not a readable save file: byte 366: the name of member 16 is 36 bytes long"), std::string::npos);

    const TestSupport::ProgramRun missing = Run({"show", (folder / "none.tolvane").string()});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("cannot open"), std::string::npos) << missing.err;
    // The tool does not create missing parent folders; it reports a failure.
    EXPECT_EQ(Run({"new", (folder / "no" / "such" / "folder").string()}).status, 1);

    // Replacing a damaged file with a fresh one is a deliberate act.
    ASSERT_EQ(Run({"new", "--force", file}).status, 0);
    // Byte equality is stricter than equal fields: the tool's fresh record must match the other
    // implementation's down to the layout.
    EXPECT_EQ(TolvaneTest::ReadFileBytes(file), fresh);
    // + the settings store with the fresh counters, stdout, stderr
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator{}), 4);
}

}  // namespace
