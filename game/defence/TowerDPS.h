#pragma once
// How much damage the defence can deal: the wave controller sizes the zombies' health from it.
// Shooters register while spawned or active, explosive mines while active.

#include "game/defence/IDamageObject.h"
#include "game/defence/IDPSObject.h"

#include "engine/assets/Asset.h"

#include <cstdint>
#include <vector>

class TowerDPS final : public Engine::Asset {
public:
    std::vector<IDPSObject*> dpsObjects;        // in order of registration, each once
    std::vector<IDamageObject*> damageObjects;  // likewise

    void Register(IDPSObject& object);
    void Register(IDamageObject& object);
    // Logs "Unregister: <object>" when it was registered.
    void Unregister(IDPSObject& object);
    void Unregister(IDamageObject& object);
    // Sum of ceil(dps x seconds) per shooter plus each one-off damage once.
    int32_t CalculateDamage(int seconds);
    // Forgets every registration; done at every level load.
    void Reset();
};
