/*
 * Runs per-frame updates and timers against a clock that has to be set before update is called,
 * and lets call-backs add and remove entries during the pass. _timers and _updates own the entries
 * in calling order, while _byTarget and _updateByTarget hold plain pointers for look-up. Removal
 * takes an entry out of its map at once but only marks the object, and compact frees it once no
 * pass is running. _paused remembers targets rather than entries, so what is scheduled for a
 * paused target starts out paused.
 */
#include "engine/2d/Scheduler.h"

#include <algorithm>
#include <cmath>

#include "engine/2d/Action.h"

namespace engine {

Scheduler::Scheduler() = default;
Scheduler::~Scheduler() = default;

Scheduler::Timer* Scheduler::findTimer(const std::string& key, const void* target) const {
    auto it = _byTarget.find(target);
    if (it == _byTarget.end()) return nullptr;
    for (Timer* t : it->second)
        if (!t->removed && t->key == key) return t;
    return nullptr;
}

void Scheduler::removeTimer(Timer* t) {
    if (t->removed) return;
    t->removed = true;
    auto it = _byTarget.find(t->target);
    if (it != _byTarget.end()) {
        auto& v = it->second;
        // The key is free at once for a new timer, even while the old object still waits in
        // _timers.
        v.erase(std::remove(v.begin(), v.end(), t), v.end());
        if (v.empty()) _byTarget.erase(it);
    }
    // The timer object itself stays until the end of the pass: its function
    // may be the one running.
    if (!_updating) compact();
}

void Scheduler::schedule(Callback fn, const void* target, float interval, unsigned repeat, float delay,
                         bool paused, const std::string& key) {
    if (!fn) return;
    // A replaced timer starts afresh: its wait and call count begin again, and it moves to the end
    // of the calling order.
    if (Timer* old = findTimer(key, target)) removeTimer(old);
    auto timer = std::make_unique<Timer>();
    timer->target = target;
    timer->key = key;
    timer->fn = std::move(fn);
    // A negative, NaN or infinite interval becomes 0, which is once a frame.
    timer->interval = std::isfinite(interval) ? std::max(0.0, static_cast<double>(interval)) : 0.0;
    timer->delay = std::isfinite(delay) ? std::max(0.0, static_cast<double>(delay)) : 0.0;
    timer->useDelay = timer->delay > 0;
    timer->repeat = repeat;
    // Within a frame the clock already stands at the frame's end, so the first wait is counted
    // from there.
    timer->last = _now;
    // The flag acts on the target: true also makes whatever is scheduled for it later start
    // paused, and false does not wake a target that is paused already.
    if (paused) _paused.insert(target);
    timer->paused = _paused.count(target) != 0;
    _byTarget[target].push_back(timer.get());
    _timers.push_back(std::move(timer));
}

void Scheduler::schedule(Callback fn, const void* target, float interval, bool paused, const std::string& key) {
    schedule(std::move(fn), target, interval, REPEAT_FOREVER, 0.0f, paused, key);
}

void Scheduler::unschedule(const std::string& key, const void* target) {
    if (Timer* t = findTimer(key, target)) removeTimer(t);
}

void Scheduler::unscheduleAllForTarget(const void* target) {
    auto it = _byTarget.find(target);
    if (it != _byTarget.end()) {
        // Walks a copy, because removeTimer erases from the list and finally drops the map entry
        // that holds it.
        std::vector<Timer*> timers = it->second;
        for (Timer* t : timers) removeTimer(t);
    }
    unscheduleUpdate(target);
    // Forgets the pause too, so a later object at the same address does not start out paused.
    _paused.erase(target);
}

void Scheduler::unscheduleAll() {
    // Only marked here, so that a pass in progress can go on walking the vectors.
    for (auto& t : _timers) t->removed = true;
    _byTarget.clear();
    for (auto& u : _updates) u->removed = true;
    _updateByTarget.clear();
    _paused.clear();
    if (!_updating) compact();
}

bool Scheduler::isScheduled(const std::string& key, const void* target) const {
    return findTimer(key, target) != nullptr;
}

void Scheduler::scheduleUpdate(const void* target, Callback fn, bool paused) {
    if (!fn) return;
    // A target has one update at most; a new one replaces it and goes to the end of the order.
    unscheduleUpdate(target);
    auto u = std::make_unique<Update>();
    u->target = target;
    u->fn = std::move(fn);
    if (paused) _paused.insert(target);
    u->paused = _paused.count(target) != 0;
    _updateByTarget[target] = u.get();
    _updates.push_back(std::move(u));
}

void Scheduler::unscheduleUpdate(const void* target) {
    auto it = _updateByTarget.find(target);
    if (it == _updateByTarget.end()) return;
    it->second->removed = true;
    _updateByTarget.erase(it);
    if (!_updating) compact();
}

bool Scheduler::isUpdateScheduled(const void* target) const { return _updateByTarget.count(target) != 0; }

void Scheduler::pauseTarget(const void* target) {
    _paused.insert(target);
    auto it = _byTarget.find(target);
    if (it != _byTarget.end())
        for (Timer* t : it->second) t->paused = true;
    auto ut = _updateByTarget.find(target);
    if (ut != _updateByTarget.end()) ut->second->paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    // Without this return, resuming a target that was not paused would move last forward and lose
    // the time since the previous pass.
    if (_paused.erase(target) == 0) return;
    auto it = _byTarget.find(target);
    if (it != _byTarget.end()) {
        for (Timer* t : it->second) {
            t->paused = false;
            t->last = _now;  // paused time does not count
        }
    }
    auto ut = _updateByTarget.find(target);
    if (ut != _updateByTarget.end()) ut->second->paused = false;
}

bool Scheduler::isTargetPaused(const void* target) const { return _paused.count(target) != 0; }

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto& t : _timers)
        if (!t->removed) ++n;
    return n;
}

