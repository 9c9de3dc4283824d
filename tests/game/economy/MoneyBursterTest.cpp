// Coins of a kill: the shares of a burst, their way to the counter, and the limit on live coins.

#include "game/core/pool/ObjectPool.h"
#include "game/economy/Money2D.h"
#include "game/economy/Money2DRuntimeSet.h"
#include "game/economy/Money3D.h"
#include "game/economy/Money3DRuntimeSet.h"
#include "game/economy/MoneyBurster.h"

#include "game/economy/upgrades/UpgradeFixture.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Wires one burster to a pool and a runtime set for each kind of coin, all working on the one save
// record of the base fixture. A burst takes Money3D coins from groundPool, which are counted in
// ground; such a coin later takes a Money2D from flyingPool, counted in flying, and the money is
// credited when that one arrives. The tests read these two sets and the record's Money to see how
// far the coins have come.
struct BurstFixture : UpgradeTestSupport::UpgradeFixture {
    Money2DRuntimeSet& flying = runtime.Assets().Create<Money2DRuntimeSet>("Economy/Money2D");
    Money3DRuntimeSet& ground = runtime.Assets().Create<Money3DRuntimeSet>("Economy/Money3D");
    Tolvane::Core::ObjectPool& groundPool = runtime.Assets().Create<Tolvane::Core::ObjectPool>("Pools/Money3D");
    Tolvane::Core::ObjectPool& flyingPool = runtime.Assets().Create<Tolvane::Core::ObjectPool>("Pools/Money2D");
    Engine::ObjectTemplate& groundCoin = runtime.Assets().Create<Engine::ObjectTemplate>("Templates/Money3D");
    Engine::ObjectTemplate& flyingCoin = runtime.Assets().Create<Engine::ObjectTemplate>("Templates/Money2D");
    MoneyBurster& burster = runtime.Assets().Create<MoneyBurster>("Economy/MoneyBurster");

    BurstFixture() {
        auto& camera = runtime.CreateGameObject("Camera").AddComponent<Engine::Camera>();
        camera.isMain = true;
        // From here the camera has both drop points of these tests, the origin and (1, 0, 2), in
        // front of it.
        camera.GetTransform().SetPosition({0.0f, 10.0f, -10.0f});
        camera.GetTransform().LookAt({0.0f, 0.0f, 0.0f});
        // Both builders keep `this` and hand out addresses of the fixture's members, so the
        // fixture must stay in place for as long as the pools can build coins.
        groundCoin.SetBuilder([this](Engine::GameObject& root) {
            root.AddComponent<Engine::SphereCollider>().SetRadius(0.2f);
            root.AddComponent<Engine::Rigidbody>();
            auto& coin = root.AddComponent<Money3D>();
            coin.runtimeSet = &ground;
            coin.money2DPool = &flyingPool;
        });
        flyingCoin.SetBuilder([this](Engine::GameObject& root) {
            root.AddComponent<Engine::RectTransform>();
            root.AddComponent<Engine::Canvas>();
            auto& image = root.GetRuntime().CreateGameObject("Image", &root.GetTransform());
            auto& rect = image.AddComponent<Engine::RectTransform>();
            rect.Set({0.0f, 1.0f}, {0.0f, 0.0f}, {40.0f, 40.0f});
            image.AddComponent<Engine::Image>();
            auto& coin = root.AddComponent<Money2D>();
            coin.runtimeSet = &flying;
            coin.imageTransform = rect;
            coin.target = {50.0f, -50.0f};
        });
        groundPool.SetTag("Money3D");
        groundPool.SetTemplate(groundCoin);
        flyingPool.SetTag("Money2D");
        flyingPool.SetTemplate(flyingCoin);
        burster.saveData = &saveData;
        burster.money3DPool = &groundPool;
        burster.money2DRuntimeSet = &flying;
        burster.money3DRuntimeSet = &ground;
    }

    // The share each ground coin alive would pay, finishing them from the first to the last.
    std::vector<int32_t> FinishAllGroundCoins() {
        // A share is the rise of Money across one Finish call. The loop ends because Finish takes
        // the coin out of ground.Items. For a gain of 10 the money goes 0, 3, 6, 10, which gives
        // 3, 3, 4.
        std::vector<int32_t> shares;
        while (!ground.Items.empty()) {
            const int32_t before = saveData.Value().Money;
            ground.Items.front()->Finish();
            shares.push_back(saveData.Value().Money - before);
        }
        return shares;
    }
};

