/*
 * Changes a node's position, opacity or scale over time, and combines such changes with waits and
 * call-backs. After start, the owner passes time slices to advance: a negative result means not
 * finished, and zero or more is the unused time, which composites pass on. Timed actions turn
 * elapsed time into progress and write to the node in apply. Clearing _target is the stop signal,
 * so composites check it again after stepping an inner action, whose call-back may have stopped
 * them.
 */
#include "engine/2d/Action.h"

#include <cmath>
#include <limits>

#include "engine/2d/Node.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// The caller need not release the result, but must take a reference, as the composites do with
// RefPtr, to keep it beyond the pool's next clearing.
template <class T>
T* autoreleased(T* obj) {
    obj->autorelease();
    return obj;
}

// Infinity becomes 0 too, so every timed action has a finite length and can complete.
double sanitizeDuration(double d) {
    if (!(d >= 0) || std::isinf(d)) return 0;  // negative or NaN: instant
    return d;
}

// std::lround clamped to 0..255 (halves away from zero), without a call.
uint8_t roundToByte(double v) {
    // Written as a negated comparison so that NaN also ends up as 0.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    const int whole = static_cast<int>(v);  // v - whole is exact here
    // Here v lies strictly between 0 and 255, so the cast rounds down and adding one cannot
    // overflow: 127.5 gives 128 and 254.5 gives 255.
    return static_cast<uint8_t>(v - whole >= 0.5 ? whole + 1 : whole);
}

// The composite constructors dereference every element, so nulls must go before they run. The
// order of the rest is kept.
std::vector<Action*> withoutNulls(const std::vector<Action*>& actions, const char* who) {
    std::vector<Action*> out;
    out.reserve(actions.size());
    for (Action* a : actions) {
        if (a) out.push_back(a);
        else log("%s: a null action was left out", who);
    }
    return out;
}
}  // namespace

// Composite actions hold their inner actions for their whole life, and
// whoever steps an action holds it (the action manager keeps a reference
// through each step), so a call-back that stops or removes the running
// action cannot free an action that is still being stepped.

// ---- Action ----

void Action::start(Node* target) {
    // Clearing _done lets a completed action run again, which the repeating actions depend on.
    _target = target;
    _done = false;
}

// Leaves _done alone, so an action that completed still reports it after being stopped.
void Action::stop() { _target = nullptr; }

// ---- TimedAction ----

TimedAction::TimedAction(double duration) : _duration(sanitizeDuration(duration)) {}

void TimedAction::start(Node* target) {
    Action::start(target);
    _elapsed = 0;
}

// With a duration of 0.4, 0.39 already elapsed and a dt of 0.05, the action completes and returns
// about 0.04.
double TimedAction::advance(double dt) {
    if (_done) return dt;
    // An action without a node does not count time.
    if (!_target) return -1;
    _elapsed += std::max(0.0, dt);
    if (_elapsed >= _duration - ACTION_EPSILON) {
        _done = true;
        apply(1.0);
        // Within the epsilon, elapsed time can be slightly below the duration. The clamp returns 0
        // then, because a negative value would mean the action is still running.
        return std::max(0.0, _elapsed - _duration);
    }
    apply(_duration > 0 ? _elapsed / _duration : 1.0);
    return -1;
}

// ---- MoveTo ----

MoveTo::MoveTo(double duration, const Vec2& position) : TimedAction(duration), _to(position) {}
MoveTo* MoveTo::create(double duration, const Vec2& position) { return autoreleased(new MoveTo(duration, position)); }
MoveTo* MoveTo::clone() const { return autoreleased(new MoveTo(_duration, _to)); }

// The start point is read here, not at creation, so a move later in a sequence begins where the
// earlier steps left the node.
void MoveTo::start(Node* target) {
    TimedAction::start(target);
    if (target) _from = target->getPosition();
}

void MoveTo::apply(double p) {
    if (!_target) return;
    if (p >= 1.0) {
        // Interpolating in floats could miss the destination by a rounding error, so completion
        // writes it directly.
        _target->setPosition(_to);
        return;
    }
    const float t = static_cast<float>(p);
    _target->setPosition(Vec2(_from.x + (_to.x - _from.x) * t, _from.y + (_to.y - _from.y) * t));
}

// ---- FadeTo / FadeIn / FadeOut ----

FadeTo::FadeTo(double duration, uint8_t opacity) : TimedAction(duration), _to(opacity) {}
FadeTo* FadeTo::create(double duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }
FadeTo* FadeTo::clone() const { return autoreleased(new FadeTo(_duration, _to)); }

void FadeTo::start(Node* target) {
    TimedAction::start(target);
    if (target) _from = target->getOpacity();
}

