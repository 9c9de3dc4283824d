/*
 * Wires the zone, scene, save and unlock assets together in code, so that a test can start at a
 * chosen wave and step time from there. Construction connects the assets and loads the empty Boot
 * scene; StartAtWave sets the wave, recomputes the day and loads Level, whose builder makes a new
 * handler. A later load, such as the next morning's, runs the same builder again, so the new
 * handler also gets its wiring and its listeners.
 */
#pragma once
// A headless campaign of two zones (2 and 3 days) whose level scene holds one area-clear handler
// and what a test adds to it, with the desktop advert host and a captured log.

#include "game/core/boot/GameStateVariable.h"
#include "game/core/boot/SceneManager.h"
#include "game/core/data/Variable.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/progression/AreaClearHandler.h"
#include "game/progression/SoldierUnlockTable.h"
#include "game/progression/ZoneManager.h"
#include "support/TestRuntime.h"

#include "engine/java/DesktopAdHost.h"
#include "engine/java/DesktopJavaHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>

namespace DayFlowTest {

// Four waves make a day, so the default five days run from wave 1 to wave 20. Zone 1 ends with the
// night of wave 8 and the campaign with that of wave 20.
struct Campaign {
    explicit Campaign(std::vector<int32_t> zoneLengths = {2, 3}) {
        zones.saveData = &save;
        zones.zoneLengths = std::move(zoneLengths);
        scenes.zoneManager = &zones;
        scenes.gameState = &state;
        scenes.loop = true;
        unlocks.zoneManager = &zones;
        // The position in this list is the index LoadScene takes, so Level is 1. Its builder
        // captures this, which ties a Campaign to the address it was constructed at.
        runtime.SetBuildList({{"Boot", [](Engine::Runtime&, Engine::Scene&) {}},
                              {"Level", [this](Engine::Runtime&, Engine::Scene&) {
                                   ++levelLoads;
                                   BuildLevel();
                               }}});
        runtime.Assets().EnableAll();
        runtime.LoadFirstScene();
    }

    // Loads the level at `wave` and runs its first frame.
    void StartAtWave(int32_t wave) {
        save.Data().WaveLevel = wave;
        // The write above does not update the day and zone, so they are recomputed before the
        // level that depends on them is loaded.
        zones.Initialize();
        runtime.LoadScene(1);
        runtime.Frame(TestSupport::kFrame);
        runtime.Frame(TestSupport::kFrame);
    }
    // The condition is never true, so this runs for the whole time given.
    void Run(float seconds) { TestSupport::RunUntil(runtime, [] { return false; }, seconds); }
    bool RunUntil(const std::function<bool()>& done, float seconds) { return TestSupport::RunUntil(runtime, done, seconds); }

    void BuildLevel() {
        auto& object = runtime.CreateGameObject("AreaClear");
        auto& h = object.AddComponent<AreaClearHandler>();
        h.zoneManager = &zones;
        h.sceneManager = &scenes;
        h.saveData = &save;
        h.soldierUnlockTable = &unlocks;
        h.lastUnlockedSoldierLevel = &lastUnlocked;
        h.waveClearEffect = &runtime.CreateGameObject("Banner", &object.GetTransform());
        h.waveClearText = &runtime.CreateGameObject("BannerText", &h.waveClearEffect->GetTransform()).GetTransform();
        h.waveClearEffect->SetActive(false);
        h.dayClearScreen = &runtime.CreateGameObject("DayClear", &object.GetTransform());
        h.claimButton = &runtime.CreateGameObject("Claim3x", &h.dayClearScreen->GetTransform()).AddComponent<Engine::Button>();
        h.claimButtonNoThanks = &runtime.CreateGameObject("NoThanks", &h.dayClearScreen->GetTransform()).AddComponent<Engine::Button>();
        h.moneyText = &runtime.CreateGameObject("Money", &h.dayClearScreen->GetTransform()).AddComponent<Engine::Text>();
        h.toolText = &runtime.CreateGameObject("Tools", &h.dayClearScreen->GetTransform()).AddComponent<Engine::Text>();
        h.dayText = &runtime.CreateGameObject("Day", &h.dayClearScreen->GetTransform()).AddComponent<Engine::Text>();
        h.dayClearScreen->SetActive(false);
        // Set before the hook runs, so that the hook may call Handler(). A reference taken from
        // Handler() before a reload still names the previous level's handler.
        handler = h;
        if (onLevelBuilt) onLevelBuilt(h);
    }

    // Needs a built level: handler is empty until the first one has been loaded.
    AreaClearHandler& Handler() { return *handler; }
    int32_t Money() const { return save.Value().Money; }
    int32_t Tools() const { return save.Value().Tools; }
    int32_t Wave() const { return save.Value().WaveLevel; }

    // Stays first, because the log, the assets and the advert host below are all obtained from it.
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::LogCapture log{runtime};
    Tolvane::Core::SaveDataVariable& save = runtime.Assets().Create<Tolvane::Core::SaveDataVariable>("Data/SaveData");
    ZoneManager& zones = runtime.Assets().Create<ZoneManager>("Managers/ZoneManager");
    Tolvane::Core::GameStateVariable& state = runtime.Assets().Create<Tolvane::Core::GameStateVariable>("Data/GameState");
    Tolvane::Core::SceneManager& scenes = runtime.Assets().Create<Tolvane::Core::SceneManager>("Managers/SceneManager");
    SoldierUnlockTable& unlocks = runtime.Assets().Create<SoldierUnlockTable>("Tables/SoldierUnlocks");
    Tolvane::Core::IntVariable& lastUnlocked = runtime.Assets().Create<Tolvane::Core::IntVariable>("Data/LastUnlocked");
    // The cast is not checked at run time, so the runtime must have the desktop Java host, and
    // that host must have an advert host.
    Engine::DesktopAdHost& ads = *static_cast<Engine::DesktopJavaHost&>(Engine::JavaHost::Of(runtime)).AdHost();
    // Runs at the end of each level build, so it has to be set before StartAtWave to reach the
    // first level.
    std::function<void(AreaClearHandler&)> onLevelBuilt;
    Engine::Ref<AreaClearHandler> handler;
    int levelLoads = 0;
};

}  // namespace DayFlowTest
