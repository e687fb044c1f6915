/*
 * Turns script lines into calls of registered handlers: runFile reads the text, runText walks and
 * numbers its lines, and runLine splits off the command name and looks it up in _commands. An
 * empty string means success all the way up; the first other answer goes into _lastError and ends
 * the run. The built-in handlers fetch the running scene, view or event dispatcher from
 * SceneRunner each time they run, so they keep no pointers between lines. Game frames are stepped
 * in advanceFrames alone, which also watches g_stop, a stop flag shared by every driver in the
 * process.
 */
#include "engine/automation/ScriptDriver.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/2d/EventDispatcher.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/base/Log.h"
#include "engine/platform/HeadlessView.h"

namespace engine::automation {

namespace {

constexpr int AUTOMATION_TOUCH_ID = 0;
// Stays set until clearStop: while it is set, runText fails before its next line and advanceFrames
// steps nothing.
std::atomic<bool> g_stop{false};

// '\r' counts as a blank, so scripts with Windows line ends read the same. Text of blanks alone
// gives the empty string.
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// The most frames one wait may pass: every count up to it is exact in the
// clock's double and fits its frame counter.
constexpr double MAX_WAIT_FRAMES = 9007199254740992.0;  // 2^53

// The whole text must be one finite number: "1.5x" leaves an unread 'x' and fails, and "inf" or
// "nan", which strtod accepts, are turned down by isfinite. out may be overwritten even when the
// answer is false.
bool parseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}

void orderedChildren(const Node* node, std::vector<Node*>& out) {
    // Reverse draw order: what is drawn last is on top.
    out.assign(node->getChildren().begin(), node->getChildren().end());
    // The sort must be stable: among equal z orders the later child has to stay later, so that the
    // reverse puts it first. Children A(0), B(1), C(0) sort to A, C, B and come out as B, C, A.
    std::stable_sort(out.begin(), out.end(),
                     [](Node* a, Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    std::reverse(out.begin(), out.end());
}

// Searches a child's whole subtree before its next sibling, and never compares root itself. With
// visibleOnly a hidden child is skipped together with everything below it, even descendants whose
// own flag says visible.
Node* findBelow(const Node* root, const std::string& name, bool visibleOnly) {
    std::vector<Node*> kids;
    orderedChildren(root, kids);
    for (Node* child : kids) {
        if (visibleOnly && !child->isVisible()) continue;
        if (child->getName() == name) return child;
        if (Node* hit = findBelow(child, name, visibleOnly)) return hit;
    }
    return nullptr;
}

}  // namespace

ScriptDriver::ScriptDriver() {
    registerCommand("wait", [](const std::string& args) -> std::string {
        double seconds = 0;
        if (!parseNumber(trim(args), seconds) || seconds < 0) return "wait needs a number of seconds";
        // The clock counts whole frames; a wait of more than it can count
        // (which once wrapped around and did nothing) is an error.
        if (seconds / FRAME > MAX_WAIT_FRAMES)
            return "wait " + trim(args) + " is longer than the game's clock can count (at most " +
                   std::to_string(static_cast<long long>(MAX_WAIT_FRAMES * FRAME)) + " seconds)";
        advanceSeconds(seconds);
        return {};
    });
    registerCommand("tap-at", [](const std::string& args) -> std::string {
        auto w = words(args);
        double x = 0, y = 0;
        if (w.size() != 2 || !parseNumber(w[0], x) || !parseNumber(w[1], y)) return "tap-at needs X Y";
        tapAt(Vec2(static_cast<float>(x), static_cast<float>(y)));
        return {};
    });
    registerCommand("tap", [](const std::string& args) -> std::string {
        Node* node = findPath(trim(args));
        if (!node) return "no node matches " + trim(args);
        tapAt(worldCentre(node));
        return {};
    });
    // A headless run in a view of another shape than the design: the game
    // is shown whole, scaled and centred, with bars where the shapes differ.
    registerCommand("view", [](const std::string& args) -> std::string {
        auto w = words(args);
        double width = 0, height = 0;
        if (w.size() != 2 || !parseNumber(w[0], width) || !parseNumber(w[1], height) || width < 1 || height < 1 ||
            width > 8192 || height > 8192)
            return "view needs WIDTH HEIGHT in pixels";
        // The range test above comes before these casts, so both values fit an int; fractions are
        // cut off, 640.9 becoming 640.
        HeadlessView* view = HeadlessView::create(int(width), int(height));
        if (!view) return "cannot make a view of that size";
        SceneRunner::getInstance()->setView(view);
        return {};
    });
    // Mouse clicks in the view's pixels (y down), as a window delivers them.
    registerCommand("click-at", [](const std::string& args) -> std::string {
        auto w = words(args);
        double x = 0, y = 0;
        if (w.size() != 2 || !parseNumber(w[0], x) || !parseNumber(w[1], y)) return "click-at needs X Y in pixels";
        auto* view = dynamic_cast<HeadlessView*>(SceneRunner::getInstance()->getView());
        if (!view) return "click-at needs a headless view";
        clickAt(*view, Vec2(static_cast<float>(x), static_cast<float>(y)));
        return {};
    });
    registerCommand("click", [](const std::string& args) -> std::string {
        auto* view = dynamic_cast<HeadlessView*>(SceneRunner::getInstance()->getView());
        if (!view) return "click needs a headless view";
        Node* node = findPath(trim(args));
        if (!node) return "no node matches " + trim(args);
        const Vec2 centre = worldCentre(node);
        const Size area = SceneRunner::getInstance()->getWinSize();
        // The edges themselves still count as inside. This is tested in design points, before the
        // centre is mapped to a pixel of the view.
        if (centre.x < 0 || centre.y < 0 || centre.x > area.width || centre.y > area.height)
            return trim(args) + " lies outside the game's area";
        clickAt(*view, view->getSoftwareRenderer()->mapping().designToPixel(centre));
        return {};
    });
    registerCommand("drag", [](const std::string& args) -> std::string {
        auto w = words(args);
        double v[5];
        if (w.size() != 5) return "drag needs X1 Y1 X2 Y2 SECONDS";
        for (int i = 0; i < 5; ++i)
            if (!parseNumber(w[static_cast<size_t>(i)], v[i])) return "drag needs X1 Y1 X2 Y2 SECONDS";
        auto* dispatcher = SceneRunner::getInstance()->getEventDispatcher();
        Vec2 from(static_cast<float>(v[0]), static_cast<float>(v[1]));
        Vec2 to(static_cast<float>(v[2]), static_cast<float>(v[3]));
        // At least one frame, so a drag of 0 seconds still sends a move to the target before the
        // touch ends. 0.5 seconds gives 30 frames.
        long frames = std::max(1L, std::lround(v[4] / FRAME));
        dispatcher->dispatchTouchBegan(AUTOMATION_TOUCH_ID, from);
        // The frame runs before its move is sent, and the moves are evenly spaced: from x 0 to 300
        // in 3 frames they are 100, 200 and 300. After a stop request advanceFrames steps nothing,
        // but the loop runs out and the touch is still ended, so it is not left held down.
        for (long f = 1; f <= frames; ++f) {
            advanceFrames(1);
            float t = static_cast<float>(f) / static_cast<float>(frames);
            dispatcher->dispatchTouchMoved(AUTOMATION_TOUCH_ID, from + (to - from) * t);
        }
        dispatcher->dispatchTouchEnded(AUTOMATION_TOUCH_ID, to);
        return {};
    });
    registerCommand("expect-visible", [](const std::string& args) -> std::string {
        Node* node = findPath(trim(args));
        if (!node) return "no node matches " + trim(args);
        return node->isVisibleInTree() ? std::string() : trim(args) + " is hidden";
    });
    registerCommand("expect-hidden", [](const std::string& args) -> std::string {
        // A node that does not exist fails the check rather than passing as hidden. As findPath
        // prefers visible nodes, a single name shared by a visible and a hidden node finds the
        // visible one.
        Node* node = findPath(trim(args));
        if (!node) return "no node matches " + trim(args);
        return node->isVisibleInTree() ? trim(args) + " is visible" : std::string();
    });
    registerCommand("expect-text", [](const std::string& args) -> std::string {
        std::string rest = trim(args);
        // The path ends at the first space, so node names holding a space cannot be used here.
        // Everything after that one space is the wanted text, compared exactly; with no space the
        // node must show the empty text.
        size_t space = rest.find(' ');
        std::string path = rest.substr(0, space);
        std::string want = space == std::string::npos ? std::string() : unescape(rest.substr(space + 1));
        Node* node = findPath(path);
        if (!node) return "no node matches " + path;
        std::string got = node->describeText();
        if (got != want) return path + " shows \"" + got + "\", not \"" + want + "\"";
        return {};
    });
    registerCommand("dump", [](const std::string& args) -> std::string {
        Node* scene = SceneRunner::getInstance()->getRunningScene();
        if (!scene) return "no running scene";
        std::string text = dumpTree(scene).dump(2);
        std::string file = trim(args);
        if (file.empty()) {
            std::printf("%s\n", text.c_str());
            return {};
        }
        std::ofstream out(file, std::ios::binary);
        out << text << '\n';
        return out ? std::string() : "cannot write " + file;
    });
}

// Registering a name again replaces its handler, so a built-in command can be overridden after
// construction.
void ScriptDriver::registerCommand(const std::string& name, Handler handler) {
    _commands[name] = std::move(handler);
}

std::vector<std::string> ScriptDriver::words(const std::string& args) {
    std::istringstream in(args);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

std::string ScriptDriver::unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // Other backslashes pass through unchanged, also one at the very end. There is no escape
        // for the backslash itself: two backslashes and an n give one backslash and a line break.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Each step gets the same fixed FRAME, however long it really takes. The flag is tested before
// every step, so a long wait ends early on a stop; the caller is not told and has to ask
// isStopRequested.
void ScriptDriver::advanceFrames(long frames) {
    auto* runner = SceneRunner::getInstance();
    for (long i = 0; i < frames && !g_stop; ++i) runner->step(FRAME);
}

void ScriptDriver::requestStop() { g_stop = true; }
bool ScriptDriver::isStopRequested() { return g_stop; }
void ScriptDriver::clearStop() { g_stop = false; }

// Rounds to the nearest whole frame: 0.5 seconds is 30 frames, 0.01 (0.6 of a frame) is 1, and
// 0.005 (0.3) is none.
void ScriptDriver::advanceSeconds(double seconds) { advanceFrames(std::lround(seconds / FRAME)); }

// Empty segments are skipped, so "/menu//ok" equals "menu/ok". Each segment settles on its first
// match and never goes back: if that "menu" has no "ok" below it, the result is null even when
// another "menu" has one.
Node* ScriptDriver::findPath(const std::string& path) {
    Node* current = SceneRunner::getInstance()->getRunningScene();
    if (!current || path.empty()) return nullptr;
    std::vector<std::string> segments;
    std::stringstream in(path);
    for (std::string seg; std::getline(in, seg, '/');)
        if (!seg.empty()) segments.push_back(seg);
    if (segments.empty()) return nullptr;
    for (const std::string& seg : segments) {
        // The hidden nodes get a second pass of their own, so that expect-hidden can find its node
        // at all.
        Node* hit = findBelow(current, seg, true);
        if (!hit) hit = findBelow(current, seg, false);
        if (!hit) return nullptr;
        current = hit;
    }
    return current;
}

Vec2 ScriptDriver::worldCentre(const Node* node) {
    const Size& s = node->getContentSize();
    return node->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

// Goes in through the view's mouse input, in pixels, whereas tapAt hands design points straight to
// the dispatcher. In both, no frame is stepped between press and release.
void ScriptDriver::clickAt(HeadlessView& view, Vec2 pixel) {
    view.mouseDown(pixel);
    view.mouseUp(pixel);
}

void ScriptDriver::tapAt(Vec2 p) {
    auto* dispatcher = SceneRunner::getInstance()->getEventDispatcher();
    dispatcher->dispatchTouchBegan(AUTOMATION_TOUCH_ID, p);
    dispatcher->dispatchTouchEnded(AUTOMATION_TOUCH_ID, p);
}

// Recurses through the children in their stored order, not the topmost-first order of findPath.
// "visible" is the node's own flag, so a child of a hidden parent can still say true. "text" and
// "children" are left out when empty.
nlohmann::json ScriptDriver::dumpTree(const Node* node) {
    nlohmann::json j;
    j["kind"] = node->kindName();
    j["name"] = node->getName();
    j["tag"] = node->getTag();
    j["position"] = {node->getPositionX(), node->getPositionY()};
    j["size"] = {node->getContentSize().width, node->getContentSize().height};
    j["visible"] = node->isVisible();
    j["opacity"] = node->getOpacity();
    std::string text = node->describeText();
    if (!text.empty()) j["text"] = text;
    if (!node->getChildren().empty()) {
        nlohmann::json kids = nlohmann::json::array();
        for (const Node* child : node->getChildren()) kids.push_back(dumpTree(child));
        j["children"] = std::move(kids);
    }
    return j;
}

std::string ScriptDriver::runLine(const std::string& rawLine) {
    std::string line = trim(rawLine);
    // '#' starts a comment only as the first character after blanks; further along it belongs to
    // the arguments.
    if (line.empty() || line[0] == '#') return {};
    size_t space = line.find_first_of(" \t");
    std::string name = line.substr(0, space);
    std::string args = space == std::string::npos ? std::string() : trim(line.substr(space + 1));
    auto it = _commands.find(name);
    if (it == _commands.end()) return "unknown command " + name;
    return it->second(args);
}

// Blank and comment lines are counted too, so the number matches the script as written. A bad
// third line gives, for example, "script:3: wait x: wait needs a number of seconds".
int ScriptDriver::runText(const std::string& text, const std::string& sourceName) {
    std::istringstream in(text);
    int number = 0;
    _lastError.clear();
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (g_stop) {
            _lastError = sourceName + ":" + std::to_string(number) + ": stopped before this line";
            return 1;
        }
        std::string error = runLine(line);
        if (!error.empty()) {
            _lastError = sourceName + ":" + std::to_string(number) + ": " + trim(line) + ": " + error;
            return 1;
        }
    }
    return 0;
}

int ScriptDriver::runFile(const std::string& path) {
    auto fail = [&](const std::string& why) {
        _lastError = path + ": " + why;
        return 1;
    };
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(std::string("cannot read the script: ") + std::strerror(errno));
    // Opening a folder for reading can succeed, so it is told apart here, before the first read.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail("is a folder, not a script");
    }
    // A pipe has no size to ask for beforehand, so the text grows block by block until read
    // returns 0.
    std::string text;
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal may interrupt the read before any data came; that is no error, so it is tried
        // again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Saved first, because close may overwrite errno.
            int err = errno;
            ::close(fd);
            return fail(std::string("cannot read the script: ") + std::strerror(err));
        }
        if (n == 0) break;
        // Tested before the block is added, so text never outgrows the limit; a script of exactly
        // MAX_SCRIPT_BYTES still passes.
        if (text.size() + static_cast<size_t>(n) > MAX_SCRIPT_BYTES) {
            ::close(fd);
            return fail("is longer than " + std::to_string(MAX_SCRIPT_BYTES >> 20) + " MiB; not a script");
        }
        text.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return runText(text, path);
}

}  // namespace engine::automation
