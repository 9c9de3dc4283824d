#include "content/Screens.h"

#include "content/ScreensDesign.h"
#include "content/ui/IconSet.h"
#include "content/ui/ZoneNodeLook.h"
#include "content/ui/UiParts.h"

#include "game/ads/NoVideoNotice.h"
#include "game/defence/DefenceFall.h"
#include "game/defence/Revival.h"
#include "game/defence/RewindController.h"
#include "game/ui/hud/RotateAroundZ.h"
#include "game/ui/screens/LoseScreen.h"
#include "game/ui/screens/ReviveButton.h"
#include "game/ui/screens/SettingOption.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Figures.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutMarks.h"
#include "engine/ui/PannedContent.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace Content {
namespace {

using Engine::Color;
using namespace Ui;

// Screen canvases draw over the HUD, the tutorial's dark layer over everything.
constexpr int kScreensOrder = 10;
constexpr int kSettingsGearOrder = 9;  // under the economy's counters, buttons and upgrades panel (10)
constexpr int kLoseScreenOrder = 20;
constexpr int kTutorialOrder = 30;
constexpr int kNoVideoOrder = 40;       // over the screens that offer a video (lose, day clear, boost offer)
constexpr int kLoadingOrder = 900;      // over the scene being left, under the no-internet panel
constexpr int kNoInternetOrder = 1000;  // over every screen of the game, under the adverts' overlay
// The soldier models of the picture stand far below the battlefield, seen only by their camera.
constexpr int kPictureLayer = 20;
const glm::vec3 kPicturePlace{0.0f, -200.0f, 0.0f};

constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.72f};
constexpr Color kNoNetworkBackdrop{0.05f, 0.06f, 0.09f, 1.0f};
constexpr Color kCard{0.16f, 0.18f, 0.24f, 1.0f};
constexpr Color kOrange{0.95f, 0.62f, 0.15f, 1.0f};
constexpr Color kGreen{0.25f, 0.72f, 0.32f, 1.0f};
constexpr Color kBlue{0.2f, 0.45f, 0.85f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The zone map's land, roads and nodes.
constexpr Color kLand{0.3f, 0.46f, 0.3f, 1.0f};
constexpr Color kTreeColor{0.2f, 0.36f, 0.22f, 1.0f};
constexpr Color kHillColor{0.38f, 0.5f, 0.34f, 1.0f};
constexpr Color kRoad{0.42f, 0.34f, 0.22f, 1.0f};
constexpr Color kNodeRim{0.12f, 0.14f, 0.12f, 0.85f};
constexpr Color kNodeReached{0.95f, 0.58f, 0.18f, 1.0f};
constexpr Color kNodeLocked{0.45f, 0.47f, 0.5f, 1.0f};

// --- building blocks -------------------------------------------------------------------------

// A full-screen panel of type T that shows and hides through a nested canvas of its own. Panels
// start hidden by a disabled canvas rather than at their first frame, since a level event may
// show one before that frame.
template <class T>
T& Panel(Engine::Runtime& runtime, const std::string& name, Engine::Transform& parent) {
    Engine::GameObject& object = Stretched(runtime, name, parent);
    auto& canvas = object.AddComponent<Engine::Canvas>();
    T& panel = object.AddComponent<T>();
    panel.canvas = canvas;
    return panel;
}

// A dark backdrop over the whole screen that also keeps taps from the battle, and a card in the
// middle of the safe area.
Engine::Transform& Card(Engine::Runtime& runtime, Engine::Transform& panel, glm::vec2 size, Color backdrop = kBackdrop) {
    Fill(Stretched(runtime, "Backdrop", panel), backdrop, Taps::Catch);
    Engine::GameObject& card = Rect(runtime, "Card", SafeArea(runtime, panel), {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Shaped(Fill(card, kCard, Taps::Catch), Shape::Card);
    return card.GetTransform();
}

const ScreensDesign& Design(Engine::Runtime& runtime, const GameAssets& assets) {
    return ScreensDesignOf(runtime, assets.zoneManager.zoneLengths.size());
}

// --- the soldier picture ---------------------------------------------------------------------

struct Picture {
    SoldierImageRendererController* controller = nullptr;
    std::shared_ptr<Engine::Texture> texture;
};

Picture BuildSoldierPicture(Engine::Runtime& runtime, const GameAssets& assets) {
    Picture picture;
    const int size = Design(runtime, assets).pictureSize;
    picture.texture = Engine::Texture::CreateRenderTarget(size, size);
    Engine::GameObject& rig = runtime.CreateGameObject("SoldierPicture");
    rig.GetTransform().SetPosition(kPicturePlace);
    auto& controller = rig.AddComponent<SoldierImageRendererController>();

    Engine::GameObject& cameraObject = runtime.CreateGameObject("PictureCamera", &rig.GetTransform());
    cameraObject.GetTransform().SetLocalPosition({0.0f, 0.95f, -4.0f});
    auto& camera = cameraObject.AddComponent<Engine::Camera>();
    camera.fieldOfView = 40.0f;
    camera.cullingMask = 1u << kPictureLayer;
    // Lighter than the card around it, so that even the darkest suit stands out against it.
    camera.backgroundColor = {0.56f, 0.64f, 0.74f, 1.0f};
    camera.targetTexture = picture.texture;
    cameraObject.SetActive(false);

    Engine::GameObject& models = runtime.CreateGameObject("Models", &rig.GetTransform());
    const auto& kinds = assets.battle->data.soldiers;
    // Level 0 has no screen: the pictures start at level 1.
    for (size_t level = 1; level < kinds.size(); ++level) {
        Engine::GameObject& model = runtime.CreateGameObject(kinds[level].name, &models.GetTransform());
        model.GetTransform().SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
        Engine::Figures::BuildHumanoid(model, *assets.battle->models.soldiers.at(level));
        std::vector<Engine::Transform*> all{&model.GetTransform()};
        for (size_t i = 0; i < all.size(); ++i) {
            all[i]->GetGameObject().SetLayer(kPictureLayer);
            for (Engine::Transform* child : all[i]->Children()) all.push_back(child);
        }
        model.SetActive(false);
        controller.soldiers.emplace_back(model);
    }
    models.SetActive(false);
    controller._camera = cameraObject;
    controller.soldierParent = models;
    picture.controller = &controller;
    return picture;
}

std::vector<Tolvane::Core::StringReference> SoldierNames(const GameAssets& assets) {
    std::vector<Tolvane::Core::StringReference> names;
    const auto& kinds = assets.battle->data.soldiers;
    for (size_t level = 1; level < kinds.size(); ++level) {
        Tolvane::Core::StringReference name;
        name.ConstantValue = kinds[level].name;
        names.push_back(name);
    }
    return names;
}

// Title, picture and name of a new-soldier screen; returns the name label.
Engine::Text& SoldierCard(Engine::Runtime& runtime, Engine::Transform& card, const std::string& title,
                          const Picture& picture) {
    AddText(Rect(runtime, "Label", card, {0.5f, 0.5f}, {0.0f, 300.0f}, {440.0f, 70.0f}), title, 44.0f).color = kOrange;
    Engine::GameObject& image = Rect(runtime, "Picture", card, {0.5f, 0.5f}, {0.0f, 70.0f}, {340.0f, 340.0f});
    Fill(image, kWhite, Taps::Catch).texture = picture.texture;
    return AddText(Rect(runtime, "Label", card, {0.5f, 0.5f}, {0.0f, -140.0f}, {440.0f, 60.0f}), "", 40.0f);
}

// --- the screens -----------------------------------------------------------------------------

NewSoldierAchivedScreenController& BuildAchievedScreen(Engine::Runtime& runtime, const GameAssets& assets,
                                                       Engine::Transform& canvas, const Picture& picture, Tower& tower,
                                                       std::vector<Engine::Button*>& closeControls) {
    auto& screen = Panel<NewSoldierAchivedScreenController>(runtime, "NewSoldierAchievedScreen", canvas);
    Engine::Transform& card = Card(runtime, screen.GetTransform(), {480.0f, 760.0f});
    screen.soldierName = SoldierCard(runtime, card, "NEW SOLDIER!", picture);
    screen.soldierImageRendererController = *picture.controller;
    screen.soldierNames = SoldierNames(assets);
    screen.lastAchivedSoldierLevel.UseConstant = false;
    screen.lastAchivedSoldierLevel.Variable = assets.battle->lastAchievedSoldierLevel;
    screen.gameManager = &assets.gameManager;
    screen.soundManager = &assets.sounds.soundManager;
    screen.sound = runtime.Assets().Find<Tolvane::Core::SoundEntity>("Sounds/new_soldier");
    screen.canvas->SetEnabled(false);
    Engine::Button& extra =
        TextButton(runtime, "ExtraSoldier", card, {0.5f, 0.5f}, {0.0f, -240.0f}, {360.0f, 86.0f}, "+1 SOLDIER", kBlue, 34.0f);
    IconAtRight(extra, Icons::kAdvert, 46.0f);
    extra.OnClick().AddPersistent(screen, &NewSoldierAchivedScreenController::RewardedClaim);
    Engine::Button& claim =
        TextButton(runtime, "Claim", card, {0.5f, 0.5f}, {0.0f, -332.0f}, {260.0f, kFingertip}, "CLAIM", kGreen, 34.0f);
    claim.OnClick().AddPersistent(screen, &NewSoldierAchivedScreenController::Close);
    closeControls.push_back(&claim);
    tower.OnNewSoldierAchieved.AddPersistent(screen, &NewSoldierAchivedScreenController::Open);
    screen.onRewardGranted.AddPersistent(tower, &Tower::AddRewardSoldier);
    return screen;
}

NewSoldierUnlockedScreenController& BuildUnlockedScreen(Engine::Runtime& runtime, const GameAssets& assets,
                                                        Engine::Transform& canvas, const Picture& picture,
                                                        Tolvane::Core::IntVariable& level,
                                                        std::vector<Engine::Button*>& closeControls) {
    auto& screen = Panel<NewSoldierUnlockedScreenController>(runtime, "NewSoldierUnlockedScreen", canvas);
    Engine::Transform& card = Card(runtime, screen.GetTransform(), {480.0f, 760.0f});
    screen.soldierName = SoldierCard(runtime, card, "SOLDIER UNLOCKED", picture);
    AddText(Rect(runtime, "Label", card, {0.5f, 0.5f}, {0.0f, -200.0f}, {440.0f, 40.0f}), "Merge soldiers to reach it",
            26.0f);
    screen.soldierImageRendererController = *picture.controller;
    screen.soldierNames = SoldierNames(assets);
    screen.lastUnlockedSoldierLevel.UseConstant = false;
    screen.lastUnlockedSoldierLevel.Variable = &level;
    screen.soundManager = &assets.sounds.soundManager;
    screen.sound = runtime.Assets().Find<Tolvane::Core::SoundEntity>("Sounds/new_soldier");
    screen.canvas->SetEnabled(false);
    Engine::Button& ok = TextButton(runtime, "Ok", card, {0.5f, 0.5f}, {0.0f, -310.0f}, {260.0f, 86.0f}, "OK", kGreen, 34.0f);
    ok.OnClick().AddPersistent(screen, &NewSoldierUnlockedScreenController::Close);
    closeControls.push_back(&ok);
    return screen;
}

// Shows a route's fill growing along the road as its filler turns into place: the filler turns
// (that is how the map reveals a route), its image stays on the road, turned back by as much, and
// shows the share of the turn made: none while the filler stands across the road, all of it once
// it lies along it.
class RouteFillLook final : public Tolvane::Core::TolvaneBehaviour {
public:
    Engine::Ref<Engine::Image> image;  // on a child of the filler, its pivot at the route's start
    void LateUpdate() override {
        Engine::Image* fill = image.Get();
        if (!fill) return;
        // Only this look sets the share, and only the turn decides it: reading the turn back as
        // angles every frame for every route of the map, shown or not, is not needed.
        const uint64_t version = transform().Version();
        if (fill == lookedAt && version == lookedAtVersion) return;
        lookedAt = fill;
        lookedAtVersion = version;
        float z = transform().LocalEulerAngles().z;
        if (z > 180.0f) z -= 360.0f;
        fill->GetTransform().SetLocalEulerAngles({0.0f, 0.0f, -z});
        fill->fillAmount = std::clamp(1.0f - std::abs(z) / 90.0f, 0.0f, 1.0f);
    }

private:
    const Engine::Image* lookedAt = nullptr;
    uint64_t lookedAtVersion = 0;
};

// "DAY 6-10": the days of the campaign zone `index` spans, from the zones' lengths.
std::string DaySpan(const std::vector<int32_t>& lengths, size_t index) {
    int32_t first = 1;
    for (size_t i = 0; i < index && i < lengths.size(); ++i) first += lengths[i];
    const int32_t length = index < lengths.size() ? lengths[index] : 1;
    return length <= 1 ? "DAY " + std::to_string(first)
                       : "DAY " + std::to_string(first) + "-" + std::to_string(first + length - 1);
}

// The land between the zones: trees and hills in the map's own colours, scattered where no node
// or route stands (the same each time: the map is a place).
void AddLandmarks(Engine::Runtime& runtime, Engine::Transform& map, glm::vec2 mapSize, const std::vector<glm::vec2>& nodes) {
    // As thick on the land as ever: 40 on a 520 x 1280 stretch.
    const int kCount = static_cast<int>(40.0f * mapSize.x * mapSize.y / (520.0f * 1280.0f));
    constexpr float kClearance = 95.0f;  // canvas units from any node
    const auto nearRoute = [&nodes](glm::vec2 at) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (glm::distance(at, nodes[i]) < kClearance) return true;
            if (i + 1 == nodes.size()) break;
            const glm::vec2 way = nodes[i + 1] - nodes[i];
            const float along = std::clamp(glm::dot(at - nodes[i], way) / glm::dot(way, way), 0.0f, 1.0f);
            if (glm::distance(at, nodes[i] + way * along) < kClearance * 0.45f) return true;
        }
        return false;
    };
    uint32_t seed = 12345u;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    for (int placed = 0, tries = 0; placed < kCount && tries < kCount * 20; ++tries) {
        const glm::vec2 at{(next() - 0.5f) * mapSize.x, (next() - 0.5f) * mapSize.y};
        const bool hill = next() < 0.35f;
        const float size = hill ? 70.0f + 40.0f * next() : 40.0f + 30.0f * next();
        if (nearRoute(at)) continue;
        Icon(runtime, hill ? Icons::kHills : Icons::kTrees, map, {0.5f, 0.5f}, at, size).color = hill ? kHillColor : kTreeColor;
        ++placed;
    }
}

ZoneMapController& BuildZoneMap(Engine::Runtime& runtime, const GameAssets& assets, Engine::Transform& canvas) {
    const ScreensDesign& design = Design(runtime, assets);
    auto& controller = Panel<ZoneMapController>(runtime, "ZoneMap", canvas);
    Fill(Stretched(runtime, "Backdrop", controller.GetTransform()), kLand, Taps::Catch);
    // The land runs a screen's height past the first and last nodes, and at the quarter size the
    // map opens at it still fills a phone's screen: the map opens on land, not in an empty field.
    float top = 0.0f;
    for (const glm::vec2 node : design.mapNodes) top = std::max(top, std::abs(node.y));
    const glm::vec2 mapSize{2160.0f, 2.0f * top + 960.0f};
    Engine::GameObject& map = Rect(runtime, "Map", controller.GetTransform(), {0.5f, 0.5f}, {}, mapSize);
    // The map pans and zooms under the heading and the button; it may run past the screen's edges.
    map.AddComponent<Engine::PannedContent>();
    AddLandmarks(runtime, map.GetTransform(), mapSize, design.mapNodes);
    controller.map = map.GetTransform();
    controller.zoneManager = &assets.zoneManager;
    controller.canvas->SetEnabled(false);

    const auto& nodes = design.mapNodes;
    for (size_t i = 0; i + 1 < nodes.size(); ++i) {
        const glm::vec2 from = nodes[i], to = nodes[i + 1];
        const glm::vec2 way = to - from;
        const float length = std::sqrt(way.x * way.x + way.y * way.y);
        const float angle = std::atan2(way.y, way.x) * 180.0f / glm::pi<float>();
        Engine::GameObject& route = runtime.CreateGameObject("Route " + std::to_string(i + 1), &map.GetTransform());
        route.AddComponent<Engine::RectTransform>().Set({0.5f, 0.5f}, from, {length, 14.0f}, {0.0f, 0.5f});
        route.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, angle});
        Fill(route, kRoad, Taps::Catch);
        Engine::GameObject& filler = runtime.CreateGameObject("Filler", &route.GetTransform());
        filler.AddComponent<Engine::RectTransform>().Set({0.0f, 0.5f}, {}, {length, 14.0f}, {0.0f, 0.5f});
        Engine::GameObject& road = Rect(runtime, "Fill", filler.GetTransform(), {0.0f, 0.5f}, {}, {length, 14.0f}, {0.0f, 0.5f});
        auto& fillImage = Fill(road, {0.98f, 0.82f, 0.25f, 1.0f}, Taps::Catch);
        fillImage.type = Engine::ImageType::Filled;
        filler.AddComponent<RouteFillLook>().image = fillImage;
        route.SetActive(false);  // wakes with its direction set
        auto& component = route.AddComponent<Route>();
        component.clockwise = design.routesClockwise[i];
        component.filler = filler.GetTransform();
        route.SetActive(true);
        controller.routes.emplace_back(component);
    }
    const float size = design.mapNodeSize;
    for (size_t i = 0; i < nodes.size(); ++i) {
        Engine::GameObject& node = Rect(runtime, "Zone " + std::to_string(i + 1), map.GetTransform(), {0.5f, 0.5f},
                                        nodes[i], {size, size});
        auto& zone = node.AddComponent<Zone>();
        Engine::GameObject& root = Stretched(runtime, "Root", node.GetTransform());
        Engine::Image& wave = Icon(runtime, Icons::kRing, root.GetTransform(), {0.5f, 0.5f}, {}, size);
        wave.color = {1.0f, 1.0f, 1.0f, 0.6f};
        // A dark rim under the disc, so a node stands out from the land.
        Icon(runtime, Icons::kDisc, root.GetTransform(), {0.5f, 0.5f}, {}, size * 1.12f).color = kNodeRim;
        Engine::Image& disc = Icon(runtime, Icons::kDisc, root.GetTransform(), {0.5f, 0.5f}, {}, size);
        disc.GetGameObject().AddComponent<Engine::Landmark>();  // what the heading and the button must leave in view
        Engine::Text& number = Label(runtime, root.GetTransform(), std::to_string(i + 1), size * 0.42f);
        Engine::Image& lock = Icon(runtime, Icons::kLock, root.GetTransform(), {0.5f, 0.5f}, {}, size * 0.5f);
        lock.color = {0.85f, 0.87f, 0.9f, 1.0f};
        // Under the node, the campaign's days the zone spans: what lies ahead, in the player's terms.
        Engine::GameObject& days = Rect(runtime, "Days", root.GetTransform(), {0.5f, 0.0f}, {0.0f, -size * 0.12f},
                                        {size * 1.3f, size * 0.36f});
        Engine::Image& daysBadge = Shaped(Fill(days, kNodeRim, Taps::PassThrough), Shape::Pill);
        Engine::Text& daysText = Label(runtime, days.GetTransform(), DaySpan(assets.zoneManager.zoneLengths, i), size * 0.22f);
        auto& fade = days.AddComponent<FadesWith>();
        fade.image = daysBadge;
        fade.text = daysText;
        fade.fullAlpha = kNodeRim.a;
        // The cleared mark fades in over the disc: a green disc with a tick (its first child).
        Engine::GameObject& sign = Stretched(runtime, "CleanSign", root.GetTransform());
        Fill(sign, {1.0f, 1.0f, 1.0f, 0.0f}, Taps::Catch).sprite = Icons::kClearedDisc;
        Icon(runtime, Icons::kCheck, sign.GetTransform(), {0.5f, 0.5f}, {}, size * 0.62f).color = {1.0f, 1.0f, 1.0f, 0.0f};
        sign.GetTransform().SetLocalScale(glm::vec3{0.0f});
        Engine::Image& pin = Icon(runtime, Icons::kHere, root.GetTransform(), {0.5f, 1.0f}, {0.0f, size * 0.3f}, size * 0.6f);
        zone.root = root.GetTransform();
        zone.cleaningWave = wave.GetTransform();
        zone.enemyDetails = daysBadge;  // what lies ahead fades as the zone is cleared
        zone.cleanSign = sign.GetTransform();
        controller.zones.emplace_back(zone);

        auto& look = node.AddComponent<ZoneNodeLook>();
        look.index = static_cast<int32_t>(i);
        look.zoneManager = &assets.zoneManager;
        look.node = disc;
        look.number = number.GetGameObject();
        look.lock = lock.GetGameObject();
        look.pin = pin.GetGameObject();
        look.reachedColor = kNodeReached;
        look.lockedColor = kNodeLocked;
        controller.onMapOpened.AddPersistent(look, &ZoneNodeLook::Refresh);
    }
    Engine::Transform& safe = SafeArea(runtime, controller.GetTransform());
    Engine::GameObject& heading = Rect(runtime, "Heading", safe, {0.5f, 1.0f}, {0.0f, -50.0f}, {480.0f, 70.0f});
    Shaped(Fill(heading, {0.0f, 0.0f, 0.0f, 0.35f}, Taps::Catch), Shape::Box);
    Label(runtime, heading.GetTransform(), "ZONE CLEARED", 42.0f);
    Engine::Button& next =
        TextButton(runtime, "Next", safe, {0.5f, 0.0f}, {0.0f, 80.0f}, {260.0f, 86.0f}, "NEXT", kOrange, 34.0f);
    next.OnClick().AddPersistent(controller, &ZoneMapController::Close);
    controller.nextButton = next.GetGameObject();
    return controller;
}

