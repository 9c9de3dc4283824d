#include "game/defence/Bullet.h"
#include "game/defence/ExplosiveBullet.h"

#include "game/defence/DefenceDoubles.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace {

using namespace DefenceDoubles;
using TestSupport::QuietSettings;
using TestSupport::RunFrames;

// Bit n selects layer n, the same form OnLayers tests an object's layer against.
constexpr uint32_t kZombies = 1u << kZombieLayer;
constexpr uint32_t kGround = 1u << kGroundLayer;

// B is the bullet class under test. The pool builds Physical<B>, which replaces only the physics
// queries, so flight, damage and release are B's own code.
template <class B>
struct BulletFixture {
    // Must stay declared before pool, whose initializer creates its assets in this runtime.
    Engine::Runtime runtime{QuietSettings()};
    Tolvane::Core::ObjectPool& pool = MakePool(runtime, "Bullet", [](Engine::GameObject& root) {
        auto& bullet = root.AddComponent<Physical<B>>();
        bullet.damageableLayerMask = kZombies;
        bullet.groundLayerMask = kGround;
    });
    // The reference stays usable after release: the pool keeps the object inactive, and the tests
    // read its state then.
    B& Fire(glm::vec3 from, glm::vec3 direction, int32_t damage) {
        B* bullet = pool.Get<B>(from, Engine::Rotation::LookRotation(direction));
        bullet->Shoot(direction, damage);
        return *bullet;
    }
    void AddGround() {
        Engine::GameObject& ground = runtime.CreateGameObject("ground");
        ground.SetLayer(kGroundLayer);
        ground.AddComponent<Ground>();
    }
};

TEST(Bullet, PiercesALineOfZombiesWithWhatEachHitLeavesOver) {
    BulletFixture<Bullet> f;
    Walker& first = MakeWalker(f.runtime, {0, 1, 5}, 15);
    Walker& second = MakeWalker(f.runtime, {0, 1, 10}, 10);
    Walker& third = MakeWalker(f.runtime, {0, 1, 15}, 30);
    // 20 damage: the first takes 15 and leaves 5, the second drops from 10 to 5, and nothing is
    // left at z = 15.
    Bullet& bullet = f.Fire({0, 1, 0}, {0, 0, 1}, 20);
    RunFrames(f.runtime, 60);
    EXPECT_EQ(first.Health(), 0);
    EXPECT_EQ(first.deaths, 1);
    EXPECT_EQ(second.Health(), 5) << "the 5 left over after the first";
    EXPECT_EQ(third.Health(), 30) << "nothing left for the third";
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf()) << "released once its damage is spent";
    EXPECT_EQ(f.pool.QueuedCount(), 1u);
}

TEST(Bullet, PiercesThroughTheEnginesColliders) {
    Engine::Runtime runtime{QuietSettings()};
    Tolvane::Core::ObjectPool& pool = MakePool(runtime, "Bullet", [](Engine::GameObject& root) {
        root.AddComponent<Bullet>().damageableLayerMask = kZombies;
    });
    std::vector<Walker*> line;
    for (const auto& [z, health] : {std::pair{5.0f, 15}, std::pair{10.0f, 10}, std::pair{15.0f, 30}}) {
        Engine::GameObject& object = runtime.CreateGameObject("zombie");
        object.SetLayer(kZombieLayer);
        object.GetTransform().SetPosition({0, 1, z});
        Walker& walker = object.AddComponent<Walker>();
        walker.baseMaxHealth = health;
        walker.ResetHealth();
        object.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
        line.push_back(&walker);
    }
    // Shoot queries physics before a frame has run, so the new positions have to reach the physics
    // system first.
    Engine::PhysicsSystem::Of(runtime).SyncTransforms();
    Bullet* bullet = pool.Get<Bullet>({0, 1, 0}, {1, 0, 0, 0});
    bullet->Shoot({0, 0, 1}, 20);
    RunFrames(runtime, 60);
    EXPECT_EQ(line[0]->Health(), 0);
    EXPECT_EQ(line[1]->Health(), 5);
    EXPECT_EQ(line[2]->Health(), 30);
    EXPECT_FALSE(bullet->GetGameObject().ActiveSelf());
}

TEST(Bullet, NeverHitsTheSameZombieTwiceAndFliesOnThroughTheDead) {
    BulletFixture<Bullet> f;
    f.AddGround();
    Walker& corpse = MakeWalker(f.runtime, {0, 1, 5}, 10);
    // Killed before the shot. Its sphere stays in place, so the ray still meets it.
    corpse.SetHealth(0);
    Walker& behind = MakeWalker(f.runtime, {0, 1, 10}, 50);
    // Falling 0.05 per unit, the path passes z = 5 at height 0.75 and z = 10 at 0.5, just within
    // both spheres of radius 0.5 centred at height 1. It would meet the ground at z = 20.
    Bullet& bullet = f.Fire({0, 1, 0}, {0, -0.05f, 1}, 8);
    RunFrames(f.runtime, 120);
    EXPECT_EQ(behind.Health(), 50 - 8) << "a corpse absorbs nothing";
    EXPECT_EQ(bullet.HitCount(), 2u);
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf()) << "then on to the ground and released";
}

