#pragma once
// The scheduler: the one virtual clock, per-frame updates and timed
// call-backs keyed by (target, key). A target is any object address: a
// node, a touch listener, a manager.
//
// A timed call-back with interval I, repeat R and delay D is first called D
// seconds after it was scheduled (one interval after, when D is 0), then
// every I seconds, R more times (REPEAT_FOREVER: without end). Interval 0
// means once a frame. Call-backs of a paused target do not count time.
// Each call receives the seconds since the previous call (or since the
// schedule, for the first).

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class Scheduler {
public:
    static constexpr unsigned REPEAT_FOREVER = UINT_MAX;
    using Callback = std::function<void(float)>;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Schedules fn under (target, key); an existing schedule under the same
    // pair is replaced.
    void schedule(Callback fn, const void* target, float interval, unsigned repeat, float delay,
                  bool paused, const std::string& key);
    void schedule(Callback fn, const void* target, float interval, bool paused, const std::string& key);
    void unschedule(const std::string& key, const void* target);
    void unscheduleAllForTarget(const void* target);
    void unscheduleAll();
    bool isScheduled(const std::string& key, const void* target) const;

    // Per-frame update of a target, called with the frame's seconds.
    void scheduleUpdate(const void* target, Callback fn, bool paused);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;

    void pauseTarget(const void* target);
    void resumeTarget(const void* target);
    bool isTargetPaused(const void* target) const;

    // The clock: virtual seconds since start (the end of the current frame
    // while a frame runs).
    double getCurrentTime() const { return _now; }
    void setCurrentTime(double t) { _now = t; }

    // One frame's pass at the current time: per-frame updates in the order
    // they were scheduled, then timed call-backs in the order they were
    // scheduled. Call-backs scheduled during the pass first count in the
    // next frame.
    void update(float dt);

    size_t timerCount() const;

private:
    struct Timer {
        const void* target = nullptr;
        std::string key;
        Callback fn;
        double interval = 0;
        double delay = 0;
        unsigned repeat = 0;
        unsigned calls = 0;
        bool useDelay = false;
        bool removed = false;
        bool paused = false;
        double last = 0;      // clock time up to which it has counted
        double elapsed = 0;   // seconds counted towards the next call
    };
    struct Update {
        const void* target = nullptr;
        Callback fn;
        bool removed = false;
        bool paused = false;
    };
    Timer* findTimer(const std::string& key, const void* target) const;
    void removeTimer(Timer* t);
    void compact();

    double _now = 0;
    bool _updating = false;
    std::vector<std::unique_ptr<Timer>> _timers;
    std::unordered_map<const void*, std::vector<Timer*>> _byTarget;
    std::vector<std::unique_ptr<Update>> _updates;
    std::unordered_map<const void*, Update*> _updateByTarget;
    std::unordered_set<const void*> _paused;
};

}  // namespace engine
