/*
 * Checks how the screens design is loaded: the shipped file must agree with the shipped zone
 * count, and a damaged copy must be refused with an error that says where the fault lies. For a
 * bad case the shipped JSON is read, one key's value is overwritten, and the result goes through a
 * scratch folder back into the loader.
 */
#include "content/ScreensDesign.h"

#include "support/Program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The shipped screens/screens.json with one entry replaced.
struct ScreensFile {
    TestSupport::ScratchFolder folder{"screens-design"};
    nlohmann::json json = nlohmann::json::parse(std::ifstream(Content::DefaultAssetsFolder() / "screens" / "screens.json"));
    Content::ScreensDesign Load(size_t zones) {
        std::filesystem::create_directories(folder.Path() / "screens");
        std::ofstream(folder.Path() / "screens" / "screens.json") << json.dump(2);
        // The loader takes the scratch folder as its whole data root, so the file must lie at the
        // same relative path as in the shipped assets.
        return Content::LoadScreensDesign(Content::DesignerData{folder.Path()}, zones);
    }
};

TEST(ScreensDesign, TheShippedMapHasANodePerZoneAndARouteBetweenEachTwo) {
    const Content::DesignerData shipped{Content::DefaultAssetsFolder()};
    const size_t zones = shipped.GetIntList("zones.json", "zoneLengths").size();
    const Content::ScreensDesign design = Content::LoadScreensDesign(shipped, zones);
    EXPECT_EQ(design.mapNodes.size(), zones);
    // Routes join neighbouring nodes, so 12 zones have 11 routes. The 1 is added on the left
    // because `zones` is unsigned and `zones - 1` would wrap round at 0.
    EXPECT_EQ(design.routesClockwise.size() + 1, zones);
    EXPECT_FALSE(design.startHint.empty());
}

TEST(ScreensDesign, BadEntriesAreClearErrorsNamingFileAndKey) {
    struct Case {
        std::string key;
        nlohmann::json value;
        size_t zones;
    };
    const std::vector<Case> cases{
        {"mapNodes", nlohmann::json::array({{{"x", 0}, {"y", 0}}}), 12},  // fewer nodes than zones
        {"routesClockwise", nlohmann::json::array({true}), 12},
        {"tutorialHints", {{"start", "Tap START"}}, 12},                  // a step without its text
        {"switchOnColor", nlohmann::json::array({0.2, 2.0, 0.3}), 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ScreensFile file;
        // Other fields of the entry stay as shipped.
        file.json[c.key]["value"] = c.value;
        try {
            file.Load(c.zones);
            // Reached only when the load returns normally. It records a failure without stopping,
            // so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const Content::DesignerDataError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("screens/screens.json"), std::string::npos) << message;
            EXPECT_NE(message.find(c.key), std::string::npos) << message;
        }
    }
}

}  // namespace
