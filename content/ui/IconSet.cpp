/*
 * Turns a table of icons, each a sprite name with one or more coloured font glyphs laid over one
 * another, into entries of the runtime's sprite library. Definitions() builds the table anew on
 * each call: Names() reads just the names from it, with no need of a runtime or a font, while
 * Register() edits and empties its own copy. The shorter Register() looks up the font and hands
 * over to the longer one. There an entry becomes a glyph icon, or, when there is no font or it has
 * none of the entry's glyphs, a small round texture in the colour of its largest layer, so no name
 * is left unregistered.
 */
#include "content/ui/IconSet.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/Texture.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/GlyphIcon.h"
#include "engine/ui/SpriteLibrary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Content::Icons {
namespace {

using Engine::Color;
using Layer = Engine::GlyphIcon::Layer;

// Code points of the Material Icons font, by the icon's name in that font.
namespace Glyph {
// The inner namespace keeps code points apart from icon names spelled the same: Glyph::kLock is a
// character, while a plain kLock in the table below is the string "lock".
constexpr char32_t kCircle = 0xe3a6;           // brightness_1
constexpr char32_t kMoney = 0xe263;            // monetization_on
constexpr char32_t kHandyman = 0xf10b;
constexpr char32_t kGear = 0xe8b8;             // settings
constexpr char32_t kVideo = 0xf06a;            // smart_display
constexpr char32_t kLock = 0xe897;
constexpr char32_t kVolumeUp = 0xe050;
constexpr char32_t kVolumeOff = 0xe04f;
constexpr char32_t kVibration = 0xe62d;
constexpr char32_t kMobileOff = 0xe201;
constexpr char32_t kCastle = 0xeab1;
constexpr char32_t kFence = 0xf1f6;
constexpr char32_t kHeart = 0xe87d;            // favorite
constexpr char32_t kAdd = 0xe145;
constexpr char32_t kFlame = 0xef55;            // local_fire_department
constexpr char32_t kSnowflake = 0xeb3b;        // ac_unit
constexpr char32_t kBolt = 0xea0b;
constexpr char32_t kTimer = 0xe425;
constexpr char32_t kHourglass = 0xea5c;        // hourglass_bottom
constexpr char32_t kCrosshair = 0xe55c;        // my_location
constexpr char32_t kMedal = 0xea3f;            // military_tech
constexpr char32_t kPerson = 0xe7fd;
constexpr char32_t kDoubleUp = 0xeacf;         // keyboard_double_arrow_up
constexpr char32_t kBottleBody = 0xe1a4;       // battery_full: a bottle's body and neck
// The same code point as kTimer, so the "timer" icon and the badge of "frost_mine_duration" show
// one glyph; changing one constant does not change the other.
constexpr char32_t kStopwatch = 0xe425;        // timer
constexpr char32_t kCheck = 0xe5ca;
constexpr char32_t kVirus = 0xf221;            // coronavirus
constexpr char32_t kPin = 0xe0c8;              // location_on
constexpr char32_t kClose = 0xe5cd;
constexpr char32_t kRing = 0xe836;             // radio_button_unchecked
constexpr char32_t kForest = 0xea99;
constexpr char32_t kHills = 0xe564;            // terrain
constexpr char32_t kTurning = 0xe863;          // autorenew
constexpr char32_t kExclamation = 0xe645;      // priority_high
constexpr char32_t kWifiOff = 0xe648;
}  // namespace Glyph

// Channels run from 0 to 1; PlainMark() turns them into bytes, so 0.8 becomes 204.
constexpr Color kGold{1.0f, 0.8f, 0.15f, 1.0f};
constexpr Color kDarkGold{0.72f, 0.48f, 0.05f, 1.0f};
constexpr Color kSteel{0.78f, 0.82f, 0.88f, 1.0f};
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kStone{0.72f, 0.74f, 0.8f, 1.0f};
constexpr Color kWood{0.78f, 0.55f, 0.3f, 1.0f};
constexpr Color kRed{0.93f, 0.25f, 0.25f, 1.0f};
constexpr Color kGreen{0.35f, 0.85f, 0.4f, 1.0f};
constexpr Color kFire{1.0f, 0.55f, 0.12f, 1.0f};
constexpr Color kIce{0.6f, 0.88f, 1.0f, 1.0f};
constexpr Color kMineCase{0.2f, 0.22f, 0.2f, 1.0f};
constexpr Color kGlass{0.45f, 0.75f, 0.4f, 1.0f};
constexpr Color kRag{0.92f, 0.86f, 0.72f, 1.0f};
constexpr Color kGlassShine{0.75f, 0.95f, 0.7f, 1.0f};
constexpr Color kArmy{0.55f, 0.75f, 0.45f, 1.0f};
// Lies behind every badge's sign and behind the zombies' glyph too, so a change here alters both.
constexpr Color kBadge{0.1f, 0.12f, 0.16f, 1.0f};
constexpr Color kAdvertRed{1.0f, 0.3f, 0.3f, 1.0f};
constexpr Color kCleared{0.22f, 0.72f, 0.32f, 1.0f};

// One row of the table: the sprite name that UI images ask for and the glyphs that make up its
// picture.
struct Definition {
    std::string name;
    // From back to front: a disc has to come before the sign that stands on it, or it would cover
    // the sign.
    std::vector<Layer> layers;
};

// One glyph in one colour, at full size and centred unless told otherwise. Offsets grow to the
// right and upwards, as the badge's lower right corner at (0.3, -0.3) shows.
Layer Whole(char32_t code, Color color, float scale = 1.0f, glm::vec2 offset = {0.0f, 0.0f}) {
    return {.code = code, .color = color, .scale = scale, .offset = offset};
}

// A main picture with a small round badge in its lower right corner that says how it changes.
std::vector<Layer> WithBadge(std::vector<Layer> main, char32_t badge, Color color) {
    constexpr glm::vec2 corner{0.3f, -0.3f};
    // The dark disc goes in before the sign, and at 0.52 against 0.36 it leaves a rim that parts
    // the sign from the picture beneath. It also stays smaller than the largest layer of each
    // picture given a badge here (the least is the molotov's 0.62), so MainColor() still picks the
    // picture's colour and not the badge's.
    main.push_back(Whole(Glyph::kCircle, kBadge, 0.52f, corner));
    main.push_back(Whole(badge, color, 0.36f, corner));
    return main;
}

// A mine: a dark round case with its charge's mark on it.
std::vector<Layer> Mine(char32_t mark, Color color) {
    // The case is the larger layer, so without the font a mine's plain mark has the dark colour of
    // the case, the same for the explosive and the frost mine.
    return {Whole(Glyph::kCircle, kMineCase, 0.92f), Whole(mark, color, 0.58f)};
}

// The names are a contract: the constants in the header and the upgrades' designer file ask for
// icons by these strings, so a renamed row has to be renamed there as well. Rows may be changed by
// the caller, since each call returns a fresh table.
std::vector<Definition> Definitions() {
    // Pictures used by several rows are made once; WithBadge() takes its list by value, so each
    // row adds its badge to its own copy.
    const std::vector<Layer> explosiveMine = Mine(Glyph::kFlame, kFire);
    const std::vector<Layer> frostMine = Mine(Glyph::kSnowflake, kIce);
    // A bottle alone, a round belly under a narrow neck stoppered with a burning rag: no glass beside
    // it to read as a drink, and a neck that a candle lacks.
    const std::vector<Layer> molotov{Whole(Glyph::kBottleBody, kGlass, 0.62f, {0.0f, 0.08f}),
                                     Whole(Glyph::kCircle, kGlass, 0.62f, {0.0f, -0.2f}),
                                     Whole(Glyph::kCircle, kGlassShine, 0.16f, {-0.1f, -0.14f}),
                                     Whole(Glyph::kCircle, kRag, 0.2f, {0.0f, 0.22f}),
                                     Whole(Glyph::kFlame, kFire, 0.44f, {0.02f, 0.4f})};
    const std::vector<Layer> turret{Whole(Glyph::kCrosshair, kSteel)};
    return {
        // The screens'.
        {kCoin, {Whole(Glyph::kCircle, kDarkGold), Whole(Glyph::kMoney, kGold, 0.96f)}},
        {kTools, {Whole(Glyph::kHandyman, kSteel)}},
        {kSettings, {Whole(Glyph::kGear, kWhite)}},
        {kAdvert, {Whole(Glyph::kVideo, kWhite)}},
        {kLock, {Whole(Glyph::kLock, kWhite)}},
        {kSoundOn, {Whole(Glyph::kVolumeUp, kWhite)}},
        {kSoundOff, {Whole(Glyph::kVolumeOff, kWhite)}},
        {kHaptics, {Whole(Glyph::kVibration, kWhite)}},
        {kHapticsOff, {Whole(Glyph::kMobileOff, kWhite)}},
        {kCheck, {Whole(Glyph::kCheck, kWhite)}},
        {kHere, {Whole(Glyph::kPin, kAdvertRed)}},
        {kDisc, {Whole(Glyph::kCircle, kWhite)}},
        {kRing, {Whole(Glyph::kRing, kWhite)}},
        {kClearedDisc, {Whole(Glyph::kCircle, kCleared)}},
        {kZombies, {Whole(Glyph::kCircle, kBadge), Whole(Glyph::kVirus, kGreen, 0.72f)}},
        {kTrees, {Whole(Glyph::kForest, kWhite)}},
        {kWaiting, {Whole(Glyph::kTurning, kGold)}},
        {kTimer, {Whole(Glyph::kStopwatch, kWhite)}},
        {kNotice, {Whole(Glyph::kCircle, kRed), Whole(Glyph::kExclamation, kWhite, 0.62f)}},
        {kNoNetwork, {Whole(Glyph::kWifiOff, kSteel)}},
        {kHills, {Whole(Glyph::kHills, kWhite)}},
        {kClose, {Whole(Glyph::kClose, kWhite)}},
        // The upgrades': what they buy, and how.
        {"tower_health", WithBadge({Whole(Glyph::kCastle, kStone)}, Glyph::kHeart, kRed)},
        {"barrier_health", WithBadge({Whole(Glyph::kFence, kWood)}, Glyph::kHeart, kRed)},
        {"explosive_mine", WithBadge(explosiveMine, Glyph::kAdd, kGreen)},
        {"explosive_mine_damage", WithBadge(explosiveMine, Glyph::kBolt, kGold)},
        {"frost_mine", WithBadge(frostMine, Glyph::kAdd, kGreen)},
        {"frost_mine_duration", WithBadge(frostMine, Glyph::kTimer, kIce)},
        {"molotov", molotov},
        {"molotov_damage", WithBadge(molotov, Glyph::kBolt, kGold)},
        {"molotov_cooldown", WithBadge(molotov, Glyph::kHourglass, kIce)},
        {"turret", WithBadge(turret, Glyph::kAdd, kGreen)},
        {"turret_damage", WithBadge(turret, Glyph::kBolt, kGold)},
        {"commander_damage", WithBadge({Whole(Glyph::kMedal, kGold)}, Glyph::kBolt, kGold)},
        {"soldier_level", WithBadge({Whole(Glyph::kPerson, kArmy)}, Glyph::kDoubleUp, kGold)},
    };
}

// A round mark of `color` with a soft edge: what an icon is without its font.
std::shared_ptr<Engine::Texture> PlainMark(Color color) {
    // Pixels along each side; the whole picture takes 32 * 32 * 4 = 4096 bytes.
    constexpr int kSize = 32;
    std::vector<uint8_t> rgba(static_cast<size_t>(kSize * kSize * 4));
    // Clamped before the cast, because a byte would wrap: 1.2 would give 306 and end up as 50.
    // Rounding makes 0.55 (140.25) into 140.
    const auto channel = [](float value) { return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f)); };
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // The pixel's centre on a scale from -1 to 1 across the picture: column 0 is at
            // -0.96875 and column 31 at 0.96875, so the mark is exactly centred.
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
            // How far the pixel lies inside a circle of radius 0.9, in pixels (one unit is 16 of
            // them), cut to 0..1. Alpha therefore climbs from 0 at distance 0.9 to full at 0.8375,
            // a rim one pixel wide, and the corners, about 1.37 away, come out clear.
            const float edge = std::clamp((0.9f - std::sqrt(dx * dx + dy * dy)) * kSize * 0.5f, 0.0f, 1.0f);
            uint8_t* pixel = &rgba[static_cast<size_t>((y * kSize + x) * 4)];
            // The colour is written even where the pixel is clear; alpha alone carries the shape.
            pixel[0] = channel(color.r);
            pixel[1] = channel(color.g);
            pixel[2] = channel(color.b);
            pixel[3] = channel(color.a * edge);
        }
    return Engine::Texture::Create(kSize, kSize, std::move(rgba));
}

