// How the level's screens look, headless: every picture they name is one the game has, the
// controls carry their icons, the upgrade rows show what they buy (and a lock while locked), and
// the zone map tells zones passed, ahead and locked apart.

#include "content/ui/IconSet.h"
#include "content/ui/ZoneNodeLook.h"

#include "game/progression/map/ZoneMapController.h"
#include "game/ui/BaseUpgradesButton.h"
#include "game/ui/UIUpgradeListView.h"
#include "game/ui/UpgradeItem.h"

#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"

#include "support/HeadlessGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

using Content::ZoneNodeLook;
using TestSupport::HeadlessGame;

// The sprites named by the images on `object` and below it, shown or not.
std::set<std::string> SpritesUnder(const Engine::GameObject& object) {
    std::vector<Engine::Image*> images;
    object.GetComponentsInChildren(images, true);
    std::set<std::string> sprites;
    for (const Engine::Image* image : images)
        if (!image->sprite.empty()) sprites.insert(image->sprite);
    return sprites;
}

const Engine::GameObject* Named(Engine::Runtime& runtime, const std::string& name) {
    for (Engine::RectTransform* rect : runtime.FindObjectsOfType<Engine::RectTransform>(true))
        if (rect->GetGameObject().Name() == name) return &rect->GetGameObject();
    return nullptr;
}

// The colour a layered image shows where its largest layer is: the layer's colour times the tint.
Engine::Color Shown(const Engine::Image& image) {
    const Engine::GlyphIcon* icon = image.ResolvedIcon();
    if (!icon || icon->layers.empty()) return image.color;
    const auto& layer = *std::max_element(icon->layers.begin(), icon->layers.end(),
                                          [](const auto& a, const auto& b) { return a.scale < b.scale; });
    return {layer.color.r * image.color.r, layer.color.g * image.color.g, layer.color.b * image.color.b,
            layer.color.a * image.color.a};
}

TEST(ScreenLooks, EveryPictureTheLevelNamesIsOneTheGameHas) {
    HeadlessGame game;
    game.LoadLevel();
    const auto& library = Engine::SpriteLibrary::Of(game.Runtime());
    size_t named = 0;
    for (const Engine::Image* image : game.Runtime().FindObjectsOfType<Engine::Image>(true)) {
        if (image->sprite.empty() || image->texture) continue;
        ++named;
        EXPECT_TRUE(library.FindIcon(image->sprite) || library.Find(image->sprite))
            << image->GetGameObject().Name() << " names \"" << image->sprite << "\", which the game does not have";
    }
    EXPECT_GT(named, 20u);
}

TEST(ScreenLooks, ControlsCarryTheirIcons) {
    HeadlessGame game;
    game.LoadLevel();
    using namespace Content::Icons;
    struct Case {
        const char* object;
        std::vector<std::string> icons;
    };
    const std::vector<Case> cases{
        {"MoneyCounterIcon", {kCoin}},
        {"ToolsCounterIcon", {kTools}},
        {"FireRate", {kCoin, kAdvert, kLock}},
        {"Income", {kCoin, kAdvert, kLock}},
        {"Merge", {kCoin, kLock}},
        {"Free", {kAdvert}},
        {"BoostButton", {kAdvert}},
        {"Watch", {kAdvert}},
        {"SettingsButton", {kSettings}},
        {"SOUNDSwitch", {}},
        {"ClaimThreefold", {kAdvert}},
        {"ExtraSoldier", {kAdvert}},
        {"SkillButton", {kMolotov}},
        {"UpgradesPanel", {kClose}},
        {"UpgradesButton", {kTools, kNotice}},
        {"BoostTimer", {kTimer}},
        {"NoInternetCanvas", {kNoNetwork}},
        {"Zone 1", {kRing, kDisc, kLock, kClearedDisc, kCheck, kHere}},
    };
    for (const Case& c : cases) {
        const Engine::GameObject* object = Named(game.Runtime(), c.object);
        ASSERT_NE(object, nullptr) << c.object;
        const std::set<std::string> sprites = SpritesUnder(*object);
        for (const std::string& icon : c.icons) EXPECT_TRUE(sprites.contains(icon)) << c.object << " lacks " << icon;
    }
    // The settings show sound and haptics as they are: switched on, their "on" icons.
    const Engine::GameObject* settings = Named(game.Runtime(), "Settings");
    ASSERT_NE(settings, nullptr);
    const std::set<std::string> sprites = SpritesUnder(*settings);
    EXPECT_TRUE(sprites.contains(kSoundOn));
    EXPECT_TRUE(sprites.contains(kHaptics));
}

