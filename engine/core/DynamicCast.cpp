#include "engine/core/DynamicCast.h"

namespace Engine::Detail {

void CastTable::Insert(const std::type_info* type, std::ptrdiff_t offset) {
    if ((used + 1) * 2 > slots.size()) {
        std::vector<Slot> old = std::move(slots);
        slots.assign(old.empty() ? 32 : old.size() * 2, Slot{});
        used = 0;
        for (const Slot& slot : old)
            if (slot.type) Insert(slot.type, slot.offset);
    }
    size_t i = Hash(type) & (slots.size() - 1);
    while (slots[i].type && slots[i].type != type) i = (i + 1) & (slots.size() - 1);
    if (!slots[i].type) ++used;
    slots[i] = {type, offset};
}

}  // namespace Engine::Detail
