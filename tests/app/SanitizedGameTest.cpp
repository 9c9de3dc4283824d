// The whole game under AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer: a day of
// play finds nothing. Only the sanitizer build has an instrumented game to run.

#include "support/Program.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(SanitizedGame, ADayOfAutoplayEndsCleanWithNoFinding) {
#ifndef TOLVANE_SANITIZED
    GTEST_SKIP() << "the game of this build is not instrumented; the sanitizer build runs this";
#endif
    TestSupport::ScratchFolder folder{"sanitized"};
    // Findings are reported, never turned into an abort, so that the report can be read here.
    TestSupport::RunningProgram game{
        TOLVANE_GAME,
        {"--headless", "--autoplay", "--days", "1", "--seed", "7", "--data-dir", (folder.Path() / "data").string()},
        folder.Path(),
        {"ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:exitcode=97",
         std::string("LSAN_OPTIONS=suppressions=") + TOLVANE_LEAK_SUPPRESSIONS + ":exitcode=98",
         "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=99"}};
    const auto run = game.Wait();
    EXPECT_EQ(run.status, 0) << run.err;
    for (const char* finding : {"ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:"})
        EXPECT_EQ(run.err.find(finding), std::string::npos) << run.err;
    EXPECT_NE(run.out.find("day 1 done"), std::string::npos) << "the day was played to its end";
}

}  // namespace
