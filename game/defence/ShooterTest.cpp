/*
 * Turns key presses into spawns for trying out a battle. Awake hangs one handler on each key-down
 * event, and the handler picks a pool, rolls whole-number ground coordinates and spawns there
 * unrotated. A pool that content has not set makes its key do nothing.
 */
#include "game/defence/ShooterTest.h"

#include "game/core/input/InputManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace {
const glm::quat kUnrotated{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

void ShooterTest::Awake() {
    Engine::Runtime& runtime = GetRuntime();
    if (!Tolvane::Core::InputManager::Listener(runtime)) {
        Engine::Log::Warning(*this, "No input listener: the spawn keys are not bound");
        return;
    }
    Tolvane::Core::InputManager::GetKeyDownEvent(runtime, Engine::KeyCode::Q).Add(*this, 0, [this] { SpawnZombie(); });
    const Engine::KeyCode digits[kSoldierKinds] = {Engine::KeyCode::Alpha1, Engine::KeyCode::Alpha2,
                                                   Engine::KeyCode::Alpha3, Engine::KeyCode::Alpha4,
                                                   Engine::KeyCode::Alpha5, Engine::KeyCode::Alpha6,
                                                   Engine::KeyCode::Alpha7};
    // The lambda copies number, so each key keeps its own. Key 3 is digits[2] and calls
    // SpawnSoldier(3), which reads entry 2 of SoldierPools(), the sniper pool.
    for (int number = 1; number <= kSoldierKinds; ++number)
        Tolvane::Core::InputManager::GetKeyDownEvent(runtime, digits[number - 1])
            .Add(*this, number, [this, number] { SpawnSoldier(number); });
}

void ShooterTest::SpawnZombie() {
    if (!zombiePool) return;
    Engine::Random& random = GetRuntime().GetRandom();
    const int x = random.Range(-10, 10);
    const int z = random.Range(10, 20);
    zombiePool->Spawn({static_cast<float>(x), 0.0f, static_cast<float>(z)}, kUnrotated);
}

void ShooterTest::SpawnSoldier(int number) {
    // Guards the index below: 0 would become -1 and, cast to size_t, a huge index.
    if (number < 1 || number > kSoldierKinds) return;
    Tolvane::Core::ObjectPool* pool = SoldierPools()[static_cast<size_t>(number - 1)];
    if (!pool) return;
    Engine::Random& random = GetRuntime().GetRandom();
    const int x = random.Range(-5, 5);
    const int z = random.Range(-5, 5);
    pool->Spawn({static_cast<float>(x), 0.0f, static_cast<float>(z)}, kUnrotated);
}

// The order is the key order, so moving an entry changes which digit spawns it.
std::array<Tolvane::Core::ObjectPool*, ShooterTest::kSoldierKinds> ShooterTest::SoldierPools() const {
    return {crookPool, gangsterPool, sniperPool, infantryPool, butcherPool, bazookaPool, missileLauncherPool};
}
