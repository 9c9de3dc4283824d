/*
 * Checks meshes that hold several levels of detail in one vertex and one index buffer. A mesh is
 * first composed from parts, each becoming a sub-mesh, and coarser versions are then added with
 * the error each one introduces. The tests cover sharing of unchanged parts, rejection of
 * unsuitable levels, choice of a level by tolerance and reuse of a levelled mesh as a part.
 */
#include "engine/render/Mesh.h"

#include "engine/render/Primitives.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

namespace {

using Engine::Mesh;
using Engine::Primitives::Shape;

// A figure-like mesh: a round part (sub-mesh 0) cut at `segments`, and a box (sub-mesh 1).
std::shared_ptr<Mesh> TwoParts(int segments) {
    auto mesh = std::make_shared<Mesh>();
    mesh->Append(*Engine::Primitives::Sphere(0.5f, segments, segments / 2), {0.0f, 1.0f, 0.0f});
    mesh->Append(*Engine::Primitives::Box());
    return mesh;
}

TEST(MeshLevels, APartThatIsTheSameInEveryLevelIsOneRange) {
    const auto mesh = TwoParts(16);
    // Taken before the level is added, so the growth of the buffer can be measured below.
    const size_t heldIndices = mesh->indices.size();
    const auto coarser = TwoParts(8);
    mesh->AddLevel(*coarser, 0.05f);

    ASSERT_EQ(mesh->LevelCount(), 2u);
    EXPECT_EQ(mesh->GetSubMesh(1, 1), mesh->GetSubMesh(1, 0)) << "the box is drawn from one range at both levels";
    EXPECT_NE(mesh->GetSubMesh(0, 1), mesh->GetSubMesh(0, 0));
    EXPECT_EQ(mesh->indices.size(), heldIndices + coarser->GetSubMesh(0).indexCount) << "only the new sphere is added";
    EXPECT_EQ(mesh->TriangleCount(1), coarser->TriangleCount());
    EXPECT_LT(mesh->TriangleCount(1), mesh->TriangleCount(0));

    // The coarse level's range draws the coarse sphere's triangles.
    const Engine::SubMesh range = mesh->GetSubMesh(0, 1), source = coarser->GetSubMesh(0);
    // Index values may differ, since the added ones point into the joint vertex buffer; the
    // vertices they lead to are what must be equal.
    for (uint32_t i = 0; i < range.indexCount; ++i)
        ASSERT_EQ(mesh->vertices[mesh->indices[range.firstIndex + i]], coarser->vertices[coarser->indices[source.firstIndex + i]]);
}

// Each level's error must exceed the last one's, so an equal 0.02 is refused too. NaN needs its
// own case because any ordered comparison with it is false. A refused level leaves the count
// unchanged.
TEST(MeshLevels, ALevelMustMatchTheSubMeshesAndLieFurtherOut) {
    const auto mesh = TwoParts(16);
    mesh->AddLevel(*TwoParts(12), 0.02f);
    struct Case {
        const char* what;
        std::shared_ptr<Mesh> level;
        float error;
    };
    const Case cases[] = {
        {"one sub-mesh for two", Engine::Primitives::Sphere(0.5f, 8, 4), 0.1f},
        {"no nearer than the last level", TwoParts(8), 0.02f},
        {"nearer than the last level", TwoParts(8), 0.01f},
        {"an error that is not a number", TwoParts(8), std::numeric_limits<float>::quiet_NaN()},
    };
    for (const Case& c : cases) {
        EXPECT_THROW(mesh->AddLevel(*c.level, c.error), std::invalid_argument) << c.what;
        EXPECT_EQ(mesh->LevelCount(), 2u) << c.what << " adds nothing";
    }
    EXPECT_THROW(mesh->Append(*Engine::Primitives::Box()), std::logic_error) << "composed after its levels";
    EXPECT_THROW(mesh->GetSubMesh(0, 2), std::out_of_range);
    EXPECT_THROW(mesh->GetSubMesh(2, 1), std::out_of_range);
}

// The limit is inclusive: with errors 0.01, 0.02 and 0.04, a tolerance of 0.01 already allows
// level 1, and 0.03 gives level 2. A negative or NaN tolerance falls back to the finest level.
TEST(MeshLevels, TheCoarsestLevelWithinATolerance) {
    auto mesh = Engine::Primitives::Sphere(0.5f, 24, 16);
    mesh->AddLevel(*Engine::Primitives::Sphere(0.5f, 16, 8), 0.01f);
    mesh->AddLevel(*Engine::Primitives::Sphere(0.5f, 8, 6), 0.02f);
    mesh->AddLevel(*Engine::Primitives::Sphere(0.5f, 6, 4), 0.04f);
    const struct {
        float tolerance;
        size_t level;
    } cases[] = {{0.0f, 0}, {0.0099f, 0}, {0.01f, 1}, {0.03f, 2}, {0.04f, 3}, {5.0f, 3},
                 {-1.0f, 0}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& c : cases) EXPECT_EQ(mesh->CoarsestLevelWithin(c.tolerance), c.level) << "tolerance " << c.tolerance;
    EXPECT_FLOAT_EQ(mesh->LevelError(0), 0.0f);
    EXPECT_FLOAT_EQ(mesh->LevelError(2), 0.02f);
}

TEST(MeshLevels, AppendingALevelledMeshTakesItsFinestTrianglesOnly) {
    const Engine::MeshPtr sphere = Engine::Primitives::Shared(Shape::Sphere);
    ASSERT_GT(sphere->LevelCount(), 1u);
    Mesh composed;
    // Scale applies before the offset: radius 0.5 becomes 1 around x = 2, giving bounds 1 to 3.
    // The other order would give 3 to 5.
    composed.Append(*sphere, {2.0f, 0.0f, 0.0f}, glm::vec3{2.0f});
    EXPECT_EQ(composed.LevelCount(), 1u);
    EXPECT_EQ(composed.TriangleCount(), sphere->TriangleCount(0));
    EXPECT_EQ(composed.vertices.size(), Engine::Primitives::Sphere()->vertices.size()) << "no vertex of the coarser levels";
    EXPECT_FLOAT_EQ(composed.BoundsMin().x, 1.0f);
    EXPECT_FLOAT_EQ(composed.BoundsMax().x, 3.0f);
}

}  // namespace
