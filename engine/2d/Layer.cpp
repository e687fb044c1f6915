/*
 * Gives layers the window's size and empty touch handlers, and fills a plain rectangle for
 * coloured ones. The create functions build a layer, delete it if its initialisation fails and
 * otherwise autorelease it, so a caller that wants to keep the layer must retain it or add it to a
 * parent.
 */
#include "engine/2d/Layer.h"

#include "engine/2d/SceneRunner.h"
#include "engine/render/Renderer.h"

namespace engine {

Layer::Layer() {
    _ignoreAnchorPointForPosition = true;
    _anchorPoint = Vec2(0.5f, 0.5f);
}

bool Layer::init() {
    setContentSize(SceneRunner::getInstance()->getWinSize());
    return true;
}

bool Layer::onTouchBegan(Touch*, Event*) { return false; }
void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}

ColorLayer* ColorLayer::create() { return create(Color4B(0, 0, 0, 255)); }

ColorLayer* ColorLayer::create(const Color4B& color) {
    ColorLayer* layer = new ColorLayer();
    if (!layer->initWithColor(color)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    ColorLayer* layer = new ColorLayer();
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ColorLayer::initWithColor(const Color4B& color) {
    const Size win = SceneRunner::getInstance()->getWinSize();
    return initWithColor(color, win.width, win.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) return false;
    // Layer::init has just set the window size, so the requested size has to be set after it.
    setContentSize(Size(width, height));
    _color = Color3B(color.r, color.g, color.b);
    _opacity = color.a;
    return true;
}

void ColorLayer::draw(Renderer& renderer, const Affine& transform) {
    const uint8_t alpha = getDisplayedOpacity();
    // With cascading on, the parent's opacity counts too: parent 100 and own 1 give (100 * 1 +
    // 127) / 255 = 0, so nothing is drawn.
    if (alpha == 0) return;
    const Color3B c = getDisplayedColor();
    renderer.fillRect(transform.applyRect(Rect(0, 0, _contentSize.width, _contentSize.height)),
                      Color4B(c.r, c.g, c.b, alpha));
}

}  // namespace engine
