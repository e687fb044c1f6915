/*
 * Turns raw touches into a widget's pressed state and into reports to its owner. init builds one
 * listener whose handlers forward to the virtual onTouch methods, and setTouchEnabled puts that
 * listener into the dispatcher or takes it out, so init must come first. A touch accepted by
 * onTouchBegan sets _touching and _touchId, and the later handlers ignore a touch that doesn't
 * match them. press runs the same click and reports without a touch.
 */
#include "engine/ui/Widget.h"

#include "engine/2d/SceneRunner.h"
#include "engine/ui/ListView.h"

namespace engine::ui {

bool Widget::init() {
    if (!Node::init()) return false;
    _listener = TouchListener::create();
    _listener->setSwallowTouches(true);
    // The listener outlives the widget while a touch it claimed is still
    // going on, so its handlers reach the widget only through a weak pointer.
    WeakPtr<Widget> weak(this);
    _listener->onTouchBegan = [weak](Touch* t, Event* e) {
        Widget* w = weak.get();
        return w ? w->onTouchBegan(t, e) : false;
    };
    _listener->onTouchMoved = [weak](Touch* t, Event* e) {
        if (Widget* w = weak.get()) w->onTouchMoved(t, e);
    };
    _listener->onTouchEnded = [weak](Touch* t, Event* e) {
        if (Widget* w = weak.get()) w->onTouchEnded(t, e);
    };
    _listener->onTouchCancelled = [weak](Touch* t, Event* e) {
        if (Widget* w = weak.get()) w->onTouchCancelled(t, e);
    };
    return true;
}

Widget::~Widget() {
    if (_listener && _listener->isRegistered())
        SceneRunner::getInstance()->getEventDispatcher()->removeEventListener(_listener.get());
}

void Widget::setTouchEnabled(bool enabled) {
    // Before init there is no listener, so the call changes nothing, not even the flag.
    if (!_listener) return;
    _touchEnabled = enabled;
    EventDispatcher* dispatcher = SceneRunner::getInstance()->getEventDispatcher();
    if (enabled) {
        if (!_listener->isRegistered()) dispatcher->addEventListenerWithSceneGraphPriority(_listener.get(), this);
    } else {
        if (_listener->isRegistered()) dispatcher->removeEventListener(_listener.get());
        // Forgetting the touch here makes its later move or end fail the _touching check, so the
        // owner gets no further report of it.
        _touching = false;
        setHighlighted(false);
    }
}

void Widget::setSwallowTouches(bool swallow) {
    if (_listener) _listener->setSwallowTouches(swallow);
}

bool Widget::isSwallowTouches() const { return _listener && _listener->isSwallowTouches(); }

// Each list among the ancestors is checked, so nested lists clip together. With a list 100 high, a
// point at 110 in the list's own space misses, even if the item reaches that far.
bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    if (!Rect(0, 0, _contentSize.width, _contentSize.height).containsPoint(local)) return false;
    // Inside a list the part scrolled out of its rectangle is not there.
    for (const Node* n = getParent(); n; n = n->getParent()) {
        if (auto* list = dynamic_cast<const ListView*>(n)) {
            const Vec2 inList = list->convertToNodeSpace(worldPoint);
            const Size& s = list->getContentSize();
            if (!Rect(0, 0, s.width, s.height).containsPoint(inList)) return false;
        }
    }
    return true;
}

// Returns early when nothing changes, so onPressStateChanged runs once per real change and not on
// every move.
void Widget::setHighlighted(bool highlighted) {
    if (_highlighted == highlighted) return;
    _highlighted = highlighted;
    onPressStateChanged();
}

void Widget::notify(TouchEventType type) {
    if (!_touchCallback) return;
    // The owner may replace its handler, or free this widget, from inside it.
    RefPtr<Widget> keep(this);
    // Calling a copy keeps the running function alive if the handler replaces _touchCallback.
    TouchCallback callback = _touchCallback;
    callback(this, type);
}

bool Widget::onTouchBegan(Touch* touch, Event* event) {
    (void)event;
    if (!_touchEnabled || !_enabled || !isVisibleInTree() || !hitTest(touch->getLocation())) return false;
    // The state is set before notify, so the owner's handler already sees the widget pressed.
    _touching = true;
    _touchId = touch->getId();
    setHighlighted(true);
    notify(TouchEventType::BEGAN);
    return true;
}

void Widget::onTouchMoved(Touch* touch, Event* event) {
    (void)event;
    if (!_touching || touch->getId() != _touchId) return;
    RefPtr<Widget> keep(this);
    // Sliding off removes the highlight and sliding back restores it; the touch goes on either
    // way, and only its end decides about the tap.
    setHighlighted(hitTest(touch->getLocation()));
    notify(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, Event* event) {
    (void)event;
    if (!_touching || touch->getId() != _touchId) return;
    // onClicked may release the last other reference, and notify still needs the widget after it.
    RefPtr<Widget> keep(this);
    // Cleared before the callbacks, so a handler that calls press is not refused because of this
    // finished touch.
    _touching = false;
    setHighlighted(false);
    // Still usable and still under the finger: a tap.
    const bool inside = _touchEnabled && _enabled && isVisibleInTree() && hitTest(touch->getLocation());
    if (inside) {
        // The subclass acts first, so the owner's ENDED handler sees the result of the click.
        onClicked();
        notify(TouchEventType::ENDED);
    } else {
        notify(TouchEventType::CANCELED);
    }
}

bool Widget::press() {
    // No dispatcher has chosen this widget, so being in the running scene is checked here too.
    if (!_touchEnabled || !_enabled || _touching || !isRunning() || !isVisibleInTree()) return false;
    RefPtr<Widget> keep(this);
    notify(TouchEventType::BEGAN);
    onClicked();
    notify(TouchEventType::ENDED);
    return true;
}

void Widget::onTouchCancelled(Touch* touch, Event* event) {
    (void)event;
    if (!_touching || touch->getId() != _touchId) return;
    RefPtr<Widget> keep(this);
    _touching = false;
    setHighlighted(false);
    notify(TouchEventType::CANCELED);
}

void Widget::onExit() {
    // A touch held while the widget leaves the scene cannot end as a tap.
    _touching = false;
    setHighlighted(false);
    Node::onExit();
}

}  // namespace engine::ui
