#pragma once
// The battlefield's directional light for the four times of day: colour, direction and intensity
// from designer tables with one entry per time (morning, noon, evening, night). The light is the
// Engine::Light on this component's own object.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/data/VariableReference.h"
#include "game/progression/IInitializable.h"

#include "engine/core/Event.h"
#include "engine/ui/Color.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {
class Light;
}
class ZoneManager;

class LightController final : public Tolvane::Core::TolvaneBehaviour, public IInitializable {
public:
    // --- designer values -----------------------------------------------------------------------
    ZoneManager* zoneManager = nullptr;
    std::vector<Engine::Color> lightColors;      // one per time of day
    std::vector<glm::vec3> lightRotations;       // Euler angles in degrees, one per time
    std::vector<float> lightIntensities;         // one per time
    Tolvane::Core::FloatReference transitionDuration;  // seconds
    Engine::Event<> onLightAnimationFinished;    // raised when the rotation reaches the new time

    // Takes the light of this object and, when its zone manager is set, sets it to the current time.
    void Awake() override;
    // Light to the current time of day, (WaveLevel - 1) mod 4, at once.
    void Initialize() override;
    // Light to the coming time, WaveLevel mod 4, over transitionDuration of game time.
    void AnimateToTargetTime();

    Engine::Light* DirectionalLight() const { return directionalLight.Get(); }

private:
    bool HasEntry(size_t index);

    Engine::Ref<Engine::Light> directionalLight;
};
