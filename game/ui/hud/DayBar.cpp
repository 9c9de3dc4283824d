/*
 * Shows the day and its progress, and animates the bar's container. The text and the slider are
 * read from the zone manager only when SetDay or SetPercent is called, so a change there needs a
 * new call to show.
 */
#include "game/ui/hud/DayBar.h"

#include "game/core/data/Variable.h"
#include "game/progression/ZoneManager.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <string>

void DayBar::Start() { Initialize(); }

void DayBar::Initialize() {
    SetDay();
    SetPercent();
}

void DayBar::SetDay() {
    if (!zoneManager || !dayText) return;
    dayText->SetText("DAY " + std::to_string(zoneManager->Day));
}

void DayBar::SetPercent() {
    if (!zoneManager || !slider) {
        Engine::Log::Error(*this, "DayBar: no zone manager or slider");
        return;
    }
    const float waveShare = percent ? percent->Value() : 0.0f;
    // Wave levels 1 to 4 start at 0, 0.25, 0.5 and 0.75, and level 5 is back at 0. Level 3 with
    // half the wave cleared gives 0.5 + 0.125 = 0.625.
    slider->SetValue(static_cast<float>((zoneManager->WaveLevel() - 1) % 4) * 0.25f + waveShare * 0.25f);
}

void DayBar::GoUp() {
    // The target counts from the position at the call, so GoUp and GoDown cancel out only if the
    // earlier slide has ended.
    if (container)
        Engine::TweenShortcuts::AnchorPosition(*container, container->AnchoredPosition() + glm::vec2{0.0f, kSlide}, 0.75f);
}

void DayBar::GoDown() {
    if (container)
        Engine::TweenShortcuts::AnchorPosition(*container, container->AnchoredPosition() - glm::vec2{0.0f, kSlide}, 0.5f);
}

void DayBar::ScaleUp() {
    // An absolute scale, unlike the slides, so repeated calls do not add up.
    if (container) Engine::TweenShortcuts::Scale(*container, glm::vec3{1.1f}, 0.75f);
}

void DayBar::ScaleDown() {
    if (container) Engine::TweenShortcuts::Scale(*container, glm::vec3{1.0f}, 0.75f);
}
