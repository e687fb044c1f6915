/*
 * Routes touches, scrolls and keys to listeners bound to scene nodes, and named custom events to
 * plain functions. Each input that has to pick among listeners numbers the running scene in draw
 * order and prefers higher global z, then the node drawn later. A begin decides which listeners
 * claim a touch; moves, ends and cancels of that id then go to those claimers only. Handlers may
 * remove listeners or finish touches while they run, so dispatch works on retained copies and
 * checks registration again before each call. While the runner is not animating or is in a
 * transition, begins and moves are dropped and an end turns into a cancel.
 */
#include "engine/2d/EventDispatcher.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/2d/Node.h"
#include "engine/2d/Scene.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"

namespace engine {

// ---- Touch ----

Touch* Touch::create(int id, const Vec2& location) {
    Touch* t = new Touch(id, location);
    // The caller gets an autoreleased touch, so it must hold a RefPtr to use it beyond the next
    // clearing of the pool.
    t->autorelease();
    return t;
}

// Shifts the old location into the previous one, so a handler can work out the step: from (10, 10)
// to (10, 25) the previous location is (10, 10).
void Touch::setLocation(const Vec2& location) {
    _previous = _location;
    _location = location;
}

// ---- TouchListener ----

TouchListener* TouchListener::create() {
    TouchListener* l = new TouchListener();
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

// The scheduler knows this listener's functions by its address, so they have to go before the
// object does, or they could run for a dead listener.
TouchListener::~TouchListener() { SceneRunner::getInstance()->getScheduler()->unscheduleAllForTarget(this); }

// A listener without a began handler could never claim a touch, so registration refuses it, even
// one meant only for keys or scrolling.
bool TouchListener::checkAvailable() {
    if (!onTouchBegan) {
        ENGINE_ASSERT(false, "Invalid TouchListener: no began handler");
        return false;
    }
    return true;
}

// Copies handlers and flags only. The copy is not registered, has no node and takes over no
// scheduled functions, so it can be added to another node while the original stays in place.
TouchListener* TouchListener::clone() {
    TouchListener* copy = create();
    if (!copy) return nullptr;
    copy->onTouchBegan = onTouchBegan;
    copy->onTouchMoved = onTouchMoved;
    copy->onTouchEnded = onTouchEnded;
    copy->onTouchCancelled = onTouchCancelled;
    copy->_swallow = _swallow;
    copy->_enabled = _enabled;
    copy->_coversKeyboard = _coversKeyboard;
    copy->onKeyPressed = onKeyPressed;
    copy->onScroll = onScroll;
    return copy;
}

// The listener itself is the scheduler's target, so a key needs to be distinct only within this
// listener, and the destructor can drop all its functions at once.
void TouchListener::schedule(std::function<void(float)> fn, float interval, const std::string& key) {
    SceneRunner::getInstance()->getScheduler()->schedule(std::move(fn), this, interval, false, key);
}

void TouchListener::unschedule(const std::string& key) {
    SceneRunner::getInstance()->getScheduler()->unschedule(key, this);
}

bool TouchListener::isScheduled(const std::string& key) const {
    return SceneRunner::getInstance()->getScheduler()->isScheduled(key, this);
}

// ---- EventDispatcher ----

EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(TouchListener* listener, Node* node) {
    if (!listener || !node) {
        ENGINE_ASSERT(false, "addEventListenerWithSceneGraphPriority: listener or node is null");
        return;
    }
    if (listener->_registered) {
        ENGINE_ASSERT(false, "addEventListenerWithSceneGraphPriority: the listener is registered already");
        return;
    }
    // All checks come before the first change, so a refused listener leaves neither the node's
    // counter nor the list altered.
    if (!listener->checkAvailable()) return;
    listener->_registered = true;
    listener->_node = node;
    // The node counts its listeners; detach takes the count down again, so the two must stay
    // paired.
    ++node->_touchListeners;
    _listeners.emplace_back(listener);
}

// Clears _registered and _node together. The dispatch loops rely on this: a listener still
// registered has a node, so some of them test only _registered before using _node. The caller
// takes the listener out of _listeners.
void EventDispatcher::detach(TouchListener* listener) {
    listener->_registered = false;
    if (listener->_node && listener->_node->_touchListeners > 0) --listener->_node->_touchListeners;
    listener->_node = nullptr;
}

void EventDispatcher::removeEventListener(TouchListener* listener) {
    if (!listener || !listener->_registered) return;
    auto it = std::find_if(_listeners.begin(), _listeners.end(),
                           [&](const RefPtr<TouchListener>& l) { return l.get() == listener; });
    if (it == _listeners.end()) return;
    // Erasing drops the list's reference, which may be the last one; this one delays the
    // destructor until the list is whole again.
    RefPtr<TouchListener> keep = *it;
    detach(listener);
    _listeners.erase(it);
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    if (!node) return;
    // Holds the removed listeners until the loop is over, so no destructor, nor anything its
    // captured handlers release, runs while _listeners is being walked.
    std::vector<RefPtr<TouchListener>> removed;
    for (auto it = _listeners.begin(); it != _listeners.end();) {
        if ((*it)->_node == node) {
            removed.push_back(*it);
            detach(it->get());
            it = _listeners.erase(it);
        } else {
            ++it;
        }
    }
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<TouchListener>> removed;
    // The member list is empty before any listener is detached or released, so code run by their
    // destructors sees no half-removed entries.
    removed.swap(_listeners);
    for (auto& l : removed) detach(l.get());
    // Touches under way are forgotten without a cancelled call, since their claimers have just
    // been detached.
    _touches.clear();
    _custom.clear();
}

size_t EventDispatcher::touchListenerCount() const { return _listeners.size(); }

bool EventDispatcher::acceptingTouches() const {
    SceneRunner* runner = SceneRunner::getInstance();
    return runner->isAnimating() && !runner->isTransitioning();
}

namespace {
// Draw order of every node of the tree (local z order, as visit draws).
void numberInDrawOrder(Node* node, std::unordered_map<const Node*, size_t>& order, size_t& next) {
    // The loop below stops at the first child with z 0 or more, so the children must be in z order
    // first. For a node with children at z -1 and z 0, the numbers are 0 for the first child, 1
    // for the node and 2 for the second child.
    node->sortAllChildren();
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) numberInDrawOrder(children[i], order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawOrder(children[i], order, next);
}
// The order in which touches are offered: higher global z first, then the
// node drawn later (on top).
bool offeredBefore(float globalZ, size_t drawn, float otherGlobalZ, size_t otherDrawn) {
    // Global z outranks the draw order: a node at global z 1 drawn third comes before one at
    // global z 0 drawn ninetieth.
    if (globalZ != otherGlobalZ) return globalZ > otherGlobalZ;
    return drawn > otherDrawn;
}
}  // namespace

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location) {
    if (!acceptingTouches()) return;
    if (_touches.count(id)) {
        // A begin for a finger we still track: the old touch is over.
        finishTouch(id, location, true);
    }
    // A touch that begins outside the design area (on the bars of a window
    // of another shape) reaches no node, whatever lies beyond the edge. One
    // that begins inside keeps its claimers when it moves out, as on a phone.
    const Size area = SceneRunner::getInstance()->getWinSize();
    // The edges count as inside. The test is written as a negated "inside", so a NaN coordinate is
    // turned away too.
    if (!(location.x >= 0 && location.y >= 0 && location.x <= area.width && location.y <= area.height)) return;
    Scene* scene = SceneRunner::getInstance()->getRunningScene();
    if (!scene) return;

    // Retains the listener, so it outlives a handler that removes it during the offer.
    struct Candidate {
        RefPtr<TouchListener> listener;
        float globalZ;
        size_t order;
    };
    std::unordered_map<const Node*, size_t> order;
    size_t next = 0;
    numberInDrawOrder(scene, order, next);
    std::vector<Candidate> candidates;
    for (auto& l : _listeners) {
        Node* n = l->_node;
        if (!n || !l->_enabled || !n->isRunning() || !n->isVisibleInTree()) continue;
        auto it = order.find(n);
        if (it == order.end()) continue;  // not in the running scene
        candidates.push_back({l, n->getGlobalZOrder(), it->second});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return offeredBefore(a.globalZ, a.order, b.globalZ, b.order);
    });

