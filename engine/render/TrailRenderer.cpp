#include "engine/render/TrailRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace Engine {

void TrailRenderer::LateUpdate() {
    const double now = GetRuntime().GetTime().TimeSinceStart();
    std::erase_if(points, [&](const Point& p) { return now - p.time > static_cast<double>(time); });
    if (!emitting) return;
    const glm::vec3 here = GetTransform().Position();
    if (points.empty() || glm::distance(points.back().position, here) >= minVertexDistance) points.push_back({here, now});
    // A trail never needs more points than it can show; a stuck time scale must not grow it.
    if (points.size() > 512) points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(points.size() - 512));
}

}  // namespace Engine
