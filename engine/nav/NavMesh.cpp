/*
 * Turns triangles into a Detour navigation mesh in two stages. Rasterize cuts the ground into a
 * grid of tiles and stores their heightfield layers; Create loads copies of those layers into a
 * tile cache, which makes the mesh polygons from them. Obstacles are requests queued on the tile
 * cache, and ApplyChanges runs it until the touched tiles are rebuilt from their layers, with no
 * triangles needed any more. The settings and bounds travel with the layers, because both stages
 * must agree on origin, cell size and tile size. A stage that fails returns null and says why in
 * `error`.
 */
#include "engine/nav/NavMesh.h"

#include "engine/nav/NavMeshImpl.h"

#include <DetourCommon.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Engine {
namespace {

// One deleter serves three Recast types, each freed by its matching Recast function, so the early
// returns in RasterizeTile release whatever was built up to then.
struct RecastDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcHeightfieldLayerSet* p) const { rcFreeHeightfieldLayerSet(p); }
};

bool Finite(float v) { return std::isfinite(v); }

// Checks the settings; fills `error` and returns false if one is out of range.
bool CheckSettings(const NavMeshSettings& s, std::string& error) {
    // Tests for finite as well as above 0, since infinity would pass a plain comparison. The cell
    // sizes are checked before anything else because a later test divides by the cell size.
    const auto positive = [](float v) { return Finite(v) && v > 0.0f; };
    if (!positive(s.cellSize) || !positive(s.cellHeight)) {
        error = "cell size and cell height must be greater than 0";
    } else if (!positive(s.agentHeight) || !Finite(s.agentRadius) || s.agentRadius < 0.0f ||
               !Finite(s.agentMaxClimb) || s.agentMaxClimb < 0.0f) {
        error = "agent height must be greater than 0, agent radius and climb at least 0";
    } else if (!Finite(s.agentMaxSlope) || s.agentMaxSlope < 0.0f || s.agentMaxSlope > 90.0f) {
        error = "agent slope must lie within 0 to 90 degrees";
    } else if (s.tileSize < 8 || s.tileSize > 200) {
        error = "tile size must lie within 8 to 200 cells";
    } else if (s.tileSize + 2 * (static_cast<int>(std::ceil(s.agentRadius / s.cellSize)) + 3) > 255) {
        error = "tile size plus the agent radius in cells is too large for a tile layer (255 cells)";
    } else if (!Finite(s.edgeMaxError) || s.edgeMaxError < 0.1f) {
        error = "edge error must be at least 0.1 cells";
    } else if (s.maxObstacles < 1) {
        error = "there must be room for at least one obstacle";
    } else {
        return true;
    }
    return false;
}

// Where the tiles of one axis begin, from `start`, plus where the last one ends: count + 1 edges.
//
// A tile's polygon corners are its origin plus a whole number of cells, in floats, so its far side
// lies at origin + tileSize x cellSize. Unless that sum is exactly the next tile's origin, the two
// tiles' shared side is two lines a rounding apart, and a point between them lies in neither tile's
// polygons. Moving along the mesh onto such a point goes nowhere: an agent whose step ends there
// takes the same step again every frame and stands still for ever. Each origin is therefore made
// from the one before by that same sum.
std::vector<float> TileEdges(float start, float tileWorld, int count) {
    // Filling with `start` sets the first edge; the loop overwrites the others. From -10 with
    // tiles 12 wide and a count of 2, the edges are -10, 2 and 14.
    std::vector<float> edges(static_cast<size_t>(count) + 1, start);
    for (size_t i = 1; i < edges.size(); ++i) edges[i] = edges[i - 1] + tileWorld;
    return edges;
}

// The ground a tile covers, from TileEdges.
struct TileBounds {
    float minX, minZ, maxX, maxZ;
};

