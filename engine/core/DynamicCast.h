#pragma once
// DynamicCast<To>(from): what dynamic_cast<To*>(from) gives, remembered per most-derived type.
//
// A dynamic_cast searches the bases of the object's type, comparing type names, on every call;
// component searches (GetComponent, FindObjectsOfType, the event system's handlers) make many of
// them every frame. The answer depends only on the object's most-derived type: either no match
// or the same offset from `from` to the `To` inside it. So each (To, From) pair remembers that
// answer per type: in a small direct-mapped cache looked at inline, behind it in a table that
// keeps every type seen, filled by a real dynamic_cast the first time a type comes. The caches and
// tables belong to their thread.
//
// Hazards: `from` must point at a live object (as for dynamic_cast, a type still being
// constructed or destroyed answers for that partial type, which is also what dynamic_cast says).

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {
namespace Detail {

inline constexpr std::ptrdiff_t kNoMatch = PTRDIFF_MIN;

struct CastSlot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
};

inline size_t CastHash(const std::type_info* type) {
    const auto bits = reinterpret_cast<uintptr_t>(type);
    return static_cast<size_t>(bits >> 4 ^ bits >> 12);
}

// The answers for one (To, From) pair: every type seen, by open addressing.
class CastTable {
public:
    // The remembered offset for `type`, or null when the type was not seen yet.
    const std::ptrdiff_t* Find(const std::type_info* type) const;
    void Insert(const std::type_info* type, std::ptrdiff_t offset);

private:
    std::vector<CastSlot> slots;  // a power of two long, at most half full
    size_t used = 0;
};

// The recent answers, one slot per hash: trivially made and destroyed, so a thread reads it
// without a guard.
struct CastCache {
    static constexpr size_t kSlots = 32;
    CastSlot slots[kSlots];
    CastSlot& For(const std::type_info* type) { return slots[CastHash(type) & (kSlots - 1)]; }
};

template <class To, class From>
[[gnu::noinline]] std::ptrdiff_t LearnCast(From* from, const std::type_info* type, CastSlot& slot) {
    thread_local CastTable table;
    std::ptrdiff_t offset;
    if (const std::ptrdiff_t* known = table.Find(type)) {
        offset = *known;
    } else {
        To* result = dynamic_cast<To*>(from);
        offset = result ? reinterpret_cast<const char*>(result) - reinterpret_cast<const char*>(from) : kNoMatch;
        table.Insert(type, offset);
    }
    slot = {type, offset};
    return offset;
}

}  // namespace Detail

template <class To, class From>
To* DynamicCast(From* from) {
    static_assert(std::is_polymorphic_v<From>, "DynamicCast needs a polymorphic source type");
    if constexpr (std::is_base_of_v<std::remove_cv_t<To>, std::remove_cv_t<From>>) {
        return from;
    } else {
        if (!from) return nullptr;
        thread_local Detail::CastCache cache;
        const std::type_info* type = &typeid(*from);
        Detail::CastSlot& slot = cache.For(type);
        const std::ptrdiff_t offset = slot.type == type ? slot.offset : Detail::LearnCast<To>(from, type, slot);
        if (offset == Detail::kNoMatch) return nullptr;
        using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
        return reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + offset);
    }
}

}  // namespace Engine
