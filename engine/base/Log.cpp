/*
 * Formats printf-style messages and sends each finished line to one place: the installed sink, or
 * stderr if there is none. The public log calls build the text through vformat and hand it to
 * emit, which takes the mutex that also guards the sink and the stderr level. moduleName shortens
 * source paths for assertFailed.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#ifndef ENGINE_SOURCE_ROOT
#define ENGINE_SOURCE_ROOT ""
#endif

namespace engine {

namespace {
std::mutex g_mutex;
LogSink g_sink;
#ifdef NDEBUG
LogLevel g_stderrLevel = LogLevel::Warning;
#else
LogLevel g_stderrLevel = LogLevel::Debug;
#endif

// Measures first, then writes. The first vsnprintf uses up its argument list, so it gets a copy. A
// 5-character result needs a size of 6 in the second call, for the terminator. An empty result or
// a format error gives empty text.
std::string vformat(const char* fmt, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    if (n <= 0) return {};
    std::string out(static_cast<size_t>(n), '\0');
    std::vsnprintf(out.data(), out.size() + 1, fmt, args);
    return out;
}

const char* levelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}

// A sink receives every level; the threshold applies to stderr only. The sink runs with the mutex
// held, so it must not log or call the setters here, or it would lock the same mutex again.
void emit(LogLevel level, const std::string& line) {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_sink) {
        g_sink(level, line);
        return;
    }
    // Compares the numeric values, so LogLevel must be declared in rising severity.
    if (static_cast<int>(level) < static_cast<int>(g_stderrLevel)) return;
    std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
}
}  // namespace

void setStderrLevel(LogLevel lowest) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_stderrLevel = lowest;
}

LogLevel stderrLevel() {
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_stderrLevel;
}

void log(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    emit(LogLevel::Debug, line);
}

void logAt(LogLevel level, const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string line = vformat(fmt, args);
    va_end(args);
    emit(level, line);
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string out = vformat(fmt, args);
    va_end(args);
    return out;
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_sink = std::move(sink);
}

// An empty sink makes emit fall back to stderr.
void resetLogSink() { setLogSink(nullptr); }

std::string moduleName(const char* file) {
    std::string path = file ? file : "";
    const std::string root = ENGINE_SOURCE_ROOT;
    if (!root.empty() && path.compare(0, root.size(), root) == 0) path = path.substr(root.size());
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    // Only a dot after the last slash starts an extension: "a.b/Main" stays whole, while
    // "game/Main.cpp" becomes "game/Main".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.resize(dot);
    return path;
}

// Only logs and then returns, so the caller decides whether to go on.
void assertFailed(const char* file, const char* function, const std::string& message) {
    log("Assert failed: %s", message.c_str());
    logAt(LogLevel::Error, "assertion failed in %s, function %s", moduleName(file).c_str(), function);
}

}  // namespace engine
