/*
 * Passes sizes, design mapping and drawing through to a software renderer, which the view owns and
 * which does the conversion from pixels to design coordinates.
 */
#include "engine/platform/HeadlessView.h"

namespace engine {

HeadlessView* HeadlessView::create(int widthPixels, int heightPixels) {
    auto renderer = SoftwareRenderer::create(widthPixels, heightPixels);
    // The view is made only once its renderer exists, so the other methods can use _renderer
    // without a check.
    if (!renderer) return nullptr;
    auto* v = new HeadlessView();
    v->_renderer = std::move(renderer);
    v->autorelease();
    return v;
}

Size HeadlessView::getFrameSize() const { return _renderer->getOutputSize(); }

void HeadlessView::setDesignResolutionSize(float width, float height) {
    _renderer->setDesignSize(Size(width, height));
}

Size HeadlessView::getDesignResolutionSize() const { return _renderer->getDesignSize(); }

Vec2 HeadlessView::windowToDesign(Vec2 pixel) const { return _renderer->mapping().pixelToDesign(pixel); }

}  // namespace engine
