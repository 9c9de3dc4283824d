#include "game/economy/MoneyCalculator.h"

#include <cmath>

void MoneyCalculator::Calculate() {
    // Whole-number parts are integers and the rest single floats, as the formula is written; 64
    // bits keep designer extremes from overflowing before the conversion.
    int64_t sum = 0;
    for (int64_t i = 1; i <= N; ++i) {
        const int64_t power = BaseWavePower + PowerIncrease * (i - 1);
        float term = static_cast<float>(power) * 3.05f * static_cast<float>(BaseMoney);
        term = term + static_cast<float>(BaseMoneyPerDay);
        term = term + static_cast<float>(MoneyIncreasePerDay * (i - 1));
        term = term + static_cast<float>(3 * (BaseMoneyPerWave + (4 * i - 3) * MoneyIncreasePerWave));
        sum += static_cast<int64_t>(std::ceil(term));
    }
    Result = static_cast<int32_t>(sum);
}
