/*
 * Runs static methods of host classes by path, name and signature. Both public calls take the
 * thread's JNIEnv from a ThreadEnv, then go through findMethod, which relies on findClass: the
 * machine's own look-up first, then the kept class loader. The class reference found on the way
 * passes up to the public call, which deletes it. rememberClassLoader has to run before a thread
 * needs that second look-up.
 */
#include "engine/platform/jni/JniHost.h"

#include <variant>

#include "engine/base/Log.h"
#include "engine/platform/jni/JniStrings.h"
#include "engine/platform/jni/JniThread.h"

namespace engine::jni {

JniHost::~JniHost() {
    // The global reference lasts until it is deleted, and no JNIEnv is handed in here, so a
    // ThreadEnv supplies one; the machine must still exist.
    if (!_loader) return;
    ThreadEnv env(_vm);
    if (env.get()) env.get()->DeleteGlobalRef(_loader);
}

void JniHost::rememberClassLoader(JNIEnv* env, jclass hostClass) {
    // Drops an earlier loader first, so a second call does not leak its global reference.
    forgetClassLoader(env);
    const char* doing = "asking for the host's class loader";
    jclass classClass = env->GetObjectClass(hostClass);
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = nullptr;
    // The exception check comes first: a failed look-up leaves one pending, and CallObjectMethod
    // must not run with it.
    if (!clearException(env, doing) && getLoader) {
        loader = env->CallObjectMethod(hostClass, getLoader);
        if (clearException(env, doing)) loader = nullptr;
    }
    if (loader) {
        jclass loaderClass = env->GetObjectClass(loader);
        _loadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        if (clearException(env, doing)) _loadClass = nullptr;
        // _loader is set only once _loadClass is known, so findClass needs to test _loader alone.
        if (_loadClass) _loader = env->NewGlobalRef(loader);
        env->DeleteLocalRef(loaderClass);
        env->DeleteLocalRef(loader);
    }
    env->DeleteLocalRef(classClass);
}

void JniHost::forgetClassLoader(JNIEnv* env) {
    if (_loader) env->DeleteGlobalRef(_loader);
    _loader = nullptr;
    _loadClass = nullptr;
}

jclass JniHost::findClass(JNIEnv* env, const std::string& classPath) {
    jclass found = env->FindClass(classPath.c_str());
    // A miss is dropped without a log line here because the loader may still find the class.
    if (dropException(env)) found = nullptr;
    if (!found && _loader) {
        // The kept loader takes the dotted name.
        std::string dotted = classPath;
        // For example, "java/lang/String" becomes "java.lang.String".
        for (char& c : dotted)
            if (c == '/') c = '.';
        jstring name = newString(env, dotted);
        if (name) {
            found = static_cast<jclass>(env->CallObjectMethod(_loader, _loadClass, name));
            if (dropException(env)) found = nullptr;
            env->DeleteLocalRef(name);
        }
    }
    if (!found) log("host: no class %s", classPath.c_str());
    return found;
}

jmethodID JniHost::findMethod(JNIEnv* env, const std::string& classPath, const std::string& name,
                              const std::string& signature, jclass* hostClass) {
    *hostClass = findClass(env, classPath);
    if (!*hostClass) return nullptr;
    jmethodID method = env->GetStaticMethodID(*hostClass, name.c_str(), signature.c_str());
    if (dropException(env) || !method) {
        log("host: no method %s.%s%s", classPath.c_str(), name.c_str(), signature.c_str());
        env->DeleteLocalRef(*hostClass);
        *hostClass = nullptr;
        return nullptr;
    }
    return method;
}

bool JniHost::hasMethod(const std::string& classPath, const std::string& name, const std::string& signature) {
    ThreadEnv thread(_vm);
    JNIEnv* env = thread.get();
    if (!env) return false;
    jclass host = nullptr;
    if (!findMethod(env, classPath, name, signature, &host)) return false;
    env->DeleteLocalRef(host);
    return true;
}

bool JniHost::callStaticVoidMethod(const std::string& classPath, const std::string& name,
                                   const std::string& signature, const std::vector<HostValue>& args) {
    ThreadEnv thread(_vm);
    JNIEnv* env = thread.get();
    if (!env) return false;
    jclass host = nullptr;
    jmethodID method = findMethod(env, classPath, name, signature, &host);
    if (!method) return false;
    std::vector<jvalue> values(args.size() + 1);  // never empty
    std::vector<jstring> strings;
    bool made = true;
    for (size_t i = 0; i < args.size() && made; ++i) {
        // Slots are filled by the argument's own type and not checked against the signature, by
        // which CallStaticVoidMethodA reads them: the caller must keep the two in step.
        if (const auto* text = std::get_if<std::string>(&args[i])) {
            jstring s = newString(env, *text);
            made = s != nullptr;
            strings.push_back(s);
            values[i].l = s;
        } else {
            values[i].i = static_cast<jint>(std::get<int>(args[i]));
        }
    }
    if (made) {
        env->CallStaticVoidMethodA(host, method, values.data());
        const std::string doing = classPath + "." + name + signature;
        clearException(env, doing.c_str());
    } else {
        logAt(LogLevel::Error, "host: cannot pass the arguments of %s.%s%s", classPath.c_str(), name.c_str(),
              signature.c_str());
    }
    // A null entry is the string that could not be made and ended the loop.
    for (jstring s : strings)
        if (s) env->DeleteLocalRef(s);
    env->DeleteLocalRef(host);
    // True means the call was made, even if the host method threw.
    return made;
}

}  // namespace engine::jni
