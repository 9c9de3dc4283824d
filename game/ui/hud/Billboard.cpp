/*
 * Keeps a label in the shared set while enabled, and turns it on request.
 */
#include "game/ui/hud/Billboard.h"

#include "game/ui/hud/BillboardRuntimeSet.h"

void Billboard::OnEnable() {
    if (set) set->Add(this);
}

void Billboard::OnDisable() {
    if (set) set->Remove(this);
}

void Billboard::LookAt(Engine::Transform& cameraTransform) {
    Engine::Transform& own = transform();
    // The target is offset from the label itself, so only the camera's rotation matters, not its
    // position.
    own.LookAt(own.Position() + cameraTransform.Rotation() * glm::vec3{0.0f, 0.0f, -1.0f}, cameraTransform.Up());
}
