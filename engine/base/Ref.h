#pragma once
// Intrusive reference counting for every engine object.
//
// An object starts with a count of one. create...() functions hand it to the
// autorelease pool, so an object that nobody retains by the end of the frame
// is freed when the pool is drained. A parent node retains its children.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Ref;

// Shared by an object and its weak references; outlives the object.
struct WeakControl {
    Ref* object = nullptr;
};

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    Ref* autorelease();
    unsigned getReferenceCount() const { return _referenceCount; }

    // Live object count, for leak checks in tests.
    static long liveObjects();

    std::shared_ptr<WeakControl> weakControl();

protected:
    Ref();
    virtual ~Ref();

private:
    unsigned _referenceCount = 1;
    std::shared_ptr<WeakControl> _weak;
};

// Objects released at the end of the current frame.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();
    void addObject(Ref* object);
    // Releases every object added since the last clear (objects added while
    // clearing are kept for the next one).
    void clear();
    bool contains(const Ref* object) const;
    size_t size() const { return _objects.size(); }

private:
    std::vector<Ref*> _objects;
};

// Owning smart pointer: retains while held.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : _p(p) { if (_p) _p->retain(); }
    RefPtr(const RefPtr& o) : _p(o._p) { if (_p) _p->retain(); }
    RefPtr(RefPtr&& o) noexcept : _p(std::exchange(o._p, nullptr)) {}
    ~RefPtr() { if (_p) _p->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(_p, o._p); return *this; }
    T* get() const { return _p; }
    T* operator->() const { return _p; }
    T& operator*() const { return *_p; }
    explicit operator bool() const { return _p != nullptr; }
    bool operator==(const T* o) const { return _p == o; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(_p, o._p); }

private:
    T* _p = nullptr;
};

// Non-owning reference that reads as null once its object is gone.
template <class T>
class WeakPtr {
public:
    WeakPtr() = default;
    WeakPtr(T* p) { reset(p); }
    WeakPtr& operator=(T* p) { reset(p); return *this; }
    void reset(T* p = nullptr) {
        _ctl = p ? p->weakControl() : nullptr;
        _p = p;
    }
    T* get() const { return (_ctl && _ctl->object) ? _p : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    std::shared_ptr<WeakControl> _ctl;
    T* _p = nullptr;
};

}  // namespace engine

// For classes whose init() takes no argument: T::create().
#define ENGINE_CREATE_FUNC(T)            \
    static T* create() {                 \
        T* obj = new T();                \
        if (obj->init()) {               \
            obj->autorelease();          \
            return obj;                  \
        }                                \
        delete obj;                      \
        return nullptr;                  \
    }
