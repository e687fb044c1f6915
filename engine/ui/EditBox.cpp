/*
 * A one-line text field that takes text from the platform's input method and also composes kana
 * and converts it to other words by itself. Typed keys enter through typeText, pass the romaji
 * composer and reach _text through addText, which applies the length limit; Space turns the kana
 * at the end into a list of candidates, and one is committed or the kana put back. Input method
 * text comes through setComposition and insertText instead. The kana settings, their observer, the
 * converter and the box being edited are shared by all boxes. Changes end in refreshLabels, and
 * visit draws the result from the labels.
 */
#include "engine/ui/EditBox.h"

#include "engine/2d/EventDispatcher.h"
#include "engine/2d/SceneRunner.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/KanjiConverter.h"

namespace engine::ui {

namespace {
// The one box being edited; starting another ends it.
WeakPtr<EditBox>& editingBox() {
    // Held weakly, so remembering the box being edited does not keep it alive.
    static WeakPtr<EditBox> box;
    return box;
}

EditBox::KanaInput& kanaInput() {
    static EditBox::KanaInput input;
    return input;
}

// Counts the changes of the kana input, so that every box's mark follows.
unsigned& kanaInputGeneration() {
    // Starts at 1 so that a box can use 0 to mean its mark is out of date.
    static unsigned generation = 1;
    return generation;
}

std::function<void(const EditBox::KanaInput&)>& kanaInputObserver() {
    static std::function<void(const EditBox::KanaInput&)> observer;
    return observer;
}

bool isLatinLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Hiragana, katakana and the long vowel mark U+30FC. The middle dot U+30FB lies between the ranges
// and so ends a reading.
bool isKana(char32_t c) { return (c >= 0x3041 && c <= 0x3096) || (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC; }

KanjiConverter*& kanjiConverter() {
    static KanjiConverter* converter = nullptr;
    return converter;
}

std::string toHiragana(const std::string& utf8) {
    std::string out;
    // Katakana sits 0x60 above hiragana in Unicode: U+30A2 becomes U+3042. The long vowel mark and
    // the katakana past U+30F6 stay as they are.
    for (char32_t cp : decodeUtf8(utf8)) appendUtf8(out, cp >= 0x30A1 && cp <= 0x30F6 ? cp - 0x60 : cp);
    return out;
}
}  // namespace

// The pointer is kept but not owned, so the converter must outlive its use by the boxes. With
// null, Space is passed on as an ordinary character.
void EditBox::setKanjiConverter(KanjiConverter* converter) { kanjiConverter() = converter; }

KanjiConverter* EditBox::getKanjiConverter() { return kanjiConverter(); }

void EditBox::setKanaInput(const KanaInput& input) {
    kanaInput() = input;
    // Each box compares this count when it is drawn and rebuilds its mark then, so no list of
    // boxes is needed. The observer is not called from here, only from keyPressed, so it may call
    // this without looping.
    ++kanaInputGeneration();
}

const EditBox::KanaInput& EditBox::getKanaInput() { return kanaInput(); }

void EditBox::setKanaInputObserver(std::function<void(const KanaInput&)> observer) {
    kanaInputObserver() = std::move(observer);
}

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    auto* box = new EditBox();
    if (box->initWithSizeAndBackgroundSprite(size, background)) {
        box->autorelease();
        return box;
    }
    delete box;
    return nullptr;
}

bool EditBox::initWithSizeAndBackgroundSprite(const Size& size, Scale9Sprite* background) {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _background = background ? background : Scale9Sprite::create();
    if (!_background) return false;
    _textLabel = Label::createWithSystemFont("", "", float(_fontSize));
    _placeholderLabel = Label::createWithSystemFont("", "", float(_fontSize));
    _compositionLabel = Label::createWithSystemFont("", "", float(_fontSize));
    _kanaMarkLabel = Label::createWithSystemFont("", "", KANA_MARK_SIZE);
    if (!_textLabel || !_placeholderLabel || !_compositionLabel || !_kanaMarkLabel) return false;
    _kanaMarkLabel->setAnchorPoint(Vec2());
    for (Label* l : {_textLabel.get(), _placeholderLabel.get(), _compositionLabel.get()}) l->setAnchorPoint(Vec2());

    // The listener hangs on a node of its own so that it can have a very high global z order while
    // the box keeps its normal one.
    _watcher = Node::create();
    _watcher->setGlobalZOrder(1e9f);
    _watchListener = TouchListener::create();
    // The box holds the listener, so a strong reference back from the callback would form a cycle
    // and keep both alive.
    WeakPtr<EditBox> weak(this);
    _watchListener->onTouchBegan = [weak](Touch* touch, Event*) {
        EditBox* box = weak.get();
        if (box && box->_editing && !box->hitTest(touch->getLocation())) box->closeKeyboard();
        return false;  // only watching: the touch goes on to whatever is under it
    };
    Node::addChild(_watcher.get());
    SceneRunner::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_watchListener.get(),
                                                                                         _watcher.get());
    setContentSize(size);
    setTouchEnabled(true);
    refreshLabels();
    return true;
}

