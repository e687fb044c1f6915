#pragma once
// The host bridge over JNI: the game's calls become static method calls on
// the host's classes in the virtual machine.
//
// Each call looks the class up by its path and the method by its exact name
// and signature, passes strings as new string references, calls it on the
// calling thread (attached for the call if the machine does not know it) and
// deletes every local reference it made. An exception the host method
// throws is cleared and logged, never left pending. A class or method that
// cannot be found makes the call report false, with nothing called.

#include <jni.h>

#include <string>
#include <vector>

#include "engine/platform/HostBridge.h"

namespace engine::jni {

class JniHost : public HostBridge::Backend {
public:
    explicit JniHost(JavaVM* vm) : _vm(vm) {}
    ~JniHost() override;

    // Keeps the class loader of one of the host's classes, so that threads
    // the machine did not start (whose own look-up sees only the system's
    // classes) still find the host's classes.
    void rememberClassLoader(JNIEnv* env, jclass hostClass);
    // Lets go of the kept class loader.
    void forgetClassLoader(JNIEnv* env);

    bool hasMethod(const std::string& classPath, const std::string& name, const std::string& signature) override;
    bool callStaticVoidMethod(const std::string& classPath, const std::string& name, const std::string& signature,
                              const std::vector<HostValue>& args) override;

private:
    // A local class reference (the caller deletes it), or null with nothing pending.
    jclass findClass(JNIEnv* env, const std::string& classPath);
    // The static method, with its class as a local reference in *hostClass
    // (the caller deletes it); null, with no reference left, when either is
    // missing.
    jmethodID findMethod(JNIEnv* env, const std::string& classPath, const std::string& name,
                         const std::string& signature, jclass* hostClass);

    JavaVM* _vm;
    jobject _loader = nullptr;  // global reference
    jmethodID _loadClass = nullptr;
};

}  // namespace engine::jni