    RefPtr<Touch> touch(Touch::create(id, location));
    ActiveTouch active;
    active.touch = touch;
    Event event(Event::Type::Touch);
    for (auto& c : candidates) {
        TouchListener* l = c.listener.get();
        // Listeners removed, or whose node left, during this offer.
        if (!l->_registered || !l->_node || !l->_node->isRunning() || !l->onTouchBegan) continue;
        event.setCurrentTarget(l->_node);
        const bool claimed = l->onTouchBegan(touch.get(), &event);
        // A listener that removed itself in its began handler is not recorded and does not
        // swallow, even if it returned true; the offer goes on to the next one.
        if (claimed && l->_registered) {
            active.claimers.push_back(c.listener);
            if (l->_swallow) break;
        }
        // Stopping the event ends the offer even if this listener did not claim the touch.
        if (event.isStopped()) break;
    }
    // An unclaimed touch is not stored, so later moves and ends with its id find nothing and do
    // nothing.
    if (!active.claimers.empty()) _touches[id] = std::move(active);
}

namespace {
// The rectangle a node covers in world coordinates.
Rect worldRect(const Node* node) {
    const Size& s = node->getContentSize();
    const Vec2 a = node->convertToWorldSpace(Vec2(0, 0));
    const Vec2 b = node->convertToWorldSpace(Vec2(s.width, s.height));
    // A negative scale can swap the corners: world x of 300 and 100 still gives origin 100 and
    // width 200.
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}
// A node counts as its own ancestor here, so a panel listener on the text box's own node never
// covers that box.
bool isAncestor(const Node* maybe, const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == maybe) return true;
    return false;
}
}  // namespace

