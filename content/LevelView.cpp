#include "content/LevelView.h"

#include "game/core/data/Variable.h"
#include "game/core/input/Swerve.h"
#include "game/progression/camera/CircleCameraController.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace Content {
namespace {

using Engine::Color;

// The sky behind the battlefield takes the fog's colour, so the horizon matches the time of day
// (a night sky at night) on every screen, however much sky a tall phone shows above the ring.
class SkyFollowsFog final : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> camera;
    void LateUpdate() override {
        const Engine::RenderSettings& settings = Engine::RenderSettings::Of(GetRuntime());
        if (Engine::Camera* view = camera.Get(); view && settings.fog) view->backgroundColor = settings.fogColor;
    }
};

void BuildCamera(Engine::Runtime& runtime) {
    Engine::GameObject& rig = runtime.CreateGameObject("CameraRig");
    Engine::GameObject& cameraObject = runtime.CreateGameObject("Main Camera", &rig.GetTransform());
    cameraObject.GetTransform().SetLocalPosition({0.0f, 21.0f, -25.0f});
    cameraObject.GetTransform().SetLocalEulerAngles({38.0f, 0.0f, 0.0f});
    cameraObject.AddComponent<Engine::AudioListener>();  // the battle is heard from where it is seen
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.isMain = true;
    camera.fieldOfView = 55.0f;
    // Framed for 9:16: narrower phones see the whole ring too, wider screens see more around it.
    camera.minimumAspect = 9.0f / 16.0f;
    camera.backgroundColor = {0.63f, 0.74f, 0.82f, 1.0f};
    cameraObject.AddComponent<SkyFollowsFog>().camera = camera;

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

}  // namespace

void BuildLevelView(Engine::Runtime& runtime) {
    BuildLights(runtime);
    BuildCamera(runtime);
}

}  // namespace Content