// A switch row of the settings panel: its icon (one for on, one for off), the name, and the knob
// on a coloured track. The whole row takes the tap, so the switch is as easy to hit as a fingertip
// needs.
void SwitchRow(Engine::Runtime& runtime, Engine::Transform& card, const std::string& name,
               Tolvane::Core::BoolVariable& setting, float y, const ScreensDesign& design, const char* onIcon,
               const char* offIcon) {
    Engine::GameObject& row = Rect(runtime, name + "Row", card, {0.5f, 0.5f}, {0.0f, y}, {400.0f, 80.0f});
    Fill(row, {0.0f, 0.0f, 0.0f, 0.0f}, Taps::Catch);
    Engine::Image& icon = Icon(runtime, onIcon, row.GetTransform(), {0.5f, 0.5f}, {-165.0f, 0.0f}, 48.0f);
    AddText(Rect(runtime, "Label", row.GetTransform(), {0.5f, 0.5f}, {-50.0f, 0.0f}, {170.0f, 60.0f}), name, 34.0f,
            Engine::TextAlignment::MiddleLeft);
    Engine::GameObject& track =
        Rect(runtime, name + "Switch", row.GetTransform(), {0.5f, 0.5f}, {120.0f, 0.0f}, {150.0f, 56.0f});
    auto& back = Shaped(Fill(track, design.switchOffColor, Taps::Catch), Shape::Pill);
    Engine::GameObject& knob = Rect(runtime, "Knob", track.GetTransform(), {0.5f, 0.5f}, {}, {56.0f, 56.0f});
    Shaped(Fill(knob, kWhite, Taps::Catch), Shape::Pill);
    auto& canvas = track.AddComponent<Engine::Canvas>();
    auto& option = track.AddComponent<SettingOption>();
    option.canvas = canvas;
    option.variable.UseConstant = false;
    option.variable.Variable = &setting;
    option.toggleBack = back;
    option.toggle = *knob.GetComponent<Engine::RectTransform>();
    option.moveDistanceFromCenter = 45.0f;
    option.activeColor = design.switchOnColor;
    option.disabledColor = design.switchOffColor;
    const std::string on = onIcon, off = offIcon;
    option.onTurnedOn.AddPersistent(icon, 0, [&icon, on] { icon.sprite = on; });
    option.onTurnedOff.AddPersistent(icon, 0, [&icon, off] { icon.sprite = off; });
    icon.sprite = setting.Value() ? on : off;  // the switch showed its state before these were added
    auto& press = row.AddComponent<Engine::Button>();
    press.targetGraphic = &back;  // the track shows the press, as a switch does
    press.OnClick().AddPersistent(option, &SettingOption::Toggle);
}