EditBox::~EditBox() {
    // The input system and the dispatcher must not keep pointers into a box that is gone. The
    // delegate is not told.
    TextInput::clearTarget(this);
    if (_watchListener && _watchListener->isRegistered())
        SceneRunner::getInstance()->getEventDispatcher()->removeEventListener(_watchListener.get());
}

// Drops line breaks and cuts the text to `room` code points, not bytes; a negative room means no
// limit. Line breaks use up no room: "a\nbc" with room 2 gives "ab".
std::string EditBox::clean(const std::string& utf8, int room) const {
    std::string out;
    int taken = 0;
    for (char32_t cp : decodeUtf8(utf8)) {
        if (cp == U'\n' || cp == U'\r') continue;
        if (room >= 0 && taken >= room) break;
        appendUtf8(out, cp);
        ++taken;
    }
    return out;
}

void EditBox::setText(const std::string& text) {
    // Setting the text replaces anything half typed or half converted, and the delegate hears
    // nothing of it.
    _romaji.clear();
    _converting = false;
    _candidates.clear();
    _text = clean(text, _maxLength > 0 ? _maxLength : -1);
    _length = int(decodeUtf8(_text).size());
    // _convertFloor is a byte offset into _text, while _length counts code points. Text before the
    // floor is never taken as a reading, so Space leaves text set by the program alone.
    _convertFloor = _text.size();
    refreshLabels();
}

const std::string& EditBox::getText() const { return _text; }

void EditBox::setPlaceHolder(const std::string& text) {
    _placeholder = clean(text, -1);
    refreshLabels();
}

const std::string& EditBox::getPlaceHolder() const { return _placeholder; }

void EditBox::setFontColor(const Color4B& color) {
    _fontColor = color;
    refreshLabels();
}

void EditBox::setPlaceholderFontColor(const Color4B& color) {
    _placeholderColor = color;
    refreshLabels();
}

void EditBox::applyFont() {
    for (Label* l : {_textLabel.get(), _placeholderLabel.get(), _compositionLabel.get()}) {
        if (_fontName.empty())
            l->setSystemFontName("");
        else
            l->setFontFile(_fontName);
        l->setFontSize(float(_fontSize));
    }
    // The mark follows the font name but keeps its own size.
    if (_fontName.empty())
        _kanaMarkLabel->setSystemFontName("");
    else
        _kanaMarkLabel->setFontFile(_fontName);
}

void EditBox::setFontName(const std::string& font) {
    _fontName = font;
    applyFont();
}

void EditBox::setFontSize(int size) {
    _fontSize = size > 0 ? size : 1;
    applyFont();
}

// Zero or less means no limit. Text already longer is not cut here; the new limit counts when text
// is next added or set.
void EditBox::setMaxLength(int length) { _maxLength = length; }
int EditBox::getMaxLength() const { return _maxLength; }
void EditBox::setReturnType(KeyboardReturnType type) { _returnType = type; }
void EditBox::setInputMode(InputMode mode) { _inputMode = mode; }
void EditBox::setDelegate(EditBoxDelegate* delegate) { _delegate = delegate; }
EditBoxDelegate* EditBox::getDelegate() const { return _delegate; }
void EditBox::setTextVisible(bool visible) { _textVisible = visible; }

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    if (_background) _background->setContentSize(size);
}

