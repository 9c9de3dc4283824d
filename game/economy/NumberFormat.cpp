#include "game/economy/NumberFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cfenv>

namespace NumberFormat {
namespace {

constexpr std::array<const char*, 6> kSuffixes{"", "K", "M", "B", "T", "Q"};

// Rounds to two decimals, halves to the even neighbour.
double RoundTwoDecimals(double value) { return std::nearbyint(value * 100.0) / 100.0; }

// The shortest fixed-point text that reads back as `value`: no trailing zeros, no exponent.
std::string General(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string Short(int64_t amount) {
    std::string text = std::to_string(amount);
    for (size_t i = 0; i < kSuffixes.size(); ++i) {
        const double factor = std::pow(10.0, 3.0 * static_cast<double>(i));
        if (!(factor <= static_cast<double>(amount))) break;
        text = General(RoundTwoDecimals(static_cast<double>(amount) / factor)) + kSuffixes[i];
    }
    return text;
}

}  // namespace NumberFormat
