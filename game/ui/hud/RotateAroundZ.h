#pragma once
// A spinner: turns its object about its own z axis, in game time.

#include "game/core/TolvaneBehaviour.h"

class RotateAroundZ final : public Tolvane::Core::TolvaneBehaviour {
public:
    float rotateSpeed = 15.0f;  // degrees per second

    void Update() override;
};
