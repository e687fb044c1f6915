/*
 * Stacks items from top to bottom in a container node and scrolls by moving that container inside
 * a clipped area. Adding items, resizing, scrolling and drawing all go through layoutItems, which
 * drops items that were taken away, limits the offset and places the rest, so changes elsewhere
 * need only alter the state and call it. A touch notes the item under it and reports a start; it
 * then becomes either a drag, which scrolls, or a tap, which reports an end.
 */
#include "engine/ui/ListView.h"

#include <algorithm>

#include "engine/render/Renderer.h"

namespace engine::ui {

bool ListView::init() {
    if (!Widget::init()) return false;
    // The mouse wheel over the list scrolls it, a step at a time.
    WeakPtr<ListView> weak(this);
    // The handler holds a weak pointer, so it does not keep the list alive. It also returns true
    // at either end of a list that can scroll, where the offset no longer changes.
    _listener->onScroll = [weak](const Vec2& location, float amount) {
        ListView* list = weak.get();
        if (!list || !list->isTouchEnabled() || !list->hitTest(location)) return false;
        const float before = list->getScrollOffset();
        list->scrollBy(-amount * WHEEL_STEP);
        return list->getScrollOffset() != before || list->maxOffset() > 0;
    };
    _container = Node::create();
    Node::addChild(_container.get());
    setTouchEnabled(true);
    return true;
}

void ListView::pushBackCustomItem(Node* item) {
    // An item that already has a parent is refused, so the same node cannot be added twice.
    if (!item || item->getParent()) return;
    _container->addChild(item);
    _items.push_back(item);
    _kept.emplace_back(item);
    layoutItems();
}

const std::vector<Node*>& ListView::getItems() const { return _items; }

Node* ListView::getItem(size_t index) const { return index < _items.size() ? _items[index] : nullptr; }

// Clearing _pressed also matters in mid-touch: a callback may empty the list, and the touch's end
// is then no tap.
void ListView::removeAllItems() {
    _items.clear();
    _kept.clear();
    _container->removeAllChildren();
    _pressed = -1;
    _selected = -1;
    _offset = 0;
    layoutItems();
}

void ListView::setItemsMargin(float margin) {
    _margin = std::max(0.0f, margin);
    layoutItems();
}

float ListView::getItemsMargin() const { return _margin; }

// Margins lie between items, not after the last: three items 50 high with margin 10 give 170.
// Hidden items still take up their space.
float ListView::contentHeight() const {
    float h = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
        h += _items[i]->getContentSize().height * _items[i]->getScaleY();
        if (i + 1 < _items.size()) h += _margin;
    }
    return h;
}

float ListView::maxOffset() const { return std::max(0.0f, contentHeight() - _contentSize.height); }

void ListView::layoutItems() {
    // A size set before init has made the container comes through here too.
    if (!_container) return;
    // An item taken out of the list by hand is no longer one of its items.
    for (size_t i = _items.size(); i-- > 0;) {
        if (_items[i]->getParent() != _container.get()) {
            _items.erase(_items.begin() + long(i));
            _kept.erase(_kept.begin() + long(i));
        }
    }
    const float content = contentHeight();
    // Never lower than the list, so a short content hangs from the top edge instead of the bottom.
    const float height = std::max(content, _contentSize.height);
    _offset = std::clamp(_offset, 0.0f, maxOffset());
    float top = height;
    for (Node* item : _items) {
        const float w = item->getContentSize().width * item->getScaleX();
        const float h = item->getContentSize().height * item->getScaleY();
        const Vec2 a = item->isIgnoreAnchorPointForPosition() ? Vec2() : item->getAnchorPoint();
        // Items of height 80 and 80 with margin 10 in a list 100 high make height 170: their lower
        // edges land at 90 and 0. An anchor at half height puts the first item's position at 130.
        // The container's y runs from -70 at offset 0 to 0 at the largest offset, 70.
        item->setPosition(Vec2(a.x * w, top - h + a.y * h));
        top -= h + _margin;
    }
    // At offset 0 the first item's top touches the list's top edge.
    _container->setContentSize(Size(_contentSize.width, height));
    _container->setPosition(Vec2(0, _contentSize.height - height + _offset));
}

