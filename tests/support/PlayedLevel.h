#pragma once
// A level scene that a test plays as a player would: the whole game, headless, loaded from a save
// record, with the controls a player presses and the parts a test looks at.
//
//   TestSupport::PlayedLevel level{record};
//   level.StartWave();
//   level.TapBattlefield();
//   EXPECT_TRUE(level.Tap("BuySoldier"));
//
// A player's presses go through Tap: a finger on a control that is showing and reachable, down and
// up through Input and the EventSystem, never a call of the control's handler.

#include "content/DayFlowControls.h"
#include "content/battle/BattleAssets.h"

#include "game/core/save/SettingsKeys.h"
#include "game/enemies/Zombie.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

#include "support/HeadlessGame.h"
#include "support/Tap.h"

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
        const std::vector<Engine::Button*> found = ButtonsNamed(name, within);
        if (found.empty()) throw std::logic_error("no button " + name);
        return *found.front();
    }
    std::vector<Engine::Button*> ButtonsNamed(const std::string& name, const std::string& within = {}) {
        std::vector<Engine::Button*> found;
        for (Engine::Button* button : game.Runtime().FindObjectsOfType<Engine::Button>(true)) {
            if (button->GetGameObject().Name() != name) continue;
            const Engine::Transform* up = &button->GetTransform();
            while (up && !within.empty() && up->GetGameObject().Name() != within) up = up->Parent();
            if (up) found.push_back(button);
        }
        return found;
    }
    // A player's tap (support/Tap.h); false, with nothing pressed, when a tap cannot reach the
    // control now, and when the control never took the click.
    bool Tap(Engine::GameObject& control) { return TestSupport::Tap(game.Runtime(), control); }
    bool Tap(Engine::Button& button) { return TestSupport::Tap(game.Runtime(), button); }
    // A tap on the button called `name` (inside an object called `within` when that is given) that
    // a tap reaches now; false when none does.
    bool Tap(const std::string& name, const std::string& within = {}) {
        for (Engine::Button* button : ButtonsNamed(name, within))
            if (Reachable(*button)) return Tap(*button);
        return false;
    }
    bool Reachable(const Engine::Button& button) { return TestSupport::Reachable(game.Runtime(), button); }
    // Plays on until a tap reaches `button`, as a player waits for a screen to settle; whether one
    // does within `seconds`.
    bool WaitUntilReachable(const Engine::Button& button, float seconds = 2.0f) {
        return game.RunUntil([&] { return Reachable(button); }, seconds);
    }
    // Plays on until a tap reaches `button`, as a player waits for a screen to settle, then taps it.
    bool TapOnceShowing(Engine::Button& button, float seconds = 2.0f) {
        return TestSupport::TapOnceShowing(game.Runtime(), button, seconds);
    }
    // Taps the start control once it shows; false when it does not.
    bool StartWave() { return TestSupport::TapStartWave(game.Runtime()); }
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
