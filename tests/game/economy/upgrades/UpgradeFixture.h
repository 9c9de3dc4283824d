#pragma once
// A headless runtime with the assets an upgrade needs: the save record, the zone manager (today's
// day), and the desktop advert host for the rewarded fallback of phase upgrades.

#include "game/ads/ADControlDef.h"
#include "game/core/save/SaveDataVariable.h"
#include "game/progression/ZoneManager.h"

#include "engine/java/DesktopAdHost.h"
#include "engine/java/DesktopJavaHost.h"

#include "support/TestRuntime.h"

#include <string>

namespace UpgradeTestSupport {

struct UpgradeFixture {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::LogCapture log{runtime};
    Tolvane::Core::SaveDataVariable& saveData =
        runtime.Assets().Create<Tolvane::Core::SaveDataVariable>("Variables/SaveData");
    ZoneManager& zones = runtime.Assets().Create<ZoneManager>("Managers/ZoneManager");

    UpgradeFixture() {
        zones.saveData = &saveData;
        zones.zoneLengths = {3, 4, 5};
        zones.Day = 1;
    }

    // An upgrade wired to the fixture's record and zone manager, with base cost 10 and 7 per level.
    template <class T>
    T& Make(const std::string& name) {
        T& upgrade = runtime.Assets().Create<T>("Upgrades/" + name);
        upgrade.saveData = &saveData;
        upgrade.zoneManager = &zones;
        upgrade.baseCost = 10;
        upgrade.increasePerLevel = 7;
        return upgrade;
    }

    Engine::DesktopAdHost& Ads() { return *static_cast<Engine::DesktopJavaHost&>(Engine::JavaHost::Of(runtime)).AdHost(); }
    // The advert control that delivers rewarded completions when focus returns.
    void AddAdControl() {
        runtime.CreateGameObject("ADControl").AddComponent<ADControlDef>();
        runtime.Frame(TestSupport::kFrame);
    }
    void Run(float seconds) { TestSupport::RunUntil(runtime, [] { return false; }, seconds, 0.25f); }
};

}  // namespace UpgradeTestSupport
