#pragma once
// The scene graph node: a retained tree of children with a local transform,
// opacity and colour, actions, schedules and touch listeners bound to it.

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Action;
class Renderer;
class Scheduler;
class ActionManager;
class EventDispatcher;

class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    ENGINE_CREATE_FUNC(Node)
    virtual bool init() { return true; }

    // Children. addChild retains; removal releases. Order of arrival breaks
    // ties of local z order.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    virtual void removeAllChildren();
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup) { if (_parent) _parent->removeChild(this, cleanup); }
    Node* getParent() const { return _parent; }
    const std::vector<Node*>& getChildren() const { return _children; }
    size_t getChildrenCount() const { return _children.size(); }
    // Direct children only.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // Depth-first search of all descendants, children before grandchildren of later children.
    Node* findDescendantByName(const std::string& name) const;
    template <class T> T* getChildByName(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }

    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }
    // Higher global z draws later and is offered touches first.
    virtual void setGlobalZOrder(float z) { _globalZOrder = z; }
    float getGlobalZOrder() const { return _globalZOrder; }

    // Geometry. The position is where the anchor point sits in the parent,
    // unless the node ignores its anchor for positioning (layers, scenes),
    // in which case the position is its lower left corner.
    virtual void setPosition(const Vec2& p) { _position = p; }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    virtual void setAnchorPoint(const Vec2& a) { _anchorPoint = a; }
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    virtual void setContentSize(const Size& s) { _contentSize = s; }
    const Size& getContentSize() const { return _contentSize; }
    void setIgnoreAnchorPointForPosition(bool ignore) { _ignoreAnchorPointForPosition = ignore; }
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }
    virtual void setScale(float s) { _scaleX = _scaleY = s; }
    void setScale(float sx, float sy) { _scaleX = sx; _scaleY = sy; }
    virtual void setScaleX(float s) { _scaleX = s; }
    virtual void setScaleY(float s) { _scaleY = s; }
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    // Transforms: node space -> parent space, and node space -> world (scene) space.
    Affine getNodeToParentTransform() const {
        // parent = pivot + S * (local - anchor), where the pivot is where the
        // anchor sits in the parent.
        const float ax = _anchorPoint.x * _contentSize.width, ay = _anchorPoint.y * _contentSize.height;
        const float px = _ignoreAnchorPointForPosition ? _position.x + ax : _position.x;
        const float py = _ignoreAnchorPointForPosition ? _position.y + ay : _position.y;
        return {_scaleX, 0, 0, _scaleY, px - _scaleX * ax, py - _scaleY * ay};
    }
    Affine getNodeToWorldTransform() const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    // (0, 0, content size) in the parent's coordinates.
    Rect getBoundingBox() const;

    virtual void setVisible(bool v) { _visible = v; }
    bool isVisible() const { return _visible; }
    // Visible with every ancestor.
    bool isVisibleInTree() const;

    // Opacity 0..255. Cascading (off by default) multiplies a child's
    // displayed opacity by its parent's.
    virtual void setOpacity(uint8_t opacity);
    uint8_t getOpacity() const { return _opacity; }
    uint8_t getDisplayedOpacity() const {
        return _parent && _parent->_cascadeOpacity ? cascadedOpacity() : _opacity;
    }
    void setCascadeOpacityEnabled(bool on) { _cascadeOpacity = on; }
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }
    virtual void setColor(const Color3B& c) { _color = c; }
    const Color3B& getColor() const { return _color; }
    void setCascadeColorEnabled(bool on) { _cascadeColor = on; }
    Color3B getDisplayedColor() const { return _parent && _parent->_cascadeColor ? cascadedColor() : _color; }

    // Running state: true between onEnter and onExit, i.e. while the node is
    // part of the running scene (or of a scene being transitioned in).
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return _running; }

    // Actions run on the one clock. An action started on a node that is not
    // running waits and starts counting when the node enters a running scene.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // Schedules on this node (paused while the node is not running).
    using SchedulerFunc = std::function<void(float)>;
    void schedule(SchedulerFunc fn, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(SchedulerFunc fn, float interval, const std::string& key);
    void schedule(SchedulerFunc fn, const std::string& key);  // every frame
    void scheduleOnce(SchedulerFunc fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate();  // calls update(dt) every frame
    void unscheduleUpdate();
    void unscheduleAllCallbacks();
    virtual void update(float dt) { (void)dt; }

    // Drawing: visit() draws the subtree in local z order, draw() this node only.
    virtual void visit(Renderer& renderer, const Affine& parentTransform);
    virtual void draw(Renderer& renderer, const Affine& transform) { (void)renderer; (void)transform; }

    // Kind name for dumps and layouts ("node", "sprite", "text", ...).
    virtual const char* kindName() const { return "node"; }
    // Shown text for dumps (text widgets and labels override).
    virtual std::string describeText() const { return {}; }

    // Children sorted for drawing (stable by local z order).
    void sortAllChildren();

    // Draws a whole tree: first the nodes with global z order 0 in tree
    // order, then the nodes with another global z order (each with its
    // subtree) in increasing global z, ties in tree order.
    static void renderTree(Node* root, Renderer& renderer, const Affine& transform = Affine::identity());

    // Stops this node's and its descendants' actions and schedules.
    virtual void cleanup();

    // Free storage for the owner's use (e.g. a widget's custom data).
    void setUserData(void* data) { _userData = data; }
    void* getUserData() const { return _userData; }

protected:
    Node();
    ~Node() override;

    Scheduler* scheduler() const;
    ActionManager* actionManager() const;

    // Fields read by every frame's drawing come first, so that a node's
    // visit touches as few cache lines as possible.
    std::vector<Node*> _children;
    int _localZOrder = 0;
    float _globalZOrder = 0;
    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1, _scaleY = 1;
    bool _visible = true;
    bool _ignoreAnchorPointForPosition = false;
    bool _reorderDirty = false;
    bool _running = false;
    uint8_t _opacity = 255;
    bool _cascadeOpacity = false;
    bool _cascadeColor = false;
    Color3B _color = Color3B::WHITE;
    Node* _parent = nullptr;
    unsigned _orderOfArrival = 0;
    int _tag = INVALID_TAG;
    std::string _name;
    void* _userData = nullptr;

private:
    friend class EventDispatcher;
    uint8_t cascadedOpacity() const;
    Color3B cascadedColor() const;
    unsigned _touchListeners = 0;  // listeners bound to this node
    bool _hasActionsOrSchedules = false;
};

}  // namespace engine