// Returns the panel's close button.
Engine::Button& BuildSettings(Engine::Runtime& runtime, const GameAssets& assets, Engine::Transform& canvas) {
    const ScreensDesign& design = Design(runtime, assets);
    auto& panel = Panel<UIElement>(runtime, "Settings", canvas);
    panel.canvas->SetEnabled(false);
    Engine::Transform& card = Card(runtime, panel.GetTransform(), {440.0f, 440.0f});
    AddText(Rect(runtime, "Label", card, {0.5f, 0.5f}, {0.0f, 160.0f}, {400.0f, 60.0f}), "SETTINGS", 42.0f).color = kOrange;
    SwitchRow(runtime, card, "SOUND", assets.sounds.soundOn, 60.0f, design, Icons::kSoundOn, Icons::kSoundOff);
    SwitchRow(runtime, card, "HAPTICS", assets.sounds.hapticOn, -30.0f, design, Icons::kHaptics, Icons::kHapticsOff);
    Engine::Button& close =
        TextButton(runtime, "Close", card, {0.5f, 0.5f}, {0.0f, -150.0f}, {220.0f, kFingertip}, "CLOSE", kGreen, 34.0f);
    close.OnClick().AddPersistent(panel, &UIElement::Hide);

    // The gear that opens the panel, on the right under the counters: on a canvas of its own under
    // the economy's, so the upgrades panel covers it as it covers the rest of the battle screen.
    Engine::Transform& gearSafe = SafeArea(runtime, ScreenCanvas(runtime, "SettingsGear", kSettingsGearOrder));
    Engine::GameObject& gear =
        Rect(runtime, "SettingsButton", gearSafe, {1.0f, 1.0f}, {-52.0f, -112.0f}, {kFingertip, kFingertip});
    Shaped(Fill(gear, {0.16f, 0.18f, 0.24f, 0.85f}, Taps::Catch), Shape::Button);
    Icon(runtime, Icons::kSettings, gear.GetTransform(), {0.5f, 0.5f}, {}, 46.0f);
    gear.AddComponent<Engine::Button>().OnClick().AddPersistent(panel, &UIElement::Show);
    return close;
}

