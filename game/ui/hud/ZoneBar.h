#pragma once
// The zone's days as a row of bars: past days, the present day and the days to come in three
// colours.

#include "game/core/TolvaneBehaviour.h"

#include "engine/ui/Color.h"

#include <vector>

namespace Engine {
class Image;
}
class ZoneManager;

class ZoneBar final : public Tolvane::Core::TolvaneBehaviour {
public:
    ZoneManager* zoneManager = nullptr;
    Engine::Transform* barContainer = nullptr;  // parent of the bars
    Engine::Color pastColor{0.45f, 0.45f, 0.45f, 1.0f};
    Engine::Color presentColor{1.0f, 0.8f, 0.2f, 1.0f};
    Engine::Color futureColor{1.0f, 1.0f, 1.0f, 0.35f};

    // Collects the active images under barContainer, in hierarchy order.
    void Awake() override;
    void Start() override;
    // k = ceil(NormalizedDay / ZoneLength x bars) - 1: bars before k past, k present, after future.
    void SetDay();
    // The present bar's index for a day within a zone; exposed for the HUD's tests.
    static int PresentIndex(int normalizedDay, int zoneLength, int bars);
    const std::vector<Engine::Image*>& Bars() const { return bars; }

private:
    std::vector<Engine::Image*> bars;
};
