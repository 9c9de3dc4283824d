/*
 * Checks how ground triangles become a walkable mesh, and when NavWorld can skip that work. The
 * first tests build a NavMesh directly and probe it with SamplePosition, which finds the mesh near
 * a point or nothing. The NavWorld tests build the same disk repeatedly and ask whether the mesh
 * was built, kept in memory or loaded from the cache folder. A mesh is reused only for the same
 * geometry and settings, so these tests change one of them at a time.
 */
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavWorld.h"

#include "support/Program.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>
#include <vector>
#include <string>

namespace {

using Engine::NavGeometry;
using Engine::NavMesh;
using Engine::NavMeshSettings;

constexpr float kBattlefieldRadius = 40.0f;

float Flat(glm::vec3 a, glm::vec3 b) { return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z)); }

TEST(NavMeshBuild, TheBattlefieldBecomesOneWalkableMesh) {
    std::string error;
    const auto mesh = NavMesh::Build(NavGeometry::Disk({0, 0, 0}, kBattlefieldRadius), NavMeshSettings{}, error);
    ASSERT_TRUE(mesh) << error;
    // Several tiles, so the disk is really divided and the mesh is more than one polygon for each
    // tile.
    EXPECT_GT(mesh->TileCount(), 4);
    EXPECT_GT(mesh->PolygonCount(), mesh->TileCount());
}

TEST(NavMeshBuild, SamplePositionFindsTheRingAndNothingFarOutside) {
    std::string error;
    const auto mesh = NavMesh::Build(NavGeometry::Disk({0, 0, 0}, kBattlefieldRadius), NavMeshSettings{}, error);
    ASSERT_TRUE(mesh) << error;
    struct Case {
        glm::vec3 point;
        float maxDistance;
        bool found;
    };
    // The distance is measured in space, so height counts too: a point 3 above the ground is as
    // lost to a search of 0.5 as one beyond the edge. The point (24, 24) lies about 33.9 from the
    // centre, well inside the radius of 40.
    const Case cases[] = {
        {{32, 0, 0}, 0.5f, true},       // on the spawn ring
        {{0, 0, -34.5f}, 0.5f, true},   // on it, elsewhere
        {{24, 0.3f, 24}, 0.5f, true},   // a little above the ground
        {{0, 0, 0}, 0.5f, true},        // the centre
        {{60, 0, 0}, 0.5f, false},      // far outside
        {{42, 0, 0}, 0.5f, false},      // just outside the edge
        {{42, 0, 0}, 3.0f, true},       // ... within a wider search
        {{30, 3, 0}, 0.5f, false},      // high above the ground
        {{30, 0, 0}, -1.0f, false},     // a negative distance finds nothing
    };
    for (const Case& c : cases) {
        const auto found = mesh->SamplePosition(c.point, c.maxDistance);
        EXPECT_EQ(found.has_value(), c.found) << c.point.x << ", " << c.point.y << ", " << c.point.z;
        if (found) {
            // The small extra allows for rounding when the point found lies right at the limit.
            EXPECT_LE(glm::distance(*found, c.point), c.maxDistance + 1e-4f);
        }
    }
    // A point on the ground comes back where it was, at the mesh's height.
    const auto onRing = mesh->SamplePosition({32, 0, 0}, 0.5f);
    ASSERT_TRUE(onRing);
    EXPECT_LT(Flat(*onRing, {32, 0, 0}), 1e-3f);
    // The mesh's height comes in steps of cellHeight, so it may be a little off the true ground.
    EXPECT_NEAR(onRing->y, 0.0f, NavMeshSettings{}.cellHeight * 2.0f);
}

