#pragma once
// Turns every active billboard towards the main camera, once per frame.

#include "game/core/TolvaneBehaviour.h"

class BillboardRuntimeSet;

class BillboardUpdater final : public Tolvane::Core::TolvaneBehaviour {
public:
    BillboardRuntimeSet* set = nullptr;              // designer-set
    Engine::Transform* cameraTransform = nullptr;    // the main camera's; found when created if unset

    void Awake() override;
    void Update() override;
};
