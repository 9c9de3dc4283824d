#pragma once
// Draws a mesh at its game object's transform: sub-mesh i with materials[i] (the last material
// serves any sub-mesh beyond the list). Drawn while the component is enabled and its object active
// in the hierarchy, by the cameras whose culling mask has the object's layer.

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <vector>

namespace Engine {

class MeshRenderer final : public Component {
public:
    MeshPtr mesh;
    std::vector<Material> materials{Material{}};

    // The material drawing sub-mesh `index`; throws std::out_of_range when there is none.
    Material& GetMaterial(size_t index) { return materials.at(index); }
    const Material& GetMaterial(size_t index) const { return materials.at(index); }
    size_t MaterialCount() const { return materials.size(); }
    // Tints material `index`; an index outside the list is an error line and changes nothing.
    void SetColor(size_t index, Color color);
    // The colour of material `index`; white when there is no such material.
    Color GetColor(size_t index) const;
};

}  // namespace Engine
