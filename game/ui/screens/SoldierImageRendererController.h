#pragma once
// Shows one soldier model as the picture of the new-soldier screens: the models stand in front
// of a camera that draws into the texture a screen's image shows. At most one model is shown at
// a time; the screen that showed it releases it with CloseShow.

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/GameObject.h"

#include <cstdint>
#include <vector>

class SoldierImageRendererController final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Designer values: one model per soldier level (index = level - 1), the camera that renders
    // them and the container of the models.
    std::vector<Engine::Ref<Engine::GameObject>> soldiers;
    Engine::Ref<Engine::GameObject> _camera;
    Engine::Ref<Engine::GameObject> soldierParent;

    // Activates model `soldierIndex`, the camera and the container. Changes nothing, with an error
    // line, while another model is shown ("There is already showing another soldier.") or for an
    // index outside `soldiers` ("There is no soldier index to show.").
    void ShowSoldier(int32_t soldierIndex);
    // Deactivates the shown model, the camera and the container; "Already no soldiers are shown."
    // (error) when none is shown.
    void CloseShow();

    // Index of the model shown, -1 for none.
    int32_t SoldierIndexShown() const { return soldierIndexShown; }

private:
    int32_t soldierIndexShown = -1;
};
