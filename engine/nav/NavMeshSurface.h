#pragma once
// Walkable geometry of a scene, such as the battlefield's ground: its triangles, in the object's
// own space, go into the navigation mesh at the next build (see NavigationSystem). The object's
// pose at build time places them; moving it later changes nothing until the next build.

#include "engine/core/Component.h"
#include "engine/nav/NavGeometry.h"

namespace Engine {

class NavMeshSurface final : public Component {
public:
    void SetGeometry(NavGeometry value);
    const NavGeometry& Geometry() const { return geometry; }

    void OnEnable() override;
    void OnDisable() override;

private:
    NavGeometry geometry;
};

}  // namespace Engine
