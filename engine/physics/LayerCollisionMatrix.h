#pragma once
// Which physics layers touch which: a symmetric 32 x 32 table that content fills once for the
// whole game. It decides solid contacts and trigger reports; ray casts and overlap queries use
// the layer mask their caller gives instead.

#include "engine/physics/PhysicsTypes.h"

#include <array>

namespace Engine {

class LayerCollisionMatrix {
public:
    // Every layer touches every layer, itself included.
    LayerCollisionMatrix();

    // Sets whether layers `a` and `b` touch, both ways. Throws std::out_of_range for a layer
    // outside 0 to 31.
    void Set(int a, int b, bool collide);
    // Whether layers `a` and `b` touch; false for a layer outside 0 to 31.
    bool Collide(int a, int b) const;
    // The mask of every layer that `layer` touches; 0 for a layer outside 0 to 31.
    LayerMask Row(int layer) const;

    friend bool operator==(const LayerCollisionMatrix&, const LayerCollisionMatrix&) = default;

private:
    std::array<LayerMask, kLayerCount> rows{};
};

}  // namespace Engine