TutorialHighlighter& BuildHighlighter(Engine::Runtime& runtime) {
    Engine::Transform& canvas = ScreenCanvas(runtime, "TutorialCanvas", kTutorialOrder);
    auto& highlighter = Panel<TutorialHighlighter>(runtime, "TutorialHighlighter", canvas);
    Fill(Stretched(runtime, "Darkened", highlighter.GetTransform()), {0.0f, 0.0f, 0.0f, 0.65f}, Taps::Catch);
    // Laid out as the safe areas the lifted controls stand in, so a lifted control stays where it was.
    Engine::GameObject& container = Stretched(runtime, "Container", highlighter.GetTransform());
    container.GetComponent<Engine::RectTransform>()->followsSafeArea = true;
    highlighter.container = *container.GetComponent<Engine::RectTransform>();
    highlighter.centerContainer =
        *Rect(runtime, "CenterContainer", highlighter.GetTransform(), {0.5f, 0.5f}, {}, {0.0f, 0.0f})
             .GetComponent<Engine::RectTransform>();
    // Hidden from the start, not at the first frame: a step may lift a control before that.
    highlighter.canvas->SetEnabled(false);
    return highlighter;
}

// --- the lose screen and the revive ------------------------------------------------------------

// The revive's rewind: what the lose screen's advert sets going once it has been watched.
struct ReviveRewind {
    Engine::Ref<RewindController> rewind;
};

