// The host bridge over JNI against a small stand-in virtual machine: a
// JNIEnv whose function table is our own, which counts every local
// reference, keeps the pending exception and knows which threads are
// attached. It shows what the real machine's checks would: no reference
// left behind, no exception left pending, threads attached only for a call.

#include <gtest/gtest.h>

#include <jni.h>

#include <cstdarg>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/jni/JniHost.h"
#include "engine/platform/jni/JniStrings.h"
#include "engine/platform/jni/JniThread.h"

namespace {

// Objects of the stand-in machine are small integers cast to pointers.
enum Kind : intptr_t { CLASS = 1, STRING, THROWABLE, LOADER, LOADER_CLASS, CLASS_CLASS, THROWABLE_CLASS };

struct FakeObject {
    Kind kind;
    std::string text;        // class path, or a throwable's description
    std::u16string units;    // a string's characters
};

// One call that reached the host. Texts and integers go into separate lists, each in argument
// order, so how the two kinds were interleaved is not kept: push(text, 86400, 1) gives one string
// and the integers 86400 and 1.
struct Called {
    std::string method;
    std::vector<std::u16string> strings;
    std::vector<int> ints;
};

// The whole machine in one object: the JNI function tables, the objects behind the references, and
// the records the tests read afterwards. The env and vm members point at tables inside this same
// object, so it has to stay where it was built.
struct FakeVM {
    JNINativeInterface_ functions{};
    JNIInvokeInterface_ invoke{};
    JNIEnv_ env{};
    JavaVM_ vm{};

    std::mutex lock;
    // Entries are never removed. Deleting a reference only takes its number out of locals or
    // globals, so a second delete is noticed by its absence there.
    std::map<intptr_t, FakeObject> objects;
    std::set<intptr_t> locals, globals;
    // Numbers only go up and are not reused. Starting above zero means no object can be mistaken
    // for a null reference.
    intptr_t next = 100;
    // The pending throwable also counts in locals until ExceptionClear runs, so an exception left
    // uncleared shows up as a leaked reference too.
    jobject pending = nullptr;
    bool exceptionChecked = true;  // a call that may throw needs a check before the next one
    std::vector<std::string> misuse;

    // The host's classes: path -> static methods "name(sig)".
    std::map<std::string, std::set<std::string>> classes;
    std::set<std::string> onlyThroughLoader;  // not visible to FindClass
    std::set<std::string> throwing;           // methods that throw
    std::vector<Called> calls;
    std::set<std::thread::id> attached;
    int attaches = 0, detaches = 0;
    // Counting from 1 keeps the first ID from being null, which would read as a failed lookup. The
    // first method found gets ID 1 and is read back at index 0.
    std::vector<std::pair<std::string, std::string>> methodIds;  // index+1 = jmethodID

    // One stand-in machine at a time.
    static FakeVM*& current() {
        // The table entries are plain function pointers, so their lambdas can't capture the
        // machine and have to reach it through this static.
        static FakeVM* machine = nullptr;
        return machine;
    }
    static FakeVM* of(JNIEnv*) { return current(); }
    static FakeVM* of(JavaVM*) { return current(); }
    ~FakeVM() { current() = nullptr; }

    // Like JNI functions that return objects, this hands out a local reference, and whoever
    // receives it must delete it before expectClean looks.
    jobject make(Kind kind, std::string text = {}, std::u16string units = {}) {
        intptr_t id = next++;
        objects[id] = FakeObject{kind, std::move(text), std::move(units)};
        locals.insert(id);
        return reinterpret_cast<jobject>(id);
    }
    // A null or unknown reference makes at() throw std::out_of_range instead of quietly creating
    // an empty object.
    FakeObject& get(jobject o) { return objects.at(reinterpret_cast<intptr_t>(o)); }
    // Run at the start of the table functions that must not be called while an exception may be
    // waiting. It records the breach and lets the call go on, so the test fails later in
    // expectClean and not inside the bridge.
    void use() {
        if (!exceptionChecked) misuse.push_back("a JNI call without checking for an exception");
        if (pending) misuse.push_back("a JNI call with an exception pending");
    }
    // Arms the check in use() even when nothing is thrown, so a missing exception check is caught
    // on successful calls as well. ExceptionCheck, ExceptionOccurred and ExceptionClear disarm it.
    void mayThrow() { exceptionChecked = false; }
    void raise(const std::string& description) { pending = make(THROWABLE, description); }
    bool onAttachedThread() { return attached.count(std::this_thread::get_id()) != 0; }

