#pragma once
// The base of camera controllers: the controlled camera and its transform. Without a camera it
// writes "Camera missing." when created, and its subclasses must not be asked to move it.

#include "game/core/TolvaneBehaviour.h"

#include "engine/render/Camera.h"

class CameraController : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer-set: the controlled camera.
    Engine::Camera* targetCamera = nullptr;

    Engine::Camera* Camera() const { return targetCamera; }
    Engine::Transform* CamTransform() const { return cameraTransform.Get(); }

    void Awake() override;
    virtual void ZoomOut() = 0;
    virtual void ZoomIn() = 0;

protected:
    Engine::Ref<Engine::Transform> cameraTransform;
};
