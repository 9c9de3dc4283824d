#pragma once
// Meshes generated in code, centred on the origin, with outward normals and simple UVs.
// Default sizes follow the usual unit primitives: a 1-unit box, a sphere 1 across, a cylinder and
// a capsule 1 across and 2 high, a cone 1 across and 1 high, a disk 1 across lying flat (facing +Y).
// The shared ones are made once per process and reused by every renderer.

#include "engine/render/Mesh.h"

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
// The default-sized mesh of `shape`, made once per process.
MeshPtr Shared(Shape shape);

}  // namespace Engine::Primitives
