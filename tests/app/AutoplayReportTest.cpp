// The autoplay's wave report, as a designer asks the game for it.

#include "support/Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using TestSupport::RunProgram;

// The levels the autoplay's closing report says it bought: "  bought: Fire Rate x4; Merge x2;".
std::map<std::string, int> BoughtLine(const std::string& out) {
    std::map<std::string, int> bought;
    const size_t at = out.find("  bought:");
    if (at == std::string::npos) return bought;
    std::istringstream line{out.substr(at + 9, out.find('\n', at) - at - 9)};
    std::string entry;
    while (std::getline(line, entry, ';')) {
        const size_t x = entry.rfind(" x");
        if (x == std::string::npos) continue;
        bought[entry.substr(1, x - 1)] = std::stoi(entry.substr(x + 2));
    }
    return bought;
}

// Every upgrade level the report says was gained, by upgrade name.
std::map<std::string, int> GainedInReport(const nlohmann::json& waves) {
    std::map<std::string, int> gained;
    for (const auto& wave : waves)
        for (const auto& [name, levels] : wave.at("gained").items()) gained[name] += levels.get<int>();
    return gained;
}

TestSupport::ProgramRun PlayOneDay(const TestSupport::ScratchFolder& folder, const std::vector<std::string>& more = {}) {
    std::vector<std::string> arguments{"--headless", "--autoplay", "--days", "1", "--seed", "7", "--data-dir",
                                       (folder.Path() / "data").string(), "--report",
                                       (folder.Path() / "waves.json").string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunProgram(TOLVANE_GAME, arguments, folder.Path());
}

TEST(AutoplayReport, OneDayGivesFourWavesInOrderWithConsistentNumbers) {
    TestSupport::ScratchFolder folder{"report"};
    const auto run = PlayOneDay(folder);
    ASSERT_EQ(run.status, 0) << run.err;
    const auto json = nlohmann::json::parse(TestSupport::ReadText(folder.Path() / "waves.json"));
    EXPECT_EQ(json.at("player"), "careful");
    const auto& waves = json.at("waves");
    ASSERT_GE(waves.size(), 4u) << json.dump(2);

    // The day's four waves end the report (a loss repeats the day from its morning).
    const size_t first = waves.size() - 4;
    int previousMoneyAfter = -1;
    for (size_t i = first; i < waves.size(); ++i) {
        const auto& wave = waves[i];
        SCOPED_TRACE(wave.dump());
        EXPECT_EQ(wave.at("day"), 1);
        EXPECT_EQ(wave.at("waveLevel"), static_cast<int>(i - first + 1));
        EXPECT_EQ(wave.at("result"), "cleared");
        EXPECT_GT(wave.at("zombies").get<int>(), 0);
        EXPECT_EQ(wave.at("kills"), wave.at("zombies"));
        EXPECT_GE(wave.at("healthPower").get<int>(), wave.at("power").get<int>());
        EXPECT_GT(wave.at("baseMaxHealth").get<int>(), 0);
        EXPECT_GT(wave.at("healthSeconds").get<int>(), 0);
        // The unit health comes from the damage estimate: every shooter's dps over the health
        // seconds (each rounded up) and the mines' damage, shared out over the health power.
        const double dps = wave.at("dps").get<double>();
        EXPECT_GT(dps, 0.0);
        EXPECT_GE(wave.at("mineDamage").get<int>(), 0);
        const double estimate = dps * wave.at("healthSeconds").get<int>() + wave.at("mineDamage").get<int>();
        const double unit = estimate / wave.at("healthPower").get<int>();
        EXPECT_GE(wave.at("baseMaxHealth").get<int>(), std::floor(unit));
        EXPECT_LE(wave.at("baseMaxHealth").get<int>(), std::ceil(unit) + 2) << "a few shooters' roundings at most";
        EXPECT_GT(wave.at("duration").get<double>(), 0.0);
        EXPECT_GT(wave.at("towerHealth").get<int>(), 0);
        EXPECT_LE(wave.at("towerHealth").get<int>(), wave.at("towerMaxHealth").get<int>());
        EXPECT_LE(wave.at("barrierHealth").get<int>(), wave.at("barrierMaxHealth").get<int>());
        // Between two waves the cleared wave's reward is paid: the player never holds less.
        if (previousMoneyAfter >= 0) {
            EXPECT_GE(wave.at("before").at("money").get<int>(), previousMoneyAfter);
        }
        previousMoneyAfter = wave.at("after").at("money").get<int>();
        EXPECT_FALSE(wave.at("after").at("soldiersByLevel").empty());
    }
    EXPECT_NE(run.out.find("report of "), std::string::npos) << run.out;

    // Every level bought shows in the wave it was bought for; what the tutorial's steps give (a
    // soldier, a tower health level) shows as gained without the player's own purchase.
    std::map<std::string, int> expected = BoughtLine(run.out);
    ASSERT_FALSE(expected.empty()) << run.out;
    ++expected["Buy Soldier"];
    ++expected["Tower Health"];
    EXPECT_EQ(GainedInReport(waves), expected);
}

// What the ledger adds to each wave: who dealt the damage and the kills, where the currency came
// from and what it bought. Every kill has its shooter, and every purchase its price.
TEST(AutoplayReport, EachWaveSaysWhoKilledAndWhereTheCurrencyWent) {
    TestSupport::ScratchFolder folder{"report-ledger"};
    const auto run = RunProgram(TOLVANE_GAME,
                                {"--headless", "--autoplay", "--days", "2", "--seed", "7", "--data-dir",
                                 (folder.Path() / "data").string(), "--report", (folder.Path() / "waves.json").string()},
                                folder.Path());
    ASSERT_EQ(run.status, 0) << run.err;
    const auto waves = nlohmann::json::parse(TestSupport::ReadText(folder.Path() / "waves.json")).at("waves");
    const std::vector<std::string> sources{"soldiers", "turrets", "commander", "mines", "molotov"};
    std::map<std::string, long> damage, earned, spent;
    for (const auto& wave : waves) {
        SCOPED_TRACE(wave.dump());
        long kills = 0;
        for (const auto& [source, count] : wave.at("killsBy").items()) {
            EXPECT_NE(std::find(sources.begin(), sources.end(), source), sources.end()) << source;
            kills += count.get<long>();
        }
        EXPECT_EQ(kills, wave.at("kills").get<long>());
        for (const auto& [source, amount] : wave.at("damage").items()) damage[source] += amount.get<long>();
        for (const auto& [source, amount] : wave.at("earned").at("money").items()) earned[source] += amount.get<long>();
        for (const char* currency : {"money", "tools"})
            for (const auto& [what, amount] : wave.at("spent").at(currency).items()) spent[what] += amount.get<long>();
        // What came before the wave's start is a part of the wave's whole.
        for (const auto& [source, amount] : wave.at("beforeStart").at("earned").at("money").items())
            EXPECT_LE(amount.get<long>(), wave.at("earned").at("money").at(source).get<long>()) << source;
    }
    EXPECT_GT(damage["soldiers"], 0);
    EXPECT_GT(damage["commander"], 0);
    EXPECT_GT(earned["kills"], 0);
    EXPECT_GT(earned["waveReward"], 0);
    EXPECT_GT(earned["dayReward"], 0) << "the first day's reward counts for the second day's morning";
    for (const auto& [upgrade, levels] : BoughtLine(run.out)) EXPECT_GT(spent[upgrade], 0) << upgrade << " was paid for";
}

TEST(AutoplayReport, APlayerOfSoldiersOnlyGainsNothingButSoldiersMergesAndTheGift) {
    TestSupport::ScratchFolder folder{"report"};
    const auto run = PlayOneDay(folder, {"--profile", "soldiers-only"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.out.find("  player:         soldiers-only"), std::string::npos) << run.out;
    const auto json = nlohmann::json::parse(TestSupport::ReadText(folder.Path() / "waves.json"));
    EXPECT_EQ(json.at("player"), "soldiers-only");
    const auto gained = GainedInReport(json.at("waves"));
    EXPECT_GT(gained.count("Buy Soldier"), 0u);
    for (const auto& [name, levels] : gained) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(name == "Buy Soldier" || name == "Merge" || (name == "Tower Health" && levels == 1));
    }
}

TEST(AutoplayReport, AReportThatCannotBeWrittenFailsWithAReason) {
    TestSupport::ScratchFolder folder{"report"};
    const auto report = folder.Path() / "no such folder" / "waves.json";
    const auto run = RunProgram(TOLVANE_GAME,
                                {"--headless", "--autoplay", "--days", "1", "--seconds", "1", "--data-dir",
                                 (folder.Path() / "data").string(), "--report", report.string()},
                                folder.Path());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("tolvane: cannot write the report: "), std::string::npos) << run.err;
}

}  // namespace