// The colour an icon reads as: its largest layer's.
Color MainColor(const std::vector<Layer>& layers) {
    // Of equally large layers the first one wins. The coin's disc (1.0) beats its money sign
    // (0.96), so its plain mark is dark gold.
    const auto largest = std::max_element(layers.begin(), layers.end(),
                                          [](const Layer& a, const Layer& b) { return a.scale < b.scale; });
    // An entry without layers has no largest one to read, so it counts as white.
    return largest == layers.end() ? kWhite : largest->color;
}

}  // namespace

// In the table's order. The list is the same whether or not a font was found, since missing glyphs
// change an icon's picture and not its name.
std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const Definition& definition : Definitions()) names.push_back(definition.name);
    return names;
}

// The reason is used only when the font is null; otherwise it may be empty.
void Register(Engine::Runtime& runtime, std::shared_ptr<Engine::Font> font, const std::string& missingReason) {
    Engine::SpriteLibrary& library = Engine::SpriteLibrary::Of(runtime);
    if (!font)
        runtime.GetLogger().Write(Engine::LogLevel::Warning, nullptr,
                                  "No icon font: " + missingReason + "; icons are drawn as plain marks");
    for (Definition& definition : Definitions()) {
        // Taken before layers are dropped or moved away, so that an icon which loses its largest
        // glyph, or all of them, still falls back to its intended colour.
        const Color main = MainColor(definition.layers);
        // Another version of the font may lack a glyph: that layer is left out, rather than drawn
        // as the font's replacement box.
        const size_t before = definition.layers.size();
        // Only with a font: without one the layers stay as they are and the test for a null font
        // below decides.
        if (font)
            std::erase_if(definition.layers, [&font](const Layer& layer) { return !font->HasGlyph(layer.code); });
        // One line for an icon however many of its glyphs are missing. The layers left are still
        // drawn: a coin without its money sign is a dark gold disc.
        if (font && definition.layers.size() != before)
            runtime.GetLogger().Write(Engine::LogLevel::Warning, nullptr,
                                      "The icon font lacks a glyph of the icon \"" + definition.name + "\"");
        // An icon with no glyph left would be invisible, so it is treated like one without a font.
        if (!font || definition.layers.empty()) {
            library.Add(definition.name, PlainMark(main));
            continue;
        }
        // The font is copied because later icons need it again; the layers can be moved, as this
        // row is not read afterwards.
        library.AddIcon(definition.name, Engine::GlyphIcon{.font = font, .layers = std::move(definition.layers)});
    }
}

void Register(Engine::Runtime& runtime) {
    std::string reason;
    // The lookup may come back null, with its explanation in the string; that is passed on for the
    // warning rather than handled here.
    std::shared_ptr<Engine::Font> font = Engine::FontLibrary::Of(runtime).IconFont(&reason);
    Register(runtime, std::move(font), reason);
}

}  // namespace Content::Icons
