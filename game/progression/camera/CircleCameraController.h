#pragma once
// The battle camera: a rig at the battlefield's centre with the camera as its child. A
// horizontal drag turns the rig about the vertical axis (a drag across the full screen height
// turns it 180 degrees), a vertical drag moves the camera along its view within
// [cameraBackwardRange, cameraForwardRange] (10 units per screen height); letting go during a
// turn coasts for totalDriftTime seconds, slowing linearly to a stop. Drags that begin over the
// UI, while the game is paused (time scale below 0.1) or during a scripted zoom are ignored.
// The camera's distance from the rig is published in cameraDistance for the fog.

#include "game/core/data/Variable.h"
#include "game/core/input/Swerve.h"
#include "game/progression/camera/CameraController.h"

#include <glm/vec3.hpp>

class CircleCameraController final : public CameraController {
public:
    // Designer-set.
    bool lockYAxis = false;
    Tolvane::Core::FloatVariable* cameraDistance = nullptr;
    Tolvane::Core::Swerve* swerve = nullptr;
    float cameraForwardRange = 10.0f;
    float cameraBackwardRange = -10.0f;
    float cameraZoomSpeed = 10.0f;
    float totalDriftTime = 0.2f;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Scripted moves with the game's tweens: the camera 5 units back (out) or forward (in) along
    // its view over 3 s; drags are ignored meanwhile. They leave the zoom offset as it was.
    void ZoomOut() override;
    void ZoomIn() override;

    // The state, for the fog, the HUD and tests.
    float Angle() const { return angle; }
    float ZoomDistance() const { return zoomDistance; }
    bool Drifting() const { return drift; }
    float StartDriftSpeed() const { return startDriftSpeed; }
    bool Swerving() const { return swerving; }
    bool ZoomingOut() const { return zoomingOut; }
    bool OnUI() const { return onUI; }


private:
    void Initialize();
    void OnSwerveStart();
    void OnSwerveStep();
    void OnSwerveRelease();
    void ApplyZoom(float yRate);
    void PublishDistance();
    void TurnRig();
    bool Paused() const;
    void ScriptedZoom(float units);

    bool zoomingOut = false;
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
    glm::vec3 initialCameraPosition{0.0f};
    float lastAngle = 270.0f;
    float startDriftSpeed = 0.0f;
    bool drift = false;
    float driftStartTime = 0.0f;
    float zoomDistance = 0.0f;
    float anchorDistance = 0.0f;
    bool onUI = false;
    float anchorAngle = 0.0f;
    float angle = 270.0f;
    bool swerving = false;
    bool pausedOnStart = false;
    bool pausedOnSwerve = false;
};
