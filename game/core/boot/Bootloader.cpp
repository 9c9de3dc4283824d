/*
 * Runs the start-up sequence from the first Bootloader that awakes. Two flags in the runtime's
 * global state guard it: one lets a single instance call Boot from Awake, the other makes Boot
 * itself return early once a sequence has completed. Every instance ends Awake by destroying its
 * object.
 */
#include "game/core/boot/Bootloader.h"

#include "game/core/PlatformTweens.h"
#include "game/core/input/InputManager.h"
#include "game/core/pool/ObjectPooler.h"
#include "game/progression/ZoneManager.h"

#include "engine/core/Runtime.h"

namespace Tolvane::Core {
namespace {
struct BootState {
    bool booted = false;
    Engine::Ref<Bootloader> instance;
    // A flag of its own, so the test in Awake does not depend on a reference to an object that is
    // about to be destroyed.
    bool instanceRecorded = false;
};
}  // namespace

bool Bootloader::Booted(Engine::Runtime& runtime) { return runtime.Global<BootState>().booted; }

Bootloader* Bootloader::Instance(Engine::Runtime& runtime) { return runtime.Global<BootState>().instance.Get(); }

void Bootloader::Awake() {
    auto& state = GetRuntime().Global<BootState>();
    if (!state.instanceRecorded) {
        state.instanceRecorded = true;
        state.instance = *this;
        Boot();
    }
    GetRuntime().Destroy(GetGameObject());
}

void Bootloader::Boot() {
    Engine::Runtime& runtime = GetRuntime();
    auto& state = runtime.Global<BootState>();
    if (state.booted) return;
    gameState->SetValue(GameState::BOOTING);
    PlatformTweens::Reserve(runtime, 200, 312);
    saveManager->Initialize();
    gameManager->Initialize();
    InputManager::Initialize(runtime);
    soundManager->Initialize();
    if (hapticPlayer) hapticPlayer->Initialize();
    zoneManager->Initialize();
    sceneManager->Initialize();
    ObjectPooler::Initialize(runtime);
    // Set last, so Booted stays false while the managers are still initializing.
    state.booted = true;
}

}  // namespace Tolvane::Core
