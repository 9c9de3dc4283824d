#pragma once
// The short number format of the counters, the phase buttons and the kill labels: an amount of
// 1000 or more is divided by the largest power of 1000 it reaches (K, M, B, T, Q), rounded to two
// decimals with ties to even, and printed without trailing zeros: 1500 -> "1.5K", 1125 -> "1.12K",
// 999999 -> "1000K". Amounts below 1000, and negative ones, print as plain decimals; from
// 1000 Q on the suffix stays "Q". The decimal separator is always ".".

#include <cstdint>
#include <string>

namespace NumberFormat {

std::string Short(int64_t amount);

}  // namespace NumberFormat
