/*
 * Builds a game from a state's save record, then steps it by hand, frame by frame, until the
 * wanted moment stands. The constructor prepares folder, runtime, screen, record, network and
 * adverts before it sets up the game itself. Reach waits for the level, hands the game to the
 * state's own function and lets the picture settle. Wait and Press leave the reason for a failure
 * in `failure`, which Reach turns into its error text.
 */
#include "content/showcase/ShowcaseGame.h"

#include "content/Game.h"
#include "content/showcase/ShowcaseState.h"
#include "content/showcase/StartingRecord.h"

#include "game/core/boot/GameState.h"
#include "game/core/save/SettingsKeys.h"

#include "engine/java/AdOverlay.h"
#include "engine/java/DesktopAdHost.h"
#include "engine/net/Network.h"
#include "engine/ui/Button.h"

#include <stdexcept>
#include <system_error>

namespace Content {

namespace {

SaveData WithTutorialPassed(SaveData record) {
    for (bool SaveData::*flag : {&SaveData::StartTutorialPassed, &SaveData::SoldierBuyingTutorialPassed,
                                 &SaveData::OpenUpgradePanelTutorialPassed, &SaveData::UpgradeBaseHealthTutorialPassed,
                                 &SaveData::CloseBaseUpgradesPanelTutorialPassed})
        record.*flag = true;
    return record;
}

}  // namespace

ShowcaseGame::ShowcaseGame(const ShowcaseState& shown, const ScreenShape& shape, std::filesystem::path where)
    : state(shown), folder(std::move(where)) {
    // A folder that is missing or cannot be emptied is passed over here, but failing to create it
    // throws.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    Engine::RuntimeSettings settings;
    settings.dataDirectory = folder;
    settings.consoleLog = false;
    settings.screenWidth = shape.width;
    settings.screenHeight = shape.height;
    runtime = std::make_unique<Engine::Runtime>(settings);
    // The settings carry no insets, so the notch and gesture bar reach the screen through this
    // call.
    shape.ApplyTo(*runtime);
    std::string error;
    if (!StartFromRecord(*runtime, state.tutorial ? state.record : WithTutorialPassed(state.record), error))
        throw std::runtime_error("cannot start the game from its record: " + error);
    runtime->Settings().SetFloat(Tolvane::Core::SettingsKeys::TotalPlaytime, state.savedPlaytime);
    Engine::Network::SetOffline(*runtime, state.offline);
    Engine::DesktopAdHost::Configure(*runtime, Engine::DesktopAdverts::On);
    Engine::AdOverlay::Install(*runtime);
    assets.emplace(SetUpGame(*runtime));
}

ShowcaseGame::~ShowcaseGame() {
    // Both go before the folder does; left to the members' own destruction, the runtime would
    // still be alive while its data directory is deleted.
    assets.reset();
    runtime.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

bool ShowcaseGame::Reach(std::string& error) {
    using Tolvane::Core::GameState;
    const auto started = [this] {
        const GameState now = assets->gameState.Value();
        return now == GameState::IN_GAME || now == GameState::PAUSED;
    };
    bool reached = Wait(started, 10.0f, "the level's start");
    if (reached) {
        RunFor(0.1f);  // past the first frame, which hides the panels that start hidden
        // A state without a function of its own is reached as soon as the level runs.
        reached = !state.reach || state.reach(*this);
    }
    // Whatever eases in (a card popping up, a label fading) settles.
    if (reached) RunFor(state.settleSeconds);
    error = reached ? std::string{} : "did not reach " + state.name + ": waited in vain for " + failure;
    return reached;
}

void ShowcaseGame::SetShape(const ScreenShape& shape) { shape.ApplyTo(*runtime); }

bool ShowcaseGame::Wait(const std::function<bool()>& done, float seconds, const std::string& what, float step) {
    // Tests before each frame and once more after the last. With `seconds` at 0 no frame runs and
    // `done` is tested once, which the states use as a null check that records a reason.
    for (float elapsed = 0.0f; elapsed < seconds; elapsed += step) {
        if (done()) return true;
        runtime->Frame(step);
    }
    if (done()) return true;
    failure = what;
    return false;
}

void ShowcaseGame::RunFor(float seconds, float step) {
    // A part step costs a whole frame: 0.04 s at 1/60 s takes three.
    for (float elapsed = 0.0f; elapsed < seconds; elapsed += step) runtime->Frame(step);
}

Engine::Button* ShowcaseGame::ButtonNamed(const std::string& name) const {
    for (Engine::Button* button : runtime->FindObjectsOfType<Engine::Button>())
        if (button->GetGameObject().Name() == name) return button;
    return nullptr;
}

bool ShowcaseGame::Press(const std::string& name) {
    Engine::Button* button = ButtonNamed(name);
    if (!button || !button->IsInteractable()) {
        failure = "the button " + name + " to be there and usable";
        return false;
    }
    button->Press();
    // One frame passes so that the next step of a chain meets the press's effects.
    runtime->Frame(1.0f / 60.0f);
    return true;
}

}  // namespace Content
