/*
 * Drives an orbiting camera rig with simulated mouse input, one frame at a time, and checks the
 * angle, the zoom offset and the camera's position after each step. Horizontal dragging turns the
 * rig and vertical dragging moves the camera along its view, while the distance variable follows
 * the camera. A release may leave the rig coasting. Presses on a button, a paused clock and a
 * scripted zoom each keep drags from having an effect.
 */
#include "game/core/data/Variable.h"
#include "game/core/input/Swerve.h"
#include "game/progression/camera/CircleCameraController.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

namespace {

using Engine::KeyCode;
using TestSupport::kFrame;

// A rig at the origin with the camera 10 up and 10 back, looking down at 45 degrees; the screen
// is 540 x 960, so a drag of 960 pixels is a rate of 1.
class CircleCameraControllerTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::Input& input = Engine::Input::Of(runtime);
    Engine::LogCapture log{runtime};
    Tolvane::Core::FloatVariable& distance = runtime.Assets().Create<Tolvane::Core::FloatVariable>("CameraDistance");
    Engine::Transform* cameraTransform = nullptr;
    CircleCameraController* controller = nullptr;

    void SetUp() override {
        Engine::GameObject& rig = runtime.CreateGameObject("Rig");
        Engine::GameObject& cameraObject = runtime.CreateGameObject("Camera", &rig.GetTransform());
        cameraTransform = &cameraObject.GetTransform();
        cameraTransform->SetLocalPosition({0.0f, 10.0f, -10.0f});
        cameraTransform->SetLocalEulerAngles({45.0f, 0.0f, 0.0f});
        auto& camera = cameraObject.AddComponent<Engine::Camera>();
        rig.SetActive(false);  // wire first, as a scene builder does, then wake
        auto& swerve = rig.AddComponent<Tolvane::Core::Swerve>();
        controller = &rig.AddComponent<CircleCameraController>();
        controller->targetCamera = &camera;
        controller->swerve = &swerve;
        controller->cameraDistance = &distance;
        rig.SetActive(true);
        runtime.Frame(kFrame);
    }

    // The mouse is moved before the key goes down, so the drag is measured from this point and not
    // from where the last one ended.
    void Press(glm::vec2 at) {
        input.MoveMouse(at);
        input.PressKey(KeyCode::Mouse0);
        runtime.Frame(kFrame);
    }
    void DragTo(glm::vec2 at) {
        input.MoveMouse(at);
        runtime.Frame(kFrame);
    }
    void Release() {
        input.ReleaseKey(KeyCode::Mouse0);
        runtime.Frame(kFrame);
    }
    float RigAngle() const { return controller->GetTransform().EulerAngles().y; }
};

TEST_F(CircleCameraControllerTest, StartsAt270AndAHalfHeightDragTurnsHalfATurnEachWay) {
    EXPECT_FLOAT_EQ(controller->Angle(), 270.0f);
    EXPECT_NEAR(RigAngle(), 270.0f, 1e-3f);

    // 480 of 960 pixels is a rate of 0.5 and turns the rig 90 degrees, so 270 + 90 = 360 wraps to
    // 0.
    Press({100, 500});
    DragTo({580, 500});  // half the screen height to the right
    EXPECT_NEAR(controller->Angle(), 0.0f, 1e-4f);
    Release();
    runtime.Frame(0.5f);  // let any coasting end

    // The angle is read again because coasting after the release may have carried it past 0.
    const float before = controller->Angle();
    Press({580, 500});
    DragTo({100, 500});
    // The remainder keeps the dividend's sign: a turn below 0 reads negative.
    EXPECT_NEAR(controller->Angle(), std::fmod(before - 90.0f, 360.0f), 1e-3f);
}

TEST_F(CircleCameraControllerTest, AHalfHeightDragToTheLeftFrom270Gives180) {
    Press({580, 500});
    DragTo({100, 500});
    EXPECT_NEAR(controller->Angle(), 180.0f, 1e-4f);
}

