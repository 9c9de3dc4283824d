/*
 * Turns the command line of tolvane into an Options value, or into one error sentence for the
 * user. ParseCommandLine reads the arguments from left to right, checks each value as it meets it,
 * and tests combinations of options once all are known. It returns at the first problem, leaving
 * the options read so far in the result, so a caller must look at `error` before using them. Usage
 * builds the matching help text, which also feeds the manual page.
 */
#include "app/tolvane/CommandLine.h"

#include "content/AutoplayProfile.h"

#include <charconv>
#include <cmath>

namespace App {
namespace {

// Gives a number only when the whole text is one. "12" gives 12, while "12x" stops at the x, short
// of the end, and gives nothing. Empty text, a leading space or plus sign, and a value too large
// for T give nothing as well.
template <class T>
std::optional<T> ParseNumber(const std::string& text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [at, failure] = std::from_chars(text.data(), end, value);
    if (failure != std::errc{} || at != end) return std::nullopt;
    return value;
}

}  // namespace

// The layout is read by the manual page writer as well as by people. The first line becomes the
// synopsis, a line indented by two spaces starts an entry, and deeper lines carry that entry on.
// An option too long for its column, such as --safe-area, stands alone and is still an entry
// because a deeper line follows it.
std::string Usage() {
    std::string profiles;
    // Profiles come from the content table, so a new one shows up in the help by itself. The deep
    // indent keeps these lines inside the --profile entry, and the "name: about" form makes the
    // manual page put each on its own line, provided the name has no space.
    for (const Content::AutoplayProfile& profile : Content::AutoplayProfiles())
        profiles += "                     " + std::string(profile.name) + ": " + std::string(profile.about) + "\n";
    return "usage: tolvane [options]\n"
           "\n"
           "  --headless         run without a window or sound, as fast as the CPU allows\n"
           "  --frames N         stop after N frames (headless frames are 1/60 s)\n"
           "  --seconds S        stop after S seconds of play\n"
           "  --data-dir DIR     keep the save file and settings in DIR instead of the per-user folder\n"
           "  --seed N           start the random generator from N, to repeat a run exactly\n"
           "  --window WxH       open the window W x H points large (540x960 unless given)\n"
           "  --fullscreen       fill the screen\n"
           "  --safe-area TOP,BOTTOM\n"
           "                     keep TOP points at the top and BOTTOM at the bottom of the window clear,\n"
           "                     as a phone's notch and gesture bar would (drawn over the game)\n"
           "  --screenshot FILE  render --frames frames (1 unless given) without showing a window and\n"
           "                     write the last one to FILE as a PNG picture\n"
           "  --gles             draw through OpenGL ES 3.0, as a phone does (so does TOLVANE_GLES=1)\n"
           "  --ads on|off|unfilled\n"
           "                     adverts of the desktop stand-in for the phone's advert code: shown for\n"
           "                     a few seconds (on, the default), no advert code at all (off), or\n"
           "                     advert code that never has an advert to show (unfilled)\n"
           "  --show-ad interstitial|rewarded|banner\n"
           "                     put that advert on screen at the start, to look at it\n"
           "  --offline          play as if the device had no network\n"
           "  --autoplay         let the built-in player play through the screen, printing its progress\n"
           "                     and a report; exit status 0 when it played its days (or was beaten\n"
           "                     by one), 3 when it gave up on a wave that did not end, 4 when a\n"
           "                     control it needed never became reachable\n"
           "  --days N           with --autoplay: stop after N days\n"
           "  --report FILE      with --autoplay: write every wave fought to FILE as JSON at the end\n"
           "  --profile NAME     with --autoplay: the kind of player it is (careful unless given):\n" +
           profiles +
           "  --help             show this text\n";
}

// An option given twice keeps its last value. --help does not end the reading, so a wrong argument
// after it is still reported as an error.
ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& options = result.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Fetches the value of the current option and moves the loop past it, so it is not read as
        // an option next. At the end of the list it sets the error itself, which is why callers
        // just return `result`.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= arguments.size()) {
                result.error = "option " + argument + " needs a value";
                return std::nullopt;
            }
            // The next argument is taken whatever it looks like: `--data-dir --headless` names a
            // folder called "--headless".
            return arguments[++i];
        };
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--frames") {
            const auto text = value();
            if (!text) return result;
            const auto frames = ParseNumber<int64_t>(*text);
            // Zero passes here, as a run of no frames is allowed; only --screenshot asks for at
            // least one, and that is checked after the loop.
            if (!frames || *frames < 0) {
                result.error = "--frames needs a whole number of frames, 0 or more, not '" + *text + "'";
                return result;
            }
            options.frames = frames;
        } else if (argument == "--seconds") {
            const auto text = value();
            if (!text) return result;
            const auto seconds = ParseNumber<double>(*text);
            // The number parser accepts "inf" and "nan", so both have to be refused by name of
            // their kind: neither is a length of play.
            if (!seconds || !std::isfinite(*seconds) || *seconds < 0) {
                result.error = "--seconds needs a number of seconds, 0 or more, not '" + *text + "'";
                return result;
            }
            options.seconds = seconds;
        } else if (argument == "--data-dir") {
            const auto text = value();
            if (!text) return result;
            if (text->empty()) {
                result.error = "--data-dir needs a folder";
                return result;
            }
            options.dataDirectory = *text;
        } else if (argument == "--seed") {
            const auto text = value();
            if (!text) return result;
            // The unsigned type refuses a minus sign by itself, so "-1" ends in the error without
            // a range check.
            const auto seed = ParseNumber<uint64_t>(*text);
            if (!seed) {
                result.error = "--seed needs a whole number, 0 or more, not '" + *text + "'";
                return result;
            }
            options.seed = seed;
        } else if (argument == "--window") {
            const auto text = value();
            if (!text) return result;
            const size_t x = text->find('x');
            // Splits at the first x: "540x960" gives 540 and 960. In "540x960x2" the second part
            // is "960x2", which is not wholly a number, so the size is refused. Without an x both
            // sides stay empty and reach the same error.
            const auto width = x == std::string::npos ? std::nullopt : ParseNumber<int>(text->substr(0, x));
            const auto height = x == std::string::npos ? std::nullopt : ParseNumber<int>(text->substr(x + 1));
            if (!width || !height || *width < 64 || *height < 64 || *width > 16384 || *height > 16384) {
                result.error = "--window needs a size like 540x960, each side 64 to 16384, not '" + *text + "'";
                return result;
            }
            options.windowWidth = *width;
            options.windowHeight = *height;
        } else if (argument == "--safe-area") {
            const auto text = value();
            if (!text) return result;
            const size_t comma = text->find(',');
            // Split like the window size, at the first comma: "60,40" gives 60 at the top and 40
            // at the bottom. Whether the two fit the window is left until after the loop, since
            // --window may still follow.
            const auto top = comma == std::string::npos ? std::nullopt : ParseNumber<int>(text->substr(0, comma));
            const auto bottom = comma == std::string::npos ? std::nullopt : ParseNumber<int>(text->substr(comma + 1));
            if (!top || !bottom || *top < 0 || *bottom < 0) {
                result.error = "--safe-area needs TOP,BOTTOM in points, like 60,40, each 0 or more, not '" + *text + "'";
                return result;
            }
            options.safeArea = {*top, *bottom};
        } else if (argument == "--autoplay") {
            options.autoplay = true;
        } else if (argument == "--days") {
            const auto text = value();
            if (!text) return result;
            // A count beyond 32 bits, such as 3000000000, fails to parse and gets the same message
            // as a zero.
            const auto days = ParseNumber<int32_t>(*text);
            if (!days || *days < 1) {
                result.error = "--days needs a whole number of days, 1 or more, not '" + *text + "'";
                return result;
            }
            options.days = days;
        } else if (argument == "--report") {
            const auto text = value();
            if (!text) return result;
            if (text->empty()) {
                result.error = "--report needs a file name";
                return result;
            }
            options.report = *text;
        } else if (argument == "--profile") {
            const auto text = value();
            if (!text) return result;
            // Checked against the same table that the help lists, so a stored profile name is one
            // that can be found again.
            if (!Content::FindAutoplayProfile(*text)) {
                result.error = "--profile needs one of " + Content::AutoplayProfileNames() + ", not '" + *text + "'";
                return result;
            }
            options.profile = *text;
        } else if (argument == "--fullscreen") {
            options.fullscreen = true;
        } else if (argument == "--screenshot") {
            const auto text = value();
            if (!text) return result;
            if (text->empty()) {
                result.error = "--screenshot needs a file name";
                return result;
            }
            options.screenshot = *text;
        } else if (argument == "--gles") {
            options.gles = true;
        } else if (argument == "--ads") {
            const auto text = value();
            if (!text) return result;
            if (*text == "on") {
                // "off" and "unfilled" differ: the first means no advert code at all, the second
                // advert code that never has anything to show.
                options.ads = Ads::On;
            } else if (*text == "off") {
                options.ads = Ads::Off;
            } else if (*text == "unfilled") {
                options.ads = Ads::Unfilled;
            } else {
                result.error = "--ads needs on, off or unfilled, not '" + *text + "'";
                return result;
            }
        } else if (argument == "--show-ad") {
            const auto text = value();
            if (!text) return result;
            if (*text == "interstitial") {
                options.showAd = AdPreview::Interstitial;
            } else if (*text == "rewarded") {
                options.showAd = AdPreview::Rewarded;
            } else if (*text == "banner") {
                options.showAd = AdPreview::Banner;
            } else {
                result.error = "--show-ad needs interstitial, rewarded or banner, not '" + *text + "'";
                return result;
            }
        } else if (argument == "--offline") {
            options.offline = true;
        } else {
            result.error = "unknown option '" + argument + "'";
            return result;
        }
    }
    // The checks from here on compare options with each other. They wait for the end of the loop
    // because options may come in any order: `--days 3 --autoplay` is as good as the reverse.
    if (options.screenshot && options.headless) {
        result.error = "--screenshot draws the game and cannot be combined with --headless";
        return result;
    }
    // A safe area of less than half the window leaves no room to lay a screen out.
    if (options.safeArea.top + options.safeArea.bottom > options.windowHeight / 2) {
        // The limit is half the window height, rounded down. At the default height of 960 it is
        // 480, so 60,40 passes with 100 and 300,200 is refused with 500.
        result.error = "--safe-area takes more than half of the window's " + std::to_string(options.windowHeight) +
                       " points: TOP + BOTTOM must be " + std::to_string(options.windowHeight / 2) + " or less";
        return result;
    }
    if (options.gles && options.headless) {
        result.error = "--gles chooses how the game is drawn and cannot be combined with --headless";
        return result;
    }
    // Depends on the final advert setting, so a later `--ads on` lifts the conflict of an earlier
    // `--ads off`.
    if (options.showAd && options.ads == Ads::Off) {
        result.error = "--show-ad needs adverts: it cannot be combined with --ads off";
        return result;
    }
    // --days, --report and --profile only mean something to the built-in player. Refusing them
    // without --autoplay tells the user, where ignoring them would start an ordinary game.
    if (options.days && !options.autoplay) {
        result.error = "--days counts the built-in player's days and needs --autoplay";
        return result;
    }
    if (options.report && !options.autoplay) {
        result.error = "--report records the built-in player's waves and needs --autoplay";
        return result;
    }
    if (options.profile && !options.autoplay) {
        result.error = "--profile chooses the built-in player's kind and needs --autoplay";
        return result;
    }
    // The picture is the last frame rendered, so zero frames would leave nothing to write. Leaving
    // --frames out is fine, as one frame is then drawn.
    if (options.screenshot && options.frames && *options.frames < 1) {
        result.error = "--screenshot needs --frames of 1 or more";
        return result;
    }
    // Reached only when every check has passed, so `error` is still as it was at the start.
    return result;
}

}  // namespace App
