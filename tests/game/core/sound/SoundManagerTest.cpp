/*
 * Tests the pool of sound workers, the crowd loop and the sound table by running frames of fixed
 * length. PlaySound takes an idle worker or grows the pool, and the worker moves from the
 * available set to the working set. A one-shot is stopped by a timer that runs on game time, so
 * pausing the game holds it up. A stop takes effect on a later frame, which is why many tests run
 * a frame before they look at the sets.
 */
#include "support/SoundRig.h"
#include "support/TestRuntime.h"

#include "game/core/boot/GameStateVariable.h"
#include "game/core/save/SettingsKeys.h"
#include "game/core/sound/CrowdSoundListener.h"
#include "game/core/sound/SoundManager.h"
#include "game/core/sound/SoundTable.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

namespace {

using namespace Tolvane::Core;
using TestSupport::QuietSettings;
using TestSupport::RunFrames;
using TestSupport::RunUntil;

// Idle times are only seen once per frame, so the time checks allow up to two frames: the
// half-second shot must end between 0.5 and 0.7.
constexpr float kStep = 0.1f;

// The order of the members matters: the references bind to the runtime and the rig, which must be
// built first. The shot is made before the crowd, and the SoundTable test relies on that order.
struct Fixture {
    Engine::Runtime runtime{QuietSettings()};
    Engine::AssetRegistry& assets = runtime.Assets();
    TestSupport::SoundRig rig{runtime};
    GameStateVariable& gameState = rig.gameState;
    BoolVariable& soundOn = rig.soundOn;
    WorkingSoundWorkerSet& working = rig.working;
    AvailableSoundWorkerSet& available = rig.available;
    Engine::ObjectTemplate& workerTemplate = rig.workerTemplate;
    SoundManager& manager = rig.manager;
    SoundEntity& shot = rig.Make("shot");
    SoundEntity& crowd = rig.Make("crowd", true);

