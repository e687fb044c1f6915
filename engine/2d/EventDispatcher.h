#pragma once
// Touch input and named custom events.
//
// One finger at a time per touch id. A new touch is offered to the touch
// listeners whose node is in the running scene and visible (with every
// ancestor): nodes of higher global z order first, then nodes drawn later
// before nodes drawn earlier. A listener claims the touch by returning true
// from onTouchBegan; a claiming listener that swallows stops the offer. The
// touch's moves, end or cancel go to every listener that claimed it.
// No touch is offered while the scene runner fades between scenes or while
// its frame loop is stopped; the end of a touch claimed before then reaches
// its claimers as a cancel. A touch that begins outside the design area
// is offered to no listener at all.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Node;
class EventDispatcher;

// One finger. Locations are in design coordinates (y up).
class Touch : public Ref {
public:
    static Touch* create(int id, const Vec2& location);
    int getId() const { return _id; }
    Vec2 getLocation() const { return _location; }
    Vec2 getPreviousLocation() const { return _previous; }
    Vec2 getStartLocation() const { return _start; }
    // Location minus previous location (the last movement).
    Vec2 getDelta() const { return _location - _previous; }
    void setLocation(const Vec2& location);

protected:
    Touch(int id, const Vec2& location) : _id(id), _location(location), _previous(location), _start(location) {}
    int _id;
    Vec2 _location, _previous, _start;
};

class Event {
public:
    enum class Type { Touch, Custom };
    explicit Event(Type type) : _type(type) {}
    Type getType() const { return _type; }
    // Ends the offer of a new touch after the current listener.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }
    // The node of the listener being called.
    Node* getCurrentTarget() const { return _currentTarget; }
    void setCurrentTarget(Node* n) { _currentTarget = n; }

private:
    Type _type;
    bool _stopped = false;
    Node* _currentTarget = nullptr;
};

// Single-touch listener bound to a node.
class TouchListener : public Ref {
public:
    static TouchListener* create();
    virtual bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }

    // A listener without a began handler cannot be registered.
    virtual bool checkAvailable();
    // A new unregistered listener with the same handlers and swallowing.
    virtual TouchListener* clone();

    Node* getNode() const { return _node; }
    bool isRegistered() const { return _registered; }

    // A panel's listener: while it swallows, its node's rectangle also takes
    // the keyboard from every text box it is drawn over (see
    // EventDispatcher::isKeyboardCovered).
    void setCoversKeyboard(bool covers) { _coversKeyboard = covers; }
    bool isCoversKeyboard() const { return _coversKeyboard; }
    // Such a panel's keys (see EventDispatcher::dispatchKey): true when the
    // panel used the key.
    std::function<bool(const std::string& key)> onKeyPressed;
    // A mouse wheel turned over the listener's node (see
    // EventDispatcher::dispatchScroll): true when the node scrolled.
    std::function<bool(const Vec2& location, float amount)> onScroll;

    // Timed call-backs on this listener (it is a scheduler target); they end
    // when the listener is destroyed.
    void schedule(std::function<void(float)> fn, float interval, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;

protected:
    TouchListener() = default;
    ~TouchListener() override;

private:
    friend class EventDispatcher;
    bool _swallow = false;
    bool _enabled = true;
    bool _coversKeyboard = false;
    bool _registered = false;
    Node* _node = nullptr;
};

class EventDispatcher {
public:
    using CustomHandle = uint64_t;

    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Retains the listener and binds it to the node. Refused (with a log
    // line) for a null node or listener, one already registered, or one that
    // fails checkAvailable().
    void addEventListenerWithSceneGraphPriority(TouchListener* listener, Node* node);
    void removeEventListener(TouchListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllEventListeners();
    size_t touchListenerCount() const;

    // Entry points of the platform layer and the automation driver, in
    // design coordinates.
    void dispatchTouchBegan(int id, const Vec2& location);
    void dispatchTouchMoved(int id, const Vec2& location);
    void dispatchTouchEnded(int id, const Vec2& location);
    void dispatchTouchCancelled(int id, const Vec2& location);
    // Cancels every touch in progress (sent to its claimers).
    void cancelAllTouches();
    bool hasTouch(int id) const { return _touches.count(id) != 0; }

    // Whether a panel lies over this node: a swallowing listener marked as
    // covering the keyboard whose node is in the running scene, visible, is
    // offered touches before this node (higher global z, or drawn later) and
    // holds this node's centre in its rectangle. Keys and typed text do not
    // reach a text box that is covered.
    bool isKeyboardCovered(const Node* node) const;
    // A key no text box took, for the panels: it is offered to the topmost
    // panel on screen only (a swallowing listener that covers the keyboard,
    // in the order touches are offered, whose rectangle overlaps the design
    // area), so a panel beneath another never reacts. True when that panel
    // used it. Nothing takes keys while touches are held back (a fade
    // between scenes, a stopped frame loop).
    bool dispatchKey(const std::string& key);
    // The mouse wheel at a design location (amount > 0: the wheel turned
    // away from the player, the content moves down). Offered, in the order
    // touches are, to listeners that scroll; a panel (a swallowing listener
    // that covers the keyboard) whose rectangle holds the location stops
    // the offer, so nothing beneath a panel scrolls. True when one scrolled.
    bool dispatchScroll(const Vec2& location, float amount);

    // Named custom events. Listeners added or removed while an event is
    // dispatched are safe; a removed one is not called again.
    CustomHandle addCustomEventListener(const std::string& name, std::function<void(void*)> fn);
    void removeCustomEventListener(CustomHandle handle);
    void removeCustomEventListeners(const std::string& name);
    void dispatchCustomEvent(const std::string& name, void* data = nullptr);

private:
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<RefPtr<TouchListener>> claimers;
    };
    struct Custom {
        CustomHandle handle;
        std::string name;
        std::function<void(void*)> fn;
    };
    bool acceptingTouches() const;
    void finishTouch(int id, const Vec2& location, bool cancelled);
    void detach(TouchListener* listener);

    std::vector<RefPtr<TouchListener>> _listeners;
    std::map<int, ActiveTouch> _touches;
    std::vector<std::shared_ptr<Custom>> _custom;
    CustomHandle _nextHandle = 1;
};

}  // namespace engine
