// The settings store on a disk that fills up and frees again.

#include "engine/platform/SettingsStore.h"

#include "engine/core/Log.h"

#include "support/Program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using Engine::LogLevel;

// A run of failed saves logs one error, the first success after it logs one message, and only then
// may a later failure log again. The folder is declared first so that it outlives the store that
// writes into it.
TEST(SettingsStore, AFullDiskIsReportedOnceAndItsRecoveryOnce) {
    TestSupport::ScratchFolder folder{"settings"};
    Engine::Logger logger;
    logger.SetConsoleEnabled(false);
    Engine::LogCapture log{logger};
    Engine::SettingsStore store{folder.Path() / "settings.json", logger};
    // A folder where the temporary file must go fails every write as a full disk would.
    std::filesystem::create_directory(folder.Path() / "settings.json.tmp");
    // Time is passed in as a number, so 30 seconds of retries need no waiting. The value changes
    // each round to keep something unsaved.
    for (int second = 1; second <= 30; ++second) {
        store.SetInt("VRK_Money", second);
        store.SaveIfDue(second);
    }
    const auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("The settings could not be saved: "), std::string::npos) << errors[0];
    EXPECT_TRUE(store.HasUnsavedChanges());

    std::filesystem::remove(folder.Path() / "settings.json.tmp");
    store.SaveIfDue(31);
    store.SetInt("VRK_Money", 31);
    store.SaveIfDue(32);
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 1u);
    EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{"The settings are saved again"});
    // Earlier values ended at 30, so finding 31 shows that the change made after the disk
    // recovered was written too.
    EXPECT_NE(TestSupport::ReadText(folder.Path() / "settings.json").find("31"), std::string::npos);

    std::filesystem::create_directory(folder.Path() / "settings.json.tmp");
    store.SetInt("VRK_Money", 33);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u) << "a new run of failures is reported again";
    std::filesystem::remove(folder.Path() / "settings.json.tmp");
}

}  // namespace