TEST_F(CircleCameraControllerTest, DraggingUpZoomsBackToTheLimitAndNoFurther) {
    const glm::vec3 initial = cameraTransform->LocalPosition();
    // The view points straight at the rig, about (0, -0.71, 0.71), so moving back along it
    // lengthens the distance by the same amount: from about 14.14 to 24.14 at the limit.
    const glm::vec3 view = cameraTransform->LocalRotation() * glm::vec3{0.0f, 0.0f, 1.0f};  // in the rig's space
    EXPECT_NEAR(distance.Value(), glm::length(initial), 1e-4f);

    // Zoom runs at 10 units per screen height, negative meaning further back, so this drag lands
    // exactly on the limit of -10.
    Press({270, 0});
    DragTo({270, 960});  // a full screen height up
    EXPECT_FLOAT_EQ(controller->ZoomDistance(), -10.0f);
    const glm::vec3 back = cameraTransform->LocalPosition();
    EXPECT_NEAR(glm::distance(back, initial - view * 10.0f), 0.0f, 1e-4f);
    EXPECT_NEAR(distance.Value(), glm::length(back), 1e-4f);
    Release();

    // A second drag upwards starts at -10 and cannot pass it.
    Press({270, 0});
    DragTo({270, 500});
    EXPECT_FLOAT_EQ(controller->ZoomDistance(), -10.0f);
    // The pointer ends 500 pixels below the press point, and the offset follows that distance from
    // its value at the press: -10 + 5.21 = -4.79. The upward part that was held at the limit does
    // not have to be undone first.
    DragTo({270, -500});  // and down again zooms in from there
    EXPECT_NEAR(controller->ZoomDistance(), -10.0f + 500.0f / 960.0f * 10.0f, 1e-4f);
}

TEST_F(CircleCameraControllerTest, ADragThatBeginsOnAButtonDoesNotMoveTheCamera) {
    Engine::GameObject& canvas = runtime.CreateGameObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    Engine::GameObject& button = runtime.CreateGameObject("Button", &canvas.GetTransform());
    button.AddComponent<Engine::RectTransform>().Set({0.5f, 0.0f}, {0.0f, 100.0f}, {200.0f, 100.0f});
    button.AddComponent<Engine::Image>();
    button.AddComponent<Engine::Button>();
    runtime.Frame(kFrame);

    const glm::vec3 position = cameraTransform->Position();
    Press({270, 100});  // on the button
    // The pointer is far off the button by now; where the press began decides, and that holds
    // until the release.
    DragTo({700, 600});
    EXPECT_TRUE(controller->OnUI());
    EXPECT_FLOAT_EQ(controller->Angle(), 270.0f);
    EXPECT_EQ(cameraTransform->Position(), position);
    Release();
    runtime.Frame(0.5f);
    EXPECT_FLOAT_EQ(controller->Angle(), 270.0f);

    // The same drag beginning beside the button turns the rig.
    Press({30, 500});
    DragTo({270, 500});
    EXPECT_FALSE(controller->OnUI());
    EXPECT_NE(controller->Angle(), 270.0f);
}

TEST_F(CircleCameraControllerTest, ADragWhilePausedNeitherMovesNorCoasts) {
    runtime.GetTime().SetTimeScale(0.0f);
    Press({100, 500});
    DragTo({300, 500});
    DragTo({320, 520});
    EXPECT_FLOAT_EQ(controller->Angle(), 270.0f);
    EXPECT_FLOAT_EQ(controller->ZoomDistance(), 0.0f);
    // Releasing at normal speed must not turn movement made during the pause into a drift, so the
    // time scale goes back to 1 while the button is still down.
    runtime.GetTime().SetTimeScale(1.0f);  // resumed before the release
    Release();
    EXPECT_FALSE(controller->Drifting());
    runtime.Frame(kFrame);
    EXPECT_FLOAT_EQ(controller->Angle(), 270.0f);
}

