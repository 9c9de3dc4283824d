// What a player sees of the battle's events in the real level scene: sparks where a zombie is hit
// and lives, blood where it dies, frost on it while it is frozen.

#include "content/battle/FrostAura.h"

#include "game/defence/Commander.h"
#include "game/enemies/WaveController.h"
#include "game/enemies/Zombie.h"

#include "engine/effects/ParticleEffect.h"
#include "engine/render/Camera.h"

#include "support/Tap.h"
#include "support/HeadlessGame.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Content::FrostAura;
using TestSupport::HeadlessGame;

// A wave against a tower that does not shoot: the zombies are the test's to hurt.
struct Battle {
    Battle() : game{Undefended()} {
        game.LoadLevel();
        game.Runtime().FindObjectOfType<Commander>()->GetGameObject().SetActive(false);
        EXPECT_TRUE(TestSupport::TapStartWave(game.Runtime()));
        EXPECT_TRUE(game.RunUntil([&] { return !game.Assets().battle->zombieSet->Items.empty(); }, 10.0f));
        game.RunFor(0.5f);
    }
    static SaveData Undefended() {
        SaveData record;
        record.SoldierTable = std::vector<int32_t>(13, 0);
        return record;
    }
    Zombie& AZombie() { return *game.Assets().battle->zombieSet->Items.front(); }
    // The pooled effects called `name` that are showing particles.
    std::vector<Engine::ParticleEffect*> Showing(const std::string& name) {
        std::vector<Engine::ParticleEffect*> found;
        for (Engine::ParticleEffect* effect : game.Runtime().FindObjectsOfType<Engine::ParticleEffect>())
            if (effect->GetGameObject().Name() == name && effect->IsPlaying()) found.push_back(effect);
        return found;
    }
    HeadlessGame game;
};

TEST(BattleEffects, AHitShowsSparksInFrontOfTheZombieAndAKillShowsBlood) {
    Battle battle;
    Zombie& zombie = battle.AZombie();
    ASSERT_GT(zombie.Health(), 2);
    ASSERT_TRUE(battle.Showing("HitSpark").empty());
    zombie.Hit(1);
    battle.game.RunFor(1.0f / 60.0f);
    const auto sparks = battle.Showing("HitSpark");
    ASSERT_EQ(sparks.size(), 1u) << "one hit, one spark";
    // Between the body and the camera, so the body does not hide it.
    const glm::vec3 chest = zombie.ShotPoint()->Position();
    const glm::vec3 spark = sparks[0]->GetTransform().Position();
    const glm::vec3 eye = Engine::Camera::Main(battle.game.Runtime())->GetTransform().Position();
    EXPECT_NEAR(glm::distance(chest, spark), 0.5f, 0.05f);
    EXPECT_NEAR(glm::distance(spark, eye), glm::distance(chest, eye) - 0.5f, 0.05f);

    battle.game.RunFor(0.5f);  // the spark is over
    ASSERT_TRUE(battle.Showing("HitSpark").empty());
    zombie.Hit(std::numeric_limits<int32_t>::max());
    battle.game.RunFor(1.0f / 60.0f);
    EXPECT_TRUE(battle.Showing("HitSpark").empty()) << "a kill shows its blood, not a spark";
    EXPECT_EQ(battle.Showing("Blood").size(), 1u);
}

TEST(BattleEffects, AFrozenZombieWearsFrostUntilItThaws) {
    Battle battle;
    Zombie& zombie = battle.AZombie();
    auto* aura = zombie.GetGameObject().GetComponent<FrostAura>();
    ASSERT_NE(aura, nullptr);
    std::vector<Engine::ParticleEffect*> parts;
    aura->effect->GetGameObject().GetComponentsInChildren(parts, true);
    ASSERT_FALSE(parts.empty());
    const auto showing = [&parts] {
        for (const Engine::ParticleEffect* part : parts)
            if (part->GetGameObject().ActiveInHierarchy() && part->IsPlaying()) return true;
        return false;
    };
    battle.game.RunFor(0.1f);
    EXPECT_FALSE(showing());

    zombie.Freeze(1.0f);
    battle.game.RunFor(0.5f);
    EXPECT_TRUE(showing()) << "frost while frozen";
    battle.game.RunFor(0.6f);
    ASSERT_FALSE(zombie.Frozen());
    battle.game.RunFor(0.1f);
    EXPECT_FALSE(showing()) << "none once thawed";
    EXPECT_FALSE(aura->effect->GetGameObject().ActiveSelf()) << "and nothing left running";

    zombie.Freeze(5.0f);
    battle.game.RunFor(0.1f);
    ASSERT_TRUE(showing()) << "frozen again";
    zombie.Hit(std::numeric_limits<int32_t>::max());
    EXPECT_FALSE(aura->effect->GetGameObject().ActiveSelf()) << "a frozen zombie that dies takes no frost along";
}

}  // namespace
