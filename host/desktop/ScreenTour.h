#pragma once
// A walk through the game's screens on the virtual clock, from a new game in
// an empty data folder: the title, the opening story being typed, the area
// screen (with and without its help), a riddle's answer screen (with and
// without its help), the hint book with a question frame, the verdict panel,
// the keyword letter's reveal, the floor picker and, after the rest of the
// first floor and the door's story, the keyword entry.
//
// At each stop the walk hands over to the caller, which must let exactly the
// stop's number of frames pass (the walk goes on from there). Between stops
// time passes through the script driver. Used by the screen benchmark and by
// the test that damage-tracked frames match a full redraw.

#include <functional>
#include <string>

namespace engine::automation {
class ScriptDriver;
}

namespace desktop {

struct TourStop {
    const char* name;
    int frames;
};

// Calls atStop at every stop; "" when the walk got through, else what failed.
// The driver must know the game's commands (registerGameCommands).
std::string runScreenTour(engine::automation::ScriptDriver& driver,
                          const std::function<void(const TourStop&)>& atStop);

}  // namespace desktop
