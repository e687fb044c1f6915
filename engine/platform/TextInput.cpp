/*
 * Holds the one target of keyboard input as a plain pointer and routes keys and text to it,
 * telling a single observer when the target changes. A covered target swallows input: the senders
 * return true without calling it. The pointer is not owned; a target's destructor clears it.
 */
#include "engine/platform/TextInput.h"

namespace engine {

namespace {
TextInputTarget* g_target = nullptr;
TextInput::Observer& observer() {
    // A function-local static is built on first use, so other static objects may call in early.
    static TextInput::Observer o;
    return o;
}
void notify() {
    if (observer()) observer()(g_target);
}
}  // namespace

TextInputTarget::~TextInputTarget() { TextInput::clearTarget(this); }

void TextInput::setTarget(TextInputTarget* target) {
    if (g_target == target) return;
    g_target = target;
    notify();
}

TextInputTarget* TextInput::getTarget() { return g_target; }

void TextInput::clearTarget(TextInputTarget* target) {
    // A late clear from an old target must not drop the one that replaced it.
    if (!target || g_target != target) return;
    g_target = nullptr;
    notify();
}

void TextInput::setObserver(Observer o) { observer() = std::move(o); }

TextInputTarget* TextInput::getUncoveredTarget() { return g_target && !g_target->isCovered() ? g_target : nullptr; }

bool TextInput::sendKey(const std::string& name) {
    TextInputTarget* t = g_target;
    if (!t) return false;
    if (t->isCovered()) return true;  // the key went nowhere
    if (name == "Return") t->returnPressed();
    else if (name == "Backspace") t->deleteBackward();
    else if (name == "Escape") t->escapePressed();
    else return t->keyPressed(name);
    return true;
}

bool TextInput::sendText(const std::string& utf8) {
    if (!g_target) return false;
    if (!g_target->isCovered()) g_target->insertText(utf8);
    return true;
}

bool TextInput::sendTyped(const std::string& utf8) {
    if (!g_target) return false;
    if (!g_target->isCovered()) g_target->typeText(utf8);
    return true;
}

}  // namespace engine
