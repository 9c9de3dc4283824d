/*
 * Builds the upgrade objects in the runtime's registry from their JSON files, links them to each
 * other and to the shared game state, and refuses data that does not hold together.
 * CreateUpgradeAssets drives a Loader that lives only for that call. Each load creates one
 * upgrade, fills in its values and records it by name. Prerequisites name other upgrades, so they
 * are resolved in a second pass once the loads are done, and then searched for cycles. The
 * upgrades keep plain pointers to the save data, the zone manager and the sound manager, which
 * must therefore outlive them.
 */
#include "content/UpgradeAssets.h"

#include "content/SoundAssets.h"

#include <functional>
#include <map>
#include <set>
#include <string>

namespace Content {
namespace {

// The same name serves as file name and registry key: "FireRate" is read from
// upgrades/FireRate.json.
std::string FileOf(const std::string& name) { return "upgrades/" + name + ".json"; }

// Reads an integer member of one entry of a structured list, with a clear message when it is wrong.
int32_t Member(const DesignerData& designer, const std::string& file, const std::string& key, size_t index,
               const nlohmann::json& entry, const char* member, int32_t least) {
    // Entries are counted from 0 in the messages, so the second one is reported as "entry 1".
    const std::string where = "entry " + std::to_string(index) + ": ";
    // Tested before the lookup, so that a bare number in the list is reported as not being an
    // object instead of as lacking the member.
    if (!entry.is_object()) designer.Fail(file, key, where + "must be an object");
    const auto it = entry.find(member);
    if (it == entry.end()) designer.Fail(file, key, where + "\"" + member + "\" is missing");
    // The type test comes first because reading a number out of a string would throw the JSON
    // library's own error, without file or key. The range is compared in 64 bits before narrowing:
    // 3000000000 is refused here, where a plain cast would turn it into -1294967296. A value
    // written as 2.0 is refused too, since it is parsed as floating point.
    if (!it->is_number_integer() || it->get<int64_t>() < least || it->get<int64_t>() > INT32_MAX)
        designer.Fail(file, key, where + "\"" + member + "\" must be a whole number of at least " + std::to_string(least));
    return static_cast<int32_t>(it->get<int64_t>());
}

class Loader {
public:
    Loader(Engine::Runtime& runtime, const DesignerData& designer, Tolvane::Core::SaveDataVariable& saveData,
           ZoneManager& zoneManager, UpgradeListEntityRuntimeSet& baseUpgrades,
           UpgradeListEntityRuntimeSet& commanderUpgrades)
        : runtime(runtime), designer(designer), saveData(saveData), zoneManager(zoneManager),
          baseUpgrades(baseUpgrades), commanderUpgrades(commanderUpgrades) {}

    // Creates the upgrade in the registry and fills the values common to all upgrades. Unless the
    // caller narrows the range, a limit down to -1 is accepted. The returned reference is to the
    // registry's object, the same one that byName points to.
    template <class T>
    T& Phase(const std::string& name, Limits limitRange = {.min = -1}) {
        T& upgrade = runtime.Assets().Create<T>(std::string(UpgradeListEntityRuntimeSet::UpgradesPath) + "/" + name);
        Common(upgrade, name, limitRange);
        return upgrade;
    }

    // Loads everything Phase does, then the values for display and the list the upgrade belongs
    // to.
    template <class T>
    T& Preparation(const std::string& name) {
        T& upgrade = Phase<T>(name);
        const std::string file = FileOf(name);
        upgrade.description = designer.GetString(file, "description");
        upgrade.icon = designer.GetString(file, "icon");
        const std::string list = designer.GetString(file, "list");
        // "none" leaves runtimeSet as the upgrade was constructed. Any other word stops the
        // loading, so a misspelt list cannot quietly leave an upgrade out of both.
        if (list == "base") {
            upgrade.runtimeSet = &baseUpgrades;
        } else if (list == "commander") {
            upgrade.runtimeSet = &commanderUpgrades;
        } else if (list != "none") {
            designer.Fail(file, "list", "\"" + list + "\" is not \"base\", \"commander\" or \"none\"");
        }
        return upgrade;
    }

    // The sound named by the upgrade's "sound" tag.
    const Tolvane::Core::SoundEntity& Sound(const std::string& name) const {
        return SoundNamed(runtime, designer, FileOf(name), "sound");
    }

