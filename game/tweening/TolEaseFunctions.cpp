/*
 * Forwards easing requests to the engine's curves, so no formula or constant is kept here. Code
 * that holds its curve as a mode goes through GetEaseValue, which first turns elapsed time into a
 * fraction; the single-curve functions expect that fraction to be worked out already. Nothing is
 * stored here between calls.
 */
#include "game/tweening/TolEaseFunctions.h"

#include "engine/tween/Ease.h"

namespace Tolvane::Tweening {

// The curves are the engine's: one implementation, so the game's tweens and the engine's ease alike.

float TolEaseFunctions::GetEaseValue(EaseMode mode, float duration, float progressTime) {
    // With a duration of 2 and 0.5 elapsed, the curve is read at x = 0.25. Both times are plain
    // floats and the duration comes first, so swapped arguments still compile but would read the
    // curve at x = 4.
    return Engine::EaseCurves::Evaluate(mode, progressTime / duration);
}

float TolEaseFunctions::InSine(float x) { return Engine::EaseCurves::InSine(x); }
float TolEaseFunctions::OutSine(float x) { return Engine::EaseCurves::OutSine(x); }
float TolEaseFunctions::InOutSine(float x) { return Engine::EaseCurves::InOutSine(x); }
// In Penner's quadratic set InQuad is x * x and OutQuad is its mirror image, 1 - (1 - x) * (1 -
// x): halfway through the time they give 0.25 and 0.75.
float TolEaseFunctions::InQuad(float x) { return Engine::EaseCurves::InQuad(x); }
float TolEaseFunctions::OutQuad(float x) { return Engine::EaseCurves::OutQuad(x); }
float TolEaseFunctions::InOutQuad(float x) { return Engine::EaseCurves::InOutQuad(x); }
float TolEaseFunctions::InCubic(float x) { return Engine::EaseCurves::InCubic(x); }
float TolEaseFunctions::OutCubic(float x) { return Engine::EaseCurves::OutCubic(x); }
float TolEaseFunctions::InOutCubic(float x) { return Engine::EaseCurves::InOutCubic(x); }
float TolEaseFunctions::InQuart(float x) { return Engine::EaseCurves::InQuart(x); }
float TolEaseFunctions::OutQuart(float x) { return Engine::EaseCurves::OutQuart(x); }
float TolEaseFunctions::InOutQuart(float x) { return Engine::EaseCurves::InOutQuart(x); }
float TolEaseFunctions::InQuint(float x) { return Engine::EaseCurves::InQuint(x); }
float TolEaseFunctions::OutQuint(float x) { return Engine::EaseCurves::OutQuint(x); }
float TolEaseFunctions::InOutQuint(float x) { return Engine::EaseCurves::InOutQuint(x); }
float TolEaseFunctions::InExpo(float x) { return Engine::EaseCurves::InExpo(x); }
float TolEaseFunctions::OutExpo(float x) { return Engine::EaseCurves::OutExpo(x); }
float TolEaseFunctions::InOutExpo(float x) { return Engine::EaseCurves::InOutExpo(x); }
float TolEaseFunctions::InCirc(float x) { return Engine::EaseCurves::InCirc(x); }
float TolEaseFunctions::OutCirc(float x) { return Engine::EaseCurves::OutCirc(x); }
float TolEaseFunctions::InOutCirc(float x) { return Engine::EaseCurves::InOutCirc(x); }
// Back results leave the 0 to 1 range, so a value eased with them goes past its start or target
// for a while, and whatever receives it must accept that.
float TolEaseFunctions::InBack(float x) { return Engine::EaseCurves::InBack(x); }
float TolEaseFunctions::OutBack(float x) { return Engine::EaseCurves::OutBack(x); }
float TolEaseFunctions::InOutBack(float x) { return Engine::EaseCurves::InOutBack(x); }
float TolEaseFunctions::InElastic(float x) { return Engine::EaseCurves::InElastic(x); }
float TolEaseFunctions::OutElastic(float x) { return Engine::EaseCurves::OutElastic(x); }
float TolEaseFunctions::InOutElastic(float x) { return Engine::EaseCurves::InOutElastic(x); }
float TolEaseFunctions::InBounce(float x) { return Engine::EaseCurves::InBounce(x); }
float TolEaseFunctions::OutBounce(float x) { return Engine::EaseCurves::OutBounce(x); }
float TolEaseFunctions::InOutBounce(float x) { return Engine::EaseCurves::InOutBounce(x); }

}  // namespace Tolvane::Tweening