// Rasterises the triangles over one tile (plus a border, so that erosion sees across tile edges)
// and appends its layers.
bool RasterizeTile(rcContext& context, const rcConfig& config, const std::vector<float>& vertices,
                   const std::vector<int>& triangles, const std::vector<float>& triangleBounds, int tx, int tz,
                   const TileBounds& bounds, NavMeshLayers& out, std::string& error) {
    const float border = static_cast<float>(config.borderSize) * config.cs;
    // Only x and z are narrowed to the tile. The height range stays that of the whole geometry, so
    // heights in cells count from the same level in every tile.
    rcConfig tile = config;
    tile.bmin[0] = bounds.minX - border;
    tile.bmin[2] = bounds.minZ - border;
    tile.bmax[0] = bounds.maxX + border;
    tile.bmax[2] = bounds.maxZ + border;

    // Only the triangles that reach over this tile.
    std::vector<int> local;
    for (size_t t = 0; t < triangles.size() / 3; ++t) {
        const float* b = &triangleBounds[t * 4];  // min x, min z, max x, max z
        // Compares bounding rectangles, so a triangle that merely touches the border is kept, and
        // so is a slanted one whose rectangle overlaps the tile though it passes by. Rasterising
        // clips such extras; dropping a triangle that does reach in would leave a hole.
        if (b[2] < tile.bmin[0] || b[0] > tile.bmax[0] || b[3] < tile.bmin[2] || b[1] > tile.bmax[2]) continue;
        local.insert(local.end(), &triangles[t * 3], &triangles[t * 3] + 3);
    }
    // A tile without triangles is not a failure; it just adds no layers. Rasterize notices if that
    // was so for the whole grid.
    if (local.empty()) return true;
    const int localCount = static_cast<int>(local.size() / 3);
    const int vertexCount = static_cast<int>(vertices.size() / 3);

    std::unique_ptr<rcHeightfield, RecastDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&context, *solid, tile.width, tile.height, tile.bmin, tile.bmax, tile.cs, tile.ch)) {
        error = "out of memory for a heightfield";
        return false;
    }
    // Triangles start as not walkable, and Recast then marks those that face up and are no steeper
    // than the slope limit. The others are still rasterised, so that walls and steep faces block
    // the space they fill.
    std::vector<unsigned char> areas(static_cast<size_t>(localCount), RC_NULL_AREA);
    rcMarkWalkableTriangles(&context, tile.walkableSlopeAngle, vertices.data(), vertexCount, local.data(), localCount,
                            areas.data());
    if (!rcRasterizeTriangles(&context, vertices.data(), vertexCount, local.data(), areas.data(), localCount, *solid,
                              tile.walkableClimb)) {
        error = "could not rasterise the triangles";
        return false;
    }
    // The order matters. The first filter makes low steps on walkable ground walkable, which could
    // undo the work of the next one; then spans beside a drop higher than the climb are taken out,
    // and last those without headroom for the agent.
    rcFilterLowHangingWalkableObstacles(&context, tile.walkableClimb, *solid);
    rcFilterLedgeSpans(&context, tile.walkableHeight, tile.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&context, tile.walkableHeight, *solid);

    // Erosion takes the agent's radius off the walkable area's rim, so an agent's centre can
    // follow the mesh's edge without its body entering a wall. AddObstacle has to allow for the
    // same radius by itself, because obstacles are carved after this step.
    std::unique_ptr<rcCompactHeightfield, RecastDeleter> compact(rcAllocCompactHeightfield());
    if (!compact || !rcBuildCompactHeightfield(&context, tile.walkableHeight, tile.walkableClimb, *solid, *compact) ||
        !rcErodeWalkableArea(&context, tile.walkableRadius, *compact)) {
        error = "could not build the compact heightfield";
        return false;
    }
    // Floors above one another end up in separate layers, so one tile position can give several.
    // The border is cut off again here; it was needed for the filters and the erosion.
    std::unique_ptr<rcHeightfieldLayerSet, RecastDeleter> layers(rcAllocHeightfieldLayerSet());
    if (!layers || !rcBuildHeightfieldLayers(&context, *compact, tile.borderSize, tile.walkableHeight, *layers)) {
        error = "could not build the heightfield layers";
        return false;
    }

    NavPlainCompressor compressor;
    for (int i = 0; i < layers->nlayers; ++i) {
        const rcHeightfieldLayer& layer = layers->layers[i];
        dtTileCacheLayerHeader header{};
        header.magic = DT_TILECACHE_MAGIC;
        header.version = DT_TILECACHE_VERSION;
        // Detour calls the second grid axis y; it is the world's z. Together with the layer number
        // these coordinates identify the tile in the cache.
        header.tx = tx;
        header.ty = tz;
        header.tlayer = i;
        // The y values copied here stay, as the layer's own height range; x and z are replaced
        // below by the shared tile edges.
        dtVcopy(header.bmin, layer.bmin);
        dtVcopy(header.bmax, layer.bmax);
        // The layer's own corners went through the border and back, and may be a rounding off.
        header.bmin[0] = bounds.minX;
        header.bmin[2] = bounds.minZ;
        header.bmax[0] = bounds.maxX;
        header.bmax[2] = bounds.maxZ;
        // These fields are single bytes, which is why CheckSettings limits the tile size.
        header.width = static_cast<unsigned char>(layer.width);
        header.height = static_cast<unsigned char>(layer.height);
        header.minx = static_cast<unsigned char>(layer.minx);
        header.maxx = static_cast<unsigned char>(layer.maxx);
        header.miny = static_cast<unsigned char>(layer.miny);
        header.maxy = static_cast<unsigned char>(layer.maxy);
        header.hmin = static_cast<unsigned short>(layer.hmin);
        header.hmax = static_cast<unsigned short>(layer.hmax);
        unsigned char* data = nullptr;
        int size = 0;
        if (dtStatusFailed(dtBuildTileCacheLayer(&compressor, &header, layer.heights, layer.areas, layer.cons, &data, &size))) {
            error = "could not store a tile layer";
            return false;
        }
        // The layer data comes from Detour's allocator, so it is copied into a vector and given
        // back with dtFree. The layers then own plain memory that can be shared between meshes.
        out.tiles.emplace_back(data, data + size);
        dtFree(data);
    }
    return true;
}

}  // namespace

