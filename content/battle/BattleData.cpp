/*
 * Fills one BattleData from the four tables under battle/, checking values as they are read.
 * LoadBattleData takes plain numbers and texts through DesignerData's getters, passing each
 * number's limits along. It hands colours, nested entries and lists of four to the local helpers,
 * which report a bad value through DesignerData::Fail with its file and key. Zombies, soldiers,
 * structures and waves are read in that order, and some later limits are computed from values
 * already stored, so the order of the reads matters.
 */
#include "content/battle/BattleData.h"

namespace Content {
namespace {

// The ground, the navigation mesh and the ring of spawn points are sized from the battlefield's
// radius: far past a phone's view (42 m today) they would take memory without end.
constexpr double kLargestBattlefield = 200.0;

// Gives an opaque colour: alpha stays 1, as the data holds only red, green and blue. Both ends of
// the range are allowed, so [0, 0.5, 1] passes and [0, 0.5, 1.1] fails on its third part.
Engine::Color ReadColor(const DesignerData& designer, const std::string& file, const std::string& key,
                        const nlohmann::json& value) {
    // The array test is needed beside the size, since a JSON object with three members also has
    // size 3.
    if (!value.is_array() || value.size() != 3)
        designer.Fail(file, key, "a colour is [r, g, b] with each part from 0 to 1");
    Engine::Color color{1, 1, 1, 1};
    float* parts[] = {&color.r, &color.g, &color.b};
    for (size_t i = 0; i < 3; ++i) {
        // The kind is tested before get<float>(), which on a text would throw the JSON library's
        // own error, naming neither file nor key.
        if (!value[i].is_number() || value[i].get<float>() < 0.0f || value[i].get<float>() > 1.0f)
            designer.Fail(file, key, "a colour is [r, g, b] with each part from 0 to 1");
        *parts[i] = value[i].get<float>();
    }
    return color;
}

// Zero is refused as well as negative numbers, a missing field and a text. The caller must have
// checked that the entry is an object, or that it contains some field.
float PositiveNumber(const DesignerData& designer, const std::string& file, const std::string& key,
                     const nlohmann::json& entry, const char* name) {
    // contains() comes first because operator[] on a const JSON object must not be given a key
    // that is absent.
    if (!entry.contains(name) || !entry[name].is_number() || entry[name].get<float>() <= 0.0f)
        designer.Fail(file, key, std::string("every entry needs a \"") + name + "\" above 0");
    return entry[name].get<float>();
}

// Used for the ordinary levels and for both bosses; `key` only tells the error message which of
// them was being read.
ZombieLook ReadZombieLook(const DesignerData& designer, const std::string& key, const nlohmann::json& entry) {
    const std::string file = "battle/zombies.json";
    if (!entry.is_object() || !entry.contains("color")) designer.Fail(file, key, "needs \"color\", \"speed\", \"scale\" and \"cooldown\"");
    // The values fill ZombieLook by position: colour, speed, scale, cooldown. The last three are
    // all floats, so a changed field order in the struct would still compile and mix them up.
    // Braces evaluate from left to right, so with several bad fields the first in this order is
    // the one reported.
    return {ReadColor(designer, file, key, entry["color"]), PositiveNumber(designer, file, key, entry, "speed"),
            PositiveNumber(designer, file, key, entry, "scale"), PositiveNumber(designer, file, key, entry, "cooldown")};
}

// The match is exact, so "Pistol" with a capital is an unknown kind. A new GunKind needs a line
// here and its name in the message below.
GunKind ReadGunKind(const DesignerData& designer, const std::string& text) {
    if (text == "pistol") return GunKind::Pistol;
    if (text == "burst") return GunKind::Burst;
    if (text == "shotgun") return GunKind::Shotgun;
    if (text == "explosive") return GunKind::Explosive;
    // No return follows, so this function relies on Fail never returning.
    designer.Fail("battle/soldiers.json", "levels", "unknown kind \"" + text + "\" (pistol, burst, shotgun or explosive)");
}

// Position gives the time of day: index 0 is morning and index 3 is night. A list such as [1, 1.2,
// 1.5, 0] is refused for its last number.
std::array<float, 4> ReadFourTimes(const DesignerData& designer, const std::string& key) {
    const auto& value = designer.GetValue("battle/waves.json", key);
    if (!value.is_array() || value.size() != 4)
        designer.Fail("battle/waves.json", key, "needs four numbers above 0: morning, noon, evening, night");
    std::array<float, 4> result{};
    for (size_t i = 0; i < 4; ++i) {
        if (!value[i].is_number() || value[i].get<float>() <= 0.0f)
            designer.Fail("battle/waves.json", key, "needs four numbers above 0: morning, noon, evening, night");
        result[i] = value[i].get<float>();
    }
    return result;
}

}  // namespace

// Nothing is returned unless the whole set has been read, so a caller never sees a half-filled
// BattleData from a failed check.
BattleData LoadBattleData(const DesignerData& designer) {
    BattleData data;
    const std::string zombies = "battle/zombies.json";
    data.healthUnit = designer.GetInt(zombies, "healthUnit", {.min = 1});
    data.damagePerLevel = designer.GetInt(zombies, "damagePerLevel", {.min = 0});
    data.moneyPerLevel = designer.GetInt(zombies, "moneyPerLevel", {.min = 0});
    data.incomeIncrease = designer.GetFloat(zombies, "incomeIncrease", {.min = 0});
    data.checkingRadius = designer.GetFloat(zombies, "checkingRadius", {.min = 0.1});
    const auto& levels = designer.GetValue(zombies, "levels");
    // At least one level must exist here, because numberOfZombieLevels is later limited to between
    // 1 and the size of this list.
    if (!levels.is_array() || levels.empty()) designer.Fail(zombies, "levels", "needs at least one level");
    for (const auto& entry : levels) data.zombieLevels.push_back(ReadZombieLook(designer, "levels", entry));
    data.dayBoss = ReadZombieLook(designer, "dayBoss", designer.GetValue(zombies, "dayBoss"));
    data.zoneBoss = ReadZombieLook(designer, "zoneBoss", designer.GetValue(zombies, "zoneBoss"));

    const std::string soldiers = "battle/soldiers.json";
    const auto& kinds = designer.GetValue(soldiers, "levels");
    // An entry's place in the list becomes its soldier level, so 13 entries give levels 0 to 12,
    // and reordering them changes which soldier each level means.
    if (!kinds.is_array() || kinds.size() < 2 || kinds.size() > 13)
        designer.Fail(soldiers, "levels", "needs 2 to 13 levels (the saved table has 13)");
    for (const auto& entry : kinds) {
        if (!entry.is_object() || !entry.contains("name") || !entry.contains("kind") || !entry.contains("sound") ||
            !entry.contains("model") || !entry["name"].is_string() || !entry["kind"].is_string() ||
            !entry["sound"].is_string() || !entry["model"].is_string())
            designer.Fail(soldiers, "levels", "every level needs \"name\", \"kind\", \"sound\" and \"model\" texts");
        // Positional again, in SoldierKind's field order: name, gun, dps, range, shootPeriod,
        // sound, model. Swapping two of the three numbers, or the two texts at the end, would go
        // unnoticed by the compiler.
        data.soldiers.push_back({entry["name"].get<std::string>(), ReadGunKind(designer, entry["kind"].get<std::string>()),
                                 PositiveNumber(designer, soldiers, "levels", entry, "dps"),
                                 PositiveNumber(designer, soldiers, "levels", entry, "range"),
                                 PositiveNumber(designer, soldiers, "levels", entry, "shootPeriod"),
                                 entry["sound"].get<std::string>(), entry["model"].get<std::string>()});
    }
    data.standingPoints = designer.GetInt(soldiers, "standingPoints", {.min = 1});
    data.bulletSpeed = designer.GetFloat(soldiers, "bulletSpeed", {.min = 1});
    data.blastRadius = designer.GetFloat(soldiers, "blastRadius", {.min = 0.5});
    data.mergeSound = designer.GetString(soldiers, "mergeSound");

    const std::string structures = "battle/structures.json";
    data.towerHealth = designer.GetInt(structures, "towerHealth", {.min = 1});
    data.towerHealthIncrease = designer.GetInt(structures, "towerHealthIncrease", {.min = 0});
    data.towerRadius = designer.GetFloat(structures, "towerRadius", {.min = 1});
    data.barrierHealth = designer.GetInt(structures, "barrierHealth", {.min = 1});
    data.barrierHealthIncrease = designer.GetInt(structures, "barrierHealthIncrease", {.min = 0});
    // The lower limit follows the tower just read, keeping the barrier at least 1 m outside it: a
    // tower radius of 3 asks for a barrier radius of 4 or more. towerRadius must therefore be read
    // first.
    data.barrierRadius = designer.GetFloat(structures, "barrierRadius", {.min = data.towerRadius + 1.0f});
    data.barrierPieces = designer.GetInt(structures, "barrierPieces", {.min = 1});
    data.turrets = designer.GetInt(structures, "turrets", {.min = 0});
    data.battlefieldRadius = designer.GetFloat(structures, "battlefieldRadius", {.min = 20, .max = kLargestBattlefield});

    const std::string waves = "battle/waves.json";
    data.baseWavePower = designer.GetInt(waves, "baseWavePower", {.min = 1});
    data.powerIncreasePerDay = designer.GetInt(waves, "powerIncreasePerDay", {.min = 0});
    data.baseSpawnPeriod = designer.GetFloat(waves, "baseSpawnPeriod", {.min = 0.02});
    data.multipliers = ReadFourTimes(designer, "multipliers");
    data.spawnSpeeds = ReadFourTimes(designer, "spawnSpeeds");
    data.spawnCircleRadius = designer.GetFloat(waves, "spawnCircleRadius", {.min = 10});
    data.spawnCircleWidth = designer.GetFloat(waves, "spawnCircleWidth", {.min = 0});
    data.crowdSound = designer.GetString(waves, "crowdSound");
    // The upper limit is the number of looks read from zombies.json, so a wave setting cannot ask
    // for more levels than have one.
    data.numberOfZombieLevels = designer.GetInt(waves, "numberOfZombieLevels", {.min = 1, .max = static_cast<double>(data.zombieLevels.size())});
    // Neither number's own limits can catch this, as it depends on three values from two tables.
    // The ring's outer edge must stay 1 m inside the field: a radius of 30 and a width of 5 reach
    // 35, which fits a field of 42 (limit 41), while a width of 12 reaches 42 and fails.
    if (data.spawnCircleRadius + data.spawnCircleWidth > data.battlefieldRadius - 1.0f)
        designer.Fail(waves, "spawnCircleRadius", "the spawn ring must lie inside the battlefield");
    return data;
}

}  // namespace Content
