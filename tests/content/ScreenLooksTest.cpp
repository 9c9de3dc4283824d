// How the level's screens look, headless: every picture they name is one the game has, the
// controls carry their icons, the upgrade rows show what they buy (and a lock while locked), and
// the zone map tells zones passed, ahead and locked apart.

#include "content/EconomyScreen.h"
#include "content/ui/IconSet.h"
#include "content/ui/UpgradeRowStatus.h"
#include "content/ui/ZoneNodeLook.h"

#include "game/enemies/WaveController.h"
#include "game/progression/ZoneManager.h"

#include "game/progression/map/ZoneMapController.h"
#include "game/ui/BaseUpgradesButton.h"
#include "game/ui/UIUpgradeListView.h"
#include "game/ui/UpgradeItem.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLibrary.h"
#include "engine/ui/Text.h"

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
    // The second argument asks for inactive children too, so an icon counts even while the part
    // that carries it is switched off.
    std::vector<Engine::Image*> images;
    object.GetComponentsInChildren(images, true);
    // A set folds repeats together: callers can ask whether a picture is there, but not how many
    // images use it.
    std::set<std::string> sprites;
    for (const Engine::Image* image : images)
        if (!image->sprite.empty()) sprites.insert(image->sprite);
    return sprites;
}

// Searches the RectTransforms, inactive ones included, so only interface objects can be found. The
// first match wins when several share a name, and the result is null when none has it.
const Engine::GameObject* Named(Engine::Runtime& runtime, const std::string& name) {
    for (Engine::RectTransform* rect : runtime.FindObjectsOfType<Engine::RectTransform>(true))
        if (rect->GetGameObject().Name() == name) return &rect->GetGameObject();
    return nullptr;
}

// The colour a layered image shows where its largest layer is: the layer's colour times the tint.
Engine::Color Shown(const Engine::Image& image) {
    const Engine::GlyphIcon* icon = image.ResolvedIcon();
    // An image without a layered icon shows its own colour. This return also keeps the next step
    // from dereferencing the end of an empty layer list.
    if (!icon || icon->layers.empty()) return image.color;
    const auto& layer = *std::max_element(icon->layers.begin(), icon->layers.end(),
                                          [](const auto& a, const auto& b) { return a.scale < b.scale; });
    // Alpha is multiplied like the colours, so an opaque layer (1.0) under a half-transparent tint
    // (0.5) counts as 0.5.
    return {layer.color.r * image.color.r, layer.color.g * image.color.g, layer.color.b * image.color.b,
            layer.color.a * image.color.a};
}

// Walks the images of the loaded level, inactive ones included, so a wrong name on a screen that
// has yet to open is caught as well.
TEST(ScreenLooks, EveryPictureTheLevelNamesIsOneTheGameHas) {
    HeadlessGame game;
    game.LoadLevel();
    const auto& library = Engine::SpriteLibrary::Of(game.Runtime());
    size_t named = 0;
    for (const Engine::Image* image : game.Runtime().FindObjectsOfType<Engine::Image>(true)) {
        // An image with no sprite name, or with a texture of its own, is left out of both the
        // check and the count.
        if (image->sprite.empty() || image->texture) continue;
        ++named;
        // A name may lead to a layered icon or to a plain sprite; one of the two is enough.
        EXPECT_TRUE(library.FindIcon(image->sprite) || library.Find(image->sprite))
            << image->GetGameObject().Name() << " names \"" << image->sprite << "\", which the game does not have";
    }
    // Without this the test would pass on a level where the loop found nothing to check. At least
    // 21 images have to name a picture.
    EXPECT_GT(named, 20u);
}