TEST(ScreenLooks, UpgradeRowsShowWhatTheyBuyAndALockWhileLocked) {
    SaveData record;
    record.Tools = 10;
    HeadlessGame game{record};
    game.LoadLevel();
    auto* opener = game.Runtime().FindObjectOfType<BaseUpgradesButton>(true);
    ASSERT_NE(opener, nullptr);
    opener->openRealPanel.Raise();
    game.RunFor(0.1f);
    const auto rows = game.Runtime().FindObjectsOfType<UpgradeItem>();
    ASSERT_FALSE(rows.empty());
    size_t locked = 0;
    for (const UpgradeItem* row : rows) {
        const PreparationUpgradeEntity& upgrade = *row->upgradeEntity;
        ASSERT_NE(row->icon.Get(), nullptr);
        EXPECT_EQ(row->icon->sprite, upgrade.Icon()) << upgrade.UpgradeName();
        EXPECT_NE(row->icon->ResolvedIcon(), nullptr) << upgrade.UpgradeName() << ": a picture, not a grey square";
        const Engine::GameObject* lock = nullptr;
        for (const Engine::Image* image : [&] {
                 std::vector<Engine::Image*> images;
                 row->GetGameObject().GetComponentsInChildren(images, true);
                 return images;
             }())
            if (image->sprite == Content::Icons::kLock) lock = &image->GetGameObject();
        ASSERT_NE(lock, nullptr) << upgrade.UpgradeName();
        const bool showsLock = lock->ActiveInHierarchy();
        EXPECT_EQ(showsLock, upgrade.Locked() && !upgrade.MaxedOut()) << upgrade.UpgradeName();
        locked += showsLock ? 1 : 0;
    }
    EXPECT_GT(locked, 0u) << "a new player has upgrades still locked";
    EXPECT_LT(locked, rows.size());
}

TEST(ScreenLooks, TheZoneMapTellsZonesPassedAheadAndLockedApart) {
    SaveData record;
    record.WaveLevel = 45;  // the last day of the third zone
    HeadlessGame game{record};
    game.LoadLevel();
    ASSERT_EQ(game.Assets().zoneManager.Zone, 3);
    auto* map = game.Runtime().FindObjectOfType<ZoneMapController>(true);
    ASSERT_NE(map, nullptr);
    map->OpenMapForZonePass();
    game.RunFor(0.1f);

    auto looks = game.Runtime().FindObjectsOfType<ZoneNodeLook>();
    std::sort(looks.begin(), looks.end(), [](const auto* a, const auto* b) { return a->index < b->index; });
    ASSERT_EQ(looks.size(), game.Assets().zoneManager.zoneLengths.size());
    for (const ZoneNodeLook* look : looks) {
        const auto state = ZoneNodeLook::StateOf(look->index, game.Assets().zoneManager);
        const auto expected = look->index <= 2   ? ZoneNodeLook::State::Reached
                              : look->index == 3 ? ZoneNodeLook::State::Ahead
                                                 : ZoneNodeLook::State::Locked;
        EXPECT_EQ(state, expected) << "zone " << look->index + 1;
        const bool locked = expected == ZoneNodeLook::State::Locked;
        EXPECT_EQ(look->lock->ActiveInHierarchy(), locked) << "zone " << look->index + 1;
        EXPECT_EQ(look->number->ActiveInHierarchy(), !locked) << "zone " << look->index + 1;
        EXPECT_EQ(look->pin->ActiveInHierarchy(), expected == ZoneNodeLook::State::Ahead) << "zone " << look->index + 1;
        EXPECT_EQ(look->node->color, locked ? look->lockedColor : look->reachedColor) << "zone " << look->index + 1;
    }

    // The zones passed before are marked cleared at once: the tick stands out from its disc.
    const auto& zones = map->zones;
    for (size_t i = 0; i < 2; ++i) {
        const Engine::Transform& sign = *zones[i]->cleanSign;
        const auto* disc = sign.GetGameObject().GetComponent<Engine::Image>();
        const auto* tick = sign.Children().front()->GetGameObject().GetComponent<Engine::Image>();
        ASSERT_TRUE(disc && tick);
        const Engine::Color discColor = Shown(*disc), tickColor = Shown(*tick);
        EXPECT_FLOAT_EQ(discColor.a, 1.0f) << "zone " << i + 1;
        EXPECT_FLOAT_EQ(tickColor.a, 1.0f) << "zone " << i + 1;
        EXPECT_GT(std::abs(discColor.r - tickColor.r) + std::abs(discColor.g - tickColor.g) + std::abs(discColor.b - tickColor.b),
                  0.5f)
            << "zone " << i + 1 << ": the tick would vanish into its disc";
    }
}

}  // namespace
