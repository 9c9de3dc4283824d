/*
 * Checks how a camera maps between world, viewport and screen, and how the runtime chooses its
 * main camera. The tests place the camera, set the screen size on a runtime that needs no window,
 * and compare projected points with values worked out from the geometry or with the result of the
 * inverse mapping. The screen and the camera's fields may change between calls, and later results
 * are expected to follow them. The main camera is looked up again after each change of enabling,
 * marking or lifetime.
 */
#include "engine/render/Camera.h"

#include "engine/core/Transform.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <string>

namespace {

// The runtime is declared before the camera because members are initialised in that order and the
// camera is created from it. The tests begin with a 540 x 960 screen, whose centre is (270, 480).
class CameraTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::Camera& camera = runtime.CreateGameObject("Camera").AddComponent<Engine::Camera>();
};

// Unrotated, the camera looks along +Z, and z of a screen point is the depth in world units: from
// z = -10 the origin is 10 ahead. Screen y grows upwards.
TEST_F(CameraTest, WorldToScreenFollowsTheEnginesAxes) {
    camera.GetTransform().SetPosition({0, 0, -10});
    const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 0}).x, 270.0f) << "+X is to the right";
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 0}).y, 480.0f) << "+Y is up";
    EXPECT_LT(camera.WorldToScreenPoint({0, 0, -20}).z, 0.0f) << "behind the camera";

    // Turned by +90 about Y the camera looks along +X.
    camera.GetTransform().SetPosition({0, 0, 0});
    camera.GetTransform().SetEulerAngles({0, 90, 0});
    const glm::vec3 ahead = camera.WorldToScreenPoint({5, 0, 0});
    EXPECT_NEAR(ahead.x, 270.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 5.0f, 1e-4f);
}

// The depth kept in the screen point's z is what lets ScreenToWorldPoint find the one original
// point. A ray gets only x and y, so just its direction can be compared; a dot product above
// 0.99999 allows about a quarter of a degree.
TEST_F(CameraTest, ScreenPointsAndRaysRoundTripHeadless) {
    camera.GetTransform().SetPosition({3, 8, -12});
    camera.GetTransform().SetEulerAngles({30, 20, 0});
    runtime.GetScreen() = {1080, 1920, 320.0f};
    const glm::vec3 world{1.5f, 0.5f, 2.0f};
    const glm::vec3 screen = camera.WorldToScreenPoint(world);
    const glm::vec3 back = camera.ScreenToWorldPoint(screen);
    EXPECT_NEAR(glm::distance(back, world), 0.0f, 1e-3f);

    const Engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    const glm::vec3 toWorld = glm::normalize(world - ray.origin);
    EXPECT_GT(glm::dot(toWorld, ray.direction), 0.99999f);

    const Engine::Ray centre = camera.ScreenPointToRay({540, 960});
    EXPECT_GT(glm::dot(centre.direction, camera.GetTransform().Forward()), 0.99999f);
}

// The viewport is given in fractions of the target: on 540 x 960, x = 0.5 starts at pixel 270.
// With a render texture the aspect comes from the texture, 256 / 128 = 2, and no longer from the
// screen.
TEST_F(CameraTest, TheViewportAndATargetTextureSetThePixelRectangle) {
    camera.rect = {0.5f, 0.0f, 0.5f, 0.5f};
    const Engine::PixelRect half = camera.GetPixelRect();
    EXPECT_FLOAT_EQ(half.x, 270.0f);
    EXPECT_FLOAT_EQ(half.width, 270.0f);
    EXPECT_FLOAT_EQ(half.height, 480.0f);
    camera.rect = {};
    camera.targetTexture = Engine::Texture::CreateRenderTarget(256, 128);
    EXPECT_FLOAT_EQ(camera.Aspect(), 2.0f);
}

// Projects both ends of a one-unit line along the camera's own up axis and takes their distance in
// pixels as the reference. For 60 degrees, depth 10 and height 960 that is 960 / (2 * 10 * tan
// 30), about 83 pixels. The camera is turned so that mixing up world and camera axes would show.
TEST_F(CameraTest, PixelsPerUnitAreWhatAUnitFacingTheCameraSpansOnScreen) {
    camera.GetTransform().SetPosition({2, 5, -7});
    camera.GetTransform().SetEulerAngles({25, -40, 0});
    const struct {
        float fieldOfView;
        float depth;
        int screenHeight;
        bool orthographic;
    } cases[] = {{60, 10, 960, false}, {55, 32, 960, false}, {40, 4, 256, false}, {60, 10, 2340, false},
                 {60, 3, 960, true}, {60, 30, 960, true}};
    for (const auto& c : cases) {
        runtime.GetScreen() = {540, c.screenHeight, 160.0f};
        camera.fieldOfView = c.fieldOfView;
        camera.orthographic = c.orthographic;
        const Engine::Transform& eye = camera.GetTransform();
        const glm::vec3 at = eye.Position() + eye.Forward() * c.depth;
        const float spanned = camera.WorldToScreenPoint(at + eye.Up() * 0.5f).y - camera.WorldToScreenPoint(at - eye.Up() * 0.5f).y;
        EXPECT_NEAR(camera.PixelsPerUnitAt(c.depth), spanned, spanned * 1e-3f)
            << "field of view " << c.fieldOfView << ", depth " << c.depth << ", height " << c.screenHeight;
    }
    camera.orthographic = false;
    // Pixels per unit grow without limit as the depth nears zero, so depths are held at the near
    // plane.
    EXPECT_FLOAT_EQ(camera.PixelsPerUnitAt(0.0f), camera.PixelsPerUnitAt(camera.nearClipPlane)) << "not infinite at the eye";
}

