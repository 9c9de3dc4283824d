#pragma once
// A navigation mesh: the walkable surface of a level as polygons, in tiles that obstacles can
// carve and uncarve at run time. Built from triangles in two stages so that the costly one can be
// kept: Rasterize turns geometry into tile layers (tens of milliseconds for the battlefield),
// Create turns layers into a mesh (a few milliseconds). Neighbouring tiles share their sides to
// the last bit, so every point of the walkable ground lies in a polygon, also on a tile's side.
//
// Agents and obstacles are not kept here but in the NavWorld, which outlives any one mesh.

#include "engine/nav/NavGeometry.h"
#include "engine/nav/NavTypes.h"

#include <glm/vec3.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Engine {

// The rasterised tile layers of one geometry under one set of settings, shareable between meshes.
struct NavMeshLayers;

class NavMesh {
public:
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Rasterises the geometry. Returns nothing and fills `error` for empty geometry, settings out
    // of range, or geometry with no walkable surface at all.
    static std::shared_ptr<const NavMeshLayers> Rasterize(const NavGeometry& geometry, const NavMeshSettings& settings,
                                                          std::string& error);
    // Makes a mesh from rasterised layers; fills `error` when they cannot be made into one.
    static std::unique_ptr<NavMesh> Create(std::shared_ptr<const NavMeshLayers> layers, std::string& error);
    // Both stages at once.
    static std::unique_ptr<NavMesh> Build(const NavGeometry& geometry, const NavMeshSettings& settings,
                                          std::string& error);

    // The point of the mesh nearest to `point`, if one lies within `maxDistance` metres of it.
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;

    const NavMeshSettings& Settings() const;
    const std::shared_ptr<const NavMeshLayers>& Layers() const;
    int TileCount() const;
    int PolygonCount() const;

private:
    friend class NavWorld;
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
