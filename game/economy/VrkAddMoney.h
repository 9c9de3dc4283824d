#pragma once
// Test grants bound to buttons: 1000 money or tools, credited at once when a rewarded advert is
// ready and starts (both are asked every time), without waiting for the advert to end.

#include "game/core/TolvaneBehaviour.h"

class VrkAddMoney : public Tolvane::Core::TolvaneBehaviour {
public:
    static constexpr int32_t kGrant = 1000;

    void AddMoney();
    void AddTools();

private:
    // Asks whether a rewarded advert is ready, then to show one; true when both said yes.
    bool RewardedAdvertStarted() const;
};
