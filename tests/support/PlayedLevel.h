#pragma once
// A level scene that a test plays as a player would: the whole game, headless, loaded from a save
// record, with the controls a player presses and the parts a test looks at.
//
//   TestSupport::PlayedLevel level{record};
//   level.StartWave();
//   level.TapBattlefield();

#include "content/DayFlowControls.h"
#include "content/battle/BattleAssets.h"

#include "game/core/save/SettingsKeys.h"
#include "game/enemies/Zombie.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

#include "support/HeadlessGame.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace TestSupport {

class PlayedLevel {
public:
    // `savedPlaytime`: seconds of play the settings store reports from earlier runs.
    explicit PlayedLevel(const SaveData& record = SaveData{}, float savedPlaytime = 0.0f) : game{record} {
        game.Runtime().Settings().SetFloat(Tolvane::Core::SettingsKeys::TotalPlaytime, savedPlaytime);
        game.LoadLevel();
    }
    virtual ~PlayedLevel() = default;

    // The level's one component of type T (inactive ones included); throws when there is none.
    template <class T>
    T& One() {
        T* found = game.Runtime().FindObjectOfType<T>(true);
        if (!found) throw std::logic_error("nothing of the kind in the level");
        return *found;
    }
    // The button called `name`, inside an object called `within` when that is given.
    Engine::Button& ButtonNamed(const std::string& name, const std::string& within = {}) {
        for (Engine::Button* button : game.Runtime().FindObjectsOfType<Engine::Button>(true)) {
            if (button->GetGameObject().Name() != name) continue;
            const Engine::Transform* up = &button->GetTransform();
            while (up && !within.empty() && up->GetGameObject().Name() != within) up = up->Parent();
            if (up) return *button;
        }
        throw std::logic_error("no button " + name);
    }
    // Presses the start control.
    void StartWave() { One<Content::DayFlowControls>().startWaveButton->Press(); }
    // A tap on the battlefield, clear of the HUD.
    void TapBattlefield() {
        Engine::Input& input = Engine::Input::Of(game.Runtime());
        input.MoveMouse({270.0f, 380.0f});
        input.PressKey(Engine::KeyCode::Mouse0);
        game.RunFor(1.0f / 60.0f);
        input.ReleaseKey(Engine::KeyCode::Mouse0);
        game.RunFor(0.1f);
    }
    std::vector<Zombie*> Zombies() { return game.Assets().battle->zombieSet->Items; }

    HeadlessGame game;
};

}  // namespace TestSupport
