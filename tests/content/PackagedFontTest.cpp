// The game's labels take the font packaged with its data when the data has one, as a phone's
// does: a copy of the game's data with a monospaced font in its place shows it in the level's text.

#include "content/DesignerData.h"

#include "engine/ui/Text.h"

#include "support/HeadlessGame.h"
#include "support/Program.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(PackagedFont, TheLevelsLabelsUseTheFontPackagedWithTheData) {
    const std::filesystem::path mono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
    if (!std::filesystem::exists(mono)) GTEST_SKIP() << "DejaVu Sans Mono is not installed (fonts-dejavu-core)";
    TestSupport::ScratchFolder folder{"packaged-font"};
    const std::filesystem::path data = folder.Path() / "assets";
    std::filesystem::create_directories(data / "fonts");
    for (const auto& entry : std::filesystem::directory_iterator(Content::DefaultAssetsFolder()))
        std::filesystem::create_symlink(entry.path(), data / entry.path().filename());
    std::filesystem::copy_file(mono, data / "fonts" / "DejaVuSans.ttf");
    setenv("TOLVANE_ASSETS", data.c_str(), 1);

    TestSupport::HeadlessGame game;
    game.LoadLevel();
    game.RunFor(0.5f);
    unsetenv("TOLVANE_ASSETS");
    const auto labels = game.Runtime().FindObjectsOfType<Engine::Text>();
    ASSERT_FALSE(labels.empty());
    Engine::Text& label = *labels.front();
    label.wrap = false;
    label.text = "iiii";
    const float narrow = label.PreferredSize().x;
    label.text = "WWWW";
    EXPECT_FLOAT_EQ(label.PreferredSize().x, narrow) << "every letter as wide as another: the packaged font";
}

}  // namespace
