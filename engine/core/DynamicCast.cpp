/*
 * Open addressing with linear probing: Insert keeps at least half the slots empty, and those empty
 * slots are what end the probe loops.
 */
#include "engine/core/DynamicCast.h"

namespace Engine::Detail {

const std::ptrdiff_t* CastTable::Find(const std::type_info* type) const {
    if (slots.empty()) return nullptr;
    for (size_t i = CastHash(type) & (slots.size() - 1);; i = (i + 1) & (slots.size() - 1)) {
        if (slots[i].type == type) return &slots[i].offset;
        if (!slots[i].type) return nullptr;
    }
}

void CastTable::Insert(const std::type_info* type, std::ptrdiff_t offset) {
    // With 32 slots 16 types fit; the next call gives 34 > 32 and doubles to 64, re-inserting
    // everything because the mask changed.
    if ((used + 1) * 2 > slots.size()) {
        std::vector<CastSlot> old = std::move(slots);
        slots.assign(old.empty() ? 32 : old.size() * 2, CastSlot{});
        used = 0;
        for (const CastSlot& slot : old)
            if (slot.type) Insert(slot.type, slot.offset);
    }
    size_t i = CastHash(type) & (slots.size() - 1);
    while (slots[i].type && slots[i].type != type) i = (i + 1) & (slots.size() - 1);
    if (!slots[i].type) ++used;
    slots[i] = {type, offset};
}

}  // namespace Engine::Detail
