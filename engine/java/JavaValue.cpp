/*
 * Names the Java type a boxed value holds, by visiting the variant.
 */
#include "engine/java/JavaValue.h"

namespace Engine {

std::string JavaTypeName(const JavaValue& value) {
    struct Namer {
        std::string operator()(const JavaNull&) const { return "null"; }
        std::string operator()(bool) const { return "boolean"; }
        std::string operator()(int32_t) const { return "int"; }
        std::string operator()(int64_t) const { return "long"; }
        std::string operator()(float) const { return "float"; }
        std::string operator()(double) const { return "double"; }
        std::string operator()(const std::string&) const { return "java.lang.String"; }
        std::string operator()(const JavaObjectRef& object) const {
            // An empty reference has no object to ask, so it takes Java's root class. JavaCast
            // also lands here when it names JavaObjectRef as its target type.
            return object ? object->ClassName() : "java.lang.Object";
        }
    };
    return std::visit(Namer{}, value);
}

}  // namespace Engine