    // Prerequisites name other upgrades, so they are read once every upgrade exists.
    void ResolvePrerequisites() {
        for (auto& [name, upgrade] : byName) {
            const std::string file = FileOf(name);
            const auto& list = designer.GetValue(file, "prerequisites");
            if (!list.is_array()) designer.Fail(file, "prerequisites", "must be a list of {\"upgrade\", \"level\"}");
            for (size_t i = 0; i < list.size(); ++i) {
                const auto& entry = list[i];
                // Member also establishes that the entry is an object, which the search for
                // "upgrade" below builds on.
                const int32_t level = Member(designer, file, "prerequisites", i, entry, "level", 1);
                const auto other = entry.find("upgrade");
                if (other == entry.end() || !other->is_string())
                    designer.Fail(file, "prerequisites", "entry " + std::to_string(i) + ": \"upgrade\" must name an upgrade");
                const auto found = byName.find(other->get<std::string>());
                if (found == byName.end())
                    designer.Fail(file, "prerequisites", "entry " + std::to_string(i) + ": there is no upgrade \"" +
                                                             other->get<std::string>() + "\"");
                upgrade->prerequisites.push_back({.Entity = found->second, .Level = level});
            }
        }
        // A separate loop, because a cycle can only be seen when the lists of all the upgrades in
        // it are filled.
        for (auto& [name, upgrade] : byName) RefuseCycle(name, upgrade);
    }

private:
    void Common(UpgradeEntity& upgrade, const std::string& name, Limits limitRange) {
        const std::string file = FileOf(name);
        upgrade.saveData = &saveData;
        upgrade.zoneManager = &zoneManager;
        upgrade.upgradeName = designer.GetString(file, "name");
        upgrade.baseCost = designer.GetInt(file, "baseCost", {.min = 0});
        upgrade.increasePerLevel = designer.GetInt(file, "increasePerLevel", {.min = 0});
        upgrade.limit = designer.GetInt(file, "limit", limitRange);
        upgrade.dayLimits = DayLimits(file);
        // Keyed by the file's name, not by the display name read above; prerequisites must use
        // this name.
        byName.emplace(name, &upgrade);
    }

    // Reads the caps by day, which must be in strictly rising order. Days 1, 3, 3 fail at entry 2,
    // because 3 does not come after 3. A cap may be 0, a day must be at least 1, and an empty list
    // gives no day limits.
    std::vector<UpgradeEntity::DayLimit> DayLimits(const std::string& file) const {
        const auto& list = designer.GetValue(file, "dayLimits");
        if (!list.is_array()) designer.Fail(file, "dayLimits", "must be a list of {\"day\", \"limit\"}");
        std::vector<UpgradeEntity::DayLimit> result;
        for (size_t i = 0; i < list.size(); ++i) {
            const int32_t day = Member(designer, file, "dayLimits", i, list[i], "day", 1);
            const int32_t cap = Member(designer, file, "dayLimits", i, list[i], "limit", 0);
            // The first entry whose day is today or later applies, so an entry out of order would
            // silently hide the ones after it.
            if (!result.empty() && day <= result.back().Day)
                designer.Fail(file, "dayLimits", "entry " + std::to_string(i) + ": day " + std::to_string(day) +
                                                     " does not come after day " + std::to_string(result.back().Day));
            result.push_back({.Day = day, .Limit = cap});
        }
        return result;
    }

    // An upgrade that needs itself, directly or through others, could never be bought.
    void RefuseCycle(const std::string& start, const UpgradeEntity* upgrade) const {
        // Each upgrade is entered once, so the walk ends even in a cycle that does not contain the
        // start. If A needs B, B needs C and C needs B, the walk from A finishes without an error,
        // and the one from B reports the cycle.
        std::set<const UpgradeEntity*> seen;
        std::function<void(const UpgradeEntity*)> walk = [&](const UpgradeEntity* at) {
            for (const auto& prerequisite : at->prerequisites) {
                if (prerequisite.Entity == upgrade)
                    designer.Fail(FileOf(start), "prerequisites", "the upgrade depends on itself through its prerequisites");
                if (seen.insert(prerequisite.Entity).second) walk(prerequisite.Entity);
            }
        };
        walk(upgrade);
    }

