#pragma once
// Turns money earned in the battlefield (a killed zombie's drop) into three coins on the ground
// that carry shares of it: gain / 3 (integer division) for the first, the rest split the same way,
// so the shares always add up to the gain, later coins taking the remainder (10 gives 3, 3, 4).
// Each share is credited through the save record when its coin reaches the counter.
//
// At most `totalLimit` coins (ground and flying) are alive at once: before a burst would pass it,
// ground coins are finished early (credited at once), starting at index quotaOn2D - (flying coins)
// of the ground list, which spares the oldest ground coins while few coins are flying. With more
// than quotaOn2D coins flying that index would be negative; the limit then finishes ground coins
// from the start of the list.

#include "game/core/save/SaveDataVariable.h"

#include "engine/assets/Asset.h"
#include "engine/core/Routine.h"

#include <glm/vec3.hpp>

#include <cstdint>

class Money2DRuntimeSet;
class Money3DRuntimeSet;
namespace Tolvane::Core {
class ObjectPool;
}

class MoneyBurster : public Engine::Asset {
public:
    // Designer values.
    int32_t totalLimit = 30;  // most coins, ground and flying, alive at once
    int32_t quotaOn2D = 10;   // flying coins the limit spares
    Tolvane::Core::SaveDataVariable* saveData = nullptr;  // where shares are credited
    Tolvane::Core::ObjectPool* money3DPool = nullptr;      // ground coins
    Money2DRuntimeSet* money2DRuntimeSet = nullptr;
    Money3DRuntimeSet* money3DRuntimeSet = nullptr;

    // Bursts `gain` money as three ground coins at `position` (world). With `time` the coins come
    // 0.1 seconds of game time apart, otherwise one per frame. Runs on the routine runner.
    void Burst(int32_t gain, glm::vec3 position, bool time);

private:
    // Finishes ground coins until `coinsToAdd` more fit under totalLimit.
    void MakeRoom(int32_t coinsToAdd);
    Engine::Routine BurstRoutine(int32_t gain, int32_t count, float delay, glm::vec3 position);
    // One ground coin at `position` carrying `share`; credits it at once when no coin can be had.
    void DropCoin(int32_t share, glm::vec3 position);
};
