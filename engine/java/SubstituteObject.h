#pragma once
// An object of a desktop substitute class (see SubstituteClass): answers instance calls by name.

#include "engine/java/JavaValue.h"

#include <span>
#include <string_view>

namespace Engine {

class SubstituteObject : public JavaInstance {
public:
    // Answers `method` with `arguments`; throws JavaException ("java.lang.NoSuchMethodError") for
    // a method it does not have or arguments that match none.
    virtual JavaValue Call(std::string_view method, std::span<const JavaValue> arguments) = 0;
};

}  // namespace Engine