void ListView::jumpToTop() {
    _offset = 0;
    layoutItems();
}

void ListView::jumpToBottom() {
    _offset = maxOffset();
    layoutItems();
}

// Limited again here because items may have changed size since the last layout.
float ListView::getScrollOffset() const { return std::clamp(_offset, 0.0f, maxOffset()); }

long ListView::getCurSelectedIndex() const { return _selected; }

void ListView::addEventListener(Callback callback) { _callback = std::move(callback); }

void ListView::setContentSize(const Size& size) {
    Node::setContentSize(size);
    layoutItems();
}

// Returns -1 for a point in a margin or on a hidden item. Converting into the container's space
// takes the scrolling into account.
long ListView::itemIndexAt(const Vec2& worldPoint) const {
    const Vec2 p = _container->convertToNodeSpace(worldPoint);
    for (size_t i = 0; i < _items.size(); ++i)
        if (_items[i]->isVisible() && _items[i]->getBoundingBox().containsPoint(p)) return long(i);
    return -1;
}

// A positive step moves towards the end of the list; layoutItems cuts off any overshoot.
void ListView::scrollBy(float dy) {
    _offset += dy;
    layoutItems();
}

void ListView::fire(EventType type) {
    if (!_callback) return;
    // Calls a copy, so the callback may replace itself through addEventListener while it runs.
    Callback callback = _callback;
    callback(this, type);
}

bool ListView::onTouchBegan(Touch* touch, Event* event) {
    // Positions are brought up to date first, since the item under the touch is found from them.
    layoutItems();
    if (!Widget::onTouchBegan(touch, event)) return false;
    // The callback may drop the last other reference to the list; this one keeps it alive until
    // the method returns.
    RefPtr<ListView> keep(this);
    _dragging = false;
    _pressed = itemIndexAt(touch->getLocation());
    if (_pressed >= 0) {
        _selected = _pressed;
        fire(EventType::ON_SELECTED_ITEM_START);
    }
    return true;
}

void ListView::onTouchMoved(Touch* touch, Event* event) {
    if (!_touching || touch->getId() != _touchId) return;
    RefPtr<ListView> keep(this);
    // Movement in any direction counts against the slop. If the finger is 12 points up when it is
    // passed, the list scrolls 12 at once, and later moves add just their own step.
    if (!_dragging && (touch->getLocation() - touch->getStartLocation()).length() > TAP_SLOP) {
        _dragging = true;
        // The whole way since the touch began counts, not only this step.
        scrollBy(touch->getLocation().y - touch->getStartLocation().y);
    } else if (_dragging) {
        scrollBy(touch->getDelta().y);
    }
    Widget::onTouchMoved(touch, event);
}

void ListView::onTouchEnded(Touch* touch, Event* event) {
    if (!_touching || touch->getId() != _touchId) return;
    RefPtr<ListView> keep(this);
    // Decided before _dragging is cleared below. A drag that returns to its starting point is
    // still no tap, and the index is checked again because items may have gone since the touch
    // began.
    const bool tap = !_dragging && _pressed >= 0 && size_t(_pressed) < _items.size() &&
                     (touch->getLocation() - touch->getStartLocation()).length() <= TAP_SLOP;
    _dragging = false;
    Widget::onTouchEnded(touch, event);
    if (tap) fire(EventType::ON_SELECTED_ITEM_END);
    _pressed = -1;
}

// Sends no end event, so a listener must not count on one after each start.
void ListView::onTouchCancelled(Touch* touch, Event* event) {
    if (!_touching || touch->getId() != _touchId) return;
    RefPtr<ListView> keep(this);
    _dragging = false;
    _pressed = -1;
    Widget::onTouchCancelled(touch, event);
}

void ListView::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!_visible) return;
    // Laid out before drawing, so an item resized or removed since the last frame is already
    // accounted for.
    layoutItems();
    const Affine transform = parentTransform * getNodeToParentTransform();
    renderer.pushClip(transform.applyRect(Rect(0, 0, _contentSize.width, _contentSize.height)));
    Widget::visit(renderer, parentTransform);
    renderer.popClip();
}

}  // namespace engine::ui