// Stores the bytes as they are, so the compressed size equals the input size. The tile cache
// insists on a compressor, and this one spares the unpacking work when a tile is rebuilt. A target
// that is too small is refused before anything is written.
dtStatus NavPlainCompressor::compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                                      const int maxCompressedSize, int* compressedSize) {
    if (bufferSize > maxCompressedSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(compressed, buffer, static_cast<size_t>(bufferSize));
    *compressedSize = bufferSize;
    return DT_SUCCESS;
}

// The reverse of compress, again a plain copy with the size checked first.
dtStatus NavPlainCompressor::decompress(const unsigned char* compressed, const int compressedSize,
                                        unsigned char* buffer, const int maxBufferSize, int* bufferSize) {
    if (compressedSize > maxBufferSize) return DT_FAILURE | DT_BUFFER_TOO_SMALL;
    std::memcpy(buffer, compressed, static_cast<size_t>(compressedSize));
    *bufferSize = compressedSize;
    return DT_SUCCESS;
}

// The tile cache calls this for a tile's polygons before they enter the mesh. The flag set here is
// the one the query filter in Create asks for, so a polygon left at 0 is never found or walked on.
void NavWalkableMarker::process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) {
    for (int i = 0; i < params->polyCount; ++i) {
        polyFlags[i] = polyAreas[i] == DT_TILECACHE_WALKABLE_AREA ? kNavWalkableFlag : 0;
    }
}

// Queues an obstacle and returns its reference, or 0 if it was not accepted. The hole appears in
// the mesh when the tile cache is updated, normally by ApplyChanges.
dtObstacleRef NavMesh::Impl::AddObstacle(const NavObstacleDef& def) {
    // The ground was eroded by the agent's radius before the layers were stored, but an obstacle
    // is carved exactly as given. Widening it sideways makes up for that: a cylinder of radius 1
    // with agents of 0.5 is carved at 1.5. The height is left alone.
    const float widen = layers->settings.agentRadius;
    dtObstacleRef ref = 0;
    for (int attempt = 0; attempt < 2; ++attempt) {
        dtStatus status;
        if (def.shape == NavObstacleShape::Cylinder) {
            // The tile cache stands a cylinder on its base.
            const float base[3] = {def.centre.x, def.centre.y - def.height * 0.5f, def.centre.z};
            status = tileCache->addObstacle(base, def.radius + widen, def.height, &ref);
        } else {
            // A box, unlike a cylinder, is given by its centre, so y needs no shift.
            const float centre[3] = {def.centre.x, def.centre.y, def.centre.z};
            const float half[3] = {def.halfExtents.x + widen, def.halfExtents.y, def.halfExtents.z + widen};
            status = tileCache->addBoxObstacle(centre, half, glm::radians(def.yawDegrees), &ref);
        }
        if (dtStatusSucceed(status)) {
            pendingChanges = true;
            return ref;
        }
        // A full request queue empties with one update; a full obstacle pool does not.
        if (!dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return 0;
        tileCache->update(0.0f, mesh.get());
    }
    return 0;
}

// Queues the removal, with the same single retry as AddObstacle when the request queue is full. A
// reference of 0, which AddObstacle returns on failure, is ignored.
void NavMesh::Impl::RemoveObstacle(dtObstacleRef ref) {
    if (ref == 0) return;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const dtStatus status = tileCache->removeObstacle(ref);
        if (dtStatusSucceed(status)) {
            pendingChanges = true;
            return;
        }
        if (!dtStatusDetail(status, DT_BUFFER_TOO_SMALL)) return;
        tileCache->update(0.0f, mesh.get());
    }
}

