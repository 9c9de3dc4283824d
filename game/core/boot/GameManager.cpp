/*
 * Applies the frame rate, forwards interstitial requests, and pauses by switching the shared game
 * state together with the time scale. PauseGame and ResumeGame work as a pair through
 * stateBeforePaused.
 */
#include "game/core/boot/GameManager.h"

#include "game/ads/SDKManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace Tolvane::Core {

void GameManager::Initialize() { GetRuntime().GetApplication().targetFrameRate = targetFrameRate; }

void GameManager::ShowInterstitial() {
    SDKManager* sdk = SDKManager::Instance(GetRuntime());
    if (!sdk) {
        Engine::Log::Error(*this, "No SDKManager to show an interstitial!");
        return;
    }
    sdk->ShowInterstitial();
}

void GameManager::PauseGame() {
    // Without this guard a second pause would store PAUSED as the state to return to, and
    // ResumeGame could never bring back, say, IN_GAME.
    if (gameState->Value() == GameState::PAUSED) return;
    stateBeforePaused = gameState->Value();
    gameState->SetValue(GameState::PAUSED);
    GetRuntime().GetTime().SetTimeScale(0.0f);
    OnPause.Raise();
}

void GameManager::ResumeGame() {
    if (gameState->Value() != GameState::PAUSED) return;
    GetRuntime().GetTime().SetTimeScale(1.0f);
    gameState->SetValue(stateBeforePaused);
    OnResume.Raise();
}

}  // namespace Tolvane::Core
