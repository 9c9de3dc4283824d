#pragma once
// Rewards a cleared wave and closes a day. After a morning, noon or evening wave: a short banner,
// the wave reward flying into the counters, and 2 s later onWaveClearEffectFinished (the time
// lapse). After the night: the banner, then the day-clear screen, which waits for the player's
// claim, plain (with an interstitial) or threefold after a rewarded video. After the claim the
// campaign restarts when its last day was cleared; otherwise the zone map opens when a zone ended,
// the soldier-unlocked screen when the day unlocks a soldier, the wave count moves to the next
// morning and the level is loaded again.
//
// Rewards are integers: wave money = baseMoneyPerWave + moneyIncreasePerWave x (WaveLevel - 1),
// and likewise for wave tools and, with Day, for the day's money and tools. Rewards fly in shares
// (SpreadMoney, SpreadTool), each credited when its image reaches the counter.
//
// The handler lives in the level scene and is made afresh with every load. All delays are game
// time through the game's own tweens.

#include "game/ui/UIElement.h"

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <vector>

namespace Engine {
class Button;
class RectTransform;
class Text;
}  // namespace Engine
namespace Tolvane::Core {
class IntVariable;
class SaveDataVariable;
class SceneManager;
class SoundEntity;
class SoundManager;
}  // namespace Tolvane::Core
class SoldierUnlockTable;
class ZoneManager;

class AreaClearHandler final : public UIElement {
public:
    static constexpr float kBannerDuration = 2.0f;       // s, the wave-cleared banner
    static constexpr float kWaveRewardDelay = 2.0f;      // s from a wave reward to the time lapse
    static constexpr float kDayScreenDelay = 2.0f;       // s from the banner to the day-clear screen
    static constexpr float kClaimToContinueDelay = 3.0f; // s from a claim to the continue routine
    static constexpr int32_t kShares = 20;               // equal shares of a flying reward

    // Flies one reward image from `start` through `mid` to its counter (screen pixels) and calls
    // `arrived` there. Content sets it to the pooled money and tool images; when unset the share
    // arrives at once.
    using RewardFlight = std::function<void(glm::vec2 start, glm::vec2 mid, std::function<void()> arrived)>;

    // --- designer values -----------------------------------------------------------------------
    int32_t baseToolPerWave = 2;
    int32_t toolIncreasePerWave = 2;
    int32_t baseToolPerDay = 5;
    int32_t toolIncreasePerDay = 2;
    int32_t baseMoneyPerWave = 50;
    int32_t moneyIncreasePerWave = 2;
    int32_t baseMoneyPerDay = 200;
    int32_t moneyIncreasePerDay = 2;
    ZoneManager* zoneManager = nullptr;
    Tolvane::Core::SceneManager* sceneManager = nullptr;
    Tolvane::Core::SaveDataVariable* saveData = nullptr;
    Engine::GameObject* waveClearEffect = nullptr;   // the banner
    Engine::Transform* waveClearText = nullptr;      // the banner's text, scaled in and out
    Engine::GameObject* dayClearScreen = nullptr;
    Engine::Button* claimButton = nullptr;
    Engine::Button* claimButtonNoThanks = nullptr;
    RewardFlight moneyFlight;
    RewardFlight toolFlight;
    // Where flying rewards start: wave rewards, the day's money, the day's tools. None: the centre.
    Engine::RectTransform* defaultSpawnPosition = nullptr;
    Engine::RectTransform* moneySpawnPosition = nullptr;
    Engine::RectTransform* toolSpawnPosition = nullptr;
    Engine::Text* moneyText = nullptr;
    Engine::Text* toolText = nullptr;
    Engine::Text* dayText = nullptr;
    Engine::Event<> onZoneFinished;              // a claimed day ended a zone: opens the zone map
    Engine::Event<> onWaveClearEffectFinished;   // 2 s after a wave reward: starts the time lapse
    SoldierUnlockTable* soldierUnlockTable = nullptr;
    Engine::Event<> onNewSoldierUnlocked;
    Tolvane::Core::IntVariable* lastUnlockedSoldierLevel = nullptr;
    const Tolvane::Core::SoundEntity* waveClearSound = nullptr;
    const Tolvane::Core::SoundEntity* areaClearSound = nullptr;
    Tolvane::Core::SoundManager* soundManager = nullptr;

