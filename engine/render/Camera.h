#pragma once
// A perspective (or orthographic) camera at its game object's transform, looking along +Z.
//
// Screen points are pixels from the bottom-left of the camera's target (the runtime's screen, or
// its target texture), +y up; z of a screen point is the distance in front of the camera in world
// units. Every conversion works headless, from runtime.GetScreen(). Cameras draw in order of
// `depth`, lower first; one with a target texture draws into it instead of the screen.

#include "engine/core/Component.h"
#include "engine/render/Ray.h"
#include "engine/render/Texture.h"
#include "engine/ui/Color.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>

namespace Engine {

class Runtime;

enum class CameraClearFlags { Color, Depth, Nothing };

// A rectangle in pixels: its bottom-left corner and size.
struct PixelRect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
    bool Contains(glm::vec2 point) const {
        return point.x >= x && point.y >= y && point.x < x + width && point.y < y + height;
    }
};

class Camera final : public Component {
public:
    float fieldOfView = 60.0f;  // vertical, degrees, 1 ... 179
    // On a view narrower than this aspect (width over height), the vertical field of view widens
    // so that the horizontal one stays what fieldOfView gives at this aspect: a portrait scene
    // framed for 9:16 keeps its sides on a 9:21 phone. 0: the vertical field of view holds.
    float minimumAspect = 0.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height in world units
    // The part of the target drawn into, as fractions of its size (0 ... 1).
    struct ViewportRect {
        float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
    } rect;
    CameraClearFlags clearFlags = CameraClearFlags::Color;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    float depth = 0.0f;
    uint32_t cullingMask = 0xFFFFFFFFu;  // bit n draws objects of layer n
    std::shared_ptr<Texture> targetTexture;  // a render target; none draws to the screen
    // The camera game code means by "the main camera" (Camera::Main).
    bool isMain = false;

    // The enabled camera marked isMain, else the first enabled one drawing to the screen; or null.
    // Looks only at the cameras enabled in the hierarchy (a few), not at every component.
    static Camera* Main(Runtime& runtime);

    // The pixels this camera draws into, within its target.
    PixelRect GetPixelRect() const;
    // Width over height of the pixel rectangle.
    float Aspect() const;
    // The vertical field of view drawn with, in degrees: fieldOfView, widened on a view narrower
    // than minimumAspect.
    float EffectiveFieldOfView() const;
    // How many pixels of the target one world unit spans, facing the camera `depth` units in
    // front of it (depths under the near plane count as the near plane); any depth when
    // orthographic.
    float PixelsPerUnitAt(float depth) const;

    // World to view: a right-handed view space looking down -Z (what the renderer feeds OpenGL).
    glm::mat4 ViewMatrix() const;
    // View to clip, OpenGL's -1 ... 1 depth range.
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    // 0 ... 1 across the pixel rectangle; z as for screen points.
    glm::vec3 WorldToViewportPoint(glm::vec3 world) const;
    // The world point `screen.z` units in front of the camera under the pixel (screen.x, screen.y).
    glm::vec3 ScreenToWorldPoint(glm::vec3 screen) const;
    // The ray from the near plane through a pixel, in world space.
    Ray ScreenPointToRay(glm::vec2 screen) const;

    // Keep the runtime's list of enabled cameras that Main looks through.
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec2 TargetSize() const;
};

}  // namespace Engine
