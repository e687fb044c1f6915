/*
 * Keeps the node tree, combines transforms down it and draws it. A parent holds one reference to
 * each child, while _parent is a plain back pointer cleared when the two separate. Entering and
 * leaving the running state spread from parent to children, resuming or pausing work held by the
 * scheduler and action manager; _hasActionsOrSchedules spares nodes without such work those calls.
 * Drawing starts in renderTree, whose shared pass lets visit set nodes aside for later.
 */
#include "engine/2d/Node.h"

#include <algorithm>

#include "engine/2d/Action.h"
#include "engine/2d/ActionManager.h"
#include "engine/2d/EventDispatcher.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// One counter serves all parents. A child removed and added again gets a higher number, so it then
// draws after its equals in local z.
unsigned g_orderOfArrival = 0;

// Nodes with a global z order other than 0, put aside during renderTree and
// drawn after the main pass.
struct DeferredDraw {
    Node* node;
    // Kept because the node is drawn after its ancestors' visits have returned, when their
    // transforms are no longer at hand.
    Affine parentTransform;
    float globalZ;
    size_t seq;
};
struct DrawPass {
    std::vector<DeferredDraw> deferred;
    size_t seq = 0;
    // Marks the node whose turn has come, so that visit draws it instead of putting it aside
    // again.
    const Node* drawingDeferred = nullptr;
};
// Null outside renderTree; a direct call to visit then draws every node in place, whatever its
// global z order.
DrawPass* g_pass = nullptr;
}  // namespace

Node::Node() = default;

Node::~Node() {
    for (Node* child : _children) {
        // A child retained elsewhere outlives this node, so its back pointer must be cleared.
        child->_parent = nullptr;
        child->release();
    }
    _children.clear();
    if (_hasActionsOrSchedules) {
        SceneRunner* runner = SceneRunner::getInstance();
        runner->getActionManager()->removeAllActionsFromTarget(this);
        runner->getScheduler()->unscheduleAllForTarget(this);
    }
    if (_touchListeners > 0) SceneRunner::getInstance()->getEventDispatcher()->removeEventListenersForTarget(this);
}

Scheduler* Node::scheduler() const { return SceneRunner::getInstance()->getScheduler(); }
ActionManager* Node::actionManager() const { return SceneRunner::getInstance()->getActionManager(); }

// ---- children ----

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) {
    if (!child) {
        ENGINE_ASSERT(false, "addChild: child is null");
        return;
    }
    if (child->_parent) {
        ENGINE_ASSERT(false, "addChild: child already has a parent");
        return;
    }
    if (child == this) {
        ENGINE_ASSERT(false, "addChild: a node cannot be its own child");
        return;
    }
    // An ancestor as a child would close a loop, and walks along _parent such as
    // getNodeToWorldTransform would not end. Children with a parent were turned away above, so
    // only the root of this tree can match here.
    for (const Node* p = this; p; p = p->_parent) {
        if (p == child) {
            ENGINE_ASSERT(false, "addChild: child is an ancestor");
            return;
        }
    }
    child->retain();
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = ++g_orderOfArrival;
    _children.push_back(child);
    _reorderDirty = true;
    // The child is fully linked before it enters, so its onEnter can already use its parent and
    // siblings.
    if (_running && !child->_running) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // Set before adding, so that the child's onEnter can read it. It stays set even if the add is
    // refused.
    if (child) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child) child->setName(name);
    addChild(child, localZOrder);
}

void Node::removeChild(Node* child, bool cleanupChild) {
    if (!child || child->_parent != this) return;
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it == _children.end()) return;
    // Keep the child alive through its own exit hooks.
    RefPtr<Node> keep(child);
    // Both hooks run while the child is still attached, so they can reach the parent.
    if (child->_running) child->onExit();
    if (cleanupChild) child->cleanup();
    // onExit may have changed the list.
    it = std::find(_children.begin(), _children.end(), child);
    // If a hook already removed the child, that inner call gave up the parent's reference, and a
    // second release would be one too many.
    if (it != _children.end()) {
        _children.erase(it);
        child->_parent = nullptr;
        child->release();
    }
}

void Node::removeAllChildren() {
    std::vector<Node*> children;
    // With the list emptied first, hooks cannot disturb the loop: a child that removes itself is
    // not found and so is not released twice, and a child added by a hook stays in the new list.
    children.swap(_children);
    for (Node* child : children) {
        if (child->_running) child->onExit();
        child->cleanup();
        child->_parent = nullptr;
    }
    // Releasing waits until all have exited, so a later child's hooks can still use an earlier
    // sibling.
    for (Node* child : children) child->release();
}

