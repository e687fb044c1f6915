// The bridge in a real Java virtual machine, from threads the machine did
// not start: the native side of tests/jni/cobblewick/host/test/BridgeCheck.java.

#include <jni.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/platform/HostBridge.h"
#include "engine/platform/jni/JniHost.h"
#include "engine/platform/jni/JniStrings.h"
#include "engine/platform/jni/JniThread.h"

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

// Calls a static method through the bridge with the text and the number as
// its signature asks, on a new native thread or on this one; true when the
// bridge reported the call made.
JNIEXPORT jboolean JNICALL Java_cobblewick_host_test_BridgeCheck_call(JNIEnv* env, jclass, jstring classPath,
                                                                     jstring name, jstring signature, jstring text,
                                                                     jint number, jboolean newThread) {
    const std::string path = engine::jni::toUtf8(env, classPath);
    const std::string method = engine::jni::toUtf8(env, name);
    const std::string sig = engine::jni::toUtf8(env, signature);
    const std::string words = engine::jni::toUtf8(env, text);
    std::string kinds;
    if (!engine::HostBridge::parseSignature(sig, kinds)) return JNI_FALSE;
    std::vector<engine::HostValue> args;
    for (char kind : kinds) {
        if (kind == 's') args.emplace_back(words);
        else args.emplace_back(static_cast<int>(number));
    }
    engine::jni::JniHost host(engine::jni::getJavaVM());
    bool made = false;
    auto call = [&] { made = host.callStaticVoidMethod(path, method, sig, args); };
    if (newThread) {
        std::thread other(call);
        other.join();
    } else {
        call();
    }
    return made ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