// An unmarked camera that draws into a texture is passed over, but marking it as main outweighs
// that. Being marked does not help once it is disabled.
TEST_F(CameraTest, MainIsTheMarkedCameraElseTheFirstDrawingToTheScreen) {
    auto& second = runtime.CreateGameObject("Second").AddComponent<Engine::Camera>();
    camera.targetTexture = Engine::Texture::CreateRenderTarget(64, 64);
    EXPECT_EQ(Engine::Camera::Main(runtime), &second);
    camera.isMain = true;
    EXPECT_EQ(Engine::Camera::Main(runtime), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Engine::Camera::Main(runtime), &second);
}

// The choice goes by order of creation, not by order of enabling, and with no usable camera left
// the result is null.
TEST_F(CameraTest, MainFollowsCamerasComingAndGoing) {
    auto& second = runtime.CreateGameObject("Second").AddComponent<Engine::Camera>();
    EXPECT_EQ(Engine::Camera::Main(runtime), &camera) << "the first made, though both were enabled";
    camera.SetEnabled(false);
    camera.SetEnabled(true);
    EXPECT_EQ(Engine::Camera::Main(runtime), &camera) << "enabled again, it is still the first made";
    camera.GetGameObject().SetActive(false);
    EXPECT_EQ(Engine::Camera::Main(runtime), &second) << "an inactive object's camera does not count";
    second.isMain = true;
    camera.GetGameObject().SetActive(true);
    EXPECT_EQ(Engine::Camera::Main(runtime), &second) << "the marked one wins over the first made";
    runtime.DestroyImmediate(second.GetGameObject());
    EXPECT_EQ(Engine::Camera::Main(runtime), &camera) << "a destroyed camera is forgotten";
    camera.SetEnabled(false);
    EXPECT_EQ(Engine::Camera::Main(runtime), nullptr);
}

// The field of view is vertical, so a narrower screen would cut off the sides. Below the minimum
// aspect the angle widens to keep the width: at 540 x 1170 the aspect is 0.4615, and 55 degrees
// becomes about 64.8.
TEST_F(CameraTest, AMinimumAspectKeepsTheSidesInViewOnNarrowerScreens) {
    camera.fieldOfView = 55.0f;
    camera.minimumAspect = 9.0f / 16.0f;
    camera.GetTransform().SetPosition({0, 0, -10});
    // A point at the right edge of the view on a 9:16 screen.
    runtime.GetScreen() = {540, 960, 160.0f};
    // Half the view's height at depth 10 is 10 * tan(27.5) = 5.21, and 9/16 of it gives the half
    // width, about 2.93.
    const float edge = 10.0f * std::tan(glm::radians(27.5f)) * 9.0f / 16.0f;
    EXPECT_NEAR(camera.WorldToViewportPoint({edge, 0, 0}).x, 1.0f, 1e-4f);
    EXPECT_FLOAT_EQ(camera.EffectiveFieldOfView(), 55.0f);
    struct Case {
        int width, height;
        bool widened;
    };
    // The aspects are 0.46, 0.43, 0.75 and exactly 9/16; the last must not widen. At 768 x 1024
    // the half width is 3.90, which puts the edge point at viewport x = 0.875.
    for (const Case c : {Case{540, 1170, true}, Case{540, 1260, true}, Case{768, 1024, false}, Case{1080, 1920, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        runtime.GetScreen() = {c.width, c.height, 160.0f};
        EXPECT_EQ(camera.EffectiveFieldOfView() > 55.0f + 1e-3f, c.widened);
        // A narrower screen still shows the 9:16 edge at its own edge; a wider one shows more.
        const float x = camera.WorldToViewportPoint({edge, 0, 0}).x;
        if (c.widened) EXPECT_NEAR(x, 1.0f, 1e-4f);
        else EXPECT_LE(x, 1.0f + 1e-4f);
        const glm::vec3 back = camera.ScreenToWorldPoint(camera.WorldToScreenPoint({edge, 2.0f, 0.0f}));
        EXPECT_NEAR(glm::distance(back, glm::vec3{edge, 2.0f, 0.0f}), 0.0f, 1e-3f) << "rays follow the same view";
    }
}

}  // namespace
