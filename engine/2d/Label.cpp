/*
 * Lays out a string with a cached font and draws the resulting glyph quads, tinted by the text and
 * node colours. The setters here store a changed value and call relayout, which refreshes _layout
 * and passes its size on as the node's content size. draw and getInkRect only read _layout, and
 * both turn its top-down coordinates into the node's upward y. Nothing is laid out until init has
 * run.
 */
#include "engine/2d/Label.h"

#include <cmath>

#include "engine/render/Renderer.h"

namespace engine {

Label::Label() { _anchorPoint = Vec2(0.5f, 0.5f); }

Label* Label::create() {
    Label* l = new Label();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

Label* Label::create(const std::string& text, const std::string& fontFile, float fontSize, const Size& dimensions,
                     TextHAlignment hAlign, TextVAlignment vAlign) {
    Label* l = new Label();
    // The fields are written directly, not through the setters, so init lays the text out once
    // with all of them in place.
    l->_text = text;
    l->_fontFile = fontFile;
    l->_systemFont = fontFile.empty();
    l->_fontSize = fontSize;
    l->_dimensions = dimensions;
    l->_hAlign = hAlign;
    l->_vAlign = vAlign;
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    // The empty font file selects the system font. A non-empty name then causes a second layout
    // under that name.
    Label* l = create(text, "", fontSize, dimensions, hAlign, vAlign);
    if (l && !fontName.empty()) l->setSystemFontName(fontName);
    return l;
}

bool Label::init() {
    // Must be set before relayout, which returns at once while it is false.
    _initialised = true;
    relayout();
    return true;
}

void Label::relayout() {
    if (!_initialised) return;
    FontCache* cache = FontCache::getInstance();
    // Fonts are fetched at whole sizes of at least 1: 23.5 becomes 24 and 0.3 becomes 1, while
    // _fontSize keeps the exact value.
    const int size = std::max(1, int(std::lround(_fontSize)));
    Font* font = _systemFont ? cache->getSystemFont(_fontFile, size) : cache->getFont(_fontFile, size);
    _layout = layoutText(font, _text, _maxLineWidth, _dimensions, _hAlign, _vAlign);
    ++_layoutCount;
    setContentSize(_layout.size);
}

void Label::setString(const std::string& text) {
    if (text == _text) return;
    _text = text;
    relayout();
}

void Label::setFontFile(const std::string& fontFile) {
    // While the system font is on, _fontFile holds its family name, so an equal string is no
    // reason to skip the switch to a file.
    if (!_systemFont && fontFile == _fontFile) return;
    _fontFile = fontFile;
    _systemFont = fontFile.empty();
    relayout();
}

void Label::setSystemFontName(const std::string& fontName) {
    if (_systemFont && fontName == _fontFile) return;
    _fontFile = fontName;
    _systemFont = true;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == _fontSize) return;
    _fontSize = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    // Negative sides become 0 before the comparison, so (-5, 0) equals an unset box and causes no
    // new layout.
    const Size d(std::max(0.f, width), std::max(0.f, height));
    if (d == _dimensions) return;
    _dimensions = d;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    width = std::max(0.f, width);
    if (width == _maxLineWidth) return;
    _maxLineWidth = width;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment h) {
    if (h == _hAlign) return;
    _hAlign = h;
    relayout();
}

void Label::setVerticalAlignment(TextVAlignment v) {
    if (v == _vAlign) return;
    _vAlign = v;
    relayout();
}

Rect Label::getInkRect() const {
    const Rect& ink = _layout.ink;
    if (ink.size.width <= 0 || ink.size.height <= 0) return Rect();
    // Flips y: in a box 40 high, ink from 5 to 25 below the top starts 40 - 25 = 15 above the
    // bottom.
    return Rect(ink.origin.x, _layout.size.height - ink.getMaxY(), ink.size.width, ink.size.height);
}

void Label::draw(Renderer& renderer, const Affine& transform) {
    if (_layout.quads.empty()) return;
    // Integer product of both opacities: 128 and 128 give 64. It rounds down, so 1 with 254 gives
    // 0 and nothing is drawn.
    const unsigned opacity = unsigned(getDisplayedOpacity()) * _textColor.a / 255;
    if (opacity == 0) return;
    const Color3B c = getDisplayedColor();
    const Color4B tint(uint8_t(unsigned(c.r) * _textColor.r / 255), uint8_t(unsigned(c.g) * _textColor.g / 255),
                       uint8_t(unsigned(c.b) * _textColor.b / 255), uint8_t(opacity));
    // The layout is top-down inside the box; the node's y goes up.
    const float h = _layout.size.height;
    for (const TextQuad& q : _layout.quads) {
        const Rect local(q.dst.origin.x, h - q.dst.origin.y - q.dst.size.height, q.dst.size.width, q.dst.size.height);
        renderer.drawTexture(q.page.get(), q.src, transform.applyRect(local), tint);
    }
}

}  // namespace engine
