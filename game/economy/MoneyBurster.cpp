#include "game/economy/MoneyBurster.h"

#include "game/core/stats/PlayLedger.h"

#include "game/core/RoutineRunner.h"
#include "game/core/pool/ObjectPool.h"
#include "game/economy/Money2DRuntimeSet.h"
#include "game/economy/Money3D.h"
#include "game/economy/Money3DRuntimeSet.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

#include <algorithm>

namespace {
constexpr int32_t kCoinsPerBurst = 3;
}

void MoneyBurster::Burst(int32_t gain, glm::vec3 position, bool time) {
    MakeRoom(kCoinsPerBurst);
    Tolvane::Core::RoutineRunner::StartRoutine(GetRuntime(),
                                               BurstRoutine(gain, kCoinsPerBurst, time ? 0.1f : 0.0f, position));
}

void MoneyBurster::MakeRoom(int32_t coinsToAdd) {
    if (!money3DRuntimeSet) return;
    const int32_t flying = money2DRuntimeSet ? static_cast<int32_t>(money2DRuntimeSet->Items.size()) : 0;
    const int32_t grounded = static_cast<int32_t>(money3DRuntimeSet->Items.size());
    int32_t excess = flying + grounded - totalLimit + coinsToAdd;
    // With more than quotaOn2D coins flying the designed index falls below 0: start at the front.
    const int32_t index = std::max(0, quotaOn2D - flying);
    auto& coins = money3DRuntimeSet->Items;
    while (excess > 0 && !coins.empty()) {
        // Past the end (designer values where the list is short) means the newest coin.
        Money3D* coin = coins[std::min(static_cast<size_t>(index), coins.size() - 1)];
        const size_t before = coins.size();
        coin->Finish();
        // A coin that did not leave the list would be finished forever.
        if (coins.size() == before) std::erase(coins, coin);
        --excess;
    }
}

Engine::Routine MoneyBurster::BurstRoutine(int32_t gain, int32_t count, float delay, glm::vec3 position) {
    const int32_t share = gain / count;
    const int32_t rest = gain - share;
    DropCoin(share, position);
    co_await Engine::WaitForSeconds{delay};
    if (count - 1 > 0) co_await BurstRoutine(rest, count - 1, delay, position);
}

void MoneyBurster::DropCoin(int32_t share, glm::vec3 position) {
    Tolvane::Core::SaveDataVariable* record = saveData;
    Tolvane::Core::PlayLedger::Of(GetRuntime()).Earned(Tolvane::Core::PlayLedger::Currency::Money, "kills", share);
    auto credit = [record, share] {
        if (record) record->AddMoney(share);
    };
    Money3D* coin = money3DPool ? money3DPool->Get<Money3D>(position, glm::quat{1.0f, 0.0f, 0.0f, 0.0f}) : nullptr;
    if (!coin) {
        // The money is earned either way; without a coin to carry it, it arrives at once.
        Engine::Log::Warning(*this, "No coin to carry the money; credited at once");
        credit();
        return;
    }
    coin->OnFinish = credit;
}
