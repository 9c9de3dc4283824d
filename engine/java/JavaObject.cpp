/*
 * Wraps an object that a call returned, refusing an empty reference before any method is called.
 */
#include "engine/java/JavaObject.h"

#include <stdexcept>

namespace Engine {

JavaObject::JavaObject(Runtime& runtime, JavaObjectRef wrapped) : host(&JavaHost::Of(runtime)), object(std::move(wrapped)) {
    if (!object) throw std::invalid_argument("JavaObject needs an object; a null result cannot be called");
}

}  // namespace Engine
