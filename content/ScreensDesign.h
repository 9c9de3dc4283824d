#pragma once
// The designer's values of the screens (screens/screens.json), read and checked once per runtime.

#include "content/DesignerData.h"

#include "engine/ui/Color.h"

#include <glm/vec2.hpp>

#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Content {

struct ScreensDesign {
    std::vector<glm::vec2> mapNodes;     // canvas units from the map's centre, one per zone
    std::vector<bool> routesClockwise;   // one fewer than the nodes
    float mapNodeSize = 84.0f;           // canvas units
    std::string startHint, soldierBuyingHint, openUpgradePanelHint, upgradeBaseHealthHint, closeBaseUpgradesPanelHint;
    Engine::Color switchOnColor{}, switchOffColor{};
    int pictureSize = 256;               // pixels
};

// Reads screens/screens.json; `zones` is the number of zones the map must show. A bad value
// throws DesignerDataError naming the file and the key.
ScreensDesign LoadScreensDesign(const DesignerData& designer, size_t zones);

// The design of `runtime`, read from the default assets folder on first use.
const ScreensDesign& ScreensDesignOf(Engine::Runtime& runtime, size_t zones);

}  // namespace Content
