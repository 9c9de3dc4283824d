// The committed models (assets/models/, made by art/): each loads, holds to its triangle budget
// and has the parts the game reads; and the zones' battlefields built from them.

#include "content/DesignerData.h"
#include "content/battle/BattleData.h"
#include "content/battle/BattleModels.h"
#include "content/battle/Battlefield.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Figures.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Model.h"

#include "support/TestRuntime.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

// Triangles a model of each kind may have. A wave of 300 zombies must stay within 150k with the
// field and the tower, so the walker has least; a few figures at a time stand on the tower.
struct Budget {
    // Matched against the start of the file's name, without its extension.
    const char* prefix;
    size_t triangles;
};
// The first matching prefix wins, so a longer prefix must stand before a shorter one that it
// begins with. With "zombie" listed first, "zombie-day-boss" would be held to 450 triangles
// instead of 700.
constexpr Budget kBudgets[] = {
    {"zombie-day-boss", 700}, {"zombie-zone-boss", 700}, {"zombie", 450}, {"soldier-", 650}, {"commander", 650},
    {"tower", 1000},          {"palisade", 400},         {"turret", 300}, {"mine-", 250},    {"prop-", 200},
    {"horizon-", 1000},
};

// Searching backwards from position 0 can match only at the start of the name. "zombie-zone-boss"
// passes over the first entry and gets 700 from the second; a name that no prefix fits gets 0,
// which the caller takes as a failure.
size_t BudgetOf(const std::string& name) {
    for (const Budget& budget : kBudgets)
        if (name.rfind(budget.prefix, 0) == 0) return budget.triangles;
    return 0;
}

std::filesystem::path ModelsFolder() { return Content::DefaultAssetsFolder() / "models"; }

// Walks the folder and not the list of names the game reads, so a model the game does not use yet
// is held to a budget too.
TEST(CommittedModels, EachLoadsWithinItsTriangleBudget) {
    size_t models = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ModelsFolder())) {
        if (entry.path().extension() != ".glb") continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        std::string error;
        const Engine::ModelPtr model = Engine::LoadModelFile(entry.path(), error);
        ASSERT_TRUE(model) << error;
        const size_t budget = BudgetOf(name);
        ASSERT_GT(budget, 0u) << "a model of no known kind has no budget";
        EXPECT_GT(model->TriangleCount(), 0u);
        EXPECT_LE(model->TriangleCount(), budget);
        ++models;
    }
    // An empty folder would otherwise pass, since the loop would have checked nothing.
    EXPECT_GE(models, 10u);
}

TEST(CommittedModels, TheGameFindsEveryModelItReadsWithThePartsItReads) {
    const Content::DesignerData designer{Content::DefaultAssetsFolder()};
    const Content::BattleData data = Content::LoadBattleData(designer);
    // Each missing file is reported here by name; the load below throws at a model it cannot read
    // and ends the test.
    for (const std::string& name : Content::BattleModelNames(data))
        EXPECT_TRUE(std::filesystem::exists(ModelsFolder() / (name + ".glb"))) << name;
    const Content::BattleModels models = Content::LoadBattleModels(designer, data);
    ASSERT_EQ(models.soldiers.size(), data.soldiers.size());

    // Every soldier level its own look: no two levels share a model file.
    std::set<std::string> files;
    // The set drops repeated names, so it is as large as the list only when no name occurs twice.
    for (const Content::SoldierKind& kind : data.soldiers) files.insert(kind.model);
    EXPECT_EQ(files.size(), data.soldiers.size());

    // Their limbs are one mesh, coloured by each figure's own materials: drawn together.
    const Engine::Model& captain = *models.soldiers.front();
    for (const Engine::ModelPtr& figure : models.soldiers) {
        // The mesh pointers are compared, not the shapes: an equal copy of the mesh would fail.
        // The right arm is held to the captain's left one, so both sides share a single mesh.
        for (const char* limb : {"LeftArm", "RightArm"}) EXPECT_EQ(figure->Find(limb)->mesh, captain.Find("LeftArm")->mesh) << limb;
        for (const char* limb : {"LeftLeg", "RightLeg"}) EXPECT_EQ(figure->Find(limb)->mesh, captain.Find("LeftLeg")->mesh) << limb;
    }
    EXPECT_EQ(models.commander->Find("LeftLeg")->mesh, captain.Find("LeftLeg")->mesh);
    const auto sleeve = [](const Engine::Model& model) { return model.Find("LeftArm")->materials.front().color; };
    // Only the red of the first and the last soldier's sleeves is compared, so those two must
    // differ in red.
    EXPECT_NE(sleeve(captain).r, sleeve(*models.soldiers.back()).r) << "each in its own colours";

    Engine::Runtime runtime{TestSupport::QuietSettings()};
    for (size_t level = 0; level < models.soldiers.size(); ++level) {
        SCOPED_TRACE(data.soldiers[level].model);
        Engine::GameObject& root = runtime.CreateGameObject("Soldier");
        const auto figure = Engine::Figures::BuildHumanoid(root, *models.soldiers[level]);
        // The rig's joints where the figure clips expect them, the gun in the right hand.
        EXPECT_NEAR(figure.rightArm->LocalPosition().y, 0.7f, 0.05f);
        EXPECT_GT(figure.rightArm->LocalPosition().x, 0.0f) << "the right arm on the figure's right";
        // Stops the test here if a part is absent, because the next lines follow the gun's
        // pointer.
        ASSERT_TRUE(figure.Attached("Gun") && figure.Attached("Muzzle"));
        EXPECT_EQ(figure.Attached("Gun")->Parent(), figure.rightArm);
        // Gun under the arm and muzzle under the gun: the muzzle then follows each arm movement.
        EXPECT_EQ(figure.Attached("Muzzle")->Parent(), figure.Attached("Gun"));
    }
    // The zombies' tint goes to their skin.
    for (const Engine::ModelPtr& zombie : {models.zombie, models.dayBoss, models.zoneBoss}) {
        Engine::GameObject& root = runtime.CreateGameObject("Zombie");
        const auto figure = Engine::Figures::BuildHumanoid(root, *zombie);
        // Index 0 is a valid material, so only a negative result means there is no "Tint".
        EXPECT_GE(Engine::Figures::MaterialIndex(*figure.body, "Tint"), 0);
    }
    // The bosses stand taller than the walker before their scale: a bigger build, not only a size.
    const auto width = [](const Engine::Model& model) { return model.Find("Body")->mesh->BoundsMax().x * 2.0f; };
    EXPECT_GT(width(*models.dayBoss), width(*models.zombie) * 1.3f);
    EXPECT_GT(width(*models.zoneBoss), width(*models.zombie) * 1.3f);
}

