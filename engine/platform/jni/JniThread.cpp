/*
 * Finds the JNIEnv for the calling thread and clears exceptions that JNI calls leave pending.
 * setJavaVM has to come before a ThreadEnv built with the default argument, or that object holds
 * no JNIEnv. clearException words its log line through describe, which itself calls back into the
 * machine and so needs the exception already cleared.
 */
#include "engine/platform/jni/JniThread.h"

#include <atomic>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniStrings.h"

namespace engine::jni {

namespace {
std::atomic<JavaVM*> g_vm{nullptr};

// The exception's own description (its class and message), or a fallback.
std::string describe(JNIEnv* env, jthrowable thrown) {
    std::string text = "an exception";
    jclass kind = env->GetObjectClass(thrown);
    jmethodID toString = kind ? env->GetMethodID(kind, "toString", "()Ljava/lang/String;") : nullptr;
    // A failed GetMethodID leaves an exception of its own, which must be gone before further JNI
    // calls.
    if (env->ExceptionCheck()) env->ExceptionClear();
    if (toString) {
        auto said = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else if (said) {
            text = toUtf8(env, said);
        }
        if (said) env->DeleteLocalRef(said);
    }
    if (kind) env->DeleteLocalRef(kind);
    return text;
}
}  // namespace

void setJavaVM(JavaVM* vm) { g_vm = vm; }
JavaVM* getJavaVM() { return g_vm; }

ThreadEnv::ThreadEnv(JavaVM* vm) : _vm(vm) {
    if (!_vm) return;
    void* env = nullptr;
    const jint got = _vm->GetEnv(&env, JNI_VERSION_1_6);
    if (got == JNI_OK) {
        _env = static_cast<JNIEnv*>(env);
    } else if (got == JNI_EDETACHED) {
        if (_vm->AttachCurrentThread(&env, nullptr) == JNI_OK) {
            _env = static_cast<JNIEnv*>(env);
            // Set only when this object did the attaching. A nested ThreadEnv gets JNI_OK and
            // leaves the thread attached, so the outer one's JNIEnv stays valid.
            _attached = true;
        } else {
            logAt(LogLevel::Error, "host: cannot attach this thread to the virtual machine");
        }
    } else {
        logAt(LogLevel::Error, "host: the virtual machine does not speak JNI 1.6 (%d)", static_cast<int>(got));
    }
}

ThreadEnv::~ThreadEnv() {
    // Detaching acts on the current thread, so the object must end on the thread that made it.
    if (_attached) _vm->DetachCurrentThread();
}

bool clearException(JNIEnv* env, const char* doing) {
    if (!env->ExceptionCheck()) return false;
    // The reference is taken before clearing, since ExceptionOccurred returns null afterwards.
    jthrowable thrown = env->ExceptionOccurred();
    env->ExceptionClear();
    std::string what = thrown ? describe(env, thrown) : std::string("an exception");
    if (thrown) env->DeleteLocalRef(thrown);
    logAt(LogLevel::Warning, "host: %s threw %s", doing, what.c_str());
    return true;
}

bool dropException(JNIEnv* env) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    return true;
}

}  // namespace engine::jni
