/*
 * Checks pools that build objects from a template, hand them out through Get and queue them again
 * for reuse. The fixture numbers objects as it builds them, so a name such as "Token 3" tells when
 * the object was made. A Token goes back to the queue when it raises OnRelease, whereas a pooled
 * effect is queued again as soon as it is spawned, which makes its pool a ring. ObjectPooler keeps
 * the list of a runtime's pools and resets them when a new level starts.
 */
#include "game/core/pool/ObjectPool.h"
#include "game/core/pool/ObjectPooler.h"
#include "game/core/pool/PooledEffect.h"

#include "engine/core/Log.h"
#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::GameObject;
using Tolvane::Core::IPooledObject;
using Tolvane::Core::ObjectPool;
using Tolvane::Core::ObjectPooler;
using Tolvane::Core::PooledEffect;

// A pooled object that releases itself the usual way: deactivate, then raise OnRelease.
class Token : public Tolvane::Core::TolvaneBehaviour, public IPooledObject {
public:
    // Counts hand-outs rather than constructions, so a test can tell a reused object (2) from one
    // handed out for the first time (1).
    int spawns = 0;
    void OnObjectSpawn() override {
        Activate();
        ++spawns;
    }
    // Raising OnRelease is what returns the object to its pool. Deactivating comes first, so the
    // handlers already see an inactive object.
    void Release() override {
        Deactivate();
        OnRelease.Raise();
    }
    // The qualified name is needed here and below: a plain Activate() would call this override
    // again without end.
    void Activate() override { TolvaneBehaviour::Activate(); }
    void Deactivate() override { TolvaneBehaviour::Deactivate(); }
};

// No template here adds this component, so asking a pool for it gives the case of a missing
// component.
class Marker : public Engine::Component {};

class ObjectPoolTest : public ::testing::Test {
protected:
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    // Declared after runtime, which it is built from, and therefore destroyed before it.
    Engine::LogCapture log{runtime};
    // Shared by the pools of one test, so the numbering runs on from one pool to the next.
    int built = 0;

    ObjectPool& MakePool(const std::string& tag, int32_t startSize) {
        auto& objectTemplate = runtime.Assets().Create<Engine::ObjectTemplate>("Templates/" + tag);
        objectTemplate.SetName(tag);
        // Runs once for each object the pool makes, not once per pool, which is why the counter
        // can number them.
        objectTemplate.SetBuilder([this](GameObject& root) {
            root.SetName("Token " + std::to_string(built++));
            root.AddComponent<Token>();
        });
        auto& pool = runtime.Assets().Create<ObjectPool>("Pools/" + tag);
        pool.SetTag(tag);
        pool.SetTemplate(objectTemplate);
        pool.SetStartSize(startSize);
        return pool;
    }
    size_t InactiveTokens() {
        size_t count = 0;
        // The argument true brings in inactive objects too; without them there would be nothing to
        // count.
        for (Token* token : runtime.FindObjectsOfType<Token>(true))
            if (!token->GetGameObject().ActiveSelf()) ++count;
        return count;
    }
};

TEST_F(ObjectPoolTest, FirstRequestFillsThePoolMakesTheContainerAndSpawnsTheFirstObject) {
    ObjectPool& pool = MakePool("Zombie", 3);
    const glm::vec3 place{1.0f, 2.0f, 3.0f};
    const glm::quat turn = Engine::Rotation::FromEuler({0.0f, 90.0f, 0.0f});
    // A start size of 3 builds Token 0 to 2 on this first request. Token 0 is handed out and
    // activated, and the other two wait inactive in the queue.
    Token* token = pool.Get<Token>(place, turn);
    ASSERT_NE(token, nullptr);
    EXPECT_EQ(pool.TotalSize(), 3);
    EXPECT_EQ(token->GetGameObject().Name(), "Token 0");
    EXPECT_EQ(token->spawns, 1);
    EXPECT_TRUE(token->GetGameObject().ActiveSelf());
    EXPECT_EQ(InactiveTokens(), 2u);
    EXPECT_EQ(token->GetTransform().Position(), place);
    // Compared by angle with a small tolerance, since rotations may pick up rounding that an exact
    // comparison would not forgive.
    EXPECT_LT(Engine::Rotation::Angle(token->GetTransform().Rotation(), turn), 0.01f);
    ASSERT_NE(pool.PoolContainer(), nullptr);
    EXPECT_EQ(pool.PoolContainer()->GetGameObject().Name(), "Zombie Pool");
    EXPECT_EQ(token->GetTransform().Parent(), pool.PoolContainer());
}