    FakeVM() {
        functions.FindClass = [](JNIEnv* e, const char* name) -> jclass {
            FakeVM* f = of(e);
            f->use();
            f->mayThrow();
            // A class listed only for the loader fails here just like an unknown one, which forces
            // the bridge to go through loadClass.
            if (!f->classes.count(name) || f->onlyThroughLoader.count(name)) {
                f->raise(std::string("java.lang.NoClassDefFoundError: ") + name);
                return nullptr;
            }
            return static_cast<jclass>(f->make(CLASS, name));
        };
        functions.ExceptionCheck = [](JNIEnv* e) -> jboolean {
            FakeVM* f = of(e);
            f->exceptionChecked = true;
            return f->pending != nullptr;
        };
        functions.ExceptionOccurred = [](JNIEnv* e) -> jthrowable {
            FakeVM* f = of(e);
            f->exceptionChecked = true;
            if (!f->pending) return nullptr;
            // A new local reference to the same throwable.
            return static_cast<jthrowable>(f->make(THROWABLE, f->get(f->pending).text));
        };
        functions.ExceptionClear = [](JNIEnv* e) {
            FakeVM* f = of(e);
            f->exceptionChecked = true;
            if (f->pending) {
                // Clearing releases the machine's own reference. With nothing pending this only
                // marks the exception as checked.
                f->locals.erase(reinterpret_cast<intptr_t>(f->pending));
                f->pending = nullptr;
            }
        };
        functions.DeleteLocalRef = [](JNIEnv* e, jobject o) {
            FakeVM* f = of(e);
            // Null is accepted and ignored, as JNI allows for DeleteLocalRef.
            if (!o) return;
            if (!f->locals.erase(reinterpret_cast<intptr_t>(o))) f->misuse.push_back("deleting a reference twice");
        };
        functions.NewGlobalRef = [](JNIEnv* e, jobject o) -> jobject {
            FakeVM* f = of(e);
            f->use();
            intptr_t id = f->next++;
            f->objects[id] = f->get(o);
            f->globals.insert(id);
            return reinterpret_cast<jobject>(id);
        };
        functions.DeleteGlobalRef = [](JNIEnv* e, jobject o) {
            if (!of(e)->globals.erase(reinterpret_cast<intptr_t>(o))) of(e)->misuse.push_back("bad global delete");
        };
        functions.GetStaticMethodID = [](JNIEnv* e, jclass c, const char* name, const char* sig) -> jmethodID {
            FakeVM* f = of(e);
            f->use();
            f->mayThrow();
            const std::string& path = f->get(c).text;
            // The key is the name joined directly to the signature, so push with one integer fewer
            // is a different method and isn't found.
            if (!f->classes[path].count(std::string(name) + sig)) {
                f->raise(std::string("java.lang.NoSuchMethodError: ") + name);
                return nullptr;
            }
            f->methodIds.emplace_back(path, name);
            return reinterpret_cast<jmethodID>(f->methodIds.size());
        };
        functions.NewString = [](JNIEnv* e, const jchar* units, jsize n) -> jstring {
            FakeVM* f = of(e);
            f->use();
            f->mayThrow();
            // The length n counts UTF-16 units, not characters: 𠮷 takes two. Passing it explicitly
            // also lets a zero unit inside the text survive.
            return static_cast<jstring>(f->make(STRING, {}, std::u16string(reinterpret_cast<const char16_t*>(units), n)));
        };
        functions.GetStringLength = [](JNIEnv* e, jstring s) -> jsize {
            of(e)->use();
            return static_cast<jsize>(of(e)->get(s).units.size());
        };
        functions.GetStringRegion = [](JNIEnv* e, jstring s, jsize start, jsize n, jchar* out) {
            FakeVM* f = of(e);
            f->use();
            f->mayThrow();
            std::memcpy(out, f->get(s).units.data() + start, sizeof(jchar) * n);
        };
        functions.CallStaticVoidMethodA = [](JNIEnv* e, jclass c, jmethodID m, const jvalue* args) {
            FakeVM* f = of(e);
            f->use();
            f->mayThrow();
            // Undoes the offset of one from GetStaticMethodID. The path comes from the ID, which
            // is why the class argument goes unused.
            const auto& [path, name] = f->methodIds.at(reinterpret_cast<size_t>(m) - 1);
            (void)c;
            Called call{name, {}, {}};
            std::string sig;
            // Finds the signature again from the name. The opening parenthesis in the prefix stops
            // one method name from matching a longer one that begins with it.
            for (const auto& m2 : f->classes[path])
                if (m2.rfind(name + "(", 0) == 0) sig = m2.substr(name.size());
            int i = 0;
            for (size_t k = 1; k < sig.size() && sig[k] != ')'; ++i) {
                if (sig[k] == 'I') {
                    call.ints.push_back(args[i].i);
                    ++k;
                } else {
                    call.strings.push_back(f->get(args[i].l).units);
                    k = sig.find(';', k) + 1;
                }
            }
            // Recorded before the exception is raised, so a method that throws still counts as
            // called.
            f->calls.push_back(call);
            if (f->throwing.count(name)) f->raise("java.lang.IllegalStateException: the host refuses " + name);
        };
        functions.GetObjectClass = [](JNIEnv* e, jobject o) -> jclass {
            FakeVM* f = of(e);
            f->use();
            Kind k = f->get(o).kind;
            return static_cast<jclass>(f->make(k == THROWABLE ? THROWABLE_CLASS : k == LOADER ? LOADER_CLASS : CLASS_CLASS));
        };
        functions.GetMethodID = [](JNIEnv* e, jclass, const char* name, const char*) -> jmethodID {
            FakeVM* f = of(e);
            f->use();
            f->mayThrow();
            // Fixed IDs for the three instance methods, which CallObjectMethodV tells apart. Any
            // name other than toString and loadClass gets 1003.
            return reinterpret_cast<jmethodID>(static_cast<intptr_t>(std::strcmp(name, "toString") == 0   ? 1001
                                                                     : std::strcmp(name, "loadClass") == 0 ? 1002
                                                                                                           : 1003));
        };
        functions.CallObjectMethodV = [](JNIEnv* e, jobject o, jmethodID m, va_list ap) -> jobject {
            FakeVM* f = of(e);
            f->use();
            f->mayThrow();
            const intptr_t which = reinterpret_cast<intptr_t>(m);
            if (which == 1001) {
                const std::string& text = f->get(o).text;
                // The description comes back as a Java string, which the bridge has to read and
                // release like any other before its text can reach the log.
                return f->make(STRING, {}, engine::jni::utf8ToUtf16(text));
            }
            if (which == 1003) return f->make(LOADER);  // getClassLoader
            // loadClass(name): the dotted name of a known class.
            jstring name = va_arg(ap, jstring);
            // loadClass is given cobblewick.host.GameActivity, while the classes map is keyed with
            // slashes, so the dots are turned back before the lookup.
            std::string path = engine::jni::utf16ToUtf8(f->get(name).units);
            for (char& c : path)
                if (c == '.') c = '/';
            // onlyThroughLoader isn't consulted here. That is the whole difference from FindClass.
            if (!f->classes.count(path)) {
                f->raise("java.lang.ClassNotFoundException: " + path);
                return nullptr;
            }
            return f->make(CLASS, path);
        };

        invoke.GetEnv = [](JavaVM* v, void** out, jint) -> jint {
            FakeVM* f = of(v);
            // The lock covers the set of attached threads and the two counters, which a test's
            // second thread changes through these three functions.
            std::lock_guard<std::mutex> hold(f->lock);
            if (!f->onAttachedThread()) return JNI_EDETACHED;
            *out = &f->env;
            return JNI_OK;
        };
        invoke.AttachCurrentThread = [](JavaVM* v, void** out, void*) -> jint {
            FakeVM* f = of(v);
            std::lock_guard<std::mutex> hold(f->lock);
            f->attached.insert(std::this_thread::get_id());
            ++f->attaches;
            *out = &f->env;
            return JNI_OK;
        };
        invoke.DetachCurrentThread = [](JavaVM* v) -> jint {
            FakeVM* f = of(v);
            std::lock_guard<std::mutex> hold(f->lock);
            f->attached.erase(std::this_thread::get_id());
            ++f->detaches;
            return JNI_OK;
        };
        current() = this;
        env.functions = &functions;
        vm.functions = &invoke;
        // Without this GetEnv would report the test's thread as detached, and the attach count
        // would not stay at zero for calls made on it.
        attached.insert(std::this_thread::get_id());  // the test's own thread is the machine's
    }
};

// Written with slashes, the form FindClass takes and the form the expected log lines contain.
constexpr const char* HOST = "cobblewick/host/GameActivity";

// Each test gets a fresh machine and bridge, but the HostBridge singleton and the log sink outlive
// them, so both are set up and reset around every test.
class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        machine.classes[HOST] = {"push(Ljava/lang/String;II)V", "showMovie()V", "openTweetDialog(Ljava/lang/String;)V",
                                 "deletePush(I)V"};
        // Runs first so that nothing registered by an earlier test can answer in place of the
        // bridge.
        engine::HostBridge::getInstance().unregisterAll();
        engine::HostBridge::getInstance().setBackend(&bridge);
        engine::setLogSink([this](engine::LogLevel, const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        engine::HostBridge::getInstance().unregisterAll();
        // The sink captures this fixture, so it must be gone before the fixture is destroyed.
        engine::resetLogSink();
    }
    // After every call: nothing left behind.
    void expectClean() {
        EXPECT_TRUE(machine.locals.empty()) << machine.locals.size() << " local references left";
        EXPECT_EQ(machine.pending, nullptr) << "an exception left pending";
        // front() is evaluated only when the expectation fails, so it is never reached with an
        // empty list. Global references aren't covered here; the loader test counts those itself.
        EXPECT_TRUE(machine.misuse.empty()) << machine.misuse.front();
    }
    bool loggedWith(const std::string& part) const {
        for (const auto& l : logged)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Goes through the singleton and not straight to the bridge member, so the tests take the same
    // entry point as callers of HostBridge.
    bool call(const std::string& name, const std::string& sig, const std::vector<engine::HostValue>& args = {}) {
        return engine::HostBridge::getInstance().callStaticVoidMethod(HOST, name, sig, args);
    }

    // Declared before the bridge, which takes a pointer into it: the machine is built first and
    // destroyed last.
    FakeVM machine;
    engine::jni::JniHost bridge{&machine.vm};
    std::vector<std::string> logged;
};

TEST_F(JniBridgeTest, PassesTextsWholeAndIntegersAndLeavesNoReference) {
    const std::string text = "No.2 のヒント\nこよみ‥𠮷😀";  // U+2025 and two characters beyond U+FFFF
    ASSERT_TRUE(call("push", "(Ljava/lang/String;II)V", {text, 86400, 1}));
    ASSERT_EQ(machine.calls.size(), 1u);
    EXPECT_EQ(machine.calls[0].method, "push");
    // Compared as UTF-16 units, so a character beyond U+FFFF that was cut or encoded wrongly on
    // the way would show.
    EXPECT_EQ(machine.calls[0].strings, std::vector<std::u16string>{u"No.2 のヒント\nこよみ‥𠮷😀"});
    EXPECT_EQ(machine.calls[0].ints, (std::vector<int>{86400, 1}));
    ASSERT_TRUE(call("showMovie", "()V"));
    EXPECT_EQ(machine.calls.size(), 2u);
    expectClean();
}

TEST_F(JniBridgeTest, WhatCannotBeFoundIsReportedAndNothingIsCalled) {
    struct Case {
        const char* classPath;
        const char* name;
        const char* signature;
        const char* logLine;
    };
    // The three ways a lookup can fail: an unknown name, a known name with another signature, and
    // an unknown class.
    const Case cases[] = {
        {HOST, "showIntersAd", "()V", "host: no method cobblewick/host/GameActivity.showIntersAd()V"},
        {HOST, "push", "(Ljava/lang/String;I)V", "host: no method cobblewick/host/GameActivity.push(Ljava/lang/String;I)V"},
        {"cobblewick/host/Elsewhere", "showMovie", "()V", "host: no class cobblewick/host/Elsewhere"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.classPath) + "." + c.name + c.signature);
        // Emptied for each case, so the expected line must come from one of the two calls below
        // and not from an earlier case.
        logged.clear();
        EXPECT_FALSE(engine::HostBridge::getInstance().hasMethod(c.classPath, c.name, c.signature));
        std::vector<engine::HostValue> args;
        // The arguments fit the signature here, so the call is refused because the method is
        // missing and not because the arguments are wrong.
        if (std::strchr(c.signature, 'L')) args = {std::string("x"), 1};
        EXPECT_FALSE(engine::HostBridge::getInstance().callStaticVoidMethod(c.classPath, c.name, c.signature, args));
        EXPECT_TRUE(loggedWith(c.logLine));
        EXPECT_TRUE(machine.calls.empty());
        expectClean();
    }
    EXPECT_TRUE(engine::HostBridge::getInstance().hasMethod(HOST, "showMovie", "()V"));
    expectClean();
}

TEST_F(JniBridgeTest, ArgumentsThatDoNotFitTheSignatureCallNothing) {
    // In order: one integer too few, an integer where the text belongs, and a return type other
    // than void.
    EXPECT_FALSE(call("push", "(Ljava/lang/String;II)V", {std::string("a"), 1}));
    EXPECT_FALSE(call("push", "(Ljava/lang/String;II)V", {1, 2, 3}));
    EXPECT_FALSE(call("showMovie", "()Z"));
    EXPECT_TRUE(machine.calls.empty());
    expectClean();
}

TEST_F(JniBridgeTest, AHostExceptionIsClearedAndLoggedAndTheNextCallWorks) {
    machine.throwing.insert("showMovie");
    EXPECT_TRUE(call("showMovie", "()V"));  // it was called: the exception is the host's
    EXPECT_TRUE(loggedWith("cobblewick/host/GameActivity.showMovie()V threw java.lang.IllegalStateException: "
                           "the host refuses showMovie"));
    expectClean();
    EXPECT_TRUE(call("deletePush", "(I)V", {1}));
    // Two calls, because the one that threw was recorded as well.
    ASSERT_EQ(machine.calls.size(), 2u);
    EXPECT_EQ(machine.calls[1].ints, std::vector<int>{1});
    expectClean();
}

TEST_F(JniBridgeTest, AThreadTheMachineDoesNotKnowIsAttachedForTheCallOnly) {
    EXPECT_TRUE(call("showMovie", "()V"));
    EXPECT_EQ(machine.attaches, 0);  // the machine's own thread needs no attaching
    bool called = false;
    std::thread other([&] {
        called = call("openTweetDialog", "(Ljava/lang/String;)V", {std::string("シェア")});
        called = called && call("deletePush", "(I)V", {1});
    });
    // Joining first makes it sound to read called and the machine's unlocked records on this
    // thread.
    other.join();
    EXPECT_TRUE(called);
    // Two calls on the new thread give two attaches and two detaches: each call attaches for
    // itself and leaves the thread detached again. Only the test's own thread remains in the set.
    EXPECT_EQ(machine.attaches, 2);
    EXPECT_EQ(machine.detaches, 2);
    EXPECT_EQ(machine.attached.size(), 1u);
    ASSERT_EQ(machine.calls.size(), 3u);
    EXPECT_EQ(machine.calls[1].strings, std::vector<std::u16string>{u"シェア"});
    expectClean();
}

TEST_F(JniBridgeTest, AClassOnlyTheHostsLoaderSeesIsFoundThroughIt) {
    machine.onlyThroughLoader.insert(HOST);
    // Cleanliness isn't checked right after this failure, but misuse accumulates, so the later
    // expectClean still covers it.
    EXPECT_FALSE(call("showMovie", "()V"));  // no loader kept yet
    jclass hostClass = static_cast<jclass>(machine.make(CLASS, HOST));
    bridge.rememberClassLoader(&machine.env, hostClass);
    // The test made this reference and must release it. What the bridge keeps has to be global, as
    // the count below confirms.
    machine.env.DeleteLocalRef(hostClass);
    EXPECT_EQ(machine.globals.size(), 1u);
    EXPECT_TRUE(call("showMovie", "()V"));
    // One call, not two: the attempt before the loader was known never reached the host.
    EXPECT_EQ(machine.calls.size(), 1u);
    expectClean();
    bridge.forgetClassLoader(&machine.env);
    EXPECT_TRUE(machine.globals.empty());
}

TEST(JniStrings, Utf8AndUtf16BothWays) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // The last case has a zero in the middle, so both strings are built with an explicit length of
    // 3; otherwise they would end after the first letter.
    const Case cases[] = {
        {"", u""},
        {"No.12", u"No.12"},
        {"解けない‥。", u"解けない‥。"},
        {"𠮷野家", u"𠮷野家"},                    // U+20BB7: a surrogate pair
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},   // the last character there is
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::jni::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(engine::jni::utf16ToUtf8(c.utf16), c.utf8) << c.utf8;
    }
}

