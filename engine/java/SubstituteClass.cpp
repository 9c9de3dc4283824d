/*
 * Answers for a Java class written in C++ by refusing: construction and static calls both end in
 * ThrowNoSuchMethod, and static fields in a field error, unless a subclass overrides them. An
 * override can test its boxed arguments with Matches and fall back on ThrowNoSuchMethod when
 * nothing fits.
 */
#include "engine/java/SubstituteClass.h"

#include "engine/java/JavaException.h"

namespace Engine {

std::shared_ptr<SubstituteObject> SubstituteClass::Construct(std::span<const JavaValue> arguments) {
    ThrowNoSuchMethod("<init>", arguments);
}

JavaValue SubstituteClass::CallStatic(std::string_view method, std::span<const JavaValue> arguments) {
    ThrowNoSuchMethod(method, arguments);
}

JavaValue SubstituteClass::GetStatic(std::string_view field) {
    throw JavaException("java.lang.NoSuchFieldError", "no static field " + name + "." + std::string(field));
}

// Types must be exactly equal, without Java's widening: an int32_t and a std::string fit "IS" but
// not "JS". Null fits L and not S, and an empty signature takes only an empty argument list.
bool SubstituteClass::Matches(std::span<const JavaValue> arguments, std::string_view signature) {
    if (arguments.size() != signature.size()) return false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const JavaValue& argument = arguments[i];
        bool fits = false;
        switch (signature[i]) {
            case 'Z': fits = std::holds_alternative<bool>(argument); break;
            case 'I': fits = std::holds_alternative<int32_t>(argument); break;
            case 'J': fits = std::holds_alternative<int64_t>(argument); break;
            case 'F': fits = std::holds_alternative<float>(argument); break;
            case 'D': fits = std::holds_alternative<double>(argument); break;
            case 'S': fits = std::holds_alternative<std::string>(argument); break;
            case 'L':
                fits = std::holds_alternative<JavaObjectRef>(argument) || std::holds_alternative<JavaNull>(argument);
                break;
            default: break;
        }
        if (!fits) return false;
    }
    return true;
}

void SubstituteClass::ThrowNoSuchMethod(std::string_view member, std::span<const JavaValue> arguments) const {
    std::string signature = name + "." + std::string(member) + "(";
    // Lists the argument types so that a wrong overload shows in the message, as in
    // Name.member(first, second).
    for (size_t i = 0; i < arguments.size(); ++i) signature += (i ? ", " : "") + JavaTypeName(arguments[i]);
    throw JavaException("java.lang.NoSuchMethodError", "no method " + signature + ")");
}

}  // namespace Engine
