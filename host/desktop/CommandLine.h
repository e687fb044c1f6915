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
};

// Parses argv. On a bad command line returns nullopt and puts the reason in *error.
std::optional<Options> parseCommandLine(int argc, const char* const* argv, std::string* error);
std::string usage(const char* program);

}  // namespace desktop
