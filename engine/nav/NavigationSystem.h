#pragma once
// Navigation of a runtime: one NavWorld, its mesh built from the scene's NavMeshSurface components
// and its agents and obstacles kept in step with the NavMeshAgent and NavMeshObstacle components.
//
// - The mesh is built when a scene has loaded (after its objects' Awake and OnEnable, before their
//   Start), and whenever surfaces came or went since the last build, before the next agent update.
//   An unchanged level reuses its rasterised layers, also across processes: a runtime with a
//   data folder keeps them in its "cache" folder (NavMeshCache.h). A failed build logs an error
//   and keeps the mesh there was.
// - Once per frame, after the LateUpdates: transforms moved by others are taken over (an agent is
//   warped there, an obstacle carves where it now stands), agents walk by the frame's game time
//   (not at all while the time scale is 0), and their transforms follow them.

#include "engine/core/Event.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavTypes.h"
#include "engine/nav/NavWorld.h"

#include <glm/vec3.hpp>

#include <optional>
#include <vector>

namespace Engine {

class NavMeshAgent;
class NavMeshObstacle;
class NavMeshSurface;

class NavigationSystem final : public RuntimeSystem {
public:
    // Under the runtime's data folder.
    static constexpr const char* kCacheFolder = "cache";

    explicit NavigationSystem(Runtime& runtime);
    ~NavigationSystem() override;
    NavigationSystem(const NavigationSystem&) = delete;
    NavigationSystem& operator=(const NavigationSystem&) = delete;

    // The navigation of `runtime`, added to it on first use.
    static NavigationSystem& Of(Runtime& runtime);

    // How meshes are built from now on (the next build uses them).
    void SetMeshSettings(const NavMeshSettings& settings);
    const NavMeshSettings& MeshSettings() const { return meshSettings; }

    // Builds the mesh from every enabled surface now. Returns false, with an error line, when
    // there is geometry but no mesh could be made of it; no surfaces at all leave no mesh.
    bool BuildNavMesh();
    // Whether the last build reused rasterised layers.
    bool LastBuildWasCached() const { return world.LastBuildWasCached(); }

    // The mesh point nearest to `point` within `maxDistance` metres, if there is one.
    std::optional<glm::vec3> SamplePosition(glm::vec3 point, float maxDistance) const;

    // The world itself, for engine code and tests.
    NavWorld& World() { return world; }

    void OnLateFrame() override;

private:
    friend class NavMeshAgent;
    friend class NavMeshObstacle;
    friend class NavMeshSurface;

    void Register(NavMeshAgent& agent);
    void Unregister(NavMeshAgent& agent);
    void Register(NavMeshObstacle& obstacle);
    void Unregister(NavMeshObstacle& obstacle);
    void Reshape(NavMeshObstacle& obstacle);
    void SurfacesChanged() { surfacesDirty = true; }
    void SyncFromTransforms();
    void WriteAgentTransforms();

    Runtime& runtime;
    NavWorld world;
    NavMeshSettings meshSettings;
    HandlerId sceneLoadedHandler = 0;
    bool surfacesDirty = false;
    std::vector<Ref<NavMeshAgent>> agents;        // by world slot
    std::vector<Ref<NavMeshObstacle>> obstacles;  // by world slot
};

}  // namespace Engine
