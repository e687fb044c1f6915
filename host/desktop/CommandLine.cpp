/*
 * Turns argv into one Options value, or into no value and a one-line reason. parseCommandLine
 * walks the arguments once from left to right, stops at the first bad one, and only after the walk
 * checks which options may stand together, so their order on the line does not matter to those
 * checks. Numbers go through parseLong, which wants the whole argument to be a decimal number.
 * Nothing here acts on an option, and usage only builds the help text.
 */
#include "host/desktop/CommandLine.h"

#include <cerrno>
#include <cstdlib>

namespace desktop {

namespace {
// Writes out only on success, so the caller's value survives a failure. strtol leaves end at the
// first character it cannot use: "12" ends on the terminator and gives 12, while "12x" stops at
// the x and is refused. A number outside the range of long sets errno and is refused too.
bool parseLong(const std::string& text, long& out) {
    // strtol converts nothing in an empty string and leaves end on the terminator, which the test
    // below would take for a good 0.
    if (text.empty()) return false;
    // strtol sets errno on overflow but does not clear it on success, so an older error would make
    // a good number fail.
    errno = 0;
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0') return false;
    out = v;
    return true;
}
}  // namespace

// program may be null, as argv[0] can be when argc is 0; a fixed name is used then. The option
// list is written by hand, so an option added to or changed in parseCommandLine has to be changed
// here as well.
std::string usage(const char* program) {
    std::string p = program ? program : "cobblewick";
    return "Usage: " + p + " [options]\n"
           "Cobblewick: twelve floors of riddles, B12 down to B1.\n"
           "\n"
           "  --help                    show this help and exit\n"
           "  --version                 show the version and exit\n"
           "  --data-dir DIR            keep the player's data (progress, coins) in DIR\n"
           "  --resource-dir DIR        read the game's data from DIR (the folder holding res/)\n"
           "  --platform android|desktop  behave as on that host (default desktop)\n"
           "  --headless                run without a window (needs --script or --monkey)\n"
           "  --script FILE             run an automation script, exit 0 when it passes\n"
           "  --monkey STEPS            play STEPS random taps, drags, typing and keys\n"
           "  --monkey-hostile          the monkey also sends host reports the game never asked for\n"
           "  --seed N                  seed the game's random draws\n"
           "  --check-content           check the shipped riddles, stories and pictures, then exit\n"
           "  --new-game                start over; the old progress is moved aside (never deleted)\n"
           "  --stats                   print the play record's summary per floor and exit\n"
           "  --export-record FILE      write the play record for a playtest to FILE (- for standard\n"
           "                            output): no names, no folders, no dates; then exit\n"
           "  --fullscreen              start in full screen (F11 or Alt+Enter toggles it)\n"
           "  --ads off|stand-in        full-screen ads: none (default) or the labelled stand-in\n"
           "  --verbose                 print the debug lines of the log too\n"
           "\n"
           "Progress (tables, coins, give-ups) lives in $XDG_DATA_HOME/cobblewick/ (by default\n"
           "~/.local/share/cobblewick/) or the --data-dir folder. The window's place and size,\n"
           "full screen and the sound levels are kept there in desktop.json. The host's settings\n"
           "come from res/HostSettings.json, overridden by host-settings.json in that folder:\n"
           "rewardVideoAvailable, rewardVideoSeconds, fullScreenAds (off|stand-in),\n"
           "interstitialCloseDelay, shareUrl, reviewUrl, otherAppsUrl, nativeAdSeconds,\n"
           "nativeAdUrl (see the README for each).\n"
           "\n"
           "Keys: Enter submits the text box or presses a panel's default button;\n"
           "Escape cancels a panel or skips a story read before; Space goes on in a\n"
           "story; Left/Right turn the hint book's pages; F11 or\n"
           "Alt+Enter toggles full screen; F2/F3 music down/up, F4/F5 effects down/up,\n"
           "F12 mute; in a text box F7 katakana, F8 the built-in kana input on/off.\n";
}

// error must point to a string: each failing path writes through it, and success leaves it
// untouched. A repeated option sets its field again, so the last value wins. --help and --version
// do not end the walk, so an unknown option after them still fails.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string* error) {
    Options o;
    // Takes the next argument as the value and moves the loop's own i past it, so the loop does
    // not read the value as an option. For "--seed" at the end of the line, i + 1 equals argc and
    // the call fails.
    auto need = [&](int& i, const std::string& name, std::string& value) -> bool {
        if (i + 1 >= argc) {
            *error = name + " needs a value";
            return false;
        }
        value = argv[++i];
        return true;
    };
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        std::string value;
        if (arg == "--help" || arg == "-h") {
            o.help = true;
        } else if (arg == "--version") {
            o.version = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--check-content") {
            o.checkContent = true;
        } else if (arg == "--new-game") {
            o.newGame = true;
        } else if (arg == "--stats") {
            o.stats = true;
        } else if (arg == "--export-record") {
            if (!need(i, arg, value)) return std::nullopt;
            // An empty argument still counts as a value for need, so it is refused here. "-"
            // passes like any other name.
            if (value.empty()) {
                *error = "--export-record needs a file name";
                return std::nullopt;
            }
            o.exportRecord = value;
        } else if (arg == "--fullscreen") {
            o.fullscreen = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--ads") {
            if (!need(i, arg, value)) return std::nullopt;
            if (value != "off" && value != "stand-in") {
                *error = "--ads takes off or stand-in, not " + value;
                return std::nullopt;
            }
            o.ads = value;
        } else if (arg == "--data-dir") {
            if (!need(i, arg, value)) return std::nullopt;
            if (value.empty()) {
                *error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = value;
        } else if (arg == "--resource-dir") {
            if (!need(i, arg, value)) return std::nullopt;
            if (value.empty()) {
                *error = "--resource-dir needs a folder";
                return std::nullopt;
            }
            o.resourceDir = value;
        } else if (arg == "--platform") {
            if (!need(i, arg, value)) return std::nullopt;
            if (value == "android") {
                o.android = true;
            } else if (value == "desktop") {
                o.android = false;
            } else {
                *error = "--platform takes android or desktop, not " + value;
                return std::nullopt;
            }
        } else if (arg == "--script") {
            if (!need(i, arg, value)) return std::nullopt;
            o.script = value;
        } else if (arg == "--monkey") {
            long steps = 0;
            if (!need(i, arg, value)) return std::nullopt;
            // Zero is accepted. monkeySteps then holds 0 and still counts as given in the checks
            // below, which ask whether the optional is set, not what it holds.
            if (!parseLong(value, steps) || steps < 0) {
                *error = "--monkey takes a number of steps";
                return std::nullopt;
            }
            o.monkeySteps = steps;
        } else if (arg == "--monkey-hostile") {
            o.monkeyHostile = true;
        } else if (arg == "--seed") {
            long seed = 0;
            if (!need(i, arg, value)) return std::nullopt;
            // The upper bound is the largest uint32_t, so the cast below keeps the number as
            // typed.
            if (!parseLong(value, seed) || seed < 0 || seed > 0xFFFFFFFFL) {
                *error = "--seed takes a number from 0 to 4294967295";
                return std::nullopt;
            }
            o.seed = static_cast<uint32_t>(seed);
        } else {
            *error = "unknown option " + arg;
            return std::nullopt;
        }
    }
    if (o.script && o.monkeySteps) {
        *error = "--script and --monkey cannot be used together";
        return std::nullopt;
    }
    if (o.monkeyHostile && !o.monkeySteps) {
        *error = "--monkey-hostile goes with --monkey STEPS";
        return std::nullopt;
    }
    if ((o.stats || o.exportRecord) && (o.script || o.monkeySteps || o.newGame)) {
        *error = "--stats and --export-record only read the record; they go with --data-dir alone";
        return std::nullopt;
    }
    // Without a window, something must drive the game or the run must be a job of its own:
    // --headless --check-content passes, --headless alone does not.
    if (o.headless && !o.script && !o.monkeySteps && !o.help && !o.version && !o.checkContent && !o.stats &&
        !o.exportRecord) {
        *error = "--headless needs --script FILE or --monkey STEPS";
        return std::nullopt;
    }
    return o;
}

}  // namespace desktop
