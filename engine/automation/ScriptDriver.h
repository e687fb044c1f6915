#pragma once
// Drives the game from a script, on the virtual clock, with no window needed.
//
// One command per line; '#' starts a comment. Time passes only through
// `wait`; every other command acts at once. A failed check, an unknown
// command or a path that matches nothing stops the run with a message that
// names the script line.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Node;
class HeadlessView;
}

namespace engine::automation {

class ScriptDriver {
public:
    // A command gets the rest of its line (leading blanks removed) and returns
    // the empty text on success or a message saying what went wrong.
    using Handler = std::function<std::string(const std::string& args)>;

    ScriptDriver();

    void registerCommand(const std::string& name, Handler handler);
    bool hasCommand(const std::string& name) const { return _commands.count(name) != 0; }

    // Longest script runFile reads.
    static constexpr size_t MAX_SCRIPT_BYTES = 4u << 20;

    // 0 when every line passed, 1 otherwise (the message is in lastError()).
    // The file may be a regular file or a pipe, of at most MAX_SCRIPT_BYTES.
    int runFile(const std::string& path);
    int runText(const std::string& text, const std::string& sourceName = "script");
    const std::string& lastError() const { return _lastError; }
    // Runs one command line; "" on success.
    std::string runLine(const std::string& line);

    // Shared helpers for commands.
    static void advanceFrames(long frames);
    static void advanceSeconds(double seconds);
    static constexpr double FRAME = 1.0 / 60.0;
    // PATH: names joined by '/'. The first segment matches anywhere below the
    // running scene (depth-first, topmost first, visible nodes preferred);
    // each further segment among the descendants of the previous match.
    static Node* findPath(const std::string& path);
    static Vec2 worldCentre(const Node* node);
    static void tapAt(Vec2 designPoint);
    // A mouse press and release at a pixel of the view (y down).
    static void clickAt(HeadlessView& view, Vec2 pixel);
    static nlohmann::json dumpTree(const Node* node);
    // "\n" written as backslash-n in a script means a line break.
    static std::string unescape(const std::string& text);
    static std::vector<std::string> words(const std::string& args);

    // Asks a running script to stop (safe from a signal handler): the frame
    // being run is finished, and no further frame or line runs.
    static void requestStop();
    static bool isStopRequested();
    static void clearStop();

private:
    std::map<std::string, Handler> _commands;
    std::string _lastError;
};

}  // namespace engine::automation
