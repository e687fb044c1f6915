/*
 * Draws one texture, either stretched over the content size or through a nine-slice sprite. The
 * content size follows the loaded picture until setContentSize is called; from then on later
 * pictures are fitted to that size. The nine-slice sprite is built in draw on first need and
 * dropped by loadTexture, so a new picture is not drawn with the old texture.
 */
#include "engine/ui/ImageView.h"

#include "engine/render/Renderer.h"

namespace engine::ui {

ImageView* ImageView::create() {
    auto* v = new ImageView();
    // Only a node whose init succeeded is handed to autorelease; a failed one is still owned here
    // and deleted.
    if (v->init()) {
        v->autorelease();
        return v;
    }
    delete v;
    return nullptr;
}

ImageView* ImageView::create(const std::string& file) {
    ImageView* v = create();
    if (v) v->loadTexture(file);
    return v;
}

bool ImageView::init() {
    if (!Widget::init()) return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void ImageView::loadTexture(const std::string& file) {
    _file = file;
    // The texture cache reports a missing or broken file once per name.
    _texture = file.empty() ? nullptr : TextureCache::getInstance()->addImage(file);
    _nine.reset();
    // Calling Node's version skips the override below, which would set _customSize and freeze the
    // size at the first picture's.
    if (!_customSize) Node::setContentSize(_texture ? _texture->getContentSize() : Size());
}

const std::string& ImageView::getTextureFile() const { return _file; }

void ImageView::setScale9Enabled(bool enabled) { _scale9 = enabled; }

void ImageView::setCapInsets(const Rect& insets) {
    _capInsets = insets;
    if (_nine) _nine->setCapInsets(insets);
}

void ImageView::setContentSize(const Size& size) {
    _customSize = true;
    Node::setContentSize(size);
}

void ImageView::draw(Renderer& renderer, const Affine& transform) {
    if (!_texture) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    const Color3B tint = getDisplayedColor();
    if (_scale9) {
        if (!_nine) _nine = Scale9Sprite::createWithTexture(_texture.get(), _capInsets);
        _nine->setContentSize(_contentSize);
        _nine->setColor(tint);
        _nine->setOpacity(opacity);
        _nine->draw(renderer, transform);
        return;
    }
    renderer.drawTexture(_texture.get(), Rect(Vec2(), _texture->getContentSize()),
                         transform.applyRect(Rect(0, 0, _contentSize.width, _contentSize.height)),
                         Color4B(tint, opacity));
}

}  // namespace engine::ui
