// The JNI backend of the Java interface against a real Java virtual machine: the path a phone
// build takes, exercised on the desktop with small Java classes compiled when the tests are built
// (tests/java). The machine is started once per test process.

#include "game/ads/ADControlDef.h"

#include "engine/core/Log.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"
#include "engine/java/JniJavaHost.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

// The virtual machine's own allocations live as long as the process and are never freed; the leak
// checker of sanitizer builds is told to look away from them (and only them).
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }

namespace {

using namespace Engine;

constexpr const char* kProbe = "org.tolvane.test.JavaProbe";

#ifdef TOLVANE_JAVA_TEST_CLASSES
// The build passes in where it put the compiled test classes.
constexpr const char* kTestClasses = TOLVANE_JAVA_TEST_CLASSES;
#else
constexpr const char* kTestClasses = "";
#endif

// Each test has its own runtime and host, but the machine and the static fields of its Java
// classes outlast the test. That is why SetUp resets the bridge.
class JniJavaHostTest : public ::testing::Test {
protected:
    Runtime runtime{TestSupport::QuietSettings()};
    JniJavaHost* host = nullptr;

    // Where no Java is to be had the tests are skipped, not failed, and a skip in SetUp keeps the
    // test body from running. The bodies can therefore use host without a null check.
    void SetUp() override {
        if (!JniJavaHost::Built()) GTEST_SKIP() << "built without a JDK: the JNI backend is left out";
        host = Install(runtime, JniJavaHostOptions{{kTestClasses}});
        if (!host) GTEST_SKIP() << "no Java virtual machine can be started here: " << failure;
        // The bridge's counters are static: each test starts from nothing.
        JavaClass{runtime, ADControlDef::BridgeClassName}.CallStatic("reset");
    }

    // The runtime owns the host and the caller gets a plain pointer. A machine that cannot be
    // started gives null and leaves its reason in failure, so callers must check before they go
    // on. Tests also use this to give further runtimes a host of their own.
    JniJavaHost* Install(Runtime& into, JniJavaHostOptions options) {
        try {
            return &into.AddSystem<JniJavaHost>(std::move(options));
        } catch (const JavaException& error) {
            failure = error.what();
            return nullptr;
        }
    }

    // Reads the Java side's own record of what reached it. It goes through the fixture's runtime,
    // even in tests that drive another one.
    template <class R>
    R Static(std::string_view field, const char* className = ADControlDef::BridgeClassName) {
        return JavaClass{runtime, className}.GetStatic<R>(field);
    }

