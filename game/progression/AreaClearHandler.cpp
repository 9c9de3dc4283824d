/*
 * Turns the end of a wave into rewards, screens and the next level load. ShowCorrectScreen picks
 * the wave or the day path, and both pay through SpreadMoney and SpreadTool, which book the ledger
 * and credit the save data share by share. On the day path the amounts wait in
 * collectableMoneyAmount and collectableToolsAmount until a claim pays them. The flags continuing
 * and isVideoCompleted together let one claim through per scene. Both kinds of claim end in
 * AfterClaim, whose routine waits for the map and unlock screens before it moves the campaign on
 * and reloads.
 */
#include "game/progression/AreaClearHandler.h"

#include "game/core/stats/PlayLedger.h"

#include "game/ads/ADControlDef.h"
#include "game/core/boot/SceneManager.h"
#include "game/core/data/Variable.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/core/sound/SoundManager.h"
#include "game/progression/SoldierUnlockTable.h"
#include "game/progression/ZoneManager.h"
#include "game/tweening/TolTween.h"

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/vec4.hpp>

#include <algorithm>
#include <string>

namespace {
using Tolvane::Tweening::TolTween;
using EaseMode = Tolvane::Tweening::TolEaseFunctions::EaseMode;

// Runs `action` on `handler` after `seconds` of game time, unless the handler is gone by then.
void After(AreaClearHandler& handler, float seconds, std::function<void(AreaClearHandler&)> action) {
    // The delayed call can come due after a scene load has removed the handler, so the lambda
    // keeps a checked reference instead of the raw one. Actions get the handler as an argument for
    // the same reason and should not capture this.
    Engine::Ref<AreaClearHandler> self = handler;
    TolTween::DelayedCall(handler.GetRuntime(), seconds, [self, action = std::move(action)] {
        if (self) action(*self);
    });
}
}  // namespace

// --- rewards -------------------------------------------------------------------------------------

bool AreaClearHandler::HasCampaign() const {
    if (zoneManager && saveData) return true;
    Engine::Log::Error(*this, "AreaClearHandler: no zone manager or save data");
    return false;
}

// The first wave pays the bare base, hence the minus one. With the default values wave level 5
// gives 50 + 2 * 4 = 58. None of the four reward methods checks zoneManager, so callers must have
// passed HasCampaign first.
int32_t AreaClearHandler::WaveMoneyReward() const {
    return baseMoneyPerWave + moneyIncreasePerWave * (zoneManager->WaveLevel() - 1);
}
int32_t AreaClearHandler::WaveToolReward() const {
    return baseToolPerWave + toolIncreasePerWave * (zoneManager->WaveLevel() - 1);
}
int32_t AreaClearHandler::DayMoneyReward() const { return baseMoneyPerDay + moneyIncreasePerDay * (zoneManager->Day - 1); }
int32_t AreaClearHandler::DayToolReward() const { return baseToolPerDay + toolIncreasePerDay * (zoneManager->Day - 1); }

// --- the two screens -----------------------------------------------------------------------------

void AreaClearHandler::ShowCorrectScreen() {
    // Must stay ahead of everything else here, since IsNight and the reward methods dereference
    // zoneManager.
    if (!HasCampaign()) return;
    if (zoneManager->IsNight())
        DayClear(DayMoneyReward(), DayToolReward());
    else
        WaveClear(WaveMoneyReward(), WaveToolReward());
}

// Splits the duration into thirds: the text grows, stands, then shrinks. For 2 s it is full size
// at about 0.67 s, starts shrinking at about 1.33 s and is gone at 2 s, when the banner object is
// switched off.
void AreaClearHandler::WaveClearEffect(float duration) {
    if (soundManager && waveClearSound) soundManager->PlaySoundOneShot(waveClearSound);
    Log("playwavesound");
    if (waveClearEffect) waveClearEffect->SetActive(true);
    if (!waveClearText) return;
    Engine::Ref<Engine::Transform> text = waveClearText;
    Engine::Ref<Engine::GameObject> effect = waveClearEffect;
    // Starts the growth from nothing, whatever scale the scene or an earlier banner left on the
    // text.
    text->SetLocalScale(glm::vec3{0.0f});
    TolTween::TolLocalScale(*text, glm::vec3{1.0f}, duration / 3.0f)->SetEaseFunction(EaseMode::OutQuad);
    // Text and effect are captured as checked references, because either may be destroyed before
    // the last third begins or ends.
    TolTween::DelayedCall(GetRuntime(), duration * 2.0f / 3.0f, [text, effect, duration] {
        if (!text) return;
        TolTween::TolLocalScale(*text, glm::vec3{0.0f}, duration / 3.0f)
            ->SetEaseFunction(EaseMode::InQuad)
            ->OnComplete([effect] {
                if (effect) effect->SetActive(false);
            });
    });
}