    // --- state ---------------------------------------------------------------------------------
    int32_t collectableMoneyAmount = 0;  // the day's reward as shown on the day-clear screen
    int32_t collectableToolsAmount = 0;
    bool mapClosed = false;
    bool soldierUnlockedScreenClosed = false;
    bool isVideoCompleted = false;       // a rewarded video is on screen; its reward is pending

    // --- rewards -------------------------------------------------------------------------------
    int32_t WaveMoneyReward() const;
    int32_t WaveToolReward() const;
    int32_t DayMoneyReward() const;
    int32_t DayToolReward() const;

    // --- operations ----------------------------------------------------------------------------
    // The wave controller's cleared event: DayClear with the day's reward after the night,
    // WaveClear with the wave's reward otherwise.
    void ShowCorrectScreen();
    // Banner, the reward flies in at once, 2 s later onWaveClearEffectFinished.
    void WaveClear(int32_t moneyAmount, int32_t toolAmount);
    // Banner, 2 s later the day-clear screen with the amounts and "DAY <n>\nCOMPLETED" (or
    // "ZONE <n>\nCOMPLETED" on a zone's last day).
    void DayClear(int32_t moneyAmount, int32_t toolAmount);
    // The same as DayClear.
    void ZoneClear(int32_t moneyAmount, int32_t toolAmount);
    // Plain claim: buttons off, an interstitial, the day's reward flies in; 3 s later the screen
    // hides and the continue routine starts.
    void Claim();
    // Rewarded claim: buttons off and a rewarded video. When none can be shown the buttons come
    // back; otherwise the threefold reward is paid when the game regains the focus.
    void ClaimReward();
    // The current day's entry in the unlock table: sets lastUnlockedSoldierLevel and raises
    // onNewSoldierUnlocked when there is one.
    bool CheckSoldierUnlocked();
    // The zone map was closed.
    void OnMapClosed();
    // The soldier-unlocked screen was closed.
    void OnSoldierUnlockedScreenClosed();

    // Pays the threefold reward when a rewarded video comes back.
    void OnApplicationFocus(bool hasFocus) override;

    // --- shares --------------------------------------------------------------------------------
    // Money in 20 equal shares of amount / 20 and, when something is left, one last share with the
    // rest; the shares add up to `amount`. In the order they fly.
    static std::vector<int32_t> MoneyShares(int32_t amount);
    // min(amount, 20) equal shares and one share with a rest above 0; nothing for 0 or less.
    static std::vector<int32_t> ToolShares(int32_t amount);
    // Flies the shares of `amount` from `start`, each credited to the money on arrival.
    // `source`: where the ledger says the reward came from; null when the caller counted it.
    void SpreadMoney(glm::vec2 start, int32_t amount, const char* source);
    void SpreadTool(glm::vec2 start, int32_t amount, const char* source);

    // True from a claim until the scene reloads.
    bool Continuing() const { return continuing; }

protected:
    // Pays three times the day's reward, then continues as a plain claim does.
    void ClaimRewardCompledted();

private:
    void WaveClearEffect(float duration);
    void SetClaimButtonsInteractable(bool interactable);
    void AfterClaim();
    void HidePanel();
    Engine::Routine ContinueRoutine();
    // A random mid point within a third of the screen width of `start`.
    glm::vec2 MidPoint(glm::vec2 start);
    glm::vec2 StartPoint(const Engine::RectTransform* rect) const;
    bool HasCampaign() const;

    Engine::RoutineHandle continueRoutine;
    bool continuing = false;
};
