#pragma once
// A Java class written in C++ for machines without Java: the desktop host (DesktopJavaHost) sends
// every call for the class's name here. The defaults answer as a class without constructors,
// static methods or static fields would.

#include "engine/java/SubstituteObject.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace Engine {

// Held shared by the host, so that objects it made can tell when it has been removed.
class SubstituteClass : public std::enable_shared_from_this<SubstituteClass> {
public:
    // `name`: the fully qualified class name with dots.
    explicit SubstituteClass(std::string name) : name(std::move(name)) {}
    virtual ~SubstituteClass() = default;
    SubstituteClass(const SubstituteClass&) = delete;
    SubstituteClass& operator=(const SubstituteClass&) = delete;

    const std::string& Name() const { return name; }

    virtual std::shared_ptr<SubstituteObject> Construct(std::span<const JavaValue> arguments);
    virtual JavaValue CallStatic(std::string_view method, std::span<const JavaValue> arguments);
    virtual JavaValue GetStatic(std::string_view field);
    // Once per frame, at the start of the frame, after the clocks have advanced.
    virtual void OnFrame() {}

    // Whether `arguments` fit `signature`, one letter per argument as in Java's own signatures:
    // Z boolean, I int, J long, F float, D double, S java.lang.String, L any object (or null).
    static bool Matches(std::span<const JavaValue> arguments, std::string_view signature);
    // Throws the java.lang.NoSuchMethodError that Java gives for `member` called with `arguments`.
    [[noreturn]] void ThrowNoSuchMethod(std::string_view member, std::span<const JavaValue> arguments) const;

private:
    std::string name;
};

}  // namespace Engine
