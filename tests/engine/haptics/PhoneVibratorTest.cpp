// The phone's vibrator reached over JNI as a phone reaches it, against a real Java virtual machine
// with stand-ins of Android's classes (tests/java/android/os): the running activity's "vibrator"
// service, a one-shot VibrationEffect from Android 8 on and a plain vibration before.

#include "engine/core/Log.h"
#include "engine/haptics/PhoneVibrator.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JniJavaHost.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Engine;

#ifdef TOLVANE_JAVA_TEST_CLASSES
constexpr const char* kTestClasses = TOLVANE_JAVA_TEST_CLASSES;
#else
constexpr const char* kTestClasses = "";
#endif

// The vibrator's warnings, whatever their reason.
size_t Refusals(const LogCapture& log) {
    size_t count = 0;
    for (const std::string& message : log.Messages(LogLevel::Warning))
        count += message.rfind("The phone does not vibrate: ", 0) == 0;
    return count;
}

struct Phone {
    Runtime runtime{TestSupport::QuietSettings()};
    std::string failure;

    // False (with `failure` set) when no virtual machine can be started here.
    bool Start(int32_t sdk, bool hasVibrator) {
        try {
            runtime.AddSystem<JniJavaHost>(JniJavaHostOptions{{kTestClasses}});
        } catch (const JavaException& error) {
            failure = error.what();
            return false;
        }
        JavaClass{runtime, "org.tolvane.test.PhoneStandIns"}.CallStatic("reset", sdk, hasVibrator);
        return true;
    }
    std::string Last() { return JavaClass{runtime, "android.os.Vibrator"}.GetStatic<std::string>("last"); }
    int32_t Calls() { return JavaClass{runtime, "android.os.Vibrator"}.GetStatic<int32_t>("calls"); }
};

TEST(PhoneVibrator, VibratesThroughTheActivitysVibratorAsTheAndroidVersionAllows) {
    if (!JniJavaHost::Built()) GTEST_SKIP() << "built without a JDK: the JNI backend is left out";
    struct Case {
        const char* what;
        int32_t sdk;
        uint32_t milliseconds;
        int amplitude;
        const char* asked;
    };
    const Case cases[] = {
        {"Android 14: an effect of that length and strength", 34, 120, 143, "effect of 120 ms at 143"},
        {"Android 8, the first with effects", PhoneVibrator::FirstApiWithEffects, 40, 63, "effect of 40 ms at 63"},
        {"Android 7: the length alone", PhoneVibrator::FirstApiWithEffects - 1, 260, 175, "260 ms"},
        {"a strength out of range is the nearest there is", 34, 40, 0, "effect of 40 ms at 1"},
        {"and at the top", 34, 40, 1000, "effect of 40 ms at 255"},
    };
    for (const Case& c : cases) {
        Phone phone;
        if (!phone.Start(c.sdk, true)) GTEST_SKIP() << "no Java virtual machine can be started here: " << phone.failure;
        LogCapture log{phone.runtime};
        auto& vibrator = PhoneVibrator::Of(phone.runtime);
        EXPECT_EQ(&PhoneVibrator::Of(phone.runtime), &vibrator) << "one per runtime";
        EXPECT_TRUE(vibrator.Vibrate(c.milliseconds, c.amplitude))
            << c.what << ": " << testing::PrintToString(log.Messages(LogLevel::Warning));
        EXPECT_EQ(phone.Last(), c.asked) << c.what;
        EXPECT_TRUE(vibrator.Vibrate(c.milliseconds, c.amplitude)) << c.what << ": again, through the vibrator found";
        EXPECT_EQ(phone.Calls(), 2) << c.what;
        EXPECT_EQ(Refusals(log), 0u) << c.what;
    }
}

TEST(PhoneVibrator, WithoutAVibratorItSaysSoOnceAndAsksNoMore) {
    if (!JniJavaHost::Built()) GTEST_SKIP() << "built without a JDK: the JNI backend is left out";
    Phone phone;
    if (!phone.Start(34, false)) GTEST_SKIP() << "no Java virtual machine can be started here: " << phone.failure;
    LogCapture log{phone.runtime};
    auto& vibrator = PhoneVibrator::Of(phone.runtime);
    EXPECT_FALSE(vibrator.Vibrate(120, 143));
    EXPECT_FALSE(vibrator.Vibrate(120, 143));
    EXPECT_EQ(phone.Calls(), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning, "The phone does not vibrate: it has no vibrator"), 1u);
}

// The desktop's substitute activity has no system services: a desktop build that asked for the
// phone's vibrator would get a clear refusal, not a crash.
TEST(PhoneVibrator, OnTheDesktopsSubstituteItRefusesWithAWarning) {
    Runtime runtime{TestSupport::QuietSettings()};
    LogCapture log{runtime};
    EXPECT_FALSE(PhoneVibrator::Of(runtime).Vibrate(120, 143));
    EXPECT_FALSE(PhoneVibrator::Of(runtime).Vibrate(120, 143));
    EXPECT_EQ(Refusals(log), 1u) << testing::PrintToString(log.Messages(LogLevel::Warning));
}

}  // namespace
