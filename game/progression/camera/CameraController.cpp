/*
 * Caches the controlled camera's transform, or logs an error and leaves it empty.
 */
#include "game/progression/camera/CameraController.h"

#include "engine/core/Log.h"

void CameraController::Awake() {
    if (!targetCamera) {
        Engine::Log::Error(*this, "Camera missing.");
        return;
    }
    cameraTransform = targetCamera->GetTransform();
}
