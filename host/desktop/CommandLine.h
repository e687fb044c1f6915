#pragma once
// The desktop game's command line.

#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    bool android = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> resourceDir;
    std::optional<std::string> script;
    std::optional<long> monkeySteps;
    bool monkeyHostile = false;
    std::optional<uint32_t> seed;
    bool checkContent = false;
    // "off" or "stand-in": what the game's full-screen ads show (overrides the host settings).
    std::optional<std::string> ads;
    bool fullscreen = false;
    // Start over: the old progress is moved aside first, never deleted.
    bool newGame = false;
    // Print the play record's summary / write it for a playtest, then exit.
    bool stats = false;
    std::optional<std::string> exportRecord;
    // Debug lines in the log (a release build prints only warnings and errors otherwise).
    bool verbose = false;
};

// Parses argv. On a bad command line returns nullopt and puts the reason in *error.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string* error);
std::string usage(const char* program);

}  // namespace desktop
