#pragma once
// The game's icons, drawn from the Material Icons font (Apache License 2.0, Debian package
// fonts-material-design-icons-iconfont) through the engine's FreeType text: UI images name them as
// their sprite. Each is one or more glyphs in its own colours; an upgrade's icon is what it buys
// (a castle, a fence, a mine...) with a badge for how (more, stronger, longer, sooner).
//
// Without the font the game still runs: a warning says so once, and every icon becomes a plain
// round mark of its main colour.
//
//     Icons::Register(runtime);                         // once per runtime, before the screens
//     Ui::Fill(object, {1, 1, 1, 1}, Ui::Taps::PassThrough).sprite = Icons::kCoin;

#include "engine/ui/Font.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Runtime;
}

namespace Content::Icons {

// The icons of the screens. Upgrades name theirs in their designer file ("icon"), among Names().
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kTools = "tools";
inline constexpr const char* kSettings = "settings";
inline constexpr const char* kAdvert = "advert";
inline constexpr const char* kLock = "lock";
inline constexpr const char* kSoundOn = "sound_on";
inline constexpr const char* kSoundOff = "sound_off";
inline constexpr const char* kHaptics = "haptics";
inline constexpr const char* kHapticsOff = "haptics_off";
inline constexpr const char* kCheck = "check";
inline constexpr const char* kHere = "here";
// The zone map's: a node (a white disc, tinted by its image), the ring a cleared node sends out,
// its cleared mark, a zone's zombies, and the trees and hills of the land between the zones.
inline constexpr const char* kDisc = "disc";
inline constexpr const char* kRing = "ring";
inline constexpr const char* kClearedDisc = "cleared_disc";
inline constexpr const char* kZombies = "zombies";
inline constexpr const char* kTrees = "trees";
inline constexpr const char* kHills = "hills";
inline constexpr const char* kClose = "close";
inline constexpr const char* kMolotov = "molotov";   // also the molotov's unlock upgrade
inline constexpr const char* kWaiting = "waiting";   // turns while something loads
inline constexpr const char* kTimer = "timer";       // time left of something that runs (a boost)
inline constexpr const char* kNotice = "notice";     // a badge: something to do here
inline constexpr const char* kNoNetwork = "no_network";

// Every icon the set holds, screens' and upgrades' alike.
std::vector<std::string> Names();

// Registers every icon in the runtime's sprite library, drawn from `font`. Without a font (null)
// each icon is a plain round mark of its main colour, and a warning line gives `missingReason`.
void Register(Engine::Runtime& runtime, std::shared_ptr<Engine::Font> font, const std::string& missingReason);
// The same with the game's icon font (Engine::FontLibrary: the packaged data's, else the system's).
void Register(Engine::Runtime& runtime);

}  // namespace Content::Icons
