#pragma once
// The runtime's random generator. Ranges follow the engine's rules that the game relies on:
// an integer range excludes its maximum, a float range includes it. One seedable generator per
// runtime, so a headless run can be reproduced exactly.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>

namespace Engine {

class Random {
public:
    explicit Random(uint64_t seed = 0x70'1F'A1'E5ULL);

    // Restarts the sequence; the same seed gives the same numbers on every machine.
    void Seed(uint64_t seed);

    // An integer in [min, max). Returns min when max <= min.
    int32_t Range(int32_t min, int32_t max);
    // A float in [min, max], both ends included.
    float Range(float min, float max);
    // A float in [0, 1], both ends included.
    float Value();
    // A point inside the unit circle (uniform over its area).
    glm::vec2 InsideUnitCircle();
    // A point inside the unit sphere (uniform over its volume).
    glm::vec3 InsideUnitSphere();
    // A point on the unit sphere.
    glm::vec3 OnUnitSphere();

private:
    uint64_t Next();
    uint64_t state[4]{};
};

}  // namespace Engine