void FadeTo::apply(double p) {
    if (!_target) return;
    if (p >= 1.0) {
        _target->setOpacity(_to);
        return;
    }
    // Fading from 255 to 0 at progress 0.25 gives 191.25, which is stored as 191.
    _target->setOpacity(roundToByte(_from + (static_cast<double>(_to) - _from) * p));
}

// Only the end value is fixed at 255; the fade begins at the node's current opacity, as read by
// FadeTo::start.
FadeIn* FadeIn::create(double duration) { return autoreleased(new FadeIn(duration)); }
// Without this override a copy would be a plain FadeTo.
FadeIn* FadeIn::clone() const { return autoreleased(new FadeIn(_duration)); }
FadeOut* FadeOut::create(double duration) { return autoreleased(new FadeOut(duration)); }
FadeOut* FadeOut::clone() const { return autoreleased(new FadeOut(_duration)); }

// ---- ScaleTo ----

ScaleTo::ScaleTo(double duration, float sx, float sy) : TimedAction(duration), _toX(sx), _toY(sy) {}
ScaleTo* ScaleTo::create(double duration, float s) { return autoreleased(new ScaleTo(duration, s, s)); }
ScaleTo* ScaleTo::create(double duration, float sx, float sy) { return autoreleased(new ScaleTo(duration, sx, sy)); }
ScaleTo* ScaleTo::clone() const { return autoreleased(new ScaleTo(_duration, _toX, _toY)); }

void ScaleTo::start(Node* target) {
    TimedAction::start(target);
    if (target) {
        _fromX = target->getScaleX();
        _fromY = target->getScaleY();
    }
}

// The axes are interpolated separately, so a node with unequal scales reaches both targets at the
// same moment.
void ScaleTo::apply(double p) {
    if (!_target) return;
    if (p >= 1.0) {
        _target->setScaleX(_toX);
        _target->setScaleY(_toY);
        return;
    }
    const float t = static_cast<float>(p);
    _target->setScaleX(_fromX + (_toX - _fromX) * t);
    _target->setScaleY(_fromY + (_toY - _fromY) * t);
}

// ---- Delay ----

Delay* Delay::create(double duration) { return autoreleased(new Delay(duration)); }
Delay* Delay::clone() const { return autoreleased(new Delay(_duration)); }

// ---- CallBack ----

CallBack* CallBack::create(std::function<void()> fn) { return autoreleased(new CallBack(std::move(fn))); }
// The function object is copied, but pointers it captured still refer to the same objects.
CallBack* CallBack::clone() const { return autoreleased(new CallBack(_fn)); }

double CallBack::advance(double dt) {
    if (_done) return dt;
    if (!_target) return -1;
    // Set before the call, so stepping this action again from inside the function cannot run it
    // twice.
    _done = true;
    // The function may remove the node or stop this action: keep ourselves
    // alive while it runs.
    RefPtr<CallBack> keep(this);
    // Calling an empty std::function would throw, so an empty one is skipped and the action still
    // completes.
    if (_fn) _fn();
    return std::max(0.0, dt);
}

// ---- Sequence ----

Sequence::Sequence(const std::vector<Action*>& actions) {
    // The sum becomes infinite if one of the steps repeats forever.
    for (Action* a : actions) {
        _actions.emplace_back(a);
        _duration += a->getDuration();
    }
}

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return create(std::vector<Action*>(actions));
}

Sequence* Sequence::create(const std::vector<Action*>& actions) {
    return autoreleased(new Sequence(withoutNulls(actions, "Sequence")));
}

Sequence* Sequence::clone() const {
    std::vector<Action*> copies;
    // Copying the inner actions gives the new sequence its own progress. The pool keeps the copies
    // alive until the constructor takes references.
    for (const auto& a : _actions) copies.push_back(a->clone());
    return autoreleased(new Sequence(copies));
}

// Only rewinds. Each step is started in advance when its turn comes, so it sees the node as the
// previous step left it.
void Sequence::start(Node* target) {
    Action::start(target);
    _index = 0;
    _currentStarted = false;
}

// One call may pass through several steps. For a 0.1 s delay followed by a 0.3 s move, a dt of
// 0.15 ends the delay, starts the move and gives it the remaining 0.05. An empty sequence
// completes at once and returns all of dt.
double Sequence::advance(double dt) {
    if (_done) return dt;
    dt = std::max(0.0, dt);
    while (_index < _actions.size()) {
        if (!_target) return -1;  // stopped by a call-back
        Action* current = _actions[_index].get();
        if (!_currentStarted) {
            current->start(_target);
            _currentStarted = true;
        }
        const double left = current->advance(dt);
        if (left < 0) return -1;
        if (!_target) return -1;
        current->stop();
        ++_index;
        _currentStarted = false;
        dt = left;
    }
    _done = true;
    return dt;
}

void Sequence::stop() {
    // Completed steps were stopped on completion and later ones have not started, so at most one
    // needs stopping.
    if (_currentStarted && _index < _actions.size()) _actions[_index]->stop();
    _currentStarted = false;
    Action::stop();
}

