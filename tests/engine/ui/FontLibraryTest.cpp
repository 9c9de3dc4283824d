// Where the text's font comes from: the copy packaged with the game's data (as on a phone, where
// the system has none), or else the desktop's system font. A monospaced font stands in for the
// packaged one, so that which of the two was found shows in the glyphs' advances.

#include "engine/ui/FontLibrary.h"
#include "engine/ui/Text.h"

#include "support/Program.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

const std::filesystem::path kSystemMono = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";

// Compares the advances of a narrow and a wide letter at one size. They are equal in a monospaced
// font and differ in a proportional one.
bool Monospaced(Engine::Font& font) {
    return font.GetGlyph(U'i', 32).advance == font.GetGlyph(U'W', 32).advance;
}

class FontLibraryTest : public ::testing::Test {
protected:
    TestSupport::ScratchFolder folder{"fonts"};
    Engine::FontLibrary library;

    void SetUp() override {
        // Needs both the proportional system font and the monospaced file, since the tests tell
        // the two apart. Skipping in SetUp also keeps the test body from running.
        if (!Engine::FontLibrary{}.TextFont() || !std::filesystem::exists(kSystemMono))
            GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
        // Packaged names include the "fonts" folder, and copy_file does not create missing
        // directories.
        std::filesystem::create_directories(folder.Path() / "fonts");
    }
    // Stores any given font under the name the library looks for. copy_file throws when the target
    // exists, so a second call needs the old copy removed first.
    void Package(const std::filesystem::path& font) {
        std::filesystem::copy_file(font, folder.Path() / "fonts" / "DejaVuSans.ttf");
    }
};

TEST_F(FontLibraryTest, TheTextFontIsThePackagedOneWhenTheDataHasIt) {
    enum class Packaged { None, Mono };
    struct Case {
        const char* name;
        bool folderSet;
        Packaged packaged;
        bool expectMono;
    };
    const Case cases[] = {
        {"packaged with the data", true, Packaged::Mono, true},
        {"not packaged: the system's", true, Packaged::None, false},
        {"no packaged data known: the system's", false, Packaged::Mono, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is shared by all cases, so the previous case's copy has to go. Removing a
        // file that is absent is no error, which covers the first case.
        std::filesystem::remove(folder.Path() / "fonts" / "DejaVuSans.ttf");
        if (c.packaged == Packaged::Mono) Package(kSystemMono);
        // A new library for each case, so neither a folder nor a font carries over from the one
        // before.
        Engine::FontLibrary cased;
        // In the last case the file is there but the library is not told of the folder, so it must
        // end up with the system's font.
        if (c.folderSet) cased.SetPackagedFolder(folder.Path());
        std::string error;
        const auto font = cased.TextFont(&error);
        ASSERT_TRUE(font) << error;
        EXPECT_EQ(Monospaced(*font), c.expectMono);
    }
}

TEST_F(FontLibraryTest, ADamagedPackagedFontIsNamedWhenNothingElseServes) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // library reads it.
    std::ofstream(folder.Path() / "fonts" / "Broken.ttf") << "not a font";
    library.SetPackagedFolder(folder.Path());
    std::string error;
    // With no system fonts listed, the damaged file is the only candidate, and the error must hold
    // both its defect and the caller's own message.
    EXPECT_FALSE(library.Find({"fonts/Broken.ttf", {}, "Broken is missing"}, &error));
    EXPECT_NE(error.find("Broken.ttf is no TrueType or OpenType font"), std::string::npos) << error;
    EXPECT_NE(error.find("Broken is missing"), std::string::npos) << error;

    // Packaged but damaged, with a system font to fall back on: the label still has its text.
    const auto fallback = library.Find({"fonts/Broken.ttf", {kSystemMono}, "Broken is missing"}, &error);
    ASSERT_TRUE(fallback);
    EXPECT_TRUE(Monospaced(*fallback));

    // The same string was passed to the earlier calls, so the exact match below also shows that
    // none of their text is carried over.
    EXPECT_FALSE(library.Find({"fonts/None.ttf", {folder.Path() / "none.ttf"}, "None is missing"}, &error));
    EXPECT_EQ(error, "None is missing") << "an absent file is no damage worth naming";
}

TEST_F(FontLibraryTest, LabelsOfARuntimeUseItsPackagedFont) {
    Package(kSystemMono);
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    // Set before the label first measures its text, so the packaged font is there when it is
    // needed.
    Engine::FontLibrary::Of(runtime).SetPackagedFolder(folder.Path());
    auto& label = runtime.CreateGameObject("Label").AddComponent<Engine::Text>();
    label.fontSize = 40.0f;
    label.text = "iiii";
    const float narrow = label.PreferredSize().x;
    label.text = "WWWW";
    EXPECT_FLOAT_EQ(label.PreferredSize().x, narrow) << "the packaged monospaced font";

    // Its library is never given the folder, which shows that the setting belongs to one runtime
    // and is not shared.
    Engine::Runtime plain{TestSupport::QuietSettings()};
    auto& other = plain.CreateGameObject("Label").AddComponent<Engine::Text>();
    other.fontSize = 40.0f;
    other.text = "iiii";
    const float proportional = other.PreferredSize().x;
    other.text = "WWWW";
    // The factor of two leaves a wide margin: four wide letters must clearly outgrow four narrow
    // ones, not just differ by rounding.
    EXPECT_GT(other.PreferredSize().x, proportional * 2.0f) << "another runtime keeps the system's";
}

TEST_F(FontLibraryTest, TheIconFontComesFromThePackagedDataToo) {
    const auto system = Engine::FontLibrary{}.IconFont();
    if (!system) GTEST_SKIP() << "the icon font is not installed (fonts-material-design-icons-iconfont)";
    // Copies the first system candidate to the relative path the library expects for its packaged
    // icon font.
    std::filesystem::copy_file(Engine::FontLibrary::IconFontSource().system.front(),
                               folder.Path() / Engine::FontLibrary::IconFontSource().packaged);
    library.SetPackagedFolder(folder.Path());
    const auto packaged = library.IconFont();
    ASSERT_TRUE(packaged);
    // Both files have the same content, so only the identity of the font objects can tell them
    // apart. The system font is still held here, so its address cannot have been reused.
    EXPECT_NE(packaged, system) << "the package's copy, not the system's";
    EXPECT_TRUE(packaged->HasGlyph(0xe263)) << "an icon font";
}

}  // namespace