void Scheduler::update(float dt) {
    // A call-back may call update again. Only the outermost pass clears the flag and compacts, as
    // an inner one would free entries the outer loop is still using.
    const bool outer = !_updating;
    _updating = true;

    // The count is taken beforehand, so updates added by a call-back wait for the next pass. The
    // vector may grow meanwhile, but the entries themselves stay in place behind their unique_ptr.
    const size_t updates = _updates.size();
    for (size_t i = 0; i < updates; ++i) {
        Update* u = _updates[i].get();
        if (u->removed || u->paused) continue;
        u->fn(dt);
    }

    const size_t timers = _timers.size();
    for (size_t i = 0; i < timers; ++i) {
        Timer* t = _timers[i].get();
        if (t->removed) continue;
        if (t->paused) {
            // Keeps the paused stretch out of elapsed, while time counted before the pause is
            // kept.
            t->last = _now;
            continue;
        }
        t->elapsed += _now - t->last;
        t->last = _now;
        // Catch up on every call that fell due in this frame.
        for (;;) {
            // The delay replaces the interval for the first call only. With an interval of 0.1 and
            // 0.25 elapsed, two calls are made and 0.05 stays for the next frame.
            const double due = t->useDelay ? t->delay : t->interval;
            // The tolerance lets a call through when rounding leaves elapsed just short of due;
            // the max below then stops the remainder from going negative.
            if (t->elapsed < due - ACTION_EPSILON) break;
            const double since = t->elapsed;
            t->elapsed = due > 0 ? std::max(0.0, t->elapsed - due) : 0.0;
            t->useDelay = false;
            // calls does not yet include this call, so with repeat 2 it reads 0, 1 and 2, and the
            // third call is the last.
            const bool last = t->repeat != REPEAT_FOREVER && t->calls >= t->repeat;
            ++t->calls;
            // Removed before the call, so that the call-back can schedule the same key again and
            // keep the new timer. The object lives on, because compact waits for the end of the
            // pass.
            if (last) removeTimer(t);
            // A timer with an interval of 0.1 is told 0.1 for each catch-up call, however long the
            // frame was; with nothing due it gets the time actually counted.
            t->fn(static_cast<float>(due > 0 ? due : since));
            // The call-back may have removed or paused its own timer. An interval of 0 would be
            // due again at once and never leave the loop.
            if (t->removed || t->paused || t->interval <= 0) break;
        }
    }

    if (outer) {
        _updating = false;
        compact();
    }
}

void Scheduler::compact() {
    // remove_if keeps the remaining entries in order, so the calling order survives.
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const auto& t) { return t->removed; }),
                  _timers.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& u) { return u->removed; }),
                   _updates.end());
}

}  // namespace engine