void EditBox::refreshLabels() {
    // Nothing to refresh until init has made the labels.
    if (!_textLabel) return;
    _textLabel->setString(_text);
    _textLabel->setTextColor(_fontColor);
    _placeholderLabel->setString(_placeholder);
    _placeholderLabel->setTextColor(_placeholderColor);
    // One label shows whichever unfinished text there is: the input method's first, then the
    // chosen candidate, then the letters still waiting for their kana. While _converting is true,
    // _candidates must not be empty and _candidateIndex must lie within it.
    _composition = !_imeComposition.empty() ? _imeComposition
                   : _converting            ? _candidates[size_t(_candidateIndex)]
                                            : _romaji.pending();
    _compositionLabel->setString(_composition);
    _compositionLabel->setTextColor(_fontColor);
    _kanaMarkLabel->setTextColor(_kanaMarkColor);
    textDisplayChanged();
}

void EditBox::openKeyboard() {
    if (_editing) return;
    // The delegates called below may release the box; this reference keeps it alive until the
    // method returns.
    RefPtr<EditBox> keep(this);
    // The other box closes before this one registers, so its delegate hears the end of editing
    // before this one hears the beginning.
    if (EditBox* other = editingBox().get(); other && other != this) other->closeKeyboard();
    _editing = true;
    // Only kana typed from now on can be converted, not what the box already held.
    _convertFloor = _text.size();
    editingBox() = this;
    TextInput::setTarget(this);
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::endEditing(bool tellDelegate) {
    if (!_editing) return;
    RefPtr<EditBox> keep(this);
    // What is on show is kept: the chosen word and then the waiting letters go into the text, so
    // the delegate hears of those changes before it hears that editing ended.
    if (_converting) commitConversion(tellDelegate);
    finishRomaji(tellDelegate);
    _editing = false;
    _imeComposition.clear();
    _compositionCursor = 0;
    refreshLabels();
    // Cleared only if it still names this box, so that another box's editing is left alone.
    if (editingBox().get() == this) editingBox() = nullptr;
    TextInput::clearTarget(this);
    if (tellDelegate && _delegate) _delegate->editBoxEditingDidEnd(this);
}

void EditBox::closeKeyboard() { endEditing(true); }

bool EditBox::isEditing() const { return _editing; }

const std::string& EditBox::getComposition() const { return _composition; }

void EditBox::onClicked() { openKeyboard(); }

void EditBox::onExit() {
    // Leaving the scene ends editing without any call to the delegate, though unfinished text is
    // still committed.
    endEditing(false);
    Widget::onExit();
}

// Adds as much of the text as fits and returns whether anything was added. With a limit of 5 and 3
// characters present, "abcd" adds "ab". On false the labels have not been refreshed, so callers
// that changed other state refresh them themselves.
bool EditBox::addText(const std::string& utf8, bool tellDelegate) {
    // The text can already exceed a limit lowered later; the room is then 0, not a negative
    // number, which clean would read as unlimited.
    const int room = _maxLength > 0 ? std::max(0, _maxLength - _length) : -1;
    const std::string add = clean(utf8, room);
    if (add.empty()) return false;
    _text += add;
    _length += int(decodeUtf8(add).size());
    refreshLabels();
    RefPtr<EditBox> keep(this);
    if (tellDelegate && _delegate) _delegate->editBoxTextChanged(this, _text);
    return true;
}

void EditBox::insertText(const std::string& utf8) {
    // The chosen word came first, so it must be in the text before the inserted one follows it.
    if (_converting) commitConversion(true);
    addText(utf8, true);
    _convertFloor = _text.size();  // a word the input method made is never converted again
}

void EditBox::typeText(const std::string& utf8) {
    // An input method composing, or the kana input off: the keys are text.
    if (!kanaInput().enabled || !_imeComposition.empty()) {
        addText(utf8, true);
        return;
    }
    // Set on every call, since the script is shared and may have been switched while another box
    // was in use.
    _romaji.setScript(kanaInput().katakana ? RomajiComposer::Script::KATAKANA : RomajiComposer::Script::HIRAGANA);
    std::string out;
    // Kana collected in `out` must reach _text before a reading is looked for there. Otherwise
    // they are added together at the end, with one call to the delegate.
    auto flush = [&] {
        addText(out, true);
        out.clear();
    };
    for (char32_t cp : decodeUtf8(utf8)) {
        if (cp == U' ' && kanjiConverter()) {
            // Space converts the kana just typed, then offers the next word.
            if (_converting) {
                moveCandidate(1);
                continue;
            }
            // Letters still waiting belong to the word, so they are finished before the reading is
            // taken.
            out += _romaji.finish();
            flush();
            // With no kana before it, Space falls through and is fed like any other character.
            if (!convertibleReading().empty()) {
                startConversion();
                continue;
            }
        }
        // Any other key accepts the word on show, then starts new text after it.
        if (_converting) {
            flush();
            commitConversion(true);
        }
        // A full box takes no more letters (nothing would come of them).
        const bool full = _maxLength > 0 && _length + int(decodeUtf8(out).size()) >= _maxLength;
        // Kana waiting in `out` count too: with a limit of 3, two characters in the text and one
        // in `out`, the box is full.
        if (full && isLatinLetter(cp)) continue;
        out += _romaji.feed(cp);
    }
    // When nothing was added, the waiting letters may still have changed and must be shown.
    if (!addText(out, true)) refreshLabels();
}

void EditBox::finishRomaji(bool tellDelegate) {
    const std::string rest = _romaji.finish();
    if (!addText(rest, tellDelegate)) refreshLabels();
}

// Gives a byte offset. Each character that is not kana moves the start past itself: with the floor
// at 0, "abかな" gives 2, and the reading is "かな". If the last character is not kana the result is
// the text's end and the reading is empty.
size_t EditBox::readingStart() const {
    // The kana at the end of the text typed since the last word was made.
    const size_t floor = std::min(_convertFloor, _text.size());
    size_t start = floor, pos = floor;
    for (char32_t cp : decodeUtf8(std::string_view(_text).substr(floor))) {
        std::string one;
        appendUtf8(one, cp);
        pos += one.size();
        if (!isKana(cp)) start = pos;
    }
    return start;
}

std::string EditBox::convertibleReading() const { return _text.substr(readingStart()); }

// Needs a converter and a non-empty reading; typeText checks both before calling.
void EditBox::startConversion() {
    const size_t start = readingStart();
    const std::string reading = _text.substr(start);
    // The converter is asked in hiragana, whichever script was typed, while `reading` keeps the
    // script as typed.
    std::vector<std::string> words = kanjiConverter()->candidates(toHiragana(reading));
    bool hasReading = false;
    for (const std::string& w : words) hasReading = hasReading || w == reading;
    if (!hasReading) words.push_back(reading);  // the kana as typed stay one of the choices
    // The reading itself is not empty and so survives this, which guarantees at least one
    // candidate. moveCandidate divides by the count and commitConversion indexes the list, so both
    // depend on it.
    words.erase(std::remove_if(words.begin(), words.end(), [](const std::string& w) { return w.empty(); }),
                words.end());
    _reading = reading;
    _candidates = std::move(words);
    _candidateIndex = 0;
    _converting = true;
    // The reading leaves the text and the candidate is shown in its place as composition. The
    // delegate is not told until a word is committed.
    _text.erase(start);
    _length = int(decodeUtf8(_text).size());
    refreshLabels();
}

void EditBox::moveCandidate(int step) {
    const int n = int(_candidates.size());
    // The second remainder handles stepping back, since % keeps the sign in C++: with 3 words,
    // from 0 by -1 gives (-1 + 3) % 3 = 2.
    _candidateIndex = ((_candidateIndex + step) % n + n) % n;
    refreshLabels();
}

void EditBox::commitConversion(bool tellDelegate) {
    // Copied, because the list it lives in is cleared below.
    const std::string word = _candidates[size_t(_candidateIndex)];
    // Must be false before addText, whose refreshLabels would otherwise index the emptied list.
    _converting = false;
    _candidates.clear();
    if (!addText(word, tellDelegate)) refreshLabels();
    // The floor moves past the word, so a word left as kana is not offered for conversion again.
    _convertFloor = _text.size();
}

void EditBox::cancelConversion() {
    _converting = false;
    _candidates.clear();
    // Puts the kana back silently, as the delegate never heard of their removal. The floor stays
    // where it was, so Space can convert them again.
    if (!addText(_reading, false)) refreshLabels();
}

// Returns whether the key was used. Up and Down count only during a conversion; the two kana keys
// work at any time.
bool EditBox::keyPressed(const std::string& name) {
    if (_converting && (name == "Down" || name == "Up")) {
        moveCandidate(name == "Down" ? 1 : -1);
        return true;
    }
    // The word on show is committed before the mode changes under it.
    if (_converting && (name == KATAKANA_KEY || name == KANA_INPUT_KEY)) commitConversion(true);
    KanaInput input = kanaInput();
    if (name == KATAKANA_KEY) {
        input.katakana = !input.katakana;
        // Choosing a script also switches the kana input on, whatever it was before.
        input.enabled = true;
    } else if (name == KANA_INPUT_KEY) {
        input.enabled = !input.enabled;
        // Letters waiting when the kana input goes off are dropped.
        if (!input.enabled) _romaji.clear();
    } else {
        return false;
    }
    // Stored before the observer is called, so the observer finds the new setting in place.
    setKanaInput(input);
    refreshLabels();
    if (kanaInputObserver()) kanaInputObserver()(input);
    return true;
}

void EditBox::setComposition(const std::string& utf8, int cursor) {
    // No length limit applies while composing; it is applied when text is added.
    _imeComposition = clean(utf8, -1);
    _compositionCursor = std::max(0, cursor);
    // An earlier conversion goes into the text first, so the new composition follows it.
    if (!_imeComposition.empty() && _converting) commitConversion(true);
    // The input method's composition comes first: letters the kana input
    // held are its now.
    if (!_imeComposition.empty()) _romaji.clear();
    refreshLabels();
}

// Undoes the most recent unfinished thing first: a conversion, then a waiting letter, and only
// then a character of the text.
void EditBox::deleteBackward() {
    // While the input method converts, its own text takes the key.
    if (!_imeComposition.empty()) return;
    if (_converting) {
        cancelConversion();  // back to the kana as typed
        return;
    }
    if (_romaji.backspace()) {
        refreshLabels();
        return;
    }
    if (_text.empty()) return;
    // Steps back over UTF-8 continuation bytes (10xxxxxx) to remove one whole code point. "aか" has
    // 4 bytes: end goes from 3 to 1 and "a" remains.
    size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    _text.erase(end);
    --_length;
    // Without this, kana typed after deleting would lie below the old floor. With the floor at 6,
    // deleting to 3 bytes and typing one kana makes 6 again, and its reading would be empty.
    _convertFloor = std::min(_convertFloor, _text.size());
    refreshLabels();
    RefPtr<EditBox> keep(this);
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::returnPressed() {
    RefPtr<EditBox> keep(this);
    if (_converting) {
        commitConversion(true);  // Return takes the word; the next one submits
        return;
    }
    finishRomaji(true);
    // The delegate hears of Return while the box is still editing, and of the end of editing after
    // that.
    if (_delegate) _delegate->editBoxReturn(this);
    closeKeyboard();
}

void EditBox::escapePressed() {
    if (_converting) {
        cancelConversion();
        return;
    }
    // Closing this way keeps the text: waiting letters are finished into it, not dropped.
    closeKeyboard();
}

// The caret stands after the text and any composition, in box coordinates before scrolling.
float EditBox::caretX() const {
    float x = _textPadding;
    if (!_text.empty()) x += _textLabel->getContentSize().width;
    if (!_composition.empty()) x += _compositionLabel->getContentSize().width;
    return x;
}

float EditBox::scrollOffset() const {
    // The caret end stays in view: the text slides left once it reaches the
    // right padding.
    const float room = _contentSize.width - _textPadding;
    // Example: in a box 200 wide with padding 10, a caret at 205 shifts the text by 15 plus the
    // caret's width. Short text gives 0.
    return std::max(0.f, caretX() + CARET_WIDTH - room);
}

Rect EditBox::inputRect() const {
    // From the caret to the box's right end: the input method's candidate
    // window opens at the caret.
    const float x = std::min(caretX() - scrollOffset(), _contentSize.width);
    return getNodeToWorldTransform().applyRect(Rect(x, 0, _contentSize.width - x, _contentSize.height));
}

void EditBox::setTextPadding(float padding) { _textPadding = std::max(0.f, padding); }

void EditBox::setKanaMarkVisible(bool visible) {
    _kanaMarkVisible = visible;
    // Forces a rebuild even though the shared kana setting has not changed.
    _kanaMarkGeneration = 0;
    refreshKanaMark();
}

void EditBox::refreshKanaMark() {
    if (_kanaMarkGeneration == kanaInputGeneration()) return;
    _kanaMarkGeneration = kanaInputGeneration();
    _kanaMarkLabel->setString(_kanaMarkVisible ? kanaMarkText() : std::string());
}

void EditBox::setKanaMarkColor(const Color4B& color) {
    _kanaMarkColor = color;
    refreshLabels();
}

// Shows the current mode first, then each key with the mode it would switch to. In hiragana mode
// that is あ, then the katakana key with ア and the kana input key with A.
std::string EditBox::kanaMarkText() {
    const KanaInput& k = kanaInput();
    if (!k.enabled) return std::string("A  ") + KANA_INPUT_KEY + ":あ";
    return std::string(k.katakana ? "ア  " : "あ  ") + KATAKANA_KEY + (k.katakana ? ":あ  " : ":ア  ") +
           KANA_INPUT_KEY + ":A";
}

bool EditBox::isCovered() const { return SceneRunner::getInstance()->getEventDispatcher()->isKeyboardCovered(this); }

// Paints the background only; visit draws the text, children and caret over it.
void EditBox::draw(Renderer& renderer, const Affine& transform) {
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    if (_background && _background->getTexture()) {
        _background->setColor(getDisplayedColor());
        _background->setOpacity(opacity);
        _background->draw(renderer, transform);
    }
}

void EditBox::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!_visible) return;
    const Affine transform = parentTransform * getNodeToParentTransform();
    draw(renderer, transform);
    const uint8_t opacity = getDisplayedOpacity();
    const Color3B tint = getDisplayedColor();
    auto tinted = [&](const Color4B& c) {
        return Color4B(uint8_t(c.r * tint.r / 255), uint8_t(c.g * tint.g / 255), uint8_t(c.b * tint.b / 255),
                       uint8_t(c.a * opacity / 255));
    };
    auto drawLabel = [&](Label* label, float x, const Affine& t) {
        if (label->getString().empty() || opacity == 0) return;
        label->setColor(tint);
        label->setOpacity(opacity);
        const float y = (_contentSize.height - label->getContentSize().height) / 2 + TEXT_RISE;
        label->draw(renderer, t * Affine::translation(x, y));
    };

    // Everything typed stays inside the box, inside its border.
    const float inset = std::min(BORDER, _contentSize.width / 2);
    // The clip uses the unshifted transform, so the window stays put while the text slides beneath
    // it. The inset is at most half the width, which keeps a very narrow box from getting a
    // negative clip width. The popClip below must always be reached.
    renderer.pushClip(transform.applyRect(Rect(inset, 0, _contentSize.width - 2 * inset, _contentSize.height)));
    const Affine shifted = transform * Affine::translation(-scrollOffset(), 0);
    // _textVisible hides the text and the placeholder only; the composition and the caret are
    // still drawn, at positions measured from the hidden text.
    if (_textVisible && _text.empty() && _composition.empty()) drawLabel(_placeholderLabel.get(), _textPadding, shifted);
    if (_textVisible && !_text.empty()) drawLabel(_textLabel.get(), _textPadding, shifted);
    // What the owner shows in the box (its mirror of the text) slides with it.
    sortAllChildren();
    for (Node* child : _children) child->visit(renderer, shifted);
    if (!_composition.empty()) {
        // The text being converted follows the committed text, underlined.
        const float x = _textPadding + (_text.empty() ? 0 : _textLabel->getContentSize().width);
        drawLabel(_compositionLabel.get(), x, shifted);
        // Below the letters' feet, clear of the border.
        const Size& c = _compositionLabel->getContentSize();
        const float y = std::max(BORDER + 0.5f, (_contentSize.height - c.height) / 2 + TEXT_RISE + 1.5f);
        renderer.fillRect(shifted.applyRect(Rect(x, y, c.width, 2)), tinted(_fontColor));
    }
    if (_editing && opacity > 0) {
        // Follows the font but leaves room in a low box: height 40 and font size 20 give min(32,
        // 23) = 23.
        const float h = std::min(_contentSize.height - 8, float(_fontSize) * 1.15f);
        renderer.fillRect(shifted.applyRect(Rect(caretX(), (_contentSize.height - h) / 2 + TEXT_RISE, CARET_WIDTH, h)),
                          tinted(_fontColor));
    }
    renderer.popClip();

    // Drawn after the clip is gone, because the list and the mark stand outside the box.
    if (_converting) drawCandidates(renderer, transform, opacity);

    // The kana input's mark sits above the box's right end.
    refreshKanaMark();
    if (_kanaMarkVisible && !_kanaMarkLabel->getString().empty()) {
        const Size& m = _kanaMarkLabel->getContentSize();
        _kanaMarkLabel->setColor(tint);
        _kanaMarkLabel->setOpacity(opacity);
        if (opacity > 0)
            _kanaMarkLabel->draw(renderer, transform * Affine::translation(_contentSize.width - m.width - _textPadding,
                                                                            _contentSize.height + 2));
    }
}