TEST(ScreenLooks, ControlsCarryTheirIcons) {
    HeadlessGame game;
    game.LoadLevel();
    using namespace Content::Icons;
    // The icons listed are the least an object must carry; further ones under it don't fail the
    // case. An empty list, as for the sound switch, checks only that the object exists.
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
        // Inactive images count, so a button's coin, advert and lock can all be asked for at once,
        // even if they take turns on the screen.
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
    // The event is raised directly instead of through a tap, so this test doesn't depend on the
    // button being reachable.
    opener->openRealPanel.Raise();
    game.RunFor(0.1f);
    // Unlike the search for the opener, this one doesn't ask for inactive objects, so the panel
    // has to be opened and given its 0.1 s first. The check for an empty list then keeps the loop
    // below from passing without a row.
    const auto rows = game.Runtime().FindObjectsOfType<UpgradeItem>();
    ASSERT_FALSE(rows.empty());
    size_t locked = 0;
    for (const UpgradeItem* row : rows) {
        const PreparationUpgradeEntity& upgrade = *row->upgradeEntity;
        ASSERT_NE(row->icon.Get(), nullptr);
        EXPECT_EQ(row->icon->sprite, upgrade.Icon()) << upgrade.UpgradeName();
        EXPECT_NE(row->icon->ResolvedIcon(), nullptr) << upgrade.UpgradeName() << ": a picture, not a grey square";
        const Engine::GameObject* lock = nullptr;
        // The lambda returns its list by value, and the range-for keeps that temporary alive for
        // the whole loop. If a row had several lock images, the last would be the one checked.
        for (const Engine::Image* image : [&] {
                 std::vector<Engine::Image*> images;
                 row->GetGameObject().GetComponentsInChildren(images, true);
                 return images;
             }())
            if (image->sprite == Content::Icons::kLock) lock = &image->GetGameObject();
        // The lock has to exist in unlocked rows too; what differs between rows is whether it is
        // active.
        ASSERT_NE(lock, nullptr) << upgrade.UpgradeName();
        const bool showsLock = lock->ActiveInHierarchy();
        // Being maxed out outranks being locked: a finished upgrade shows no lock even if it still
        // reports itself as locked.
        EXPECT_EQ(showsLock, upgrade.Locked() && !upgrade.MaxedOut()) << upgrade.UpgradeName();
        locked += showsLock ? 1 : 0;
    }
    // Together the two bounds ask for at least one row with a lock and one without, so the
    // comparison above has been tried both ways.
    EXPECT_GT(locked, 0u) << "a new player has upgrades still locked";
    EXPECT_LT(locked, rows.size());
}

// An upgrade whose level a test sets.
class LevelOf final : public UpgradeEntity {
public:
    // Public so that a test can write it directly; SetLevel does the same but is protected.
    int32_t level = 0;
    int32_t Level() const override { return level; }
    // Always affordable at a fixed cost, so money has no part in the results; the level, the caps
    // and the prerequisites decide them.
    bool Affordable() const override { return true; }
    int32_t Cost() const override { return 1; }
    // Does nothing, so the level stays what the test made it.
    void BuyUpgrade() override {}

protected:
    void SetLevel(int32_t value) override { level = value; }
};

