/*
 * Compares the game's sound list with the clips beside it in both directions. The first pass loads
 * each entry of sounds.json through the engine and checks its values and samples, noting the file
 * names on the way. The second pass walks the folder and uses those names to find clips that no
 * entry refers to.
 */
#include "support/TestRuntime.h"

#include "content/DesignerData.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace {

// The game's own sounds: every entry names a readable clip with sane values, every file in the
// folder is used, loops join without a click and one-shots end in silence.
TEST(SoundAssets, EverySoundOfTheGameIsPlayable) {
    const std::filesystem::path folder = Content::DefaultAssetsFolder() / "sounds";
    std::ifstream in(folder / "sounds.json");
    ASSERT_TRUE(in) << folder;
    // A missing key makes at() throw, which fails the test instead of leaving it with an empty
    // list.
    const nlohmann::json entries = nlohmann::json::parse(in).at("sounds").at("value");
    // Without a lower bound a nearly empty list would pass the loop below almost unchecked.
    ASSERT_GE(entries.size(), 20u);

    Engine::Runtime runtime{TestSupport::QuietSettings()};
    std::set<std::string> tags, files;
    for (const nlohmann::json& entry : entries) {
        const std::string tag = entry.at("tag");
        SCOPED_TRACE(tag);
        // Tags must be unique, but file names are simply collected, so several tags may share one
        // clip.
        EXPECT_TRUE(tags.insert(tag).second) << "tag used twice";
        const std::string file = entry.at("file");
        files.insert(file);
        const float volume = entry.at("volume"), blend = entry.at("spatialBlend");
        const float pitchMin = entry.at("pitchRangeMin"), pitchMax = entry.at("pitchRangeMax");
        EXPECT_GT(volume, 0.0f);
        EXPECT_LE(volume, 1.0f);
        EXPECT_GE(blend, 0.0f);
        EXPECT_LE(blend, 1.0f);
        EXPECT_GT(pitchMin, 0.0f);
        EXPECT_LE(pitchMin, pitchMax);

        auto& clip = runtime.Assets().Create<Engine::AudioClip>("Sounds/" + tag);
        std::string error;
        // Stops the whole test, since the checks below read the first and last sample of a loaded
        // clip.
        ASSERT_TRUE(clip.LoadWav(folder / file, error)) << error;
        EXPECT_EQ(clip.Channels(), 1) << "only mono clips can be placed in the battle";
        EXPECT_GT(clip.Length(), 0.02f);
        EXPECT_LT(clip.Length(), 6.0f);
        const auto& samples = clip.Samples();
        // A loop jumps from its last sample to its first, so only their distance counts: 3900
        // after 1000 passes, 4100 does not. A one-shot falls to silence, so its last sample itself
        // must be near zero.
        if (entry.at("loop").get<bool>())
            EXPECT_LT(std::abs(samples.back() - samples.front()), 3000) << "the loop clicks where it joins";
        else
            EXPECT_LT(std::abs(samples.back()), 500) << "the sound stops with a click";
    }
    for (const auto& item : std::filesystem::directory_iterator(folder)) {
        // Skips sounds.json and whatever else is not a clip.
        if (item.path().extension() != ".wav") continue;
        EXPECT_TRUE(files.contains(item.path().filename().string())) << item.path() << " is not used";
    }
}

}  // namespace
