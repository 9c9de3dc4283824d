/*
 * Checks how a Barrier turns lost health into broken pieces, and how its DamageableStructure side
 * handles maximum health and trigger notices. Most tests build a BarrierFixture, change health
 * through SetHealth, Hit or Repair, and read the break level and effect count at once. Piece
 * scales are animated, so frames have to run before they are compared. One test leaves the fixture
 * aside and lets the physics step raise the trigger events.
 */
#include "game/defence/Barrier.h"
#include "game/defence/DamageableStructure.h"

#include "game/defence/DefenceDoubles.h"

#include "engine/nav/NavMeshObstacle.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

namespace {

using namespace DefenceDoubles;
using TestSupport::QuietSettings;
using TestSupport::RunFrames;

// A barrier of 100 health with its collider, obstacle, upgrade and effect pool. The counters are
// raised by callbacks that capture this, so the fixture must stay where it was built and outlive
// the barrier's use.
struct BarrierFixture {
    Engine::Runtime runtime{QuietSettings()};
    Upgrades upgrades{runtime};
    int effects = 0;
    int destroyed = 0;
    Tolvane::Core::ObjectPool& effectPool = MakePool(runtime, "Effect", [this](Engine::GameObject&) { ++effects; });
    Engine::GameObject& object = runtime.CreateGameObject("barrier");
    Barrier* barrier = nullptr;
    Engine::BoxCollider* collider = nullptr;
    Engine::NavMeshObstacle* obstacle = nullptr;
    std::vector<Engine::Transform*> pieces;

