#pragma once
// Steps every running action once per frame, node by node in the order the
// nodes first ran an action, and each node's actions in the order they were
// run. Actions of a paused node (one that is not in a running scene) do not
// count time; they start or go on counting when the node is resumed.

#include <unordered_map>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class Action;
class Node;
class Scheduler;

class ActionManager {
public:
    // Time is read from the scheduler's clock.
    explicit ActionManager(Scheduler* clock);
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Retains the action and starts it on the target.
    void addAction(Action* action, Node* target, bool paused);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(Node* target);
    void removeActionByTag(int tag, Node* target);
    void removeAllActions();
    Action* getActionByTag(int tag, const Node* target) const;
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    size_t getNumberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    bool isTargetPaused(const Node* target) const;

    // One action pass, at the scheduler's current time (the frame's end).
    void update();

private:
    struct Entry {
        RefPtr<Action> action;
        double last = 0;  // clock time up to which the action has counted
    };
    // Emptied targets are dropped after the next pass. `node` is only a key
    // once the node is gone.
    struct Target {
        Node* node = nullptr;
        bool paused = false;
        std::vector<Entry> actions;
        size_t live = 0;
    };
    // Null when the node has no target. The pointer is good until the next
    // target is added (the targets lie side by side in one array).
    Target* find(const Node* node);
    const Target* find(const Node* node) const;
    void compact();

    Scheduler* _clock;
    std::vector<Target> _targets;
    std::unordered_map<const Node*, size_t> _index;  // node -> place in _targets
    bool _updating = false;
    bool _dirty = false;  // something to compact
};

}  // namespace engine
