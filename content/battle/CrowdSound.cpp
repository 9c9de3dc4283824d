/*
 * Ties a looping crowd sound to two shared variables, the wave state and the game state. A change
 * of either runs the same decision, Follow, with the new value from the event and the other one
 * read at that moment. Follow then stops, starts, pauses or resumes the sound.
 */
#include "content/battle/CrowdSound.h"

#include "content/battle/BattleAssets.h"

#include "game/core/sound/SoundWorker.h"
#include "game/enemies/WaveController.h"

namespace Content {
namespace {

constexpr int kKey = 0xc70d;

void Follow(CrowdSoundListener& crowd, WaveController::WaveState wave, Tolvane::Core::GameState game) {
    using Tolvane::Core::GameState;
    // A paused game still counts as fought, so a pause keeps the worker and holds it instead of
    // stopping the sound.
    const bool fought = wave == WaveController::WaveState::STARTED &&
                        (game == GameState::IN_GAME || game == GameState::PAUSED);
    if (!fought) {
        crowd.StopSound();
        return;
    }
    Tolvane::Core::SoundWorker* worker = crowd.Worker();
    // No worker means nothing is playing yet: a wave found started while paused gets its sound at
    // the change back to IN_GAME.
    if (!worker) {
        if (game == GameState::IN_GAME) crowd.StartSound();  // none starts while paused
    } else if (game == GameState::PAUSED) {
        worker->Pause();
    } else {
        worker->Unpause();
    }
}

}  // namespace

CrowdSoundListener& AddCrowdSound(Engine::Runtime& runtime, const GameAssets& assets) {
    auto& crowd = runtime.CreateGameObject("Crowd").AddComponent<CrowdSoundListener>();
    crowd.sound = assets.battle->crowdSound;
    crowd.soundManager = &assets.sounds.soundManager;
    WaveStateVariable& waves = *assets.battle->waveState;
    Tolvane::Core::GameStateVariable& state = assets.gameState;
    // Bound to the crowd, so the handlers go with the scene.
    waves.OnValueChanged.Add(crowd, kKey, [&crowd, &state](WaveController::WaveState, WaveController::WaveState wave) {
        Follow(crowd, wave, state.Value());
    });
    state.OnValueChanged.Add(crowd, kKey, [&crowd, &waves](Tolvane::Core::GameState, Tolvane::Core::GameState game) {
        Follow(crowd, waves.Value(), game);
    });
    return crowd;
}

}  // namespace Content