TEST(MoneyBurster, SplitsTheGainIntoThreeSharesThatAddUp) {
    struct Case {
        int32_t gain;
        std::vector<int32_t> shares;
    };
    // The shares fit dividing the money left by the coins left, rounded down: for 2 that is 2/3 =
    // 0, then 2/2 = 1, then 1/1 = 1. The last coin thus takes the remainder, and a gain of 0 still
    // drops three coins.
    const Case cases[] = {{10, {3, 3, 4}}, {1, {0, 0, 1}}, {2, {0, 1, 1}}, {0, {0, 0, 0}}, {9, {3, 3, 3}}};
    for (const Case& c : cases) {
        // A new fixture for each gain, so that Money starts at 0 and no coin of the previous case
        // is left.
        BurstFixture f;
        f.burster.Burst(c.gain, {1.0f, 0.0f, 2.0f}, false);
        TestSupport::RunFrames(f.runtime, 4);
        // Stops here on a wrong count, since the list of shares has a meaning only with all three
        // coins out.
        ASSERT_EQ(f.ground.Items.size(), 3u) << c.gain;
        EXPECT_EQ(f.saveData.Value().Money, 0) << "nothing is credited before the coins arrive";
        EXPECT_EQ(f.FinishAllGroundCoins(), c.shares) << c.gain;
        EXPECT_EQ(f.saveData.Value().Money, c.gain);
    }
}

TEST(MoneyBurster, CoinsComeATenthOfASecondApartAndArriveAtTheCounter) {
    BurstFixture f;
    f.burster.Burst(10, {0.0f, 0.0f, 0.0f}, true);
    EXPECT_EQ(f.ground.Items.size(), 1u) << "the first coin drops at once";
    TestSupport::RunFrames(f.runtime, 3, 0.05f);  // 0.15 s: the second wait is not over
    EXPECT_EQ(f.ground.Items.size(), 2u);
    // Now at 0.25 s, clearly past the third drop at 0.2 s, so the rounding of the summed steps
    // cannot decide the result.
    TestSupport::RunFrames(f.runtime, 2, 0.05f);
    EXPECT_EQ(f.ground.Items.size(), 3u);
    // Two seconds on the ground, then 0.6 s in the air.
    TestSupport::RunUntil(f.runtime, [&] { return !f.flying.Items.empty(); }, 2.5f, 0.05f);
    // Turning into a flying coin pays nothing yet.
    EXPECT_EQ(f.saveData.Value().Money, 0);
    // The money is 10 only after all three shares, 3 + 3 + 4, have arrived.
    TestSupport::RunUntil(f.runtime, [&] { return f.saveData.Value().Money == 10; }, 2.0f, 0.05f);
    // The result of RunUntil is not looked at, so this check is what reports a timeout.
    EXPECT_EQ(f.saveData.Value().Money, 10);
    EXPECT_TRUE(f.ground.Items.empty());
    EXPECT_TRUE(f.flying.Items.empty());
}

TEST(MoneyBurster, TheLimitFinishesGroundCoinsAtTheQuotaIndexFirst) {
    BurstFixture f;
    // 28 ground coins of one money each (the last coin of every burst of 1 pays 1).
    for (int i = 0; i < 28; ++i) {
        auto* coin = f.groundPool.Get<Money3D>({0.0f, 0.0f, 0.0f}, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
        // The value tells the coin's index: a payment of 110 can only come from index 10.
        const int32_t value = 100 + i;
        coin->OnFinish = [&f, value] { f.saveData.AddMoney(value); };
    }
    ASSERT_EQ(f.ground.Items.size(), 28u);
    // Remembered to show that removal keeps the order: the coin at 11 must slide to 10, where a
    // swap with the last coin would put another one.
    Money3D* atEleven = f.ground.Items[11];
    // With 28 coins and 3 to come there are 31, one more than a limit of 30. No coin is flying, so
    // the quota of 10 gives index 10.
    f.burster.Burst(3, {0.0f, 0.0f, 0.0f}, false);
    EXPECT_EQ(f.saveData.Value().Money, 110) << "the coin at index 10 paid its share at once";
    EXPECT_EQ(f.ground.Items[10], atEleven) << "the next coin moved into its place";
    EXPECT_EQ(f.ground.Items.size(), 28u) << "27 old coins and the burst's first";
}

TEST(MoneyBurster, WithMoreFlyingCoinsThanTheQuotaTheLimitStartsAtTheFront) {
    BurstFixture f;
    f.burster.totalLimit = 30;
    f.burster.quotaOn2D = 10;
    for (int i = 0; i < 12; ++i)
        f.flyingPool.Get<Money2D>({0.0f, 0.0f, 0.0f}, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
    for (int i = 0; i < 17; ++i) {
        auto* coin = f.groundPool.Get<Money3D>({0.0f, 0.0f, 0.0f}, glm::quat{1.0f, 0.0f, 0.0f, 0.0f});
        // Powers of two make the sum name the coins that paid: 3 can only be coins 0 and 1.
        const int32_t value = 1 << i;
        coin->OnFinish = [&f, value] { f.saveData.AddMoney(value); };
    }
    // 12 + 17 + 3 = 32: two coins must go, and index 10 - 12 would be negative.
    f.burster.Burst(0, {0.0f, 0.0f, 0.0f}, false);
    EXPECT_EQ(f.saveData.Value().Money, 1 + 2) << "the two oldest ground coins";
    // 17 old coins less 2 finished, plus the first coin of the burst. The burst's gain of 0 keeps
    // its own shares out of the sum above.
    EXPECT_EQ(f.ground.Items.size(), 16u);
}

}  // namespace
