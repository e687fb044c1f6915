#pragma once
// The door between the game and its host application.
//
// The game calls the host's static methods by class path, method name and
// signature (string and integer arguments, no result), as it would on a
// phone. The host answers through one entry point that takes a command text;
// those answers are queued and reach the game on the main thread at the
// start of the next frame.

#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using HostValue = std::variant<std::string, int>;

class HostBridge {
public:
    using Method = std::function<void(const std::vector<HostValue>& args)>;
    using Entry = std::function<void(const std::string& command)>;

    static HostBridge& getInstance();

    // A host that answers calls itself rather than through registered
    // handlers (the phone's host, reached through its virtual machine). While
    // one is set, every call and look-up goes to it; the arguments are
    // checked against the signature first, as for a registered method.
    class Backend {
    public:
        virtual ~Backend() = default;
        virtual bool hasMethod(const std::string& classPath, const std::string& name,
                               const std::string& signature) = 0;
        // False (and nothing called) when the method cannot be found.
        virtual bool callStaticVoidMethod(const std::string& classPath, const std::string& name,
                                          const std::string& signature, const std::vector<HostValue>& args) = 0;
    };
    // Not owned; null goes back to the registered handlers.
    void setBackend(Backend* backend) { _backend = backend; }
    Backend* getBackend() const { return _backend; }

    // The host side: one handler per method. The signature names the argument
    // kinds: "(Ljava/lang/String;II)V" takes a string and two integers.
    void registerMethod(const std::string& classPath, const std::string& name,
                        const std::string& signature, Method method);
    // Also lets go of a backend.
    void unregisterAll();

    // The game side. False (and nothing called) when the host has no method of
    // that class, name and signature, or the arguments do not fit the signature.
    bool callStaticVoidMethod(const std::string& classPath, const std::string& name,
                              const std::string& signature, const std::vector<HostValue>& args = {});
    bool hasMethod(const std::string& classPath, const std::string& name, const std::string& signature) const;

    // The game's entry point, called for each host command.
    void setGameEntry(Entry entry) { _entry = std::move(entry); }
    // Queues a host command for the game; delivered at the start of the next
    // frame. Safe from any thread.
    void postToGame(const std::string& command);
    // Delivers a command at once (the main thread's queue calls this).
    void deliverNow(const std::string& command);

    // Argument kinds of a signature: 's' for a string, 'i' for an integer;
    // nullopt-like empty result with ok=false for signatures we do not speak.
    static bool parseSignature(const std::string& signature, std::string& kinds);

private:
    struct Registered {
        std::string kinds;
        Method method;
    };
    std::map<std::string, Registered> _methods;  // key: class path + "." + name + signature
    Backend* _backend = nullptr;
    Entry _entry;
};

}  // namespace engine
