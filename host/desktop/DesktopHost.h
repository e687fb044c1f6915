#pragma once
// The desktop host: what a phone app's own code would do for the game,
// answered here without any ad network or store.

#include <string>

namespace desktop {

class DesktopHost {
public:
    // Registers one handler per host method with the engine's host bridge.
    static void install();
};

}  // namespace desktop
