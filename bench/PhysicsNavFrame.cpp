// One frame of a crowded battle, as the engine runs it: the crowd walks towards the tower, every
// zombie's collider follows its agent, the physics world takes its fixed steps (five in six frames
// at 60 frames a second) with trigger tracking around the barrier, and the shooters cast 200 rays. Zombies that reach the barrier are sent back to the spawn ring, so the
// battle keeps its shape however long the benchmark runs.
//
// BM_PhysicsNavFrame drives the two worlds directly; counters: crowd_us, physics_us (sync, steps,
// triggers) and rays_us, per frame. BM_RuntimeFrame plays the same battle through the components
// (NavMeshAgent, CapsuleCollider, a trigger on a kinematic Rigidbody) and a whole runtime frame, so
// the difference is what keeping components and transforms in step costs.

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <benchmark/benchmark.h>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kFixedStep = 0.02f;
constexpr int kRays = 200;
constexpr int kZombieLayer = 9;
constexpr int kGroundLayer = 8;
constexpr int kBarrierLayer = 11;
constexpr float kBattlefieldRadius = 40.0f;
constexpr float kSpawnRadius = 30.0f;
constexpr float kSpawnWidth = 5.0f;
constexpr float kBarrierRadius = 4.0f;

struct Zombie {
    Engine::NavAgentId agent;
    Engine::ColliderId collider;  // a zombie carries no rigid body: its collider follows its agent
};

class Battle {
public:
    explicit Battle(int zombieCount) : random(1234) {
        std::string error;
        if (!nav.Build(Engine::NavGeometry::Disk({0, 0, 0}, kBattlefieldRadius), Engine::NavMeshSettings{}, error)) {
            throw std::runtime_error("benchmark battlefield: " + error);
        }
        nav.AddObstacle({.centre = {0, 1, 0}, .radius = 2.0f, .height = 2.0f});  // the tower

        Engine::ColliderDef ground;
        ground.shape = Engine::ColliderShape::Box({kBattlefieldRadius, 0.5f, kBattlefieldRadius});
        ground.position = {0, -0.5f, 0};
        ground.layer = kGroundLayer;
        physics.CreateCollider(ground);

        Engine::ColliderDef barrier;
        barrier.body = physics.CreateBody({.isKinematic = true, .layer = kBarrierLayer});
        barrier.shape = Engine::ColliderShape::Sphere(kBarrierRadius);
        barrier.isTrigger = true;
        barrier.layer = kBarrierLayer;
        physics.CreateCollider(barrier);

        const Engine::NavAgentParams params{.speed = 3.0f, .acceleration = 50.0f, .angularSpeed = 1440.0f,
                                            .radius = 0.15f, .avoidance = Engine::ObstacleAvoidance::Low};
        for (int i = 0; i < zombieCount; ++i) {
            Zombie zombie;
            const glm::vec3 at = SpawnPoint();
            zombie.agent = nav.AddAgent(at, params);
            Engine::ColliderDef capsule;
            capsule.shape = Engine::ColliderShape::Capsule(0.3f, 1.8f);
            capsule.position = at + glm::vec3(0, 0.9f, 0);
            capsule.layer = kZombieLayer;
            zombie.collider = physics.CreateCollider(capsule);
            nav.SetDestination(zombie.agent, {0, 0, 0});
            zombies.push_back(zombie);
        }
        // Let every path be planned and the crowd spread out before measuring.
        for (int i = 0; i < 180; ++i) Frame();
        crowdSeconds = physicsSeconds = raySeconds = 0.0;
        frames = 0;
    }