TEST(CommittedModels, AMissingOrDamagedModelIsAnErrorNamingIt) {
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("tolvane-models-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // A real copy and not links, since the test goes on to delete and overwrite files in it.
    std::filesystem::copy(Content::DefaultAssetsFolder() / "battle", folder / "battle", std::filesystem::copy_options::recursive);
    std::filesystem::copy(ModelsFolder(), folder / "models", std::filesystem::copy_options::recursive);
    const Content::DesignerData designer{folder};
    // Read once, while the copy is still whole; only the models are loaded again after each
    // change.
    const Content::BattleData data = Content::LoadBattleData(designer);
    // Loads from the disk anew at each call and returns the error's text, or an empty string when
    // the load succeeds. Nothing is found in an empty string, so a load that wrongly succeeds
    // fails the checks below.
    const auto problem = [&] {
        try {
            Content::LoadBattleModels(designer, data);
        } catch (const Content::DesignerDataError& error) {
            return std::string(error.what());
        }
        return std::string();
    };
    std::filesystem::remove(folder / "models" / "zombie.glb");
    EXPECT_NE(problem().find("models/zombie.glb"), std::string::npos) << problem();
    // The stream is a temporary, closed at the end of this statement, so the text is on the disk
    // before the next load reads it.
    std::ofstream(folder / "models" / "zombie.glb") << "not a model";
    EXPECT_NE(problem().find("models/zombie.glb"), std::string::npos) << problem();
    // A soldier's model without its gun cannot shoot: refused when read, not when the soldier is built.
    std::filesystem::copy_file(folder / "models" / "commander.glb", folder / "models" / (data.soldiers[0].model + ".glb"),
                               std::filesystem::copy_options::overwrite_existing);
    // The zombie is made whole again, so that the error can only come from the soldier's file.
    std::filesystem::copy_file(ModelsFolder() / "zombie.glb", folder / "models" / "zombie.glb",
                               std::filesystem::copy_options::overwrite_existing);
    EXPECT_NE(problem().find("no part \"Gun\""), std::string::npos) << problem();
    std::filesystem::remove_all(folder);
}

TEST(Battlefields, ZonesFollowTheZoneLengthsAsTheZoneManagerCounts) {
    const std::vector<int32_t> lengths{3, 4, 5};
    struct Case {
        int32_t wave, zone;
    };
    // Lengths are in days of four waves, so 3, 4 and 5 days make 12, 16 and 20 waves: zone 1 ends
    // at wave 12, zone 2 at 28 and zone 3 at 48. Waves past the end stay in the last zone, as 400
    // does, and wave 0 counts as the first zone.
    for (const Case& c : {Case{1, 1}, Case{12, 1}, Case{13, 2}, Case{28, 2}, Case{29, 3}, Case{48, 3}, Case{400, 3}, Case{0, 1}}) {
        EXPECT_EQ(Content::ZoneOfWave(c.wave, lengths), c.zone) << "wave " << c.wave;
    }
}

// The zones' looks as the game reads them, and their scenery placed.
class BattlefieldBuild : public ::testing::Test {
protected:
    // Members are initialised in the order of their declaration, and each of the later ones reads
    // from those above it, so this order must be kept.
    const Content::DesignerData designer{Content::DefaultAssetsFolder()};
    const Content::BattleData data = Content::LoadBattleData(designer);
    const Content::BattleModels models = Content::LoadBattleModels(designer, data);
    const std::vector<int32_t> lengths = designer.GetIntList("zones.json", "zoneLengths", {.min = 1}, 1);
};

TEST_F(BattlefieldBuild, EveryZoneHasItsOwnFieldAndItsSceneryStandsClearOfTheZombiesWay) {
    const auto looks = Content::LoadBattlefields(designer, models, lengths.size());
    ASSERT_EQ(looks.size(), lengths.size());
    std::set<std::string> names;
    std::set<std::tuple<float, float, float>> grounds;
    for (const Content::BattlefieldLook& look : looks) {
        names.insert(look.name);
        grounds.insert({look.ground.r, look.ground.g, look.ground.b});
    }
    EXPECT_EQ(names.size(), looks.size());
    EXPECT_EQ(grounds.size(), looks.size()) << "each zone on its own ground";

    // Zombies spawn on the ring and walk in from there: nothing may stand within it.
    const float ringOuter = data.spawnCircleRadius + data.spawnCircleWidth;
    for (const Content::BattlefieldLook& look : looks) {
        SCOPED_TRACE(look.name);
        // A new runtime for each look, so the search below cannot find another zone's scenery.
        Engine::Runtime runtime{TestSupport::QuietSettings()};
        Content::BuildBattlefieldLook(runtime, look, data, models);
        const Engine::MeshRenderer* scenery = nullptr;
        for (const Engine::MeshRenderer* renderer : runtime.FindObjectsOfType<Engine::MeshRenderer>())
            if (renderer->GetGameObject().Name() == "Scenery") scenery = renderer;
        ASSERT_TRUE(scenery);
        // Starts far beyond the field, so the first vertex replaces it.
        float nearest = 1e9f;
        // Distance from the centre over the ground, with height left out: a vertex at (3, 5, 4) is
        // 5 away. A branch hanging over the ring therefore counts as standing in it.
        for (const Engine::Vertex& vertex : scenery->mesh->vertices)
            nearest = std::min(nearest, glm::length(glm::vec2(vertex.position.x, vertex.position.z)));
        EXPECT_GT(nearest, ringOuter);
        // The horizon and the props: the field is dressed.
        const size_t horizon = models.horizons.at(look.horizon)->TriangleCount();
        // The props must add more than 240 triangles to the horizon's own: with a horizon of 1000,
        // the scenery needs at least 1241.
        EXPECT_GT(scenery->mesh->TriangleCount(), horizon + 10 * 24);
    }
}

TEST_F(BattlefieldBuild, AWrongBattlefieldListIsRefusedNamingTheFile) {
    const auto folder = std::filesystem::temp_directory_path() / ("tolvane-battlefields-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // Writes a zones.json that holds nothing but the given list and loads it for a single zone.
    // Returns the error's text, or an empty string when the list is accepted. The models are the
    // committed ones, so "oak" and "hills" can be found.
    const auto attempt = [&](const nlohmann::json& battlefields) -> std::string {
        nlohmann::json zones = nlohmann::json::object();
        zones["battlefields"]["value"] = battlefields;
        std::ofstream(folder / "zones.json") << zones.dump();
        try {
            Content::LoadBattlefields(Content::DesignerData{folder}, models, 1);
        } catch (const Content::DesignerDataError& error) {
            return error.what();
        }
        return "";
    };
    // The cases below each copy this entry and change one thing, so the refusal can only be about
    // that.
    const nlohmann::json good = {{"name", "Field"}, {"ground", {0.4, 0.6, 0.3}}, {"patches", {0.5, 0.6, 0.3}},
                                 {"ring", {0.5, 0.4, 0.3}}, {"horizon", "hills"}, {"horizonTint", {1, 1, 1}},
                                 {"props", {{{"model", "oak"}, {"count", 3}}}}};
    // The unchanged entry has to be accepted first, or the refusals below would prove nothing.
    EXPECT_EQ(attempt(nlohmann::json::array({good})), "");
    // Two entries for one zone: the count must match, even when each entry is good.
    EXPECT_NE(attempt(nlohmann::json::array({good, good})).find("one battlefield for each"), std::string::npos);
    nlohmann::json unknown = good;
    unknown["props"][0]["model"] = "castle";
    EXPECT_NE(attempt(nlohmann::json::array({unknown})).find("no prop \"castle\""), std::string::npos);
    nlohmann::json dark = good;
    // A colour part of 1.6 is refused, while the 1 in "horizonTint" is accepted.
    dark["ground"] = {0.4, 1.6, 0.3};
    EXPECT_NE(attempt(nlohmann::json::array({dark})).find("\"ground\""), std::string::npos);
    nlohmann::json noHorizon = good;
    noHorizon["horizon"] = "sea";
    EXPECT_NE(attempt(nlohmann::json::array({noHorizon})).find("no horizon \"sea\""), std::string::npos);
    std::filesystem::remove_all(folder);
}

}  // namespace
