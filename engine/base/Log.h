#pragma once
// The debug log and the engine's assertion, which only logs so the game goes on.

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// printf-style line to the debug log (a line feed is added).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logAt(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
std::string format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where log lines go. Default: standard error. Tests install a recorder.
using LogSink = std::function<void(LogLevel, const std::string&)>;
void setLogSink(LogSink sink);
void resetLogSink();

// The lowest level written to standard error when no sink is installed:
// debug lines in a debug build, warnings and errors in a release build.
// (A sink sees every line.)
void setStderrLevel(LogLevel lowest);
LogLevel stderrLevel();

// A failed assertion: "Assert failed: <message>" on the debug log, then an
// error-level line naming the source module (path below the source root,
// without extension, e.g. Classes/Common/CsvData) and the function.
void assertFailed(const char* file, const char* function, const std::string& message);
std::string moduleName(const char* file);

}  // namespace engine

#define ENGINE_ASSERT(cond, msg)                                                 \
    do {                                                                         \
        if (!(cond)) ::engine::assertFailed(__FILE__, __func__, (msg));          \
    } while (0)
