#include "engine/render/Primitives.h"

#include "engine/core/Runtime.h"
#include "engine/render/Figures.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <functional>

namespace {

using Engine::Primitives::Detail;
using Engine::Primitives::Shape;

// Distance from `p` to the segment from `a` to `b`, in the plane of a shape's profile.
float ToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float t = std::clamp(glm::dot(p - a, ab) / glm::dot(ab, ab), 0.0f, 1.0f);
    return glm::distance(p, a + ab * t);
}

// Distance from a point to the surface of the true default-sized shape. The round shapes turn
// about the Y axis, so it is the distance to the shape's profile in the point's (radius, height).
float ToTrueSurface(Shape shape, glm::vec3 p) {
    const glm::vec2 q{glm::length(glm::vec2{p.x, p.z}), p.y};
    switch (shape) {
        case Shape::Sphere: return std::abs(glm::length(p) - 0.5f);
        case Shape::Capsule: return std::abs(ToSegment(q, {0.0f, -0.5f}, {0.0f, 0.5f}) - 0.5f);
        case Shape::Cylinder:
            return std::min({ToSegment(q, {0.5f, -1.0f}, {0.5f, 1.0f}), ToSegment(q, {0.0f, 1.0f}, {0.5f, 1.0f}),
                             ToSegment(q, {0.0f, -1.0f}, {0.5f, -1.0f})});
        case Shape::Cone:
            return std::min(ToSegment(q, {0.5f, -0.5f}, {0.0f, 0.5f}), ToSegment(q, {0.0f, -0.5f}, {0.5f, -0.5f}));
        case Shape::Disk: return ToSegment(q, {0.0f, 0.0f}, {0.5f, 0.0f});
        case Shape::Box:
        case Shape::Quad: break;
    }
    return 0.0f;
}

// The furthest that the corners, edge middles and middles of the triangles of `range` lie from a
// surface (`distance` to it): where flat triangles stray furthest from a curved surface.
float Deviation(const Engine::Mesh& mesh, Engine::SubMesh range, const std::function<float(glm::vec3)>& distance) {
    float furthest = 0.0f;
    for (uint32_t i = range.firstIndex; i + 2 < range.firstIndex + range.indexCount; i += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position, b = mesh.vertices[mesh.indices[i + 1]].position,
                        c = mesh.vertices[mesh.indices[i + 2]].position;
        for (const glm::vec3 p : {a, (a + b) * 0.5f, (b + c) * 0.5f, (c + a) * 0.5f, (a + b + c) / 3.0f})
            furthest = std::max(furthest, distance(p));
    }
    return furthest;
}

// How far inside the true circle the middles of a mesh's edges along its rims lie: where a cut's
// outline, seen along the axis, strays furthest from the round one. (Near a sharp rim the surface
// is close by, so the distance to it would understate the error.)
float RimGap(const Engine::Mesh& mesh) {
    float furthest = 0.0f;
    for (size_t i = 0; i < mesh.indices.size(); ++i) {
        const glm::vec3 a = mesh.vertices[mesh.indices[i]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[i % 3 == 2 ? i - 2 : i + 1]].position;
        const auto onRim = [](glm::vec3 p) { return std::abs(glm::length(glm::vec2{p.x, p.z}) - 0.5f) < 1e-5f; };
        if (!onRim(a) || !onRim(b) || std::abs(a.y - b.y) > 1e-6f) continue;
        const glm::vec3 middle = (a + b) * 0.5f;
        furthest = std::max(furthest, 0.5f - glm::length(glm::vec2{middle.x, middle.z}));
    }
    return furthest;
}

const Shape kRoundShapes[] = {Shape::Sphere, Shape::Capsule, Shape::Cylinder, Shape::Cone, Shape::Disk};

TEST(Primitives, TheErrorOfEachCutBoundsHowFarItStraysFromTheTrueShape) {
    for (const Shape shape : kRoundShapes)
        for (const Detail detail : Engine::Primitives::Details(shape)) {
            const float error = Engine::Primitives::Error(shape, detail);
            const auto mesh = Engine::Primitives::Make(shape, detail);
            const float measured = std::max(
                Deviation(*mesh, mesh->GetSubMesh(0), [shape](glm::vec3 p) { return ToTrueSurface(shape, p); }), RimGap(*mesh));
            EXPECT_LE(measured, error + 1e-5f) << "shape " << static_cast<int>(shape) << ", " << detail.segments << " x " << detail.rings;
            // Overstated, the error would spend triangles on what no one can see.
            EXPECT_GE(measured, error * 0.7f) << "shape " << static_cast<int>(shape) << ", " << detail.segments << " x " << detail.rings;
        }
}

TEST(Primitives, SharedRoundShapesGetCheaperAndLessExactLevelByLevel) {
    for (const Shape shape : kRoundShapes) {
        const Engine::MeshPtr mesh = Engine::Primitives::Shared(shape);
        const auto details = Engine::Primitives::Details(shape);
        ASSERT_EQ(mesh->LevelCount(), details.size()) << "shape " << static_cast<int>(shape);
        EXPECT_EQ(mesh->TriangleCount(0), Engine::Primitives::Make(shape, details.front())->TriangleCount())
            << "the finest level is the shape as it always was";
        for (size_t level = 1; level < mesh->LevelCount(); ++level) {
            EXPECT_LE(mesh->TriangleCount(level) * 4, mesh->TriangleCount(level - 1) * 3) << "shape " << static_cast<int>(shape);
            EXPECT_FLOAT_EQ(mesh->LevelError(level), Engine::Primitives::Error(shape, details[level]));
        }
    }
    EXPECT_EQ(Engine::Primitives::Shared(Shape::Box)->LevelCount(), 1u);
}

TEST(Figures, TheBodysLevelsCoarsenTheHeadAndShareTheTorso) {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    const auto figure = Engine::Figures::BuildHumanoid(runtime.CreateGameObject("Figure"));
    const Engine::Mesh& body = *figure.body->mesh;
    ASSERT_GT(body.LevelCount(), 2u);
    for (size_t level = 1; level < body.LevelCount(); ++level) {
        EXPECT_EQ(body.GetSubMesh(1, level), body.GetSubMesh(1, 0)) << "one torso for all levels";
        EXPECT_LT(body.GetSubMesh(0, level).indexCount, body.GetSubMesh(0, level - 1).indexCount);
    }
    // Each level's error is how far its head strays from the round head, 0.34 across.
    const auto toHead = [](glm::vec3 p) { return std::abs(glm::distance(p, glm::vec3{0.0f, 0.62f, 0.0f}) - 0.17f); };
    for (size_t level = 1; level < body.LevelCount(); ++level) {
        const float measured = Deviation(body, body.GetSubMesh(0, level), toHead);
        EXPECT_LE(measured, body.LevelError(level) + 1e-5f) << "level " << level;
        EXPECT_GE(measured, body.LevelError(level) * 0.7f) << "level " << level;
    }
}

}  // namespace