    // Holds the text of the last failed Install, for the skip and assertion messages.
    std::string failure;
};

TEST_F(JniJavaHostTest, ObjectsAreMadeByClassNameWithConstructorArgumentsAndAnswerTypedResults) {
    const JavaObject unnamed{runtime, kProbe};
    EXPECT_EQ(unnamed.Call<std::string>("getName"), "unnamed");
    const JavaObject named{runtime, "org/tolvane/test/JavaProbe", "tower"};
    EXPECT_EQ(named.Get()->ClassName(), kProbe) << "slashes or dots name the same class";
    EXPECT_EQ(named.Call<std::string>("getName"), "tower");
    // An int argument picks another constructor than text does, and the name it gives shows which
    // one ran.
    EXPECT_EQ(JavaObject(runtime, kProbe, int32_t{3}).Call<std::string>("getName"), "number 3");

    EXPECT_EQ(named.Call<int32_t>("add", int32_t{2}, int32_t{40}), 42);
    // The first argument needs more than 32 bits, so a long cut down to an int would lose the high
    // part and give 1.
    EXPECT_EQ(named.Call<int64_t>("addLong", int64_t{1} << 40, int32_t{1}), (int64_t{1} << 40) + 1)
        << "an int widens to a long parameter";
    EXPECT_DOUBLE_EQ(named.Call<double>("scale", 3.0, 0.5f), 1.5);
    EXPECT_FALSE(named.Call<bool>("not", true));
    // A Java char comes back as a number, here the code of the letter.
    EXPECT_EQ(named.Call<int32_t>("letter"), 'A');
    // Asked of the host directly to see the untyped result: a void method yields JavaNull.
    EXPECT_TRUE(std::holds_alternative<JavaNull>(host->CallMethod(named.Get(), "nothingToReturn", {})));

    // JNI's own string calls use a modified UTF-8 that writes characters beyond 16 bits as two
    // surrogates. Bytes passed on unchanged would therefore not be equal for the last character
    // here.
    const std::string text = "h\xC3\xA9llo \xF0\x9F\x8C\x8D";  // beyond ASCII and beyond 16 bits
    EXPECT_EQ(named.Call<std::string>("echo", text), text);
    EXPECT_EQ(named.Call<std::string>("echo", nullptr), "") << "a null string reads as empty";

    // A reference that a method returned can be wrapped as an object of its own and also passed
    // back as an argument. The two calls to same then check that it is still the same Java object
    // and not a copy.
    const JavaObject child{runtime, named.Call<JavaObjectRef>("child", "gate")};
    EXPECT_EQ(child.Call<std::string>("getName"), "tower/gate");
    EXPECT_TRUE(child.Call<bool>("same", child.Get()));
    EXPECT_FALSE(child.Call<bool>("same", named.Get()));
    EXPECT_EQ(named.Call<std::string>("join", true, int32_t{5}), "true,5") << "primitives box into Object parameters";
}

TEST_F(JniJavaHostTest, OverloadsArePickedAsJavaPicksThemAndBoxedResultsArriveAsValues) {
    const JavaObject probe{runtime, kProbe};
    struct Case {
        // Kept as a JavaValue so that one table can hold arguments of different types.
        JavaValue argument;
        const char* chosen;
    };
    // An exact type wins over a wider one. The float goes to double by widening, and the boolean,
    // which no primitive overload takes, is boxed and lands on Object.
    const Case cases[] = {
        {int32_t{1}, "int"},       {int64_t{1}, "long"},          {2.0, "double"},
        {1.0f, "double"},          {std::string("x"), "String"},  {true, "Object"},
        {probe.Get(), "JavaProbe"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(probe.Call<std::string>("describe", c.argument), c.chosen) << JavaTypeName(c.argument);
    EXPECT_THROW(probe.Call<std::string>("describe", nullptr), JavaException)
        << "null fits String, Object and JavaProbe alike";
    // Two strings fit more than one overload and neither is the closer one, so the call is refused
    // instead of guessed. An int in second place leaves a single fit.
    EXPECT_THROW(probe.Call<std::string>("ambiguous", "a", "b"), JavaException);
    EXPECT_EQ(probe.Call<std::string>("ambiguous", "a", int32_t{1}), "first");

    // The argument selects which wrapper object the method returns. The host unwraps it, so
    // callers ask for the plain type. The last case returns null, which reads as an empty
    // reference.
    EXPECT_TRUE(probe.Call<bool>("boxed", int32_t{0}));
    EXPECT_EQ(probe.Call<int32_t>("boxed", int32_t{1}), 5);
    EXPECT_EQ(probe.Call<int64_t>("boxed", int32_t{2}), 6);
    EXPECT_FLOAT_EQ(probe.Call<float>("boxed", int32_t{3}), 1.5f);
    EXPECT_DOUBLE_EQ(probe.Call<double>("boxed", int32_t{4}), 2.5);
    EXPECT_EQ(probe.Call<JavaObjectRef>("boxed", int32_t{5}), nullptr);
}

TEST_F(JniJavaHostTest, StaticMethodsAndStaticFieldsOfEveryType) {
    const JavaClass probe{runtime, kProbe};
    EXPECT_EQ(probe.CallStatic<int32_t>("twice", int32_t{21}), 42);
    EXPECT_EQ(probe.CallStatic<std::string>("concat", "tol", "vane"), "tolvane");
    EXPECT_EQ(probe.GetStatic<int32_t>("ANSWER"), 42);
    EXPECT_EQ(probe.GetStatic<int64_t>("big"), int64_t{1} << 40);
    EXPECT_FLOAT_EQ(probe.GetStatic<float>("half"), 0.5f);
    EXPECT_DOUBLE_EQ(probe.GetStatic<double>("quarter"), 0.25);
    EXPECT_TRUE(probe.GetStatic<bool>("yes"));
    EXPECT_EQ(probe.GetStatic<std::string>("greeting"), "h\xC3\xA9llo \xF0\x9F\x8C\x8D");
    EXPECT_EQ(probe.GetStatic<std::string>("nothing"), "");
    // The field holds a wrapper object and is unwrapped just as a boxed result is.
    EXPECT_EQ(probe.GetStatic<int32_t>("boxedAnswer"), 42);
    EXPECT_EQ(JavaObject(runtime, probe.GetStatic<JavaObjectRef>("shared")).Call<std::string>("getName"), "shared");
    // An int field is not turned into text on request; a wrong result type throws.
    EXPECT_THROW(probe.GetStatic<std::string>("ANSWER"), JavaException) << "the result type must match";
}

TEST_F(JniJavaHostTest, JavaExceptionsAndMissingMembersBecomeJavaExceptions) {
    const JavaObject probe{runtime, kProbe};
    struct Case {
        // Names the row in the failure messages.
        const char* what;
        std::function<void()> call;
        const char* javaClass;
        const char* message;  // part of the message
    };
    // The rows cover exceptions raised by Java code, by the machine and by the host's own lookup.
    // When a lookup fails, the message spells the argument types as Java does, as in add(long,
    // int), so the caller can see which overload was sought. A long is not narrowed to an int even
    // if its value would fit.
    const Case cases[] = {
        {"thrown by the method", [&] { probe.Call("fail", "on purpose"); }, "java.lang.IllegalStateException", "on purpose"},
        {"the machine's own null check", [&] { probe.Call<int32_t>("dereferenceNull"); }, "java.lang.NullPointerException", ""},
        {"a checked exception", [&] { JavaClass(runtime, kProbe).CallStatic("failChecked"); }, "java.io.IOException", "the disk is gone"},
        {"a missing class", [&] { JavaObject(runtime, "org.tolvane.Missing"); }, "java.lang.ClassNotFoundException", "org.tolvane.Missing"},
        {"a class that cannot start", [&] { JavaClass(runtime, "org.tolvane.test.BrokenClass").GetStatic<int32_t>("value"); },
         "java.lang.ExceptionInInitializerError", ""},
        {"a missing method", [&] { probe.Call("fly"); }, "java.lang.NoSuchMethodError", "org.tolvane.test.JavaProbe.fly()"},
        {"arguments that fit no overload", [&] { probe.Call<int32_t>("add", "1", "2"); }, "java.lang.NoSuchMethodError",
         "add(java.lang.String, java.lang.String)"},
        {"no narrowing", [&] { probe.Call<int32_t>("add", int64_t{1}, int32_t{2}); }, "java.lang.NoSuchMethodError", "add(long, int)"},
        {"an instance method called statically", [&] { JavaClass(runtime, kProbe).CallStatic<std::string>("getName"); },
         "java.lang.NoSuchMethodError", "getName()"},
        {"a constructor that does not exist", [&] { JavaObject(runtime, kProbe, true); }, "java.lang.NoSuchMethodError", "<init>(boolean)"},
        {"a missing field", [&] { JavaClass(runtime, kProbe).GetStatic<int32_t>("missing"); }, "java.lang.NoSuchFieldError", "missing"},
        {"a field of each object", [&] { JavaClass(runtime, kProbe).GetStatic<int32_t>("perObject"); }, "java.lang.NoSuchFieldError", "perObject"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only if the call returned. It records a failure and the loop goes on to the
            // next row.
            ADD_FAILURE() << c.what << ": nothing thrown";
        } catch (const JavaException& error) {
            EXPECT_EQ(error.JavaClass(), c.javaClass) << c.what << ": " << error.what();
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << c.what << ": " << error.what();
        }
    }
    // JNI leaves an exception pending until it is cleared, and most calls made meanwhile are not
    // allowed. A plain call that works after the rows above shows that none was left behind.
    EXPECT_EQ(probe.Call<int32_t>("add", int32_t{1}, int32_t{1}), 2) << "the machine is fine after all that";
}

TEST_F(JniJavaHostTest, HostsWithDifferentClassPathsShareTheMachine) {
    // A second runtime gets its own host with no class path, while the machine is the one already
    // running, since a process can hold only one. Classes are looked up per host, so what the
    // first host finds may be missing here.
    Runtime other{TestSupport::QuietSettings()};
    ASSERT_NE(Install(other, {}), nullptr) << failure;
    EXPECT_THROW(JavaObject(other, kProbe), JavaException) << "the test classes are on the first host's path only";
    EXPECT_EQ(JavaClass(other, "java.lang.Integer").CallStatic<int32_t>("parseInt", "17"), 17);
    const JavaObject probe{runtime, kProbe};
    // The probe carries its own class, so no lookup by name is needed and the second host can call
    // it.
    EXPECT_EQ(JavaObject(other, probe.Get()).Call<std::string>("getName"), "unnamed")
        << "an object answers through any host of the machine";

    // No JNI host is installed in this runtime, so its activity is the desktop substitute, a C++
    // object with no Java object behind it. The JNI host has to tell the two apart and throw.
    Runtime desktop{TestSupport::QuietSettings()};
    const JavaObjectRef substitute =
        JavaClass{desktop, JavaHost::PlayerClassName}.GetStatic<JavaObjectRef>("currentActivity");
    EXPECT_THROW(host->CallMethod(substitute, "toString", {}), JavaException) << "a desktop substitute is no Java object";
    EXPECT_THROW(probe.Call<bool>("same", substitute), JavaException) << "nor does it fit a parameter";
}

// The advert bridge reached over JNI exactly as a phone reaches it.
TEST_F(JniJavaHostTest, TheAdvertBridgeAnswersTheGameOverJni) {
    // Made before the component, so that the lines logged during Start are caught.
    LogCapture log{runtime};
    auto& control = runtime.CreateGameObject("ADControl").AddComponent<ADControlDef>();
    runtime.Frame(TestSupport::kFrame);  // Start: the bridge is made and handed the activity
    ASSERT_NE(ADControlDef::javaClass2(runtime), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "InitAds"));
    // Read from the Java class itself, so it proves that the call crossed over and not merely that
    // the C++ side believes so.
    EXPECT_EQ(Static<int32_t>("initCount"), 1);

    EXPECT_TRUE(ADControlDef::theNext(runtime));
    EXPECT_TRUE(ADControlDef::IsIntersReady(runtime));
    // The counts were set to zero in SetUp, so exactly one interstitial came from the call to
    // theNext.
    EXPECT_EQ(Static<int32_t>("interstitialCount"), 1);
    ADControlDef::ShowBanner(runtime);
    EXPECT_TRUE(Static<bool>("bannerShown"));
    ADControlDef::destoryBanner(runtime);
    EXPECT_FALSE(Static<bool>("bannerShown"));

    // Empty until the completion runs, which tells a callback not yet made from one that passed an
    // empty name.
    std::optional<std::string> completed;
    ADControlDef::ShowRewardedVideo(runtime, [&](bool, const std::string& advertiser) { completed = advertiser; },
                                    nullptr, "BuyUpgrade");
    EXPECT_EQ(Static<int32_t>("rewardedCount"), 1);
    EXPECT_FALSE(completed) << "the completion waits for focus to return";
    // The test bridge's video does not take focus here, so the test drops and returns it by hand.
    // The completion runs inside the second call, with no frame needed.
    runtime.SetApplicationFocus(false);
    runtime.SetApplicationFocus(true);
    EXPECT_EQ(completed, "BuyUpgrade");

    const JavaClass bridge{runtime, ADControlDef::BridgeClassName};
    // The failure callback below runs before ShowRewardedVideo returns, unlike the completion,
    // which waits for focus.
    bridge.CallStatic("setRewardedReady", false);
    bool failed = false;
    ADControlDef::ShowRewardedVideo(runtime, nullptr, [&] { failed = true; }, "Revive");
    EXPECT_TRUE(failed);
    EXPECT_EQ(Static<int32_t>("showRewardedCalls"), 2) << "asked to show even when none was ready";

    // Makes the next call of the named method throw, to show that the exception is turned into a
    // logged warning and a plain no before it reaches the game.
    bridge.CallStatic("failOnce", "IsRewardedReady");
    // Dropping the earlier lines makes sure that the warning found below comes from this call.
    log.Clear();
    EXPECT_FALSE(ADControlDef::IsRewardedReady(runtime)) << "a throwing bridge answers not ready";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "java.lang.IllegalStateException: IsRewardedReady failed on purpose"));
    EXPECT_EQ(ADControlDef::Instance(runtime), &control);
}

