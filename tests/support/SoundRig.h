#pragma once
// A sound manager with its own pool of workers, for tests of what a component plays, where and
// until when: each sound made here has a clip of its own, so a busy worker tells which sound it
// plays (its clip) and where (its position).
//
//   TestSupport::SoundRig sounds{runtime};
//   gun.shootSound = &sounds.Make("shot");
//   gun.soundManager = &sounds.manager;
//   ...
//   EXPECT_EQ(sounds.Playing("shot").size(), 1u);

#include "game/core/boot/GameStateVariable.h"
#include "game/core/data/Variable.h"
#include "game/core/sound/AvailableSoundWorkerSet.h"
#include "game/core/sound/SoundEntity.h"
#include "game/core/sound/SoundManager.h"
#include "game/core/sound/SoundWorker.h"
#include "game/core/sound/WorkingSoundWorkerSet.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectTemplate.h"
#include "engine/core/Runtime.h"

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

struct SoundRig {
    explicit SoundRig(Engine::Runtime& runtime)
        : runtime(runtime),
          gameState(Create<Tolvane::Core::GameStateVariable>("SoundRig/GameState")),
          soundOn(Create<Tolvane::Core::BoolVariable>("SoundRig/SoundOn")),
          working(Create<Tolvane::Core::WorkingSoundWorkerSet>("SoundRig/WorkingSoundWorkers")),
          available(Create<Tolvane::Core::AvailableSoundWorkerSet>("SoundRig/AvailableSoundWorkers")),
          workerTemplate(Create<Engine::ObjectTemplate>("SoundRig/SoundWorkerTemplate")),
          manager(Create<Tolvane::Core::SoundManager>("SoundRig/SoundManager")) {
        workerTemplate.SetBuilder([this](Engine::GameObject& root) {
            auto& worker = root.AddComponent<Tolvane::Core::SoundWorker>();
            worker.soundOn = &soundOn;
            worker.workingSet = &working;
            worker.availableSet = &available;
        });
        manager.gameState = &gameState;
        manager.soundOn = &soundOn;
        manager.soundWorkerTemplate = &workerTemplate;
        manager.workingWorkerSet = &working;
        manager.availableWorkerSet = &available;
        soundOn.SetInitialValue(true);
        runtime.Assets().EnableAll();
        gameState.SetValue(Tolvane::Core::GameState::IN_GAME);
    }

    // A sound tagged `tag` with a clip of its own lasting `seconds`.
    Tolvane::Core::SoundEntity& Make(const std::string& tag, bool loop = false, float seconds = 0.5f) {
        auto& clip = Create<Engine::AudioClip>("SoundRig/Clips/" + tag);
        clip.SetSamples(std::vector<int16_t>(static_cast<size_t>(seconds * kRate), 1000), 1, kRate);
        auto& sound = Create<Tolvane::Core::SoundEntity>("SoundRig/Sounds/" + tag);
        sound.SetTag(tag);
        sound.SetClip(&clip);
        sound.SetLoop(loop);
        runtime.Assets().EnableAll();
        return sound;
    }

    // The busy workers whose source is playing the sound tagged `tag`, oldest first.
    std::vector<Tolvane::Core::SoundWorker*> Playing(const std::string& tag) const {
        std::vector<Tolvane::Core::SoundWorker*> found;
        const auto* clip = runtime.Assets().Find<Engine::AudioClip>("SoundRig/Clips/" + tag);
        for (const auto& item : working.Items) {
            Tolvane::Core::SoundWorker* worker = item.Get();
            const Engine::AudioSource* source = worker ? worker->AudioSource() : nullptr;
            if (clip && source && source->Clip() == clip && source->IsPlaying()) found.push_back(worker);
        }
        return found;
    }

    Engine::Runtime& runtime;
    Tolvane::Core::GameStateVariable& gameState;
    Tolvane::Core::BoolVariable& soundOn;
    Tolvane::Core::WorkingSoundWorkerSet& working;
    Tolvane::Core::AvailableSoundWorkerSet& available;
    Engine::ObjectTemplate& workerTemplate;
    Tolvane::Core::SoundManager& manager;

private:
    static constexpr int kRate = 8000;

    template <class T>
    T& Create(const std::string& path) {
        return runtime.Assets().Create<T>(path);
    }
};

}  // namespace TestSupport
