#pragma once
// The virtual machine of the process and the calling thread's place in it.

#include <jni.h>

namespace engine::jni {

// The process's virtual machine, kept when the library is loaded.
void setJavaVM(JavaVM* vm);
JavaVM* getJavaVM();

// The calling thread's JNIEnv for as long as this object lives. A thread the
// machine does not know is attached for that time and detached again.
class ThreadEnv {
public:
    explicit ThreadEnv(JavaVM* vm = getJavaVM());
    ~ThreadEnv();
    ThreadEnv(const ThreadEnv&) = delete;
    ThreadEnv& operator=(const ThreadEnv&) = delete;

    // Null when there is no machine or the thread cannot be attached.
    JNIEnv* get() const { return _env; }
    bool attachedHere() const { return _attached; }

private:
    JavaVM* _vm;
    JNIEnv* _env = nullptr;
    bool _attached = false;
};

// Clears a pending exception and logs it with what was being done; true
// when there was one. Never leaves an exception pending.
bool clearException(JNIEnv* env, const char* doing);
// Clears a pending exception without a word (an expected miss); true when
// there was one.
bool dropException(JNIEnv* env);

}  // namespace engine::jni