TEST_F(CircleCameraControllerTest, CoastsAtTheLastStepsSpeedAndStopsWithinTheDriftTime) {
    Press({100, 500});
    DragTo({100.0f + 960.0f * 10.0f / 180.0f, 500});  // +10 degrees
    DragTo({100.0f + 960.0f * 12.0f / 180.0f, 500});  // last step: +2 degrees
    EXPECT_NEAR(controller->Angle(), 282.0f, 1e-3f);
    Release();
    EXPECT_TRUE(controller->Drifting());
    // The speed comes from the last step alone: 2 degrees in a frame of one sixtieth of a second
    // is 120 per second. An average over both steps would give 360.
    EXPECT_NEAR(controller->StartDriftSpeed(), 120.0f, 0.05f);

    const float released = controller->Angle();
    float previous = released;
    float previousStep = 1e9f;
    bool stopped = false;
    // 20 frames are about 0.33 s, well over the 0.2 s drift, so the loop is left early once the
    // coasting has ended.
    for (int frame = 0; frame < 20 && !stopped; ++frame) {
        runtime.Frame(kFrame);
        const float step = controller->Angle() - previous;
        EXPECT_GE(step, -1e-4f);
        EXPECT_LE(step, previousStep + 1e-4f);  // slowing down
        previousStep = step;
        previous = controller->Angle();
        stopped = !controller->Drifting();
    }
    EXPECT_TRUE(stopped);
    // Stepping in frames misses the exact 12 by about a degree: twelve steps shrinking evenly from
    // 2 add up to 13, or to 11 if each frame uses its end speed. The tolerance has to allow for
    // both.
    const float coasted = controller->Angle() - released;
    // 120 degrees per second falling linearly to 0 over 0.2 s: about 12 degrees in all.
    EXPECT_NEAR(coasted, 12.0f, 2.5f);
    EXPECT_NEAR(RigAngle(), controller->Angle(), 1e-3f);
    runtime.Frame(kFrame);
    EXPECT_FLOAT_EQ(controller->Angle(), previous);
}

TEST_F(CircleCameraControllerTest, ANewDragEndsCoastingAtOnce) {
    Press({100, 500});
    DragTo({150, 500});
    Release();
    ASSERT_TRUE(controller->Drifting());
    // No drag follows this press; the button going down is enough to end the drift.
    Press({400, 500});
    EXPECT_FALSE(controller->Drifting());
}

// Builds its own runtime because the shared fixture wires a camera. The error has to appear on
// waking, before the first frame runs.
TEST(CircleCameraControllerWithoutCamera, SaysTheCameraIsMissing) {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::LogCapture log{runtime};
    Engine::GameObject& rig = runtime.CreateGameObject("Rig");
    rig.SetActive(false);
    auto& swerve = rig.AddComponent<Tolvane::Core::Swerve>();
    auto& controller = rig.AddComponent<CircleCameraController>();
    controller.swerve = &swerve;
    rig.SetActive(true);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Camera missing."));
    runtime.Frame(kFrame);  // and nothing breaks
    EXPECT_EQ(controller.CamTransform(), nullptr);
}

}  // namespace

namespace {

TEST_F(CircleCameraControllerTest, AScriptedZoomMovesFiveUnitsAlongTheViewAndBlocksDrags) {
    const glm::vec3 start = cameraTransform->Position();
    const glm::vec3 forward = cameraTransform->Forward();
    controller->ZoomOut();
    EXPECT_TRUE(controller->ZoomingOut());
    Press({100, 500});
    // 300 pixels would turn the rig 56.25 degrees if the drag were accepted.
    DragTo({400, 500});
    EXPECT_FLOAT_EQ(controller->Angle(), 270.0f) << "drags wait for the scripted move";
    Release();
    TestSupport::RunUntil(runtime, [&] { return !controller->ZoomingOut(); }, 4.0f);
    // RunUntil also returns when the 4 seconds are up, so the end of the move is checked
    // separately.
    EXPECT_FALSE(controller->ZoomingOut());
    EXPECT_NEAR(glm::distance(cameraTransform->Position(), start - forward * 5.0f), 0.0f, 1e-3f);
    EXPECT_NEAR(distance.Value(), glm::length(cameraTransform->LocalPosition()), 1e-4f);
    EXPECT_FLOAT_EQ(controller->ZoomDistance(), 0.0f) << "the zoom offset is left alone";
}

}  // namespace
