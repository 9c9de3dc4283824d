#pragma once
// The engine's interface to Java classes and objects: create an object by class name, call its
// methods, call static methods, read static fields. Arguments and results are boxed (JavaValue).
//
// Every call is synchronous on the main thread. A Java exception, a missing class, method or
// field, or arguments that match no method, come back as a thrown JavaException; the caller
// decides what a failure means. On Android the host is JNI; elsewhere a desktop substitute answers
// the same calls (DesktopJavaHost). A platform installs its host with Runtime::AddSystem before
// the first call; without one, the first call installs the platform's own: the JNI host on Android
// (it throws JavaException when the platform entry handed over no machine), the substitute elsewhere.

#include "engine/core/Runtime.h"
#include "engine/java/JavaValue.h"

#include <span>
#include <string_view>

namespace Engine {

class JavaHost : public RuntimeSystem {
public:
    // The engine's Android player class; its static field "currentActivity" holds the running
    // activity, which platform code hands to libraries that need one.
    static constexpr const char* PlayerClassName = "org.tolvane.engine.TolvanePlayer";

    // A new object of `className` (dots or slashes between package parts), made by the
    // constructor that takes `arguments`.
    virtual JavaObjectRef NewObject(std::string_view className, std::span<const JavaValue> arguments) = 0;
    // Calls the instance method `method` of `object` with `arguments`; a void method answers null.
    virtual JavaValue CallMethod(const JavaObjectRef& object, std::string_view method,
                                 std::span<const JavaValue> arguments) = 0;
    virtual JavaValue CallStaticMethod(std::string_view className, std::string_view method,
                                       std::span<const JavaValue> arguments) = 0;
    virtual JavaValue GetStaticField(std::string_view className, std::string_view field) = 0;

    // The runtime's host, installing the desktop substitute when there is none yet.
    static JavaHost& Of(Runtime& runtime);
};

}  // namespace Engine
