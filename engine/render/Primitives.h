#pragma once
// Meshes generated in code, centred on the origin, with outward normals and simple UVs.
// Default sizes follow the usual unit primitives: a 1-unit box, a sphere 1 across, a cylinder and
// a capsule 1 across and 2 high, a cone 1 across and 1 high, a disk 1 across lying flat (facing +Y).
// The shared ones are made once per process and reused by every renderer; the round ones carry
// coarser levels of themselves (see Mesh), so that far or small copies cost few triangles.

#include "engine/render/Mesh.h"

#include <span>

namespace Engine::Primitives {

std::shared_ptr<Mesh> Box(glm::vec3 size = glm::vec3{1.0f});
std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
std::shared_ptr<Mesh> Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
std::shared_ptr<Mesh> Disk(float radius = 0.5f, int segments = 48);
// A 1 x 1 square in the XY plane facing -Z (towards a camera that looks along +Z).
std::shared_ptr<Mesh> Quad();

enum class Shape { Box, Sphere, Cylinder, Capsule, Cone, Disk, Quad };

// How finely a round shape is cut: `segments` around its axis, and `rings` from pole to pole
// (sphere) or across each end (capsule). Shapes that are not round ignore it.
struct Detail {
    int segments = 24;
    int rings = 0;
};

// The default-sized `shape` cut at `detail`, with no coarser levels.
std::shared_ptr<Mesh> Make(Shape shape, Detail detail);
// How far the surface of Make(shape, detail) lies from the true shape at most, in its units: the
// bulge of the true surface between the cut's vertices. 0 for the box and the quad.
float Error(Shape shape, Detail detail);
// The details of the shared `shape`'s levels, finest first; each a quarter to a half fewer
// triangles than the one before. One entry for the box and the quad.
std::span<const Detail> Details(Shape shape);
// The default-sized mesh of `shape` with its levels, made once per process.
MeshPtr Shared(Shape shape);

}  // namespace Engine::Primitives
