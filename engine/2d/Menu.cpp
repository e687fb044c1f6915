/*
 * Turns one touch at a time into a press on a menu item. The listener made in initWithArray
 * forwards the touch to the handlers, which share two weak references: _began stays on the item
 * first touched until the touch ends or is cancelled, while _selected is set and cleared as the
 * finger slides on and off it.
 */
#include "engine/2d/Menu.h"

#include "engine/2d/EventDispatcher.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/SceneRunner.h"

namespace engine {

Menu::Menu() {
    _ignoreAnchorPointForPosition = true;
    _anchorPoint = Vec2(0.5f, 0.5f);
}

Menu::~Menu() = default;

Menu* Menu::create() { return createWithArray({}); }

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* m = new Menu();
    if (!m->initWithArray(items)) {
        delete m;
        return nullptr;
    }
    m->autorelease();
    return m;
}

bool Menu::init() { return initWithArray({}); }

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    for (MenuItem* item : items)
        if (item) addChild(item);
    _listener = TouchListener::create();
    if (!_listener) return false;
    _listener->setSwallowTouches(true);
    // The lambdas hold a plain this. The listener is bound to the menu below, and Node's
    // destructor removes the listeners bound to a node.
    _listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    SceneRunner::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

MenuItem* Menu::itemAt(const Vec2& world) const {
    // The topmost item first: later children draw over earlier ones.
    for (auto it = _children.rbegin(); it != _children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->containsWorldPoint(world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A set _began means a touch is already being followed, so a second finger is refused.
    if (!_enabled || !isVisibleInTree() || _began) return false;
    MenuItem* item = itemAt(touch->getLocation());
    if (!item) return false;
    _began = item;
    _selected = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    MenuItem* began = _began.get();
    if (!began) return;
    // Sliding onto a neighbouring item counts as being off: only the item the touch began on can
    // be selected again.
    const bool over = itemAt(touch->getLocation()) == began;
    if (over && !_selected) {
        _selected = began;
        began->selected();
    } else if (!over && _selected) {
        if (MenuItem* s = _selected.get()) s->unselected();
        _selected = nullptr;
    }
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    // The call-back may drop the last reference to this menu.
    RefPtr<Menu> keep(this);
    MenuItem* began = _began.get();
    if (MenuItem* s = _selected.get()) s->unselected();
    _selected = nullptr;
    _began = nullptr;
    // The hit test runs again because the item may have been hidden or disabled since the touch
    // began.
    if (began && _enabled && itemAt(touch->getLocation()) == began) began->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (MenuItem* s = _selected.get()) s->unselected();
    _selected = nullptr;
    _began = nullptr;
}

}  // namespace engine
