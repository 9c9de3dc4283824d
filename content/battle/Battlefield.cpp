#include "content/battle/Battlefield.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace Content {
namespace {

constexpr const char* kFile = "zones.json";
constexpr const char* kKey = "battlefields";

// Scenery keeps this far from the outer edge of the ring zombies spawn in, and from one another.
constexpr float kClearOfRing = 3.0f;
constexpr float kSceneryOuter = 52.0f;
constexpr float kSceneryApart = 2.5f;
// The ground reaches past the horizon, so no edge of it shows against the sky.
constexpr float kGroundRadius = 70.0f;
// The horizon is raised, so that its hills and peaks stand above the fog's far edge.
constexpr float kHorizonRise = 1.5f;

// A tint may brighten (up to 2), a colour may not.
Engine::Color Colour(const DesignerData& designer, const nlohmann::json& entry, const char* field, size_t index,
                     float most = 1.0f) {
    const auto& value = entry.contains(field) ? entry.at(field) : nlohmann::json();
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() || !value[2].is_number())
        designer.Fail(kFile, kKey, "entry " + std::to_string(index) + ": \"" + field + "\" must be [r, g, b] from 0 to 1");
    Engine::Color colour{value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), 1.0f};
    for (const float c : {colour.r, colour.g, colour.b})
        if (c < 0.0f || c > most)
            designer.Fail(kFile, kKey, "entry " + std::to_string(index) + ": \"" + field + "\" must be [r, g, b] from 0 to " +
                                           (most > 1.0f ? "2" : "1"));
    return colour;
}

std::string Text(const DesignerData& designer, const nlohmann::json& entry, const char* field, size_t index) {
    if (!entry.contains(field) || !entry.at(field).is_string())
        designer.Fail(kFile, kKey, "entry " + std::to_string(index) + ": needs a text \"" + field + "\"");
    return entry.at(field).get<std::string>();
}

// Smooth noise of the ground's patches: a few waves across the field and finer ones over them,
// the same at every start.
float Patchiness(float x, float z) {
    const float n = std::sin(x * 0.21f + 1.3f) * std::cos(z * 0.17f - 0.4f) + 0.6f * std::sin((x + z) * 0.33f) +
                    0.4f * std::cos(x * 0.55f - z * 0.41f) + 0.35f * std::sin(x * 1.1f + 0.7f) * std::sin(z * 0.97f - 1.9f);
    return std::clamp(0.5f + 0.45f * n, 0.0f, 1.0f);
}