void AreaClearHandler::WaveClear(int32_t moneyAmount, int32_t toolAmount) {
    WaveClearEffect(kBannerDuration);
    const glm::vec2 start = StartPoint(defaultSpawnPosition);
    SpreadMoney(start, moneyAmount, "waveReward");
    SpreadTool(start, toolAmount, "waveReward");
    // Runs on a fixed delay and does not wait for the shares to land, so a longer flight would
    // still be under way when the event is raised.
    After(*this, kWaveRewardDelay, [](AreaClearHandler& self) { self.onWaveClearEffectFinished.Raise(); });
}

void AreaClearHandler::DayClear(int32_t moneyAmount, int32_t toolAmount) {
    WaveClearEffect(kBannerDuration);
    After(*this, kDayScreenDelay, [moneyAmount, toolAmount](AreaClearHandler& self) {
        if (self.soundManager && self.areaClearSound) self.soundManager->PlaySoundOneShot(self.areaClearSound);
        if (self.waveClearEffect) self.waveClearEffect->SetActive(false);
        if (self.dayClearScreen) self.dayClearScreen->SetActive(true);
        // The claims read these two fields, not the labels, so they have to be set by the time the
        // player can press a button.
        self.collectableMoneyAmount = moneyAmount;
        self.collectableToolsAmount = toolAmount;
        if (self.moneyText) self.moneyText->SetText(std::to_string(moneyAmount));
        if (self.toolText) self.toolText->SetText(std::to_string(toolAmount));
        if (self.dayText && self.zoneManager) {
            self.dayText->SetText(self.zoneManager->IsLastDayOfZone()
                                      ? "ZONE " + std::to_string(self.zoneManager->Zone) + "\nCOMPLETED"
                                      : "DAY " + std::to_string(self.zoneManager->Day) + "\nCOMPLETED");
        }
    });
}

void AreaClearHandler::ZoneClear(int32_t moneyAmount, int32_t toolAmount) { DayClear(moneyAmount, toolAmount); }

// --- claims --------------------------------------------------------------------------------------

void AreaClearHandler::SetClaimButtonsInteractable(bool interactable) {
    if (claimButton) claimButton->SetInteractable(interactable);
    if (claimButtonNoThanks) claimButtonNoThanks->SetInteractable(interactable);
}

// Pays the amounts stored by DayClear once, booking them under the day's reward as they set off.
// Whatever the advert call does, the payment follows in the same call.
void AreaClearHandler::Claim() {
    // A claim is final: a second one (a double tap, both buttons) would pay the day twice.
    if (continuing || isVideoCompleted) {
        Engine::Log::Warning(*this, "Day already claimed");
        return;
    }
    // Set before anything is paid or shown, so that a claim arriving during the calls below is
    // turned away.
    continuing = true;
    SetClaimButtonsInteractable(false);
    Log("vrklog showad!");
    ADControlDef::theNext(GetRuntime());
    SpreadMoney(StartPoint(moneySpawnPosition), collectableMoneyAmount, "dayReward");
    SpreadTool(StartPoint(toolSpawnPosition), collectableToolsAmount, "dayReward");
    AfterClaim();
}

void AreaClearHandler::ClaimReward() {
    if (continuing || isVideoCompleted) {
        Engine::Log::Warning(*this, "Day already claimed");
        return;
    }
    SetClaimButtonsInteractable(false);
    Engine::Runtime& runtime = GetRuntime();
    const bool ready = ADControlDef::IsRewardedReady(runtime);
    const bool shown = ADControlDef::RewardedVideo(runtime);
    // Both answers must be yes. Otherwise neither flag has been set, so the player can try the
    // video again or take the plain claim.
    if (!ready || !shown) {
        SetClaimButtonsInteractable(true);
        return;
    }
    // From here until the focus returns this flag alone blocks further claims, as continuing is
    // still false.
    isVideoCompleted = true;
}

