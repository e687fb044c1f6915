#pragma once
// Whether this edition can start threads of its own. The desktop can; the
// browser page runs everything on the page's one thread, so work that would
// go to a background thread runs on the main thread instead, when its result
// is first looked for.

#include <future>

namespace engine {

bool canStartThreads();

// The launch policy for background work in this edition.
inline std::launch backgroundLaunch() { return canStartThreads() ? std::launch::async : std::launch::deferred; }

}  // namespace engine
