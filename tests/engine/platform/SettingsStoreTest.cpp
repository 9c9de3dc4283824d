// The settings store: written only when asked, on a disk that fills up and frees again, and read
// back from whatever a hostile or damaged file holds.

#include "engine/platform/SettingsStore.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include "support/FullDisk.h"
#include "support/Program.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace {

namespace fs = std::filesystem;
using Engine::LogLevel;

Engine::Logger& QuietLogger() {
    static Engine::Logger* logger = [] {
        auto* made = new Engine::Logger;
        made->SetConsoleEnabled(false);
        return made;
    }();
    return *logger;
}

TEST(SettingsStore, AFullDiskIsReportedOnceAndItsRecoveryOnce) {
    TestSupport::ScratchFolder folder{"settings"};
    Engine::LogCapture log{QuietLogger()};
    Engine::SettingsStore store{folder.Path() / "settings.json", QuietLogger()};
    {
        TestSupport::FullDisk full;
        for (int save = 1; save <= 30; ++save) {
            store.SetInt("VRK_Money", save);
            EXPECT_FALSE(store.Save());
        }
    }
    const auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("The settings could not be saved: "), std::string::npos) << errors[0];
    EXPECT_TRUE(store.HasUnsavedChanges());

    store.SetInt("VRK_Money", 31);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(log.Messages(LogLevel::Info), std::vector<std::string>{"The settings are saved again"});
    EXPECT_NE(TestSupport::ReadText(folder.Path() / "settings.json").find("31"), std::string::npos);

    TestSupport::FullDisk full;
    store.SetInt("VRK_Money", 33);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Messages(LogLevel::Error).size(), 2u) << "a new run of failures is reported again";
}

// On a phone every write is a flash write: the runtime no longer writes the store a second after
// each change, only at the moments the process may end (ApplicationLifecycle) and when asked.
TEST(SettingsStore, PlayingWritesNothingUntilTheStoreIsAskedTo) {
    TestSupport::ScratchFolder folder{"settings-quiet"};
    Engine::RuntimeSettings settings = TestSupport::QuietSettings();
    settings.dataDirectory = folder.Path();
    Engine::Runtime runtime{settings};
    for (int frame = 0; frame < 60 * 30; ++frame) {
        runtime.Settings().SetInt("VRK_Money", frame);
        runtime.Frame(TestSupport::kFrame);
    }
    EXPECT_FALSE(fs::exists(folder.Path() / "settings.json"));
    ASSERT_TRUE(runtime.Settings().Save());
    EXPECT_NE(TestSupport::ReadText(folder.Path() / "settings.json").find("1799"), std::string::npos);
}

// A damaged or hostile file never crashes the store, never hangs it, and never gives a value of
// another type or outside its own: what does not fit is left out, and a file that is not a store
// at all is kept aside.
TEST(SettingsStore, HostileFilesLoseOnlyWhatDoesNotFit) {
    const std::string deep = std::string(20000, '[') + std::string(20000, ']');
    struct Case {
        const char* what;
        std::string text;  // with `folder`: a folder in the file's place instead
        bool damaged;      // one error line
        bool keptAside;
        int money;         // what "VRK_Money" reads as, -1 when absent
        float playtime;    // what "total_playtime" reads as, -1 when absent
        bool folder = false;
    };
    const Case cases[] = {
        {"good", R"({"ints":{"VRK_Money":5},"floats":{"total_playtime":2.5},"strings":{}})", false, false, 5, 2.5f},
        {"deep nesting elsewhere", R"({"ints":{"VRK_Money":5},"x":)" + deep + "}", false, false, 5, -1.0f},
        {"empty", "", true, true, -1, -1.0f},
        {"not JSON", "VRK_Money=5", true, true, -1, -1.0f},
        {"NaN", R"({"ints":{"VRK_Money":NaN}})", true, true, -1, -1.0f},
        {"an array for ints", R"({"ints":[1,2],"floats":{"total_playtime":2.5}})", true, true, -1, -1.0f},
        {"an array", "[1,2]", true, true, -1, -1.0f},
        {"deep nesting", deep, true, true, -1, -1.0f},
        {"null", R"({"ints":{"VRK_Money":null},"floats":{"total_playtime":2.5}})", true, false, -1, 2.5f},
        {"a string for an int", R"({"ints":{"VRK_Money":"lots"},"floats":{"total_playtime":2.5}})", true, false, -1, 2.5f},
        {"1e30 for an int", R"({"ints":{"VRK_Money":1e30},"floats":{"total_playtime":2.5}})", true, false, -1, 2.5f},
        {"beyond 32 bits", R"({"ints":{"VRK_Money":4294967296},"floats":{"total_playtime":2.5}})", true, false, -1, 2.5f},
        {"1e400", R"({"ints":{"VRK_Money":5},"floats":{"total_playtime":1e400}})", true, true, -1, -1.0f},
        {"beyond a float", R"({"ints":{"VRK_Money":5},"floats":{"total_playtime":3.5e38}})", true, false, 5, -1.0f},
        {"longer than any store", R"({"ints":{"VRK_Money":5},"strings":{"x":")" + std::string(70000, 'x') + "\"}}",
         true, true, -1, -1.0f},
        {"a folder", "", true, true, -1, -1.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TestSupport::ScratchFolder folder{"settings-hostile"};
        const fs::path file = folder.Path() / "settings.json";
        if (c.folder) fs::create_directory(file);
        else std::ofstream(file, std::ios::binary) << c.text;
        Engine::LogCapture log{QuietLogger()};
        Engine::SettingsStore store{file, QuietLogger()};
        EXPECT_EQ(store.GetInt("VRK_Money", -1), c.money);
        EXPECT_EQ(store.GetFloat("total_playtime", -1.0f), c.playtime);
        EXPECT_EQ(store.WasDamaged(), c.damaged);
        EXPECT_EQ(log.Messages(LogLevel::Error).size(), c.damaged ? 1u : 0u);
        EXPECT_EQ(fs::exists(folder.Path() / "settings.json.damaged-1"), c.keptAside);
    }
}

// JSON has no infinity: a float that is not finite, written, would make the whole file unreadable
// at the next start, and with it every counter it keeps.
TEST(SettingsStore, WhatItWritesItReadsBack) {
    TestSupport::ScratchFolder folder{"settings-round"};
    const fs::path file = folder.Path() / "settings.json";
    {
        Engine::SettingsStore store{file, QuietLogger()};
        store.SetFloat("total_playtime", std::numeric_limits<float>::max());
        store.SetFloat("total_playtime", std::numeric_limits<float>::infinity());
        store.SetFloat("other", std::numeric_limits<float>::quiet_NaN());
        store.SetString("name", std::string("\xff\xfe", 2));
        store.SetInt("VRK_Money", std::numeric_limits<int>::min());
        ASSERT_TRUE(store.Save());
    }
    Engine::LogCapture log{QuietLogger()};
    Engine::SettingsStore again{file, QuietLogger()};
    EXPECT_FALSE(again.WasDamaged()) << TestSupport::ReadText(file);
    EXPECT_EQ(again.GetFloat("total_playtime"), std::numeric_limits<float>::max());
    EXPECT_FALSE(again.HasKey("other"));
    EXPECT_EQ(again.GetInt("VRK_Money"), std::numeric_limits<int>::min());
    EXPECT_TRUE(again.HasKey("name"));
}

}  // namespace
