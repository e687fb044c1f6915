#include "host/desktop/GameScript.h"
#include "host/desktop/DesktopHost.h"

#include <random>

#include "Common/CsvConstants.h"
#include "Manager/CsvManager.h"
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
#include "engine/render/Screenshot.h"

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
        for (const std::string& v : hints->getValues(2)) s.hintsReleased += std::atoi(v.c_str());
    }
    return s;
}

std::string progressWentBack(const ProgressSnapshot& a, const ProgressSnapshot& b) {
    if (b.solved < a.solved) return "solved riddles";
    if (b.keywordsFound < a.keywordsFound) return "found keywords";
    if (b.storiesShown < a.storiesShown) return "stories shown";
    if (b.hintsReleased < a.hintsReleased) return "released hints";
    return {};
}

void registerGameCommands(ScriptDriver& driver) {
    driver.registerCommand("expect-scene", [](const std::string& args) -> std::string {
        std::string want = ScriptDriver::words(args).empty() ? "" : ScriptDriver::words(args)[0];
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
        engine::HostBridge::getInstance().deliverNow(args);
        return {};
    });
    // No screen places a native advertisement panel; this puts one on the answer tab.
    driver.registerCommand("native-ad", [](const std::string&) -> std::string {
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
        if (name != "Return" && name != "Backspace" && name != "Escape" && name != "F7" && name != "F8")
            return "key takes Return, Backspace, Escape, F7 or F8";
        if (engine::TextInput::sendKey(name)) return {};
        // With no edit box being edited, Escape still reaches the host (it closes ads).
        if (name == "Escape" && DesktopHost::handleKey(name)) return {};
        return "no edit box is being edited";
    });
    driver.registerCommand("screenshot", [](const std::string& args) -> std::string {
        if (args.empty()) return "screenshot needs a file name";
        return engine::saveScreenshot(args) ? std::string() : "cannot write " + args;
    });
    driver.registerCommand("background", [](const std::string&) -> std::string {
        engine::Application::getInstance()->applicationDidEnterBackground();
        return {};
    });
    driver.registerCommand("foreground", [](const std::string&) -> std::string {
        engine::Application::getInstance()->applicationWillEnterForeground();
        return {};
    });
}

int runMonkey(long steps, uint32_t seed, std::string* error) {
    std::mt19937 rng(seed);
    ScriptDriver driver;
    registerGameCommands(driver);
    auto* dispatcher = engine::SceneRunner::getInstance()->getEventDispatcher();
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    std::uniform_real_distribution<float> x(0, win.width), y(0, win.height);
    const char* texts[] = {"あ", "いぬ", "7時15分", "abc", "ひかり", "", "１２３"};
    const char* hostCommands[] = {"incentive", "frame", "nonsense"};
    ProgressSnapshot last = takeProgressSnapshot();
    for (long step = 0; step < steps; ++step) {
        switch (rng() % 6) {
            case 0:
            case 1:
                ScriptDriver::tapAt(engine::Vec2(x(rng), y(rng)));
                break;
            case 2: {
                engine::Vec2 a(x(rng), y(rng)), b(x(rng), y(rng));
                dispatcher->dispatchTouchBegan(1, a);
                ScriptDriver::advanceFrames(3);
                dispatcher->dispatchTouchMoved(1, (a + b) * 0.5f);
                ScriptDriver::advanceFrames(3);
                dispatcher->dispatchTouchEnded(1, b);
                break;
            }
            case 3:
                driver.runLine(std::string("type ") + texts[rng() % 7]);
                break;
            case 4:
                engine::HostBridge::getInstance().deliverNow(hostCommands[rng() % 3]);
                break;
            default:
                driver.runLine(rng() % 2 ? "key Return" : "key Backspace");
                break;
        }
        ScriptDriver::advanceFrames(1 + static_cast<long>(rng() % 40));
        ProgressSnapshot now = takeProgressSnapshot();
        std::string back = progressWentBack(last, now);
        if (!back.empty()) {
            *error = "step " + std::to_string(step) + ": " + back + " went down";
            return 1;
        }
        last = now;
    }
    engine::log("monkey: %ld steps, progress never went back", steps);
    return 0;
}

}  // namespace desktop
