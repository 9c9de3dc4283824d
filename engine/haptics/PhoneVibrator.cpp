/*
 * Vibrates an Android phone through Java calls, looking the motor up on the first request and
 * keeping it for later ones. Vibrate runs Find while no vibrator is kept; Find either stores one
 * or ends in GiveUp. GiveUp is final for the object, because Vibrate checks its flag before
 * anything else.
 */
#include "engine/haptics/PhoneVibrator.h"

#include "engine/core/Log.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"

#include <algorithm>

namespace Engine {

PhoneVibrator& PhoneVibrator::Of(Runtime& runtime) {
    if (auto* vibrator = runtime.GetSystem<PhoneVibrator>()) return *vibrator;
    return runtime.AddSystem<PhoneVibrator>(runtime);
}

void PhoneVibrator::GiveUp(const std::string& why) {
    unavailable = true;
    vibrator = nullptr;
    runtime.GetLogger().Write(LogLevel::Warning, nullptr, "The phone does not vibrate: " + why);
}

bool PhoneVibrator::Find() {
    const auto activity = JavaClass{runtime, JavaHost::PlayerClassName}.GetStatic<JavaObjectRef>("currentActivity");
    if (!activity) {
        GiveUp("no activity");
        return false;
    }
    // Context.VIBRATOR_SERVICE
    const auto service = JavaObject{runtime, activity}.Call<JavaObjectRef>("getSystemService", "vibrator");
    if (!service || !JavaObject{runtime, service}.Call<bool>("hasVibrator")) {
        GiveUp("it has no vibrator");
        return false;
    }
    vibrator = service;
    // If this query throws a JavaException, the catch in Vibrate reaches GiveUp, which drops the
    // vibrator stored just above.
    effects = JavaClass{runtime, "android.os.Build$VERSION"}.GetStatic<int32_t>("SDK_INT") >= FirstApiWithEffects;
    return true;
}

bool PhoneVibrator::Vibrate(uint32_t milliseconds, int amplitude) {
    // A zero length returns before the lookup, so it cannot mark the phone unavailable.
    if (unavailable || milliseconds == 0) return false;
    try {
        if (!vibrator && !Find()) return false;
        const JavaObject motor{runtime, vibrator};
        if (effects) {
            // createOneShot takes a Java long and int, hence the explicit integer widths.
            const auto effect = JavaClass{runtime, "android.os.VibrationEffect"}.CallStatic<JavaObjectRef>(
                "createOneShot", int64_t{milliseconds}, int32_t{std::clamp(amplitude, 1, 255)});
            motor.Call("vibrate", effect);
        } else {
            motor.Call("vibrate", int64_t{milliseconds});
        }
        return true;
    } catch (const JavaException& failure) {
        GiveUp(failure.what());
        return false;
    }
}

}  // namespace Engine