void Node::removeFromParent() {
    // If the parent held the last reference, this node no longer exists when the call returns.
    if (_parent) _parent->removeChild(this, true);
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* c : _children)
        if (c->_name == name) return c;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : _children)
        if (c->_tag == tag) return c;
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const {
    // Breadth by level of each subtree: direct children first, then each
    // child's descendants in turn.
    if (Node* direct = getChildByName(name)) return direct;
    for (Node* c : _children)
        if (Node* found = c->findDescendantByName(name)) return found;
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (_localZOrder == z) return;
    _localZOrder = z;
    // The sort waits for the parent's next visit, so many changes in one frame cost one sort.
    if (_parent) _parent->_reorderDirty = true;
}

void Node::sortAllChildren() {
    if (!_reorderDirty) return;
    // Children added as A (z 1), B (z 0), C (z 1) become B, A, C. Menu::itemAt reads this order
    // from the back to find the topmost item.
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder) return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _reorderDirty = false;
}

// ---- geometry ----

Affine Node::getNodeToWorldTransform() const {
    Affine t = getNodeToParentTransform();
    // The parent's transform goes on the left, so a point passes through the inner node first.
    // With zero anchors, a node at x 10 inside a parent at x 100 with scale 2 has its origin at 2
    // * 10 + 100 = 120.
    for (const Node* p = _parent; p; p = p->_parent) t = p->getNodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& p) const { return getNodeToWorldTransform().apply(p); }

Vec2 Node::convertToNodeSpace(const Vec2& p) const { return getNodeToWorldTransform().inverse().apply(p); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyRect(Rect(0, 0, _contentSize.width, _contentSize.height));
}

bool Node::isVisibleInTree() const {
    for (const Node* n = this; n; n = n->_parent)
        if (!n->_visible) return false;
    return true;
}

// ---- opacity and colour ----

void Node::setOpacity(uint8_t opacity) { _opacity = opacity; }

uint8_t Node::cascadedOpacity() const {
    // The caller has checked that there is a parent. This climbs for as long as each further
    // parent cascades as well.
    const unsigned parent = _parent->getDisplayedOpacity();
    // Adding 127 rounds to the nearest value: parent 128 and own 127 give (16256 + 127) / 255 =
    // 64, where plain division would give 63.
    return static_cast<uint8_t>((parent * _opacity + 127) / 255);
}

Color3B Node::cascadedColor() const {
    const Color3B p = _parent->getDisplayedColor();
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((unsigned(a) * b + 127) / 255); };
    return {mul(p.r, _color.r), mul(p.g, _color.g), mul(p.b, _color.b)};
}

// ---- running state ----

void Node::onEnter() {
    if (_running) return;
    // Set before the children enter, so that a child added from an onEnter is entered by addChild
    // at once.
    _running = true;
    if (_hasActionsOrSchedules) {
        scheduler()->resumeTarget(this);
        actionManager()->resumeTarget(this);
    }
    // Index loop: children added by an onEnter join the list and have
    // entered already (they were added to a running node).
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children[i];
        if (!child->_running) child->onEnter();
    }
}

void Node::onExit() {
    if (!_running) return;
    // Cleared first, so that a child added or an action started by an exit hook does not start
    // running.
    _running = false;
    if (_hasActionsOrSchedules) {
        scheduler()->pauseTarget(this);
        actionManager()->pauseTarget(this);
    }
    for (size_t i = 0; i < _children.size(); ++i) {
        Node* child = _children[i];
        if (child->_running) child->onExit();
    }
}

void Node::cleanup() {
    // The flag is not cleared here, so it means that the node has had such work, not that it has
    // some now.
    if (_hasActionsOrSchedules) {
        actionManager()->removeAllActionsFromTarget(this);
        scheduler()->unscheduleAllForTarget(this);
    }
    for (size_t i = 0; i < _children.size(); ++i) _children[i]->cleanup();
}

// ---- actions ----

Action* Node::runAction(Action* action) {
    if (!action) {
        ENGINE_ASSERT(false, "runAction: action is null");
        return nullptr;
    }
    _hasActionsOrSchedules = true;
    // On a node that is not running the action is added paused. The flag set above is what makes
    // onEnter resume it later.
    actionManager()->addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    if (_hasActionsOrSchedules) actionManager()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    // An action that belongs to another node is left alone.
    if (action && action->getTarget() == this) actionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    if (_hasActionsOrSchedules) actionManager()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return _hasActionsOrSchedules ? actionManager()->getActionByTag(tag, this) : nullptr;
}

