#pragma once
// The registry slots of one per-frame phase (Update, LateUpdate or FixedUpdate) that may have
// something to run: a bit per slot, walked in slot order, so that a frame skips the many
// components that are asleep in pools, hidden or without that phase at all.
//
// A set bit means "look at this slot"; the walker decides at the visit whether to run it and
// whether to keep the bit. Bits may be set and cleared while a walk is going on: the walk reads
// the set afresh after every visit, so a slot set behind the walk waits for the next walk and a
// slot set ahead of it is visited in this one, as a walk over every slot would see it.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class PhaseSet {
public:
    // Slots 0 to `slots` - 1 exist; new ones are clear.
    void Resize(size_t slots) { words.resize((slots + 63) / 64, 0); }
    void Set(size_t slot) { words[slot / 64] |= Bit(slot); }
    void Clear(size_t slot) { words[slot / 64] &= ~Bit(slot); }
    bool Test(size_t slot) const { return (words[slot / 64] & Bit(slot)) != 0; }
    // Gives slot `from`'s bit to slot `to` (`to` <= `from`), when the registry closes its gaps.
    void Move(size_t from, size_t to) {
        const bool set = Test(from);
        Clear(from);
        if (set) Set(to);
    }

    // Visits the set slots below `limit` in increasing order; `visit(slot)` returns false to clear
    // the slot's bit. `visit` may change the set (and its size) as it pleases.
    template <class Visit>
    void Walk(size_t limit, Visit visit) {
        for (size_t word = 0; word * 64 < limit && word < words.size(); ++word) {
            uint64_t beyond = 0;  // the bits of this word already visited
            for (;;) {
                if (word >= words.size()) return;
                uint64_t pending = words[word] & ~beyond;
                const size_t rest = limit - word * 64;
                if (rest < 64) pending &= Bit(rest) - 1;
                if (!pending) break;
                const int bit = std::countr_zero(pending);
                const size_t slot = word * 64 + static_cast<size_t>(bit);
                beyond = bit == 63 ? ~uint64_t{0} : (Bit(static_cast<size_t>(bit) + 1) - 1);
                if (!visit(slot) && word < words.size()) words[word] &= ~Bit(slot);
            }
        }
    }

private:
    static uint64_t Bit(size_t slot) { return uint64_t{1} << (slot % 64); }

    std::vector<uint64_t> words;
};

}  // namespace Engine
