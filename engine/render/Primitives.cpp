/*
 * Generates the primitive shapes from two building blocks, a parametric grid and a flat cap, and
 * passes each result through Finish, which settles the winding from the vertex normals. The
 * generators therefore have to give outward normals but may list corners in either direction.
 * Shared builds its table on the first call: for each shape it makes the finest cut listed by
 * Details and adds the rest as levels, with Error supplying how far each lies from the true
 * surface. Make, Error and Details have to agree on sizes and limits for those levels to be
 * accepted and chosen well.
 */
#include "engine/render/Primitives.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine::Primitives {
namespace {

constexpr float kPi = glm::pi<float>();

// Front faces are clockwise seen from outside, in the engine's left-handed space, which is the
// case when cross(b - a, c - a) points along the outward normal. Generating each shape with care
// for winding is error-prone; turning every triangle to agree with its vertex normals is not.
void OrientTriangles(Mesh& mesh) {
    // Stopping at i + 2 copes with an empty list. Triangles squeezed to a line or point, as at a
    // sphere's poles, have a cross product of about zero, so their direction does not matter.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vertex& a = mesh.vertices[mesh.indices[i]];
        const Vertex& b = mesh.vertices[mesh.indices[i + 1]];
        const Vertex& c = mesh.vertices[mesh.indices[i + 2]];
        const glm::vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(mesh.indices[i + 1], mesh.indices[i + 2]);
    }
}

// The corners go round the outline, and the quad is cut along the diagonal from a to c.
void AddQuad(Mesh& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

// A grid of (columns + 1) x (rows + 1) vertices from `at(u, v)` with u, v in [0, 1].
template <class Function>
void AddGrid(Mesh& mesh, int columns, int rows, Function at) {
    // The mesh may hold vertices already, as when Box adds its faces one by one, so the new
    // indices count from here.
    const auto base = static_cast<uint32_t>(mesh.vertices.size());
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            mesh.vertices.push_back(at(static_cast<float>(c) / static_cast<float>(columns),
                                       static_cast<float>(r) / static_cast<float>(rows)));
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // A row holds one vertex more than it has cells. With 2 columns the stride is 3, so
            // the first cell of row 1 has i = 3 and the corners 3, 4, 7, 6.
            const uint32_t i = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(c);
            AddQuad(mesh, i, i + 1, i + stride + 1, i + stride);
        }
}

// A flat disk of `radius` at height `y`, facing up (+Y) or down.
void AddCap(Mesh& mesh, float radius, float y, bool up, int segments) {
    // A cap has vertices of its own even where its rim touches a side wall, because the two need
    // different normals for a sharp edge.
    const glm::vec3 normal{0.0f, up ? 1.0f : -1.0f, 0.0f};
    const auto centre = static_cast<uint32_t>(mesh.vertices.size());
    mesh.vertices.push_back({{0.0f, y, 0.0f}, normal, {0.5f, 0.5f}});
    // One vertex more than there are segments: the last repeats the first one's place, so the
    // final triangle needs no wrap-around index.
    for (int s = 0; s <= segments; ++s) {
        const float angle = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        const float x = std::sin(angle), z = std::cos(angle);
        mesh.vertices.push_back({{x * radius, y, z * radius}, normal, {0.5f + x * 0.5f, 0.5f + z * 0.5f}});
    }
    for (int s = 0; s < segments; ++s)
        mesh.indices.insert(mesh.indices.end(), {centre, centre + 1 + static_cast<uint32_t>(s), centre + 2 + static_cast<uint32_t>(s)});
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> mesh) {
    OrientTriangles(*mesh);
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> Box(glm::vec3 size) {
    auto mesh = std::make_shared<Mesh>();
    const glm::vec3 half = size * 0.5f;
    struct Face {
        glm::vec3 normal, u, v;
    };
    // Each face has its normal and two axes in its plane. With four vertices per face, 24 in all,
    // the corners are not shared and the edges stay sharp.
    const std::array<Face, 6> faces{{
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    }};
    for (const Face& face : faces)
        AddGrid(*mesh, 1, 1, [&](float u, float v) {
            // Maps u and v from 0...1 to -1...1 and then scales by the half size. For size (2, 4,
            // 6), the +X face at u = v = 0 gives (1, -1, -1) and then (1, -2, -3).
            const glm::vec3 p = face.normal + face.u * (u * 2.0f - 1.0f) + face.v * (v * 2.0f - 1.0f);
            return Vertex{p * half, face.normal, {u, v}};
        });
    return Finish(mesh);
}

std::shared_ptr<Mesh> Sphere(float radius, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    // Below three segments or two rings the grid would enclose no volume, so smaller requests,
    // zero included, are raised.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    AddGrid(*mesh, segments, rings, [&](float u, float v) {
        // phi runs from the bottom pole to the top one. A pole's row is a ring of vertices at
        // practically one point, so one triangle of each quad touching it has practically no area.
        const float theta = u * 2.0f * kPi, phi = v * kPi;
        const glm::vec3 n{std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta)};
        return Vertex{n * radius, n, {u, v}};
    });
    return Finish(mesh);
}

