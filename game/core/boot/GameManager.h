#pragma once
// Frame rate, pause and resume.

#include "game/core/boot/GameStateVariable.h"

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"

#include <cstdint>

namespace Tolvane::Core {

class GameManager final : public Engine::Asset {
public:
    int32_t targetFrameRate = -1;  // -1: the platform's default
    GameStateVariable* gameState = nullptr;
    Engine::Event<> OnPause;
    Engine::Event<> OnResume;

    // Asks the platform for targetFrameRate frames per second.
    void Initialize();
    // Remembers the state, sets PAUSED, stops game time, raises OnPause. Ignored while paused.
    void PauseGame();
    // Game time back to 1, the remembered state back, raises OnResume. Ignored unless paused.
    void ResumeGame();
    // Has no effect.
    void ShowBannerAd() {}
    // Asks the advert front (SDKManager) for a paced interstitial; an error line when there is none.
    void ShowInterstitial();

    GameState StateBeforePaused() const { return stateBeforePaused; }

private:
    GameState stateBeforePaused = GameState::NONE;
};

}  // namespace Tolvane::Core
