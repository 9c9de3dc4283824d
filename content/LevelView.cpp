#include "content/LevelView.h"

#include "game/core/data/Variable.h"
#include "game/core/input/Swerve.h"
#include "game/enemies/WaveStateVariable.h"
#include "game/progression/camera/CircleCameraController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Content {
namespace {

using Engine::Color;

void BuildCamera(Engine::Runtime& runtime) {
    Engine::GameObject& rig = runtime.CreateGameObject("CameraRig");
    Engine::GameObject& cameraObject = runtime.CreateGameObject("Main Camera", &rig.GetTransform());
    cameraObject.GetTransform().SetLocalPosition({0.0f, 21.0f, -25.0f});
    cameraObject.GetTransform().SetLocalEulerAngles({38.0f, 0.0f, 0.0f});
    cameraObject.AddComponent<Engine::AudioListener>();  // the battle is heard from where it is seen
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.isMain = true;
    camera.fieldOfView = 55.0f;
    camera.backgroundColor = {0.63f, 0.74f, 0.82f, 1.0f};

    auto* distance = runtime.Assets().Find<Tolvane::Core::FloatVariable>("Variables/CameraDistance");
    if (!distance) distance = &runtime.Assets().Create<Tolvane::Core::FloatVariable>("Variables/CameraDistance");
    auto& swerve = rig.AddComponent<Tolvane::Core::Swerve>();
    auto& controller = rig.AddComponent<CircleCameraController>();
    controller.targetCamera = &camera;
    controller.swerve = &swerve;
    controller.cameraDistance = distance;
}

void BuildLights(Engine::Runtime& runtime) {
    auto& sun = runtime.CreateGameObject("Directional Light").AddComponent<Engine::Light>();
    sun.GetTransform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    sun.intensity = 1.0f;
    auto& spot = runtime.CreateGameObject("Spotlight").AddComponent<Engine::Light>();
    spot.type = Engine::LightType::Spot;
    spot.GetTransform().SetPosition({0.0f, 12.0f, 0.0f});
    spot.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    spot.spotAngle = 50.0f;
    spot.range = 20.0f;
    spot.SetEnabled(false);  // the night's light

    Engine::RenderSettings& settings = Engine::RenderSettings::Of(runtime);
    settings.fog = true;
    settings.fogColor = {0.63f, 0.74f, 0.82f, 1.0f};
    settings.fogStartDistance = 32.0f;
    settings.fogEndDistance = 90.0f;
}

void BuildOverlay(Engine::Runtime& runtime, WaveController& waves) {
    Engine::GameObject& canvasObject = runtime.CreateGameObject("HUD");
    canvasObject.AddComponent<Engine::RectTransform>();
    canvasObject.AddComponent<Engine::Canvas>();

    Engine::GameObject& title = runtime.CreateGameObject("DayText", &canvasObject.GetTransform());
    title.AddComponent<Engine::RectTransform>().Set({0.5f, 1.0f}, {0.0f, -70.0f}, {400.0f, 60.0f});
    auto& titleText = title.AddComponent<Engine::Text>();
    titleText.text = "DAY 1";
    titleText.fontSize = 44.0f;
    titleText.color = {1.0f, 1.0f, 1.0f, 1.0f};

    Engine::GameObject& buttonObject = runtime.CreateGameObject("StartButton", &canvasObject.GetTransform());
    buttonObject.AddComponent<Engine::RectTransform>().Set({0.5f, 0.0f}, {0.0f, 110.0f}, {260.0f, 90.0f});
    auto& buttonImage = buttonObject.AddComponent<Engine::Image>();
    buttonImage.color = {0.95f, 0.62f, 0.15f, 1.0f};
    auto& button = buttonObject.AddComponent<Engine::Button>();
    Engine::GameObject& label = runtime.CreateGameObject("Label", &buttonObject.GetTransform());
    label.AddComponent<Engine::RectTransform>().Stretch();
    auto& labelText = label.AddComponent<Engine::Text>();
    labelText.text = "START";
    labelText.fontSize = 38.0f;
    // Until the day's flow runs the waves, the button starts the next one and hides while it runs.
    button.OnClick().Add(button, 0, [&waves, &buttonObject] {
        if (waves.waveState && waves.waveState->Value() == WaveController::WaveState::STARTED) return;
        buttonObject.SetActive(false);
        waves.StartWave();
    });
    waves.onWaveCleared.AddPersistent(buttonObject, 0, [&buttonObject] { buttonObject.SetActive(true); });
}

}  // namespace

void BuildLevelView(Engine::Runtime& runtime, WaveController& waves) {
    BuildLights(runtime);
    BuildCamera(runtime);
    BuildOverlay(runtime, waves);
}

}  // namespace Content
