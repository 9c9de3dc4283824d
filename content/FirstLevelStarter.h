#pragma once
// Loads the first level after boot, when the process starts in a scene that is not a level.
// The advert front takes this over once it exists; until then this stands in its place.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/boot/SceneManager.h"

namespace Content {

class FirstLevelStarter : public Tolvane::Core::TolvaneBehaviour {
public:
    Tolvane::Core::SceneManager* sceneManager = nullptr;

    void Awake() override;
    void OnEnable() override;

private:
    Engine::Routine WaitThenLoadFirstLevel();
};

}  // namespace Content
