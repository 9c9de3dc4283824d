#pragma once
// A ribbon behind a moving object: it remembers where its object was over the last `time`
// seconds and the renderer draws that path as a camera-facing strip, narrowing from startWidth
// to endWidth and fading from startColor to endColor. Recording runs headless too (it is cheap).

#include "engine/core/Component.h"
#include "engine/ui/Color.h"

#include <glm/vec3.hpp>

#include <vector>

namespace Engine {

class TrailRenderer final : public Component {
public:
    float time = 0.3f;              // seconds a point stays on the trail
    float startWidth = 0.2f;        // world units at the object
    float endWidth = 0.0f;          // at the oldest point
    float minVertexDistance = 0.1f;  // world units between recorded points
    Color startColor{1.0f, 0.9f, 0.6f, 0.9f};
    Color endColor{1.0f, 0.5f, 0.2f, 0.0f};
    bool emitting = true;

    struct Point {
        glm::vec3 position;
        double time;  // game time it was recorded
    };
    // Recorded points, oldest first; the object's current position is appended when drawn.
    const std::vector<Point>& Points() const { return points; }
    // Forgets the whole trail (a pooled bullet fired again must not draw a line from its last place).
    void Clear() { points.clear(); }

    void OnEnable() override { points.clear(); }
    void LateUpdate() override;

private:
    std::vector<Point> points;
};

}  // namespace Engine
