#pragma once
// The battle's designer values, read and checked from assets/battle/.

#include "content/DesignerData.h"

#include "engine/ui/Color.h"

#include <array>
#include <string>
#include <vector>

namespace Content {

struct ZombieLook {
    Engine::Color color;
    float speed = 1.0f;
    float scale = 1.0f;
    float cooldown = 2.0f;
};

enum class GunKind { Pistol, Burst, Shotgun, Explosive };

struct SoldierKind {
    std::string name;
    GunKind gun = GunKind::Pistol;
    float dps = 10.0f;
    float range = 25.0f;
    float shootPeriod = 0.5f;
    std::string sound;
    std::string model;  // assets/models/<model>.glb
};

struct BattleData {
    // zombies.json
    int32_t healthUnit = 20;
    int32_t damagePerLevel = 3;
    int32_t moneyPerLevel = 2;
    float incomeIncrease = 0.2f;
    float checkingRadius = 1.0f;
    std::vector<ZombieLook> zombieLevels;
    ZombieLook dayBoss, zoneBoss;
    // soldiers.json
    std::vector<SoldierKind> soldiers;  // index = level
    int32_t standingPoints = 12;
    float bulletSpeed = 40.0f;
    float blastRadius = 2.5f;
    std::string mergeSound;  // tag: three soldiers merged into one
    // structures.json
    int32_t towerHealth = 300, towerHealthIncrease = 100;
    float towerRadius = 3.0f;
    int32_t barrierHealth = 200, barrierHealthIncrease = 100;
    float barrierRadius = 6.0f;
    int32_t barrierPieces = 8;
    int32_t turrets = 4;
    float battlefieldRadius = 42.0f;
    // waves.json
    int32_t baseWavePower = 10, powerIncreasePerDay = 3;
    float baseSpawnPeriod = 0.5f;
    std::array<float, 4> multipliers{1, 1, 1, 1};   // morning, noon, evening, night
    std::array<float, 4> spawnSpeeds{1, 1, 1, 1};
    float spawnCircleRadius = 30.0f, spawnCircleWidth = 5.0f;
    std::string crowdSound;  // tag: the zombies' loop while a wave is fought
    int32_t numberOfZombieLevels = 10;
};

BattleData LoadBattleData(const DesignerData& designer);

}  // namespace Content
