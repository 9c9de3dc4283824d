// The autoplay's options of the game's executable.

#include "app/tolvane/CommandLine.h"

#include "content/AutoplayProfile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Each parse starts from its own argument list, so an option given in one case does not carry over
// to the next.
TEST(AutoplayOptions, ReadsAutoplayAndADayLimit) {
    const auto parsed = App::ParseCommandLine({"--headless", "--autoplay", "--days", "2"});
    ASSERT_TRUE(parsed.error.empty()) << parsed.error;
    EXPECT_TRUE(parsed.options.autoplay);
    EXPECT_EQ(parsed.options.days, 2);
    const auto endless = App::ParseCommandLine({"--autoplay"});
    EXPECT_TRUE(endless.options.autoplay);
    // Without --days the value stays empty, which is distinct from any number; the limit must be
    // tested for presence before it is read.
    EXPECT_FALSE(endless.options.days);
    EXPECT_FALSE(App::ParseCommandLine({}).options.autoplay);
    const auto reported = App::ParseCommandLine({"--autoplay", "--report", "waves.json"});
    ASSERT_TRUE(reported.error.empty()) << reported.error;
    EXPECT_EQ(reported.options.report, "waves.json");
    EXPECT_FALSE(reported.options.profile) << "the careful player unless asked";
}

// Walks the table of profiles itself, so a newly added kind is covered without a change here.
// Parser, lookup and help text must all know the same name.
TEST(AutoplayOptions, EveryKindOfPlayerCanBeChosenByItsName) {
    for (const Content::AutoplayProfile& profile : Content::AutoplayProfiles()) {
        const std::string name{profile.name};
        const auto parsed = App::ParseCommandLine({"--autoplay", "--profile", name});
        ASSERT_TRUE(parsed.error.empty()) << parsed.error;
        EXPECT_EQ(parsed.options.profile, name);
        ASSERT_NE(Content::FindAutoplayProfile(name), nullptr);
        EXPECT_EQ(Content::FindAutoplayProfile(name)->name, profile.name);
        // The colon ties the match to an entry that explains the profile; the bare name might also
        // turn up in a plain list of choices.
        EXPECT_NE(App::Usage().find(name + ": "), std::string::npos) << "--help lists " << name;
    }
    // The first entry has to stay the careful one, and the lookup tells upper from lower case.
    EXPECT_EQ(Content::AutoplayProfiles().front().name, "careful");
    EXPECT_EQ(Content::FindAutoplayProfile("Careful"), nullptr);
}

// The messages are compared whole, so a change of wording, or of the profile names that a refusal
// lists, has to be made here too.
TEST(AutoplayOptions, BadAutoplayOptionsAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string error;
    };
    // Three sorts of refusal are covered: a value that does not fit, a value left out, and an
    // option given without --autoplay. An empty string counts as a given value, so --report ""
    // asks for a file name while a bare --report asks for a value.
    const std::vector<Case> cases{
        {{"--autoplay", "--days", "0"}, "--days needs a whole number of days, 1 or more, not '0'"},
        {{"--autoplay", "--days", "two"}, "--days needs a whole number of days, 1 or more, not 'two'"},
        {{"--autoplay", "--days"}, "option --days needs a value"},
        {{"--days", "3"}, "--days counts the built-in player's days and needs --autoplay"},
        {{"--report", "r.json"}, "--report records the built-in player's waves and needs --autoplay"},
        {{"--autoplay", "--report", ""}, "--report needs a file name"},
        {{"--autoplay", "--report"}, "option --report needs a value"},
        {{"--autoplay", "--profile", "rich"},
         "--profile needs one of careful, never-ads, always-ads, soldiers-only, not 'rich'"},
        {{"--autoplay", "--profile"}, "option --profile needs a value"},
        {{"--profile", "never-ads"}, "--profile chooses the built-in player's kind and needs --autoplay"},
    };
    for (const Case& c : cases) EXPECT_EQ(App::ParseCommandLine(c.arguments).error, c.error);
}

}  // namespace
