/*
 * Reports that threads can start, so backgroundLaunch() chooses std::launch::async.
 */
#include "engine/platform/Threads.h"

namespace engine {

bool canStartThreads() { return true; }

}  // namespace engine