// Brings the mesh up to date with the queued obstacles. Returns true if there was something to
// apply, which means polygons may have changed and paths over them need checking; without changes
// it costs one test.
bool NavMesh::Impl::ApplyChanges() {
    if (!pendingChanges) return false;
    pendingChanges = false;
    // Each update rebuilds one tile; a carved hole rarely spans more than four.
    bool upToDate = false;
    for (int i = 0; i < 4096 && !upToDate; ++i) tileCache->update(0.0f, mesh.get(), &upToDate);
    return true;
}

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl(std::move(impl)) {}
// Defined here rather than inline because deleting the Impl needs its complete type, which this
// file includes.
NavMesh::~NavMesh() = default;

// Checks everything before any work is done, since Recast itself trusts its input: settings, whole
// triangles, finite vertices, and indices within range. The result does not refer to the geometry,
// which may be dropped afterwards.
std::shared_ptr<const NavMeshLayers> NavMesh::Rasterize(const NavGeometry& geometry, const NavMeshSettings& settings,
                                                        std::string& error) {
    if (!CheckSettings(settings, error)) return nullptr;
    if (geometry.Empty() || geometry.indices.size() % 3 != 0) {
        error = "the geometry has no triangles";
        return nullptr;
    }
    std::vector<float> vertices;
    vertices.reserve(geometry.vertices.size() * 3);
    for (const glm::vec3 v : geometry.vertices) {
        if (!Finite(v.x) || !Finite(v.y) || !Finite(v.z)) {
            error = "the geometry has a vertex that is not finite";
            return nullptr;
        }
        vertices.insert(vertices.end(), {v.x, v.y, v.z});
    }
    std::vector<int> triangles;
    triangles.reserve(geometry.indices.size());
    // The range check must come before the triangle bounds below, which look vertices up by these
    // same indices.
    for (const uint32_t i : geometry.indices) {
        if (i >= geometry.vertices.size()) {
            error = "the geometry has a triangle corner beyond its vertices";
            return nullptr;
        }
        triangles.push_back(static_cast<int>(i));
    }

    auto layers = std::make_shared<NavMeshLayers>();
    layers->settings = settings;
    rcCalcBounds(vertices.data(), static_cast<int>(geometry.vertices.size()), layers->boundsMin, layers->boundsMax);
    // Flat ground gives a zero height range, which leaves no room for the spans standing on it.
    layers->boundsMin[1] -= settings.cellHeight;
    // With flat ground at y 0, cells 0.2 high and agents 2 tall, the range becomes -0.2 to 2.
    layers->boundsMax[1] += settings.agentHeight;

    // Four floats per triangle, in the order RasterizeTile reads them. They are worked out once
    // here because the test is repeated for each tile.
    std::vector<float> triangleBounds;
    triangleBounds.reserve(triangles.size() / 3 * 4);
    for (size_t t = 0; t < triangles.size(); t += 3) {
        const glm::vec3 a = geometry.vertices[geometry.indices[t]];
        const glm::vec3 b = geometry.vertices[geometry.indices[t + 1]];
        const glm::vec3 c = geometry.vertices[geometry.indices[t + 2]];
        triangleBounds.insert(triangleBounds.end(), {std::min({a.x, b.x, c.x}), std::min({a.z, b.z, c.z}),
                                                     std::max({a.x, b.x, c.x}), std::max({a.z, b.z, c.z})});
    }

    rcConfig config{};
    config.cs = settings.cellSize;
    config.ch = settings.cellHeight;
    config.walkableSlopeAngle = settings.agentMaxSlope;
    // The roundings all err towards the stricter side: height and radius up, climb down. With
    // cells of 0.3 both ways, a height of 2 becomes 7 cells, a climb of 0.5 becomes 1 and a radius
    // of 0.5 becomes 2.
    config.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / config.ch));
    config.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / config.ch));
    config.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / config.cs));
    config.maxSimplificationError = settings.edgeMaxError;
    config.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    config.tileSize = settings.tileSize;
    // Erosion at a tile's side must see what lies up to a radius beyond it, or neighbouring tiles
    // would not meet; the 3 extra cells are padding. With a radius of 2 cells the border is 5, and
    // a tile of 48 is rasterised 58 cells wide.
    config.borderSize = config.walkableRadius + 3;
    config.width = config.tileSize + config.borderSize * 2;
    config.height = config.tileSize + config.borderSize * 2;
    dtVcopy(config.bmin, layers->boundsMin);
    dtVcopy(config.bmax, layers->boundsMax);

    int gridWidth = 0, gridHeight = 0;
    rcCalcGridSize(config.bmin, config.bmax, config.cs, &gridWidth, &gridHeight);
    // Rounds up so that a partly filled tile at the far side still counts: 100 cells in tiles of
    // 48 give (100 + 47) / 48 = 3. The last tile may therefore reach past the geometry.
    layers->tilesX = (gridWidth + config.tileSize - 1) / config.tileSize;
    layers->tilesZ = (gridHeight + config.tileSize - 1) / config.tileSize;

    const float tileWorld = static_cast<float>(config.tileSize) * config.cs;
    const std::vector<float> edgesX = TileEdges(config.bmin[0], tileWorld, layers->tilesX);
    const std::vector<float> edgesZ = TileEdges(config.bmin[2], tileWorld, layers->tilesZ);
    // False turns off Recast's logging and timers; failures are reported through `error` alone.
    rcContext context(false);
    for (int tz = 0; tz < layers->tilesZ; ++tz) {
        for (int tx = 0; tx < layers->tilesX; ++tx) {
            const auto x = static_cast<size_t>(tx), z = static_cast<size_t>(tz);
            const TileBounds bounds{edgesX[x], edgesZ[z], edgesX[x + 1], edgesZ[z + 1]};
            if (!RasterizeTile(context, config, vertices, triangles, triangleBounds, tx, tz, bounds, *layers, error))
                return nullptr;
        }
    }
    // Reached when the triangles were valid but none gave ground an agent can stand on, for
    // instance because they face down, are too steep or are narrower than the erosion leaves.
    if (layers->tiles.empty()) {
        error = "the geometry has no walkable surface";
        return nullptr;
    }
    return layers;
}