glm::vec4 Mix(Engine::Color a, Engine::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// A disk of rings of vertices, coloured where they stand: the field and its patches, and the ring
// of worn earth the zombies come from, its edges soft.
Engine::MeshPtr GroundMesh(const BattlefieldLook& look, const BattleData& data) {
    auto mesh = std::make_shared<Engine::Mesh>();
    constexpr int kSegments = 48;
    std::vector<float> radii{0.0f};
    for (float r = 2.0f; r < kGroundRadius; r += r < 40.0f ? 2.0f : 6.0f) radii.push_back(r);
    radii.push_back(kGroundRadius);
    const float ringInner = data.spawnCircleRadius - 1.0f, ringOuter = data.spawnCircleRadius + data.spawnCircleWidth + 1.0f;
    const auto colourAt = [&](float x, float z) {
        const float r = std::sqrt(x * x + z * z);
        glm::vec4 c = Mix(look.ground, look.patches, Patchiness(x, z));
        const float edge = std::min(r - ringInner, ringOuter - r);
        const float worn = std::clamp(edge / 2.0f + 0.5f, 0.0f, 1.0f) * (0.75f + 0.25f * Patchiness(z * 1.7f, x * 1.7f));
        const glm::vec4 ring = Mix(look.ring, look.patches, 0.15f);
        return c + (ring - c) * worn;
    };
    for (size_t ring = 0; ring < radii.size(); ++ring) {
        const int count = ring == 0 ? 1 : kSegments;
        for (int s = 0; s < count; ++s) {
            const float a = 2.0f * glm::pi<float>() * static_cast<float>(s) / kSegments;
            const float x = std::sin(a) * radii[ring], z = std::cos(a) * radii[ring];
            Engine::Vertex v;
            v.position = {x, 0.0f, z};
            v.color = colourAt(x, z);
            mesh->vertices.push_back(v);
        }
    }
    const auto index = [&](size_t ring, int s) {
        return ring == 0 ? 0u : static_cast<uint32_t>(1 + (ring - 1) * kSegments + static_cast<size_t>(s % kSegments));
    };
    const auto triangle = [&](uint32_t a, uint32_t b, uint32_t c) {
        // Front faces are clockwise from above: cross(b - a, c - a) points up.
        const glm::vec3 pa = mesh->vertices[a].position, pb = mesh->vertices[b].position, pc = mesh->vertices[c].position;
        if (glm::cross(pb - pa, pc - pa).y < 0.0f) std::swap(b, c);
        mesh->indices.insert(mesh->indices.end(), {a, b, c});
    };
    for (int s = 0; s < kSegments; ++s) triangle(0u, index(1, s), index(1, s + 1));
    for (size_t ring = 1; ring + 1 < radii.size(); ++ring)
        for (int s = 0; s < kSegments; ++s) {
            triangle(index(ring, s), index(ring + 1, s), index(ring + 1, s + 1));
            triangle(index(ring, s), index(ring + 1, s + 1), index(ring, s + 1));
        }
    return mesh;
}

// Adds `model`'s meshes to `scenery`, turned `turn` degrees about Y, scaled by `scale` (and
// `rise` upward) and moved to `at`, their colours tinted: the whole of a field's scenery is one
// mesh that never moves, drawn in one call, rather than a renderer for every tree and rock.
void Bake(Engine::Mesh& scenery, const Engine::Model& model, glm::vec3 at, float turn, float scale, float rise,
          Engine::Color tint) {
    const glm::quat turned = Engine::Rotation::FromEuler({0.0f, turn, 0.0f});
    const glm::vec3 stretch{scale, scale * rise, scale};
    const glm::vec4 paint{tint.r, tint.g, tint.b, 1.0f};
    for (const Engine::ModelNode& node : model.nodes) {
        if (!node.mesh) continue;
        const glm::vec3 nodeAt = model.PositionInModel(node);  // the scenery's parts are not turned
        const auto base = static_cast<uint32_t>(scenery.vertices.size());
        for (const Engine::Vertex& source : node.mesh->vertices) {
            Engine::Vertex v = source;
            v.position = at + turned * ((nodeAt + source.position) * stretch);
            v.normal = glm::normalize(turned * (source.normal / stretch));
            v.color = glm::clamp(source.color * paint, glm::vec4{0.0f}, glm::vec4{1.0f});
            scenery.vertices.push_back(v);
        }
        for (const uint32_t index : node.mesh->indices) scenery.indices.push_back(base + index);
    }
}

}  // namespace

std::vector<BattlefieldLook> LoadBattlefields(const DesignerData& designer, const BattleModels& models, size_t zones) {
    const auto& list = designer.GetValue(kFile, kKey);
    if (!list.is_array() || list.size() != zones)
        designer.Fail(kFile, kKey, "needs one battlefield for each of the " + std::to_string(zones) + " zones");
    std::vector<BattlefieldLook> looks;
    for (size_t i = 0; i < list.size(); ++i) {
        const auto& entry = list[i];
        if (!entry.is_object()) designer.Fail(kFile, kKey, "entry " + std::to_string(i) + " must be an object");
        BattlefieldLook look;
        look.name = Text(designer, entry, "name", i);
        look.ground = Colour(designer, entry, "ground", i);
        look.patches = Colour(designer, entry, "patches", i);
        look.ring = Colour(designer, entry, "ring", i);
        look.horizon = Text(designer, entry, "horizon", i);
        models.Horizon(designer, kFile, kKey, look.horizon);
        look.horizonTint = Colour(designer, entry, "horizonTint", i);
        const auto& props = entry.contains("props") ? entry.at("props") : nlohmann::json();
        if (!props.is_array()) designer.Fail(kFile, kKey, "entry " + std::to_string(i) + ": \"props\" must be a list");
        for (const auto& prop : props) {
            BattlefieldProp each;
            each.model = Text(designer, prop, "model", i);
            models.Prop(designer, kFile, kKey, each.model);
            if (!prop.contains("count") || !prop.at("count").is_number_integer() || prop.at("count").get<int>() < 0 ||
                prop.at("count").get<int>() > 200)
                designer.Fail(kFile, kKey, "entry " + std::to_string(i) + ": a prop's \"count\" must be 0 to 200");
            each.count = prop.at("count").get<int32_t>();
            if (prop.contains("tint")) each.tint = Colour(designer, prop, "tint", i, 2.0f);
            look.props.push_back(each);
        }
        looks.push_back(std::move(look));
    }
    return looks;
}

