/*
 * Wraps a Label in a widget so that text can be touched and laid out. The label is not a child
 * node: draw hands it the widget's transform, colour and opacity. Setters that can alter the
 * text's extent pass the value to the label and then call adaptSize, so the touch rectangle
 * matches what is drawn.
 */
#include "engine/ui/Text.h"

namespace engine::ui {

namespace {
engine::TextHAlignment toLabel(TextHAlignment a) {
    switch (a) {
        case TextHAlignment::LEFT: return engine::TextHAlignment::LEFT;
        case TextHAlignment::CENTER: return engine::TextHAlignment::CENTER;
        case TextHAlignment::RIGHT: return engine::TextHAlignment::RIGHT;
    }
    // Reached only by a value outside the named ones.
    return engine::TextHAlignment::LEFT;
}
engine::TextVAlignment toLabel(TextVAlignment a) {
    switch (a) {
        case TextVAlignment::TOP: return engine::TextVAlignment::TOP;
        case TextVAlignment::CENTER: return engine::TextVAlignment::CENTER;
        case TextVAlignment::BOTTOM: return engine::TextVAlignment::BOTTOM;
    }
    return engine::TextVAlignment::TOP;
}
}  // namespace

Text* Text::create() {
    auto* t = new Text();
    if (t->init()) {
        t->autorelease();
        return t;
    }
    delete t;
    return nullptr;
}

Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    Text* t = create();
    if (!t) return nullptr;
    // Set directly on the label, because setFontName adapts the size next. That matters for an
    // empty text, where setString finds no change and returns early.
    t->_label->setFontSize(fontSize);
    t->setFontName(fontName);
    t->setString(text);
    return t;
}

bool Text::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _label = Label::createWithSystemFont("", "", 24);
    if (!_label) return false;
    // The label's origin must sit on the widget's lower left corner, since both are drawn with the
    // same transform.
    _label->setAnchorPoint(Vec2(0, 0));
    adaptSize();
    return true;
}

// Overwrites a size given through setContentSize, so such a size lasts only until the next change
// here.
void Text::adaptSize() { Node::setContentSize(_label->getContentSize()); }

void Text::setString(const std::string& text) {
    if (text == _label->getString()) return;
    _label->setString(text);
    adaptSize();
}

const std::string& Text::getString() const { return _label->getString(); }

void Text::setFontName(const std::string& font) {
    // Keeps the name as it was asked for; an empty one selects the system font.
    _fontName = font;
    if (font.empty())
        _label->setSystemFontName("");
    else
        _label->setFontFile(font);
    adaptSize();
}

const std::string& Text::getFontName() const { return _fontName; }

void Text::setFontSize(float size) {
    _label->setFontSize(size);
    adaptSize();
}

float Text::getFontSize() const { return _label->getFontSize(); }

void Text::setTextColor(const Color4B& color) { _label->setTextColor(color); }
Color4B Text::getTextColor() const { return _label->getTextColor(); }

void Text::setTextHorizontalAlignment(TextHAlignment a) {
    _hAlign = a;
    _label->setHorizontalAlignment(toLabel(a));
    adaptSize();
}

void Text::setTextVerticalAlignment(TextVAlignment a) {
    _vAlign = a;
    _label->setVerticalAlignment(toLabel(a));
    adaptSize();
}

void Text::setTextAreaSize(const Size& size) {
    // Negative sides become 0.
    _area = Size(std::max(0.0f, size.width), std::max(0.0f, size.height));
    _label->setDimensions(_area.width, _area.height);
    adaptSize();
}

Label* Text::getLabel() const { return _label.get(); }

void Text::draw(Renderer& renderer, const Affine& transform) {
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    // Colour and opacity inherited through the node tree do not reach the label by themselves, so
    // they are copied before each draw.
    _label->setColor(getDisplayedColor());
    _label->setOpacity(opacity);
    _label->draw(renderer, transform);
}

}  // namespace engine::ui
