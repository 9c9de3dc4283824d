#pragma once
// Small list helpers.

#include "engine/core/Random.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Tolvane::Core::ListExtensions {

// Index of the smallest element between the two indices (both included); the lowest index wins a
// tie. Throws std::invalid_argument for an absent or empty list, std::out_of_range for an index
// outside the list.
int IndexOfMin(const std::vector<int32_t>* self, int startIndexInclusive, int endIndexInclusive);
// The same for the largest element.
int IndexOfMax(const std::vector<int32_t>* self, int startIndexInclusive, int endIndexInclusive);

// Shuffles in place: each position from the first swaps with a random position at or after it.
template <class T>
void Shuffle(std::vector<T>& list, Engine::Random& random) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count - 1; ++i) {
        const int r = random.Range(i, count);
        std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(r)]);
    }
}

}  // namespace Tolvane::Core::ListExtensions
