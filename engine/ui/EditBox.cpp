#include "engine/ui/EditBox.h"

#include "engine/2d/SceneRunner.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLayout.h"

namespace engine::ui {

namespace {
// The one box being edited; starting another ends it.
WeakPtr<EditBox>& editingBox() {
    static WeakPtr<EditBox> box;
    return box;
}

EditBox::KanaInput& kanaInput() {
    static EditBox::KanaInput input;
    return input;
}

std::function<void(const EditBox::KanaInput&)>& kanaInputObserver() {
    static std::function<void(const EditBox::KanaInput&)> observer;
    return observer;
}

bool isLatinLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

void EditBox::setKanaInput(const KanaInput& input) { kanaInput() = input; }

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
    if (!_textLabel || !_placeholderLabel || !_compositionLabel) return false;
    for (Label* l : {_textLabel.get(), _placeholderLabel.get(), _compositionLabel.get()}) l->setAnchorPoint(Vec2());

    _watcher = Node::create();
    _watcher->setGlobalZOrder(1e9f);
    _watchListener = TouchListener::create();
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
    TextInput::clearTarget(this);
    if (_watchListener && _watchListener->isRegistered())
        SceneRunner::getInstance()->getEventDispatcher()->removeEventListener(_watchListener.get());
}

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
    _romaji.clear();
    _text = clean(text, _maxLength > 0 ? _maxLength : -1);
    _length = int(decodeUtf8(_text).size());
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
}

void EditBox::setFontName(const std::string& font) {
    _fontName = font;
    applyFont();
}

void EditBox::setFontSize(int size) {
    _fontSize = size > 0 ? size : 1;
    applyFont();
}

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
    if (!_textLabel) return;
    _textLabel->setString(_text);
    _textLabel->setTextColor(_fontColor);
    _placeholderLabel->setString(_placeholder);
    _placeholderLabel->setTextColor(_placeholderColor);
    _composition = !_imeComposition.empty() ? _imeComposition : _romaji.pending();
    _compositionLabel->setString(_composition);
    _compositionLabel->setTextColor(_fontColor);
}

void EditBox::openKeyboard() {
    if (_editing) return;
    RefPtr<EditBox> keep(this);
    if (EditBox* other = editingBox().get(); other && other != this) other->closeKeyboard();
    _editing = true;
    editingBox() = this;
    TextInput::setTarget(this);
    if (_delegate) _delegate->editBoxEditingDidBegin(this);
}

void EditBox::endEditing(bool tellDelegate) {
    if (!_editing) return;
    RefPtr<EditBox> keep(this);
    finishRomaji(tellDelegate);
    _editing = false;
    _imeComposition.clear();
    _compositionCursor = 0;
    refreshLabels();
    if (editingBox().get() == this) editingBox() = nullptr;
    TextInput::clearTarget(this);
    if (tellDelegate && _delegate) _delegate->editBoxEditingDidEnd(this);
}

void EditBox::closeKeyboard() { endEditing(true); }

bool EditBox::isEditing() const { return _editing; }

const std::string& EditBox::getComposition() const { return _composition; }

void EditBox::onClicked() { openKeyboard(); }

void EditBox::onExit() {
    endEditing(false);
    Widget::onExit();
}