    Engine::Runtime& runtime;
    const DesignerData& designer;
    Tolvane::Core::SaveDataVariable& saveData;
    ZoneManager& zoneManager;
    UpgradeListEntityRuntimeSet& baseUpgrades;
    UpgradeListEntityRuntimeSet& commanderUpgrades;
    // Ordered by name, so with several faulty prerequisite lists the first name in that order is
    // the one reported.
    std::map<std::string, UpgradeEntity*> byName;
};

}  // namespace

// This list is kept by hand: an upgrade added to the struct must be added here as well.
std::vector<UpgradeEntity*> UpgradeAssets::All() const {
    return {&fireRate,           &income,          &merge,           &soldierBuy,         &soldierBuyingLevel,
            &towerHealth,        &barrierHealth,   &explosiveMineCount, &explosiveMineDamage, &frostMineCount,
            &frostMineDuration,  &turretCount,     &turretDamage,    &commanderDamage,    &unlockMolotov,
            &molotovCooldown,    &molotovDamage};
}

UpgradeAssets CreateUpgradeAssets(Engine::Runtime& runtime, const DesignerData& designer,
                                  Tolvane::Core::SaveDataVariable& saveData, ZoneManager& zoneManager,
                                  Tolvane::Core::SoundManager& soundManager) {
    auto& registry = runtime.Assets();
    auto& baseUpgrades = registry.Create<UpgradeListEntityRuntimeSet>("RuntimeSets/BaseUpgrades");
    auto& commanderUpgrades = registry.Create<UpgradeListEntityRuntimeSet>("RuntimeSets/CommanderUpgrades");
    Loader load{runtime, designer, saveData, zoneManager, baseUpgrades, commanderUpgrades};
    UpgradeAssets upgrades{
        .baseUpgrades = baseUpgrades,
        .commanderUpgrades = commanderUpgrades,
        // The fire rate divides by its limit, so it must have a positive one.
        .fireRate = load.Phase<FireRateUpgradeEntity>("FireRate", {.min = 1}),
        .income = load.Phase<IncomeUpgradeEntity>("Income"),
        .merge = load.Phase<MergeUpgradeEntity>("Merge"),
        .soldierBuy = load.Phase<SoldierBuyUpgradeEntity>("SoldierBuy"),
        .soldierBuyingLevel = load.Preparation<SoldierBuyingLevelUpgradeEntity>("SoldierBuyingLevel"),
        .towerHealth = load.Preparation<TowerHealthUpgradeEntity>("TowerHealth"),
        .barrierHealth = load.Preparation<BarrierHealthUpgradeEntity>("BarrierHealth"),
        .explosiveMineCount = load.Preparation<ExplosiveMineCountUpgradeEntity>("ExplosiveMineCount"),
        .explosiveMineDamage = load.Preparation<ExplosiveMineDamageUpgradeEntity>("ExplosiveMineDamage"),
        .frostMineCount = load.Preparation<FrostMineCountUpgradeEntity>("FrostMineCount"),
        .frostMineDuration = load.Preparation<FrostMineDurationUpgradeEntity>("FrostMineDuration"),
        .turretCount = load.Preparation<TurretCountUpgradeEntity>("TurretCount"),
        .turretDamage = load.Preparation<TurretDamageUpgradeEntity>("TurretDamage"),
        .commanderDamage = load.Preparation<CommanderDamageUpgradeEntity>("CommanderDamage"),
        .unlockMolotov = load.Preparation<UnlockMolotovUpgradeEntity>("UnlockMolotov"),
        .molotovCooldown = load.Preparation<MolotovCooldownUpgradeEntity>("MolotovCooldown"),
        .molotovDamage = load.Preparation<MolotovDamageUpgradeEntity>("MolotovDamage"),
    };
    // Links between upgrades and their sounds are set here, after the initializer, when the
    // objects on both sides exist.
    upgrades.soldierBuy.soldierBuyingLevelUpgrade = &upgrades.soldierBuyingLevel;
    upgrades.soldierBuy.soundManager = &soundManager;
    upgrades.soldierBuy.sound = &load.Sound("SoldierBuy");
    // The first pair spells out its type so that the shorter ones can take it; the base pointer
    // lets one loop serve three different upgrade classes.
    for (auto [count, name] : {std::pair<CountUpgradeEntity*, const char*>{&upgrades.explosiveMineCount, "ExplosiveMineCount"},
                               {&upgrades.frostMineCount, "FrostMineCount"},
                               {&upgrades.turretCount, "TurretCount"}}) {
        count->soundManager = &soundManager;
        count->sound = &load.Sound(name);
    }
    load.ResolvePrerequisites();
    // The mines' and turrets' targets are set once those components exist:
    //   upgrades.turretCount.targets = CountUpgradeEntity::ObjectsOfType<Turret>();
    return upgrades;
}

}  // namespace Content
