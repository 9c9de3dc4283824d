/*
 * Loads the designer's sounds as assets and wires the sound manager, its workers and the sound and
 * haptic settings together. LoadSounds registers each sound under a path made from its tag, and
 * SoundNamed finds it by the same path, so loading has to come before any lookup.
 * CreateSoundAssets keeps that order and ends by giving every button its click.
 */
#include "content/SoundAssets.h"

#include "game/core/sound/AvailableSoundWorkerSet.h"
#include "game/core/sound/SoundWorker.h"
#include "game/core/sound/WorkingSoundWorkerSet.h"

#include "engine/audio/AudioClip.h"
#include "engine/ui/Button.h"

namespace Content {
namespace {

constexpr const char* kFile = "sounds/sounds.json";

// Makes two assets per entry: the tag "shot" gives the clip "Sounds/Clips/shot" and the sound
// "Sounds/shot", which points to that clip. A missing or wrongly typed field throws a JSON
// exception, which is turned into a designer error on the "sounds" key.
void LoadSounds(Engine::Runtime& runtime, const DesignerData& designer) {
    const auto& list = designer.GetValue(kFile, "sounds");
    if (!list.is_array()) designer.Fail(kFile, "sounds", "must be a list of sounds");
    for (const auto& entry : list) {
        try {
            const auto tag = entry.at("tag").get<std::string>();
            auto& clip = runtime.Assets().Create<Engine::AudioClip>("Sounds/Clips/" + tag);
            std::string error;
            if (!clip.LoadWav(designer.Folder() / "sounds" / entry.at("file").get<std::string>(), error))
                designer.Fail(kFile, "sounds", "\"" + tag + "\": " + error);
            auto& sound = runtime.Assets().Create<Tolvane::Core::SoundEntity>("Sounds/" + tag);
            sound.SetTag(tag);
            sound.SetClip(&clip);
            sound.SetLoop(entry.at("loop").get<bool>());
            sound.SetSpatialBlend(entry.at("spatialBlend").get<float>());
            sound.SetPitchRange(entry.at("pitchRangeMin").get<float>(), entry.at("pitchRangeMax").get<float>());
            sound.SetVolume(entry.at("volume").get<float>());
        } catch (const nlohmann::json::exception& failure) {
            designer.Fail(kFile, "sounds", std::string("an entry is incomplete: ") + failure.what());
        }
    }
}

}  // namespace

SoundAssets CreateSoundAssets(Engine::Runtime& runtime, const DesignerData& designer,
                              Tolvane::Core::GameStateVariable& gameState) {
    using namespace Tolvane::Core;
    auto& registry = runtime.Assets();
    LoadSounds(runtime, designer);
    SoundAssets sounds{
        .soundOn = registry.Create<BoolVariable>("Settings/SoundOn"),
        .hapticOn = registry.Create<BoolVariable>("Settings/HapticOn"),
        .soundTable = registry.Create<SoundTable>("Tables/SoundTable"),
        .soundManager = registry.Create<SoundManager>("Managers/SoundManager"),
        .hapticPlayer = registry.Create<HapticPlayer>("Managers/HapticPlayer"),
    };
    sounds.soundOn.SetInitialValue(true);
    sounds.hapticOn.SetInitialValue(true);
    // The haptic player reads the shared setting through the pointer below, not a constant of its
    // own.
    sounds.hapticPlayer.hapticOn.UseConstant = false;
    sounds.hapticPlayer.hapticOn.Variable = &sounds.hapticOn;

    // The workers and the manager must be given these same two sets, since they share the working
    // and available lists through them.
    auto& working = registry.Create<WorkingSoundWorkerSet>("Sets/WorkingSoundWorkers");
    auto& available = registry.Create<AvailableSoundWorkerSet>("Sets/AvailableSoundWorkers");
    auto& workerTemplate = registry.Create<Engine::ObjectTemplate>("Templates/SoundWorker");
    // The builder is stored in the template and can run after this function has returned, so the
    // setting and sets it captures by reference must outlive this call.
    workerTemplate.SetBuilder([&soundOn = sounds.soundOn, &working, &available](Engine::GameObject& root) {
        auto& worker = root.AddComponent<SoundWorker>();
        worker.soundOn = &soundOn;
        worker.workingSet = &working;
        worker.availableSet = &available;
    });
    auto& manager = sounds.soundManager;
    manager.gameState = &gameState;
    manager.soundOn = &sounds.soundOn;
    manager.soundWorkerTemplate = &workerTemplate;
    manager.workingWorkerSet = &working;
    manager.availableWorkerSet = &available;

    // Every button of the game clicks, also while the game is paused (a paused screen's buttons).
    const Tolvane::Core::SoundEntity* click = &SoundNamed(runtime, designer, kFile, "clickSound");
    // The click sound is looked up once, before the handler is added, so a wrong tag fails during
    // setup and not at the first click.
    Engine::Button::AnyClick(runtime).Add([&manager, click] { manager.PlaySoundOneShotIgnorePause(click); });
    return sounds;
}

// The value at `key` is a tag, not a path: "tap" looks for "Sounds/tap". On an unknown tag the
// error names the caller's file and key, where the tag was written, and mentions the sound list
// only in its text.
const Tolvane::Core::SoundEntity& SoundNamed(Engine::Runtime& runtime, const DesignerData& designer,
                                             const std::string& file, const std::string& key) {
    const std::string tag = designer.GetString(file, key);
    const auto* sound = runtime.Assets().Find<Tolvane::Core::SoundEntity>("Sounds/" + tag);
    if (!sound) designer.Fail(file, key, "there is no sound \"" + tag + "\" in " + kFile);
    return *sound;
}

}  // namespace Content
