#pragma once
// Keyboard text input. The widget being edited (an edit box) registers
// itself as the current target; the desktop window feeds it typed text, the
// input method's composition (preedit) text and the editing keys, and the
// automation driver calls the same target for its `type` and `key` commands.

#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {

class TextInputTarget {
public:
    virtual ~TextInputTarget();

    // Committed text (UTF-8), e.g. a word the input method converted: taken
    // in as it is.
    virtual void insertText(const std::string& utf8) = 0;
    // Text typed on the keyboard with no input method composing (one key or
    // a script's typing). A target may turn it into something else first
    // (the edit box makes romaji into kana); by default it is committed.
    virtual void typeText(const std::string& utf8) { insertText(utf8); }
    // The input method's text being converted; empty when the composition
    // ended. cursor counts characters from the start of the text.
    virtual void setComposition(const std::string& utf8, int cursor) = 0;
    virtual void deleteBackward() = 0;
    virtual void returnPressed() = 0;
    virtual void escapePressed() = 0;
    // Any other key by name ("F7", "F8", "Up", "Down", ...). True when the
    // target used it.
    virtual bool keyPressed(const std::string& name) { (void)name; return false; }
    // Where the text is being typed, in design coordinates: the input
    // method's candidate window opens next to it.
    virtual Rect inputRect() const = 0;
    // True while a panel lies over the target (a full-screen ad, a message):
    // keyboard input then goes to the panel or nowhere, never to the target.
    virtual bool isCovered() const { return false; }
};

class TextInput {
public:
    // The target of keyboard input, or null. Setting a new target replaces
    // the old one; a target that is destroyed stops being the target.
    static void setTarget(TextInputTarget* target);
    static TextInputTarget* getTarget();
    // Clears the target only if it is this one.
    static void clearTarget(TextInputTarget* target);

    // Told whenever the target changes (the window starts or stops the
    // system's text input). One observer; null removes it.
    using Observer = std::function<void(TextInputTarget* now)>;
    static void setObserver(Observer observer);

    // The target, unless a panel covers it: where keyboard input goes.
    static TextInputTarget* getUncoveredTarget();

    // Keys by name: "Return", "Backspace", "Escape", or any other name the
    // target knows (keyPressed). False for a name the target does not use or
    // when there is no target; a covered target takes nothing (true: the key
    // went nowhere, as in the window).
    static bool sendKey(const std::string& name);
    // Committed text to the target; false when there is none. A covered
    // target takes nothing.
    static bool sendText(const std::string& utf8);
    // Text typed as keys (the automation driver's `type`); false when there
    // is no target. A covered target takes nothing.
    static bool sendTyped(const std::string& utf8);
};

}  // namespace engine
