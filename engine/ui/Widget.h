#pragma once
// The base of the touchable widgets: a node with its own touch listener that
// reports began / moved / ended / cancelled to the widget's owner.

#include <functional>

#include "engine/2d/EventDispatcher.h"
#include "engine/2d/Node.h"

namespace engine::ui {

class Widget : public Node {
public:
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Ref* sender, TouchEventType type)>;

    ENGINE_CREATE_FUNC(Widget)
    bool init() override;
    const char* kindName() const override { return "widget"; }

    // The owner's handler. ENDED comes only for a touch that began on the
    // widget and ended on it; a touch that leaves it ends as CANCELED.
    void addTouchEventListener(TouchCallback callback) { _touchCallback = std::move(callback); }
    // A widget that is not touch enabled lets touches pass to what is beneath.
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // Swallowing (on by default) keeps a claimed touch from widgets beneath.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    // Disabled widgets take no touches and may look different (buttons).
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    bool isHighlighted() const { return _highlighted; }

    // A point in world coordinates inside the widget's rectangle.
    // Inside a list view, only the part within the list's rectangle counts.
    virtual bool hitTest(const Vec2& worldPoint) const;

    // A key standing in for a tap (Return on a panel's default button): the
    // widget acts as on a tap that began and ended on it, if a tap would
    // reach it now (touch enabled, enabled, shown, no touch of its own going
    // on). True when it acted.
    bool press();

    void onExit() override;

protected:
    Widget() = default;
    ~Widget() override;

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);
    virtual void onPressStateChanged() {}
    // Called on a completed tap (touch began and ended on the widget).
    virtual void onClicked() {}
    void setHighlighted(bool highlighted);
    // Calls the owner's handler; safe if the handler frees the widget.
    void notify(TouchEventType type);

    RefPtr<TouchListener> _listener;
    TouchCallback _touchCallback;
    bool _touchEnabled = false;
    bool _enabled = true;
    bool _highlighted = false;
    bool _touching = false;  // a touch that began on the widget is going on
    int _touchId = -1;
};

}  // namespace engine::ui