// Tells whether a swallowing panel lies on top of the target. Only the target's centre is tested,
// so a panel that overlaps just an edge does not count: a box from x 60 to 580 is judged at x 320.
bool EventDispatcher::isKeyboardCovered(const Node* target) const {
    Scene* scene = SceneRunner::getInstance()->getRunningScene();
    if (!scene || !target || !target->isRunning()) return false;
    const auto covers = [](const RefPtr<TouchListener>& l) {
        const Node* n = l->_node;
        return l->_coversKeyboard && l->_swallow && l->_enabled && n && n->isRunning() && n->isVisibleInTree();
    };
    // Most of the time no panel is up: the tree need not be numbered.
    if (std::none_of(_listeners.begin(), _listeners.end(), covers)) return false;
    std::unordered_map<const Node*, size_t> order;
    size_t next = 0;
    numberInDrawOrder(scene, order, next);
    auto mine = order.find(target);
    if (mine == order.end()) return false;
    const Rect box = worldRect(target);
    const Vec2 centre(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
    for (const auto& l : _listeners) {
        const Node* n = l->_node;
        // Also guarantees that n is not null for the lines below.
        if (!covers(l)) continue;
        if (isAncestor(n, target)) continue;  // the panel the box sits on
        auto it = order.find(n);
        if (it == order.end()) continue;
        const bool above = offeredBefore(n->getGlobalZOrder(), it->second, target->getGlobalZOrder(), mine->second);
        if (above && worldRect(n).containsPoint(centre)) return true;
    }
    return false;
}

// Gives the key to the topmost visible panel on the screen and returns what its handler says;
// false means nobody used the key.
bool EventDispatcher::dispatchKey(const std::string& key) {
    if (!acceptingTouches()) return false;
    Scene* scene = SceneRunner::getInstance()->getRunningScene();
    if (!scene) return false;
    const Size area = SceneRunner::getInstance()->getWinSize();
    const Rect screen(0, 0, area.width, area.height);
    const auto onScreen = [&](const Node* n) {
        const Rect r = worldRect(n);
        // The comparisons are strict, so a panel parked just outside, with its left edge exactly
        // at the screen's width, is off screen and gets no keys.
        return r.origin.x < screen.size.width && r.origin.y < screen.size.height &&
               r.origin.x + r.size.width > 0 && r.origin.y + r.size.height > 0;
    };
    std::vector<RefPtr<TouchListener>> panels;
    for (const auto& l : _listeners) {
        const Node* n = l->_node;
        if (l->_coversKeyboard && l->_swallow && l->_enabled && n && n->isRunning() && n->isVisibleInTree() &&
            onScreen(n))
            panels.push_back(l);
    }
    if (panels.empty()) return false;
    std::unordered_map<const Node*, size_t> order;
    size_t next = 0;
    numberInDrawOrder(scene, order, next);
    TouchListener* top = nullptr;
    size_t topOrder = 0;
    for (const auto& l : panels) {
        auto it = order.find(l->_node);
        if (it == order.end()) continue;
        if (!top || offeredBefore(l->_node->getGlobalZOrder(), it->second, top->_node->getGlobalZOrder(), topOrder)) {
            top = l.get();
            topOrder = it->second;
        }
    }
    // Only the top panel is asked. If it has no key handler, the key is not passed down to a panel
    // beneath it.
    if (!top || !top->onKeyPressed) return false;
    RefPtr<TouchListener> keep(top);
    return top->onKeyPressed(key);
}

// Offers the scroll from the top down until a handler returns true. A handler that returns false
// lets it through to the next listener, wherever the location is.
bool EventDispatcher::dispatchScroll(const Vec2& location, float amount) {
    if (!acceptingTouches()) return false;
    Scene* scene = SceneRunner::getInstance()->getRunningScene();
    if (!scene) return false;
    std::unordered_map<const Node*, size_t> order;
    size_t next = 0;
    numberInDrawOrder(scene, order, next);
    std::vector<std::pair<RefPtr<TouchListener>, size_t>> offered;
    for (const auto& l : _listeners) {
        const Node* n = l->_node;
        if (!n || !l->_enabled || !n->isRunning() || !n->isVisibleInTree()) continue;
        // Panels without a scroll handler join the list as well, because they can block what lies
        // beneath them.
        if (!l->onScroll && !(l->_coversKeyboard && l->_swallow)) continue;
        auto it = order.find(n);
        if (it != order.end()) offered.push_back({l, it->second});
    }
    std::stable_sort(offered.begin(), offered.end(), [](const auto& a, const auto& b) {
        return offeredBefore(a.first->_node->getGlobalZOrder(), a.second, b.first->_node->getGlobalZOrder(), b.second);
    });
    for (auto& [l, drawn] : offered) {
        // An earlier scroll handler may have removed this listener.
        if (!l->_registered || !l->_node) continue;
        if (l->onScroll) {
            if (l->onScroll(location, amount)) return true;
            continue;
        }
        // Reached only by panels without a scroll handler: one under the pointer ends the search,
        // one elsewhere is passed over.
        if (worldRect(l->_node).containsPoint(location)) return false;  // a panel over the place
    }
    return false;
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    // A dropped move leaves the stored location alone, so the next delivered move measures its
    // step from the last delivered one.
    if (!acceptingTouches()) return;
    RefPtr<Touch> touch = it->second.touch;
    // A copy, because a handler may finish this touch and so erase the map entry.
    std::vector<RefPtr<TouchListener>> claimers = it->second.claimers;
    touch->setLocation(location);
    Event event(Event::Type::Touch);
    for (auto& l : claimers) {
        // Neither the enabled flag nor visibility is checked: a claimer that is disabled or hidden
        // midway keeps getting its touch until it is removed or its node stops running.
        if (!l->_registered || !l->onTouchMoved || !l->_node->isRunning()) continue;
        event.setCurrentTarget(l->_node);
        l->onTouchMoved(touch.get(), &event);
    }
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location) {
    finishTouch(id, location, !acceptingTouches());
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location) { finishTouch(id, location, true); }

void EventDispatcher::cancelAllTouches() {
    // Collects the ids first, since finishTouch erases from _touches and its handlers may finish
    // other touches; hence the second lookup for each id.
    std::vector<int> ids;
    for (auto& [id, t] : _touches) ids.push_back(id);
    for (int id : ids) {
        auto it = _touches.find(id);
        if (it != _touches.end()) finishTouch(id, it->second.touch->getLocation(), true);
    }
}

void EventDispatcher::finishTouch(int id, const Vec2& location, bool cancelled) {
    auto it = _touches.find(id);
    if (it == _touches.end()) return;
    ActiveTouch active = std::move(it->second);
    // The entry goes before any handler runs, so a handler that cancels all touches cannot end
    // this one twice.
    _touches.erase(it);
    active.touch->setLocation(location);
    Event event(Event::Type::Touch);
    for (auto& l : active.claimers) {
        if (!l->_registered || !l->_node->isRunning()) continue;
        auto& fn = cancelled ? l->onTouchCancelled : l->onTouchEnded;
        if (!fn) continue;
        event.setCurrentTarget(l->_node);
        fn(active.touch.get(), &event);
    }
}

// ---- custom events ----

EventDispatcher::CustomHandle EventDispatcher::addCustomEventListener(const std::string& name,
                                                                      std::function<void(void*)> fn) {
    auto c = std::make_shared<Custom>();
    // Handles count up and are not reused here, so an old handle cannot remove a later listener.
    c->handle = _nextHandle++;
    c->name = name;
    c->fn = std::move(fn);
    _custom.push_back(c);
    return c->handle;
}

void EventDispatcher::removeCustomEventListener(CustomHandle handle) {
    _custom.erase(std::remove_if(_custom.begin(), _custom.end(), [&](const auto& c) { return c->handle == handle; }),
                  _custom.end());
}

void EventDispatcher::removeCustomEventListeners(const std::string& name) {
    _custom.erase(std::remove_if(_custom.begin(), _custom.end(), [&](const auto& c) { return c->name == name; }),
                  _custom.end());
}

void EventDispatcher::dispatchCustomEvent(const std::string& name, void* data) {
    // A snapshot that shares ownership: a function may add or remove listeners, itself included,
    // while it runs. One added during this dispatch is first called by the next.
    std::vector<std::shared_ptr<Custom>> targets;
    for (auto& c : _custom)
        if (c->name == name) targets.push_back(c);
    for (auto& c : targets) {
        // Removed by an earlier listener of this dispatch: skip it.
        bool present = std::any_of(_custom.begin(), _custom.end(), [&](const auto& x) { return x == c; });
        if (present && c->fn) c->fn(data);
    }
}

}  // namespace engine
