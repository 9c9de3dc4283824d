/*
 * Turns screens/screens.json into a checked ScreensDesign and keeps one copy per runtime.
 * LoadScreensDesign takes the keys in turn and the first bad value ends the load through Fail, so
 * a caller gets a complete design or an exception. ScreensDesignOf runs that load when its cache
 * is empty and otherwise returns the stored copy.
 */
#include "content/ScreensDesign.h"

#include "engine/core/Runtime.h"

#include <memory>
#include <optional>

namespace Content {
namespace {

constexpr const char* kFile = "screens/screens.json";

// Needs exactly three channels: [1, 0.5, 0] gives r = 1, g = 0.5 and b = 0. Any other member of
// the colour keeps the value Engine::Color starts with.
Engine::Color ReadColor(const DesignerData& designer, const std::string& key) {
    const auto& value = designer.GetValue(kFile, key);
    if (!value.is_array() || value.size() != 3)
        designer.Fail(kFile, key, "must be three numbers from 0 to 1 (red, green, blue)");
    Engine::Color color;
    float* channels[] = {&color.r, &color.g, &color.b};
    for (size_t i = 0; i < 3; ++i) {
        if (!value[i].is_number() || value[i].get<double>() < 0.0 || value[i].get<double>() > 1.0)
            designer.Fail(kFile, key, "must be three numbers from 0 to 1 (red, green, blue)");
        *channels[i] = value[i].get<float>();
    }
    return color;
}

// Stays empty until a load succeeds, so after a failed load the next call reads the file again.
struct ScreensDesignCache {
    std::optional<ScreensDesign> design;
};

}  // namespace

ScreensDesign LoadScreensDesign(const DesignerData& designer, size_t zones) {
    ScreensDesign design;
    const auto& nodes = designer.GetValue(kFile, "mapNodes");
    if (!nodes.is_array()) designer.Fail(kFile, "mapNodes", "must be a list of {\"x\", \"y\"}");
    for (const auto& node : nodes) {
        if (!node.is_object() || !node.contains("x") || !node.contains("y") || !node["x"].is_number() ||
            !node["y"].is_number())
            designer.Fail(kFile, "mapNodes", "every node needs a number \"x\" and \"y\"");
        design.mapNodes.emplace_back(node["x"].get<float>(), node["y"].get<float>());
    }
    if (design.mapNodes.size() != zones)
        designer.Fail(kFile, "mapNodes",
                      "needs one node per zone of zones.json (" + std::to_string(zones) + "), has " +
                          std::to_string(design.mapNodes.size()));
    const auto& routes = designer.GetValue(kFile, "routesClockwise");
    // Adding one to the list's size, not taking one from the unsigned zone count, avoids a wrap at
    // zero zones. Five zones need four routes.
    if (!routes.is_array() || routes.size() + 1 != zones)
        designer.Fail(kFile, "routesClockwise", "needs one true or false per route, one fewer than the zones");
    for (const auto& route : routes) {
        if (!route.is_boolean()) designer.Fail(kFile, "routesClockwise", "every route is true or false");
        design.routesClockwise.push_back(route.get<bool>());
    }
    design.mapNodeSize = designer.GetFloat(kFile, "mapNodeSize", {.min = 20, .max = 200});
    const auto& hints = designer.GetValue(kFile, "tutorialHints");
    // The checks come before the lookup because indexing a const JSON object with an absent key is
    // undefined.
    const auto hint = [&](const char* step) {
        if (!hints.is_object() || !hints.contains(step) || !hints[step].is_string())
            designer.Fail(kFile, "tutorialHints", std::string{"needs the text \""} + step + "\"");
        return hints[step].get<std::string>();
    };
    design.startHint = hint("start");
    design.soldierBuyingHint = hint("soldierBuying");
    design.openUpgradePanelHint = hint("openUpgradePanel");
    design.upgradeBaseHealthHint = hint("upgradeBaseHealth");
    design.closeBaseUpgradesPanelHint = hint("closeBaseUpgradesPanel");
    design.switchOnColor = ReadColor(designer, "switchOnColor");
    design.switchOffColor = ReadColor(designer, "switchOffColor");
    design.pictureSize = designer.GetInt(kFile, "pictureSize", {.min = 64, .max = 1024});
    return design;
}

// `zones` matters only for the call that loads: later calls get the cached design whatever count
// they pass. The reference points into the runtime's cache.
const ScreensDesign& ScreensDesignOf(Engine::Runtime& runtime, size_t zones) {
    auto& cache = runtime.Global<ScreensDesignCache>();
    if (!cache.design) cache.design = LoadScreensDesign(DesignerData{DefaultAssetsFolder()}, zones);
    return *cache.design;
}

}  // namespace Content
