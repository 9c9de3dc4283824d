/*
 * Turns the campaign's wave count into linear fog whose start and end lie at offsets from the
 * camera distance. Init takes the current time's table entry at once, but its offsets reach the
 * render settings only through OnDistanceChanged. SetFogToTime tweens colour and offsets to the
 * next entry while one routine calls OnDistanceChanged each frame, until three completion flags
 * are set.
 */
#include "game/progression/FogController.h"

#include "game/core/RoutineRunner.h"
#include "game/progression/ZoneManager.h"
#include "game/tweening/TolTween.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSettings.h"

namespace {
using Tolvane::Tweening::TolTween;

// Adding 4 before the second remainder keeps the index within 0 to 3 for levels below 1: level 0
// gives -1, then 3, while level 5 gives 0.
size_t TimeIndex(int32_t waveLevel) { return static_cast<size_t>(((waveLevel - 1) % 4 + 4) % 4); }
}  // namespace

bool FogController::HasEntry(size_t index) const {
    if (!zoneManager) {
        Engine::Log::Error(*this, "FogController: no zone manager");
        return false;
    }
    // The shorter table sets the limit, and callers return before writing anything, so a missing
    // entry leaves the present fog as it is.
    if (index >= fogColors.size() || index >= fogDistanceOffsets.size()) {
        Engine::Log::Error(*this, "FogController: no fog entry for time " + std::to_string(index));
        return false;
    }
    return true;
}

void FogController::Init() {
    if (!zoneManager) {
        Engine::Log::Error(*this, "FogController: no zone manager");
        return;
    }
    const size_t index = TimeIndex(zoneManager->WaveLevel());
    if (!HasEntry(index)) return;
    auto& settings = Engine::RenderSettings::Of(GetRuntime());
    settings.fog = true;
    settings.fogMode = Engine::FogMode::Linear;
    settings.fogColor = fogColors[index];
    currentStartDistanceOffset = fogDistanceOffsets[index].x;
    currentEndDistanceOffset = fogDistanceOffsets[index].y;
}

void FogController::OnDistanceChanged() {
    auto& settings = Engine::RenderSettings::Of(GetRuntime());
    const float distance = cameraDistance.Value();
    settings.fogStartDistance = distance + currentStartDistanceOffset;
    settings.fogEndDistance = distance + currentEndDistanceOffset;
}

void FogController::SetFogToTime() {
    if (!zoneManager) {
        Engine::Log::Error(*this, "FogController: no zone manager");
        return;
    }
    // The coming wave's time: WaveLevel has not advanced yet.
    const size_t index = static_cast<size_t>(zoneManager->WaveLevel() % 4);
    if (!HasEntry(index)) return;
    Engine::Runtime& runtime = GetRuntime();
    auto& settings = Engine::RenderSettings::Of(runtime);
    const float seconds = duration.Value();
    // Cleared before the routine below starts, since it tests them on its first pass and would end
    // at once.
    colorDone = startDone = endDone = false;
    TolTween::To(runtime, [&settings] { return settings.fogColor; }, [&settings](Engine::Color c) { settings.fogColor = c; },
                 fogColors[index], seconds)
        ->OnComplete([this] { colorDone = true; });
    TolTween::To(runtime, [this] { return currentStartDistanceOffset; }, [this](float v) { currentStartDistanceOffset = v; },
                 fogDistanceOffsets[index].x, seconds)
        ->OnComplete([this] { startDone = true; });
    TolTween::To(runtime, [this] { return currentEndDistanceOffset; }, [this](float v) { currentEndDistanceOffset = v; },
                 fogDistanceOffsets[index].y, seconds)
        ->OnComplete([this] { endDone = true; });
    // A second call during a transition leaves the running routine to follow the new tweens.
    if (!transitioning) {
        transitioning = true;
        Tolvane::Core::RoutineRunner::StartRoutine(runtime, FollowDistanceRoutine());
    }
}

Engine::Routine FogController::FollowDistanceRoutine() {
    for (;;) {
        OnDistanceChanged();
        // Tested after the distances are written, so the final offsets reach the settings before
        // the loop ends.
        if (colorDone && startDone && endDone) break;
        co_await Engine::NextFrame{};
    }
    transitioning = false;
}
