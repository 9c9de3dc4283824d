#pragma once
// The options of the `tolvane` executable.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace App {

// What the desktop advert host does (--ads).
enum class Ads { On, Off, Unfilled };
// An advert put on screen at the start (--show-ad), to look at the overlay.
enum class AdPreview { Interstitial, Rewarded, Banner };
// The edges a phone's notch and gesture bar would take (--safe-area TOP,BOTTOM), in window points.
struct SafeAreaInsets {
    int top = 0;
    int bottom = 0;
};

struct Options {
    bool headless = false;
    bool help = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds;
    std::optional<std::filesystem::path> dataDirectory;
    std::optional<uint64_t> seed;
    int windowWidth = 540;   // --window WxH, in points
    int windowHeight = 960;
    bool fullscreen = false;
    SafeAreaInsets safeArea;
    std::optional<std::filesystem::path> screenshot;  // --screenshot FILE: a PNG after --frames frames
    bool gles = false;  // --gles: draw through OpenGL ES 3.0, as on a phone
    Ads ads = Ads::On;
    std::optional<AdPreview> showAd;
    bool offline = false;  // --offline: the network is unreachable
    bool autoplay = false;         // --autoplay: the built-in player plays
    std::optional<int32_t> days;   // --days N: the built-in player stops after N days
    std::optional<std::filesystem::path> report;  // --report FILE: the built-in player's waves as JSON
    std::optional<std::string> profile;  // --profile NAME: the kind of player the built-in one is
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string Usage();

}  // namespace App
