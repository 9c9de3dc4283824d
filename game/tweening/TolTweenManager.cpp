#include "game/tweening/TolTweenManager.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace Tolvane::Tweening {

namespace {

struct TolTweenManagerState {
    Engine::Ref<TolTweenManager> instance;
    std::vector<std::shared_ptr<TolCore>> tweens;
};

}  // namespace

TolTweenManager& TolTweenManager::Instance(Engine::Runtime& runtime) {
    auto& state = runtime.Global<TolTweenManagerState>();
    if (TolTweenManager* manager = state.instance.Get()) return *manager;
    Engine::GameObject& object = runtime.CreateGameObject("TolTweenManager");
    auto& manager = object.AddComponent<TolTweenManager>();
    // A new manager starts a new list; the previous scene's tweens are let go.
    state.tweens = {};
    state.instance = manager;
    return manager;
}

const std::vector<std::shared_ptr<TolCore>>& TolTweenManager::Tweens(Engine::Runtime& runtime) {
    return runtime.Global<TolTweenManagerState>().tweens;
}

void TolTweenManager::Add(const std::shared_ptr<TolCore>& tween) {
    auto& tweens = GetRuntime().Global<TolTweenManagerState>().tweens;
    if (std::find(tweens.begin(), tweens.end(), tween) != tweens.end()) {
        Engine::Log::Info(*this, "TolTween add Error");
        return;
    }
    tweens.push_back(tween);
}

void TolTweenManager::Remove(const TolCore& tween) {
    auto& tweens = GetRuntime().Global<TolTweenManagerState>().tweens;
    const auto found = std::find_if(tweens.begin(), tweens.end(), [&](const auto& t) { return t.get() == &tween; });
    if (found == tweens.end()) {
        Engine::Log::Info(*this, "TolTween remove Error");
        return;
    }
    tweens.erase(found);
}

void TolTweenManager::Update() {
    auto& state = GetRuntime().Global<TolTweenManagerState>();
    if (state.instance.Get() != this) return;  // a stray second manager must not advance them twice
    auto& tweens = state.tweens;
    for (size_t i = 0; i < tweens.size(); ++i) {
        // Held here: a completing tween removes itself from the list inside Proceed.
        const std::shared_ptr<TolCore> tween = tweens[i];
        tween->Proceed();
    }
}

}  // namespace Tolvane::Tweening
