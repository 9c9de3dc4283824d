#pragma once
// The Java interface over JNI: what a phone build uses, and what the desktop can use with a JDK.
//
// One Java virtual machine serves the whole process (Java allows no second one). On Android the
// platform entry hands over the machine that started the process and the running activity
// (AdoptVirtualMachine, AdoptActivity); elsewhere the first host starts an embedded one. Each host
// finds classes through its own class loader: its class path (directories or jars) in front of
// the adopted activity's class loader, or, with none adopted, of the calling thread's context
// loader, so hosts with different class paths can live side by side in one process.
//
// Calls pick the public method (or constructor) of that name whose parameters take the boxed
// arguments, the way Java picks an overload: an exact type before a widened primitive
// (int -> long -> float -> double), a wider reference or a boxed primitive (for Object parameters);
// two equally good candidates are refused as ambiguous. null fits any reference parameter.
// Results: void -> null; boolean; byte, short, char, int -> int32; long; float; double; a
// java.lang.String -> std::string; java.lang.Boolean, Integer, Long, Float, Double -> the primitive;
// null -> null; any other object -> a JavaObjectRef holding a global reference.
// Byte, short and char parameters cannot be reached: no boxed value is of those types.
//
// Java exceptions become JavaException with the exception's class and message; a missing class,
// method or field reads as on the desktop host ("java.lang.ClassNotFoundException",
// "java.lang.NoSuchMethodError", "java.lang.NoSuchFieldError").
//
// Embedded machines use SIGSEGV internally (implicit null checks, safepoints): a process that also
// handles that signal (a sanitizer build) must let the JVM install its own handler.

#include "engine/java/JavaHost.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct JniJavaHostOptions {
    // Directories of .class files or .jar files searched first; empty: the context loader alone.
    std::vector<std::filesystem::path> classPath;
};

class JniJavaHost final : public JavaHost {
public:
    // Finds or starts the process's virtual machine. Throws JavaException
    // ("java.lang.UnsatisfiedLinkError") when there is none and none can be started.
    explicit JniJavaHost(JniJavaHostOptions options = {});
    ~JniJavaHost() override;
    JniJavaHost(const JniJavaHost&) = delete;
    JniJavaHost& operator=(const JniJavaHost&) = delete;

    JavaObjectRef NewObject(std::string_view className, std::span<const JavaValue> arguments) override;
    JavaValue CallMethod(const JavaObjectRef& object, std::string_view method,
                         std::span<const JavaValue> arguments) override;
    JavaValue CallStaticMethod(std::string_view className, std::string_view method,
                               std::span<const JavaValue> arguments) override;
    JavaValue GetStaticField(std::string_view className, std::string_view field) override;

    // Whether this build has the JNI backend at all (it needs a JDK when built).
    static bool Built();
    // Hands over the virtual machine that runs this process (a JavaVM*); call before the first host.
    static void AdoptVirtualMachine(void* javaVm);
    // Hands over the running activity (a jobject of the adopted machine, any kind of reference):
    // hosts made afterwards find classes through its class loader, the one that knows the
    // application's own classes (a phone gives threads that did not come from Java only the
    // system's loader). Null forgets it. Throws JavaException when no machine is running yet.
    static void AdoptActivity(void* activity);
    // The JNI reference (a jobject) behind an object made by a JNI host, for platform code that
    // passes it on; null for any other object.
    static void* Reference(const JavaObjectRef& object);
    // Options for starting an embedded machine ("-Xmx64m" ...); used only if one is started later.
    static void SetVirtualMachineOptions(std::vector<std::string> options);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace Engine
