#include "engine/render/Camera.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {

namespace {
// The cameras between their OnEnable and OnDisable, in no particular order: Main is asked for by
// coins and effects many times a frame, and scanning every component of a battle for it was a
// visible part of a day's cost.
struct EnabledCameras {
    std::vector<Camera*> cameras;
};
}  // namespace

void Camera::OnEnable() { GetRuntime().Global<EnabledCameras>().cameras.push_back(this); }

void Camera::OnDisable() { std::erase(GetRuntime().Global<EnabledCameras>().cameras, this); }

Camera* Camera::Main(Runtime& runtime) {
    // The first in creation order wins, as a scan of the registry would find it.
    Camera* marked = nullptr;
    Camera* firstOnScreen = nullptr;
    auto earlier = [](const Camera* candidate, const Camera* best) {
        return !best || candidate->RegistryIndex() < best->RegistryIndex();
    };
    for (Camera* camera : runtime.Global<EnabledCameras>().cameras) {
        if (camera->isMain && earlier(camera, marked)) marked = camera;
        if (!camera->targetTexture && earlier(camera, firstOnScreen)) firstOnScreen = camera;
    }
    return marked ? marked : firstOnScreen;
}

glm::vec2 Camera::TargetSize() const {
    if (targetTexture) return {static_cast<float>(targetTexture->Width()), static_cast<float>(targetTexture->Height())};
    const Screen& screen = GetRuntime().GetScreen();
    return {static_cast<float>(std::max(screen.width, 1)), static_cast<float>(std::max(screen.height, 1))};
}

PixelRect Camera::GetPixelRect() const {
    const glm::vec2 size = TargetSize();
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f), y0 = std::clamp(rect.y, 0.0f, 1.0f);
    const float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f);
    return {x0 * size.x, y0 * size.y, std::max(x1 - x0, 0.0f) * size.x, std::max(y1 - y0, 0.0f) * size.y};
}

float Camera::Aspect() const {
    const PixelRect pixels = GetPixelRect();
    return pixels.height > 0.0f ? pixels.width / pixels.height : 1.0f;
}

float Camera::PixelsPerUnitAt(float depth) const {
    const float height = GetPixelRect().height;
    if (orthographic) return height / (2.0f * std::max(orthographicSize, 1e-4f));
    const float fov = glm::radians(EffectiveFieldOfView());
    return height / (2.0f * std::max(depth, std::max(nearClipPlane, 1e-4f)) * std::tan(fov * 0.5f));
}

// The engine is left-handed and looks along +Z; OpenGL's view space is right-handed and looks
// along -Z. Mirroring Z here is the one place where the two meet: x and y on the screen are the
// same in both, so the winding seen on screen is unchanged.
glm::mat4 Camera::ViewMatrix() const {
    const Transform& transform = GetTransform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4{1.0f}, transform.Position()) * glm::mat4_cast(transform.Rotation());
    return glm::scale(glm::mat4{1.0f}, glm::vec3{1.0f, 1.0f, -1.0f}) * glm::inverse(cameraToWorld);
}

glm::mat4 Camera::ProjectionMatrix() const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const float farPlane = std::max(farClipPlane, nearPlane + 1e-3f);
    if (orthographic) {
        const float h = orthographicSize, w = h * Aspect();
        return glm::ortho(-w, w, -h, h, nearPlane, farPlane);
    }
    return glm::perspective(glm::radians(EffectiveFieldOfView()), Aspect(), nearPlane, farPlane);
}

float Camera::EffectiveFieldOfView() const {
    const float vertical = std::clamp(fieldOfView, 1.0f, 179.0f);
    const float aspect = Aspect();
    if (minimumAspect <= 0.0f || aspect <= 0.0f || aspect >= minimumAspect) return vertical;
    // The same half-width of the view at a unit distance as at minimumAspect.
    const float halfWidth = std::tan(glm::radians(vertical) * 0.5f) * minimumAspect;
    return std::clamp(glm::degrees(2.0f * std::atan(halfWidth / aspect)), 1.0f, 179.0f);
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world) const {
    const glm::vec4 view = ViewMatrix() * glm::vec4{world, 1.0f};
    const glm::vec4 clip = ProjectionMatrix() * view;
    const float w = std::abs(clip.w) > 1e-8f ? clip.w : 1e-8f;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -view.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    const PixelRect pixels = GetPixelRect();
    return {pixels.x + viewport.x * pixels.width, pixels.y + viewport.y * pixels.height, viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screen) const {
    const PixelRect pixels = GetPixelRect();
    const float nx = pixels.width > 0.0f ? (screen.x - pixels.x) / pixels.width * 2.0f - 1.0f : 0.0f;
    const float ny = pixels.height > 0.0f ? (screen.y - pixels.y) / pixels.height * 2.0f - 1.0f : 0.0f;
    const glm::mat4 inverseProjection = glm::inverse(ProjectionMatrix());
    // A point on the near plane under the pixel, in view space; then slide along to depth z.
    glm::vec4 nearPoint = inverseProjection * glm::vec4{nx, ny, -1.0f, 1.0f};
    nearPoint /= nearPoint.w;
    glm::vec3 view;
    if (orthographic) {
        view = {nearPoint.x, nearPoint.y, -screen.z};
    } else {
        const float scale = screen.z / -nearPoint.z;
        view = glm::vec3{nearPoint} * scale;
    }
    return glm::vec3{glm::inverse(ViewMatrix()) * glm::vec4{view, 1.0f}};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    const float nearPlane = std::max(nearClipPlane, 1e-4f);
    const glm::vec3 origin = ScreenToWorldPoint({screen, nearPlane});
    const glm::vec3 further = ScreenToWorldPoint({screen, nearPlane + 1.0f});
    return {origin, glm::normalize(further - origin)};
}

}  // namespace Engine