TEST(NavMeshBuild, BadInputGivesAClearError) {
    struct Case {
        const char* name;
        NavGeometry geometry;
        NavMeshSettings settings;
        const char* expected;
    };
    NavGeometry ceiling;  // a disk facing down has no ground
    // The order of the corners decides which side is up: the edges along +X and then +Z give a
    // normal of (0, -100, 0), which points down.
    ceiling.AddTriangle({0, 0, 0}, {10, 0, 0}, {0, 0, 10});
    NavGeometry broken;
    // One vertex, so 0 is the only valid index and the 5 must be caught before it is used to read
    // a vertex.
    broken.vertices = {{0, 0, 0}};
    broken.indices = {0, 0, 5};
    const Case cases[] = {
        {"empty", NavGeometry{}, NavMeshSettings{}, "no triangles"},
        {"facing down", ceiling, NavMeshSettings{}, "no walkable surface"},
        {"bad index", broken, NavMeshSettings{}, "beyond its vertices"},
        {"cell size", NavGeometry::Disk({0, 0, 0}, 5), NavMeshSettings{.cellSize = 0.0f}, "cell size"},
        {"tile size", NavGeometry::Disk({0, 0, 0}, 5), NavMeshSettings{.tileSize = 4}, "tile size"},
        {"slope", NavGeometry::Disk({0, 0, 0}, 5), NavMeshSettings{.agentMaxSlope = 120.0f}, "slope"},
    };
    for (const Case& c : cases) {
        // A new string for each case, so a message left by the case before cannot satisfy the
        // check.
        std::string error;
        EXPECT_FALSE(NavMesh::Build(c.geometry, c.settings, error)) << c.name;
        // Looks for a part of the message only; the rest may be reworded freely.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.name << ": " << error;
    }
}

TEST(NavMeshBuild, ABoxOnTheGroundIsWalkedAroundButItsTopIsWalkable) {
    NavGeometry level = NavGeometry::Disk({0, 0, 0}, 20);
    // Centre height 0.5 and half height 0.5 put the box from 0 to 1, with its walls 2 units from
    // the middle.
    level.Append(NavGeometry::Box({0, 0.5f, 0}, {2, 0.5f, 2}));
    std::string error;
    const auto mesh = NavMesh::Build(level, NavMeshSettings{}, error);
    ASSERT_TRUE(mesh) << error;
    // A reach of 0.3 from height 1 cannot touch the ground, so what is found must be the top.
    const auto top = mesh->SamplePosition({0, 1.0f, 0}, 0.3f);
    ASSERT_TRUE(top);
    EXPECT_NEAR(top->y, 1.0f, 0.15f);
    // The ground right beside the box wall is eroded by the agent radius.
    EXPECT_FALSE(mesh->SamplePosition({2.1f, 0, 0}, 0.15f));
    // A full unit from the wall, which is clear of the eroded strip.
    EXPECT_TRUE(mesh->SamplePosition({3.0f, 0, 0}, 0.15f));
}

TEST(NavWorldBuild, AnUnchangedLevelReusesItsRasterisedMesh) {
    Engine::NavWorld world;
    std::string error;
    const NavGeometry battlefield = NavGeometry::Disk({0, 0, 0}, kBattlefieldRadius);
    ASSERT_TRUE(world.Build(battlefield, NavMeshSettings{}, error)) << error;
    EXPECT_FALSE(world.LastBuildWasCached());
    ASSERT_TRUE(world.Build(battlefield, NavMeshSettings{}, error));
    EXPECT_TRUE(world.LastBuildWasCached());

    NavGeometry changed = battlefield;
    // One vertex moved by half a unit is enough to make it another level.
    changed.vertices[3].x += 0.5f;
    ASSERT_TRUE(world.Build(changed, NavMeshSettings{}, error));
    EXPECT_FALSE(world.LastBuildWasCached());
    ASSERT_TRUE(world.Build(battlefield, NavMeshSettings{.agentRadius = 0.4f}, error));
    EXPECT_FALSE(world.LastBuildWasCached()) << "other settings are another mesh";
    // Two other meshes were built since, so this passes only if more than the latest one is
    // remembered.
    ASSERT_TRUE(world.Build(battlefield, NavMeshSettings{}, error));
    EXPECT_TRUE(world.LastBuildWasCached()) << "a level visited a little earlier is still kept";
}

