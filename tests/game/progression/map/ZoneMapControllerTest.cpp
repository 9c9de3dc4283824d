/*
 * Plays the zone map that opens after a finished zone and checks its state at chosen moments of
 * the animation. The fixture builds five zones joined by four routes and hands them to the
 * controller in order; a test then finishes one zone and steps time forward. Zones before the
 * finished one must appear cleared at once. The finished one is focused and cleared over time, the
 * route after it fills, and the next zone hops. Finally the button appears that lets the player
 * leave.
 */
#include "game/progression/map/ZoneMapController.h"

#include "game/ui/screens/UiTestSupport.h"

#include "game/core/save/SaveDataVariable.h"

#include "support/TestRuntime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using UiTestSupport::Rect;

// A map of five zones, 200 canvas units apart, each zone a day long.
struct MapFixture {
    // Each zone lasts one day of four waves, so zone n ends on wave 4n. Routes number one fewer
    // than zones.
    static constexpr int kZones = 5;
    Engine::Runtime runtime{TestSupport::QuietSettings()};
    Tolvane::Core::SaveDataVariable& saveData = runtime.Assets().Create<Tolvane::Core::SaveDataVariable>("Variables/SaveData");
    ZoneManager& zones = runtime.Assets().Create<ZoneManager>("Managers/ZoneManager");
    Engine::GameObject& canvas = UiTestSupport::RootCanvas(runtime);
    ZoneMapController& controller = UiTestSupport::Panel<ZoneMapController>(runtime, "ZoneMap", &canvas.GetTransform());
    Engine::GameObject& content = Rect(runtime, "Map", &controller.GetTransform());
    Engine::GameObject& next = Rect(runtime, "Next", &controller.GetTransform());
    std::vector<Zone*> nodes;
    std::vector<Route*> routes;
    int closed = 0;

    // Builds the whole map by code, in the order the controller's lists need, and ends with the
    // map hidden.
    MapFixture() {
        zones.saveData = &saveData;
        zones.zoneLengths = std::vector<int32_t>(kZones, 1);
        runtime.Assets().EnableAll();
        controller.zoneManager = &zones;
        controller.map = content.GetTransform();
        controller.nextButton = next;
        controller.onMapClosed.Add([this] { ++closed; });
        for (int i = 0; i < kZones; ++i) {
            // Places the nodes at x = -400, -200, 0, 200 and 400, with y alternating between 0 and
            // 50. The uneven height makes a pan between neighbours move on both axes.
            Engine::GameObject& node = Rect(runtime, "Zone " + std::to_string(i + 1), &content.GetTransform(),
                                            {-400.0f + 200.0f * static_cast<float>(i), 50.0f * static_cast<float>(i % 2)});
            auto& zone = node.AddComponent<Zone>();
            zone.root = Rect(runtime, "Root", &node.GetTransform()).GetTransform();
            Engine::GameObject& sign = Rect(runtime, "CleanSign", &zone.root->GetTransform());
            // Sign and tick start transparent and in different colours, and the sign also has
            // scale zero below. A test can therefore tell whether a sign was shown and whether the
            // tick took over its colour.
            sign.AddComponent<Engine::Image>().color = {0.1f, 0.7f, 0.2f, 0.0f};
            Rect(runtime, "Tick", &sign.GetTransform()).AddComponent<Engine::Image>().color = {1.0f, 1.0f, 1.0f, 0.0f};
            sign.GetTransform().SetLocalScale(glm::vec3{0.0f});
            zone.cleanSign = sign.GetTransform();
            Engine::GameObject& wave = Rect(runtime, "Wave", &zone.root->GetTransform());
            wave.AddComponent<Engine::Image>();
            zone.cleaningWave = wave.GetTransform();
            zone.enemyDetails = Rect(runtime, "Enemies", &zone.root->GetTransform()).AddComponent<Engine::Image>();
            // The controller's list and nodes are filled in step, so index i means zone i + 1 in
            // both.
            controller.zones.emplace_back(zone);
            nodes.push_back(&zone);
        }
        // Route i joins node i to node i + 1. Directions alternate, starting clockwise, so both
        // signs of the starting angle occur.
        for (int i = 0; i + 1 < kZones; ++i) {
            Engine::GameObject& object = Rect(runtime, "Route " + std::to_string(i + 1), &content.GetTransform());
            Engine::GameObject& filler = Rect(runtime, "Filler", &object.GetTransform());
            object.SetActive(false);  // wake with the designer's direction set
            auto& route = object.AddComponent<Route>();
            route.clockwise = i % 2 == 0;
            route.filler = filler.GetTransform();
            object.SetActive(true);
            controller.routes.emplace_back(route);
            routes.push_back(&route);
        }
        // Hidden from the start, so a visible map can only come from opening it.
        controller.Hide();
    }
    // Stores the last wave of the zone, 12 for zone 3, then initialises the manager again so that
    // it works from the new wave, and only then opens the map.
    void FinishZone(int zone) {
        saveData.Data().WaveLevel = 4 * zone;  // the night of the zone's only day
        zones.Initialize();
        controller.OpenMapForZonePass();
    }
    void Run(float seconds) { TestSupport::RunUntil(runtime, [] { return false; }, seconds, 0.05f); }

