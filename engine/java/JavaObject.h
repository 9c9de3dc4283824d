#pragma once
// Typed, boxed calls through the runtime's JavaHost:
//
//   Engine::JavaObject bridge{runtime, "org.tolvane.game.AdManager"};
//   const bool shown = bridge.Call<bool>("ShowRewardedAds", true);
//   const auto activity = Engine::JavaClass{runtime, playerClass}.GetStatic<Engine::JavaObjectRef>("currentActivity");
//
// Every operation throws JavaException on failure (see JavaHost.h). Call<R> with R = void ignores
// the result; any other R must match the method's result type exactly (JavaCast).

#include "engine/java/JavaHost.h"

#include <array>
#include <string>
#include <string_view>

namespace Engine {

class JavaObject {
public:
    // Creates a `className` object with the constructor that takes `arguments`.
    template <class... A>
    JavaObject(Runtime& runtime, std::string_view className, A&&... arguments) : host(&JavaHost::Of(runtime)) {
        const std::array<JavaValue, sizeof...(A)> boxed{JavaBox(std::forward<A>(arguments))...};
        object = host->NewObject(className, boxed);
        if (!object) throw JavaException("java.lang.NullPointerException", "no object made for " + std::string(className));
    }
    // Wraps an object that a call returned; `object` must not be empty.
    JavaObject(Runtime& runtime, JavaObjectRef object);

    // Calls the instance method `method`.
    template <class R = void, class... A>
    R Call(std::string_view method, A&&... arguments) const {
        const std::array<JavaValue, sizeof...(A)> boxed{JavaBox(std::forward<A>(arguments))...};
        JavaValue result = host->CallMethod(object, method, boxed);
        if constexpr (!std::is_void_v<R>) return JavaCast<R>(result);
    }

    const JavaObjectRef& Get() const { return object; }

private:
    JavaHost* host;
    JavaObjectRef object;
};

class JavaClass {
public:
    // Names a class; nothing is looked up until the first call.
    JavaClass(Runtime& runtime, std::string_view className) : host(&JavaHost::Of(runtime)), className(className) {}

    template <class R = void, class... A>
    R CallStatic(std::string_view method, A&&... arguments) const {
        const std::array<JavaValue, sizeof...(A)> boxed{JavaBox(std::forward<A>(arguments))...};
        JavaValue result = host->CallStaticMethod(className, method, boxed);
        if constexpr (!std::is_void_v<R>) return JavaCast<R>(result);
    }

    template <class R>
    R GetStatic(std::string_view field) const {
        return JavaCast<R>(host->GetStaticField(className, field));
    }

    const std::string& Name() const { return className; }

private:
    JavaHost* host;
    std::string className;
};

}  // namespace Engine
