// The game's icons: every upgrade's icon is one the set holds, each icon is drawn from glyphs the
// font has, and without the font the game says so and draws plain marks instead.

#include "content/Game.h"
#include "content/ui/IconSet.h"

#include "game/economy/upgrades/PreparationUpgradeEntity.h"

#include "engine/core/Log.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/SpriteLibrary.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Each test builds its own runtime, fills it with the game's icons, then walks the names from
// Icons::Names() and checks what was registered under them. The first goes through the whole game
// setup because it needs the upgrade assets; the other two call Icons::Register alone and read the
// result back from the runtime's SpriteLibrary.
TEST(IconSet, EveryUpgradeShowsAnIconOfTheSet) {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Content::SetUpGame(runtime);
    const auto names = Content::Icons::Names();
    const std::set<std::string> known(names.begin(), names.end());
    const auto upgrades = runtime.Assets().FindAll<PreparationUpgradeEntity>("Upgrades");
    // An empty list would let the loop below pass without checking a single upgrade.
    ASSERT_FALSE(upgrades.empty());
    for (const PreparationUpgradeEntity* upgrade : upgrades) {
        if (!upgrade->runtimeSet) continue;  // never listed, never drawn
        EXPECT_TRUE(known.contains(upgrade->Icon())) << upgrade->UpgradeName() << " names the icon \"" << upgrade->Icon()
                                                     << "\", which the set does not hold";
    }
}

TEST(IconSet, EachIconIsDrawnFromGlyphsOfTheFont) {
    const auto font = Engine::FontLibrary{}.IconFont();
    // Skips rather than fails, since the glyph checks depend on a font installed on the machine.
    if (!font) GTEST_SKIP() << "the icon font is not installed (fonts-material-design-icons-iconfont)";
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    // The capture has to exist before Register runs, or the check for warnings at the end would
    // miss those raised while registering.
    Engine::LogCapture log{runtime};
    Content::Icons::Register(runtime);
    const auto& library = Engine::SpriteLibrary::Of(runtime);
    for (const std::string& name : Content::Icons::Names()) {
        const Engine::GlyphIcon* icon = library.FindIcon(name);
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_FALSE(icon->layers.empty()) << name;
        for (const auto& layer : icon->layers) EXPECT_TRUE(font->HasGlyph(layer.code)) << name;
    }
    EXPECT_TRUE(log.Messages(Engine::LogLevel::Warning).empty());
}

TEST(IconSet, WithoutTheFontTheGameWarnsAndDrawsPlainMarks) {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::LogCapture log{runtime};
    // Passing a null font takes the fallback path even on a machine that has the font.
    Content::Icons::Register(runtime, nullptr, "the icon font is not installed");
    const auto warnings = log.Messages(Engine::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u) << "one warning, not one an icon";
    EXPECT_NE(warnings[0].find("the icon font is not installed"), std::string::npos) << warnings[0];
    const auto& library = Engine::SpriteLibrary::Of(runtime);
    for (const std::string& name : Content::Icons::Names()) {
        // Without the font a name has no glyph icon, yet Find must still give a sprite for it.
        EXPECT_EQ(library.FindIcon(name), nullptr) << name;
        const auto mark = library.Find(name);
        ASSERT_NE(mark, nullptr) << name;
        // Pixels hold four bytes each with alpha last, so this reads the alpha at column 16, row
        // 16; in a mark 32 wide that is byte (16 * 32 + 16) * 4 + 3 = 2115. The mark must be more
        // than 16 pixels in both directions.
        EXPECT_GT(mark->Pixels()[(16 * mark->Width() + 16) * 4 + 3], 200) << name << ": opaque in the middle";
        EXPECT_EQ(mark->Pixels()[3], 0) << name << ": clear in the corner";
    }
}

}  // namespace
