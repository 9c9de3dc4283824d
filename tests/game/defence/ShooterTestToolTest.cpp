/*
 * Presses keys on a simulated input device and checks what the ShooterTest component spawns from
 * two pools. The pools' callbacks record the objects they set up, so the vectors give both the
 * count and the landing positions.
 */
#include "game/core/input/InputManager.h"
#include "game/defence/ShooterTest.h"

#include "game/defence/DefenceDoubles.h"

#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace {

using namespace DefenceDoubles;

TEST(ShooterTestTool, SpawnsZombiesAndSoldiersByKeyWithinTheirSquares) {
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Tolvane::Core::InputManager::Initialize(runtime);
    std::vector<Engine::GameObject*> zombies, snipers;
    auto& zombiePool = MakePool(runtime, "Zombie", [&](Engine::GameObject& root) { zombies.push_back(&root); });
    auto& sniperPool = MakePool(runtime, "Sniper", [&](Engine::GameObject& root) { snipers.push_back(&root); });
    Engine::GameObject& object = runtime.CreateGameObject("tool");
    // Kept inactive until both pools are set, so that the component wakes fully wired.
    object.SetActive(false);
    auto& tool = object.AddComponent<ShooterTest>();
    tool.zombiePool = &zombiePool;
    tool.sniperPool = &sniperPool;
    object.SetActive(true);

    Engine::Input& input = Engine::Input::Of(runtime);
    // Press and release fall in separate frames, so the 20 turns are 20 distinct presses and not
    // one held key.
    for (int i = 0; i < 20; ++i) {
        input.PressKey(Engine::KeyCode::Q);
        runtime.Frame(TestSupport::kFrame);
        input.ReleaseKey(Engine::KeyCode::Q);
        runtime.Frame(TestSupport::kFrame);
    }
    // Alpha3 stays down through the next frame too; the single sniper expected below means that a
    // held key spawns once.
    input.PressKey(Engine::KeyCode::Alpha3);
    runtime.Frame(TestSupport::kFrame);
    input.PressKey(Engine::KeyCode::Alpha2);  // the gangster pool is not set: nothing
    runtime.Frame(TestSupport::kFrame);

    ASSERT_EQ(zombies.size(), 20u);
    for (const Engine::GameObject* zombie : zombies) {
        const glm::vec3 p = zombie->GetTransform().Position();
        EXPECT_TRUE(p.x >= -10 && p.x <= 9 && p.z >= 10 && p.z <= 19 && p.y == 0) << p.x << ", " << p.z;
        EXPECT_EQ(p.x, std::floor(p.x));
    }
    ASSERT_EQ(snipers.size(), 1u);
    const glm::vec3 s = snipers[0]->GetTransform().Position();
    EXPECT_TRUE(s.x >= -5 && s.x <= 4 && s.z >= -5 && s.z <= 4);
}

}  // namespace