TEST_F(ObjectPoolTest, EmptyQueueGrowsByOneActiveObjectPerRequest) {
    ObjectPool& pool = MakePool("Bullet", 3);
    for (int i = 0; i < 3; ++i) pool.Get<Token>({}, {1, 0, 0, 0});
    EXPECT_EQ(pool.TotalSize(), 3);
    // The three objects of the start size are all out and none was released, so one more is built.
    // Numbering starts at 0, which makes the fourth object "Token 3".
    Token* fourth = pool.Get<Token>({}, {1, 0, 0, 0});
    EXPECT_EQ(pool.TotalSize(), 4);
    EXPECT_EQ(fourth->GetGameObject().Name(), "Token 3");

    // With a start size of 0 each request builds exactly one object and hands it straight out, so
    // the queue is empty after every call.
    ObjectPool& lazy = MakePool("Coin", 0);
    for (int i = 1; i <= 3; ++i) {
        lazy.Get<Token>({}, {1, 0, 0, 0});
        EXPECT_EQ(lazy.TotalSize(), i);
        EXPECT_EQ(lazy.QueuedCount(), 0u);
    }
}

TEST_F(ObjectPoolTest, ReleaseOrderDecidesReuseOrder) {
    ObjectPool& pool = MakePool("Soldier", 0);
    Token* a = pool.Get<Token>({}, {1, 0, 0, 0});
    Token* b = pool.Get<Token>({}, {1, 0, 0, 0});
    Token* c = pool.Get<Token>({}, {1, 0, 0, 0});
    // The queue is first in, first out: released as b, a, c, the objects come back as b, a, c,
    // whatever order they were made in. No new one is built, so the total stays 3.
    b->Release();
    a->Release();
    c->Release();
    EXPECT_FALSE(a->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.Get<Token>({}, {1, 0, 0, 0}), b);
    EXPECT_EQ(pool.Get<Token>({}, {1, 0, 0, 0}), a);
    EXPECT_EQ(pool.Get<Token>({}, {1, 0, 0, 0}), c);
    EXPECT_EQ(pool.TotalSize(), 3);
    EXPECT_EQ(a->spawns, 2);
}

TEST_F(ObjectPoolTest, ReleaseSurvivesClearingTheObjectsRunTimeHandlers) {
    ObjectPool& pool = MakePool("Text", 0);
    Token* token = pool.Get<Token>({}, {1, 0, 0, 0});
    // The pool's own way of getting the object back must survive this call. If it were removed
    // with the other handlers, the release would leave the queue at 0 instead of 1.
    token->OnRelease.RemoveAddedAtRunTime();
    token->Release();
    EXPECT_EQ(pool.QueuedCount(), 1u);
}

TEST_F(ObjectPoolTest, NewLevelStartsEveryPoolAfresh) {
    ObjectPool& first = MakePool("Zombie", 2);
    ObjectPooler::Initialize(runtime);
    Token* old = first.Get<Token>({}, {1, 0, 0, 0});
    Engine::Transform* oldContainer = first.PoolContainer();
    ObjectPool& later = MakePool("Money", 1);  // loaded after boot
    later.Get<Token>({}, {1, 0, 0, 0});
    // Taking an object from the later pool has not added it to the list. OnNewLevel is what picks
    // it up, which brings the list to 2.
    EXPECT_EQ(ObjectPooler::Pools(runtime).size(), 1u);

    ObjectPooler::OnNewLevel(runtime);
    EXPECT_EQ(ObjectPooler::Pools(runtime).size(), 2u);
    EXPECT_EQ(first.TotalSize(), 0);
    EXPECT_EQ(later.TotalSize(), 0);
    EXPECT_EQ(first.PoolContainer(), nullptr);

    // After the reset the pool behaves as on its first request: it builds its start size of 2
    // again, under a new container, and does not reach back for the old object.
    Token* fresh = first.Get<Token>({}, {1, 0, 0, 0});
    EXPECT_EQ(first.TotalSize(), 2);
    EXPECT_NE(fresh, old);
    EXPECT_NE(first.PoolContainer(), oldContainer);

    // An object of the old level that is still around and releases itself joins the new queue.
    old->Release();
    // Two new objects were built and one handed out, which leaves one queued; the old one makes it
    // two.
    EXPECT_EQ(first.QueuedCount(), 2u);
}

TEST_F(ObjectPoolTest, TakingAnObjectThatIsGoneFailsWithEmptyPool) {
    ObjectPool& pool = MakePool("Body", 2);
    Token* first = pool.Get<Token>({}, {1, 0, 0, 0});
    // Destroys the object that is still waiting in the queue and spares the one handed out. The
    // frame after it lets the destruction take effect before the next request.
    for (Token* token : runtime.FindObjectsOfType<Token>(true))
        if (token != first) runtime.Destroy(token->GetGameObject());
    runtime.Frame(TestSupport::kFrame);
    // The request gives null and logs a single error that names the pool as its context, instead
    // of handing out a destroyed object.
    EXPECT_EQ(pool.Get<Token>({}, {1, 0, 0, 0}), nullptr);
    ASSERT_EQ(log.Count(Engine::LogLevel::Error, "Empty pool!"), 1u);
    EXPECT_EQ(log.Lines().back().contextObject, &pool);
}

