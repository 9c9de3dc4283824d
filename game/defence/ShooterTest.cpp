#include "game/defence/ShooterTest.h"

#include "engine/core/Random.h"

namespace {
const glm::quat kUnrotated{1.0f, 0.0f, 0.0f, 0.0f};
}  // namespace

void ShooterTest::SpawnZombie() {
    if (!zombiePool) return;
    Engine::Random& random = GetRuntime().GetRandom();
    const int x = random.Range(-10, 10);
    const int z = random.Range(10, 20);
    zombiePool->Spawn({static_cast<float>(x), 0.0f, static_cast<float>(z)}, kUnrotated);
}

void ShooterTest::SpawnSoldier(int number) {
    if (number < 1 || number > kSoldierKinds) return;
    Tolvane::Core::ObjectPool* pool = SoldierPools()[static_cast<size_t>(number - 1)];
    if (!pool) return;
    Engine::Random& random = GetRuntime().GetRandom();
    const int x = random.Range(-5, 5);
    const int z = random.Range(-5, 5);
    pool->Spawn({static_cast<float>(x), 0.0f, static_cast<float>(z)}, kUnrotated);
}

std::array<Tolvane::Core::ObjectPool*, ShooterTest::kSoldierKinds> ShooterTest::SoldierPools() const {
    return {crookPool, gangsterPool, sniperPool, infantryPool, butcherPool, bazookaPool, missileLauncherPool};
}
