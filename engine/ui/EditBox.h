#pragma once
// A one-line text input over a stretchable background. A tap starts editing:
// the box becomes the keyboard's target (with the input method's composition
// shown in the box and its candidate window placed at the box); Return ends it.

#include <string>

#include "engine/platform/TextInput.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scale9Sprite;
}

namespace engine::ui {

class EditBox;

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editBoxEditingDidBegin(EditBox* box) { (void)box; }
    virtual void editBoxEditingDidEnd(EditBox* box) { (void)box; }
    virtual void editBoxTextChanged(EditBox* box, const std::string& text) { (void)box; (void)text; }
    virtual void editBoxReturn(EditBox* box) = 0;
};

class EditBox : public Widget, public TextInputTarget {
public:
    enum class KeyboardReturnType : int { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4, NEXT = 5 };
    enum class InputMode : int { ANY = 0, EMAIL_ADDRESS = 1, NUMERIC = 2, PHONE_NUMBER = 3, URL = 4,
                                 DECIMAL = 5, SINGLE_LINE = 6 };

    static EditBox* create(const Size& size, Scale9Sprite* background);
    virtual bool initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background);
    const char* kindName() const override { return "editBox"; }

    void setText(const std::string& text);
    const std::string& getText() const;
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const;
    void setFontColor(const Color4B& color);
    void setPlaceholderFontColor(const Color4B& color);
    void setFontName(const std::string& font);
    void setFontSize(int size);
    // Maximum length in characters (not bytes); 0 or less: no limit.
    void setMaxLength(int length);
    int getMaxLength() const;
    void setReturnType(KeyboardReturnType type);
    void setInputMode(InputMode mode);
    void setDelegate(EditBoxDelegate* delegate);
    EditBoxDelegate* getDelegate() const;
    // Whether the box draws its own text (owners that mirror it elsewhere turn this off).
    void setTextVisible(bool visible);

    // Editing: the box becomes / stops being the keyboard's target.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const;
    const std::string& getComposition() const;

    // Keyboard input while editing.
    void insertText(const std::string& utf8) override;
    void setComposition(const std::string& utf8, int cursor) override;
    void deleteBackward() override;
    void returnPressed() override;
    void escapePressed() override;
    Rect inputRect() const override;

    std::string describeText() const override { return getText(); }
    void draw(Renderer& renderer, const Affine& transform) override;

protected:
    EditBox() = default;
    ~EditBox() override;
};

}  // namespace engine::ui
