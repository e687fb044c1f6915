#include "engine/2d/ActionManager.h"

#include <algorithm>

#include "engine/2d/Action.h"
#include "engine/2d/Node.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"

namespace engine {

ActionManager::ActionManager(Scheduler* clock) : _clock(clock) {}

ActionManager::~ActionManager() { removeAllActions(); }

ActionManager::Target* ActionManager::find(const Node* node) const {
    auto it = _index.find(node);
    return it == _index.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    if (action->getTarget()) {
        ENGINE_ASSERT(false, "runAction: the action is already running");
        return;
    }
    Target* t = find(target);
    if (!t) {
        _targets.push_back(std::make_unique<Target>());
        t = _targets.back().get();
        _index[target] = t;
        t->paused = paused;
    } else if (t->live == 0) {
        t->paused = paused;
    }
    t->node = target;
    t->actions.push_back({RefPtr<Action>(action), _clock->getCurrentTime()});
    ++t->live;
    action->start(target);
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Target* t = find(action->getTarget());
    if (!t) return;
    for (Entry& e : t->actions) {
        if (e.action.get() == action) {
            RefPtr<Action> keep = e.action;
            e.action.reset();
            --t->live;
            _dirty = true;
            keep->stop();
            break;
        }
    }
}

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
    for (auto& t : _targets)
        if (t->live) nodes.push_back(t->node);
    for (Node* n : nodes) removeAllActionsFromTarget(n);
    if (!_updating) {
        _targets.clear();
        _index.clear();
    }
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    Target* t = find(target);
    if (!t) return nullptr;
    for (const Entry& e : t->actions)
        if (e.action && e.action->getTag() == tag && !e.action->isDone()) return e.action.get();
    return nullptr;
}

size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    Target* t = find(target);
    return t ? t->live : 0;
}

size_t ActionManager::getNumberOfRunningActions() const {
    size_t n = 0;
    for (const auto& t : _targets) n += t->live;
    return n;
}

void ActionManager::pauseTarget(Node* target) {
    if (Target* t = find(target)) t->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    Target* t = find(target);
    if (!t || !t->paused) return;
    t->paused = false;
    // Paused time does not count.
    const double now = _clock->getCurrentTime();
    for (Entry& e : t->actions) e.last = now;
}

bool ActionManager::isTargetPaused(const Node* target) const {
    Target* t = find(target);
    return t && t->paused;
}

void ActionManager::update() {
    const double now = _clock->getCurrentTime();
    const bool outer = !_updating;
    _updating = true;
    // Index loops: targets and actions added during the pass join it and are
    // stepped with the time since they started (0 in this frame).
    for (size_t ti = 0; ti < _targets.size(); ++ti) {
        // Bound by memory latency with many targets: fetch ahead.
        if (ti + 8 < _targets.size()) __builtin_prefetch(_targets[ti + 8].get());
        if (ti + 4 < _targets.size()) {
            const Target* ahead = _targets[ti + 4].get();
            if (!ahead->actions.empty()) {
                __builtin_prefetch(ahead->actions.data());
                __builtin_prefetch(ahead->actions.front().action.get());
            }
        }
        Target* t = _targets[ti].get();
        for (size_t ai = 0; ai < t->actions.size(); ++ai) {
            if (t->paused || t->live == 0) break;
            Entry& e = t->actions[ai];
            if (!e.action) continue;
            RefPtr<Action> action = e.action;
            const double dt = now - e.last;
            e.last = now;
            const double left = action->advance(dt);
            if (left >= 0) {
                // Completed: drop it unless a call-back already did.
                Entry& again = t->actions[ai];
                if (again.action.get() == action.get()) {
                    again.action.reset();
                    --t->live;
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

void ActionManager::compact() {
    _dirty = false;
    size_t out = 0;
    for (size_t i = 0; i < _targets.size(); ++i) {
        Target* t = _targets[i].get();
        auto& v = t->actions;
        v.erase(std::remove_if(v.begin(), v.end(), [](const Entry& e) { return !e.action; }), v.end());
        if (v.empty()) {
            auto it = _index.find(t->node);
            if (it != _index.end() && it->second == t) _index.erase(it);
            continue;
        }
        if (out != i) _targets[out] = std::move(_targets[i]);
        ++out;
    }
    _targets.resize(out);
}

}  // namespace engine
