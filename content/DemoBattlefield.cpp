/*
 * Builds a small battle scene from primitive shapes and simple figures, with lights, fog, a camera
 * and an overlay. BuildDemoBattlefield calls the builders one after another; they share only the
 * runtime and the convention that the tower stands at the world origin, which the zombies walk to
 * and the spotlight hangs over. Once the scene is built, DemoWalker moves each zombie frame by
 * frame, and the start button only writes to the log.
 */
#include "content/DemoBattlefield.h"

#include "game/core/data/Variable.h"
#include "game/core/input/Swerve.h"
#include "game/progression/camera/CircleCameraController.h"

#include "engine/animation/Animator.h"
#include "engine/animation/FigureClips.h"
#include "engine/core/Log.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Figures.h"
#include "engine/render/Light.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace Content {
namespace {

using Engine::Color;

// Walks its figure to the tower and attacks once there: enough life for the scene to be looked at.
class DemoWalker final : public Engine::Component {
public:
    Engine::Animator* animator = nullptr;
    float speed = 0.9f;
    // Measured from the world origin on the ground plane. At speed 0.9 a zombie that starts 7.0
    // out walks 3.4 and arrives after about 3.8 s; one that starts 11.8 out needs about 9.1 s.
    float stopRadius = 3.6f;

    void Update() override {
        Engine::Transform& transform = GetTransform();
        glm::vec3 position = transform.Position();
        // Height is left out, so the stop ring is a circle on the ground.
        const float distance = glm::length(glm::vec2{position.x, position.z});
        if (distance <= stopRadius) {
            // The flag lets the trigger fire on the first frame inside the ring only; later frames
            // return here without touching the animator.
            if (!attacking && animator) animator->SetTrigger("Attack");
            attacking = true;
            return;
        }
        // The early return above leaves a distance greater than stopRadius, so with a radius of
        // zero or more this never divides by zero. The y of the direction is zero, which keeps the
        // figure at its height.
        const glm::vec3 inwards = -glm::vec3{position.x, 0.0f, position.z} / distance;
        // The step is capped at what is left to the ring, so a long frame cannot carry the figure
        // past it: with 0.05 left and a step of 0.09, it moves 0.05.
        position += inwards * std::min(speed * GetRuntime().GetTime().DeltaTime(), distance - stopRadius);
        transform.SetPosition(position);
    }

private:
    bool attacking = false;
};
using Engine::Figures::AddShape;
using Engine::Primitives::Shape;
using Engine::Primitives::Shared;

void BuildTower(Engine::Runtime& runtime) {
    Engine::Transform& tower = runtime.CreateGameObject("Tower").GetTransform();
    const Color stone{0.62f, 0.6f, 0.56f, 1.0f}, dark{0.42f, 0.4f, 0.38f, 1.0f};
    AddShape(runtime, "Base", Shared(Shape::Cylinder), stone, &tower, {0.0f, 1.5f, 0.0f}, {3.0f, 1.5f, 3.0f});
    AddShape(runtime, "Deck", Shared(Shape::Cylinder), dark, &tower, {0.0f, 3.1f, 0.0f}, {3.6f, 0.1f, 3.6f});
    for (int i = 0; i < 10; ++i) {
        // Ten merlons, 36 degrees apart, on a circle of radius 1.65. Angle 0 lies on +z, as sine
        // goes to x and cosine to z, so the first stands at (0, 3.45, 1.65).
        const float a = 2.0f * glm::pi<float>() * static_cast<float>(i) / 10.0f;
        AddShape(runtime, "Merlon", Shared(Shape::Box), stone, &tower, {std::sin(a) * 1.65f, 3.45f, std::cos(a) * 1.65f},
                 {0.45f, 0.6f, 0.45f});
    }
    Engine::GameObject& fire = runtime.CreateGameObject("Brazier", &tower);
    fire.GetTransform().SetLocalPosition({0.0f, 3.3f, 0.0f});
    auto& flames = fire.AddComponent<Engine::ParticleEffect>();
    Engine::ParticleSimulation::Settings settings;
    settings.looping = true;
    // At 30 particles a second, each living 0.9 s, about 27 are alive at a time.
    settings.emissionRate = 30.0f;
    settings.startLifetime = 0.9f;
    settings.startSpeed = 1.6f;
    settings.startSize = 0.45f;
    settings.startColor = {1.0f, 0.55f, 0.15f, 0.8f};
    settings.spread = 0.15f;
    flames.Configure(settings);
    AddShape(runtime, "Barrier", Shared(Shape::Cylinder), Color{0.45f, 0.33f, 0.22f, 1.0f}, &tower, {0.0f, 0.3f, 0.0f},
             {6.0f, 0.3f, 6.0f});
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject& soldier = runtime.CreateGameObject("Soldier", &tower);
        const float a = 2.0f * glm::pi<float>() * static_cast<float>(i) / 3.0f;
        soldier.GetTransform().SetLocalPosition({std::sin(a) * 0.9f, 3.2f, std::cos(a) * 0.9f});
        // The yaw is the same angle that placed the soldier, so each one looks away from the
        // centre. The second, at 120 degrees, stands at about x 0.78, z -0.45 and faces that way.
        soldier.GetTransform().SetLocalEulerAngles({0.0f, glm::degrees(a), 0.0f});
        soldier.GetTransform().SetLocalScale(glm::vec3{0.7f});
        Engine::Figures::BuildHumanoid(soldier, {.clothes = {0.2f, 0.32f, 0.7f, 1.0f}});
    }
}

