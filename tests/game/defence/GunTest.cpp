/*
 * Fires the three gun kinds at a target in a small running scene and checks where shots leave
 * from, when they leave and what harm they do. The shared fixture gives each test a gun with two
 * muzzles, a bullet pool and a target straight ahead. Most tests call Shoot and then run frames,
 * since damage is dealt only when a pooled bullet has flown to its target. Muzzle choice and shot
 * count can be read straight after Shoot.
 */
#include "game/defence/BurstGun.h"
#include "game/defence/Gun.h"
#include "game/defence/Shotgun.h"

#include "game/defence/DefenceDoubles.h"
#include "support/SoundRig.h"

#include <gtest/gtest.h>

namespace {

using namespace DefenceDoubles;
using TestSupport::QuietSettings;
using TestSupport::RunFrames;

// The members build on each other in declaration order: the runtime must come first, and the
// object before the gun and the muzzles parented to it.
template <class G>
struct GunFixture {
    Engine::Runtime runtime{QuietSettings()};
    // The builder runs for a pooled bullet's root object. The mask is one bit for the zombie
    // layer, so a target has to be on that layer to be hurt.
    Tolvane::Core::ObjectPool& pool = MakePool(runtime, "Bullet", [](Engine::GameObject& root) {
        root.AddComponent<Physical<Bullet>>().damageableLayerMask = 1u << kZombieLayer;
    });
    Engine::GameObject& object = runtime.CreateGameObject("gun");
    G& gun = object.AddComponent<G>();
    Engine::Transform& left = runtime.CreateGameObject("left", &object.GetTransform()).GetTransform();
    Engine::Transform& right = runtime.CreateGameObject("right", &object.GetTransform()).GetTransform();
    Walker& target = MakeWalker(runtime, {0, 0, 20}, 1000);
    GunFixture() {
        left.SetPosition({-1, 0, 0});
        right.SetPosition({1, 0, 0});
        gun.bulletPool = &pool;
        // The order matters: the first entry is the muzzle of the first shot, so a fresh gun
        // starts at the left.
        gun.muzzles = {left, right};
    }
};

// Muzzle() names the muzzle of the coming shot, and Shoot moves it on. The sound is placed after
// that move, so it is heard one muzzle ahead of the bullet.
TEST(Gun, AlternatesBetweenItsMuzzlesAndSoundsEachShotAtTheNextOne) {
    GunFixture<Gun> f;
    TestSupport::SoundRig sounds{f.runtime};
    f.gun.shootSound = &sounds.Make("shot");
    f.gun.soundManager = &sounds.manager;
    EXPECT_EQ(&f.gun.Muzzle(), &f.left);
    f.gun.Shoot(f.target);
    EXPECT_EQ(&f.gun.Muzzle(), &f.right) << "the next shot at the other muzzle";
    f.gun.Shoot(f.target);
    EXPECT_EQ(&f.gun.Muzzle(), &f.left);
    EXPECT_EQ(f.gun.ShotCount(), 2);
    const std::vector<Tolvane::Core::SoundWorker*> shots = sounds.Playing("shot");
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0]->GetTransform().Position(), f.right.Position()) << "the first shot, fired from the left, sounds at the right";
    EXPECT_EQ(shots[1]->GetTransform().Position(), f.left.Position());
}

TEST(Gun, LaunchesTheBulletFromTheMuzzleTowardsTheShotPointWithTheGunsDamage) {
    GunFixture<Gun> f;
    f.gun.BaseDamage = 17;
    f.gun.Shoot(f.target);  // from the left muzzle at (-1, 0, 0)
    // Enough frames for the bullet to cover the 20 units to the target. Health read right after
    // Shoot would still be 1000.
    RunFrames(f.runtime, 30);
    EXPECT_EQ(f.target.Health(), 1000 - 17);
}

TEST(Gun, WithoutMuzzlesShootsFromItself) {
    GunFixture<Gun> f;
    f.gun.muzzles.clear();
    EXPECT_EQ(&f.gun.Muzzle(), &f.object.GetTransform());
    f.gun.Shoot(f.target);
    RunFrames(f.runtime, 30);
    // 1000 - 10: the test leaves BaseDamage alone, so this is the gun's own starting damage.
    EXPECT_EQ(f.target.Health(), 990);
}