void AreaClearHandler::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus || !isVideoCompleted) return;
    // Cleared before paying, so a later focus change finds nothing pending and the reward is not
    // paid again.
    isVideoCompleted = false;
    ClaimRewardCompledted();
}

void AreaClearHandler::ClaimRewardCompledted() {
    // Takes over from isVideoCompleted, which the caller has just cleared, and keeps both claims
    // closed until the reload.
    continuing = true;
    // The advert's part is what it adds to the plain claim.
    Tolvane::Core::PlayLedger& ledger = Tolvane::Core::PlayLedger::Of(GetRuntime());
    ledger.Earned(Tolvane::Core::PlayLedger::Currency::Money, "dayReward", collectableMoneyAmount);
    ledger.Earned(Tolvane::Core::PlayLedger::Currency::Tools, "dayReward", collectableToolsAmount);
    ledger.Earned(Tolvane::Core::PlayLedger::Currency::Money, "adverts", collectableMoneyAmount * 2);
    ledger.Earned(Tolvane::Core::PlayLedger::Currency::Tools, "adverts", collectableToolsAmount * 2);
    // Null as source because the ledger entries above already cover the sum: one part for the day
    // and two for the advert. A day's 204 money is booked as 204 + 408 and flies as 612.
    SpreadMoney(StartPoint(moneySpawnPosition), collectableMoneyAmount * 3, nullptr);
    SpreadTool(StartPoint(toolSpawnPosition), collectableToolsAmount * 3, nullptr);
    AfterClaim();
}

void AreaClearHandler::AfterClaim() {
    // The screen stays up during the delay, and the routine starts only once it is hidden, so the
    // map or unlock screen does not open beneath it.
    After(*this, kClaimToContinueDelay, [](AreaClearHandler& self) {
        self.HidePanel();
        self.continueRoutine = self.StartRoutine(self.ContinueRoutine());
    });
}

void AreaClearHandler::HidePanel() {
    if (dayClearScreen) dayClearScreen->SetActive(false);
    if (waveClearEffect) waveClearEffect->SetActive(false);
}

bool AreaClearHandler::CheckSoldierUnlocked() {
    if (!soldierUnlockTable || !zoneManager) return false;
    // Looks up the day just cleared, so this has to run before the wave level is incremented. No
    // entry means the day unlocks nothing.
    const SoldierUnlockTable::SoldierUnlockEntity* entry = (*soldierUnlockTable)[zoneManager->Day];
    if (!entry) return false;
    // Written before the event is raised, so that listeners already read the new level.
    if (lastUnlockedSoldierLevel) lastUnlockedSoldierLevel->SetValue(entry->SoldierLevel);
    onNewSoldierUnlocked.Raise();
    return true;
}

void AreaClearHandler::OnMapClosed() { mapClosed = true; }
void AreaClearHandler::OnSoldierUnlockedScreenClosed() { soldierUnlockedScreenClosed = true; }

// Order matters here: the zone and unlock checks refer to the day just played, and the increment
// and the reload come last. Each wait tests a flag that stays set, so a screen closed while its
// event is still being raised does not leave the routine hanging.
Engine::Routine AreaClearHandler::ContinueRoutine() {
    if (!HasCampaign() || !sceneManager) {
        Engine::Log::Error(*this, "AreaClearHandler: no scene manager");
        co_return;
    }
    // The end of the campaign skips the map, the unlock and the increment: the reset game is
    // loaded directly.
    if (zoneManager->IsLastDayOfGame() && zoneManager->IsNight()) {
        zoneManager->ResetGame();
        sceneManager->LoadCurrentLevel(true);
        co_return;
    }
    if (zoneManager->IsLastDayOfZone()) {
        // Nobody to close a map that nobody opens: waiting would end the campaign here.
        if (onZoneFinished.Count() == 0) {
            Engine::Log::Warning(*this, "No zone map to show");
        } else {
            onZoneFinished.Raise();
            co_await Engine::WaitUntil{[this] { return mapClosed; }};
        }
    }
    // Counted before CheckSoldierUnlocked raises the event, so the answer tells whether anyone was
    // listening at that moment. With no listener there would be nobody to end the wait.
    const bool hasUnlockScreen = onNewSoldierUnlocked.Count() > 0;
    if (CheckSoldierUnlocked()) {
        if (!hasUnlockScreen)
            Engine::Log::Warning(*this, "No soldier-unlocked screen to show");
        else
            co_await Engine::WaitUntil{[this] { return soldierUnlockedScreenClosed; }};
    }
    zoneManager->IncrementWaveLevel();
    sceneManager->LoadCurrentLevel(true);
}

