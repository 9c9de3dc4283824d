/*
 * Reads and writes material colours by index and tolerates an index past the end: a write logs an
 * error, a read gives a default Color.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Log.h"

#include <string>

namespace Engine {

void MeshRenderer::SetColor(size_t index, Color color) {
    if (index >= materials.size()) {
        Log::Error(*this, "No material " + std::to_string(index) + " to tint (the renderer has " +
                              std::to_string(materials.size()) + ")");
        return;
    }
    materials[index].color = color;
}

Color MeshRenderer::GetColor(size_t index) const { return index < materials.size() ? materials[index].color : Color{}; }

}  // namespace Engine
