#pragma once
// The phone's own vibration motor, reached the way an Android app reaches it: the running
// activity's "vibrator" system service (an android.os.Vibrator), over the engine's Java interface
// (on a phone, JNI). Android 8 (API 26) and later take a one-shot VibrationEffect of the asked
// strength; older phones vibrate for the asked length at their one strength.
//
// The vibrator is looked up once. A phone without one, or a failure (no activity, a missing
// VIBRATE permission, a Java exception), is logged once and nothing is tried again: haptics are
// a nicety the game never waits for.

#include "engine/core/Runtime.h"
#include "engine/java/JavaValue.h"

#include <cstdint>

namespace Engine {

class PhoneVibrator final : public RuntimeSystem {
public:
    explicit PhoneVibrator(Runtime& runtime) : runtime(runtime) {}

    // Vibrates for `milliseconds` at `amplitude` (1, the weakest, to 255); false when it cannot.
    bool Vibrate(uint32_t milliseconds, int amplitude);

    // The runtime's vibrator, made on first use.
    static PhoneVibrator& Of(Runtime& runtime);

    // The first Android version whose Vibrator takes a VibrationEffect.
    static constexpr int32_t FirstApiWithEffects = 26;

private:
    bool Find();
    void GiveUp(const std::string& why);

    Runtime& runtime;
    JavaObjectRef vibrator;
    bool effects = false;  // the platform has VibrationEffect
    bool unavailable = false;
};

}  // namespace Engine
