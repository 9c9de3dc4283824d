#pragma once
// Starts the game once per process. The first Bootloader to be created boots; every Bootloader
// then destroys its own object, so one may be placed in several scenes.

#include "game/core/TolvaneBehaviour.h"
#include "game/core/boot/GameManager.h"
#include "game/core/boot/GameStateVariable.h"
#include "game/core/boot/LevelManager.h"
#include "game/core/boot/SceneManager.h"
#include "game/core/save/SaveManager.h"
#include "game/core/sound/HapticPlayer.h"
#include "game/core/sound/SoundManager.h"

class ZoneManager;

namespace Tolvane::Core {

class Bootloader : public TolvaneBehaviour {
public:
    ZoneManager* zoneManager = nullptr;
    GameManager* gameManager = nullptr;
    SaveManager* saveManager = nullptr;
    SceneManager* sceneManager = nullptr;
    LevelManager* levelManager = nullptr;  // held for the scenes, not used by the boot
    SoundManager* soundManager = nullptr;
    HapticPlayer* hapticPlayer = nullptr;  // optional: restores the haptics switch with the sound's
    GameStateVariable* gameState = nullptr;

    void Awake() override;
    // The boot sequence; a second call in the same process returns at once.
    void Boot();

    // Whether this process has booted, and which Bootloader did it.
    static bool Booted(Engine::Runtime& runtime);
    static Bootloader* Instance(Engine::Runtime& runtime);
};

}  // namespace Tolvane::Core
