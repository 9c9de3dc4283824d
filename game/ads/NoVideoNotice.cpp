/*
 * Shows and hides one message object by a single deadline, shownUntil, which is negative while
 * nothing is timed; Show sets it and Update calls Hide once it is reached.
 */
#include "game/ads/NoVideoNotice.h"

#include "game/ads/ADControlDef.h"

#include "engine/core/GameObject.h"

namespace {
constexpr int kListenKey = 0;
}  // namespace

void NoVideoNotice::OnEnable() {
    ADControlDef::OnRewardedUnavailable(GetRuntime()).Add(*this, kListenKey, [this] { Show(); });
}

void NoVideoNotice::OnDisable() { ADControlDef::OnRewardedUnavailable(GetRuntime()).Remove(*this, kListenKey); }

void NoVideoNotice::Update() {
    if (shownUntil >= 0.0 && GetRuntime().GetTime().UnscaledTime() >= shownUntil) Hide();
}

void NoVideoNotice::Hide() {
    shownUntil = -1.0;
    if (Engine::GameObject* shown = message.Get()) shown->SetActive(false);
}

void NoVideoNotice::Show() {
    Log("Show", false);
    // Replaces any earlier deadline: shown at 10.0 and again at 11.0, the message goes at 13.5,
    // not 12.5.
    shownUntil = GetRuntime().GetTime().UnscaledTime() + kSeconds;
    if (Engine::GameObject* shown = message.Get()) shown->SetActive(true);
}

bool NoVideoNotice::Showing() const {
    const Engine::GameObject* shown = message.Get();
    return shown && shown->ActiveSelf();
}
