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

    // Committed text (UTF-8), e.g. a typed letter or a converted word.
    virtual void insertText(const std::string& utf8) = 0;
    // The input method's text being converted; empty when the composition
    // ended. cursor counts characters from the start of the text.
    virtual void setComposition(const std::string& utf8, int cursor) = 0;
    virtual void deleteBackward() = 0;
    virtual void returnPressed() = 0;
    virtual void escapePressed() = 0;
    // Where the text is being typed, in design coordinates: the input
    // method's candidate window opens next to it.
    virtual Rect inputRect() const = 0;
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

    // Key names the automation driver uses: "Return", "Backspace", "Escape".
    // False for an unknown name or when there is no target.
    static bool sendKey(const std::string& name);
    // Committed text to the target; false when there is none.
    static bool sendText(const std::string& utf8);
};

}  // namespace engine
