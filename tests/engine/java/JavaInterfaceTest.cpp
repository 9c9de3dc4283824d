// The engine's interface to Java: boxing, typed results, and failures as Java reports them.

#include "engine/java/DesktopJavaHost.h"
#include "engine/java/JavaException.h"
#include "engine/java/JavaObject.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace Engine;

// A Java class of the test's own: a counter whose objects start at the constructor's value.
class CounterClass final : public SubstituteClass {
public:
    // Objects and static calls find the class by this name, so it has to equal the one the tests
    // ask for.
    CounterClass() : SubstituteClass("org.example.Counter") {}

    // The state lives in the object, so counters made from the same class do not share a value.
    class Counter final : public SubstituteObject {
    public:
        explicit Counter(int32_t start) : value(start) {}
        const std::string& ClassName() const override { return name; }
        JavaValue Call(std::string_view method, std::span<const JavaValue> arguments) override {
            if (method == "add" && SubstituteClass::Matches(arguments, "I")) return value += std::get<int32_t>(arguments[0]);
            if (method == "describe" && SubstituteClass::Matches(arguments, "SZ"))
                return std::get<std::string>(arguments[0]) + (std::get<bool>(arguments[1]) ? "!" : "") + std::to_string(value);
            if (method == "reset" && SubstituteClass::Matches(arguments, "")) {
                value = 0;
                // JavaNull is the result of a method that returns nothing.
                return JavaNull{};
            }
            // A known name with the wrong arguments ends here too, as Java has no such overload
            // either.
            throw JavaException("java.lang.NoSuchMethodError", std::string(method));
        }

    private:
        std::string name = "org.example.Counter";
        int32_t value;
    };

    std::shared_ptr<SubstituteObject> Construct(std::span<const JavaValue> arguments) override {
        if (Matches(arguments, "")) return std::make_shared<Counter>(0);
        if (Matches(arguments, "I")) return std::make_shared<Counter>(std::get<int32_t>(arguments[0]));
        // Does not return, so no value is needed after it. The name <init> is what the Java
        // machine calls a constructor.
        ThrowNoSuchMethod("<init>", arguments);
    }
    JavaValue CallStatic(std::string_view method, std::span<const JavaValue> arguments) override {
        if (method == "twice" && Matches(arguments, "D")) return 2.0 * std::get<double>(arguments[0]);
        // Names not handled here go to the base class, which reports them as a missing method.
        // GetStatic does the same for fields.
        return SubstituteClass::CallStatic(method, arguments);
    }
    JavaValue GetStatic(std::string_view field) override {
        // Two to the power of 40 does not fit in 32 bits, so a value cut down on its way would
        // show.
        if (field == "MAX") return int64_t{1} << 40;
        return SubstituteClass::GetStatic(field);
    }
};

struct JavaFixture {
    Runtime runtime{TestSupport::QuietSettings()};
    DesktopJavaHost& host = static_cast<DesktopJavaHost&>(JavaHost::Of(runtime));
    // The class is registered before a test body runs, and the host takes ownership of it.
    JavaFixture() { host.AddClass(std::make_unique<CounterClass>()); }
};

// The Java class of the exception `call` throws, or "" when it throws none.
template <class F>
std::string ThrownJavaClass(F&& call) {
    // Only JavaException is caught. An exception of another type passes through and fails the
    // test.
    try {
        call();
    } catch (const JavaException& failure) {
        return failure.JavaClass();
    }
    return "";
}

TEST(JavaInterface, ObjectsAreMadeByClassNameAndAnswerBoxedCallsWithTypedResults) {
    JavaFixture f;
    JavaObject counter{f.runtime, "org.example.Counter", int32_t{40}};
    EXPECT_EQ(counter.Call<int32_t>("add", int32_t{2}), 42);
    // A C++ text literal converts to bool more readily than to std::string, so boxing has to treat
    // it apart. The object joins "at ", the mark for true, and its value of 42.
    EXPECT_EQ(counter.Call<std::string>("describe", "at ", true), "at !42") << "text is boxed as a string, not a boolean";
    counter.Call("reset");
    // Adding 0 reads the value back without changing it, which shows that the reset took effect.
    EXPECT_EQ(counter.Call<int32_t>("add", int32_t{0}), 0);

    JavaClass counters{f.runtime, "org/example/Counter"};  // slashes name the same class
    EXPECT_EQ(counters.CallStatic<double>("twice", 1.25), 2.5);
    EXPECT_EQ(counters.GetStatic<int64_t>("MAX"), int64_t{1} << 40);

    // The host records each call in order: the constructor, add, describe, reset, add, twice and
    // the read of MAX make seven. Index 2 below is therefore describe, with its two arguments.
    ASSERT_EQ(f.host.Calls().size(), 7u);
    const JavaCall& first = f.host.Calls().front();
    EXPECT_EQ(first.kind, JavaCall::Kind::Construct);
    EXPECT_EQ(first.member, "<init>");
    ASSERT_EQ(first.arguments.size(), 1u);
    EXPECT_EQ(std::get<int32_t>(first.arguments[0]), 40);
    EXPECT_EQ(f.host.Calls()[2].arguments.size(), 2u);
    EXPECT_EQ(f.host.CountCalls("add"), 2u);
}

TEST(JavaInterface, FailuresComeBackAsTheJavaExceptionsJavaWouldThrow) {
    JavaFixture f;
    JavaObject counter{f.runtime, "org.example.Counter"};
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* javaClass;
    };
    // The lambdas hold the fixture and the counter by reference, and both outlive the loop that
    // runs them.
    const Case cases[] = {
        {"a class that does not exist", [&] { JavaObject{f.runtime, "org.example.Missing"}; },
         "java.lang.ClassNotFoundException"},
        {"a constructor with the wrong arguments", [&] { JavaObject{f.runtime, "org.example.Counter", "ten"}; },
         "java.lang.NoSuchMethodError"},
        {"an unknown method", [&] { counter.Call("explode"); }, "java.lang.NoSuchMethodError"},
        {"a result of another type", [&] { counter.Call<bool>("add", int32_t{1}); }, "java.lang.ClassCastException"},
        {"an unknown static method", [&] { JavaClass{f.runtime, "org.example.Counter"}.CallStatic("nope"); },
         "java.lang.NoSuchMethodError"},
        {"an unknown static field", [&] { JavaClass{f.runtime, "org.example.Counter"}.GetStatic<int32_t>("MIN"); },
         "java.lang.NoSuchFieldError"},
        {"a static method of a missing class", [&] { JavaClass{f.runtime, "org.example.Gone"}.CallStatic("x"); },
         "java.lang.ClassNotFoundException"},
    };
    for (const Case& c : cases) EXPECT_EQ(ThrownJavaClass(c.call), c.javaClass) << c.what;
}

TEST(JavaInterface, ARemovedClassFailsAsAMissingOneAndThePlatformPlayerHandsOutItsActivity) {
    JavaFixture f;
    const auto activity = JavaClass{f.runtime, JavaHost::PlayerClassName}.GetStatic<JavaObjectRef>("currentActivity");
    ASSERT_TRUE(activity);
    EXPECT_EQ(activity->ClassName(), "android.app.Activity");
    // The class can be taken away while the host is in use, and from then on its name is looked up
    // as if it had never been added.
    f.host.RemoveClass("org.example.Counter");
    EXPECT_EQ(ThrownJavaClass([&] { JavaObject{f.runtime, "org.example.Counter"}; }), "java.lang.ClassNotFoundException");
    EXPECT_EQ(&JavaHost::Of(f.runtime), &f.host) << "one host per runtime";
}

}  // namespace