TEST(ScreenLooks, ALockedUpgradeSaysFromWhichDayOrAfterWhichUpgrade) {
    // The upgrade under test keeps the addresses of this manager and of the mines, so both are
    // declared outside the loop and outlive it.
    ZoneManager zones;
    LevelOf mines;
    mines.upgradeName = "Explosive Mines";
    struct Case {
        const char* what;
        int32_t level, today, minesLevel;
        std::string reason;
    };
    // Capped at 5 up to day 6 and at 10 up to day 12; free after day 12; needs a mine first.
    const std::vector<Case> cases{
        {"below today's cap", 3, 4, 1, ""},
        {"at today's cap", 5, 4, 1, "Available from day 7"},
        {"at the cap on its last day", 5, 6, 1, "Available from day 7"},
        {"at both caps: held until the later one's day is over", 10, 4, 1, "Available from day 13"},
        {"past every cap's day", 12, 13, 1, ""},
        {"free of caps but without its mine", 3, 4, 0, "Needs Explosive Mines"},
        {"capped and without its mine: the day comes first", 5, 4, 0, "Available from day 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new upgrade for each case, so no level or cap carries over. The manager and the mines
        // are shared, and their values are written again before each check.
        LevelOf damage;
        damage.zoneManager = &zones;
        damage.dayLimits = {{6, 5}, {12, 10}};
        // The mines have to be at level 1 at least: the cases with minesLevel 0 fail this, those
        // with 1 meet it.
        damage.prerequisites = {{&mines, 1}};
        damage.limit = 20;
        damage.level = c.level;
        mines.level = c.minesLevel;
        // The day goes into the manager as well as into the call below, so the two agree whichever
        // of them is read.
        zones.Day = c.today;
        EXPECT_EQ(Content::UpgradeRowStatus::Reason(damage, c.today), c.reason);
        // The level text takes no notice of the lock: level 5 reads "Lv 5/20" whether it is held
        // by a cap or not.
        EXPECT_EQ(Content::UpgradeRowStatus::LevelText(damage), "Lv " + std::to_string(c.level) + "/20");
    }
    // With no limit set there is no "/" part, just the level.
    LevelOf endless;
    endless.level = 4;
    EXPECT_EQ(Content::UpgradeRowStatus::LevelText(endless), "Lv 4");
}

// Compares what the rows display with the functions tested on their own above, so this covers the
// link from an upgrade to its row on the screen.
TEST(ScreenLooks, EveryUpgradeRowShowsItsLevelAndWhyItIsLocked) {
    HeadlessGame game;
    game.LoadLevel();
    auto* opener = game.Runtime().FindObjectOfType<BaseUpgradesButton>(true);
    ASSERT_NE(opener, nullptr);
    opener->openRealPanel.Raise();
    game.RunFor(0.1f);
    // Read from the running game, so the expected reasons are worked out for the same day as the
    // rows.
    const int32_t today = game.Assets().zoneManager.Day;
    size_t explained = 0;
    for (const UpgradeItem* row : game.Runtime().FindObjectsOfType<UpgradeItem>()) {
        const PreparationUpgradeEntity& upgrade = *row->upgradeEntity;
        const auto* status = row->GetGameObject().GetComponent<Content::UpgradeRowStatus>();
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->level->text, Content::UpgradeRowStatus::LevelText(upgrade));
        const std::string reason = Content::UpgradeRowStatus::Reason(upgrade, today);
        // One text field serves two purposes: it holds the reason while there is one and the
        // upgrade's own description otherwise.
        EXPECT_EQ(row->description->text, reason.empty() ? upgrade.Description() : reason) << upgrade.UpgradeName();
        // For a new player each lock counted here must be explained by a day. A missing
        // prerequisite would read "Needs ..." and fail, although the comparison above would accept
        // it.
        if (upgrade.Locked() && !upgrade.MaxedOut()) {
            EXPECT_TRUE(row->description->text.starts_with("Available from day ")) << upgrade.UpgradeName();
            ++explained;
        }
    }
    EXPECT_GT(explained, 0u) << "a new player has upgrades still locked";
}

