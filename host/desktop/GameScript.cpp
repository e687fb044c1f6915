/*
 * Gives scripts commands that drive and check the game, and plays at random, partly through the
 * same commands, to see that progress never falls. A command returns an empty string for success
 * and otherwise the reason it failed. The random run repeats one cycle: walk the scene tree for
 * what can be touched, act, let some frames pass, then compare the progress counts with those of
 * the step before. The counts come from the tables in CsvManager.
 */
#include "host/desktop/GameScript.h"
#include "host/desktop/DesktopHost.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>

#include "Common/CsvConstants.h"
#include "Manager/CsvManager.h"
#include "Manager/ProgressManager.h"
#include "Manager/SceneManager.h"
#include "Scene/AnswerLayer.h"
#include "Scene/MainScene.h"
#include "engine/2d/EventDispatcher.h"
#include "engine/2d/SceneRunner.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/Settings.h"
#include "engine/platform/TextInput.h"
#include "engine/render/CacheSizes.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Widget.h"

using engine::automation::ScriptDriver;

namespace desktop {

namespace {

std::string sceneName(SceneManager::SceneType type) {
    switch (type) {
        case SceneManager::TITLE: return "TITLE";
        case SceneManager::MAIN: return "MAIN";
        case SceneManager::SENTENCE: return "SENTENCE";
    }
    return "?";
}

// Counts the values that differ from the exact text "0", so an empty value adds one too. A missing
// table counts as 0.
int countSet(const std::string& file, int column) {
    CsvData* table = CsvManager::getInstance()->getCsvData(file);
    if (!table) return 0;
    int n = 0;
    for (const std::string& v : table->getValues(column))
        if (v != "0") ++n;
    return n;
}

}  // namespace

ProgressSnapshot takeProgressSnapshot() {
    ProgressSnapshot s;
    s.solved = countSet(CsvConstants::FileName::ISSUE, 5);
    s.keywordsFound = countSet(CsvConstants::FileName::KEYWORD, 3);
    s.storiesShown = countSet(CsvConstants::FileName::SENTENCE, 3);
    if (CsvData* hints = CsvManager::getInstance()->getCsvData(CsvConstants::FileName::HINT)) {
        // Summed, not counted like the other three: values 2, 0 and 3 give 5.
        for (const std::string& v : hints->getValues(2)) s.hintsReleased += std::atoi(v.c_str());
    }
    return s;
}

// runMonkey puts "went down" behind the returned words, so they have to read as the start of that
// sentence.
std::string progressWentBack(const ProgressSnapshot& a, const ProgressSnapshot& b) {
    if (b.solved < a.solved) return "solved riddles";
    if (b.keywordsFound < a.keywordsFound) return "found keywords";
    if (b.storiesShown < a.storiesShown) return "stories shown";
    if (b.hintsReleased < a.hintsReleased) return "released hints";
    return {};
}

// The commands capture nothing and look up the managers at each call, so a change of scene between
// two lines leaves them no stale pointer.
void registerGameCommands(ScriptDriver& driver) {
    driver.registerCommand("expect-scene", [](const std::string& args) -> std::string {
        std::string want = ScriptDriver::words(args).empty() ? "" : ScriptDriver::words(args)[0];
        // A misspelt or absent name is refused before the comparison, so it shows as a mistake in
        // the script and not as a wrong screen.
        if (want != "TITLE" && want != "MAIN" && want != "SENTENCE") return "expect-scene takes TITLE, MAIN or SENTENCE";
        std::string got = sceneName(SceneManager::getInstance()->getSceneType());
        return got == want ? std::string() : "the current screen is " + got;
    });
    driver.registerCommand("expect-setting", [](const std::string& args) -> std::string {
        auto w = ScriptDriver::words(args);
        if (w.size() != 2) return "expect-setting needs KEY VALUE";
        auto* settings = engine::Settings::getInstance();
        std::string got;
        if (w[0] == "review" || w[0] == "kanaInput" || w[0] == "kanaKatakana") {
            // The second argument is the value for a key that was never stored: true for
            // kanaInput, false for the other two. So "kanaInput 1" passes on an empty store, with
            // the 1 read as "true".
            got = settings->getBoolForKey(w[0], w[0] == "kanaInput") ? "true" : "false";
            if (w[1] == "1") w[1] = "true";
            if (w[1] == "0") w[1] = "false";
        } else if (w[0] == "coins" || w[0] == "failedCount") {
            got = std::to_string(settings->getIntegerForKey(w[0]));
        } else {
            return "unknown setting " + w[0];
        }
        return got == w[1] ? std::string() : w[0] + " is " + got;
    });
    driver.registerCommand("host", [](const std::string& args) -> std::string {
        if (args.empty()) return "host needs a command";
        // The text is passed on unparsed, and the command succeeds whatever the game makes of the
        // report.
        engine::HostBridge::getInstance().deliverNow(args);
        return {};
    });
    // No screen places a native advertisement panel; this puts one on the answer tab.
    driver.registerCommand("native-ad", [](const std::string&) -> std::string {
        // dynamic_cast turns a null scene into null as well, so having no scene gives the same
        // answer as having the wrong one.
        auto* main = dynamic_cast<MainScene*>(SceneManager::getInstance()->getCurrentScene());
        if (!main || SceneManager::getInstance()->getSceneType() != SceneManager::MAIN)
            return "native-ad needs the main screen";
        auto* answer = dynamic_cast<AnswerLayer*>(main->getLayer(MainScene::ANSWER));
        if (!answer) return "the main screen has no answer tab";
        answer->createNativeAd();
        return {};
    });
    driver.registerCommand("type", [](const std::string& args) -> std::string {
        return engine::TextInput::sendTyped(args) ? std::string() : "no edit box is being edited";
    });
    driver.registerCommand("key", [](const std::string& args) -> std::string {
        std::string name = ScriptDriver::words(args).empty() ? "" : ScriptDriver::words(args)[0];
        if (name != "Return" && name != "Backspace" && name != "Escape" && name != "Space" && name != "F7" &&
            name != "F8" && name != "Up" && name != "Down" && name != "Left" && name != "Right")
            return "key takes Return, Backspace, Escape, Space, Up, Down, Left, Right, F7 or F8";
        // As in the window: a box that is not covered takes the key, else the
        // host (Escape closes its panels), else the topmost panel of the game.
        if (engine::TextInput::getUncoveredTarget()) {
            // The space bar types a space (and converts kana).
            if (name == "Space") return engine::TextInput::sendTyped(" ") ? std::string() : "no edit box is being edited";
            // An uncovered box ends the matter even when it cannot use the key: the command fails,
            // and neither the host nor a panel gets it.
            if (engine::TextInput::sendKey(name)) return {};
            return "the edit box has no use for " + name + " now";
        }
        // Each receiver returns whether it used the key, and the first that did ends the chain.
        // With a panel of the host over one of the game, one Escape therefore closes only the
        // host's.
        if (DesktopHost::handleKey(name)) return {};
        if (engine::SceneRunner::getInstance()->getEventDispatcher()->dispatchKey(name)) return {};
        if (engine::TextInput::sendKey(name)) return {};  // a covered box: the key went nowhere
        if (engine::TextInput::getTarget()) return "the edit box has no use for " + name + " now";
        return "nothing on screen has a use for " + name + " now";
    });
    // The mouse wheel at a design point, STEPS steps (positive: away from the player).
    driver.registerCommand("wheel", [](const std::string& args) -> std::string {
        const auto w = ScriptDriver::words(args);
        if (w.size() != 3) return "wheel takes X Y STEPS";
        // std::stof throws on text that is no number or is out of range; the catch turns that into
        // the usage message instead of ending the run.
        try {
            const engine::Vec2 at(std::stof(w[0]), std::stof(w[1]));
            engine::SceneRunner::getInstance()->getEventDispatcher()->dispatchScroll(at, std::stof(w[2]));
        } catch (const std::exception&) {
            return "wheel takes X Y STEPS";
        }
        return {};
    });
    driver.registerCommand("screenshot", [](const std::string& args) -> std::string {
        if (args.empty()) return "screenshot needs a file name";
        return engine::saveScreenshot(args) ? std::string() : "cannot write " + args;
    });
    driver.registerCommand("background", [](const std::string&) -> std::string {
        engine::Application::getInstance()->enterBackground();
        return {};
    });
    driver.registerCommand("foreground", [](const std::string&) -> std::string {
        engine::Application::getInstance()->enterForeground();
        return {};
    });
}

namespace {

// What the monkey can find on screen: the touchable widgets (buttons, edit
// boxes, list views) and the screens and panels showing, by kind.
struct OnScreen {
    // Borrowed from the scene tree, which owns the nodes, so runMonkey fills a new OnScreen at
    // each step.
    std::vector<engine::ui::Widget*> widgets;
    // These boxes are in widgets too, so a plain tap can also pick one.
    std::vector<engine::ui::EditBox*> editBoxes;
    std::vector<std::string> kinds;
    // The last such layer found in view, or null; its riddle supplies the right answer to type.
    AnswerLayer* answer = nullptr;
    bool keywordEntry = false;
};

// Zero is inside, the full width or height is not: at a width of 640, 639.9 passes and 640 fails.
bool insideWindow(engine::Vec2 p, engine::Size win) {
    return p.x >= 0 && p.y >= 0 && p.x < win.width && p.y < win.height;
}

// Walks the tree depth first and adds to out, which it does not clear. An invisible node ends its
// branch, children included. A node that is merely outside the window does not, since its children
// may lie inside.
void look(engine::Node* node, engine::Size win, OnScreen& out) {
    if (!node->isVisible()) return;
    const std::string kind = node->kindName();
    // One point, a unit in from the node's own origin, decides for the whole node.
    const bool onScreen = insideWindow(node->convertToWorldSpace(engine::Vec2(1, 1)), win);
    auto endsWith = [&kind](const char* tail) {
        const size_t n = std::strlen(tail);
        // The strict comparison keeps out a bare "Layer". For "AnswerLayer", 11 characters with a
        // tail of 5, the comparison starts at 6.
        return kind.size() > n && kind.compare(kind.size() - n, n, tail) == 0;
    };
    // Screens and panels; the pages of a story and the edit box's holder are parts of them.
    const bool panel = endsWith("Layer") || endsWith("Scene") || kind == "DialogBox";
    if (onScreen && panel && kind != "PageLayer" && kind != "EditBoxLayer") out.kinds.push_back(kind);
    if (onScreen && (node->getName() == "hostRewardVideo" || node->getName() == "hostInterstitial"))
        out.kinds.push_back(node->getName());
    if (auto* answer = dynamic_cast<AnswerLayer*>(node); answer && onScreen) out.answer = answer;
    if (kind == "KeywordLayer" && onScreen) out.keywordEntry = true;
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
        // The monkey taps the centre, so a widget with its centre outside the window is left out
        // even when a part of it shows.
        engine::Vec2 centre = ScriptDriver::worldCentre(widget);
        if (widget->isTouchEnabled() && widget->isEnabled() && insideWindow(centre, win)) {
            out.widgets.push_back(widget);
            if (auto* box = dynamic_cast<engine::ui::EditBox*>(widget)) out.editBoxes.push_back(box);
        }
    }
    for (engine::Node* child : node->getChildren()) look(child, win, out);
}

std::string firstOf(const std::vector<std::string>& candidates) {
    return candidates.empty() ? std::string() : candidates.front();
}

}  // namespace