TEST(Bullet, AMissWithNoGroundIsReleasedInTheSameCall) {
    BulletFixture<Bullet> f;
    Bullet& bullet = f.Fire({0, 1, 0}, {0, 0, 1}, 20);
    // No frame runs between the shot and this check, so the release has to happen inside Shoot.
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
    EXPECT_EQ(f.pool.QueuedCount(), 1u);
}

TEST(Bullet, AMissFliesToTheGroundAtItsSpeedBeforeRelease) {
    BulletFixture<Bullet> f;
    f.AddGround();
    Bullet& bullet = f.Fire({0, 4, 0}, {0, -1, 0}, 20);  // 4 units at 40 per second: 0.1 s
    // 3 frames are 0.05 s, half way down; the 6 after them bring it to 0.15 s, past the landing.
    RunFrames(f.runtime, 3);
    EXPECT_TRUE(bullet.GetGameObject().ActiveSelf());
    RunFrames(f.runtime, 6);
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
    EXPECT_NEAR(bullet.GetTransform().Position().y, 0.0f, 1e-4f);
}

struct SplitCase {
    int zombies;
    int32_t damage;
    int32_t each;
    int hit;
};

TEST(ExplosiveBullet, SplitsItsDamageAmongAtMostTenObjects) {
    // The divisor is the number of objects reached, capped at ten: 11 zombies give 30 / 10 = 3,
    // where dividing by 11 would give 2. The remainder is lost, as in 4 x 7 = 28 of 30.
    const SplitCase cases[] = {
        {4, 30, 7, 4},     // integer division
        {1, 30, 30, 1},
        {11, 30, 3, 10},   // the eleventh is out of the query's reach
        {3, 2, 0, 3},      // less damage than objects: each takes 0
    };
    for (const SplitCase& c : cases) {
        BulletFixture<ExplosiveBullet> f;
        std::vector<Walker*> walkers;
        // Packed within the blast radius (2.5) around the first one, which the ray meets.
        for (int i = 0; i < c.zombies; ++i)
            walkers.push_back(&MakeWalker(f.runtime, {0.15f * static_cast<float>(i % 6), 1.0f + 0.15f * static_cast<float>(i / 6), 5.0f}, 100, 0.1f));
        f.Fire({0, 1, 0}, {0, 0, 1}, c.damage);
        RunFrames(f.runtime, 30);
        int hit = 0;
        for (const Walker* walker : walkers) {
            // The hit list decides, not health: a share of 0 is still a hit but leaves health at
            // 100.
            if (walker->hits.empty()) continue;
            ++hit;
            EXPECT_EQ(walker->hits, (std::vector<int32_t>{c.each})) << c.zombies << " zombies: one share each";
            EXPECT_EQ(walker->Health(), 100 - c.each) << c.zombies << " zombies";
        }
        EXPECT_EQ(hit, c.hit) << c.zombies << " zombies";
    }
}

TEST(ExplosiveBullet, ExplodesAtTheGroundAndIsReleasedOneRealSecondLaterEvenWhilePaused) {
    BulletFixture<ExplosiveBullet> f;
    f.AddGround();
    Walker& nearby = MakeWalker(f.runtime, {1, 0, 0}, 100);
    ExplosiveBullet& bullet = f.Fire({0, 2, 0}, {0, -1, 0}, 30);  // 2 units: 0.05 s
    RunFrames(f.runtime, 5);
    EXPECT_EQ(nearby.Health(), 70) << "alone in the blast, it takes all of it";
    EXPECT_TRUE(bullet.ReleasePending());
    // With game time frozen, only a delay counted in real time can still run out. The explosion
    // came at about 0.05 s, so the release is due near 1.05 s: frame 55 is before it, frame 70
    // after.
    f.runtime.GetTime().SetTimeScale(0.0f);
    RunFrames(f.runtime, 50);
    EXPECT_TRUE(bullet.GetGameObject().ActiveSelf());
    RunFrames(f.runtime, 15);
    EXPECT_FALSE(bullet.GetGameObject().ActiveSelf());
    EXPECT_EQ(f.pool.QueuedCount(), 1u);
}

TEST(ExplosiveBullet, WithNothingAheadExplodesAtOnceWhereItIs) {
    BulletFixture<ExplosiveBullet> f;
    Walker& beside = MakeWalker(f.runtime, {0, 0, -1}, 100);
    // The walker is behind the bullet, so the ray misses it, but at distance 1 it is inside the
    // blast around the bullet's own position.
    f.Fire({0, 0, 0}, {0, 0, 1}, 12);
    EXPECT_EQ(beside.Health(), 88);
}

TEST(ExplosiveBullet, AReleaseBeforeTheDelayCancelsIt) {
    BulletFixture<ExplosiveBullet> f;
    ExplosiveBullet& bullet = f.Fire({0, 0, 0}, {0, 0, 1}, 12);
    ASSERT_TRUE(bullet.ReleasePending());
    bullet.Release();
    EXPECT_FALSE(bullet.ReleasePending());
    EXPECT_EQ(f.pool.QueuedCount(), 1u);
    // 1.5 s, well past the one-second delay; a delayed release still running would act by then.
    RunFrames(f.runtime, 90);
    EXPECT_EQ(f.pool.QueuedCount(), 1u) << "released once, not twice";
}

}  // namespace
