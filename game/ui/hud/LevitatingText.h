#pragma once
// A pooled floating label over the battlefield (the money a killed zombie drops, "$12"). Taken
// from its pool it shows itself and plays "Levitate"; it goes back to the pool after
// `lifetime` seconds of game time, the length of the designer's animation.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/IPooledObject.h"

#include "engine/tween/Tween.h"

#include <string>

namespace Engine {
class Animator;
class Text;
}  // namespace Engine

class LevitatingText final : public Tolvane::Core::TolvaneBehaviour, public Tolvane::Core::IPooledObject {
public:
    Engine::Animator* animator = nullptr;  // designer-set; may be absent
    Engine::Text* text = nullptr;          // designer-set; may be absent
    float lifetime = 1.0f;                 // s of game time before Release

    void SetText(std::string value);
    // The label's text now.
    const std::string& Text() const { return shownText; }
    // Plays "Levitate" and schedules the release.
    void Levitate();
    // Out of the pool: active, then Levitate.
    void OnObjectSpawn() override;
    // Back to the pool: inactive, then OnRelease.
    void Release() override;
    void Activate() override { TolvaneBehaviour::Activate(); }
    void Deactivate() override { TolvaneBehaviour::Deactivate(); }

private:
    std::string shownText;
    Engine::Tween releaseTween;
};
