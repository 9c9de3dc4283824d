/*
 * Awake collects the bars once; SetDay recolours them from the zone manager's present values and
 * is called again when the day changes on screen.
 */
#include "game/ui/hud/ZoneBar.h"

#include "game/progression/ZoneManager.h"

#include "engine/core/Log.h"
#include "engine/ui/Image.h"

#include <cmath>

void ZoneBar::Awake() {
    bars.clear();
    if (!barContainer) return;
    std::vector<Engine::Image*> found;
    // The whole tree may be waking up right now, so "active" is each bar's own flag.
    barContainer->GetGameObject().GetComponentsInChildren<Engine::Image>(found, true);
    for (Engine::Image* image : found) {
        const Engine::GameObject& object = image->GetGameObject();
        // The container may carry an image of its own, as a background would; it is no bar and
        // would shift every index.
        if (&object != &barContainer->GetGameObject() && object.ActiveSelf()) bars.push_back(image);
    }
}

void ZoneBar::Start() { SetDay(); }

int ZoneBar::PresentIndex(int normalizedDay, int zoneLength, int bars) {
    // With -1 no bar is past or present, so all get the future colour.
    if (zoneLength <= 0) return -1;
    // Day 3 of 10 on 5 bars gives 1.5, rounded up to 2, so index 1. Day 0 gives -1.
    const float share = static_cast<float>(normalizedDay) / static_cast<float>(zoneLength) * static_cast<float>(bars);
    return static_cast<int>(std::ceil(share)) - 1;
}

void ZoneBar::SetDay() {
    if (!zoneManager || zoneManager->Zone < 1) {
        Engine::Log::Error(*this, "ZoneBar: no zone manager");
        return;
    }
    const int k = PresentIndex(zoneManager->NormalizedDay, zoneManager->ZoneLength(), static_cast<int>(bars.size()));
    for (int i = 0; i < static_cast<int>(bars.size()); ++i)
        bars[static_cast<size_t>(i)]->color = i < k ? pastColor : i == k ? presentColor : futureColor;
}