TEST(JniStrings, MalformedInputBecomesReplacementCharacters) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    // A sequence with a valid lead and its continuation bytes becomes a single mark even when its
    // value is refused: three bytes of E0 80 AF give one. C0 can't lead at all, so C0 AF gives
    // two.
    const Case cases[] = {
        {"\x80", u"\uFFFD"},                 // a stray continuation byte
        {"a\xE3\x81", u"a\uFFFD"},           // cut off at the end
        {"\xE3\x81z", u"\uFFFDz"},           // cut off before a plain letter, which stays
        {"\xC0\xAF", u"\uFFFD\uFFFD"},       // an invalid lead, then a stray byte
        {"\xE0\x80\xAF", u"\uFFFD"},         // overlong
        {"\xED\xA0\x80", u"\uFFFD"},         // an encoded surrogate (the machine's own form)
        {"\xF4\x90\x80\x80", u"\uFFFD"},     // beyond U+10FFFF
        {"\xFF", u"\uFFFD"},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::jni::utf8ToUtf16(c.utf8), c.utf16);
    // Unpaired surrogates from the machine's side.
    EXPECT_EQ(engine::jni::utf16ToUtf8(u"\xD842x"), "\xEF\xBF\xBDx");
    // The other half on its own: DFB7 is a low surrogate with no high one before it, and becomes
    // U+FFFD, which is EF BF BD in UTF-8.
    EXPECT_EQ(engine::jni::utf16ToUtf8(std::u16string(1, u'\xDFB7')), "\xEF\xBF\xBD");
}

}  // namespace
