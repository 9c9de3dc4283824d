/*
 * Pins down how a running wave count becomes a day, a zone, a day within the zone and a night
 * flag. The fixture writes the wave straight into the save record and calls Initialize, which
 * computes the counters; they then stay as they are until the next Initialize. The later tests
 * change the wave through the manager and check separately what reaches the record, the stored
 * settings and the value-changed event.
 */
#include "game/progression/ZoneManager.h"

#include "game/core/save/SettingsKeys.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Tolvane::Core::SaveDataVariable;
namespace Keys = Tolvane::Core::SettingsKeys;

struct Fixture {
    explicit Fixture(std::vector<int32_t> zoneLengths = {3, 5}) {
        zones.saveData = &saveData;
        zones.zoneLengths = std::move(zoneLengths);
        runtime.Assets().EnableAll();
    }
    void AtWave(int32_t wave) {
        // Writing through Data() raises no value-changed event, so Initialize has to follow for
        // the counters to match the wave.
        saveData.Data().WaveLevel = wave;
        zones.Initialize();
    }
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    SaveDataVariable& saveData = runtime.Assets().Create<SaveDataVariable>("Data/SaveData");
    ZoneManager& zones = runtime.Assets().Create<ZoneManager>("Managers/ZoneManager");
};

TEST(ZoneManager, CountersFollowTheWaveCountOverZonesOfThreeAndFiveDays) {
    struct Case {
        int32_t wave;
        int32_t day, zone, normalizedDay;
        bool night, lastDayOfZone, lastDayOfGame;
    };
    // Four waves make a day and the fourth is its night: wave 12 gives (12 - 1) / 4 + 1 = day 3,
    // the last of zone 1, and wave 13 opens day 4, which is day 1 of zone 2. Wave 32 is the night
    // of day 8, the end of the game.
    const std::vector<Case> cases{
        {1, 1, 1, 1, false, false, false},  {3, 1, 1, 1, false, false, false},
        {4, 1, 1, 1, true, false, false},   {5, 2, 1, 2, false, false, false},
        {9, 3, 1, 3, false, true, false},   {12, 3, 1, 3, true, true, false},
        {13, 4, 2, 1, false, false, false}, {16, 4, 2, 1, true, false, false},
        {28, 7, 2, 4, true, false, false},  {29, 8, 2, 5, false, true, true},
        {32, 8, 2, 5, true, true, true},
    };
    Fixture f;
    for (const Case& c : cases) {
        SCOPED_TRACE("wave " + std::to_string(c.wave));
        f.AtWave(c.wave);
        EXPECT_EQ(f.zones.NumberOfDays, 8);
        EXPECT_EQ(f.zones.WaveLevel(), c.wave);
        EXPECT_EQ(f.zones.Day, c.day);
        EXPECT_EQ(f.zones.Zone, c.zone);
        EXPECT_EQ(f.zones.NormalizedDay, c.normalizedDay);
        EXPECT_EQ(f.zones.ZoneLength(), c.zone == 1 ? 3 : 5);
        EXPECT_EQ(f.zones.IsNight(), c.night);
        EXPECT_EQ(f.zones.IsLastDayOfZone(), c.lastDayOfZone);
        EXPECT_EQ(f.zones.IsLastDayOfGame(), c.lastDayOfGame);
    }
}

// Past the table (or with none) the zone and the day within it keep what they were.
TEST(ZoneManager, DaysOutsideTheTableLeaveZoneAndNormalizedDayAlone) {
    struct Case {
        const char* what;
        std::vector<int32_t> zoneLengths;
        int32_t wave;
        int32_t numberOfDays;
    };
    for (const Case& c : {Case{"day 9 of 8", {3, 5}, 33, 8}, Case{"no zones", {}, 1, 0}}) {
        SCOPED_TRACE(c.what);
        Fixture f{c.zoneLengths};
        // 7 and 6 lie outside what a table of 3 and 5 days can yield, so finding them again shows
        // that Initialize left both fields untouched.
        f.zones.Zone = 7;
        f.zones.NormalizedDay = 6;
        f.AtWave(c.wave);
        EXPECT_EQ(f.zones.NumberOfDays, c.numberOfDays);
        EXPECT_EQ(f.zones.Zone, 7);
        EXPECT_EQ(f.zones.NormalizedDay, 6);
        EXPECT_FALSE(f.zones.IsLastDayOfZone());
        EXPECT_FALSE(f.zones.IsLastDayOfGame());
    }
}

TEST(ZoneManager, ResetWaveLevelToDayGoesBackToTheMorningWithoutStoringIt) {
    struct Case {
        int32_t wave, morning;
    };
    for (const Case& c : {Case{7, 5}, Case{4, 1}, Case{5, 5}, Case{32, 29}}) {
        SCOPED_TRACE("wave " + std::to_string(c.wave));
        Fixture f;
        // The setting is stored by hand first, so that finding c.wave there afterwards shows the
        // reset changed only the record. Wave 7 is the third of day 2, whose morning is wave 5.
        f.runtime.Settings().SetInt(Keys::WaveLevel, c.wave);
        f.AtWave(c.wave);
        f.zones.ResetWaveLevelToDay();
        EXPECT_EQ(f.zones.WaveLevel(), c.morning);
        EXPECT_EQ(f.runtime.Settings().GetInt(Keys::WaveLevel), c.wave) << "stored at the next save";
    }
}

TEST(ZoneManager, IncrementWaveLevelStoresTheNewCountAtOnceAndRecomputesNothing) {
    Fixture f;
    int valueChanges = 0;
    // The listener is added before AtWave, so the count of 0 covers the direct write to the record
    // as well as the increment.
    f.saveData.OnValueChanged.Add([&](const SaveData&, const SaveData&) { ++valueChanges; });
    f.AtWave(12);
    f.zones.IncrementWaveLevel();
    EXPECT_EQ(f.zones.WaveLevel(), 13);
    EXPECT_EQ(f.runtime.Settings().GetInt(Keys::WaveLevel), 13);
    EXPECT_EQ(valueChanges, 0);
    EXPECT_EQ(f.zones.Day, 3) << "until the next Initialize";
    EXPECT_TRUE(f.zones.IsLastDayOfZone());
    f.zones.Initialize();
    EXPECT_EQ(f.zones.Day, 4);
    EXPECT_EQ(f.zones.Zone, 2);
}

TEST(ZoneManager, ResetGameAssignsAFreshRecordThroughTheVariable) {
    Fixture f;
    // Money is set besides the wave to show that the whole record returns to its defaults, not
    // just the wave count.
    f.saveData.Data().Money = 500;
    f.AtWave(32);
    int valueChanges = 0;
    f.saveData.OnValueChanged.Add([&](const SaveData& old, const SaveData& now) {
        ++valueChanges;
        EXPECT_EQ(old.WaveLevel, 32);
        EXPECT_EQ(now, SaveData{});
    });
    f.zones.ResetGame();
    EXPECT_EQ(valueChanges, 1);
    EXPECT_EQ(f.saveData.Value(), SaveData{});
    EXPECT_EQ(f.zones.Day, 8) << "until the next Initialize";
    f.zones.Initialize();
    EXPECT_EQ(f.zones.Day, 1);
    EXPECT_EQ(f.zones.Zone, 1);
}

}  // namespace
