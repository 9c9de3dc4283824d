/*
 * Finds the position of the smallest or largest value in an inclusive range; both searches share
 * one scan and differ only in the comparison.
 */
#include "game/core/ListExtensions.h"

#include <stdexcept>

namespace Tolvane::Core::ListExtensions {
namespace {

void CheckList(const std::vector<int32_t>* self) {
    if (!self) throw std::invalid_argument("Value cannot be null. (Parameter 'self')");
    if (self->empty()) throw std::invalid_argument("List is empty. (Parameter 'self')");
}

template <class Better>
int IndexOfBest(const std::vector<int32_t>* self, int start, int end, Better better) {
    CheckList(self);
    int best = start;
    // Checked access: a negative index becomes a huge size_t and throws too. If end is below
    // start, the loop is skipped and start is returned.
    int32_t bestValue = self->at(static_cast<size_t>(start));
    for (int i = start + 1; i <= end; ++i) {
        const int32_t value = self->at(static_cast<size_t>(i));
        // The strict comparison keeps the earlier index: for the minimum of {4, 1, 7, 1} over 0 to
        // 3, the result is 1.
        if (better(value, bestValue)) {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

}  // namespace

int IndexOfMin(const std::vector<int32_t>* self, int startIndexInclusive, int endIndexInclusive) {
    return IndexOfBest(self, startIndexInclusive, endIndexInclusive, [](int32_t a, int32_t b) { return a < b; });
}

int IndexOfMax(const std::vector<int32_t>* self, int startIndexInclusive, int endIndexInclusive) {
    return IndexOfBest(self, startIndexInclusive, endIndexInclusive, [](int32_t a, int32_t b) { return a > b; });
}

}  // namespace Tolvane::Core::ListExtensions