    // Sets the state and also stops game time. Frames still run at time scale 0 and clips go on in
    // real time.
    void Pause() {
        gameState.SetValue(GameState::PAUSED);
        runtime.GetTime().SetTimeScale(0.0f);
    }
    void Resume() {
        gameState.SetValue(GameState::IN_GAME);
        runtime.GetTime().SetTimeScale(1.0f);
    }
    // Adding 0.5 rounds to the nearest frame, since a quotient a hair below 3 would otherwise be
    // cut to 2. Run(2.0f) gives 20 frames.
    void Run(float seconds) { RunFrames(runtime, static_cast<int>(seconds / kStep + 0.5f), kStep); }
    // Seconds of frames until `worker` is idle again, or -1 if not within `limit`.
    float SecondsUntilIdle(const SoundWorker& worker, float limit = 5.0f) {
        // Looks before it runs a frame, so a worker that is already idle gives 0.
        for (float t = 0.0f; t <= limit; t += kStep) {
            if (!worker.Working()) return t;
            runtime.Frame(kStep);
        }
        // Being negative, this fails the lower bound that the callers check.
        return -1.0f;
    }
};

TEST(SoundManager, ThePoolDoublesWhenEveryWorkerIsBusy) {
    Fixture f;
    EXPECT_EQ(f.manager.WorkerCount(), 0);
    // The first sound makes one worker, the second and third find none idle and double the pool to
    // 2 and 4, the fourth takes the idle one, and the fifth doubles it to 8. That leaves 5 busy
    // and 3 idle.
    const std::vector<int> expectedCounts = {1, 2, 4, 4, 8};
    std::set<SoundWorker*> workers;
    for (const int expected : expectedCounts) {
        SoundWorker* worker = f.manager.PlaySound(&f.shot, {1.0f, 0.0f, 2.0f}, false, false);
        ASSERT_NE(worker, nullptr);
        EXPECT_TRUE(worker->Working());
        EXPECT_EQ(worker->transform().Position(), (glm::vec3{1.0f, 0.0f, 2.0f}));
        workers.insert(worker);
        EXPECT_EQ(f.manager.WorkerCount(), expected);
    }
    EXPECT_EQ(workers.size(), expectedCounts.size());  // every sound has its own worker
    EXPECT_EQ(f.working.Items.size(), 5u);
    EXPECT_EQ(f.available.Items.size(), 3u);
}

TEST(SoundManager, AFinishedWorkerIsReusedInsteadOfGrowingThePool) {
    Fixture f;
    SoundWorker* first = f.manager.PlaySound(&f.shot, false);
    const float idleAfter = f.SecondsUntilIdle(*first);
    EXPECT_GE(idleAfter, 0.5f);
    EXPECT_LE(idleAfter, 0.7f);
    EXPECT_EQ(f.manager.PlaySound(&f.shot, false), first);
    EXPECT_EQ(f.manager.WorkerCount(), 1);
}

TEST(SoundManager, WhilePausedOnlyFlaggedSoundsStart) {
    struct Case {
        bool ignoreListenerPause, pauseOnStart;
        bool starts, paused;
    };
    const std::vector<Case> cases = {
        {false, false, false, false},
        {true, false, true, false},
        {false, true, true, true},
        {true, true, true, false},  // heard during the pause: nothing to wait for
    };
    for (const Case& c : cases) {
        // A new pool for each case, so the worker count is 0 or 1 by this sound alone.
        Fixture f;
        f.Pause();
        SoundWorker* worker = f.manager.PlaySound(&f.shot, {}, c.ignoreListenerPause, c.pauseOnStart);
        const auto label = ::testing::Message() << "ignore " << c.ignoreListenerPause << ", pause on start "
                                                << c.pauseOnStart;
        EXPECT_EQ(worker != nullptr, c.starts) << label;
        EXPECT_EQ(f.manager.WorkerCount(), c.starts ? 1 : 0) << label;
        if (!worker) continue;
        EXPECT_TRUE(worker->Working()) << label;
        EXPECT_EQ(worker->Paused(), c.paused) << label;
        EXPECT_EQ(worker->AudioSource()->IsPlaying(), !c.paused) << label;
        EXPECT_EQ(worker->AudioSource()->IgnoreListenerPause(), c.ignoreListenerPause) << label;
    }
    Fixture f;
    // No flag helps a null entity: it gets no worker, and the pool does not grow for it.
    EXPECT_EQ(f.manager.PlaySound(nullptr, {}, true, true), nullptr);
    EXPECT_EQ(f.manager.WorkerCount(), 0);
}

TEST(SoundManager, ASoundPausedOnStartWaitsForUnpauseThenPlaysItsWholeClip) {
    Fixture f;
    f.Pause();
    SoundWorker* worker = f.manager.PlaySound(&f.shot, {}, false, true);
    ASSERT_NE(worker, nullptr);
    // Twenty frames pass with game time standing still; a sound paused on start must neither play
    // nor finish in them.
    f.Run(2.0f);
    EXPECT_TRUE(worker->Working());
    EXPECT_TRUE(worker->Paused());
    f.Resume();
    f.Run(2.0f);  // resuming the game alone does not unpause the worker
    EXPECT_TRUE(worker->Working());
    worker->Unpause();
    EXPECT_FALSE(worker->Paused());
    EXPECT_TRUE(worker->AudioSource()->IsPlaying());
    // Counted from Unpause, the full half second is still to come, so none of the clip was spent
    // while waiting.
    const float idleAfter = f.SecondsUntilIdle(*worker);
    EXPECT_GE(idleAfter, 0.5f);
    EXPECT_LE(idleAfter, 0.7f);
}

TEST(SoundManager, UnpauseSchedulesTheStopForTheRestOfTheClip) {
    Fixture f;
    SoundWorker* worker = f.manager.PlaySound(&f.shot, false);
    f.Run(0.2f);
    worker->Pause();
    f.Run(3.0f);  // longer than the clip: the scheduled stop was cancelled
    EXPECT_TRUE(worker->Working());
    // Two frames of 0.1 have played of the 0.5 seconds, which leaves 0.3. The three seconds spent
    // paused take nothing off.
    EXPECT_NEAR(worker->TimeLeft(), 0.3f, 1e-3f);
    worker->Unpause();
    const float idleAfter = f.SecondsUntilIdle(*worker);
    EXPECT_GE(idleAfter, 0.3f);
    EXPECT_LE(idleAfter, 0.5f);
}

TEST(SoundManager, AOneShotStaysBusyWhileGameTimeStands) {
    Fixture f;
    f.Pause();
    SoundWorker* worker = f.manager.PlaySound(&f.shot, {}, true, false);
    f.Run(2.0f);
    EXPECT_FALSE(worker->AudioSource()->IsPlaying());  // the clip has ended in real time
    EXPECT_TRUE(worker->Working());                    // but its stop waits for game time
    f.Resume();
    // No game time passed during the pause, so the stop is still half a second away although the
    // clip is long over.
    const float idleAfter = f.SecondsUntilIdle(*worker);
    EXPECT_GE(idleAfter, 0.5f);
    EXPECT_LE(idleAfter, 0.7f);
}

TEST(SoundManager, PitchIsDrawnFromTheEntitysRange) {
    Fixture f;
    SoundWorker* worker = f.manager.PlaySound(&f.shot, false);
    EXPECT_EQ(worker->AudioSource()->Pitch(), 1.0f);
    f.shot.SetPitchRange(0.9f, 1.1f);
    std::set<float> pitches;
    for (int i = 0; i < 40; ++i) {
        // The stopped worker is free only after a frame. Without that frame PlaySound would find
        // none idle, double the pool and hand out another worker.
        worker->Stop();
        f.Run(kStep);
        ASSERT_EQ(f.manager.PlaySound(&f.shot, false), worker);
        const float pitch = worker->AudioSource()->Pitch();
        EXPECT_GE(pitch, 0.9f);
        EXPECT_LE(pitch, 1.1f);
        pitches.insert(pitch);
    }
    // Shows that the pitch varies, without demanding that all 40 random draws differ.
    EXPECT_GT(pitches.size(), 10u);
}

TEST(SoundManager, TheEntitysValuesReachTheSource) {
    Fixture f;
    f.shot.SetVolume(0.4f);
    f.shot.SetSpatialBlend(0.25f);
    const Engine::AudioSource& source = *f.manager.PlaySound(&f.shot, false)->AudioSource();
    EXPECT_EQ(source.Clip(), f.shot.Clip());
    EXPECT_FLOAT_EQ(source.Volume(), 0.4f);
    EXPECT_FLOAT_EQ(source.SpatialBlend(), 0.25f);
    EXPECT_FALSE(source.Loop());
    EXPECT_FALSE(source.PlayOnAwake());
}

TEST(SoundManager, ABusyWorkerIgnoresInitializeAndPlay) {
    Fixture f;
    // The crowd loops, so the worker stays busy for as long as the test needs.
    SoundWorker* worker = f.manager.PlaySound(&f.crowd, false);
    f.Run(0.3f);
    // No clip, no loop and another position: whatever a busy worker took over from this call would
    // show below.
    worker->Initialize(nullptr, 0.1f, 2.0f, 0.0f, false, {5.0f, 5.0f, 5.0f}, true);
    worker->Play();
    EXPECT_EQ(worker->AudioSource()->Clip(), f.crowd.Clip());
    EXPECT_TRUE(worker->AudioSource()->Loop());
    // A Play that was not ignored would have started the clip again from 0.
    EXPECT_NEAR(worker->AudioSource()->Time(), 0.3f, 1e-3f);
    EXPECT_EQ(worker->transform().Position(), glm::vec3{0.0f});
}

TEST(SoundManager, StopWorkersStopsEveryBusyWorker) {
    Fixture f;
    // Three sounds grow the pool to 1, 2 and then 4 workers, so one is idle before the stop and
    // four are after it.
    for (int i = 0; i < 3; ++i) f.manager.PlaySound(&f.crowd, false);
    f.manager.StopWorkers();
    f.Run(kStep);
    EXPECT_TRUE(f.working.Items.empty());
    EXPECT_EQ(f.available.Items.size(), 4u);
}

TEST(SoundManager, WorkersAreMutedWhenMadeWithTheSoundOffAndBootRestoresThePlayersChoice) {
    Fixture f;
    f.manager.Initialize();
    EXPECT_TRUE(f.soundOn.Value()) << "on until the player switches it off";
    f.soundOn.SetValue(false);
    SoundWorker* muted = f.manager.PlaySound(&f.shot, false);
    EXPECT_TRUE(muted->AudioSource()->Mute());
    // Only the variable goes back to true; the store still holds the 0 written when the sound was
    // switched off.
    f.soundOn.SetInitialValue(true);  // as a new process starts
    f.manager.Initialize();
    EXPECT_FALSE(f.soundOn.Value()) << "the choice of the earlier run";
    EXPECT_EQ(f.runtime.Settings().GetInt(SettingsKeys::SoundOn, -1), 0);
    f.soundOn.SetValue(true);
    EXPECT_EQ(f.runtime.Settings().GetInt(SettingsKeys::SoundOn, -1), 1);
    f.manager.Initialize();
    EXPECT_TRUE(f.soundOn.Value());
    // No frame has run since the first sound, so its worker is still busy and this sound gets a
    // newly made one, which reads the setting as it is now.
    EXPECT_FALSE(f.manager.PlaySound(&f.shot, false)->AudioSource()->Mute());
}

// A worker reads the setting only when it is made: the ones made before, playing or idle, must
// follow the switch all the same.
TEST(SoundManager, TheSoundSettingReachesEveryWorkerAlreadyMadeAtOnce) {
    Fixture f;
    SoundWorker* loop = f.manager.PlaySound(&f.crowd, false);
    f.manager.PlaySound(&f.shot, false);
    f.manager.PlaySound(&f.shot, false);  // the pool doubles to four: one of them idle
    ASSERT_NE(loop, nullptr);
    std::vector<SoundWorker*> all;
    for (const auto& worker : f.working.Items) all.push_back(worker.Get());
    for (const auto& worker : f.available.Items) all.push_back(worker.Get());
    ASSERT_EQ(all.size(), 4u) << "busy and idle workers both";
    // Ends with the sound off on purpose, so that the last check below can tell a manager that
    // still listens from one that does not.
    for (const bool on : {false, true, false}) {
        f.soundOn.SetValue(on);
        for (SoundWorker* worker : all) EXPECT_EQ(worker->AudioSource()->Mute(), !on) << "sound on " << on;
        EXPECT_TRUE(loop->AudioSource()->IsPlaying()) << "a muted loop goes on unheard, so it comes back in step";
    }
    // After this the manager must not react any more: the workers stay muted although the variable
    // turns true.
    f.assets.DisableAll();
    f.soundOn.SetValue(true);
    EXPECT_TRUE(loop->AudioSource()->Mute()) << "a disabled manager follows nothing";
}

TEST(SoundManager, WorkersSurviveALevelLoadIdle) {
    Fixture f;
    f.runtime.SetBuildList({{"Boot", [](Engine::Runtime&, Engine::Scene&) {}},
                            {"Level", [](Engine::Runtime&, Engine::Scene&) {}}});
    f.runtime.LoadFirstScene();
    for (int i = 0; i < 3; ++i) f.manager.PlaySound(&f.crowd, false);
    // A copy, because stopping the workers empties the working set. The references let the loop
    // below notice a worker that was destroyed with the old scene.
    std::vector<Engine::Ref<SoundWorker>> made = f.working.Items;
    made.insert(made.end(), f.available.Items.begin(), f.available.Items.end());
    ASSERT_EQ(made.size(), 4u);
    f.runtime.LoadScene(1);
    f.Run(kStep);
    EXPECT_EQ(f.runtime.ActiveScene().Name(), "Level");
    // The loops would go on without end, so they are stopped by hand after the load.
    f.manager.StopWorkers();
    f.Run(kStep);
    for (const auto& worker : made) {
        ASSERT_TRUE(worker);
        EXPECT_FALSE(worker->Working());
    }
    EXPECT_EQ(f.available.Items.size(), 4u);
    const Engine::Ref<SoundWorker> next = f.manager.PlaySound(&f.shot, false);
    EXPECT_NE(std::find(made.begin(), made.end(), next), made.end());  // an old worker, no new one
    EXPECT_EQ(f.manager.WorkerCount(), 4);
}

TEST(SoundManager, AWorkerTemplateWithoutAWorkerIsReported) {
    Fixture f;
    // The template now builds an object without a SoundWorker. PlaySound must return null and log
    // a single error.
    f.workerTemplate.SetBuilder([](Engine::GameObject&) {});
    Engine::LogCapture log(f.runtime);
    EXPECT_EQ(f.manager.PlaySound(&f.shot, false), nullptr);
    ASSERT_EQ(log.Messages(Engine::LogLevel::Error).size(), 1u);
    EXPECT_NE(log.Messages(Engine::LogLevel::Error)[0].find("No sound worker could be made"), std::string::npos);
}

TEST(CrowdSoundListener, TheCrowdLoopsUntilStoppedAndIsThenForgotten) {
    Fixture f;
    auto& listener = f.runtime.CreateGameObject("crowd").AddComponent<CrowdSoundListener>();
    listener.sound = &f.crowd;
    listener.soundManager = &f.manager;
    // Stopping before any start must do nothing, as no worker is held.
    listener.StopSound();  // nothing to stop yet
    listener.StartSound();
    SoundWorker* worker = listener.Worker();
    ASSERT_NE(worker, nullptr);
    f.Run(10.0f);
    EXPECT_TRUE(worker->Working());
    EXPECT_TRUE(worker->AudioSource()->IsPlaying());
    listener.StopSound();
    // The listener lets go of the worker at once, a frame before it becomes idle. From then on the
    // pool may give it to someone else.
    EXPECT_EQ(listener.Worker(), nullptr);
    EXPECT_TRUE(worker->Working());  // idle on a later frame
    f.Run(kStep);
    EXPECT_FALSE(worker->Working());
    // The worker goes on to another loop, which a second stop of the crowd must leave alone.
    ASSERT_EQ(f.manager.PlaySound(&f.crowd, false), worker);
    listener.StopSound();
    f.Run(kStep);
    EXPECT_TRUE(worker->Working());
}

// Workers outlive the scene: a crowd that goes with its scene must take its loop along.
TEST(CrowdSoundListener, ACrowdThatLeavesItsSceneStopsItsLoop) {
    // Leaving by destruction and by deactivation must both end the loop.
    for (const bool destroyed : {false, true}) {
        Fixture f;
        auto& object = f.runtime.CreateGameObject("crowd");
        auto& listener = object.AddComponent<CrowdSoundListener>();
        listener.sound = &f.crowd;
        listener.soundManager = &f.manager;
        listener.StartSound();
        const Engine::Ref<SoundWorker> worker = listener.Worker();
        ASSERT_TRUE(worker);
        if (destroyed)
            f.runtime.Destroy(object);
        else
            object.SetActive(false);
        // Several frames, as the object has to go first and the worker's stop then takes effect on
        // a later frame.
        f.Run(3 * kStep);
        ASSERT_TRUE(worker);
        EXPECT_FALSE(worker->Working()) << (destroyed ? "destroyed" : "deactivated");
        EXPECT_FALSE(worker->AudioSource()->IsPlaying());
    }
}

TEST(CrowdSoundListener, NoCrowdStartsWhilePaused) {
    Fixture f;
    auto& listener = f.runtime.CreateGameObject("crowd").AddComponent<CrowdSoundListener>();
    listener.sound = &f.crowd;
    listener.soundManager = &f.manager;
    f.Pause();
    listener.StartSound();
    // The crowd carries no pause flag, so PlaySound refuses it and the listener is left without a
    // worker. The StopSound that follows has to cope with that.
    EXPECT_EQ(listener.Worker(), nullptr);
    listener.StopSound();
}

TEST(SoundTable, FindsEverySoundOfTheGame) {
    Fixture f;
    auto& table = f.assets.Create<SoundTable>("Tables/Sounds");
    // Nothing is put into the table by hand; by the time the assets are enabled it must have
    // gathered the sound entities itself.
    f.assets.EnableAll();
    EXPECT_EQ(&table["shot"], &f.shot);
    EXPECT_EQ(&table["crowd"], &f.crowd);
    // The values come in the order in which the fixture made the entities, not sorted by tag,
    // which would put the crowd first.
    EXPECT_EQ(table.Values(), (std::vector<SoundEntity*>{&f.shot, &f.crowd}));
}

}  // namespace
