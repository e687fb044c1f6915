/*
 * Formats the sizes, budgets and counters of the picture cache and the glyph atlas into one line,
 * which is written to the log only at debug level.
 */
#include "engine/render/CacheSizes.h"

#include "engine/base/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {
double mib(size_t bytes) { return double(bytes) / double(1 << 20); }
}  // namespace

std::string cacheSizes() {
    TextureCache* pictures = TextureCache::getInstance();
    FontCache* fonts = FontCache::getInstance();
    char line[256];
    std::snprintf(line, sizeof line,
                  "pictures %.1f MiB (budget %.0f, %zu held, %zu let go); glyph atlas %.1f MiB (budget %.0f, %zu pages, "
                  "%zu reused)",
                  mib(pictures->byteSize()), mib(pictures->getBudget()), pictures->size(), pictures->evictions(),
                  mib(fonts->atlasBytes()), mib(fonts->getAtlasBudget()), fonts->atlasPages(), fonts->atlasReuses());
    return line;
}

void logCacheSizes(const char* when) {
    // Leaves before the line is built, because cacheSizes goes through getInstance, which would
    // create the font cache just to report it.
    if (stderrLevel() > LogLevel::Debug) return;
    logAt(LogLevel::Debug, "memory %s: %s", when, cacheSizes().c_str());
}

}  // namespace engine
