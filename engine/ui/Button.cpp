/*
 * Draws a push button from up to three state pictures and a title, and keeps its content size in
 * step with them. The picture setters fill slots in _pictures; those that touch the normal picture
 * or the title then call adaptSize, which resizes the button unless a size was set by hand and
 * places the title again. draw picks the slot afresh from the enabled and highlighted flags, so a
 * state change needs no reloading. The title is not added as a child: draw paints it itself, over
 * the picture.
 */
#include "engine/ui/Button.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine::ui {

Button* Button::create() {
    auto* b = new Button();
    if (b->init()) {
        b->autorelease();
        return b;
    }
    delete b;
    return nullptr;
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    Button* b = create();
    if (b) b->loadTextures(normal, pressed, disabled);
    return b;
}

bool Button::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _title = Label::createWithSystemFont("", "", 24);
    _title->setAnchorPoint(Vec2(0, 0));
    _title->setAlignment(engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
    setTouchEnabled(true);
    return true;
}

void Button::loadPicture(State state, const std::string& file) {
    Picture& p = _pictures[state];
    p.file = file;
    p.texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    // The nine-part sprite was built from the previous texture, so it is dropped here and draw
    // makes a new one. Without this a stretched button would go on showing the old picture.
    p.nine.reset();
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    loadPicture(NORMAL, normal);
    loadPicture(PRESSED, pressed);
    loadPicture(DISABLED, disabled);
    adaptSize();
}

void Button::loadTextureNormal(const std::string& file) {
    loadPicture(NORMAL, file);
    adaptSize();
}

// Only the normal picture decides the content size, so the pressed and disabled ones load without
// adaptSize.
void Button::loadTexturePressed(const std::string& file) { loadPicture(PRESSED, file); }
void Button::loadTextureDisabled(const std::string& file) { loadPicture(DISABLED, file); }

void Button::setScale9Enabled(bool enabled) {
    _scale9 = enabled;
    adaptSize();
}

void Button::setTitleText(const std::string& text) {
    _title->setString(text);
    adaptSize();
}

std::string Button::getTitleText() const { return _title->getString(); }

void Button::setTitleColor(const Color3B& color) { _title->setTextColor(Color4B(color, 255)); }

Color3B Button::getTitleColor() const {
    const Color4B& c = _title->getTextColor();
    return Color3B(c.r, c.g, c.b);
}

void Button::setTitleFontName(const std::string& font) {
    _titleFont = font;
    if (font.empty())
        _title->setSystemFontName("");
    else
        _title->setFontFile(font);
    adaptSize();
}

void Button::setTitleFontSize(float size) {
    _title->setFontSize(size);
    adaptSize();
}

float Button::getTitleFontSize() const { return _title->getFontSize(); }

Label* Button::getTitleRenderer() const { return _title.get(); }

void Button::setEnabled(bool enabled) {
    Widget::setEnabled(enabled);
    if (!enabled) {
        // A button disabled in the middle of a touch must not come back looking pressed when it is
        // enabled again.
        _touching = false;
        setHighlighted(false);
    }
}

void Button::setContentSize(const Size& size) {
    // From here on the size is fixed: the flag is never cleared, so later pictures and titles no
    // longer resize the button.
    _customSize = true;
    Node::setContentSize(size);
    placeTitle();
}

void Button::adaptSize() {
    if (!_customSize) {
        // Calls Node::setContentSize directly, because the button's own override would set
        // _customSize and stop the size from following later changes.
        if (Texture* t = _pictures[NORMAL].texture.get())
            Node::setContentSize(t->getContentSize());
        else
            Node::setContentSize(_title->getContentSize());
    }
    placeTitle();
}

void Button::placeTitle() {
    // The title's letters sit at the centre of the button: their ink, not
    // their line box (whose room for descenders would set them high or low),
    // is centred. On a picture a title too large for the button is drawn
    // smaller, so it keeps a margin inside it.
    const Size& label = _title->getContentSize();
    const Rect ink = _title->getInkRect();
    float scale = 1;
    if (shownPicture() && label.width > 0 && ink.size.height > 0) {
        const float room = _contentSize.width * TITLE_ROOM, tall = _contentSize.height * TITLE_ROOM;
        // Example: a 100 x 40 button, a label 168 wide, ink 20 high starting at y 6. The room is
        // 84 x 33.6, so the scale is min(1, 0.5, 1.68) = 0.5. The ink's middle is at 16, and the
        // label's corner goes to (50 - 84 * 0.5, 20 - 16 * 0.5) = (8, 12).
        scale = std::min({1.f, room / label.width, tall / ink.size.height});
    }
    _title->setScale(scale);
    const float midX = label.width / 2;
    const float midY = ink.size.height > 0 ? ink.origin.y + ink.size.height / 2 : label.height / 2;
    _title->setPosition(Vec2(_contentSize.width / 2 - midX * scale, _contentSize.height / 2 - midY * scale));
}

Button::Picture* Button::shownPicture() {
    State state = NORMAL;
    if (!_enabled)
        state = DISABLED;
    else if (_highlighted)
        state = PRESSED;
    if (_pictures[state].texture) return &_pictures[state];
    // Null means a button with no usable picture: draw then paints the title alone, and placeTitle
    // leaves it at full size.
    return _pictures[NORMAL].texture ? &_pictures[NORMAL] : nullptr;
}

void Button::draw(Renderer& renderer, const Affine& transform) {
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    const Color3B tint = getDisplayedColor();
    if (Picture* p = shownPicture()) {
        if (_scale9) {
            if (!p->nine) p->nine = Scale9Sprite::createWithTexture(p->texture.get());
            p->nine->setContentSize(_contentSize);
            p->nine->setColor(tint);
            p->nine->setOpacity(opacity);
            p->nine->draw(renderer, transform);
        } else {
            Texture* t = p->texture.get();
            renderer.drawTexture(t, Rect(Vec2(), t->getContentSize()),
                                 transform.applyRect(Rect(0, 0, _contentSize.width, _contentSize.height)),
                                 Color4B(tint, opacity));
        }
    }
    if (!_title->getString().empty()) {
        _title->setColor(tint);
        _title->setOpacity(opacity);
        _title->draw(renderer, transform * _title->getNodeToParentTransform());
    }
}

}  // namespace engine::ui
