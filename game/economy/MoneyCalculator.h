#pragma once
// A designer's tool: the money a player can expect over the first N days, from the wave power and
// the money values. Result = the sum over i = 1 .. N of
//   ceil((BaseWavePower + PowerIncrease x (i - 1)) x 3.05 x BaseMoney + BaseMoneyPerDay
//        + MoneyIncreasePerDay x (i - 1) + 3 x (BaseMoneyPerWave + (4i - 3) x MoneyIncreasePerWave)),
// each term in single-precision floats; 0 when N < 1.

#include "game/core/TolvaneBehaviour.h"

#include <cstdint>

class MoneyCalculator : public Tolvane::Core::TolvaneBehaviour {
public:
    int32_t N = 0;
    int32_t BaseWavePower = 0;
    int32_t PowerIncrease = 0;
    int32_t BaseMoney = 0;
    int32_t BaseMoneyPerDay = 0;
    int32_t MoneyIncreasePerDay = 0;
    int32_t BaseMoneyPerWave = 0;
    int32_t MoneyIncreasePerWave = 0;
    int32_t Result = 0;

    // Recomputes Result from the fields.
    void Calculate();
};
