#pragma once
// A world-space label that keeps facing the camera: it takes the camera's orientation.

#include "game/core/TolvaneBehaviour.h"

class BillboardRuntimeSet;

class Billboard final : public Tolvane::Core::TolvaneBehaviour {
public:
    BillboardRuntimeSet* set = nullptr;  // designer-set

    void OnEnable() override;
    void OnDisable() override;
    // Looks at its position + the camera's backward direction, with the camera's up as up.
    void LookAt(Engine::Transform& cameraTransform);
};
