#pragma once
// Test doubles for the defence: a damageable stand-in for zombies, an upgrade level, a gun that
// records its shots, and a small physics stand-in (spheres and a ground plane) for bullets.

#include "game/core/pool/ObjectPool.h"
#include "game/defence/Bullet.h"
#include "game/defence/Damageable.h"
#include "game/defence/Gun.h"
#include "game/economy/upgrades/BarrierHealthUpgradeEntity.h"
#include "game/economy/upgrades/FireRateUpgradeEntity.h"
#include "game/economy/upgrades/TurretDamageUpgradeEntity.h"

#include "engine/core/Runtime.h"

#include "support/TestRuntime.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace DefenceDoubles {

// A zombie stand-in: health, the damage of every hit it took, a death counter, and its own OnDied
// raised at death.
class Walker final : public Damageable {
public:
    int deaths = 0;
    std::vector<int32_t> hits;
    using Damageable::Hit;
    bool Hit(int32_t damage, int32_t& remainingDamage) override {
        hits.push_back(damage);
        return Damageable::Hit(damage, remainingDamage);
    }
    void Die() override {
        ++deaths;
        OnDied.Raise();
    }
};

// The upgrades the defence reads, over one save record whose fields hold their levels.
struct Upgrades {
    explicit Upgrades(Engine::Runtime& runtime)
        : save(runtime.Assets().Create<Tolvane::Core::SaveDataVariable>("Upgrades/Save")),
          fireRate(runtime.Assets().Create<FireRateUpgradeEntity>("Upgrades/FireRate")),
          barrierHealth(runtime.Assets().Create<BarrierHealthUpgradeEntity>("Upgrades/BarrierHealth")),
          turretDamage(runtime.Assets().Create<TurretDamageUpgradeEntity>("Upgrades/TurretDamage")) {
        fireRate.saveData = &save;
        fireRate.limit = 10;
        barrierHealth.saveData = &save;
        turretDamage.saveData = &save;
    }
    SaveData& Record() { return save.Data(); }

    Tolvane::Core::SaveDataVariable& save;
    FireRateUpgradeEntity& fireRate;
    BarrierHealthUpgradeEntity& barrierHealth;
    TurretDamageUpgradeEntity& turretDamage;
};

// Records every shot instead of launching bullets.
class RecordingGun final : public Gun {
public:
    struct Shot {
        double time;
        int32_t damage;
    };
    std::vector<Shot> shots;
    void Shoot(Damageable&) override { shots.push_back({GetRuntime().GetTime().TimeSinceStart(), Damage()}); }
};

// A collider stand-in: a sphere of `radius` around its object, on the object's layer.
class Sphere final : public Engine::Component {
public:
    float radius = 0.5f;
};

// A ground stand-in: the plane y = its object's height, on the object's layer.
class Ground final : public Engine::Component {};

inline bool OnLayers(const Engine::Component& c, uint32_t mask) {
    return c.GetGameObject().ActiveInHierarchy() && (mask & (1u << c.GetGameObject().Layer())) != 0;
}

// The bullet's physics seam answered by the stand-ins above: rays that start inside or on a
// sphere do not hit it; overlaps answer oldest first.
template <class B>
class Physical : public B {
    using RayHit = typename B::RayHit;
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance, uint32_t mask, RayHit& hit) override {
        const glm::vec3 d = glm::normalize(direction);
        float best = std::numeric_limits<float>::max();
        for (Sphere* sphere : this->GetRuntime().template FindObjectsOfType<Sphere>()) {
            if (!OnLayers(*sphere, mask)) continue;
            const glm::vec3 toCentre = sphere->GetTransform().Position() - origin;
            const float r = sphere->radius;
            if (glm::dot(toCentre, toCentre) <= r * r + 1e-4f) continue;
            const float along = glm::dot(toCentre, d);
            const float squared = glm::dot(toCentre, toCentre) - along * along;
            if (along <= 0.0f || squared > r * r) continue;
            const float t = along - std::sqrt(r * r - squared);
            if (t < best) best = t;
        }
        for (Ground* ground : this->GetRuntime().template FindObjectsOfType<Ground>()) {
            if (!OnLayers(*ground, mask) || d.y >= 0.0f) continue;
            const float height = origin.y - ground->GetTransform().Position().y;
            if (height <= 0.0f) continue;
            const float t = height / -d.y;
            if (t < best) best = t;
        }
        if (best > maxDistance) return false;
        hit.point = origin + d * best;
        hit.distance = best;
        return true;
    }
    int OverlapDamageables(glm::vec3 centre, float radius, uint32_t mask, std::span<Damageable*> results) override {
        int count = 0;
        for (Sphere* sphere : this->GetRuntime().template FindObjectsOfType<Sphere>()) {
            if (static_cast<size_t>(count) >= results.size()) break;
            if (!OnLayers(*sphere, mask)) continue;
            if (glm::length(sphere->GetTransform().Position() - centre) > radius + sphere->radius) continue;
            results[static_cast<size_t>(count++)] = sphere->GetGameObject().template GetComponent<Damageable>();
        }
        return count;
    }
};

inline constexpr int kZombieLayer = 9;
inline constexpr int kGroundLayer = 10;

// A zombie stand-in with a sphere collider at `position`.
inline Walker& MakeWalker(Engine::Runtime& runtime, glm::vec3 position, int32_t health, float radius = 0.5f) {
    Engine::GameObject& object = runtime.CreateGameObject("walker");
    object.SetLayer(kZombieLayer);
    object.GetTransform().SetPosition(position);
    auto& walker = object.AddComponent<Walker>();
    walker.baseMaxHealth = health;
    walker.ResetHealth();
    object.AddComponent<Sphere>().radius = radius;
    return walker;
}

// A pool whose objects are built by `build` (on an object named after the tag).
inline Tolvane::Core::ObjectPool& MakePool(Engine::Runtime& runtime, const std::string& tag,
                                           std::function<void(Engine::GameObject&)> build) {
    auto& objectTemplate = runtime.Assets().Create<Engine::ObjectTemplate>("Templates/" + tag);
    objectTemplate.SetBuilder([tag, build](Engine::GameObject& root) {
        root.SetName(tag);
        build(root);
    });
    auto& pool = runtime.Assets().Create<Tolvane::Core::ObjectPool>("Pools/" + tag);
    pool.SetTag(tag);
    pool.SetTemplate(objectTemplate);
    return pool;
}

// Objects built by a pool that are active now.
template <class T>
size_t ActiveCount(Engine::Runtime& runtime) {
    return runtime.FindObjectsOfType<T>().size();
}

}  // namespace DefenceDoubles
