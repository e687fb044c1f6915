/*
 * Counts an object's owners inside the object and deletes it when the last one lets go. The pool
 * postpones one release() until clear(), which lets a new object be handed over before anyone
 * retains it. Weak references share a control block that the destructor blanks, so they read null
 * afterwards.
 */
#include "engine/base/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<long> g_live{0};
}

Ref::Ref() { ++g_live; }

Ref::~Ref() {
    if (_weak) _weak->object = nullptr;
    --g_live;
}

long Ref::liveObjects() { return g_live.load(); }

void Ref::retain() { ++_referenceCount; }

void Ref::release() {
    assert(_referenceCount > 0);
    if (--_referenceCount == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance().addObject(this);
    return this;
}

std::shared_ptr<WeakControl> Ref::weakControl() {
    if (!_weak) {
        _weak = std::make_shared<WeakControl>();
        _weak->object = this;
    }
    return _weak;
}

AutoreleasePool& AutoreleasePool::getInstance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::addObject(Ref* object) { _objects.push_back(object); }

void AutoreleasePool::clear() {
    std::vector<Ref*> objects;
    // Swapped out first: a release may run a destructor that calls addObject(), and growing the
    // vector being walked would invalidate the loop.
    objects.swap(_objects);
    for (Ref* o : objects) o->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(_objects.begin(), _objects.end(), object) != _objects.end();
}

}  // namespace engine