bool EditBox::addText(const std::string& utf8, bool tellDelegate) {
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

void EditBox::insertText(const std::string& utf8) { addText(utf8, true); }

void EditBox::typeText(const std::string& utf8) {
    // An input method composing, or the kana input off: the keys are text.
    if (!kanaInput().enabled || !_imeComposition.empty()) {
        addText(utf8, true);
        return;
    }
    _romaji.setScript(kanaInput().katakana ? RomajiComposer::Script::KATAKANA : RomajiComposer::Script::HIRAGANA);
    std::string out;
    for (char32_t cp : decodeUtf8(utf8)) {
        // A full box takes no more letters (nothing would come of them).
        const bool full = _maxLength > 0 && _length + int(decodeUtf8(out).size()) >= _maxLength;
        if (full && isLatinLetter(cp)) continue;
        out += _romaji.feed(cp);
    }
    if (!addText(out, true)) refreshLabels();
}

void EditBox::finishRomaji(bool tellDelegate) {
    const std::string rest = _romaji.finish();
    if (!addText(rest, tellDelegate)) refreshLabels();
}

bool EditBox::keyPressed(const std::string& name) {
    KanaInput input = kanaInput();
    if (name == KATAKANA_KEY) {
        input.katakana = !input.katakana;
        input.enabled = true;
    } else if (name == KANA_INPUT_KEY) {
        input.enabled = !input.enabled;
        // Letters waiting when the kana input goes off are dropped.
        if (!input.enabled) _romaji.clear();
    } else {
        return false;
    }
    kanaInput() = input;
    refreshLabels();
    if (kanaInputObserver()) kanaInputObserver()(input);
    return true;
}

void EditBox::setComposition(const std::string& utf8, int cursor) {
    _imeComposition = clean(utf8, -1);
    _compositionCursor = std::max(0, cursor);
    // The input method's composition comes first: letters the kana input
    // held are its now.
    if (!_imeComposition.empty()) _romaji.clear();
    refreshLabels();
}

void EditBox::deleteBackward() {
    // While the input method converts, its own text takes the key.
    if (!_imeComposition.empty()) return;
    if (_romaji.backspace()) {
        refreshLabels();
        return;
    }
    if (_text.empty()) return;
    size_t end = _text.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(_text[end]) & 0xC0) == 0x80) --end;
    _text.erase(end);
    --_length;
    refreshLabels();
    RefPtr<EditBox> keep(this);
    if (_delegate) _delegate->editBoxTextChanged(this, _text);
}

void EditBox::returnPressed() {
    RefPtr<EditBox> keep(this);
    finishRomaji(true);
    if (_delegate) _delegate->editBoxReturn(this);
    closeKeyboard();
}

void EditBox::escapePressed() { closeKeyboard(); }

Rect EditBox::inputRect() const {
    return getNodeToWorldTransform().applyRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

void EditBox::draw(Renderer& renderer, const Affine& transform) {
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    const Color3B tint = getDisplayedColor();
    if (_background && _background->getTexture()) {
        _background->setColor(tint);
        _background->setOpacity(opacity);
        _background->draw(renderer, transform);
    }
    const Rect box = transform.applyRect(Rect(0, 0, _contentSize.width, _contentSize.height));
    renderer.pushClip(box);
    auto drawLabel = [&](Label* label, float x) {
        if (label->getString().empty()) return;
        label->setColor(tint);
        label->setOpacity(opacity);
        const float y = (_contentSize.height - label->getContentSize().height) / 2;
        label->draw(renderer, transform * Affine::translation(x, y));
    };
    const bool showText = _textVisible && !_text.empty();
    if (_textVisible && _text.empty() && _composition.empty()) drawLabel(_placeholderLabel.get(), TEXT_PADDING);
    if (showText) drawLabel(_textLabel.get(), TEXT_PADDING);
    if (!_composition.empty()) {
        // The text being converted follows the committed text, underlined.
        const float x = TEXT_PADDING + (_text.empty() ? 0 : _textLabel->getContentSize().width);
        drawLabel(_compositionLabel.get(), x);
        const Size& c = _compositionLabel->getContentSize();
        const float y = (_contentSize.height - c.height) / 2;
        renderer.fillRect(transform.applyRect(Rect(x, y, c.width, 2)),
                          Color4B(uint8_t(_fontColor.r * tint.r / 255), uint8_t(_fontColor.g * tint.g / 255),
                                  uint8_t(_fontColor.b * tint.b / 255), opacity));
    }
    renderer.popClip();
}

}  // namespace engine::ui
