/*
 * Shows the current time's header shortly after start and, on Animate, runs the change to the next
 * time of day. Sound, header and fog start together while the wave count is still the old one; a
 * delayed call then advances the count and reports completion.
 */
#include "game/progression/TimeLapseController.h"

#include "game/core/sound/SoundManager.h"
#include "game/progression/FogController.h"
#include "game/progression/TimeLapseHeader.h"
#include "game/progression/ZoneManager.h"
#include "game/tweening/TolTween.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenSystem.h"

void TimeLapseController::Start() { Initialize(); }

void TimeLapseController::Initialize() {
    if (!zoneManager || !timeLapseHeader) {
        Engine::Log::Error(*this, "TimeLapseController: no zone manager or header");
        return;
    }
    Engine::Ref<TimeLapseController> self = this;
    // Drops a header still waiting from an earlier Initialize, so that repeated calls show one.
    openingHeader.Kill();
    openingHeader = Engine::TweenSystem::Of(GetRuntime())
                        .DelayedCall(kOpeningHeaderDelay, [self] {
                            if (!self || !self->timeLapseHeader) return;
                            self->timeLapseHeader->Animate((self->zoneManager->WaveLevel() - 1) % 4);
                        }, true)
                        .SetTarget(*this);
}

void TimeLapseController::Animate() {
    if (!zoneManager) {
        Engine::Log::Error(*this, "TimeLapseController: no zone manager");
        return;
    }
    running = true;
    onTimeLapseStarted.Raise();
    if (soundManager && sound) soundManager->PlaySoundOneShot(sound);
    if (timeLapseHeader) timeLapseHeader->Animate(zoneManager->WaveLevel() % 4);
    if (fogController) fogController->SetFogToTime();
    Engine::Ref<TimeLapseController> self = this;
    Tolvane::Tweening::TolTween::DelayedCall(GetRuntime(), transitionDuration.Value(), [self] {
        if (!self) return;
        // Advanced before the event is raised, because handlers that read WaveLevel, as
        // SpotlightController does, need the new wave.
        self->zoneManager->IncrementWaveLevel();
        self->running = false;
        self->onTimeLapseCompleted.Raise();
    });
}