// Makes an independent mesh from the layers, which are only read. Several meshes can share one set
// of layers and still have different obstacles.
std::unique_ptr<NavMesh> NavMesh::Create(std::shared_ptr<const NavMeshLayers> layers, std::string& error) {
    if (!layers || layers->tiles.empty()) {
        error = "there are no tile layers to make a mesh of";
        return nullptr;
    }
    const NavMeshSettings& s = layers->settings;
    auto impl = std::make_unique<Impl>();
    impl->layers = layers;

    // Polygon references hold a tile number and a polygon number in 22 bits between them.
    const int tileCount = static_cast<int>(layers->tiles.size());
    // Enough bits to number the tiles, and the rest go to polygons: 100 tiles round up to 128,
    // which takes 7 bits and leaves 15, or 32768 polygons per tile. The cap of 14 keeps at least 8
    // bits, or 256 polygons.
    const int tileBits = std::min(static_cast<int>(dtIlog2(dtNextPow2(static_cast<unsigned int>(tileCount)))), 14);
    const int polyBits = 22 - tileBits;

    // Agent height, radius and climb go in as world lengths here, not in cells as in rcConfig. A
    // layer is one tile to the cache, so the number of layers is exactly the room it needs.
    dtTileCacheParams cacheParams{};
    dtVcopy(cacheParams.orig, layers->boundsMin);
    cacheParams.cs = s.cellSize;
    cacheParams.ch = s.cellHeight;
    cacheParams.width = s.tileSize;
    cacheParams.height = s.tileSize;
    cacheParams.walkableHeight = s.agentHeight;
    cacheParams.walkableRadius = s.agentRadius;
    cacheParams.walkableClimb = s.agentMaxClimb;
    cacheParams.maxSimplificationError = s.edgeMaxError;
    cacheParams.maxTiles = tileCount;
    cacheParams.maxObstacles = s.maxObstacles;
    // The cache keeps pointers to the allocator, compressor and marker, which is why they live in
    // the Impl beside it.
    impl->tileCache.reset(dtAllocTileCache());
    if (!impl->tileCache ||
        dtStatusFailed(impl->tileCache->init(&cacheParams, &impl->allocator, &impl->compressor, &impl->marker))) {
        error = "could not make the tile cache";
        return nullptr;
    }

    // Origin and tile width must match those of the layers, because Detour finds the tile under a
    // point by dividing its distance from the origin by the tile width.
    dtNavMeshParams meshParams{};
    dtVcopy(meshParams.orig, layers->boundsMin);
    meshParams.tileWidth = static_cast<float>(s.tileSize) * s.cellSize;
    meshParams.tileHeight = meshParams.tileWidth;
    meshParams.maxTiles = 1 << tileBits;
    meshParams.maxPolys = 1 << polyBits;
    impl->mesh.reset(dtAllocNavMesh());
    if (!impl->mesh || dtStatusFailed(impl->mesh->init(&meshParams))) {
        error = "could not make the navigation mesh";
        return nullptr;
    }

    for (const auto& tile : layers->tiles) {
        // The cache frees what it is given, so it gets its own copy and the layers stay shareable.
        auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
        if (!data) {
            error = "out of memory for a tile";
            return nullptr;
        }
        std::memcpy(data, tile.data(), tile.size());
        if (dtStatusFailed(impl->tileCache->addTile(data, static_cast<int>(tile.size()), DT_COMPRESSEDTILE_FREE_DATA, nullptr))) {
            // The cache takes ownership only when it accepts the tile, so a refused copy is freed
            // here.
            dtFree(data);
            error = "the tile cache refused a tile";
            return nullptr;
        }
    }
    // Builds the layers stored at each grid position into mesh polygons. A position without layers
    // adds nothing.
    for (int tz = 0; tz < layers->tilesZ; ++tz) {
        for (int tx = 0; tx < layers->tilesX; ++tx) impl->tileCache->buildNavMeshTilesAt(tx, tz, impl->mesh.get());
    }

    impl->query.reset(dtAllocNavMeshQuery());
    // 2048 is the size of the search node pool, which limits how much of the mesh one path search
    // can explore.
    if (!impl->query || dtStatusFailed(impl->query->init(impl->mesh.get(), 2048))) {
        error = "could not make the mesh query";
        return nullptr;
    }
    impl->filter.setIncludeFlags(kNavWalkableFlag);
    impl->filter.setExcludeFlags(0);
    return std::unique_ptr<NavMesh>(new NavMesh(std::move(impl)));
}