// What the phone's entry does with the activity SDL hands it: hosts made afterwards find the
// application's classes through the activity's class loader. Here the activity's loader is the
// one of the test classes, which no other loader knows.
TEST_F(JniJavaHostTest, HostsMadeAfterAnActivityIsAdoptedFindTheClassesOfItsLoader) {
    // Held in a local for the whole test, so the Java object stays alive while it is adopted.
    const auto activity = Static<JavaObjectRef>("currentActivity", JavaHost::PlayerClassName);
    ASSERT_NE(JniJavaHost::Reference(activity), nullptr);
    // Has to come before the phone runtime's host is made, because a host finds the loader only if
    // the activity was adopted earlier.
    JniJavaHost::AdoptActivity(JniJavaHost::Reference(activity));
    // The adopted activity is shared by the whole process. The destructor lets go of it even when
    // an ASSERT leaves the test early, so later tests do not find classes through it.
    struct Forget {
        ~Forget() { JniJavaHost::AdoptActivity(nullptr); }
    } forget;

    Runtime phone{TestSupport::QuietSettings()};
    // The class path is left out, so the bridge class can be found only through the activity's
    // loader.
    ASSERT_NE(Install(phone, {}), nullptr) << failure;
    LogCapture log{phone};
    phone.CreateGameObject("ADControl").AddComponent<ADControlDef>();
    phone.Frame(TestSupport::kFrame);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "InitAds")) << "the bridge class is found through the activity";
    // Read through the fixture's first host, yet it sees the Init made by the phone runtime: both
    // reach the class through the same loader and so share its static fields.
    EXPECT_EQ(Static<int32_t>("initCount"), 1);

    // Let go of here, ahead of the guard, so that the host made next starts without the activity.
    JniJavaHost::AdoptActivity(nullptr);
    Runtime later{TestSupport::QuietSettings()};
    ASSERT_NE(Install(later, {}), nullptr) << failure;
    EXPECT_THROW(JavaObject(later, kProbe), JavaException) << "a forgotten activity's classes are out of reach again";
    EXPECT_EQ(JniJavaHost::Reference(nullptr), nullptr);
}

