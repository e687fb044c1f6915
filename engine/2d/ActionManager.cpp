/*
 * Keeps the running actions grouped by node and steps them from the clock. addAction stamps an
 * action with the current time, and update passes it the time since its last stamp. Groups sit in
 * the _targets array, and _index maps a node to its slot. Call-backs may add or remove actions
 * during a pass, so removal only empties an entry and sets _dirty; compact closes the gaps once
 * the outermost update has finished its loops.
 */
#include "engine/2d/ActionManager.h"

#include <algorithm>

#include "engine/2d/Action.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"

namespace engine {

ActionManager::ActionManager(Scheduler* clock) : _clock(clock) {}

ActionManager::~ActionManager() { removeAllActions(); }

// The pointer refers into the array, so it is valid only until a target is added or the array is
// compacted.
ActionManager::Target* ActionManager::find(const Node* node) {
    auto it = _index.find(node);
    return it == _index.end() ? nullptr : &_targets[it->second];
}

const ActionManager::Target* ActionManager::find(const Node* node) const {
    auto it = _index.find(node);
    return it == _index.end() ? nullptr : &_targets[it->second];
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // An action has room for one node and one progress, so it cannot run twice at once; a second
    // node needs a clone. A completed action has been stopped and may be added again.
    if (action->getTarget()) {
        ENGINE_ASSERT(false, "runAction: the action is already running");
        return;
    }
    Target* t = find(target);
    if (!t) {
        _index[target] = _targets.size();
        t = &_targets.emplace_back();
        t->paused = paused;
    } else if (t->live == 0) {
        // The caller's pause flag counts only when nothing is live on the node. Otherwise the new
        // action shares the group's present state.
        t->paused = paused;
    }
    t->node = target;
    t->actions.push_back({RefPtr<Action>(action), _clock->getCurrentTime()});
    ++t->live;
    action->start(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    // An action that is not running has no target, so nothing is found and the call does nothing.
    Target* t = find(action->getTarget());
    if (!t) return;
    for (Entry& e : t->actions) {
        if (e.action.get() == action) {
            // The entry may hold the last reference, so this one keeps the action alive until stop
            // returns.
            RefPtr<Action> keep = e.action;
            e.action.reset();
            --t->live;
            _dirty = true;
            keep->stop();
            break;
        }
    }
}

// All entries are emptied and the count is reset before the first stop call, so the bookkeeping is
// already consistent when the actions are unbound.
void ActionManager::removeAllActionsFromTarget(Node* target) {
    Target* t = find(target);
    if (!t) return;
    std::vector<RefPtr<Action>> removed;
    for (Entry& e : t->actions) {
        if (e.action) {
            removed.push_back(e.action);
            e.action.reset();
        }
    }
    t->live = 0;
    _dirty = true;
    for (auto& a : removed) a->stop();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    if (Action* a = getActionByTag(tag, target)) removeAction(a);
}

void ActionManager::removeAllActions() {
    std::vector<Node*> nodes;
    for (const Target& t : _targets)
        if (t.live) nodes.push_back(t.node);
    for (Node* n : nodes) removeAllActionsFromTarget(n);
    // A running update still indexes these arrays, so they are left for its final compact to
    // shrink.
    if (!_updating) {
        _targets.clear();
        _index.clear();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Target* t = find(target);
    if (!t) return nullptr;
    for (const Entry& e : t->actions)
        if (e.action && e.action->getTag() == tag && !e.action->isDone()) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Target* t = find(target);
    return t ? t->live : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const Target& t : _targets) n += t.live;
    return n;
}

// The flag lives in the node's group, so pausing a node without one has no effect.
void ActionManager::pauseTarget(Node* target) {
    if (Target* t = find(target)) t->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    Target* t = find(target);
    // Stamping a group that is not paused would lose the time its actions are still owed.
    if (!t || !t->paused) return;
    t->paused = false;
    // Paused time does not count.
    const double now = _clock->getCurrentTime();
    // Paused at 10 and resumed at 14, an action stepped at 14.5 gets 0.5 s, not 4.5.
    for (Entry& e : t->actions) e.last = now;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    const Target* t = find(target);
    return t && t->paused;
}

void ActionManager::update() {
    const double now = _clock->getCurrentTime();
    // A call-back may call update again. Only the outermost call compacts, because the outer
    // loops' positions would otherwise shift.
    const bool outer = !_updating;
    _updating = true;
    // Index loops: targets and actions added during the pass join it and are
    // stepped with the time since they started (0 in this frame). A call-back
    // may add a target and so move the array: look the target up again after
    // every step.
    for (size_t ti = 0; ti < _targets.size(); ++ti) {
        // Bound by memory latency with many targets: fetch ahead.
        if (ti + 4 < _targets.size()) {
            const Target& ahead = _targets[ti + 4];
            if (!ahead.actions.empty()) {
                __builtin_prefetch(ahead.actions.data());
                // An emptied entry gives a null address here, which a prefetch tolerates.
                __builtin_prefetch(ahead.actions.front().action.get());
            }
        }
        for (size_t ai = 0; ai < _targets[ti].actions.size(); ++ai) {
            Target& t = _targets[ti];
            // Checked before each step, since the previous one may have paused or emptied this
            // group.
            if (t.paused || t.live == 0) break;
            Entry& e = t.actions[ai];
            if (!e.action) continue;
            RefPtr<Action> action = e.action;
            const double dt = now - e.last;
            // Stamped before stepping, because a call-back may move the array and leave this
            // reference dangling.
            e.last = now;
            const double left = action->advance(dt);
            if (left >= 0) {
                // Completed: drop it unless a call-back already did.
                Target& again = _targets[ti];
                Entry& entry = again.actions[ai];
                // The slot number still holds, as entries are not erased during a pass. A
                // call-back that removed the action left null here, and live must not be lowered
                // twice.
                if (entry.action.get() == action.get()) {
                    entry.action.reset();
                    --again.live;
                    _dirty = true;
                    action->stop();
                }
            }
        }
    }
    if (outer) {
        _updating = false;
        if (_dirty) compact();
    }
}

// Slides non-empty groups down in order. If slot 1 of three is empty, its node leaves the index,
// slot 2 moves to 1, and the array shrinks to two.
void ActionManager::compact() {
    _dirty = false;
    size_t out = 0;
    for (size_t i = 0; i < _targets.size(); ++i) {
        Target& t = _targets[i];
        auto& v = t.actions;
        v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return !e.action; }), v.end());
        auto it = _index.find(t.node);
        const bool indexed = it != _index.end() && it->second == i;
        if (v.empty()) {
            if (indexed) _index.erase(it);
            continue;
        }
        if (out != i) {
            _targets[out] = std::move(t);
            if (indexed) it->second = out;
        }
        ++out;
    }
    _targets.resize(out);
}

}  // namespace engine
