#pragma once
// Values that cross into and out of Java: the boxed forms of Java's primitives, strings, object
// references and null. A method's typed result is taken out of a JavaValue with JavaCast<R>, which
// fails the way a Java cast does when the types do not match.

#include "engine/java/JavaException.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// An object that lives on the Java side. Each host has its own kind (a JNI global reference, a
// desktop substitute object); the last JavaObjectRef to it releases it.
class JavaInstance {
public:
    virtual ~JavaInstance() = default;
    // The fully qualified Java class name, e.g. "android.app.Activity".
    virtual const std::string& ClassName() const = 0;
};

using JavaObjectRef = std::shared_ptr<JavaInstance>;

struct JavaNull {
    bool operator==(const JavaNull&) const = default;
};

// null, boolean, int, long, float, double, java.lang.String, or an object.
using JavaValue = std::variant<JavaNull, bool, int32_t, int64_t, float, double, std::string, JavaObjectRef>;

// The Java name of the value's type, for messages: "boolean", "int", ..., "java.lang.String", the
// object's class, or "null".
std::string JavaTypeName(const JavaValue& value);

// Boxes one argument. Text of any kind becomes a java.lang.String (never a boolean).
template <class T>
JavaValue JavaBox(T&& argument) {
    using Plain = std::remove_cvref_t<T>;
    if constexpr (std::is_same_v<Plain, JavaValue>) {
        return std::forward<T>(argument);
    } else if constexpr (std::is_same_v<Plain, bool>) {
        return JavaValue{std::in_place_type<bool>, argument};
    } else if constexpr (std::is_same_v<Plain, std::nullptr_t>) {
        return JavaValue{JavaNull{}};  // before text: nullptr converts to a string_view, and would crash
    } else if constexpr (std::is_convertible_v<T, std::string_view>) {
        return JavaValue{std::in_place_type<std::string>, std::string(std::string_view(argument))};
    } else if constexpr (std::is_same_v<Plain, JavaObjectRef>) {
        return JavaValue{std::in_place_type<JavaObjectRef>, std::forward<T>(argument)};
    } else {
        static_assert(std::is_same_v<Plain, int32_t> || std::is_same_v<Plain, int64_t> ||
                          std::is_same_v<Plain, float> || std::is_same_v<Plain, double>,
                      "Java arguments are bool, int32_t, int64_t, float, double, text or objects");
        return JavaValue{std::in_place_type<Plain>, argument};
    }
}

// The result of a call as type R. Throws JavaException ("java.lang.ClassCastException") when the
// value is of another type; a null object reads as an empty JavaObjectRef, a null string as "".
template <class R>
R JavaCast(const JavaValue& value) {
    if constexpr (std::is_same_v<R, JavaObjectRef> || std::is_same_v<R, std::string>) {
        if (std::holds_alternative<JavaNull>(value)) return R{};
    }
    if (const R* result = std::get_if<R>(&value)) return *result;
    throw JavaException("java.lang.ClassCastException", JavaTypeName(value) + " cannot be cast to " +
                                                             JavaTypeName(JavaValue{std::in_place_type<R>}));
}

}  // namespace Engine
