#pragma once
// Something that deals damage once, such as a mine.

#include <cstdint>

class IDamageObject {
public:
    virtual ~IDamageObject() = default;
    virtual int32_t GetDamage() = 0;
};
