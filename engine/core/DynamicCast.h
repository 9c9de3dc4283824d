#pragma once
// DynamicCast<To>(from): what dynamic_cast<To*>(from) gives, remembered per most-derived type.
//
// A dynamic_cast searches the bases of the object's type, comparing type names, on every call;
// component searches (GetComponent, FindObjectsOfType, the event system's handlers) make many of
// them every frame. The answer depends only on the object's most-derived type: either no match
// or the same offset from `from` to the `To` inside it. So each (To, From) pair keeps a small
// table from most-derived type to that answer, filled by a real dynamic_cast the first time a type
// is seen. The tables belong to their thread.
//
// Hazards: `from` must point at a live, fully constructed object (as for dynamic_cast, a type
// still being constructed or destroyed answers for that partial type, and is remembered as such,
// which is also what dynamic_cast would say for it).

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Engine {
namespace Detail {

// Most-derived type -> offset of the cast's result from its argument, or no match.
class CastTable {
public:
    static constexpr std::ptrdiff_t kNoMatch = PTRDIFF_MIN;

    // The remembered offset for `type`, or null when the type was not seen yet.
    const std::ptrdiff_t* Find(const std::type_info* type) const {
        if (slots.empty()) return nullptr;
        for (size_t i = Hash(type) & (slots.size() - 1);; i = (i + 1) & (slots.size() - 1)) {
            if (slots[i].type == type) return &slots[i].offset;
            if (!slots[i].type) return nullptr;
        }
    }
    void Insert(const std::type_info* type, std::ptrdiff_t offset);

private:
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    static size_t Hash(const std::type_info* type) {
        const auto bits = reinterpret_cast<uintptr_t>(type);
        return static_cast<size_t>(bits >> 4 ^ bits >> 12);
    }

    std::vector<Slot> slots;  // open addressing, a power of two long, at most half full
    size_t used = 0;
};

}  // namespace Detail

template <class To, class From>
To* DynamicCast(From* from) {
    static_assert(std::is_polymorphic_v<From>, "DynamicCast needs a polymorphic source type");
    if constexpr (std::is_base_of_v<std::remove_cv_t<To>, std::remove_cv_t<From>>) {
        return from;
    } else {
        if (!from) return nullptr;
        thread_local Detail::CastTable table;
        const std::type_info* type = &typeid(*from);
        using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
        Byte* const base = reinterpret_cast<Byte*>(from);
        if (const std::ptrdiff_t* offset = table.Find(type))
            return *offset == Detail::CastTable::kNoMatch ? nullptr : reinterpret_cast<To*>(base + *offset);
        To* result = dynamic_cast<To*>(from);
        table.Insert(type, result ? reinterpret_cast<const char*>(result) - reinterpret_cast<const char*>(from)
                                  : Detail::CastTable::kNoMatch);
        return result;
    }
}

}  // namespace Engine
