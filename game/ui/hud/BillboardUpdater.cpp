#include "game/ui/hud/BillboardUpdater.h"

#include "game/ui/hud/Billboard.h"
#include "game/ui/hud/BillboardRuntimeSet.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

void BillboardUpdater::Awake() {
    if (cameraTransform) return;
    if (auto* camera = GetRuntime().FindObjectOfType<Engine::Camera>()) cameraTransform = &camera->GetTransform();
}

void BillboardUpdater::Update() {
    if (!set || !cameraTransform) return;
    // A billboard may leave the set when it is turned (a label released by its animation).
    const std::vector<Billboard*> billboards = set->Items;
    for (Billboard* billboard : billboards) billboard->LookAt(*cameraTransform);
}