int32_t ZoneOfWave(int32_t waveLevel, const std::vector<int32_t>& zoneLengths) {
    const int32_t day = (std::max(waveLevel, 1) - 1) / 4 + 1;
    int32_t total = 0;
    for (size_t zone = 0; zone < zoneLengths.size(); ++zone) {
        total += zoneLengths[zone];
        if (total >= day) return static_cast<int32_t>(zone) + 1;
    }
    return static_cast<int32_t>(zoneLengths.size());
}

SceneryBand SceneryBandOf(const BattleData& data) {
    const float inner = data.spawnCircleRadius + data.spawnCircleWidth + kClearOfRing;
    return {inner, std::max(inner + 4.0f, kSceneryOuter)};
}

void BuildBattlefieldLook(Engine::Runtime& runtime, const BattlefieldLook& look, const BattleData& data,
                          const BattleModels& models) {
    Engine::GameObject& field = runtime.CreateGameObject("Battlefield " + look.name);
    Engine::GameObject& ground = runtime.CreateGameObject("Field", &field.GetTransform());
    auto& renderer = ground.AddComponent<Engine::MeshRenderer>();
    renderer.mesh = GroundMesh(look, data);
    renderer.materials = {Engine::Material{.name = "Ground", .color = {1.0f, 1.0f, 1.0f, 1.0f}}};

    auto scenery = std::make_shared<Engine::Mesh>();
    Bake(*scenery, *models.horizons.at(look.horizon), {}, 0.0f, 1.0f, kHorizonRise, look.horizonTint);

    // The same scenery at every start of the zone: a generator of its own, seeded by the look, so
    // that the game's own random numbers (the waves) are not touched.
    uint64_t seed = 1469598103934665603ULL;
    for (const char c : look.name) seed = (seed ^ static_cast<uint8_t>(c)) * 1099511628211ULL;
    Engine::Random random{seed};
    const SceneryBand band = SceneryBandOf(data);
    std::vector<glm::vec2> taken;
    for (const BattlefieldProp& prop : look.props) {
        const Engine::Model& model = *models.scenery.at(prop.model);
        for (int32_t i = 0; i < prop.count; ++i) {
            glm::vec2 at{0.0f};
            bool free = false;
            for (int attempt = 0; attempt < 12 && !free; ++attempt) {
                const float angle = random.Range(0.0f, 2.0f * glm::pi<float>());
                // Evenly over the band's area, not crowded at its inner edge.
                const float r = std::sqrt(random.Range(band.inner * band.inner, band.outer * band.outer));
                at = {std::sin(angle) * r, std::cos(angle) * r};
                free = std::none_of(taken.begin(), taken.end(),
                                    [&](glm::vec2 other) { return glm::length(other - at) < kSceneryApart; });
            }
            if (!free) continue;
            taken.push_back(at);
            const float turn = random.Range(0.0f, 360.0f);
            Bake(*scenery, model, {at.x, 0.0f, at.y}, turn, random.Range(1.0f, 1.7f), 1.0f, prop.tint);
        }
    }
    Engine::GameObject& still = runtime.CreateGameObject("Scenery", &field.GetTransform());
    auto& sceneryRenderer = still.AddComponent<Engine::MeshRenderer>();
    sceneryRenderer.mesh = scenery;
    sceneryRenderer.materials = {Engine::Material{.name = "Scenery", .color = {1.0f, 1.0f, 1.0f, 1.0f}}};
}

}  // namespace Content
