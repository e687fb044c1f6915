// The phone edition's native side: the entry points the host activity
// calls (start, frames, touches, leaving and returning to the screen, the
// host's reports, automation scripts), and the host bridge over JNI that
// the game's calls go through.
//
// The game runs on one thread, the one that started it; every entry point
// but executeCpp must be called there (others get IllegalStateException).
// executeCpp may be called from any thread: the command is queued and
// reaches the game at the start of its next frame.

#include <jni.h>

#include <string>
#include <thread>

#include "AppDelegate.h"
#include "Native/NativeLauncher.h"
#include "engine/2d/SceneRunner.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/HeadlessView.h"
#include "engine/platform/HostBridge.h"
#include "engine/platform/jni/JniHost.h"
#include "engine/platform/jni/JniStrings.h"
#include "engine/platform/jni/JniThread.h"
#include "host/desktop/DesktopPrefs.h"
#include "host/desktop/GameScript.h"

namespace {

// Both live until the process ends (the virtual machine may still call in
// while it shuts down); the bridge goes when the library is unloaded.
engine::jni::JniHost* g_host = nullptr;
AppDelegate* g_app = nullptr;
engine::HeadlessView* g_view = nullptr;  // held by the scene runner
std::thread::id g_gameThread;

void throwState(JNIEnv* env, const char* message) {
    jclass kind = env->FindClass("java/lang/IllegalStateException");
    if (kind) {
        env->ThrowNew(kind, message);
        env->DeleteLocalRef(kind);
    }
}

// True on the game's thread after a start; otherwise an exception is thrown
// to the caller and false returned.
bool onGameThread(JNIEnv* env) {
    if (!g_app) {
        throwState(env, "the game has not been started (nativeStart)");
        return false;
    }
    if (std::this_thread::get_id() != g_gameThread) {
        throwState(env, "the game runs on the thread that started it");
        return false;
    }
    return true;
}

jstring errorText(JNIEnv* env, const std::string& message) {
    engine::logAt(engine::LogLevel::Error, "%s", message.c_str());
    return engine::jni::newString(env, message);
}

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::setJavaVM(vm);
    g_host = new engine::jni::JniHost(vm);
    engine::HostBridge::getInstance().setBackend(g_host);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNI_OnUnload(JavaVM*, void*) {
    engine::HostBridge::getInstance().setBackend(nullptr);
    delete g_host;
    g_host = nullptr;
    engine::jni::setJavaVM(nullptr);
}

// Starts the game: its data from resourceDir/res, the player's progress in
// dataDir. Null when it runs, else why it could not start.
JNIEXPORT jstring JNICALL Java_cobblewick_host_GameActivity_nativeStart(JNIEnv* env, jclass host, jstring resourceDir,
                                                                        jstring dataDir, jboolean android,
                                                                        jboolean verbose) {
    if (g_app) return errorText(env, "the game is running already");
    if (verbose) engine::setStderrLevel(engine::LogLevel::Debug);
    const std::string resources = engine::jni::toUtf8(env, resourceDir);
    const std::string data = engine::jni::toUtf8(env, dataDir);
    if (resources.empty() || data.empty()) return errorText(env, "nativeStart needs the resource and data folders");
    auto* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resources);
    if (!files->isFileExist(resources + "/res/CSVData/Issue.csv"))
        return errorText(env, "no game data under " + resources + "/res");
    files->setWritablePath(data);
    auto taken = engine::DataFolder::take(files->getWritablePath(), desktop::progressFileNames());
    if (taken.status != engine::DataFolder::Status::Taken) return errorText(env, taken.message);
    // Host classes are found through the loader of the class that started us.
    g_host->rememberClassLoader(env, host);
    NativeLauncher::setAndroid(android);
    g_view = engine::HeadlessView::create();
    if (!g_view) return errorText(env, "cannot make the game's frame");
    engine::SceneRunner::getInstance()->setView(g_view);
    g_gameThread = std::this_thread::get_id();
    g_app = new AppDelegate();
    g_app->initGLContextAttrs();
    g_app->applicationDidFinishLaunching();
    return nullptr;
}

// Runs frames of exactly 1/60 s each.
JNIEXPORT void JNICALL Java_cobblewick_host_GameActivity_nativeStepFrames(JNIEnv* env, jclass, jint frames) {
    if (!onGameThread(env)) return;
    if (frames > 0) engine::FrameLoop::runVirtualFrames(static_cast<uint64_t>(frames));
}

// A finger on the frame, in its pixels (y down): action 0 down, 1 move, 2 up.
JNIEXPORT void JNICALL Java_cobblewick_host_GameActivity_nativeTouch(JNIEnv* env, jclass, jint action, jfloat x,
                                                                     jfloat y) {
    if (!onGameThread(env)) return;
    const engine::Vec2 pixel(x, y);
    if (action == 0) g_view->mouseDown(pixel);
    else if (action == 1) g_view->mouseMove(pixel);
    else if (action == 2) g_view->mouseUp(pixel);
}

JNIEXPORT void JNICALL Java_cobblewick_host_GameActivity_nativeBackground(JNIEnv* env, jclass) {
    if (!onGameThread(env)) return;
    g_app->enterBackground();
}

JNIEXPORT void JNICALL Java_cobblewick_host_GameActivity_nativeForeground(JNIEnv* env, jclass) {
    if (!onGameThread(env)) return;
    g_app->enterForeground();
}

// Runs an automation script (the commands of the desktop's --script) to its
// end. Null when every line passed, else the message naming the line.
JNIEXPORT jstring JNICALL Java_cobblewick_host_GameActivity_nativeRunScript(JNIEnv* env, jclass, jstring script) {
    if (!onGameThread(env)) return nullptr;
    engine::automation::ScriptDriver driver;
    desktop::registerGameCommands(driver);
    if (driver.runText(engine::jni::toUtf8(env, script), "script") == 0) return nullptr;
    return engine::jni::newString(env, driver.lastError());
}

// The host's report; from any thread.
JNIEXPORT void JNICALL Java_cobblewick_host_GameActivity_executeCpp(JNIEnv* env, jclass, jstring command) {
    engine::HostBridge::getInstance().postToGame(engine::jni::toUtf8(env, command));
}

}  // extern "C"