// With --verbose the monkey notes its memory every this many steps.
constexpr long MONKEY_MARK_STEPS = 10000;

// The process's resident memory, from the kernel's count of its pages.
double residentMiB() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long size = 0, resident = 0;
    const int got = std::fscanf(f, "%ld %ld", &size, &resident);
    std::fclose(f);
    // The second figure is the resident size in pages: 25600 pages of 4096 bytes are 100 MiB. 0
    // means that it could not be read.
    return got == 2 ? double(resident) * double(sysconf(_SC_PAGESIZE)) / double(1 << 20) : 0;
}

// Ends with 1 at the first step after which a count is lower; *error is then set and *report left
// alone. A stop request ends the loop early but still gives a report and 0. Both pointers have to
// be valid.
int runMonkey(const MonkeyOptions& options, std::string* error, std::string* report) {
    const auto started = std::chrono::steady_clock::now();
    // The random choices here all draw from this one generator in turn, so adding, removing or
    // moving a draw changes the rest of the run for a given seed.
    std::mt19937 rng(options.seed);
    ScriptDriver driver;
    registerGameCommands(driver);
    auto* runner = engine::SceneRunner::getInstance();
    auto* dispatcher = runner->getEventDispatcher();
    const engine::Size win = runner->getWinSize();
    std::uniform_real_distribution<float> x(0, win.width), y(0, win.height);
    const char* texts[] = {"あ", "いぬ", "7時15分", "abc", "ひかり", "", "１２３"};
    const char* hostCommands[] = {"incentive", "frame", "nonsense"};
    std::map<std::string, long> reached;
    int deepestArea = ProgressManager::getInstance()->getCurrentArea();
    ProgressSnapshot last = takeProgressSnapshot();
    long step = 0;
    for (; step < options.steps && !ScriptDriver::isStopRequested(); ++step) {
        OnScreen screen;
        if (engine::Scene* scene = runner->getRunningScene()) look(scene, win, screen);
        for (const std::string& kind : screen.kinds) ++reached[kind];
        // The smallest area number seen is reported as the deepest floor: areas 5, 4, 5 give B4.
        deepestArea = std::min(deepestArea, ProgressManager::getInstance()->getCurrentArea());
        // Now and then the host has no video to show, so its "frame" report
        // comes too; either report only ever answers the game's own request.
        if (DesktopHost* host = DesktopHost::get()) host->settings().rewardVideoAvailable = rng() % 5 != 0;

        // One draw from 0 to 99 picks the action by bands. With no widget on screen the first band
        // falls through to the free taps, which then rise from 17 in 100 to 62.
        const unsigned action = rng() % 100;
        if (action < 45 && !screen.widgets.empty()) {
            // The buttons on screen, whichever panel holds them.
            ScriptDriver::tapAt(ScriptDriver::worldCentre(screen.widgets[rng() % screen.widgets.size()]));
        } else if (action < 62) {
            ScriptDriver::tapAt(engine::Vec2(x(rng), y(rng)));
        } else if (action < 67) {
            engine::Vec2 a(x(rng), y(rng)), b(x(rng), y(rng));
            // The same touch number runs through all three calls, which makes them one drag. The
            // frames between let the game react to the press and to the halfway point before the
            // release: from 0,0 to 100,40 the move goes to 50,20.
            dispatcher->dispatchTouchBegan(1, a);
            ScriptDriver::advanceFrames(3);
            dispatcher->dispatchTouchMoved(1, (a + b) * 0.5f);
            ScriptDriver::advanceFrames(3);
            dispatcher->dispatchTouchEnded(1, b);
        } else if (action < 85) {
            // Typing: into the box on screen, now and then the right answer.
            if (!engine::TextInput::getTarget() && !screen.editBoxes.empty())
                ScriptDriver::tapAt(ScriptDriver::worldCentre(screen.editBoxes[rng() % screen.editBoxes.size()]));
            // The divisor has to follow the length of texts, as the 3 further down follows that of
            // hostCommands.
            std::string text = texts[rng() % 7];
            if (rng() % 2) {
                ProgressManager* progress = ProgressManager::getInstance();
                // An open keyword panel goes before the answer tab, as one walk may find both.
                if (screen.keywordEntry)
                    text = firstOf(progress->getKeyword(std::to_string(progress->getCurrentArea()))->getAnswerCandidates());
                else if (screen.answer && screen.answer->getIssue())
                    text = firstOf(screen.answer->getIssue()->getAnswerCandidates());
            }
            // The outcome is not looked at: a step in which no box takes the text is no failure of
            // the run.
            driver.runLine("type " + text);
            if (rng() % 2) driver.runLine("key Return");
        } else if (action < 97) {
            driver.runLine(rng() % 3 ? "key Backspace" : "key Return");
        } else if (action < 98) {
            driver.runLine("background");
            ScriptDriver::advanceFrames(1);
            // The return belongs to the same step, so no later step starts with the game in the
            // background.
            driver.runLine("foreground");
        } else if (options.hostile) {
            // Reports the game never asked for: they must change nothing.
            engine::HostBridge::getInstance().deliverNow(hostCommands[rng() % 3]);
        } else {
            // Without hostile the last two draws in the hundred press Escape instead, so one seed
            // gives different runs with the option on and off.
            driver.runLine("key Escape");
        }
        // From 1 to 40 frames pass, never none, so the game has run on before the counts are
        // taken.
        ScriptDriver::advanceFrames(1 + static_cast<long>(rng() % 40));
        ProgressSnapshot now = takeProgressSnapshot();
        std::string back = progressWentBack(last, now);
        if (!back.empty()) {
            *error = "step " + std::to_string(step) + ": " + back + " went down";
            return 1;
        }
        // The baseline moves up with each step, so counts of 3, 5, 4 fail although 4 is above the
        // start.
        last = now;
        // step starts at 0; the 1 added puts the first mark after 10000 finished steps and none at
        // the start.
        if ((step + 1) % MONKEY_MARK_STEPS == 0) {
            engine::logAt(engine::LogLevel::Debug, "monkey: step %ld, memory %.1f MiB; %s", step + 1, residentMiB(),
                          engine::cacheSizes().c_str());
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::string screens;
    // The map is sorted by name, so reports list the screens in a stable order.
    for (const auto& [kind, count] : reached) screens += " " + kind + "=" + std::to_string(count);
    *report = engine::format(
        "monkey: %ld steps in %.1f s, progress never went back; %d riddles solved, %d keywords found, "
        "deepest floor B%d; screens reached (steps on each):%s",
        step, seconds, last.solved, last.keywordsFound, deepestArea, screens.c_str());
    return 0;
}

}  // namespace desktop