void BuildLoseScreen(Engine::GameObject& root, const GameAssets& assets, const ReviveRewind& revival) {
    Engine::Runtime& runtime = root.GetRuntime();
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Canvas>().sortingOrder = kLoseScreenOrder;
    auto& screen = Panel<LoseScreen>(runtime, "LoseScreen", root.GetTransform());
    Engine::Transform& card = Card(runtime, screen.GetTransform(), {460.0f, 560.0f});
    AddText(Rect(runtime, "Label", card, {0.5f, 0.5f}, {0.0f, 200.0f}, {440.0f, 60.0f}), "THE TOWER HAS FALLEN", 34.0f)
        .color = {0.95f, 0.35f, 0.3f, 1.0f};
    screen.dayText = AddText(Rect(runtime, "Label", card, {0.5f, 0.5f}, {0.0f, 110.0f}, {400.0f, 80.0f}), "DAY", 56.0f);
    screen.zoneManager = &assets.zoneManager;
    screen.sceneManager = &assets.sceneManager;
    screen.soundManager = &assets.sounds.soundManager;
    screen.sound = runtime.Assets().Find<Tolvane::Core::SoundEntity>("Sounds/lose");

    Engine::Button& reviveButton =
        TextButton(runtime, "Revive", card, {0.5f, 0.5f}, {0.0f, -20.0f}, {320.0f, 96.0f}, "REVIVE", kBlue, 34.0f);
    Engine::GameObject& adIcon = Rect(runtime, "AdIcon", reviveButton.GetTransform(), {1.0f, 0.5f}, {-34.0f, 0.0f}, {44.0f, 44.0f});
    Icon(runtime, Icons::kAdvert, adIcon.GetTransform(), {0.5f, 0.5f}, {}, 44.0f);
    Engine::GameObject& loading = Rect(runtime, "Loading", reviveButton.GetTransform(), {1.0f, 0.5f}, {-34.0f, 0.0f}, {44.0f, 44.0f});
    Engine::GameObject& turning = Icon(runtime, Icons::kWaiting, loading.GetTransform(), {0.5f, 0.5f}, {}, 40.0f).GetGameObject();
    turning.AddComponent<RotateAroundZ>().rotateSpeed = -180.0f;  // while the advert loads
    auto& canvas = reviveButton.GetGameObject().AddComponent<Engine::Canvas>();
    auto& revive = reviveButton.GetGameObject().AddComponent<ReviveButton>();
    revive.canvas = canvas;
    revive.button = reviveButton;
    revive.adIcon = adIcon;
    revive.loading = loading;
    reviveButton.OnClick().AddPersistent(revive, &ReviveButton::OnClick);
    revive.onRewardGranted.AddPersistent(revive, 0, [&root, revival] {
        root.GetRuntime().Destroy(root);
        if (RewindController* rewind = revival.rewind.Get()) rewind->Rewind();
    });

    TextButton(runtime, "Continue", card, {0.5f, 0.5f}, {0.0f, -160.0f}, {320.0f, 86.0f}, "CONTINUE", kOrange, 34.0f)
        .OnClick()
        .AddPersistent(screen, &LoseScreen::Continue);
    AddText(Rect(runtime, "Label", card, {0.5f, 0.5f}, {0.0f, -230.0f}, {420.0f, 36.0f}), "from the morning of the day",
            24.0f);
}

