/*
 * Draws a texture as a grid of three by three pieces, so that the node can take any content size.
 * Setting a picture ends in setTexture(Texture*), which also resets the content size to the
 * picture's own, so a custom size has to be set after the texture. The cap insets are stored as
 * given and only resolved by getCapInsets, so they may be set before or after the texture. draw
 * cuts the source and the destination into matching columns and rows and sends the non-empty
 * pieces to the renderer.
 */
#include "engine/2d/Scale9Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

Scale9Sprite::Scale9Sprite() { _anchorPoint = Vec2(0.5f, 0.5f); }

Scale9Sprite* Scale9Sprite::create() {
    auto* s = new Scale9Sprite();
    if (!s->init()) {
        delete s;
        return nullptr;
    }
    // The pool takes over the creation reference and is drained at the end of a frame, so a caller
    // that keeps the sprite longer needs a reference of its own.
    s->autorelease();
    return s;
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets) {
    return createWithTexture(TextureCache::getInstance()->addImage(fileName), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithTexture(Texture* texture, const Rect& capInsets) {
    auto* s = new Scale9Sprite();
    if (!s->initWithTexture(texture, capInsets)) {
        delete s;
        return nullptr;
    }
    s->autorelease();
    return s;
}

bool Scale9Sprite::init() { return initWithTexture(nullptr, Rect()); }

bool Scale9Sprite::initWithTexture(Texture* texture, const Rect& capInsets) {
    _capInsets = capInsets;
    setTexture(texture);
    return true;
}

void Scale9Sprite::setTexture(const std::string& fileName) { setTexture(TextureCache::getInstance()->addImage(fileName)); }

void Scale9Sprite::setTexture(Texture* texture) {
    // Assigned first, because getOriginalSize reads it. A null texture gives a size of zero.
    _texture = texture;
    setContentSize(getOriginalSize());
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) { _capInsets = capInsets; }

Size Scale9Sprite::getOriginalSize() const { return _texture ? _texture->getContentSize() : Size(); }

Rect Scale9Sprite::getCapInsets() const {
    const Size o = getOriginalSize();
    // A zero width or height alone is enough to discard the given insets, origin included. The
    // middle takes what the flooring leaves over: a side of 100 is cut into 33, 34 and 33.
    if (_capInsets.size.width <= 0 || _capInsets.size.height <= 0) {
        // Whole pixels: the middle third of each side.
        const float tx = std::floor(o.width / 3), ty = std::floor(o.height / 3);
        return Rect(tx, ty, o.width - 2 * tx, o.height - 2 * ty);
    }
    // Keep the insets inside the picture.
    const float x = std::clamp(_capInsets.origin.x, 0.f, o.width);
    const float y = std::clamp(_capInsets.origin.y, 0.f, o.height);
    // The size is limited to what remains after the origin: in a picture 90 wide, insets at x = 80
    // with width 30 become 10 wide. As x is at most o.width, the upper bound is not negative,
    // which std::clamp requires.
    return Rect(x, y, std::clamp(_capInsets.size.width, 0.f, o.width - x),
                std::clamp(_capInsets.size.height, 0.f, o.height - y));
}

void Scale9Sprite::draw(Renderer& renderer, const Affine& transform) {
    if (!_texture) return;
    const uint8_t opacity = getDisplayedOpacity();
    if (opacity == 0 || _contentSize.width <= 0 || _contentSize.height <= 0) return;
    const Color4B tint(getDisplayedColor(), opacity);
    const Size o = getOriginalSize();
    const Rect in = getCapInsets();

    // Source columns and rows (picture pixels, rows top-down).
    const float sx[4] = {0, in.getMinX(), in.getMaxX(), o.width};
    const float sy[4] = {0, in.getMinY(), in.getMaxY(), o.height};
    // Destination columns (left to right) and rows (top to bottom, in node
    // space measured down from the top edge).
    auto edges = [](float size, float first, float last, float out[4]) {
        float a = first, b = last;
        if (a + b > size && a + b > 0) {
            const float k = size / (a + b);
            a *= k;
            b *= k;
        }
        out[0] = 0;
        out[1] = a;
        out[2] = size - b;
        out[3] = size;
    };
    float dx[4], dy[4];
    edges(_contentSize.width, sx[1], o.width - sx[2], dx);
    edges(_contentSize.height, sy[1], o.height - sy[2], dy);
    const float h = _contentSize.height;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const Rect src(sx[c], sy[r], sx[c + 1] - sx[c], sy[r + 1] - sy[r]);
            const float w = dx[c + 1] - dx[c], ht = dy[r + 1] - dy[r];
            // Insets that touch the picture's edge leave a border without width, and a shrunken
            // sprite can have no middle.
            if (src.size.width <= 0 || src.size.height <= 0 || w <= 0 || ht <= 0) continue;
            // Node space counts up from the bottom while dy counts down, so the row's lower edge
            // gives the origin: with h = 100 and dy = 0, 20, 70, 100 the top row starts at y = 80.
            const Rect local(dx[c], h - dy[r + 1], w, ht);
            // Whole pixels: no seam between neighbouring pieces when scaled.
            renderer.drawTexture(_texture.get(), src, renderer.alignToPixels(transform.applyRect(local)), tint);
        }
    }
}

}  // namespace engine