TEST_F(JniJavaHostTest, ABridgeClassThatCannotBeFoundReadsAsNoAdverts) {
    Runtime phone{TestSupport::QuietSettings()};
    ASSERT_NE(Install(phone, {}), nullptr) << failure;  // a class path without the bridge
    LogCapture log{phone};
    phone.CreateGameObject("ADControl").AddComponent<ADControlDef>();
    phone.Frame(TestSupport::kFrame);
    EXPECT_EQ(ADControlDef::javaClass2(phone), nullptr);
    // Exactly one error is expected: the failed start is reported once and not again for each
    // later question.
    const auto errors = log.Messages(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    // Finding the text at position 0 means that the message begins with it; the rest of the class
    // name is left open.
    EXPECT_EQ(errors[0].rfind("  init  error!java.lang.ClassNotFoundException: org.tolvane.", 0), 0u) << errors[0];
    EXPECT_FALSE(ADControlDef::IsRewardedReady(phone));
    EXPECT_FALSE(ADControlDef::RewardedVideo(phone));
    // Unlike the two questions above, this one answers yes when the bridge class is missing, so a
    // yes from it does not show that a video was watched.
    EXPECT_TRUE(ADControlDef::GetVideoStatus(phone)) << "asked of a class that is not there";
}

}  // namespace