size_t Node::getNumberOfRunningActions() const {
    return _hasActionsOrSchedules ? actionManager()->getNumberOfRunningActionsInTarget(this) : 0;
}

// ---- schedules ----

void Node::schedule(SchedulerFunc fn, float interval, unsigned repeat, float delay, const std::string& key) {
    _hasActionsOrSchedules = true;
    // The other schedule overloads and scheduleOnce end up here, so all of them start paused on a
    // node that is not running.
    scheduler()->schedule(std::move(fn), this, interval, repeat, delay, !_running, key);
}

void Node::schedule(SchedulerFunc fn, float interval, const std::string& key) {
    schedule(std::move(fn), interval, Scheduler::REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(SchedulerFunc fn, const std::string& key) { schedule(std::move(fn), 0.0f, key); }

void Node::scheduleOnce(SchedulerFunc fn, float delay, const std::string& key) {
    schedule(std::move(fn), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) {
    if (_hasActionsOrSchedules) scheduler()->unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const {
    return _hasActionsOrSchedules && scheduler()->isScheduled(key, this);
}

void Node::scheduleUpdate() {
    _hasActionsOrSchedules = true;
    // The lambda holds a plain this; the destructor unschedules it before the node goes away.
    scheduler()->scheduleUpdate(this, [this](float dt) { update(dt); }, !_running);
}

void Node::unscheduleUpdate() {
    if (_hasActionsOrSchedules) scheduler()->unscheduleUpdate(this);
}

void Node::unscheduleAllCallbacks() {
    if (_hasActionsOrSchedules) scheduler()->unscheduleAllForTarget(this);
}

// ---- drawing ----

void Node::visit(Renderer& renderer, const Affine& parentTransform) {
    if (!_visible) return;
    // The whole subtree is put aside with the node, since its children are not visited until its
    // turn comes.
    if (g_pass && _globalZOrder != 0 && g_pass->drawingDeferred != this) {
        g_pass->deferred.push_back({this, parentTransform, _globalZOrder, g_pass->seq++});
        return;
    }
    if (g_pass && g_pass->drawingDeferred == this) g_pass->drawingDeferred = nullptr;
    const Affine transform = parentTransform * getNodeToParentTransform();
    if (_children.empty()) {
        draw(renderer, transform);
        return;
    }
    sortAllChildren();
    // Large trees are bound by memory latency: ask for every child's first
    // two cache lines at once.
    for (Node* child : _children) {
        __builtin_prefetch(child);
        __builtin_prefetch(reinterpret_cast<const char*>(child) + 64);
    }
    size_t i = 0;
    // Children with negative local z lie behind this node's own picture. With z orders -1, 0 and
    // 2, the first is drawn, then this node, then the other two, as i carries on from where this
    // loop stopped.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) _children[i]->visit(renderer, transform);
    draw(renderer, transform);
    for (; i < _children.size(); ++i) _children[i]->visit(renderer, transform);
}

void Node::renderTree(Node* root, Renderer& renderer, const Affine& transform) {
    if (!root) return;
    DrawPass pass;
    // Saved so that a renderTree started from within a draw gets its own pass and then hands back
    // the outer one.
    DrawPass* outer = g_pass;
    g_pass = &pass;
    RefPtr<Node> keep(root);
    root->visit(renderer, transform);
    // The put-aside nodes, by global z and then in the order they were met;
    // nodes put aside while drawing them join the remaining ones.
    auto before = [](const DeferredDraw& a, const DeferredDraw& b) {
        return a.globalZ != b.globalZ ? a.globalZ < b.globalZ : a.seq < b.seq;
    };
    std::vector<DeferredDraw> pending;
    for (;;) {
        for (const DeferredDraw& d : pass.deferred)
            pending.insert(std::upper_bound(pending.begin(), pending.end(), d, before), d);
        pass.deferred.clear();
        if (pending.empty()) break;
        // Copied because the erase below would invalidate a reference into the vector.
        DeferredDraw next = pending.front();
        pending.erase(pending.begin());
        pass.drawingDeferred = next.node;
        // Only waiting nodes are ordered: if drawing global z 5 puts aside a node with z 2 while z
        // 8 waits, the z 2 node comes next, although 5 is already drawn.
        next.node->visit(renderer, next.parentTransform);
        // visit returns before clearing the marker if an earlier draw has hidden the node, so it
        // is cleared here as well.
        pass.drawingDeferred = nullptr;
    }
    g_pass = outer;
}

}  // namespace engine