    // Euler angles are read back in the range 0 to 360, so a turn of -90 arrives as 270.
    // Subtracting 360 restores the sign that tells the two directions apart; 0 means the route is
    // full.
    static float FillAngle(const Route& route) {
        const float z = route.filler->LocalEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }
    // Demands exactly full scale and full alpha, so a sign still growing or fading counts as not
    // cleared.
    static bool Cleared(const Zone& zone) {
        const auto* image = zone.cleanSign->GetGameObject().GetComponent<Engine::Image>();
        return zone.cleanSign->LocalScale().x == 1.0f && image->color.a == 1.0f;
    }
    static float EnemyAlpha(const Zone& zone) { return zone.enemyDetails->color.a; }
    glm::vec2 MapPosition() const { return content.GetComponent<Engine::RectTransform>()->LocalPosition(); }
    float MapScale() const { return content.GetTransform().LocalScale().x; }
    glm::vec2 NodePosition(int index) const { return nodes[static_cast<size_t>(index)]->GetGameObject().GetComponent<Engine::RectTransform>()->LocalPosition(); }
};

// An empty route is turned a quarter circle away from full, to +90 for direction 1 and to -90 for
// direction -1.
TEST(Route, StartsEmptyTurnedByItsDirection) {
    MapFixture f;
    EXPECT_EQ(f.routes[0]->direction, 1);
    EXPECT_FLOAT_EQ(MapFixture::FillAngle(*f.routes[0]), 90.0f);
    EXPECT_EQ(f.routes[1]->direction, -1);
    EXPECT_FLOAT_EQ(MapFixture::FillAngle(*f.routes[1]), -90.0f);
}

TEST(ZoneMapController, FinishingTheFirstZoneFocusesItFillsTheFirstRouteAndHopsTheSecondZone) {
    MapFixture f;
    // The steps below add up on one clock: focus until about 3.1 s, filling seen at 3.6 s, hop at
    // 5.65 s, landed at 6.15 s, button at 6.6 s. Changing one Run() shifts all checks after it.
    f.FinishZone(1);
    EXPECT_FALSE(f.controller.Hidden());
    EXPECT_FALSE(f.next.ActiveSelf());
    // The map opens at a quarter of its size and grows to full size while it focuses.
    EXPECT_FLOAT_EQ(f.MapScale(), 0.25f);
    for (const Zone* zone : f.nodes) EXPECT_FALSE(MapFixture::Cleared(*zone));
    for (const Route* route : f.routes) EXPECT_NE(MapFixture::FillAngle(*route), 0.0f);

    f.Run(3.1f);  // the focus is over
    EXPECT_FLOAT_EQ(f.MapScale(), 1.0f);
    // At scale 1 a node is centred by moving the map to the node's negated position: node 0 at
    // (-400, 0) needs the map at (400, 0).
    EXPECT_NEAR(f.MapPosition().x, -f.NodePosition(0).x, 0.01f);
    EXPECT_NEAR(f.MapPosition().y, -f.NodePosition(0).y, 0.01f);

    f.Run(0.5f);  // the path has begun: the second zone is still to hop
    // This route turns from 90 down to 0, so an angle still above 0.5 means that it is not yet
    // full.
    EXPECT_GT(f.routes[0]->filler->LocalEulerAngles().z, 0.5f) << "filling";
    EXPECT_EQ(f.nodes[1]->root->LocalScale().x, 1.0f);
    f.Run(2.05f);
    EXPECT_GT(f.nodes[1]->root->LocalScale().x, 1.0f) << "the second zone hops 2 s after the fill began";
    f.Run(0.5f);
    EXPECT_FLOAT_EQ(f.nodes[1]->root->LocalScale().x, 1.0f) << "and lands again";
    EXPECT_NEAR(MapFixture::FillAngle(*f.routes[0]), 0.0f, 0.01f);
    // The pan ends midway between the two zones: for nodes at (-400, 0) and (-200, 50) the map
    // stands at (300, -25).
    EXPECT_NEAR(f.MapPosition().x, -(f.NodePosition(0).x + f.NodePosition(1).x) / 2.0f, 0.01f);
    EXPECT_TRUE(MapFixture::Cleared(*f.nodes[0]));
    EXPECT_FLOAT_EQ(MapFixture::EnemyAlpha(*f.nodes[0]), 0.0f);
    // Only the route that leaves the finished zone fills; the next one keeps its starting angle.
    EXPECT_FLOAT_EQ(MapFixture::FillAngle(*f.routes[1]), -90.0f);
    EXPECT_FALSE(f.next.ActiveSelf());

    f.Run(0.45f);
    EXPECT_TRUE(f.next.ActiveSelf());
    EXPECT_FALSE(f.controller.Hidden()) << "only Close hides the map";
    f.controller.Close();
    EXPECT_TRUE(f.controller.Hidden());
    EXPECT_EQ(f.closed, 1);
}