TEST_F(ObjectPoolTest, MissingComponentOrTemplateGivesNothing) {
    ObjectPool& pool = MakePool("Plain", 0);
    EXPECT_EQ(pool.Get<Marker>({}, {1, 0, 0, 0}), nullptr);
    EXPECT_EQ(pool.TotalSize(), 1);  // the object was still handed out

    auto& broken = runtime.Assets().Create<ObjectPool>("Pools/Broken");
    broken.SetTag("Broken");
    broken.SetStartSize(3);
    // Without a template nothing can be built, so the total stays 0 in spite of the start size of
    // 3.
    EXPECT_EQ(broken.Get<Token>({}, {1, 0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "ObjectPool has no template: Broken"));
    EXPECT_EQ(broken.TotalSize(), 0);
}

// --- pooled effects ------------------------------------------------------------------------------

class PooledEffectTest : public ObjectPoolTest {
protected:
    ObjectPool& MakeEffectPool(int32_t startSize) {
        // The start size is part of the tag, so one test can make pools of different sizes without
        // their asset paths clashing.
        const std::string tag = "Blood" + std::to_string(startSize);
        auto& objectTemplate = runtime.Assets().Create<Engine::ObjectTemplate>("Templates/" + tag);
        objectTemplate.SetBuilder([](GameObject& root) {
            // The effect is added first, so its own activation comes before the pooled effect's
            // Awake: the automatic start must still stay off.
            auto& effect = root.AddComponent<Engine::ParticleEffect>();
            Engine::ParticleSimulation::Settings settings;
            // A burst of 4 with no further emission makes the particle count exact after a
            // restart. Two seconds of duration and lifetime outlast the few frames these tests
            // run.
            settings.burstCount = 4;
            settings.emissionRate = 0.0f;
            settings.duration = 2.0f;
            settings.startLifetime = 2.0f;
            effect.Configure(settings);
            root.AddComponent<PooledEffect>().SetParticleSystem(effect);
        });
        auto& pool = runtime.Assets().Create<ObjectPool>("Pools/" + tag);
        pool.SetTag(tag);
        pool.SetTemplate(objectTemplate);
        pool.SetStartSize(startSize);
        return pool;
    }
};

TEST_F(PooledEffectTest, EffectPlaysOnlyWhenSpawned) {
    ObjectPool& pool = MakeEffectPool(0);
    PooledEffect* effect = pool.Get<PooledEffect>({}, {1, 0, 0, 0});
    ASSERT_NE(effect, nullptr);
    EXPECT_FALSE(effect->ParticleSystem()->PlayOnAwake());
    EXPECT_TRUE(effect->ParticleSystem()->IsPlaying());
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
    TestSupport::RunFrames(runtime, 3);
    EXPECT_TRUE(effect->ParticleSystem()->IsPlaying());

    effect->Release();  // back in the queue, still active and playing
    EXPECT_TRUE(effect->GetGameObject().ActiveSelf());
    EXPECT_EQ(pool.QueuedCount(), 2u);  // once from its spawn, once from this release
}

TEST_F(PooledEffectTest, TwoEffectsSpawnedThreeTimesWorkAsARing) {
    ObjectPool& pool = MakeEffectPool(2);
    // Traced through the queue: [0, 1] gives 0 and puts it back as [1, 0], then gives 1 and
    // becomes [0, 1]. The third request therefore gets 0 again, although nobody released it.
    PooledEffect* first = pool.Get<PooledEffect>({1.0f, 0.0f, 0.0f}, {1, 0, 0, 0});
    TestSupport::RunFrames(runtime, 6);
    PooledEffect* second = pool.Get<PooledEffect>({2.0f, 0.0f, 0.0f}, {1, 0, 0, 0});
    TestSupport::RunFrames(runtime, 6);
    // Makes sure time has really passed, or the check for 0 after the third spawn would prove no
    // restart.
    ASSERT_GT(first->ParticleSystem()->Simulation().Time(), 0.0f);
    PooledEffect* third = pool.Get<PooledEffect>({3.0f, 0.0f, 0.0f}, {1, 0, 0, 0});
    EXPECT_NE(first, second);
    EXPECT_EQ(third, first);
    EXPECT_EQ(first->GetTransform().Position(), (glm::vec3{3.0f, 0.0f, 0.0f}));
    EXPECT_EQ(first->ParticleSystem()->Simulation().Time(), 0.0f);  // restarted
    EXPECT_EQ(first->ParticleSystem()->Simulation().Particles().size(), 4u);
    EXPECT_TRUE(second->ParticleSystem()->IsPlaying());
}

TEST_F(PooledEffectTest, EffectPoolNeverGrowsBeyondItsStartSize) {
    for (const int32_t startSize : {0, 3}) {
        ObjectPool& pool = MakeEffectPool(startSize);
        for (int i = 0; i < 10; ++i) pool.Get<PooledEffect>({}, {1, 0, 0, 0});
        // With a start size of 0 the first request has to build one effect, which is queued again
        // at once, so the other nine requests reuse it and the total stays 1. With 3, the ten
        // requests go round the same three.
        EXPECT_EQ(pool.TotalSize(), startSize == 0 ? 1 : startSize) << startSize;
    }
}

}  // namespace
