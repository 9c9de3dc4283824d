/*
 * Keeps the table as one 32-bit row per layer and writes each change into both rows involved, so a
 * lookup needs to read just one of them.
 */
#include "engine/physics/LayerCollisionMatrix.h"

#include <stdexcept>
#include <string>

namespace Engine {
namespace {

bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }

}  // namespace

LayerCollisionMatrix::LayerCollisionMatrix() { rows.fill(kAllLayers); }

void LayerCollisionMatrix::Set(int a, int b, bool collide) {
    if (!IsLayer(a) || !IsLayer(b)) {
        throw std::out_of_range("LayerCollisionMatrix::Set: layers " + std::to_string(a) + " and " +
                                std::to_string(b) + " must lie within 0 to 31");
    }
    if (collide) {
        // Set(2, 5, true) sets bit 5 in row 2 and bit 2 in row 5; with a equal to b, both lines
        // touch the same bit.
        rows[a] |= LayerBit(b);
        rows[b] |= LayerBit(a);
    } else {
        rows[a] &= ~LayerBit(b);
        rows[b] &= ~LayerBit(a);
    }
}

bool LayerCollisionMatrix::Collide(int a, int b) const {
    return IsLayer(a) && IsLayer(b) && (rows[a] & LayerBit(b)) != 0;
}

LayerMask LayerCollisionMatrix::Row(int layer) const { return IsLayer(layer) ? rows[layer] : 0; }

}  // namespace Engine
