// The whole game, headless, from a save record.

#include "content/DayFlow.h"

#include "game/core/data/Variable.h"

#include "engine/render/RenderSettings.h"

#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

namespace {

// Starts the game headless from a prepared save record and checks what the level makes of it: the
// day, zone and scene it resumes at, the progress it writes back to disk, and the fog it opens in.
// The wave level drives the first and last of these, since a day is four waves and both the day
// and the time of day follow from it.
TEST(GameFlow, ASavedCampaignResumesAtItsZone) {
    SaveData record;
    // This is wave 14: three full days of four waves, then the second wave of day 4.
    record.WaveLevel = 4 * 3 + 2;  // day 4 (zones of 3, 4, ... days: zone 2), noon
    record.Money = 777;
    TestSupport::HeadlessGame game{record};
    game.LoadLevel();
    EXPECT_EQ(game.Assets().zoneManager.Day, 4);
    EXPECT_EQ(game.Assets().zoneManager.Zone, 2);
    EXPECT_EQ(game.Runtime().ActiveScene().BuildIndex(), 2);
    EXPECT_EQ(game.Record().Money, 777);
}

TEST(GameFlow, ProgressIsWrittenToTheSaveFileWhilePlaying) {
    SaveData record;
    record.Money = 5;
    TestSupport::HeadlessGame game{record};
    game.LoadLevel();
    game.Assets().saveData.AddMoney(40);
    game.Record().TowerHealthLevel = 3;
    game.RunFor(11.0f);  // past one autosave period
    std::string error;
    // The file is read back and parsed on its own, because the live record would show the changes
    // even if nothing had been saved. The money must be 5 + 40 = 45.
    const auto bytes = Engine::ReadWholeFile(game.DataFolder() / "saveData.tolvane", error);
    ASSERT_TRUE(bytes) << error;
    const auto saved = Tolvane::Core::SaveDataReader::Read(*bytes, error);
    ASSERT_TRUE(saved) << error;
    EXPECT_EQ(saved->Money, 45);
    EXPECT_EQ(saved->TowerHealthLevel, 3);
}

TEST(GameFlow, ALevelOpensInTheFogOfItsTimeOfDay) {
    const Content::DayFlowDesign design = Content::LoadDayFlowDesign(Content::DesignerData{Content::DefaultAssetsFolder()});
    for (const int32_t wave : {4 * 2 + 1, 4 * 2 + 4}) {  // day 3: morning, night
        SaveData record;
        record.WaveLevel = wave;
        TestSupport::HeadlessGame game{record};
        game.LoadLevel();
        game.RunFor(0.1f);
        // Waves count from 1, so wave 9 gives (9 - 1) % 4 = 0, the morning, and wave 12 gives 3,
        // the night.
        const size_t time = static_cast<size_t>((wave - 1) % 4);
        const Engine::RenderSettings& render = Engine::RenderSettings::Of(game.Runtime());
        EXPECT_EQ(render.fogColor, design.fogColors[time]) << "wave " << wave;
        // The design holds the fog's start (x) and end (y) as offsets from the camera distance, so
        // the expected values need the distance the game is using now.
        const float distance = game.Runtime().Assets().Find<Tolvane::Core::FloatVariable>("Variables/CameraDistance")->Value();
        EXPECT_FLOAT_EQ(render.fogStartDistance, distance + design.fogDistanceOffsets[time].x) << "wave " << wave;
        EXPECT_FLOAT_EQ(render.fogEndDistance, distance + design.fogDistanceOffsets[time].y) << "wave " << wave;
    }
}

}  // namespace
