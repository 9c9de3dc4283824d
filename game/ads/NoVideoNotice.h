#pragma once
// Says so on the screen when a rewarded video the player asked for cannot be shown (none ready, no
// advert network, no connection): a short message that stands for a few seconds of real time (the
// game may be paused meanwhile), or until the player dismisses it. Without it a tap on FREE,
// REVIVE or CLAIM x3 seems to do nothing at all.
//
// It listens to ADControlDef::OnRewardedUnavailable while enabled.

#include "game/core/TolvaneBehaviour.h"

class NoVideoNotice final : public Tolvane::Core::TolvaneBehaviour {
public:
    // Seconds of unscaled time the message stands.
    static constexpr double kSeconds = 2.5;

    void OnEnable() override;
    void OnDisable() override;
    // Hides the message once its time is up.
    void Update() override;

    // Shows the message (again from the start when it already stands).
    void Show();
    // Takes the message away now.
    void Hide();
    bool Showing() const;

    // Designer values, set by content: the message, inactive until shown.
    Engine::Ref<Engine::GameObject> message;

private:
    double shownUntil = -1.0;
};
