#pragma once
// The day's progress bar: "DAY <n>" and a slider that fills a quarter per wave, the current
// quarter by the wave's cleared share. The container slides and grows between the battle and
// the preparation screens.

#include "game/core/TolvaneBehaviour.h"
#include "game/progression/IInitializable.h"

namespace Engine {
class RectTransform;
class Slider;
class Text;
}  // namespace Engine
namespace Tolvane::Core {
class FloatVariable;
}
class ZoneManager;

class DayBar final : public Tolvane::Core::TolvaneBehaviour, public IInitializable {
public:
    static constexpr float kSlide = 125.0f;  // canvas units GoUp and GoDown move the container

    Engine::Slider* slider = nullptr;
    Tolvane::Core::FloatVariable* percent = nullptr;  // the wave's cleared share, 0 to 1
    ZoneManager* zoneManager = nullptr;
    Engine::Text* dayText = nullptr;
    Engine::RectTransform* container = nullptr;

    void Start() override;
    // SetDay, then SetPercent.
    void Initialize() override;
    // "DAY " and the campaign day.
    void SetDay();
    // ((WaveLevel - 1) mod 4) x 0.25 + percent x 0.25.
    void SetPercent();
    // Container 125 up over 0.75 s; down over 0.5 s; scale 1.1 and back over 0.75 s.
    void GoUp();
    void GoDown();
    void ScaleUp();
    void ScaleDown();
};
