/*
 * Moves a screen image with the game's tweens and calls back on arrival. BurstMove runs its
 * outward leg in screen points, and the completion of that leg starts AnchoredTo for the second
 * leg in anchored coordinates. The getters and setters capture the image as a plain pointer, which
 * relies on the tween being tied to the image; the completion callback uses the image directly and
 * so holds a checked reference.
 */
#include "game/economy/CoinFlight.h"

#include "game/tweening/TolEaseFunctions.h"
#include "game/tweening/TolTweenMaker.h"
#include "game/tweening/TolTweener.h"
#include "game/ui/ScreenPlacement.h"

#include "engine/core/Runtime.h"

namespace CoinFlight {
namespace {

using Tolvane::Tweening::TolEaseFunctions;
using Tolvane::Tweening::TolTweener;
using Tolvane::Tweening::TolTweenMaker;

}  // namespace

void AnchoredTo(Engine::RectTransform& image, glm::vec2 target, float seconds, int ease,
                std::function<void()> onArrive) {
    Engine::RectTransform* rect = &image;
    auto tween = TolTweener<glm::vec2>::Create(
        image.GetRuntime(), image, [rect] { return rect->AnchoredPosition(); },
        [rect](glm::vec2 value) { rect->SetAnchoredPosition(value); }, TolTweenMaker::Maker<glm::vec2>, target, seconds,
        false);
    tween->SetEaseFunction(static_cast<TolEaseFunctions::EaseMode>(ease));
    if (onArrive) tween->OnComplete(std::move(onArrive));
}

void BurstMove(Engine::RectTransform& image, glm::vec2 start, glm::vec2 mid, glm::vec2 target,
               std::function<void()> onArrive) {
    ScreenPlacement::PlaceAtScreen(image, start);
    image.SetScale(glm::vec3{1.0f});
    Engine::RectTransform* rect = &image;
    Engine::Runtime& runtime = image.GetRuntime();
    // Screen points are reached through the anchored position, which is what lays the image out.
    auto outward = TolTweener<glm::vec2>::Create(
        runtime, image, [rect] { return ScreenPlacement::ScreenPosition(*rect); },
        [rect](glm::vec2 value) { ScreenPlacement::PlaceAtScreen(*rect, value); }, TolTweenMaker::Maker<glm::vec2>,
        mid, 0.5f, false);
    outward->SetEaseFunction(TolEaseFunctions::EaseMode::OutQuint);
    const Engine::Ref<Engine::RectTransform> alive{image};
    outward->OnComplete([alive, target, onArrive = std::move(onArrive), &runtime] {
        Engine::RectTransform* flying = alive.Get();
        // When the image is gone by now the flight ends here and onArrive does not run.
        if (!flying) return;
        // The second leg lasts between 1.2 and 1.8 seconds, drawn for each flight, so images
        // launched together arrive spread out.
        const float seconds = 1.5f + runtime.GetRandom().Range(-0.3f, 0.3f);
        AnchoredTo(*flying, target, seconds, static_cast<int>(TolEaseFunctions::EaseMode::InQuint), onArrive);
    });
}

}  // namespace CoinFlight