// Another process with the same cache folder reads the mesh instead of building it, and only the
// mesh of exactly this geometry and these settings; a damaged file is built anew and written again.
TEST(NavWorldBuild, TheCacheFolderKeepsTheMeshAcrossWorldsAndADamagedFileIsRebuilt) {
    const TestSupport::ScratchFolder folder{"navcache"};
    const NavGeometry battlefield = NavGeometry::Disk({0, 0, 0}, kBattlefieldRadius);
    std::string error;
    int polygons = 0;
    {
        // This world is gone before the folder is used again, so later hits can come only from the
        // file.
        Engine::NavWorld first;
        first.SetCacheFolder(folder.Path());
        ASSERT_TRUE(first.Build(battlefield, NavMeshSettings{}, error)) << error;
        EXPECT_FALSE(first.LastBuildWasLoaded());
        polygons = first.Mesh()->PolygonCount();
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) files.push_back(entry.path());
    ASSERT_EQ(files.size(), 1u) << "one file, no temporary left behind";

    // Each call starts a new world with empty memory and returns whether the mesh was loaded, with
    // its polygon count. The count shows that a loaded mesh matches the built one.
    const auto build = [&](const NavGeometry& geometry, const NavMeshSettings& settings) {
        Engine::NavWorld world;
        world.SetCacheFolder(folder.Path());
        EXPECT_TRUE(world.Build(geometry, settings, error)) << error;
        EXPECT_EQ(world.LastBuildWasLoaded(), world.LastBuildWasCached()) << "a new world has nothing in memory";
        EXPECT_GT(world.Mesh()->PolygonCount(), 0);
        return std::pair{world.LastBuildWasLoaded(), world.Mesh()->PolygonCount()};
    };
    EXPECT_EQ(build(battlefield, NavMeshSettings{}), std::pair(true, polygons));
    NavGeometry moved = battlefield;
    moved.vertices[3].x += 0.5f;
    EXPECT_FALSE(build(moved, NavMeshSettings{}).first) << "other geometry";
    EXPECT_FALSE(build(battlefield, NavMeshSettings{.agentRadius = 0.4f}).first) << "other settings";

    // The list of files was taken while there was only the first mesh's file, so files[0] is still
    // that of the unchanged battlefield.
    const auto size = std::filesystem::file_size(files[0]);
    // Three kinds of damage: a file cut to half, one of the same length with a byte in the middle
    // overwritten, and one with quite different content.
    const std::vector<std::function<void()>> damages = {
        [&] { std::filesystem::resize_file(files[0], size / 2); },
        [&] {
            // Opened for reading and writing, the file keeps its content, so only one byte is
            // replaced; opening for writing alone would empty it.
            std::fstream file(files[0], std::ios::in | std::ios::out | std::ios::binary);
            file.seekp(static_cast<std::streamoff>(size / 2));
            file.put('\x5a');
        },
        [&] { std::ofstream(files[0], std::ios::binary | std::ios::trunc) << "not a mesh"; },
    };
    for (size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE("damage " + std::to_string(i));
        damages[i]();
        // The order matters: the first build must reject the file and write a good one, which the
        // second loads. That also gives the next damage a whole file to start from.
        EXPECT_EQ(build(battlefield, NavMeshSettings{}), std::pair(false, polygons)) << "built, not trusted";
        EXPECT_EQ(build(battlefield, NavMeshSettings{}), std::pair(true, polygons)) << "and written again";
    }
}

TEST(NavWorldBuild, AFailedBuildKeepsTheCurrentMesh) {
    Engine::NavWorld world;
    std::string error;
    ASSERT_TRUE(world.Build(NavGeometry::Disk({0, 0, 0}, 10), NavMeshSettings{}, error));
    // Geometry without triangles fails, and the old disk of radius 10 must go on answering.
    EXPECT_FALSE(world.Build(NavGeometry{}, NavMeshSettings{}, error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(world.SamplePosition({5, 0, 0}, 0.5f));
    // Dropping the mesh takes an explicit call; a failed build does not do it.
    world.ClearMesh();
    EXPECT_FALSE(world.SamplePosition({5, 0, 0}, 0.5f));
}

}  // namespace