TEST(BurstGun, FiresItsBulletsAPeriodApartAlongTheFirstDirection) {
    GunFixture<BurstGun> f;
    f.gun.muzzles = {f.left};
    f.target.GetTransform().SetPosition({0, 0, 1000});  // out of reach: the bullets miss and are released
    std::vector<double> times;
    // Stamps each shot not yet recorded with the current time. It must run after every step that
    // can fire, or a shot would get the time of a later frame.
    const auto count = [&] {
        while (times.size() < static_cast<size_t>(f.gun.ShotCount())) times.push_back(f.runtime.GetTime().TimeSinceStart());
    };
    f.gun.Shoot(f.target);
    count();
    f.target.GetTransform().SetPosition({50, 0, 1000});  // moving does not bend the burst
    for (int i = 0; i < 30; ++i) {
        f.runtime.Frame(TestSupport::kFrame);
        count();
    }
    ASSERT_EQ(times.size(), 3u);
    // Shots can fall only on frames, so a wait may end up to about a frame late. The third bullet
    // is measured from the first with the same tolerance, so lateness may not add up over the
    // burst.
    EXPECT_NEAR(times[1] - times[0], 0.1, 1.5 * TestSupport::kFrame);
    EXPECT_NEAR(times[2] - times[0], 0.2, 1.5 * TestSupport::kFrame);
}

TEST(BurstGun, KeepsTheDirectionOfItsFirstShot) {
    GunFixture<BurstGun> f;
    f.gun.muzzles = {f.left};
    f.gun.burstCount = 2;
    f.target.GetTransform().SetPosition({-1, 0, 10});
    f.gun.Shoot(f.target);
    // No frame has run since Shoot, so even the first bullet is still at the muzzle and passes the
    // place the target has left.
    f.target.GetTransform().SetPosition({30, 0, 10});  // dodges: the second bullet flies where the first did
    // On the line from the muzzle at x = -1 through the target's old place, two units behind it,
    // so it catches both bullets of 10.
    Walker& inLine = MakeWalker(f.runtime, {-1, 0, 12}, 1000);
    RunFrames(f.runtime, 40);
    EXPECT_EQ(f.target.Health(), 1000);
    EXPECT_EQ(inLine.Health(), 1000 - 2 * 10);
}

TEST(Shotgun, EveryPelletCarriesTheFullDamage) {
    GunFixture<Shotgun> f;
    // A target wider than the spread: every pellet hits it.
    f.target.GetTransform().SetPosition({-1, 0, 8});
    f.target.GetGameObject().GetComponent<Sphere>()->radius = 1.0f;
    f.gun.muzzles = {f.left};
    f.gun.BaseDamage = 4;
    // Seven pellets of 4 take 28, leaving 972. The damage is not divided among them.
    f.gun.Shoot(f.target);
    RunFrames(f.runtime, 30);
    // A bullet hits each object once: one pellet each, seven in all, through the same pool.
    EXPECT_EQ(f.pool.TotalSize(), 7);
    EXPECT_EQ(f.target.Health(), 1000 - 7 * 4);
    EXPECT_EQ(f.gun.ShotCount(), 1) << "one shot, however many pellets";
}

TEST(Shotgun, PelletsAimOnACircleAroundTheShotPointFacingTheMuzzle) {
    // A fixed seed gives the same 200 points on each run.
    Engine::Random random{7};
    const glm::vec3 centre{2, 1, 10};
    // Points from the centre back to a muzzle at the origin. It is not of unit length (about
    // 10.2), so the dot product below is scaled up and gets a looser tolerance than the length.
    const glm::vec3 normal{-2, -1, -10};
    for (int i = 0; i < 200; ++i) {
        const glm::vec3 q = Shotgun::RandomPointOnPlane(random, centre, normal, 0.5f);
        // Exactly the radius and not merely within it: the points lie on the rim of the circle.
        EXPECT_NEAR(glm::length(q - centre), 0.5f, 1e-4f);
        EXPECT_NEAR(glm::dot(q - centre, normal), 0.0f, 1e-3f);
    }
    EXPECT_EQ(Shotgun::RandomPointOnPlane(random, centre, glm::vec3{0.0f}, 0.5f), centre)
        << "a muzzle on the target has no plane: the pellet aims at the centre instead of looping for ever";
}

}  // namespace