namespace {

// The campaign's days, from the designer data the game plays with.
int CampaignDays() {
    const auto zones = nlohmann::json::parse(TestSupport::ReadText(std::filesystem::path{TOLVANE_TEST_DATA_DIR} /
                                                                   ".." / ".." / "assets" / "zones.json"));
    int days = 0;
    for (const auto& length : zones.at("zoneLengths").at("value")) days += length.get<int>();
    return days;
}

}  // namespace

// Past its last day the campaign starts again from day 1: a day limit beyond it says so at once.
TEST(AutoplayReport, ADayLimitPastTheCampaignsEndIsWarnedOf) {
    TestSupport::ScratchFolder folder{"report-days"};
    const int held = CampaignDays();
    for (const int days : {held, held + 1}) {
        SCOPED_TRACE(days);
        const auto run = RunProgram(TOLVANE_GAME,
                                    {"--headless", "--autoplay", "--days", std::to_string(days), "--frames", "2",
                                     "--data-dir", (folder.Path() / "data").string()},
                                    folder.Path());
        EXPECT_EQ(run.status, 0) << run.err;
        const bool warned = run.err.find("goes past the campaign's last day, " + std::to_string(held)) != std::string::npos;
        EXPECT_EQ(warned, days > held) << run.err;
    }
}
