// The page's look at a game played live, for its browser tests: the game's
// own checks of the screen as it is now, where a named node is, and the text
// box being edited. Nothing here moves the game's clock.

#include <emscripten.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/automation/ScriptDriver.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ListView.h"
#include "host/desktop/GameScript.h"

// One of the game's checks (expect-scene, expect-text, expect-visible, ...)
// or a `tap` on a named node (a step on the way, not what a test watches):
// "" when it holds.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cobblewickCheck(const char* line) {
    static std::unique_ptr<engine::automation::ScriptDriver> checks;
    static std::string answer;
    if (!checks) {
        checks = std::make_unique<engine::automation::ScriptDriver>();
        desktop::registerGameCommands(*checks);
    }
    const std::string text = line ? line : "";
    const bool taken = text.rfind("expect-", 0) == 0 || text.rfind("tap ", 0) == 0;
    answer = taken ? checks->runLine(text) : "only the game's expect- checks and tap are taken here";
    return answer.c_str();
}

// Where the named node's centre is (design points), whether it shows, and
// how far a list is scrolled: JSON, {} when there is no such node.
extern "C" EMSCRIPTEN_KEEPALIVE const char* cobblewickNode(const char* path) {
    static std::string answer;
    nlohmann::json j;
    if (engine::Node* node = engine::automation::ScriptDriver::findPath(path ? path : "")) {
        const engine::Vec2 at = engine::automation::ScriptDriver::worldCentre(node);
        j["centre"] = {at.x, at.y};
        j["visible"] = node->isVisibleInTree();
        if (auto* list = dynamic_cast<engine::ui::ListView*>(node)) j["scrolled"] = list->getScrollOffset();
    }
    answer = j.dump();
    return answer.c_str();
}

// The text box that has the keyboard: its text, composition and caret (JSON).
extern "C" EMSCRIPTEN_KEEPALIVE const char* cobblewickTextBox() {
    static std::string answer;
    nlohmann::json j;
    auto* box = dynamic_cast<engine::ui::EditBox*>(engine::TextInput::getTarget());
    j["editing"] = box != nullptr;
    if (box) {
        const engine::Rect r = box->inputRect();
        j["text"] = box->getText();
        j["composition"] = box->getComposition();
        j["caret"] = {r.origin.x, r.origin.y, r.size.width, r.size.height};
    }
    answer = j.dump();
    return answer.c_str();
}