void EditBox::drawCandidates(Renderer& renderer, const Affine& transform, uint8_t opacity) {
    if (opacity == 0 || _candidates.empty()) return;
    // The page of words with the chosen one, listed upwards from above the
    // box's mark, starting where the word being converted starts.
    const int first = _candidateIndex / CANDIDATES_SHOWN * CANDIDATES_SHOWN;
    // The last page may be short. If a page held 5, choosing index 11 of 12 would give first = 10
    // and count = 2.
    const int count = std::min(CANDIDATES_SHOWN, int(_candidates.size()) - first);
    // The labels are kept and reused from frame to frame; more are made only when a page needs
    // them.
    while (int(_candidateLabels.size()) < count) {
        RefPtr<Label> l = Label::createWithSystemFont("", "", CANDIDATE_SIZE);
        if (!l) return;
        if (!_fontName.empty()) l->setFontFile(_fontName);
        l->setAnchorPoint(Vec2());
        _candidateLabels.push_back(l);
    }
    constexpr float ROW = CANDIDATE_SIZE + 10, MARGIN = 8;
    float width = 0;
    for (int i = 0; i < count; ++i) {
        Label* l = _candidateLabels[size_t(i)].get();
        // Text is set before measuring, as the panel takes the width of its widest word.
        l->setString(_candidates[size_t(first + i)]);
        l->setTextColor(i + first == _candidateIndex ? Color4B(40, 30, 20, 255) : Color4B(255, 255, 255, 255));
        l->setOpacity(opacity);
        width = std::max(width, l->getContentSize().width);
    }
    const Size panel(width + 2 * MARGIN, ROW * float(count) + MARGIN);
    const float start = _textPadding + (_text.empty() ? 0 : _textLabel->getContentSize().width) - scrollOffset();
    // Keeps the panel within the box: 120 wide in a box of 200, it starts at 80 at most. A panel
    // wider than the box starts at 0 and runs over on the right; the inner max keeps the upper
    // bound from falling below the lower, which std::clamp requires.
    const float x = std::clamp(start - MARGIN, 0.f, std::max(0.f, _contentSize.width - panel.width));
    const float y = _contentSize.height + KANA_MARK_SIZE + 8;
    // Solid: the picture beneath must not show through the words. A thin
    // tan edge sets it off from a dark picture.
    const Rect edge = transform.applyRect(Rect(x - 1, y - 1, panel.width + 2, panel.height + 2));
    const Rect inside = transform.applyRect(Rect(x, y, panel.width, panel.height));
    renderer.fillRect(inside, Color4B(30, 26, 22, opacity));
    // The edge is four strips around the panel, not a larger rectangle beneath it, so its colour
    // does not show through the panel while the box is faded.
    renderer.fillRect(Rect(edge.origin.x, edge.origin.y, edge.size.width, inside.origin.y - edge.origin.y),
                      Color4B(201, 166, 107, opacity));
    renderer.fillRect(Rect(edge.origin.x, inside.getMaxY(), edge.size.width, edge.getMaxY() - inside.getMaxY()),
                      Color4B(201, 166, 107, opacity));
    renderer.fillRect(Rect(edge.origin.x, inside.origin.y, inside.origin.x - edge.origin.x, inside.size.height),
                      Color4B(201, 166, 107, opacity));
    renderer.fillRect(Rect(inside.getMaxX(), inside.origin.y, edge.getMaxX() - inside.getMaxX(), inside.size.height),
                      Color4B(201, 166, 107, opacity));
    for (int i = 0; i < count; ++i) {
        // The first word at the bottom, next to the box.
        const float rowY = y + MARGIN / 2 + ROW * float(i);
        // The bar is drawn before the word, which would otherwise be covered by it.
        if (i + first == _candidateIndex)
            renderer.fillRect(transform.applyRect(Rect(x + 2, rowY, panel.width - 4, ROW)),
                              Color4B(240, 200, 90, opacity));
        Label* l = _candidateLabels[size_t(i)].get();
        const float ly = rowY + (ROW - l->getContentSize().height) / 2;
        l->draw(renderer, transform * Affine::translation(x + MARGIN, ly));
    }
}

}  // namespace engine::ui