void BuildZombies(Engine::Runtime& runtime) {
    Engine::Transform& zombies = runtime.CreateGameObject("Zombies").GetTransform();
    for (int i = 0; i < 12; ++i) {
        // Twelve zombies, 30 degrees apart; the added 0.2 radians turns the whole ring off the
        // axes.
        const float a = 2.0f * glm::pi<float>() * static_cast<float>(i) / 12.0f + 0.2f;
        // The radius cycles through 7.0, 8.6, 10.2 and 11.8, so they reach the tower in groups and
        // not all at once. Zombie 5 has 5 % 4 = 1 and starts at 8.6.
        const float r = 7.0f + static_cast<float>(i % 4) * 1.6f;
        Engine::GameObject& zombie = runtime.CreateGameObject("Zombie", &zombies);
        zombie.GetTransform().SetLocalPosition({std::sin(a) * r, 0.0f, std::cos(a) * r});
        // Must follow the placing, since the direction depends on it. DemoWalker never turns the
        // figure; it walks straight inwards, so this one turn is enough.
        zombie.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
        const auto figure = Engine::Figures::BuildHumanoid(
            zombie, {.skin = {0.55f, 0.75f, 0.45f, 1.0f}, .clothes = {0.45f, 0.3f, 0.25f, 1.0f}, .legs = {0.3f, 0.28f, 0.35f, 1.0f}});
        (void)figure;
        auto& animator = zombie.AddComponent<Engine::Animator>();
        animator.controller = Engine::FigureClips::ZombieController();
        // Playback runs from 0.85 to 1.0, so neighbours fall out of step. The walking speed stays
        // the same for all of them.
        animator.speed = 0.85f + 0.05f * static_cast<float>(i % 4);
        zombie.AddComponent<DemoWalker>().animator = &animator;
    }
}

void BuildCamera(Engine::Runtime& runtime) {
    Engine::GameObject& rig = runtime.CreateGameObject("CameraRig");
    Engine::GameObject& cameraObject = runtime.CreateGameObject("Main Camera", &rig.GetTransform());
    // 13 up and 17 back from the rig puts the origin about 21.4 away; the 36 degree downward pitch
    // aims the view a little above it.
    cameraObject.GetTransform().SetLocalPosition({0.0f, 13.0f, -17.0f});
    cameraObject.GetTransform().SetLocalEulerAngles({36.0f, 0.0f, 0.0f});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.isMain = true;
    camera.fieldOfView = 55.0f;
    camera.backgroundColor = {0.63f, 0.74f, 0.82f, 1.0f};

    // The variable is an asset found by its path, so one that already exists is reused with its
    // value, and the controller shares it with every other user of that path.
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
    // Pointing straight down from a height of 12, the light needs a range beyond 12 to reach the
    // ground.
    spot.range = 20.0f;
    spot.SetEnabled(false);  // the night's light

    Engine::RenderSettings& settings = Engine::RenderSettings::Of(runtime);
    settings.fog = true;
    // The same colour as the camera's background, so distant ground fades into it without a
    // visible edge. A change to one needs the same change to the other.
    settings.fogColor = {0.63f, 0.74f, 0.82f, 1.0f};
    // Just beyond the camera's 21.4 from the origin, so the tower's centre is clear of fog in the
    // view as built.
    settings.fogStartDistance = 22.0f;
    settings.fogEndDistance = 60.0f;
}

void BuildOverlay(Engine::Runtime& runtime) {
    Engine::GameObject& canvasObject = runtime.CreateGameObject("HUD");
    canvasObject.AddComponent<Engine::RectTransform>();
    canvasObject.AddComponent<Engine::Canvas>();

    Engine::GameObject& title = runtime.CreateGameObject("DayText", &canvasObject.GetTransform());
    // Anchored to the top centre; y points up, so -70 places the title below the top edge. The
    // start button uses the bottom centre and a positive offset instead.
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
    // The button is both the listener's owner and the object captured by reference, so the handler
    // refers to nothing that could go away before the button does.
    button.OnClick().Add(button, 0, [&button] { Engine::Log::Info(button, "Start pressed"); });
}

}  // namespace

void BuildDemoBattlefield(Engine::Runtime& runtime) {
    AddShape(runtime, "Ground", Shared(Shape::Disk), Color{0.42f, 0.62f, 0.3f, 1.0f}, nullptr, {}, {30.0f, 1.0f, 30.0f});
    // Set 0.02 lower than the ground disk, so the two surfaces do not lie in one plane and flicker
    // where they overlap; the wider disk shows only outside the smaller one.
    AddShape(runtime, "SpawnRing", Shared(Shape::Disk), Color{0.5f, 0.45f, 0.33f, 1.0f}, nullptr, {0.0f, -0.02f, 0.0f},
             {80.0f, 1.0f, 80.0f});
    BuildTower(runtime);
    BuildZombies(runtime);
    BuildLights(runtime);
    BuildCamera(runtime);
    BuildOverlay(runtime);
}

}  // namespace Content
