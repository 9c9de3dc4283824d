#include "game/progression/LightController.h"

#include "game/progression/ZoneManager.h"
#include "game/tweening/TolTweenMaker.h"
#include "game/tweening/TolTweener.h"

#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/tween/TweenShortcuts.h"

#include <string>

namespace {
using Tolvane::Tweening::TolTweener;
using Tolvane::Tweening::TolTweenMaker;

// A game tween tied to `owner`, so that a scene load during the transition drops it unwritten.
template <class T>
void TweenTied(const Engine::Object& owner, std::function<T()> getter, std::function<void(T)> setter, T target,
               float seconds) {
    TolTweener<T>::Create(owner.GetRuntime(), owner, std::move(getter), std::move(setter), &TolTweenMaker::Maker<T>,
                          target, seconds, false);
}
}  // namespace

void LightController::Awake() {
    directionalLight = GetComponent<Engine::Light>();
    // Added to a light that is awake already, it is woken before its tables are set; whoever sets
    // them initialises it then.
    if (zoneManager) Initialize();
}

bool LightController::HasEntry(size_t index) {
    // Called before Awake when content sets the light up inside a scene still being built.
    if (!directionalLight) directionalLight = GetComponent<Engine::Light>();
    if (!zoneManager || !directionalLight) {
        Engine::Log::Error(*this, "LightController: no zone manager or light");
        return false;
    }
    if (index >= lightColors.size() || index >= lightRotations.size() || index >= lightIntensities.size()) {
        Engine::Log::Error(*this, "LightController: no light entry for time " + std::to_string(index));
        return false;
    }
    return true;
}

void LightController::Initialize() {
    if (!zoneManager) {
        Engine::Log::Error(*this, "LightController: no zone manager or light");
        return;
    }
    const auto index = static_cast<size_t>(((zoneManager->WaveLevel() - 1) % 4 + 4) % 4);
    if (!HasEntry(index)) return;
    Engine::Light& light = *directionalLight;
    light.color = lightColors[index];
    light.intensity = lightIntensities[index];
    transform().SetEulerAngles(lightRotations[index]);
}

void LightController::AnimateToTargetTime() {
    if (!zoneManager) {
        Engine::Log::Error(*this, "LightController: no zone manager or light");
        return;
    }
    const auto index = static_cast<size_t>(zoneManager->WaveLevel() % 4);
    if (!HasEntry(index)) return;
    Engine::Light* light = directionalLight.Get();
    const float seconds = transitionDuration.Value();
    TweenTied<Engine::Color>(*light, [light] { return light->color; }, [light](Engine::Color c) { light->color = c; },
                             lightColors[index], seconds);
    TweenTied<float>(*light, [light] { return light->intensity; }, [light](float v) { light->intensity = v; },
                     lightIntensities[index], seconds);
    Engine::TweenShortcuts::Rotate(transform(), Engine::Rotation::FromEuler(lightRotations[index]), seconds)
        .OnComplete([this] { onLightAnimationFinished.Raise(); });
}