ReviveRewind PrepareRevival(const GameAssets& assets, const LevelBattle& battle) {
    Tower& tower = *battle.tower;
    // The defence falls silent with its tower, and a revive brings it back.
    auto& fall = tower.GetGameObject().AddComponent<DefenceFall>();
    tower.OnDied.AddPersistent(fall, &DefenceFall::OnTowerFallen);
    auto& revival = tower.GetGameObject().AddComponent<Revival>();
    revival.tower = tower;
    if (battle.barrier) revival.barrier = *battle.barrier;
    revival.levelManager = &assets.levelManager;
    revival.waveState = assets.battle->waveState;
    revival.zombieSet = assets.battle->zombieSet;
    auto& rewind = tower.GetGameObject().AddComponent<RewindController>();
    rewind.rewindDuration = assets.battle->rewindDuration;
    rewind.onRewindStarted.AddPersistent(revival, &Revival::OnRewindStarted);
    rewind.onRewindEnded.AddPersistent(revival, &Revival::OnRewindEnded);
    return {rewind};
}

// --- a video that cannot be shown --------------------------------------------------------------

// A short alert over whatever shows (a wave, the lose screen, the day-clear card): the screen dims
// under a card with the message; it goes by itself, or at a tap on the card.
void BuildNoVideoNotice(Engine::Runtime& runtime) {
    Engine::Transform& canvas = ScreenCanvas(runtime, "NoVideoCanvas", kNoVideoOrder);
    Engine::GameObject& message = Stretched(runtime, "NoVideo", canvas);
    Fill(message, {0.0f, 0.0f, 0.0f, 0.45f}, Taps::Catch);
    Engine::GameObject& card = Rect(runtime, "Card", SafeArea(runtime, message.GetTransform()), {0.5f, 0.5f}, {}, {440.0f, 96.0f});
    Shaped(Fill(card, kCard, Taps::Catch), Shape::Card);
    Engine::Button& dismiss = card.AddComponent<Engine::Button>();
    Label(runtime, card.GetTransform(), "No video available right now", 28.0f);
    message.SetActive(false);
    auto& notice = canvas.GetGameObject().AddComponent<NoVideoNotice>();
    notice.message = message;
    dismiss.OnClick().AddPersistent(notice, &NoVideoNotice::Hide);
}

// --- the tutorial ------------------------------------------------------------------------------

// A step's hint: a bubble with the text and an arrow that points at the control.
constexpr float kBubbleHeight = 90.0f;
constexpr float kArrowHeight = 34.0f;
constexpr float kHintGap = 2.0f;       // between the arrow's tip and the control
constexpr float kHintMargin = 12.0f;   // between the bubble and the screen's edges

// Keeps a step's hint on the screen next to its control: above a control in the lower half of the
// screen with the arrow pointing down, below one in the upper half with the arrow pointing up; the
// bubble moves sideways to stay inside the screen while the arrow stays on the control.
class HintPlacement final : public Tolvane::Core::TolvaneBehaviour {
public:
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::RectTransform> bubble;
    Engine::Ref<Engine::RectTransform> arrow;
    Engine::Ref<Engine::Text> arrowText;
    float widest = 440.0f;  // canvas units; narrower on a narrower screen

    void LateUpdate() override {
        if (canvas && canvas->Enabled()) Place();
    }