// ---- Spawn ----

Spawn::Spawn(const std::vector<Action*>& actions) {
    for (Action* a : actions) {
        _actions.emplace_back(a);
        _duration = std::max(_duration, a->getDuration());
    }
    // Sized here as well as in start, because stop reads one flag per action even if the spawn was
    // never started.
    _finished.assign(_actions.size(), 0);
}

Spawn* Spawn::create(std::initializer_list<Action*> actions) { return create(std::vector<Action*>(actions)); }

Spawn* Spawn::create(const std::vector<Action*>& actions) {
    return autoreleased(new Spawn(withoutNulls(actions, "Spawn")));
}

Spawn* Spawn::clone() const {
    std::vector<Action*> copies;
    for (const auto& a : _actions) copies.push_back(a->clone());
    return autoreleased(new Spawn(copies));
}

void Spawn::start(Node* target) {
    Action::start(target);
    _finished.assign(_actions.size(), 0);
    for (auto& a : _actions) a->start(target);
}

// Every unfinished action gets the same dt, and the smallest remainder is returned. With delays of
// 0.1 and 0.3 and two slices of 0.25, the first call returns -1 and the second about 0.2.
double Spawn::advance(double dt) {
    if (_done) return dt;
    dt = std::max(0.0, dt);
    double leftover = dt;
    bool all = true;
    for (size_t i = 0; i < _actions.size(); ++i) {
        if (!_target) return -1;
        if (_finished[i]) continue;
        const double left = _actions[i]->advance(dt);
        if (left < 0) {
            // Goes on instead of returning, so the remaining actions are stepped in this frame
            // too.
            all = false;
            continue;
        }
        _finished[i] = 1;
        _actions[i]->stop();
        leftover = std::min(leftover, left);
    }
    if (!_target || !all) return -1;
    _done = true;
    return leftover;
}

void Spawn::stop() {
    for (size_t i = 0; i < _actions.size(); ++i)
        if (!_finished[i]) _actions[i]->stop();
    Action::stop();
}

// ---- Repeat ----

Repeat::Repeat(Action* action, unsigned times) : _inner(action), _times(times) {}

Repeat* Repeat::create(Action* action, unsigned times) {
    if (!action) {
        ENGINE_ASSERT(false, "Repeat: action is null");
        return nullptr;
    }
    return autoreleased(new Repeat(action, times));
}

// The inner action is copied too, because two repeats sharing one would overwrite each other's
// progress.
Repeat* Repeat::clone() const { return autoreleased(new Repeat(_inner->clone(), _times)); }

double Repeat::getDuration() const { return _inner->getDuration() * static_cast<double>(_times); }

void Repeat::start(Node* target) {
    Action::start(target);
    _count = 0;
    // With zero repetitions the inner action never starts, and advance completes at once with all
    // its time left.
    if (_times > 0) _inner->start(target);
}

// Several runs can fit into one slice: an inner delay of 0.1 and a dt of 0.25 complete two runs
// and leave the third at about 0.05.
double Repeat::advance(double dt) {
    if (_done) return dt;
    dt = std::max(0.0, dt);
    while (_count < _times) {
        if (!_target) return -1;
        const double left = _inner->advance(dt);
        if (left < 0 || !_target) return -1;
        _inner->stop();
        ++_count;
        dt = left;
        if (_count < _times) _inner->start(_target);
    }
    _done = true;
    return dt;
}

void Repeat::stop() {
    _inner->stop();
    Action::stop();
}

// ---- RepeatForever ----

RepeatForever::RepeatForever(Action* action) : _inner(action) {}

RepeatForever* RepeatForever::create(Action* action) {
    if (!action) {
        ENGINE_ASSERT(false, "RepeatForever: action is null");
        return nullptr;
    }
    return autoreleased(new RepeatForever(action));
}

RepeatForever* RepeatForever::clone() const { return autoreleased(new RepeatForever(_inner->clone())); }

double RepeatForever::getDuration() const { return std::numeric_limits<double>::infinity(); }

void RepeatForever::start(Node* target) {
    Action::start(target);
    _inner->start(target);
}

// Never sets _done; it runs until stop clears the target or a call-back does so during a step.
double RepeatForever::advance(double dt) {
    dt = std::max(0.0, dt);
    const bool instant = _inner->getDuration() <= ACTION_EPSILON;
    for (;;) {
        if (!_target) return -1;
        const double left = _inner->advance(dt);
        if (left < 0 || !_target) return -1;
        _inner->stop();
        _inner->start(_target);
        // A zero-length inner action gives back all of dt, so without this return the loop would
        // not end. It has already been restarted for the next frame.
        if (instant) return -1;  // once a frame
        dt = left;
    }
}

void RepeatForever::stop() {
    _inner->stop();
    Action::stop();
}

}  // namespace engine