std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    AddGrid(*mesh, segments, 1, [&](float u, float v) {
        const float theta = u * 2.0f * kPi;
        const glm::vec3 n{std::sin(theta), 0.0f, std::cos(theta)};
        return Vertex{{n.x * radius, -half + v * height, n.z * radius}, n, {u, v}};
    });
    AddCap(*mesh, radius, half, true, segments);
    AddCap(*mesh, radius, -half, false, segments);
    return Finish(mesh);
}

std::shared_ptr<Mesh> Capsule(float radius, float height, int segments, int rings) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    // Half the length of the straight part: radius 0.5 and height 2 give 0.5. A height below twice
    // the radius gives 0, and the result is a sphere taller than was asked for.
    const float straight = std::max(0.0f, height * 0.5f - radius);
    // Two hemispheres and the band between them, as one grid whose middle row repeats.
    AddGrid(*mesh, segments, rings * 2 + 1, [&](float u, float v) {
        // Recovers the row number from v; rounding absorbs the error of dividing and multiplying
        // again. With 8 rings, rows 8 and 9 both have phi at a quarter turn but opposite offsets,
        // and the band between them is the straight wall.
        const int row = static_cast<int>(std::lround(v * static_cast<float>(rings * 2 + 1)));
        const bool top = row > rings;
        const float phi = kPi * 0.5f * static_cast<float>(top ? row - 1 : row) / static_cast<float>(rings);
        const float theta = u * 2.0f * kPi;
        const glm::vec3 n{std::sin(phi) * std::sin(theta), -std::cos(phi), std::sin(phi) * std::cos(theta)};
        const float offset = top ? straight : -straight;
        return Vertex{n * radius + glm::vec3{0.0f, offset, 0.0f}, n, {u, v}};
    });
    return Finish(mesh);
}

std::shared_ptr<Mesh> Cone(float radius, float height, int segments) {
    auto mesh = std::make_shared<Mesh>();
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    // The side moves inward by the radius while it rises by the height, so a normal with this
    // upward share is perpendicular to it. The height must not be zero.
    const float slope = radius / height;
    AddGrid(*mesh, segments, 1, [&](float u, float v) {
        const float theta = u * 2.0f * kPi;
        const glm::vec3 n = glm::normalize(glm::vec3{std::sin(theta), slope, std::cos(theta)});
        // The tip is a whole row of vertices in one place, each with its own normal, so the
        // shading still turns around the axis there.
        const float r = radius * (1.0f - v);
        return Vertex{{std::sin(theta) * r, -half + v * height, std::cos(theta) * r}, n, {u, v}};
    });
    AddCap(*mesh, radius, -half, false, segments);
    return Finish(mesh);
}

std::shared_ptr<Mesh> Disk(float radius, int segments) {
    auto mesh = std::make_shared<Mesh>();
    AddCap(*mesh, radius, 0.0f, true, std::max(segments, 3));
    return Finish(mesh);
}

std::shared_ptr<Mesh> Quad() {
    auto mesh = std::make_shared<Mesh>();
    AddGrid(*mesh, 1, 1, [](float u, float v) {
        return Vertex{{u - 0.5f, v - 0.5f, 0.0f}, {0.0f, 0.0f, -1.0f}, {u, v}};
    });
    return Finish(mesh);
}

