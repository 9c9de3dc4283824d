#pragma once
// A field that holds either a fixed constant or a shared Variable. Reading or writing through an
// unset Variable while UseConstant is off is a programming error.

#include "game/core/data/Variable.h"

#include <cassert>

namespace Tolvane::Core {

template <class T, class U>
struct VariableReference {
    bool UseConstant = true;
    T ConstantValue{};
    U* Variable = nullptr;

    T Value() const {
        if (UseConstant) return ConstantValue;
        assert(Variable && "a variable reference without its variable");
        return Variable->Value();
    }
    // Into the constant (no event), or through the variable (its event is raised).
    void SetValue(T newValue) {
        if (UseConstant) {
            ConstantValue = std::move(newValue);
            return;
        }
        assert(Variable && "a variable reference without its variable");
        Variable->SetValue(std::move(newValue));
    }
};

struct BoolReference : VariableReference<bool, BoolVariable> {};
struct FloatReference : VariableReference<float, FloatVariable> {};
struct IntReference : VariableReference<int32_t, IntVariable> {};
struct StringReference : VariableReference<std::string, StringVariable> {};

}  // namespace Tolvane::Core
