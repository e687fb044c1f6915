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

// STEPS random actions; 0 when nothing crashed and progress never went back.
int runMonkey(long steps, uint32_t seed, std::string* error);

}  // namespace desktop
