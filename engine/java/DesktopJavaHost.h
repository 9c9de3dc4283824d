#pragma once
// The Java side on machines that have none: substitute classes written in C++ answer the calls by
// class name (SubstituteClass). It starts with the engine's player class (its "currentActivity")
// and the advert host's bridge class (DesktopAdHost). Every call is recorded, so a test can tell
// exactly what the game asked of Java, in order.
//
// A class that is not registered fails as on Java: "java.lang.ClassNotFoundException".

#include "engine/java/JavaHost.h"
#include "engine/java/SubstituteClass.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class DesktopAdHost;

// One call made through the host.
struct JavaCall {
    enum class Kind { Construct, Method, StaticMethod, StaticField };
    Kind kind;
    std::string className;
    std::string member;  // "<init>" for a constructor
    std::vector<JavaValue> arguments;
};

class DesktopJavaHost final : public JavaHost {
public:
    explicit DesktopJavaHost(Runtime& runtime);
    ~DesktopJavaHost() override;

    // Registers (or replaces) the class under its name.
    SubstituteClass& AddClass(std::unique_ptr<SubstituteClass> substitute);
    // Forgets a class, so that using it fails as a missing class does; objects it made then
    // throw java.lang.IllegalStateException.
    void RemoveClass(std::string_view className);
    SubstituteClass* FindClass(std::string_view className) const;
    // The advert host, or nullptr once it has been removed.
    DesktopAdHost* AdHost() const;

    // Every call since the start (or the last ClearCalls), in order.
    const std::vector<JavaCall>& Calls() const { return calls; }
    // Calls of `member` (method, static method or field name; "<init>" for constructors).
    size_t CountCalls(std::string_view member) const;
    void ClearCalls() { calls.clear(); }

    JavaObjectRef NewObject(std::string_view className, std::span<const JavaValue> arguments) override;
    JavaValue CallMethod(const JavaObjectRef& object, std::string_view method,
                         std::span<const JavaValue> arguments) override;
    JavaValue CallStaticMethod(std::string_view className, std::string_view method,
                               std::span<const JavaValue> arguments) override;
    JavaValue GetStaticField(std::string_view className, std::string_view field) override;

    void OnFrameBegin() override;

    // The desktop host of `runtime` if it has one; never installs it.
    static DesktopJavaHost* Find(Runtime& runtime);

private:
    SubstituteClass& Class(std::string_view className) const;
    void Record(JavaCall::Kind kind, std::string_view className, std::string_view member,
                std::span<const JavaValue> arguments);

    std::vector<std::shared_ptr<SubstituteClass>> classes;
    std::vector<JavaCall> calls;
};

}  // namespace Engine
