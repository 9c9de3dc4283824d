#pragma once
// The real game assets with level scenes of a small stand-in battle: a wave controller whose
// waves are cleared (or lost) a few seconds after they start, a HUD canvas, and the day loop;
// every level scene is prepared as the game's are.

#include "content/AutoplayPlayer.h"
#include "content/DayFlow.h"
#include "content/GameAssets.h"
#include "content/ui/UiParts.h"

#include "game/core/boot/LevelManager.h"
#include "game/enemies/WaveController.h"
#include "game/ui/screens/LoseScreen.h"
#include "support/TestRuntime.h"

#include "engine/core/Routine.h"
#include "engine/java/DesktopAdHost.h"
#include "engine/java/DesktopJavaHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DayLoopTest {

// Ends each wave `seconds` after it starts: cleared, or lost when `lose` says so. The stand-in's
// waves have no zombies (no pools) and spawn so slowly that they stay running until then.
class WaveStandIn final : public Engine::Component {
public:
    WaveController* waves = nullptr;
    Tolvane::Core::LevelManager* levels = nullptr;
    std::function<bool(int32_t waveLevel)> lose;
    std::function<int32_t()> waveLevel;
    float seconds = 5.0f;

    void OnWaveStarted() { StartRoutine(Finish()); }

private:
    Engine::Routine Finish() {
        co_await Engine::WaitForSeconds{seconds};
        if (lose && lose(waveLevel()))
            levels->FinishLevel(false);
        else
            waves->StopSpawning();  // nothing alive, nothing to come: the wave clears
    }
};

struct Game {
    Game() {
        assets = std::make_unique<Content::GameAssets>(
            Content::CreateGameAssets(runtime, Content::DesignerData{Content::DefaultAssetsFolder()}));
        std::vector<Engine::SceneDefinition> scenes{{"Boot", [](Engine::Runtime&, Engine::Scene&) {}}};
        for (int i = 1; i <= assets->levelScenes; ++i)
            scenes.push_back({"Level", [this](Engine::Runtime& r, Engine::Scene&) { BuildLevel(r); }});
        runtime.SetBuildList(std::move(scenes));
        // A lose screen with nothing but its way on, which the player taps as it would the game's.
        assets->loseScreenTemplate.SetBuilder([this](Engine::GameObject& root) {
            root.AddComponent<Engine::RectTransform>();
            root.AddComponent<Engine::Canvas>().sortingOrder = 100;
            Engine::GameObject& panel = Content::Ui::Stretched(runtime, "LoseScreen", root.GetTransform());
            auto& screen = panel.AddComponent<LoseScreen>();
            screen.canvas = panel.AddComponent<Engine::Canvas>();
            screen.zoneManager = &assets->zoneManager;
            screen.sceneManager = &assets->sceneManager;
            Content::Ui::TextButton(runtime, "Continue", panel.GetTransform(), {0.5f, 0.5f}, {}, {320.0f, 86.0f},
                                    "CONTINUE", {0.9f, 0.5f, 0.1f, 1.0f}, 34.0f)
                .OnClick()
                .AddPersistent(screen, &LoseScreen::Continue);
        });
        runtime.Assets().EnableAll();
        runtime.LoadFirstScene();
        assets->sceneManager.Initialize();  // the scene bootloader, which prepares every level scene
    }
    void BuildLevel(Engine::Runtime& r) {
        ++levelLoads;
        auto& battle = r.CreateGameObject("Battle");
        auto& waves = battle.AddComponent<WaveController>();
        waves.zoneManager = &assets->zoneManager;
        waves.baseSpawnPeriod = 1000.0f;
        auto& standIn = battle.AddComponent<WaveStandIn>();
        standIn.waves = &waves;
        standIn.levels = &assets->levelManager;
        standIn.lose = lose;
        standIn.waveLevel = [this] { return assets->saveData.Value().WaveLevel; };
        standIn.seconds = waveSeconds;
        waves.onWaveStarted.Add(standIn, &WaveStandIn::OnWaveStarted);
        controls = &Content::AddDayFlow(r, *assets, {waves});
    }
    void LoadLevel(int32_t wave = 1) {
        assets->saveData.Data().WaveLevel = wave;
        assets->sceneManager.LoadCurrentLevel(false);
        runtime.Frame(TestSupport::kFrame);
        runtime.Frame(TestSupport::kFrame);
    }
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        return TestSupport::RunUntil(runtime, done, seconds, 0.05f);
    }
    int32_t Wave() const { return assets->saveData.Value().WaveLevel; }

    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Engine::DesktopAdHost& ads = *static_cast<Engine::DesktopJavaHost&>(Engine::JavaHost::Of(runtime)).AdHost();
    std::unique_ptr<Content::GameAssets> assets;
    std::function<bool(int32_t)> lose;
    float waveSeconds = 5.0f;  // how long each wave lasts
    Engine::Ref<Content::DayFlowControls> controls;
    int levelLoads = 0;
};

}  // namespace DayLoopTest
