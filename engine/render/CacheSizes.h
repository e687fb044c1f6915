#pragma once
// What the picture cache and the glyph atlas hold, for the debug log.

#include <string>

namespace engine {

// "pictures 12.3 MiB (budget 32, 41 held, 3 let go); glyph atlas 8.0 MiB
// (budget 16, 2 pages, 0 reused)"
std::string cacheSizes();
// The same as a debug line of the log, saying when.
void logCacheSizes(const char* when);

}  // namespace engine