// A tap at the middle of `object` through the real pointer.
void Tap(HeadlessGame& game, const Engine::GameObject& object) {
    // Corners 0 and 2 lie diagonally opposite, so their average is the middle: (100, 200) and
    // (300, 260) give (200, 230).
    const auto corners = object.GetComponent<Engine::RectTransform>()->GetWorldCorners();
    Engine::Input& input = Engine::Input::Of(game.Runtime());
    input.MoveMouse({(corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f});
    input.PressKey(Engine::KeyCode::Mouse0);
    // Press and release each get a frame of their own. Released in the same frame, the press might
    // never be seen as held, and without the second frame the caller would look before the release
    // had been handled.
    game.RunFor(1.0f / 60.0f);
    input.ReleaseKey(Engine::KeyCode::Mouse0);
    game.RunFor(1.0f / 60.0f);
}

TEST(ScreenLooks, TheOpenTabOfTheUpgradesPanelStandsOut) {
    HeadlessGame game;
    game.LoadLevel();
    const Engine::GameObject* opener = Named(game.Runtime(), "UpgradesButton");
    const Engine::GameObject* baseTab = Named(game.Runtime(), "BaseTab");
    const Engine::GameObject* commanderTab = Named(game.Runtime(), "CommanderTab");
    // All three are looked up once, before the panel opens, and reused to the end; the search
    // includes inactive objects, so the tabs are found while still hidden.
    ASSERT_TRUE(opener && baseTab && commanderTab);
    const auto fill = [](const Engine::GameObject* tab) { return tab->GetComponent<Engine::Image>()->color; };
    using Look = Content::UpgradePanelLook;
    game.RunFor(0.5f);  // the level's first frames: the panel hides until asked for
    Tap(game, *opener);
    game.RunFor(1.0f);  // the panel in place
    ASSERT_TRUE(baseTab->ActiveInHierarchy());
    EXPECT_EQ(fill(baseTab), Look::tab);
    EXPECT_EQ(fill(commanderTab), Look::idleTab);
    // The commander tab is left open on purpose for the second half: only then does reopening on
    // the base list show a return rather than an unchanged state.
    Tap(game, *commanderTab);
    EXPECT_EQ(fill(commanderTab), Look::tab);
    EXPECT_EQ(fill(baseTab), Look::idleTab);
    // Closed and opened again, the panel is back on its base list, and its tab says so.
    const auto* panel = Named(game.Runtime(), "UpgradesPanel")->GetComponent<UIElement>();
    // The panel's own close button, beside its tabs.
    Tap(game, baseTab->GetTransform().Parent()->Find("Close")->GetGameObject());
    game.RunFor(1.0f);
    // The panel must really have closed, or the next tap on the opener would not be a reopening.
    ASSERT_TRUE(panel->Hidden());
    Tap(game, *opener);
    game.RunFor(1.0f);
    ASSERT_FALSE(panel->Hidden());
    EXPECT_EQ(fill(baseTab), Look::tab);
    // The lists are checked apart from the tab colours, since a tab could be lit while the other
    // list was showing.
    EXPECT_FALSE(Named(game.Runtime(), "BaseUpgrades")->GetComponent<UIElement>()->Hidden());
    EXPECT_TRUE(Named(game.Runtime(), "CommanderUpgrades")->GetComponent<UIElement>()->Hidden());
}

TEST(ScreenLooks, AnUnaffordablePurchaseThatAnAdvertBuysSaysItIsFree) {
    SaveData record;
    record.Money = 0;
    HeadlessGame game{record};
    game.LoadLevel();
    // Sets the state directly, so the button is seen as in a running wave without one being
    // played.
    game.Assets().battle->waveState->SetValue(WaveController::WaveState::STARTED);
    game.RunFor(0.1f);
    const Engine::GameObject* fireRate = Named(game.Runtime(), "FireRate");
    ASSERT_NE(fireRate, nullptr);
    const auto textOf = [&](const char* name) {
        for (const Engine::Text* text : [&] {
                 std::vector<Engine::Text*> texts;
                 fireRate->GetComponentsInChildren(texts, true);
                 return texts;
             }())
            if (text->GetGameObject().Name() == name) return text->text;
        return std::string{"(none)"};
    };
    EXPECT_EQ(textOf("CostText"), "FREE") << "the advert buys the level; the money is not what it costs";
    EXPECT_EQ(textOf("Caption"), "FIRE RATE") << "the readout over the button names what it counts";
    // The same button with money enough: after a few frames the label has to give up the advert's
    // wording, which shows that it follows the money.
    game.Assets().saveData.AddMoney(1'000'000);
    game.RunFor(0.1f);
    EXPECT_NE(textOf("CostText"), "FREE");
}

TEST(ScreenLooks, TheZoneMapTellsZonesPassedAheadAndLockedApart) {
    SaveData record;
    record.WaveLevel = 45;  // the last day of the third zone
    HeadlessGame game{record};
    game.LoadLevel();
    // Zone counts from 1 while the nodes' index counts from 0, so zone 3 is the node with index 2.
    ASSERT_EQ(game.Assets().zoneManager.Zone, 3);
    auto* map = game.Runtime().FindObjectOfType<ZoneMapController>(true);
    ASSERT_NE(map, nullptr);
    // Opened as for a zone just passed, so zone 3 already counts as reached and zone 4, index 3,
    // is the one ahead. From index 4 on the zones are locked.
    map->OpenMapForZonePass();
    game.RunFor(0.1f);

    auto looks = game.Runtime().FindObjectsOfType<ZoneNodeLook>();
    // Sorted by index, so failures are reported in the order of the zones.
    std::sort(looks.begin(), looks.end(), [](const auto* a, const auto* b) { return a->index < b->index; });
    ASSERT_EQ(looks.size(), game.Assets().zoneManager.zoneLengths.size());
    for (const ZoneNodeLook* look : looks) {
        const auto state = ZoneNodeLook::StateOf(look->index, game.Assets().zoneManager);
        const auto expected = look->index <= 2   ? ZoneNodeLook::State::Reached
                              : look->index == 3 ? ZoneNodeLook::State::Ahead
                                                 : ZoneNodeLook::State::Locked;
        EXPECT_EQ(state, expected) << "zone " << look->index + 1;
        const bool locked = expected == ZoneNodeLook::State::Locked;
        // The parts are held against the expected state, not the computed one, so a wrong StateOf
        // can't hide a wrong picture. Lock and number exclude each other, the pin marks only the
        // zone ahead, and that zone shares its node colour with the reached ones.
        EXPECT_EQ(look->lock->ActiveInHierarchy(), locked) << "zone " << look->index + 1;
        EXPECT_EQ(look->number->ActiveInHierarchy(), !locked) << "zone " << look->index + 1;
        EXPECT_EQ(look->pin->ActiveInHierarchy(), expected == ZoneNodeLook::State::Ahead) << "zone " << look->index + 1;
        EXPECT_EQ(look->node->color, locked ? look->lockedColor : look->reachedColor) << "zone " << look->index + 1;
    }

    // The zones passed before are marked cleared at once: the tick stands out from its disc.
    const auto& zones = map->zones;
    // Only indices 0 and 1 are looked at: zone 3 is the one being passed as the map opens, so it
    // isn't among those cleared before.
    for (size_t i = 0; i < 2; ++i) {
        const Engine::Transform& sign = *zones[i]->cleanSign;
        // The sign object itself carries the disc, and its first child carries the tick.
        const auto* disc = sign.GetGameObject().GetComponent<Engine::Image>();
        const auto* tick = sign.Children().front()->GetGameObject().GetComponent<Engine::Image>();
        ASSERT_TRUE(disc && tick);
        const Engine::Color discColor = Shown(*disc), tickColor = Shown(*tick);
        // Both must be opaque, because the colour distance below leaves alpha out.
        EXPECT_FLOAT_EQ(discColor.a, 1.0f) << "zone " << i + 1;
        EXPECT_FLOAT_EQ(tickColor.a, 1.0f) << "zone " << i + 1;
        // Sums the differences of the three channels. A white tick (1, 1, 1) on a disc of (0.2,
        // 0.7, 0.3) gives 0.8 + 0.3 + 0.7 = 1.8 and passes; on a disc of (0.9, 0.9, 0.9) it gives
        // 0.3 and fails.
        EXPECT_GT(std::abs(discColor.r - tickColor.r) + std::abs(discColor.g - tickColor.g) + std::abs(discColor.b - tickColor.b),
                  0.5f)
            << "zone " << i + 1 << ": the tick would vanish into its disc";
    }
}

}  // namespace
