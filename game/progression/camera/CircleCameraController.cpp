/*
 * Turns swerve drags into rotation of the rig and zoom of the camera. Awake records the camera's
 * rest position and view direction before it attaches the swerve handlers. The start of a drag
 * stores anchors, accepted steps compute angle and zoom from them, and the release may start a
 * drift that Update then plays out. Scripted zooms move the camera by a tween instead and hold off
 * drag steps through zoomingOut.
 */
#include "game/progression/camera/CircleCameraController.h"

#include "game/tweening/TolTween.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/EventSystem.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPausedTimeScale = 0.1f;
constexpr float kScriptedZoomUnits = 5.0f;
constexpr float kScriptedZoomSeconds = 3.0f;
}  // namespace

void CircleCameraController::Awake() {
    CameraController::Awake();
    if (!swerve) {
        Engine::Log::Error(*this, "Swerve missing.");
        return;
    }
    // A drag over the full screen height is a rate of 1.
    swerve->Size = static_cast<float>(GetRuntime().GetScreen().height);
    Initialize();
    swerve->OnStart.Add(*this, &CircleCameraController::OnSwerveStart);
    swerve->OnSwerve.Add(*this, &CircleCameraController::OnSwerveStep);
    swerve->OnRelease.Add(*this, &CircleCameraController::OnSwerveRelease);
}

void CircleCameraController::Initialize() {
    Engine::Transform* camera = CamTransform();
    if (!camera) return;
    // The rotation is local, so this is the view direction in the rig's space and stays valid
    // while the rig turns.
    direction = camera->LocalRotation() * glm::vec3{0.0f, 0.0f, 1.0f};
    initialCameraPosition = camera->LocalPosition();
}

void CircleCameraController::Start() {
    if (CamTransform() && swerve) {
        ApplyZoom(swerve->YRate());
        PublishDistance();
    }
    if (!lockYAxis) TurnRig();
}

bool CircleCameraController::Paused() const { return GetRuntime().GetTime().TimeScale() < kPausedTimeScale; }

void CircleCameraController::TurnRig() { transform().SetRotation(Engine::Rotation::FromEuler({0.0f, angle, 0.0f})); }

void CircleCameraController::ApplyZoom(float yRate) {
    Engine::Transform* camera = CamTransform();
    if (!camera) return;
    // The offset starts from the drag's anchor, not from the previous step: anchor 2 and rate 0.5
    // at speed 10 give 2 - 5 = -3. std::clamp needs cameraBackwardRange to be no greater than
    // cameraForwardRange.
    zoomDistance = std::clamp(anchorDistance - yRate * cameraZoomSpeed, cameraBackwardRange, cameraForwardRange);
    camera->SetLocalPosition(initialCameraPosition + direction * zoomDistance);
}

void CircleCameraController::PublishDistance() {
    Engine::Transform* camera = CamTransform();
    if (!camera || !cameraDistance) return;
    cameraDistance->SetValue(glm::length(camera->LocalPosition()));
}

void CircleCameraController::OnSwerveStart() {
    // Kept for the whole drag: one that begins while paused stays ignored even if the game resumes
    // before the release.
    pausedOnStart = Paused();
    if (pausedOnStart) return;
    if (!lockYAxis) anchorAngle = angle;
    // A new press stops a coasting rig even when it lands on the UI, since onUI is only set below.
    drift = false;
    anchorDistance = zoomDistance;
    const Engine::EventSystem& events = Engine::EventSystem::Of(GetRuntime());
    onUI = events.IsPointerOverGameObject() || events.CurrentSelectedGameObject() != nullptr;
    OnSwerveStep();
}

void CircleCameraController::OnSwerveStep() {
    pausedOnSwerve = Paused();
    if (pausedOnStart || Paused() || zoomingOut || onUI) return;
    swerving = true;
    // Stored before the turn so that the release can compare the two angles. With lockYAxis they
    // stay equal, the speed is 0 and no drift starts.
    lastAngle = angle;
    ApplyZoom(swerve->YRate());
    if (!lockYAxis) {
        // From anchor 270, a rate of 0.75 gives 405, which fmod brings to 45. A negative sum stays
        // negative.
        angle = std::fmod(anchorAngle + swerve->XRate() * 180.0f, 360.0f);
        TurnRig();
    }
    PublishDistance();
}

void CircleCameraController::OnSwerveRelease() {
    if (pausedOnStart || pausedOnSwerve || Paused() || !swerving) return;
    swerving = false;
    const float frame = GetRuntime().GetTime().DeltaTime();
    startDriftSpeed = frame > 0.0f ? (angle - lastAngle) / frame : 0.0f;
    if (startDriftSpeed != 0.0f) {
        drift = true;
        driftStartTime = static_cast<float>(GetRuntime().GetTime().TimeSinceStart());
    }
}

void CircleCameraController::Update() {
    if (!drift) return;
    const Engine::Time& time = GetRuntime().GetTime();
    const float now = static_cast<float>(time.TimeSinceStart());
    // Falls from 1 at the release to 0 at totalDriftTime: with 0.2 s, a start speed of 150 degrees
    // per second is down to 75 after 0.1 s.
    const float slowing = 1.0f - (now - driftStartTime) / totalDriftTime;
    angle = std::fmod(angle + startDriftSpeed * time.DeltaTime() * slowing, 360.0f);
    TurnRig();
    if (now > driftStartTime + totalDriftTime) drift = false;
}

void CircleCameraController::ScriptedZoom(float units) {
    Engine::Transform* camera = CamTransform();
    if (!camera) return;
    // Set for zooming in as well as out; it stays set until the tween's completion callback clears
    // it.
    zoomingOut = true;
    const glm::vec3 target = camera->Position() + camera->Forward() * units;
    // Held weakly: the tween may outlive the camera or this controller when the scene unloads.
    const Engine::Ref<Engine::Transform> cameraRef{camera};
    const Engine::Ref<CircleCameraController> self{this};
    Tolvane::Tweening::TolTween::To(
        GetRuntime(), [cameraRef] { return cameraRef ? cameraRef->Position() : glm::vec3{0.0f}; },
        [cameraRef, self](glm::vec3 position) {
            if (!cameraRef) return;
            cameraRef->SetPosition(position);
            if (self) self->PublishDistance();
        },
        target, kScriptedZoomSeconds)
        ->OnComplete([self] {
            if (self) self->zoomingOut = false;
        });
}

void CircleCameraController::ZoomOut() { ScriptedZoom(-kScriptedZoomUnits); }

void CircleCameraController::ZoomIn() { ScriptedZoom(kScriptedZoomUnits); }
