#pragma once
// A shared value with a change event, kept for the whole process. The event is raised on every
// assignment, with the old and the new value, also when they are equal.

#include "engine/assets/Asset.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <string>

namespace Tolvane::Core {

template <class T>
class Variable : public Engine::Asset {
public:
    const T& Value() const { return value; }
    // Stores `newValue`, then raises OnValueChanged(old, new).
    void SetValue(T newValue) {
        T old = std::move(value);
        value = std::move(newValue);
        OnValueChanged.Raise(old, value);
    }
    operator const T&() const { return value; }

    Engine::Event<T, T> OnValueChanged;

    // The designer's starting value, set by content before the asset is enabled; no event.
    void SetInitialValue(T initial) { value = std::move(initial); }

protected:
    T value{};
};

class BoolVariable final : public Variable<bool> {};
class FloatVariable final : public Variable<float> {};
class IntVariable final : public Variable<int32_t> {};
class StringVariable final : public Variable<std::string> {};

}  // namespace Tolvane::Core
