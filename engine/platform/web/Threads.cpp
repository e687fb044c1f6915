#include "engine/platform/Threads.h"

namespace engine {

// A page without cross-origin isolation has no shared memory, so no threads.
bool canStartThreads() { return false; }

}  // namespace engine