    void Place() {
        auto* panel = GetGameObject().GetComponent<Engine::RectTransform>();
        const Engine::Transform* parent = GetTransform().Parent();
        const auto* control = parent ? parent->GetGameObject().GetComponent<Engine::RectTransform>() : nullptr;
        const Engine::Canvas* root = panel ? panel->GetRootCanvas() : nullptr;
        if (!control || !root || !bubble || !arrow || !arrowText) return;
        // Within the safe area, in the root canvas's units.
        const Engine::UIRect safe = root->SafeRect();
        const Engine::UIRect rect = control->GetRect();
        const glm::mat4 toCanvas = control->LocalToCanvas();
        const glm::vec2 low = glm::vec2{toCanvas * glm::vec4{rect.min, 0.0f, 1.0f}} - safe.min;
        const glm::vec2 high = glm::vec2{toCanvas * glm::vec4{rect.Max(), 0.0f, 1.0f}} - safe.min;
        const glm::vec2 screen = safe.size;
        const float height = kBubbleHeight + kArrowHeight;
        // On the roomier side: above a control in the lower half of the screen, below one in the upper.
        const bool below = (low.y + high.y) / 2.0f > screen.y / 2.0f;
        const float width = std::max(0.0f, std::min(widest, screen.x - 2.0f * kHintMargin));
        panel->Set(below ? glm::vec2{0.5f, 0.0f} : glm::vec2{0.5f, 1.0f}, {0.0f, below ? -kHintGap : kHintGap},
                   {width, height}, below ? glm::vec2{0.5f, 1.0f} : glm::vec2{0.5f, 0.0f});
        arrow->Set(below ? glm::vec2{0.5f, 1.0f} : glm::vec2{0.5f, 0.0f},
                   {0.0f, below ? -kArrowHeight / 2.0f : kArrowHeight / 2.0f}, {60.0f, kArrowHeight});
        arrowText->text = below ? "\u25B2" : "\u25BC";
        const float middle = (low.x + high.x) / 2.0f;
        float shift = 0.0f;
        if (middle - width / 2.0f < kHintMargin)
            shift = kHintMargin - (middle - width / 2.0f);
        else if (middle + width / 2.0f > screen.x - kHintMargin)
            shift = screen.x - kHintMargin - (middle + width / 2.0f);
        bubble->Set(below ? glm::vec2{0.5f, 0.0f} : glm::vec2{0.5f, 1.0f},
                    {shift, below ? kBubbleHeight / 2.0f : -kBubbleHeight / 2.0f}, {width, kBubbleHeight});
    }
};

// Runs `call` at the next raise of `event` only.
void Once(Engine::Event<>& event, std::function<void()> call) {
    auto id = std::make_shared<Engine::HandlerId>();
    *id = event.Add([&event, id, call = std::move(call)] {
        event.Remove(*id);
        if (call) call();
    });
}

}  // namespace

TutorialSteps TutorialStepsOf(Engine::Runtime& runtime, const GameAssets& assets) {
    auto& registry = runtime.Assets();
    const auto step = [&]<class T>(const std::string& path) -> T* {
        T* found = registry.Find<T>(path);
        if (!found) {
            found = &registry.Create<T>(path);
            found->saveData = &assets.saveData;
        }
        return found;
    };
    TutorialSteps steps{
        .start = step.template operator()<StartTutorial>("Tutorials/StartTutorial"),
        .soldierBuying = step.template operator()<SoldierBuyingTutorial>("Tutorials/SoldierBuyingTutorial"),
        .openUpgradePanel = step.template operator()<OpenUpgradePanelTutorial>("Tutorials/OpenUpgradePanelTutorial"),
        .upgradeBaseHealth = step.template operator()<UpgradeBaseHealthTutorial>("Tutorials/UpgradeBaseHealthTutorial"),
        .closeBaseUpgradesPanel =
            step.template operator()<CloseBaseUpgradesPanelTutorial>("Tutorials/CloseBaseUpgradesPanelTutorial"),
    };
    steps.start->zoneManager = &assets.zoneManager;
    steps.openUpgradePanel->zoneManager = &assets.zoneManager;
    return steps;
}

Tutorial& AddTutorialStep(Engine::Runtime& runtime, const GameAssets& assets, Engine::RectTransform& control,
                          TutorialData& step, const std::string& hint, bool anchorCenter, float hintWidth) {
    Engine::GameObject& object = runtime.CreateGameObject("Tutorial", &control.GetTransform());
    object.AddComponent<Engine::RectTransform>();
    auto& canvas = object.AddComponent<Engine::Canvas>();
    object.AddComponent<Engine::Callout>().target = control.GetTransform();
    // The hint only reads: taps on it go to the darkened layer, not to the control beneath.
    Engine::GameObject& bubble = Rect(runtime, "Bubble", object.GetTransform(), {0.5f, 1.0f}, {}, {hintWidth, kBubbleHeight});
    Shaped(Fill(bubble, kWhite, Taps::PassThrough), Shape::Box);
    Engine::Text& text = Label(runtime, bubble.GetTransform(), hint, 26.0f);
    text.GetGameObject().GetComponent<Engine::RectTransform>()->Stretch(10.0f);
    text.color = {0.1f, 0.1f, 0.15f, 1.0f};
    text.raycastTarget = false;
    Engine::GameObject& arrow = Rect(runtime, "Arrow", object.GetTransform(), {0.5f, 0.0f}, {}, {60.0f, kArrowHeight});
    Engine::Text& arrowText = Label(runtime, arrow.GetTransform(), "\u25BC", 34.0f);
    arrowText.raycastTarget = false;
    auto& placement = object.AddComponent<HintPlacement>();
    placement.canvas = canvas;
    placement.bubble = *bubble.GetComponent<Engine::RectTransform>();
    placement.arrow = *arrow.GetComponent<Engine::RectTransform>();
    placement.arrowText = arrowText;
    placement.widest = hintWidth;
    placement.Place();
    auto& tutorial = object.AddComponent<Tutorial>();
    tutorial.canvas = canvas;
    tutorial.gameManager = &assets.gameManager;
    tutorial.tutorialData = &step;
    tutorial.anchorCenter = anchorCenter;
    // Hidden from the start, not at the first frame: the step may be shown before that.
    canvas.SetEnabled(false);
    return tutorial;
}

