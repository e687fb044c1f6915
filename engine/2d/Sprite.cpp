/*
 * Draws a rectangle of a texture as a node. The create functions all end in initWithTexture(),
 * which stores the texture and sets the shown part and content size together; draw() later maps
 * one onto the other.
 */
#include "engine/2d/Sprite.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {


Sprite::Sprite() { _anchorPoint = Vec2(0.5f, 0.5f); }

Sprite* Sprite::create() { return createWithTexture(nullptr, Rect()); }

Sprite* Sprite::create(const std::string& fileName) {
    return createWithTexture(TextureCache::getInstance()->addImage(fileName));
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createWithTexture(texture, texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    // Until autorelease() the new sprite belongs to this function, hence the plain delete on
    // failure. Afterwards the pool holds it, so a caller who keeps it must retain it.
    auto* s = new Sprite();
    if (!s->initWithTexture(texture, rect)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Sprite::initWithTexture(Texture* texture, const Rect& rect) {
    _texture = texture;
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(const std::string& fileName) {
    setTexture(TextureCache::getInstance()->addImage(fileName));
}

void Sprite::setTexture(Texture* texture) {
    _texture = texture;
    setTextureRect(texture ? Rect(Vec2(), texture->getContentSize()) : Rect());
}

void Sprite::setRoundedCorners(float radius, float inset) {
    if (!_texture) return;
    if (Texture* rounded = Texture::createRounded(_texture.get(), radius, inset)) {
        const Rect shown = _rect;
        // Assigned directly because setTexture() would reset the shown part to the whole picture.
        // If no rounded copy is made, the old picture stays.
        _texture = rounded;
        _rect = shown;
    }
}

void Sprite::setTextureRect(const Rect& rect) {
    _rect = rect;
    setContentSize(rect.size);
}

void Sprite::draw(Renderer& renderer, const Affine& transform) {
    if (!_texture) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0) return;
    const Color3B c = getDisplayedColor();
    // The target comes from the content size, not from _rect: a 100 x 50 part with content size
    // 200 x 50 is drawn twice as wide, before the transform.
    const Rect dst = transform.applyRect(Rect(0, 0, _contentSize.width, _contentSize.height));
    renderer.drawTexture(_texture.get(), _rect, dst, Color4B(c, opacity));
}

}  // namespace engine