    void Frame() {
        using Clock = std::chrono::steady_clock;
        const auto start = Clock::now();
        nav.Update(kFrame);
        for (Zombie& zombie : zombies) {
            if (glm::length(nav.AgentPosition(zombie.agent)) < kBarrierRadius + 0.5f) nav.Warp(zombie.agent, SpawnPoint());
        }
        const auto crowdDone = Clock::now();

        for (const Zombie& zombie : zombies) {
            physics.SetColliderPose(zombie.collider, nav.AgentPosition(zombie.agent) + glm::vec3(0, 0.9f, 0),
                                    nav.AgentRotation(zombie.agent));
        }
        // Fixed steps as the runtime takes them: five in every six frames at 60 frames a second.
        for (fixedTime += kFrame; fixedTime >= kFixedStep; fixedTime -= kFixedStep) physics.Step(kFixedStep);
        physics.ClearTriggerEvents();
        const auto physicsDone = Clock::now();

        Engine::RaycastHit hit;
        int hits = 0;
        for (int i = 0; i < kRays; ++i) {
            const Zombie& target = zombies[static_cast<size_t>(random.Range(0, static_cast<int>(zombies.size())))];
            const glm::vec3 muzzle{0, 3, 0};
            const glm::vec3 aim = nav.AgentPosition(target.agent) + glm::vec3(0, 0.9f, 0);
            hits += physics.Raycast(muzzle, aim - muzzle, 100.0f, Engine::LayerBit(kZombieLayer), hit) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
        const auto raysDone = Clock::now();

        crowdSeconds += std::chrono::duration<double>(crowdDone - start).count();
        physicsSeconds += std::chrono::duration<double>(physicsDone - crowdDone).count();
        raySeconds += std::chrono::duration<double>(raysDone - physicsDone).count();
        ++frames;
    }

    double crowdSeconds = 0.0, physicsSeconds = 0.0, raySeconds = 0.0;
    float fixedTime = 0.0f;
    int64_t frames = 0;

private:
    glm::vec3 SpawnPoint() {
        const float angle = glm::radians(random.Range(0.0f, 360.0f));
        const float distance = kSpawnRadius + random.Range(0.0f, kSpawnWidth);
        return {std::sin(angle) * distance, 0.0f, std::cos(angle) * distance};
    }

    Engine::Random random;
    Engine::NavWorld nav;
    Engine::PhysicsWorld physics;
    std::vector<Zombie> zombies;
};

void BM_PhysicsNavFrame(benchmark::State& state) {
    Battle battle(static_cast<int>(state.range(0)));
    for (auto _ : state) battle.Frame();
    const double perFrame = 1e6 / static_cast<double>(std::max<int64_t>(battle.frames, 1));
    state.counters["crowd_us"] = battle.crowdSeconds * perFrame;
    state.counters["physics_us"] = battle.physicsSeconds * perFrame;
    state.counters["rays_us"] = battle.raySeconds * perFrame;
}

BENCHMARK(BM_PhysicsNavFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

glm::vec3 RingPoint(Engine::Random& random) {
    const float angle = glm::radians(random.Range(0.0f, 360.0f));
    const float distance = kSpawnRadius + random.Range(0.0f, kSpawnWidth);
    return {std::sin(angle) * distance, 0.0f, std::cos(angle) * distance};
}

// Sends zombies that reached the barrier back to the ring, as dying and spawning would.
class Respawner final : public Engine::Component {
public:
    void Update() override {
        const glm::vec3 at = GetTransform().Position();
        if (glm::length(glm::vec2(at.x, at.z)) < kBarrierRadius + 0.5f) {
            GetTransform().SetPosition(RingPoint(GetRuntime().GetRandom()));
        }
    }
};

// The shooters: 200 rays a frame at random zombies.
class Shooters final : public Engine::Component {
public:
    std::vector<Engine::Transform*> targets;
    int hits = 0;
    void Update() override {
        Engine::PhysicsSystem& physics = Engine::PhysicsSystem::Of(GetRuntime());
        Engine::Random& random = GetRuntime().GetRandom();
        Engine::PhysicsHit hit;
        for (int i = 0; i < kRays; ++i) {
            const Engine::Transform& target = *targets[static_cast<size_t>(random.Range(0, static_cast<int>(targets.size())))];
            const glm::vec3 muzzle{0, 3, 0};
            const glm::vec3 aim = target.Position() + glm::vec3(0, 0.9f, 0);
            hits += physics.Raycast(muzzle, aim - muzzle, 100.0f, Engine::LayerBit(kZombieLayer), hit) ? 1 : 0;
        }
    }
};

void BM_RuntimeFrame(benchmark::State& state) {
    Engine::RuntimeSettings settings;
    settings.consoleLog = false;
    settings.seed = 1234;
    Engine::Runtime runtime(settings);

    Engine::GameObject& ground = runtime.CreateGameObject("battlefield");
    ground.AddComponent<Engine::NavMeshSurface>().SetGeometry(Engine::NavGeometry::Disk({0, 0, 0}, kBattlefieldRadius));
    Engine::GameObject& tower = runtime.CreateGameObject("tower");
    tower.GetTransform().SetPosition({0, 1, 0});
    tower.AddComponent<Engine::NavMeshObstacle>().SetRadius(2.0f);
    Engine::GameObject& barrier = runtime.CreateGameObject("barrier");
    barrier.SetLayer(kBarrierLayer);
    barrier.AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
    auto& volume = barrier.AddComponent<Engine::SphereCollider>();
    volume.SetRadius(kBarrierRadius);
    volume.SetIsTrigger(true);

    auto& shooters = runtime.CreateGameObject("shooters").AddComponent<Shooters>();
    for (int i = 0; i < state.range(0); ++i) {
        Engine::GameObject& zombie = runtime.CreateGameObject("zombie");
        zombie.SetLayer(kZombieLayer);
        zombie.GetTransform().SetPosition(RingPoint(runtime.GetRandom()));
        auto& capsule = zombie.AddComponent<Engine::CapsuleCollider>();
        capsule.SetRadius(0.3f);
        capsule.SetHeight(1.8f);
        capsule.SetCenter({0, 0.9f, 0});
        auto& agent = zombie.AddComponent<Engine::NavMeshAgent>();
        agent.SetSpeed(3.0f);
        agent.SetAcceleration(50.0f);
        agent.SetAngularSpeed(1440.0f);
        agent.SetRadius(0.15f);
        agent.SetObstacleAvoidanceType(Engine::ObstacleAvoidance::Low);
        zombie.AddComponent<Respawner>();
        shooters.targets.push_back(&zombie.GetTransform());
    }
    runtime.Frame(kFrame);  // builds the mesh and places the agents
    for (Engine::NavMeshAgent* agent : runtime.FindObjectsOfType<Engine::NavMeshAgent>()) agent->SetDestination({0, 0, 0});
    for (int i = 0; i < 180; ++i) runtime.Frame(kFrame);

    for (auto _ : state) runtime.Frame(kFrame);
    benchmark::DoNotOptimize(shooters.hits);
}

BENCHMARK(BM_RuntimeFrame)->Arg(50)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
