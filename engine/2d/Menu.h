#pragma once
// A menu of items: it takes a touch that begins on one of its enabled items,
// shows that item selected while the finger stays on it, and runs the item's
// call-back when the touch ends on it. A touch that ends elsewhere, or is
// cancelled, does nothing. The menu swallows the touches it takes.
//
// The menu's position is its origin: an item at (0, 0) sits on it.

#include <vector>

#include "engine/2d/Node.h"

namespace engine {

class MenuItem;
class TouchListener;
class Touch;
class Event;

class Menu : public Node {
public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;
    bool initWithArray(const std::vector<MenuItem*>& items);

    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The item that holds the finger, or null.
    MenuItem* getSelectedItem() const { return _selected.get(); }

    const char* kindName() const override { return "menu"; }

protected:
    Menu();
    ~Menu() override;
    MenuItem* itemAt(const Vec2& world) const;
    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);

    bool _enabled = true;
    WeakPtr<MenuItem> _selected;  // the item shown selected
    WeakPtr<MenuItem> _began;     // the item the touch began on
    TouchListener* _listener = nullptr;
};

}  // namespace engine
