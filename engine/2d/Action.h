#pragma once
// Actions: changes of a node spread over time on the one clock.
//
// Timing rules the game relies on:
// - Every action counts virtual seconds in double precision. An action of
//   duration D started at time t completes during the first frame whose end
//   time is at least t + D, with an allowance of ACTION_EPSILON for the float
//   error of summed 1/60 s frames (24 frames complete a 0.4 s fade).
// - Interpolation is linear, and an action that completes lands exactly on
//   its target value.
// - A zero-length action (a 0 s fade, a call-back) completes in the action
//   pass in which it is first stepped. An action started before or during a
//   frame's action pass is stepped in that same pass; one started after it
//   (or between frames) is stepped in the next frame's pass.
// - Inside a sequence, the next step starts with the time left over by the
//   one before, so a call-back after a 0.4 s fade runs in the frame the fade
//   ends, not one frame later.

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

namespace engine {

class Node;

inline constexpr double ACTION_EPSILON = 1e-6;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    // Seconds from start to completion (0 for instant actions).
    virtual double getDuration() const = 0;
    // A fresh, unstarted copy.
    virtual Action* clone() const = 0;

    // Binds the action to its node and resets its progress.
    virtual void start(Node* target);
    // Advances by dt seconds. Returns the part of dt left over once the
    // action has completed (0 or more), or a negative number while it runs.
    virtual double advance(double dt) = 0;
    // Unbinds the action; a stopped action does nothing more.
    virtual void stop();

    bool isDone() const { return _done; }
    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

protected:
    Action() = default;
    Node* _target = nullptr;
    bool _done = false;
    int _tag = INVALID_TAG;
};

// An action with a duration, interpolating with progress 0..1.
class TimedAction : public Action {
public:
    double getDuration() const override { return _duration; }
    void start(Node* target) override;
    double advance(double dt) override;
    double getElapsed() const { return _elapsed; }

protected:
    explicit TimedAction(double duration);
    // progress in [0, 1]; 1 exactly on completion.
    virtual void apply(double progress) = 0;

    double _duration = 0;
    double _elapsed = 0;
};

class MoveTo : public TimedAction {
public:
    static MoveTo* create(double duration, const Vec2& position);
    MoveTo* clone() const override;
    void start(Node* target) override;

protected:
    MoveTo(double duration, const Vec2& position);
    void apply(double progress) override;
    Vec2 _from, _to;
};

class FadeTo : public TimedAction {
public:
    static FadeTo* create(double duration, uint8_t opacity);
    FadeTo* clone() const override;
    void start(Node* target) override;

protected:
    FadeTo(double duration, uint8_t opacity);
    void apply(double progress) override;
    uint8_t _from = 0, _to = 0;
};

class FadeIn : public FadeTo {
public:
    static FadeIn* create(double duration);
    FadeIn* clone() const override;

protected:
    explicit FadeIn(double duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static FadeOut* create(double duration);
    FadeOut* clone() const override;

protected:
    explicit FadeOut(double duration) : FadeTo(duration, 0) {}
};

class ScaleTo : public TimedAction {
public:
    static ScaleTo* create(double duration, float scale);
    static ScaleTo* create(double duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void start(Node* target) override;

protected:
    ScaleTo(double duration, float sx, float sy);
    void apply(double progress) override;
    float _fromX = 1, _fromY = 1, _toX = 1, _toY = 1;
};

class Delay : public TimedAction {
public:
    static Delay* create(double duration);
    Delay* clone() const override;

protected:
    explicit Delay(double duration) : TimedAction(duration) {}
    void apply(double) override {}
};

// Calls a function once; takes no time.
class CallBack : public Action {
public:
    static CallBack* create(std::function<void()> fn);
    CallBack* clone() const override;
    double getDuration() const override { return 0; }
    double advance(double dt) override;

protected:
    explicit CallBack(std::function<void()> fn) : _fn(std::move(fn)) {}
    std::function<void()> _fn;
};

// Runs its actions one after the other.
class Sequence : public Action {
public:
    static Sequence* create(std::initializer_list<Action*> actions);
    static Sequence* create(const std::vector<Action*>& actions);
    Sequence* clone() const override;
    double getDuration() const override { return _duration; }
    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;

protected:
    explicit Sequence(const std::vector<Action*>& actions);
    std::vector<RefPtr<Action>> _actions;
    size_t _index = 0;
    bool _currentStarted = false;
    double _duration = 0;
};

// Runs its actions side by side; done when the longest is done.
class Spawn : public Action {
public:
    static Spawn* create(std::initializer_list<Action*> actions);
    static Spawn* create(const std::vector<Action*>& actions);
    Spawn* clone() const override;
    double getDuration() const override { return _duration; }
    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;

protected:
    explicit Spawn(const std::vector<Action*>& actions);
    std::vector<RefPtr<Action>> _actions;
    std::vector<char> _finished;
    double _duration = 0;
};

// Runs an action a number of times (1 .. 4294967295).
class Repeat : public Action {
public:
    static Repeat* create(Action* action, unsigned times);
    Repeat* clone() const override;
    double getDuration() const override;
    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;
    unsigned getTimes() const { return _times; }
    // Completed runs of the inner action since start.
    uint64_t getCompletedRuns() const { return _count; }

protected:
    Repeat(Action* action, unsigned times);
    RefPtr<Action> _inner;
    unsigned _times = 1;
    uint64_t _count = 0;
};

// Runs an action again and again until stopped. An inner action of zero
// length runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(Action* action);
    RepeatForever* clone() const override;
    // Never ends: infinity.
    double getDuration() const override;
    void start(Node* target) override;
    double advance(double dt) override;
    void stop() override;

protected:
    explicit RepeatForever(Action* action);
    RefPtr<Action> _inner;
};

}  // namespace engine
