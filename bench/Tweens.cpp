// Cost of one frame of tweens and of a pool's hand-out/return cycle, at the sizes the game
// reserves (200 platform tweens) and well above it.

#include "engine/tween/TweenSystem.h"
#include "game/core/TolvaneBehaviour.h"
#include "game/core/pool/ObjectPool.h"
#include "game/tweening/TolTween.h"
#include "game/tweening/TolTweenManager.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

Engine::RuntimeSettings Quiet() {
    Engine::RuntimeSettings settings;
    settings.consoleLog = false;
    return settings;
}

// The tweens are made once, before timing starts, and the same ones are stepped throughout. A step
// is 1/60 s and a run one second, so without the loops they would be spent after about 60
// iterations and the rest would time an idle system.
void EngineTweensFrame(benchmark::State& state) {
    Engine::Runtime runtime{Quiet()};
    auto& tweens = Engine::TweenSystem::Of(runtime);
    const auto count = static_cast<int32_t>(state.range(0));
    tweens.Reserve(count);
    // Sized once and left alone: the lambdas below keep references to the elements, which a
    // reallocation would leave dangling.
    std::vector<float> values(static_cast<size_t>(count));
    for (float& value : values)
        tweens.To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 1.0f).SetLoops(-1, Engine::LoopType::Yoyo);
    for (auto _ : state) {
        tweens.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(EngineTweensFrame)->Arg(200)->Arg(2000);

// Times a single frame over freshly made tweens. Making and killing them happens with the clock
// paused, and 100 s is far longer than the 1/60 s step, so none completes inside the timed frame.
void GameTweensFrame(benchmark::State& state) {
    Engine::Runtime runtime{Quiet()};
    const auto count = static_cast<int>(state.range(0));
    std::vector<glm::vec3> values(static_cast<size_t>(count));
    for (auto _ : state) {
        state.PauseTiming();
        for (glm::vec3& value : values) {
            value = glm::vec3{0.0f};
            Tolvane::Tweening::TolTween::To(
                runtime, [&value] { return value; }, [&value](glm::vec3 v) { value = v; }, glm::vec3{1.0f}, 100.0f);
        }
        state.ResumeTiming();
        runtime.Frame(1.0f / 60.0f);
        state.PauseTiming();
        // Walks a copy of the list, so a Kill that takes its tween off the manager's own list
        // cannot upset the loop.
        for (const auto& tween : std::vector(Tolvane::Tweening::TolTweenManager::Tweens(runtime))) tween->Kill(false);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(GameTweensFrame)->Arg(200);

class Pooled : public Tolvane::Core::TolvaneBehaviour, public Tolvane::Core::IPooledObject {
public:
    void OnObjectSpawn() override { Activate(); }
    // Deactivates first, so listeners of OnRelease are handed an object that is already off.
    void Release() override {
        Deactivate();
        OnRelease.Raise();
    }
    // The qualified name matters: a plain Activate() would call this override again without end.
    void Activate() override { TolvaneBehaviour::Activate(); }
    void Deactivate() override { TolvaneBehaviour::Deactivate(); }
};

void PoolSpawnAndRelease(benchmark::State& state) {
    Engine::Runtime runtime{Quiet()};
    auto& objectTemplate = runtime.Assets().Create<Engine::ObjectTemplate>("Templates/Bullet");
    objectTemplate.SetBuilder([](Engine::GameObject& root) { root.AddComponent<Pooled>(); });
    auto& pool = runtime.Assets().Create<Tolvane::Core::ObjectPool>("Pools/Bullet");
    pool.SetTag("Bullet");
    pool.SetTemplate(objectTemplate);
    pool.SetStartSize(64);
    for (auto _ : state) {
        Pooled* pooled = pool.Get<Pooled>({1.0f, 0.0f, 2.0f}, {1, 0, 0, 0});
        pooled->Release();
    }
    // One object is out at a time, so a total that climbs with the iterations would mean released
    // objects are not handed out again.
    state.counters["made"] = pool.TotalSize();
}
BENCHMARK(PoolSpawnAndRelease);

}  // namespace