TEST(ZoneMapController, FinishingTheThirdOfFiveShowsTheFirstTwoClearedAtOnce) {
    MapFixture f;
    f.FinishZone(3);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE("zone " + std::to_string(i + 1));
        // Right after opening, only the zones before the finished one are cleared. Zone 3 itself
        // waits for the animation, so i < 2 and not i < 3.
        EXPECT_EQ(MapFixture::Cleared(*f.nodes[static_cast<size_t>(i)]), i < 2);
        EXPECT_EQ(MapFixture::EnemyAlpha(*f.nodes[static_cast<size_t>(i)]), i < 2 ? 0.0f : 1.0f);
    }
    // The inner mark of a zone cleared at once takes the mark's own colour.
    const auto* tick = f.nodes[0]->cleanSign->GetChild(0).GetGameObject().GetComponent<Engine::Image>();
    EXPECT_EQ(tick->color, (Engine::Color{0.1f, 0.7f, 0.2f, 1.0f}));
    EXPECT_FLOAT_EQ(MapFixture::FillAngle(*f.routes[0]), 0.0f);
    EXPECT_FLOAT_EQ(MapFixture::FillAngle(*f.routes[1]), 0.0f);
    EXPECT_FLOAT_EQ(MapFixture::FillAngle(*f.routes[2]), 90.0f);

    // The same total time as the steps of the first zone's test, so the whole sequence is over and
    // the button is up.
    f.Run(6.6f);
    EXPECT_TRUE(MapFixture::Cleared(*f.nodes[2]));
    EXPECT_NEAR(MapFixture::FillAngle(*f.routes[2]), 0.0f, 0.01f);
    EXPECT_FALSE(MapFixture::Cleared(*f.nodes[3]));
    EXPECT_TRUE(f.next.ActiveSelf());
}

TEST(ZoneMapController, TheLastNodeIsFocusedAndClearedWithoutPanFillOrHop) {
    MapFixture f;
    // Zone 5 has no route after it and no next zone, so the controller must not reach past the
    // ends of its lists.
    f.FinishZone(5);
    f.Run(3.1f);
    const glm::vec2 focused = f.MapPosition();
    EXPECT_NEAR(focused.x, -f.NodePosition(4).x, 0.01f);
    f.Run(3.6f);
    // Compared exactly: once the focus is over, the map may not move at all.
    EXPECT_EQ(f.MapPosition(), focused) << "no pan past the last zone";
    EXPECT_TRUE(MapFixture::Cleared(*f.nodes[4]));
    for (const Route* route : f.routes) EXPECT_FLOAT_EQ(MapFixture::FillAngle(*route), 0.0f);
    EXPECT_TRUE(f.next.ActiveSelf());
}

}  // namespace