    explicit BarrierFixture(int pieceCount = 4) {
        // Inactive while the fields are filled, so that the barrier starts with its maximum
        // health, parts and listener in place.
        object.SetActive(false);
        barrier = &object.AddComponent<Barrier>();
        collider = &object.AddComponent<Engine::BoxCollider>();
        obstacle = &object.AddComponent<Engine::NavMeshObstacle>();
        barrier->baseMaxHealth = 100;
        barrier->healthUpgrade = &upgrades.barrierHealth;
        barrier->effectPool = &effectPool;
        barrier->collider = *collider;
        barrier->obstacle = *obstacle;
        // The order matters: pieces[i] and parts[i] are the same object, which lets a test compare
        // a scale's index with the break level.
        for (int i = 0; i < pieceCount; ++i) {
            Engine::Transform& piece = runtime.CreateGameObject("piece", &object.GetTransform()).GetTransform();
            pieces.push_back(&piece);
            barrier->parts.emplace_back(piece);
        }
        barrier->onDestroyed.Add([this] { ++destroyed; });
        object.SetActive(true);
    }
    std::vector<float> Scales() const {
        std::vector<float> scales;
        for (const Engine::Transform* piece : pieces) scales.push_back(piece->LocalScale().x);
        return scales;
    }
};

// Each level adds 100 to the base of 100, so level 2 gives 300. With an increase of 2,000,000,000
// the same sum is 4,000,000,100, beyond what int32_t holds, and the result has to stop at
// INT32_MAX.
TEST(DamageableStructure, MaximumHealthGrowsWithTheUpgradeButAPurchaseLeavesHealthAlone) {
    BarrierFixture f;
    EXPECT_EQ(f.barrier->Health(), 100);
    f.upgrades.Record().BarrierHealthLevel = 2;
    EXPECT_EQ(f.barrier->maxHealth(), 300);
    EXPECT_EQ(f.barrier->Health(), 100) << "buying only raises the level";
    f.barrier->ResetHealth();
    EXPECT_EQ(f.barrier->Health(), 300);
    f.barrier->healthIncrease = 2'000'000'000;
    EXPECT_EQ(f.barrier->maxHealth(), INT32_MAX) << "a huge maximum stays positive";
}

// Calls the notify methods directly, so neither colliders nor frames are needed.
TEST(DamageableStructure, TellsDamageablesEnteringOrLeavingItsVolume) {
    struct Visitor final : Damageable {
        int entered = 0, left = 0;
        void OnTriggerEnterNotification() override { ++entered; }
        void OnTriggerExitNotification() override { ++left; }
        void Die() override {}
    };
    BarrierFixture f;
    Engine::GameObject& zombie = f.runtime.CreateGameObject("zombie");
    Visitor& visitor = zombie.AddComponent<Visitor>();
    Engine::GameObject& rock = f.runtime.CreateGameObject("rock");
    f.barrier->NotifyTriggerEnter(zombie);
    f.barrier->NotifyTriggerEnter(rock);  // no Damageable: ignored
    f.barrier->NotifyTriggerExit(zombie);
    EXPECT_EQ(visitor.entered, 1);
    EXPECT_EQ(visitor.left, 1);
}

TEST(DamageableStructure, AZombieWalkingIntoTheTriggerVolumeIsTold) {
    struct Visitor final : Damageable {
        int entered = 0, left = 0;
        void OnTriggerEnterNotification() override { ++entered; }
        void OnTriggerExitNotification() override { ++left; }
        void Die() override {}
    };
    Engine::Runtime runtime{QuietSettings()};
    Engine::GameObject& wall = runtime.CreateGameObject("wall");
    wall.AddComponent<Barrier>();
    auto& trigger = wall.AddComponent<Engine::BoxCollider>();
    // The box reaches 2 units from the wall's centre. The zombie's sphere of radius 0.5 is well
    // outside at z = 10 and inside at z = 1.
    trigger.SetSize({4, 4, 4});
    trigger.SetIsTrigger(true);

    Engine::GameObject& zombie = runtime.CreateGameObject("zombie");
    zombie.GetTransform().SetPosition({0, 0, 10});
    Visitor& visitor = zombie.AddComponent<Visitor>();
    zombie.AddComponent<Engine::SphereCollider>().SetRadius(0.5f);
    zombie.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    // Moving a transform raises no event by itself; the frames give physics the chance to see the
    // new position.
    RunFrames(runtime, 3);
    EXPECT_EQ(visitor.entered, 0);
    zombie.GetTransform().SetPosition({0, 0, 1});
    RunFrames(runtime, 3);
    EXPECT_EQ(visitor.entered, 1);
    zombie.GetTransform().SetPosition({0, 0, 10});
    RunFrames(runtime, 3);
    EXPECT_EQ(visitor.left, 1);
}

struct BreakCase {
    std::vector<int32_t> healths;  // successive SetHealth calls from full
    int32_t breakLevel;
    int effects;
};

// With four pieces the thresholds lie at 75, 50, 25 and 0 health. A fall to 40 passes the first
// two, so the level is 2; going on to 10 passes one more and adds one effect, not three. The
// effects are counted before any frame runs, so they belong to the health change itself.
TEST(Barrier, BreaksPiecesAsHealthFallsAndKeepsThemBroken) {
    const BreakCase cases[] = {
        {{76}, 0, 0},
        {{75}, 1, 1},         // at or below 1 - 1/4
        {{40}, 2, 2},         // two pieces in one change, each with its effect
        {{40, 90}, 2, 2},     // healing does not rebuild
        {{40, 10}, 3, 3},
        {{1}, 3, 3},
        {{0}, 4, 4},          // the last goes at 0
    };
    for (const BreakCase& c : cases) {
        BarrierFixture f;
        for (const int32_t health : c.healths) f.barrier->SetHealth(health);
        EXPECT_EQ(f.barrier->BreakLevel(), c.breakLevel) << c.healths.back();
        EXPECT_EQ(f.effects, c.effects) << c.healths.back();
        // Long enough for the broken pieces to finish shrinking. They go in index order, so at
        // level 2 pieces 0 and 1 have scale 0 and the others keep 1.
        RunFrames(f.runtime, 20);
        const std::vector<float> scales = f.Scales();
        for (size_t i = 0; i < scales.size(); ++i)
            EXPECT_FLOAT_EQ(scales[i], static_cast<int32_t>(i) < c.breakLevel ? 0.0f : 1.0f) << "piece " << i;
    }
}

TEST(Barrier, OneHitFromFullToFortyPercentBreaksTwoPieces) {
    BarrierFixture f;
    // Starts at -1 so that the 0 below shows Hit wrote it. It is not the health left, which is 40.
    int32_t remaining = -1;
    EXPECT_TRUE(f.barrier->Hit(60, remaining));
    EXPECT_EQ(remaining, 0);
    EXPECT_EQ(f.barrier->BreakLevel(), 2);
    EXPECT_EQ(f.effects, 2);
}

TEST(Barrier, DestroyedStopsBlockingAndRepairRebuildsEverything) {
    BarrierFixture f;
    // Five times the full health in one hit still reports the destruction once.
    f.barrier->Hit(500);
    EXPECT_EQ(f.destroyed, 1);
    EXPECT_FALSE(f.collider->Enabled());
    EXPECT_FALSE(f.obstacle->Enabled());
    RunFrames(f.runtime, 20);
    EXPECT_EQ(f.Scales(), (std::vector<float>{0, 0, 0, 0})) << "the wall stays as it fell";

    // Raised before Repair, which reads the maximum at the time of the call: 200 instead of 100.
    f.upgrades.Record().BarrierHealthLevel = 1;
    f.barrier->Repair();
    EXPECT_EQ(f.barrier->BreakLevel(), 0);
    EXPECT_EQ(f.barrier->Health(), 200) << "repaired to the maximum of now";
    EXPECT_TRUE(f.collider->Enabled());
    EXPECT_TRUE(f.obstacle->Enabled());
    // 12 frames end within the regrowth, and the 20 that follow carry it past its end.
    RunFrames(f.runtime, 12);
    EXPECT_LT(f.Scales()[0], 1.0f) << "growing over 0.4 s";
    RunFrames(f.runtime, 20);
    EXPECT_EQ(f.Scales(), (std::vector<float>{1, 1, 1, 1}));

    // 150 of 200 is exactly the first threshold of 75 percent. Measured against the old maximum of
    // 100 it would break nothing.
    f.barrier->SetHealth(150);
    EXPECT_EQ(f.barrier->BreakLevel(), 1) << "breaks again after the repair";
}

}  // namespace
