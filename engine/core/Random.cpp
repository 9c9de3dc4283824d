#include "engine/core/Random.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace Engine {
namespace {

// splitmix64 spreads one seed over the generator's four words.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
    for (auto& word : state) word = SplitMix(seed);
}

// xoshiro256**: fast, and unlike the standard distributions its results do not depend on the
// standard library, which keeps recorded runs reproducible across compilers.
uint64_t Random::Next() {
    const uint64_t result = RotateLeft(state[1] * 5, 7) * 9;
    const uint64_t t = state[1] << 17;
    state[2] ^= state[0];
    state[3] ^= state[1];
    state[1] ^= state[2];
    state[0] ^= state[3];
    state[2] ^= t;
    state[3] = RotateLeft(state[3], 45);
    return result;
}

int32_t Random::Range(int32_t min, int32_t max) {
    if (max <= min) return min;
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-shift maps 32 random bits onto the span without a modulo bias worth noticing.
    const uint64_t r = (Next() >> 32) * span >> 32;
    return static_cast<int32_t>(static_cast<int64_t>(min) + static_cast<int64_t>(r));
}

float Random::Value() {
    constexpr uint32_t kSteps = (1u << 24) - 1;  // 24 bits fill a float's mantissa exactly
    return static_cast<float>(static_cast<uint32_t>(Next() >> 40)) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

glm::vec2 Random::InsideUnitCircle() {
    for (;;) {
        const glm::vec2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::InsideUnitSphere() {
    for (;;) {
        const glm::vec3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

glm::vec3 Random::OnUnitSphere() {
    for (;;) {
        const glm::vec3 p = InsideUnitSphere();
        const float lengthSquared = glm::dot(p, p);
        if (lengthSquared > 1e-6f) return p / std::sqrt(lengthSquared);
    }
}

}  // namespace Engine
