/*
 * Routes a call from the game either to the backend, when one is set, or to a table of handlers
 * keyed by class, method and signature. Either way the arguments are matched against the kinds
 * parsed from the signature before anything runs. Answers travel the other way: a posted command
 * waits in the scene runner's queue, then goes to the entry point that is set when it is
 * delivered.
 */
#include "engine/platform/HostBridge.h"

#include "engine/2d/SceneRunner.h"
#include "engine/base/Log.h"

namespace engine {

namespace {
// The signature is part of the key, so overloads of one method name stand side by side.
std::string keyOf(const std::string& classPath, const std::string& name, const std::string& signature) {
    return classPath + "." + name + signature;
}

// The sizes are compared first, so kinds[i] stays in range; the loop then stops at the first
// argument that does not fit.
bool argumentsFit(const std::string& kinds, const std::vector<HostValue>& args) {
    bool fits = kinds.size() == args.size();
    for (size_t i = 0; fits && i < args.size(); ++i) {
        fits = (kinds[i] == 's') ? std::holds_alternative<std::string>(args[i])
                                 : std::holds_alternative<int>(args[i]);
    }
    return fits;
}
}  // namespace

HostBridge& HostBridge::getInstance() {
    static HostBridge bridge;
    return bridge;
}

// The first ')' must begin exactly ")V", so nothing may follow it. "(Ljava/lang/String;II)V" gives
// "sii": the string moves i from 1 to 19, the integers to 20 and 21, where ')' stands. On false,
// kinds may hold the part read so far.
bool HostBridge::parseSignature(const std::string& signature, std::string& kinds) {
    kinds.clear();
    if (signature.size() < 3 || signature.front() != '(') return false;
    size_t close = signature.find(')');
    if (close == std::string::npos || signature.substr(close) != ")V") return false;
    for (size_t i = 1; i < close;) {
        if (signature[i] == 'I') {
            kinds += 'i';
            ++i;
        } else if (signature.compare(i, 18, "Ljava/lang/String;") == 0) {
            kinds += 's';
            i += 18;
        } else {
            return false;
        }
    }
    return true;
}

void HostBridge::registerMethod(const std::string& classPath, const std::string& name,
                                const std::string& signature, Method method) {
    std::string kinds;
    if (!parseSignature(signature, kinds)) {
        logAt(LogLevel::Error, "host: cannot register %s.%s with signature %s", classPath.c_str(),
              name.c_str(), signature.c_str());
        return;
    }
    // Registering the same key again replaces the earlier handler.
    _methods[keyOf(classPath, name, signature)] = Registered{kinds, std::move(method)};
}

void HostBridge::unregisterAll() {
    _methods.clear();
    _backend = nullptr;
    _entry = nullptr;
}

bool HostBridge::hasMethod(const std::string& classPath, const std::string& name,
                           const std::string& signature) const {
    if (_backend) return _backend->hasMethod(classPath, name, signature);
    return _methods.count(keyOf(classPath, name, signature)) != 0;
}

bool HostBridge::callStaticVoidMethod(const std::string& classPath, const std::string& name,
                                      const std::string& signature, const std::vector<HostValue>& args) {
    if (_backend) {
        // A backend call has no Registered entry to take the kinds from, so they are parsed on
        // each call.
        std::string kinds;
        if (!parseSignature(signature, kinds) || !argumentsFit(kinds, args)) {
            logAt(LogLevel::Error, "host: arguments do not fit %s.%s%s", classPath.c_str(), name.c_str(),
                  signature.c_str());
            return false;
        }
        return _backend->callStaticVoidMethod(classPath, name, signature, args);
    }
    auto it = _methods.find(keyOf(classPath, name, signature));
    if (it == _methods.end()) {
        log("host: no method %s.%s%s", classPath.c_str(), name.c_str(), signature.c_str());
        return false;
    }
    if (!argumentsFit(it->second.kinds, args)) {
        logAt(LogLevel::Error, "host: arguments do not fit %s.%s%s", classPath.c_str(), name.c_str(),
              signature.c_str());
        return false;
    }
    // Copy: the handler may register or unregister methods.
    Method method = it->second.method;
    // An empty handler still counts as a found method: nothing runs and the result is true.
    if (method) method(args);
    return true;
}

void HostBridge::postToGame(const std::string& command) {
    // The command is captured by value, because it outlives the caller's string.
    SceneRunner::getInstance()->runOnMainThread([command] { HostBridge::getInstance().deliverNow(command); });
}

void HostBridge::deliverNow(const std::string& command) {
    // With no entry set the command is dropped, not kept for later.
    if (_entry) _entry(command);
}

}  // namespace engine
