/*
 * Splits a revive into two handlers: the first only rewinds the tower and soldiers, the second
 * repairs, restarts the level and then resumes the fight.
 */
#include "game/defence/Revival.h"

#include "game/defence/Barrier.h"
#include "game/defence/Shooter.h"
#include "game/defence/Soldier.h"
#include "game/defence/Tower.h"
#include "game/enemies/Zombie.h"
#include "game/enemies/ZombieLevelData.h"
#include "game/enemies/ZombieSet.h"

#include "engine/core/Runtime.h"

void Revival::OnRewindStarted() {
    Log("OnRewindStarted", false);
    if (Tower* fallen = tower.Get()) fallen->Rewind();
    for (Soldier* soldier : GetRuntime().FindObjectsOfType<Soldier>()) soldier->Rewind();
}

void Revival::OnRewindEnded() {
    Log("OnRewindEnded", false);
    if (Tower* fallen = tower.Get()) fallen->Repair();
    if (Barrier* wall = barrier.Get()) wall->Repair();
    if (levelManager) levelManager->StartLevel();
    // Read after StartLevel, so a state change made by that call is seen; in any other state
    // shooters and zombies are left alone.
    if (!waveState || waveState->Value() != WaveController::WaveState::STARTED) return;
    // StartTargeting reports an error for a shooter already looking, and a shooting one already
    // has its target, so just the idle ones start.
    for (Shooter* shooter : GetRuntime().FindObjectsOfType<Shooter>())
        if (!shooter->Targeting() && !shooter->Shooting()) shooter->StartTargeting();
    if (!zombieSet) return;
    const auto zombies = zombieSet->Items;  // a zombie may leave the set as it moves on
    for (Zombie* zombie : zombies) {
        if (ZombieLevelData* data = zombie->CurrentLevelData()) zombie->SetSpeed(data->Speed);
        zombie->SetDestinationToCenter();
        if (!zombie->CheckingEnemies()) zombie->StartCheckingEnemies();
    }
}
