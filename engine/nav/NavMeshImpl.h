#pragma once
// Inside the navigation mesh, shared by NavMesh.cpp and NavWorld.cpp only: nothing outside
// engine/nav includes this header.

#include "engine/nav/NavMesh.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <DetourTileCache.h>
#include <DetourTileCacheBuilder.h>

#include <memory>
#include <vector>

namespace Engine {

struct NavMeshLayers {
    NavMeshSettings settings;
    float boundsMin[3]{};
    float boundsMax[3]{};
    int tilesX = 0;
    int tilesZ = 0;
    std::vector<std::vector<unsigned char>> tiles;  // tile-cache layers, as the compressor wrote them
};

// The layers are small; storing them as they are costs less than compressing them would save.
struct NavPlainCompressor final : dtTileCacheCompressor {
    int maxCompressedSize(const int bufferSize) override { return bufferSize; }
    dtStatus compress(const unsigned char* buffer, const int bufferSize, unsigned char* compressed,
                      const int maxCompressedSize, int* compressedSize) override;
    dtStatus decompress(const unsigned char* compressed, const int compressedSize, unsigned char* buffer,
                        const int maxBufferSize, int* bufferSize) override;
};

// Every polygon the tile cache builds is walkable ground.
struct NavWalkableMarker final : dtTileCacheMeshProcess {
    void process(dtNavMeshCreateParams* params, unsigned char* polyAreas, unsigned short* polyFlags) override;
};

inline constexpr unsigned short kNavWalkableFlag = 1;

struct NavMeshDeleter {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
    void operator()(dtTileCache* cache) const { dtFreeTileCache(cache); }
};

struct NavMesh::Impl {
    std::shared_ptr<const NavMeshLayers> layers;
    // The tile cache calls these while it lives, so they come first and go last.
    dtTileCacheAlloc allocator;
    NavPlainCompressor compressor;
    NavWalkableMarker marker;
    std::unique_ptr<dtNavMesh, NavMeshDeleter> mesh;
    std::unique_ptr<dtTileCache, NavMeshDeleter> tileCache;
    std::unique_ptr<dtNavMeshQuery, NavMeshDeleter> query;
    dtQueryFilter filter;

    bool pendingChanges = false;

    // Queues an obstacle for carving (done by the next ApplyChanges), widened by the agent radius
    // the mesh was built for so that agents' centres keep off it. Returns 0 when every obstacle slot is taken.
    dtObstacleRef AddObstacle(const NavObstacleDef& def);
    void RemoveObstacle(dtObstacleRef ref);
    // Rebuilds every tile that obstacle changes touched. Returns whether any tile changed.
    bool ApplyChanges();
};

}  // namespace Engine