Tutorial& AddStartTutorial(Engine::Runtime& runtime, const GameAssets& assets, const LevelScreens& screens,
                           Engine::Button& startButton) {
    auto* rect = startButton.GetGameObject().GetComponent<Engine::RectTransform>();
    if (!rect) throw std::logic_error("the start button needs a RectTransform");
    Tutorial& step =
        AddTutorialStep(runtime, assets, *rect, *screens.tutorials.start, Design(runtime, assets).startHint);
    assets.levelManager.OnLevelStarted.Add(step, &Tutorial::CheckConditions);
    startButton.OnClick().AddPersistent(step, &Tutorial::Pass);
    return step;
}

LevelScreens AddScreens(Engine::Runtime& runtime, const GameAssets& assets, const LevelBattle& battle) {
    LevelScreens screens;
    Engine::Transform& canvas = ScreenCanvas(runtime, "ScreensCanvas", kScreensOrder);
    screens.canvas = &canvas;
    auto* unlocked = runtime.Assets().Find<Tolvane::Core::IntVariable>("Variables/LastUnlockedSoldierLevel");
    if (!unlocked) unlocked = &runtime.Assets().Create<Tolvane::Core::IntVariable>("Variables/LastUnlockedSoldierLevel");
    screens.lastUnlockedSoldierLevel = unlocked;

    // The settings first: its gear stays under the screens that open over the battle.
    screens.closeControls.push_back(&BuildSettings(runtime, assets, canvas));
    const Picture picture = BuildSoldierPicture(runtime, assets);
    if (battle.tower)
        screens.soldierAchieved =
            &BuildAchievedScreen(runtime, assets, canvas, picture, *battle.tower, screens.closeControls);
    screens.soldierUnlocked = &BuildUnlockedScreen(runtime, assets, canvas, picture, *unlocked, screens.closeControls);
    screens.zoneMap = &BuildZoneMap(runtime, assets, canvas);
    screens.closeControls.push_back(screens.zoneMap->nextButton->GetComponent<Engine::Button>());
    screens.highlighter = &BuildHighlighter(runtime);
    screens.tutorials = TutorialStepsOf(runtime, assets);
    BuildNoVideoNotice(runtime);

    if (battle.tower) {
        const ReviveRewind revival = PrepareRevival(assets, battle);
        assets.loseScreenTemplate.SetBuilder(
            [assets, revival](Engine::GameObject& root) { BuildLoseScreen(root, assets, revival); });
    }
    return screens;
}

void BuildLoadingScreen(Engine::GameObject& root) {
    Engine::Runtime& runtime = root.GetRuntime();
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Canvas>().sortingOrder = kLoadingOrder;
    // The scene being left goes dark and takes no more taps.
    Fill(Stretched(runtime, "Backdrop", root.GetTransform()), {0.04f, 0.05f, 0.08f, 1.0f}, Taps::Catch);
    Engine::Transform& safe = SafeArea(runtime, root.GetTransform());
    Engine::GameObject& spinner = Icon(runtime, Icons::kWaiting, safe, {0.5f, 0.5f}, {0.0f, 60.0f}, 64.0f).GetGameObject();
    spinner.AddComponent<RotateAroundZ>().rotateSpeed = -180.0f;
    AddText(Rect(runtime, "Label", safe, {0.5f, 0.5f}, {0.0f, -20.0f}, {400.0f, 60.0f}), "LOADING", 40.0f);
}

void BuildNoInternetScreen(Engine::Runtime& runtime, NoInternetPanel& panel) {
    Engine::GameObject& root = runtime.CreateGameObject("NoInternetCanvas", &panel.GetTransform());
    root.AddComponent<Engine::RectTransform>();
    root.AddComponent<Engine::Canvas>().sortingOrder = kNoInternetOrder;
    // Nothing of the game shows around it (a tutorial's hint would read as waiting to be used):
    // without the network there is nothing to play.
    Engine::Transform& card = Card(runtime, root.GetTransform(), {440.0f, 470.0f}, kNoNetworkBackdrop);
    Icon(runtime, Icons::kNoNetwork, card, {0.5f, 0.5f}, {0.0f, 172.0f}, 72.0f);
    AddText(Rect(runtime, "Label", card, {0.5f, 0.5f}, {0.0f, 95.0f}, {400.0f, 60.0f}), "NO INTERNET", 42.0f).color = kOrange;
    AddText(Rect(runtime, "Label", card, {0.5f, 0.5f}, {0.0f, -15.0f}, {380.0f, 110.0f}),
            "The game needs the network. Check your connection and try again.", 28.0f);
    TextButton(runtime, "Retry", card, {0.5f, 0.5f}, {0.0f, -160.0f}, {220.0f, kFingertip}, "RETRY", kGreen, 34.0f)
        .OnClick()
        .AddPersistent(panel, &NoInternetPanel::Retry);
    root.SetActive(false);
    panel.canvas = root;
}

void ShowDayClaimed(const LevelScreens& screens, int32_t unlockedSoldierLevel, bool zoneEnded,
                    std::function<void()> then) {
    auto unlockedScreen = [screens, unlockedSoldierLevel, then = std::move(then)] {
        NewSoldierUnlockedScreenController* screen = screens.soldierUnlocked;
        if (unlockedSoldierLevel <= 0 || !screen || !screens.lastUnlockedSoldierLevel) {
            if (then) then();
            return;
        }
        screens.lastUnlockedSoldierLevel->SetValue(unlockedSoldierLevel);
        Once(screen->onClosed, then);
        screen->Open();
    };
    if (!zoneEnded || !screens.zoneMap) {
        unlockedScreen();
        return;
    }
    Once(screens.zoneMap->onMapClosed, unlockedScreen);
    screens.zoneMap->OpenMapForZonePass();
}

}  // namespace Content