// Runs both stages in one go; `error` comes from whichever of them failed.
std::unique_ptr<NavMesh> NavMesh::Build(const NavGeometry& geometry, const NavMeshSettings& settings, std::string& error) {
    auto layers = Rasterize(geometry, settings, error);
    return layers ? Create(std::move(layers), error) : nullptr;
}

// Returns the point on the mesh nearest to `point`, or nothing if none lies within `maxDistance`
// or an argument is not usable.
std::optional<glm::vec3> NavMesh::SamplePosition(glm::vec3 point, float maxDistance) const {
    if (!Finite(point.x) || !Finite(point.y) || !Finite(point.z) || !Finite(maxDistance) || maxDistance < 0.0f) {
        return std::nullopt;
    }
    const float centre[3] = {point.x, point.y, point.z};
    // A distance of 0 still needs a search box with some volume, to find the polygon a point lies
    // on. The final distance test uses the caller's own value plus a small allowance for rounding.
    const float reach = std::max(maxDistance, 1e-3f);
    const float halfExtents[3] = {reach, reach, reach};
    dtPolyRef ref = 0;
    float nearest[3];
    // Finding no polygon is not a failed status in Detour; it shows as a reference of 0. For a box
    // reaching 1, a point off by 1 in both x and z is about 1.41 away and is turned down below.
    if (dtStatusFailed(impl->query->findNearestPoly(centre, halfExtents, &impl->filter, &ref, nearest)) || ref == 0) {
        return std::nullopt;
    }
    const glm::vec3 found{nearest[0], nearest[1], nearest[2]};
    // The search box reaches further than the sphere into its corners.
    if (glm::distance(found, point) > maxDistance + 1e-4f) return std::nullopt;
    return found;
}

const NavMeshSettings& NavMesh::Settings() const { return impl->layers->settings; }

const std::shared_ptr<const NavMeshLayers>& NavMesh::Layers() const { return impl->layers; }

// Counts the slots in use. The mesh has a power of two of them, so 100 tiles leave 28 without a
// header. Floors above one another count as separate tiles.
int NavMesh::TileCount() const {
    int count = 0;
    const dtNavMesh& mesh = *impl->mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) ++count;
    }
    return count;
}

// Sums over the same slots as TileCount. The number changes when obstacles are carved or removed,
// because tiles are then rebuilt with other polygons.
int NavMesh::PolygonCount() const {
    int count = 0;
    const dtNavMesh& mesh = *impl->mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header) count += tile->header->polyCount;
    }
    return count;
}

}  // namespace Engine
