#pragma once
// The automation commands that know the game (which screen is up, stored
// settings, host reports, leaving and returning to the screen, typing), on
// top of the engine's script driver, and the random "monkey" run.

#include <cstdint>
#include <string>

namespace engine::automation {
class ScriptDriver;
}

namespace desktop {

void registerGameCommands(engine::automation::ScriptDriver& driver);

// How far the player has got: counts that may only grow during play.
struct ProgressSnapshot {
    int solved = 0;
    int keywordsFound = 0;
    int storiesShown = 0;
    int hintsReleased = 0;
    bool operator==(const ProgressSnapshot&) const = default;
};
ProgressSnapshot takeProgressSnapshot();
// The name of the first count that went down, or "" when none did.
std::string progressWentBack(const ProgressSnapshot& before, const ProgressSnapshot& after);

struct MonkeyOptions {
    long steps = 0;
    uint32_t seed = 1;
    // Also sends host reports the game never asked for (which must change nothing).
    bool hostile = false;
};
// Random play: mostly taps on the buttons on screen, also taps anywhere,
// drags, typing (now and then the right answer), keys and trips to the
// background, with the host's simulated videos answering the game's own
// requests. 0 when nothing crashed and progress never went back; then
// *report says which screens and panels were reached, and how often (the
// run's output, printed whatever the log shows).
int runMonkey(const MonkeyOptions& options, std::string* error, std::string* report);

}  // namespace desktop
