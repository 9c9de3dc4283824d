// The autoplay's options of the game's executable.

#include "app/tolvane/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(AutoplayOptions, ReadsAutoplayAndADayLimit) {
    const auto parsed = App::ParseCommandLine({"--headless", "--autoplay", "--days", "2"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_EQ(parsed.options.days, 2);
    const auto endless = App::ParseCommandLine({"--autoplay"});
    EXPECT_TRUE(endless.options.autoplay);
    EXPECT_FALSE(endless.options.days);
    EXPECT_FALSE(App::ParseCommandLine({}).options.autoplay);
    const auto reported = App::ParseCommandLine({"--autoplay", "--report", "waves.json"});
    ASSERT_TRUE(reported.error.empty()) << reported.error;
    EXPECT_EQ(reported.options.report, "waves.json");
}

TEST(AutoplayOptions, BadDayLimitsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    const std::vector<Case> cases{
        {{"--autoplay", "--days", "0"}, "--days needs a whole number of days, 1 or more, not '0'"},
        {{"--autoplay", "--days", "two"}, "--days needs a whole number of days, 1 or more, not 'two'"},
        {{"--autoplay", "--days"}, "option --days needs a value"},
        {{"--days", "3"}, "--days counts the built-in player's days and needs --autoplay"},
        {{"--report", "r.json"}, "--report records the built-in player's waves and needs --autoplay"},
        {{"--autoplay", "--report", ""}, "--report needs a file name"},
        {{"--autoplay", "--report"}, "option --report needs a value"},
    };
    for (const Case& c : cases) EXPECT_EQ(App::ParseCommandLine(c.arguments).error, c.error);
}

}  // namespace