// --- flying rewards ------------------------------------------------------------------------------

std::vector<int32_t> AreaClearHandler::MoneyShares(int32_t amount) {
    // Integer division, so the remainder has to travel separately. 204 gives twenty shares of 10
    // and one of 4; 7 gives twenty shares of 0 and one of 7.
    const int32_t share = amount / kShares;
    std::vector<int32_t> shares(kShares, share);
    const int32_t rest = amount - share * kShares;
    if (rest != 0) shares.push_back(rest);
    return shares;
}

std::vector<int32_t> AreaClearHandler::ToolShares(int32_t amount) {
    if (amount <= 0) return {};
    // Small amounts get fewer shares, so that none is empty: 7 tools fly as seven shares of 1,
    // while 45 fly as twenty shares of 2 and one of 5. The early return above also keeps the
    // division from meeting a count of zero.
    const int32_t count = std::min(amount, kShares);
    const int32_t share = amount / count;
    std::vector<int32_t> shares(static_cast<size_t>(count), share);
    const int32_t rest = amount - share * count;
    if (rest > 0) shares.push_back(rest);
    return shares;
}

glm::vec2 AreaClearHandler::StartPoint(const Engine::RectTransform* rect) const {
    if (!rect) {
        const Engine::Screen& screen = GetRuntime().GetScreen();
        return {screen.width * 0.5f, screen.height * 0.5f};
    }
    // The fourth component is 1 so that the matrix's translation applies to the rectangle's
    // centre.
    const glm::vec4 point = rect->LocalToDrawSpace() * glm::vec4{rect->GetRect().Center(), 0.0f, 1.0f};
    return {point.x, point.y};
}

glm::vec2 AreaClearHandler::MidPoint(glm::vec2 start) {
    Engine::Runtime& runtime = GetRuntime();
    // The width serves both axes, so the mid points fill a square around the start. On a screen
    // 1080 wide each offset lies between -360 and 360, and the point may fall outside the screen.
    const float w = static_cast<float>(runtime.GetScreen().width) / 3.0f;
    const float rx = runtime.GetRandom().Range(-w, w);
    const float ry = runtime.GetRandom().Range(-w, w);
    return start + glm::vec2{rx, ry};
}

void AreaClearHandler::SpreadMoney(glm::vec2 start, int32_t amount, const char* source) {
    if (!saveData) return;
    // The ledger books the whole amount at departure, while the save data grows only as shares
    // arrive.
    if (source) Tolvane::Core::PlayLedger::Of(GetRuntime()).Earned(Tolvane::Core::PlayLedger::Currency::Money, source, amount);
    // The arrival callback holds the save data and its share by value and not the handler, so a
    // share can still be credited after the handler is gone.
    Engine::Ref<Tolvane::Core::SaveDataVariable> save = saveData;
    for (const int32_t share : MoneyShares(amount)) {
        auto arrived = [save, share] {
            if (save) save->AddMoney(share);
        };
        if (moneyFlight)
            moneyFlight(start, MidPoint(start), arrived);
        else
            arrived();
    }
}

void AreaClearHandler::SpreadTool(glm::vec2 start, int32_t amount, const char* source) {
    if (!saveData) return;
    if (source) Tolvane::Core::PlayLedger::Of(GetRuntime()).Earned(Tolvane::Core::PlayLedger::Currency::Tools, source, amount);
    Engine::Ref<Tolvane::Core::SaveDataVariable> save = saveData;
    // For 0 or less ToolShares returns an empty list, so nothing flies and nothing is credited.
    // Each share draws its own mid point, which spreads the images apart.
    for (const int32_t share : ToolShares(amount)) {
        auto arrived = [save, share] {
            if (save) save->AddTools(share);
        };
        if (toolFlight)
            toolFlight(start, MidPoint(start), arrived);
        else
            arrived();
    }
}
