#pragma once
// The game, headless, brought to one of its screens or moments (a ShowcaseState) on one screen
// shape: for the gallery's pictures and the layout tests. It starts from the state's save record
// in a data folder of its own, with the desktop advert host and its overlay, loads the level, and
// plays as a player would (pressing the level's own buttons) until the state is reached.
//
//     Content::ShowcaseGame game{state, {"540x1170", 540, 1170}, folder};
//     std::string error;
//     if (!game.Reach(error)) ...
//     game.SetShape(other);  // the same moment on another screen, as a resized window
//
// The folder is emptied at the start and removed with the game.

#include "content/GameAssets.h"
#include "content/showcase/ScreenShape.h"

#include "engine/core/Runtime.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Engine {
class Button;
}

namespace Content {

struct ShowcaseState;

class ShowcaseGame {
public:
    // Sets the game up; throws std::runtime_error when its save file cannot be written and
    // DesignerDataError on bad game data.
    ShowcaseGame(const ShowcaseState& state, const ScreenShape& shape, std::filesystem::path folder);
    ~ShowcaseGame();
    ShowcaseGame(const ShowcaseGame&) = delete;
    ShowcaseGame& operator=(const ShowcaseGame&) = delete;

    // Loads the level and plays until the state is reached; false, with what was waited for in
    // `error`, when it is not.
    bool Reach(std::string& error);
    // The screen becomes `shape`, as when a window is resized; the layout follows at the next frame.
    void SetShape(const ScreenShape& shape);

    Engine::Runtime& Runtime() { return *runtime; }
    const GameAssets& Assets() const { return *assets; }

    // --- for the states' ways there --------------------------------------------------------------
    // Frames of 1/60 s (or `step`) until `done` holds, at most `seconds`; false, remembering
    // `what` as the reason, when it never held.
    bool Wait(const std::function<bool()>& done, float seconds, const std::string& what, float step = 1.0f / 60.0f);
    void RunFor(float seconds, float step = 1.0f / 60.0f);
    // Presses the active button named `name` as a tap would; false (with the reason) when there
    // is none or it is not interactable.
    bool Press(const std::string& name);
    Engine::Button* ButtonNamed(const std::string& name) const;
    template <class T>
    T* Find(bool includeInactive = false) const {
        return runtime->FindObjectOfType<T>(includeInactive);
    }

private:
    const ShowcaseState& state;
    std::filesystem::path folder;
    std::unique_ptr<Engine::Runtime> runtime;
    std::optional<GameAssets> assets;
    std::string failure;
};

}  // namespace Content