std::shared_ptr<Mesh> Make(Shape shape, Detail detail) {
    switch (shape) {
        case Shape::Box: return Box();
        case Shape::Sphere: return Sphere(0.5f, detail.segments, detail.rings);
        case Shape::Cylinder: return Cylinder(0.5f, 2.0f, detail.segments);
        case Shape::Capsule: return Capsule(0.5f, 2.0f, detail.segments, detail.rings);
        case Shape::Cone: return Cone(0.5f, 1.0f, detail.segments);
        case Shape::Disk: return Disk(0.5f, detail.segments);
        case Shape::Quad: return Quad();
    }
    // Reached only by a value outside the enumeration.
    return Box();
}

// Between two vertices `step` radians apart on a circle of radius r, the true surface bulges
// r (1 - cos(step / 2)) beyond the chord. Where a surface curves two ways (a sphere, a capsule's
// ends), a triangle's middle lies further in, by the two halves' cosines together.
float Error(Shape shape, Detail detail) {
    // The radius that Make uses for its round shapes; the two must change together.
    constexpr float kRadius = 0.5f;
    // Cosine of half the step around the axis, with the generators' own minimum of three segments.
    // A cylinder of 12 segments gives cos 15 degrees, about 0.966, and so an error of about 0.017.
    const float around = std::cos(kPi / static_cast<float>(std::max(detail.segments, 3)));
    switch (shape) {
        case Shape::Box:
        case Shape::Quad: return 0.0f;
        // A sphere's ring step is pi / rings and a capsule's is half of that, hence the different
        // factors in these two cases. A sphere cut 6 by 4 gives 0.5 * (1 - 0.866 * 0.924), about
        // 0.1.
        case Shape::Sphere: return kRadius * (1.0f - around * std::cos(kPi * 0.5f / static_cast<float>(std::max(detail.rings, 2))));
        case Shape::Capsule: return kRadius * (1.0f - around * std::cos(kPi * 0.25f / static_cast<float>(std::max(detail.rings, 2))));
        case Shape::Cylinder:
        case Shape::Cone:
        case Shape::Disk: return kRadius * (1.0f - around);
    }
    return 0.0f;
}

std::span<const Detail> Details(Shape shape) {
    // Static storage, because the returned span only points at these tables. Each row must go from
    // fine to coarse: AddLevel throws when an error does not grow.
    static constexpr std::array<Detail, 1> kFlat{{{}}};
    static constexpr std::array<Detail, 5> kSphere{{{24, 16}, {16, 11}, {12, 8}, {8, 6}, {6, 4}}};
    static constexpr std::array<Detail, 5> kCapsule{{{24, 8}, {16, 5}, {12, 4}, {8, 3}, {6, 2}}};
    static constexpr std::array<Detail, 5> kRound{{{24}, {16}, {12}, {8}, {6}}};
    static constexpr std::array<Detail, 5> kDisk{{{48}, {32}, {24}, {16}, {12}}};
    switch (shape) {
        case Shape::Box:
        case Shape::Quad: return kFlat;
        case Shape::Sphere: return kSphere;
        case Shape::Capsule: return kCapsule;
        case Shape::Cylinder:
        case Shape::Cone: return kRound;
        case Shape::Disk: return kDisk;
    }
    return kFlat;
}

MeshPtr Shared(Shape shape) {
    // A function-local static is initialized once, even if several threads arrive together. The
    // array needs one slot per Shape, and the enumerators must keep counting from 0 without gaps,
    // since they serve as indices.
    static const std::array<MeshPtr, 7> meshes = [] {
        std::array<MeshPtr, 7> made;
        for (size_t i = 0; i < made.size(); ++i) {
            const auto which = static_cast<Shape>(i);
            const std::span<const Detail> details = Details(which);
            std::shared_ptr<Mesh> mesh = Make(which, details.front());
            // For the box and the quad nothing is left after the first entry, so they get no
            // coarser levels.
            for (const Detail& detail : details.subspan(1)) mesh->AddLevel(*Make(which, detail), Error(which, detail));
            made[i] = std::move(mesh);
        }
        return made;
    }();
    return meshes[static_cast<size_t>(shape)];
}

}  // namespace Engine::Primitives
