#pragma once
// The fire-rate boost offer: pauses the game and offers a boost for a rewarded video, at most
// once per launch, never in the first 120 s of game time nor within the advert grace time of
// the saved play time.

#include "game/core/TolvaneBehaviour.h"

#include "engine/core/Event.h"

namespace Engine {
class Animator;
}
namespace Tolvane::Core {
class GameManager;
class SaveManager;
}  // namespace Tolvane::Core

class FireRateBoostPanel final : public Tolvane::Core::TolvaneBehaviour {
public:
    static constexpr double kEarliestGameTime = 120.0;  // s since the launch

    Engine::GameObject* uiElement = nullptr;  // the panel's content
    Tolvane::Core::SaveManager* saveManager = nullptr;
    Tolvane::Core::GameManager* gameManager = nullptr;
    Engine::Animator* animator = nullptr;
    float graceTime = 60.0f;  // s of saved play time; content copies the SDK manager's
    Engine::Event<> onHidden;
    Engine::Event<> onShowed;

    void Show();
    void Hide();
    // Whether the offer was made in this process (this runtime).
    static bool IsShown(Engine::Runtime& runtime);
};
