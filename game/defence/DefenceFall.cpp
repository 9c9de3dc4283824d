#include "game/defence/DefenceFall.h"

#include "game/defence/Commander.h"
#include "game/defence/Soldier.h"
#include "game/defence/Turret.h"

#include "engine/core/Runtime.h"

void DefenceFall::OnTowerFallen() {
    Log("OnTowerFallen", false);
    // Copies of the lists: a fall may release what it is told to.
    for (Soldier* soldier : GetRuntime().FindObjectsOfType<Soldier>()) {
        // A molotov on its way would burn the rest of the wave behind the lose screen.
        if (auto* commander = dynamic_cast<Commander*>(soldier)) commander->CancelThrowing();
        soldier->Die();
    }
    for (Turret* turret : GetRuntime().FindObjectsOfType<Turret>()) turret->Die();
}
