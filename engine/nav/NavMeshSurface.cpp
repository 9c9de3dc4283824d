/*
 * Stores a surface's triangles and tells the NavigationSystem whenever the set of enabled geometry
 * changes; new geometry on an inactive surface is announced when it is enabled.
 */
#include "engine/nav/NavMeshSurface.h"

#include "engine/nav/NavigationSystem.h"

#include <utility>

namespace Engine {

void NavMeshSurface::SetGeometry(NavGeometry value) {
    geometry = std::move(value);
    if (IsActiveAndEnabled()) NavigationSystem::Of(GetRuntime()).SurfacesChanged();
}

void NavMeshSurface::OnEnable() { NavigationSystem::Of(GetRuntime()).SurfacesChanged(); }

void NavMeshSurface::OnDisable() { NavigationSystem::Of(GetRuntime()).SurfacesChanged(); }

}  // namespace Engine
