#pragma once
// A one-line text input over a stretchable background. A tap starts editing:
// the box becomes the keyboard's target (with the input method's composition
// shown in the box and its candidate window placed at the box); Return ends it.
// Keys typed with no input method composing go through the box's own kana
// input: romaji become hiragana (or katakana) as they are typed, the letters
// not yet converted showing as the composition. F7 switches between hiragana
// and katakana, F8 turns the kana input off (letters are then taken as they
// are) and on again; an input method's composition always comes first.

#include <functional>
#include <string>
#include <vector>

#include "engine/2d/Label.h"
#include "engine/2d/Scale9Sprite.h"
#include "engine/platform/TextInput.h"
#include "engine/ui/RomajiComposer.h"
#include "engine/ui/Widget.h"


namespace engine::ui {

class EditBox;
class KanjiConverter;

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
    KeyboardReturnType getReturnType() const { return _returnType; }
    // Stored for the keyboard's sake; the box is one line in every mode
    // (line breaks are never taken in).
    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return _inputMode; }
    void setDelegate(EditBoxDelegate* delegate);
    EditBoxDelegate* getDelegate() const;
    // Whether the box draws its own text (owners that mirror it elsewhere turn this off).
    void setTextVisible(bool visible);
    bool isTextVisible() const { return _textVisible; }
    Scale9Sprite* getBackground() const { return _background.get(); }
    // Length of the text in characters (UTF-8 code points).
    int getTextLength() const { return _length; }

    // Editing: the box becomes / stops being the keyboard's target.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const;
    const std::string& getComposition() const;

    // The kana input of every box: on or off, and hiragana or katakana. The
    // owner of the stored settings is told of each change the player makes
    // with a key (one observer; null removes it).
    struct KanaInput {
        bool enabled = true;
        bool katakana = false;
        bool operator==(const KanaInput&) const = default;
    };
    static void setKanaInput(const KanaInput& input);
    static const KanaInput& getKanaInput();
    static void setKanaInputObserver(std::function<void(const KanaInput&)> observer);
    // Kanji for the kana input (not owned; null: none). Space after kana
    // typed with the kana input offers the converter's words at the caret:
    // Space or Down the next, Up the one before, Return takes it (and the
    // next Return submits), Escape or Backspace go back to the kana.
    static void setKanjiConverter(KanjiConverter* converter);
    static KanjiConverter* getKanjiConverter();
    bool isConverting() const { return _converting; }
    const std::vector<std::string>& getCandidates() const { return _candidates; }
    int getCandidateIndex() const { return _candidateIndex; }
    // The keys that switch it.
    static constexpr const char* KATAKANA_KEY = "F7";
    static constexpr const char* KANA_INPUT_KEY = "F8";

    // Keyboard input while editing.
    void insertText(const std::string& utf8) override;
    void typeText(const std::string& utf8) override;
    bool keyPressed(const std::string& name) override;
    void setComposition(const std::string& utf8, int cursor) override;
    void deleteBackward() override;
    void returnPressed() override;
    void escapePressed() override;
    Rect inputRect() const override;
    // A panel drawn over the box takes its keyboard.
    bool isCovered() const override;

    std::string describeText() const override { return getText(); }
    void setContentSize(const Size& size) override;
    // The background; visit draws the text, the composition, the caret and
    // the children (an owner's mirror of the text) inside the box, slid left
    // so that the caret end stays in view, then the kana mark.
    void draw(Renderer& renderer, const Affine& transform) override;
    void visit(Renderer& renderer, const Affine& parentTransform) override;
    // Leaving the scene ends editing quietly (no delegate call: the owner
    // may be on its way out too).
    void onExit() override;

    // Space between the box's edges and its text, in points.
    static constexpr float TEXT_PADDING = 5;
    void setTextPadding(float padding);
    float getTextPadding() const { return _textPadding; }
    // Where the caret stands, in the box's own points before sliding: after
    // the text and the composition.
    float caretX() const;
    // How far the text slides left to keep the caret end in view.
    float scrollOffset() const;
    // Nothing typed draws over this much of the box's edges (its border).
    static constexpr float BORDER = 3;
    static constexpr float CARET_WIDTH = 2;
    // Text is centred in the box, then raised this much: Japanese letters sit
    // high in their line, and the composition's underline needs the room
    // below them.
    static constexpr float TEXT_RISE = 3;

    // A small mark above the box's right end that shows what typed letters
    // become and the keys that switch it ("あ  F7:ア  F8:A").
    void setKanaMarkVisible(bool visible);
    bool isKanaMarkVisible() const { return _kanaMarkVisible; }
    void setKanaMarkColor(const Color4B& color);
    const std::string& getKanaMarkText() {
        refreshKanaMark();
        return _kanaMarkLabel->getString();
    }
    static constexpr float KANA_MARK_SIZE = 20;
    static constexpr float CANDIDATE_SIZE = 26;
    static constexpr int CANDIDATES_SHOWN = 9;

protected:
    EditBox() = default;
    ~EditBox() override;
    void onClicked() override;
    // After every change of what the box shows (text, composition, mark).
    virtual void textDisplayChanged() {}

private:
    // The text cleaned for one line (bad UTF-8 replaced, line breaks dropped)
    // and cut to the maximum length.
    std::string clean(const std::string& utf8, int room) const;
    void refreshLabels();
    void applyFont();
    // Adds committed text, as far as the maximum length allows; true when
    // something was added (the delegate is told when asked to).
    bool addText(const std::string& utf8, bool tellDelegate);
    // The kana input's waiting letters end: a waiting n is committed as ん.
    void finishRomaji(bool tellDelegate);
    // Where the kana a Space would convert start in the text (its end when
    // there are none).
    size_t readingStart() const;
    std::string convertibleReading() const;
    void startConversion();
    void moveCandidate(int step);
    void commitConversion(bool tellDelegate);
    void cancelConversion();
    void drawCandidates(Renderer& renderer, const Affine& transform, uint8_t opacity);
    void endEditing(bool tellDelegate);

    RefPtr<Scale9Sprite> _background;
    static std::string kanaMarkText();
    void refreshKanaMark();

    RefPtr<Label> _textLabel, _placeholderLabel, _compositionLabel, _kanaMarkLabel;
    float _textPadding = TEXT_PADDING;
    bool _kanaMarkVisible = false;
    unsigned _kanaMarkGeneration = 0;
    Color4B _kanaMarkColor{255, 255, 255, 200};
    // A child offered every touch before anything else while the box edits:
    // a touch that begins outside the box ends the editing.
    RefPtr<Node> _watcher;
    RefPtr<TouchListener> _watchListener;
    std::string _text, _placeholder;
    // What shows as the composition: the input method's text while it
    // composes, else the kana input's waiting letters.
    std::string _composition, _imeComposition;
    RomajiComposer _romaji;
    // Text before this byte is never converted (words already made).
    size_t _convertFloor = 0;
    bool _converting = false;
    std::string _reading;
    std::vector<std::string> _candidates;
    int _candidateIndex = 0;
    std::vector<RefPtr<Label>> _candidateLabels;
    int _length = 0;
    int _compositionCursor = 0;
    std::string _fontName;
    int _fontSize = 24;
    Color4B _fontColor{255, 255, 255, 255};
    Color4B _placeholderColor{128, 128, 128, 255};
    int _maxLength = 0;
    KeyboardReturnType _returnType = KeyboardReturnType::DEFAULT;
    InputMode _inputMode = InputMode::ANY;
    EditBoxDelegate* _delegate = nullptr;
    bool _textVisible = true;
    bool _editing = false;
};

}  // namespace engine::ui
