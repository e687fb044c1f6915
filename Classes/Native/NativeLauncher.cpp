/*
 * Turns the game's requests into static calls on the host activity by name and signature, and
 * takes the host's video reports back in. Most requests are parameterless and share one helper;
 * sharing and reminders also pass arguments. Reward videos tie both directions together through a
 * counter in memory: showMovie raises it and executeCpp lowers it before paying the reward or
 * showing the failure message. A separate platform flag picks the wording shown to the player.
 */
#include "Native/NativeLauncher.h"

#include "Common/Common.h"
#include "Manager/PlayRecord.h"
#include "Manager/ProgressManager.h"
#include "Model/Decision.h"
#include "Model/Hint.h"
#include "engine/base/Log.h"
#include "engine/platform/HostBridge.h"

namespace NativeLauncher {

const char* const HOST_CLASS = "cobblewick/host/GameActivity";

namespace {
bool g_android = false;
// Reward videos asked for whose report has not arrived yet: each report
// answers one request, so two videos asked for together are both paid.
int g_moviesAwaited = 0;

// JNI notation for a method that takes nothing and returns nothing; a host method with parameters
// needs its own signature.
const char* const VOID_SIGNATURE = "()V";

void callVoid(const char* method) {
    engine::HostBridge::getInstance().callStaticVoidMethod(HOST_CLASS, method, VOID_SIGNATURE);
}
}  // namespace

std::string TWEET_MESSAGE(std::string number) {
    return "アプリ : Cobblewick\nNo." + number + "が解けない‥。\n誰かわかる人いる？";
}

// The finished-game text wins over the count. Otherwise a count of 41 gives the first hint of
// No.42, the last number reached this way is 108 (count 107), and above that the sharing text
// stays.
std::string reminderText() {
    int count = ProgressManager::getInstance()->getToatalCorrectCount();
    std::string text = "問題がわからないときは\nシェアして誰かに聞いてみよう！";
    if (Decision::isAllCorrectKeyword()) {
        text = "クリアおめでとうございます！\nその他のシリーズも遊んでみてください！";
    } else if (count <= 107) {
        std::string next = Lumo::Common::to_string(count + 1);
        Hint* hint = Hint::createWithId(next);
        text = "No." + next + " のヒント\n" + hint->getHint1();
    }
    return text;
}

void openTweetDialog(std::string number) {
    engine::HostBridge::getInstance().callStaticVoidMethod(HOST_CLASS, "openTweetDialog",
                                                           "(Ljava/lang/String;)V",
                                                           {TWEET_MESSAGE(std::move(number))});
}

void setupMovie() { callVoid("setupMovie"); }
void showMovie() {
    // Awaited only when a host is there to answer.
    if (engine::HostBridge::getInstance().hasMethod(HOST_CLASS, "showMovie", VOID_SIGNATURE)) ++g_moviesAwaited;
    // The count is raised before this call, so a report that arrives while the call is still
    // running is already awaited.
    callVoid("showMovie");
}
bool isMovieAwaited() { return g_moviesAwaited > 0; }
int moviesAwaited() { return g_moviesAwaited; }
void resetMovieRequest() { g_moviesAwaited = 0; }
void toReviewSite() { callVoid("toReviewSite"); }
void otherApp() { callVoid("otherApp"); }

void push() {
    auto& bridge = engine::HostBridge::getInstance();
    const char* signature = "(Ljava/lang/String;II)V";
    // Checked first so that the reminder text, which reads progress and may create a hint, is
    // built only for a host that can take it.
    if (!bridge.hasMethod(HOST_CLASS, "push", signature)) return;
    bridge.callStaticVoidMethod(HOST_CLASS, "push", signature, {reminderText(), 86400, 1});
}

void deletePush() {
    // The same 1 that push passes as its last argument; keep the two equal.
    engine::HostBridge::getInstance().callStaticVoidMethod(HOST_CLASS, "deletePush", "(I)V", {1});
}

void showFooter() { callVoid("showFooterBanner"); }
void hideFooter() { callVoid("hideFooterBanner"); }
void showHeader() { callVoid("showHeaderBanner"); }
void hideHeader() { callVoid("hideHeaderBanner"); }
void showIntersAd() { callVoid("showIntersAd"); }

bool isAndroid() { return g_android; }
void setAndroid(bool android) { g_android = android; }

// Text may be written with either word: the other host's word is swapped, and text already in this
// host's word passes unchanged.
std::string inPlayersWords(const std::string& text) {
    return g_android ? Lumo::Common::replaceString(text, "クリック", "タップ")
                     : Lumo::Common::replaceString(text, "タップ", "クリック");
}

}  // namespace NativeLauncher

#include "Manager/SceneManager.h"
#include "Scene/FrameLayer.h"

namespace NativeLauncher {

namespace {
const char* const MOVIE_FAILED_FRAME = "movieFailedFrame";
}

void executeCpp(const std::string& command) {
    engine::log("executeCpp: %s", command.c_str());
    // Unknown commands leave before the counter is touched, so they use up no awaited video.
    if (command != "frame" && command != "incentive") return;
    if (g_moviesAwaited <= 0) {
        engine::logAt(engine::LogLevel::Warning,
                      "executeCpp: \"%s\" reports a video the game did not ask for; nothing is given", command.c_str());
        return;
    }
    // Spent before the outcome is handled, so a failure counts as an answer even when no message
    // can be shown. After two requests, "frame" leaves 1, "incentive" leaves 0, and a third report
    // is refused above.
    --g_moviesAwaited;
    if (command == "frame") {
        Lumo::Scene* current = SceneManager::getInstance()->getCurrentScene();
        if (!current) return;
        // One such message at a time.
        if (current->getChildByName(MOVIE_FAILED_FRAME)) return;
        FrameLayer* frame =
            FrameLayer::createWithText(FrameLayer::FrameType::YES_ONLY, FrameLayer::Messages::MOVIE_FAILED);
        frame->setName(MOVIE_FAILED_FRAME);
        current->addChild(frame);
        return;
    }
    // Read once, so the play record and the reward below agree on which screen the video was for.
    const bool onStory = SceneManager::getInstance()->getSceneType() == SceneManager::SENTENCE;
    PlayRecord::get().videoWatched(onStory, ProgressManager::getInstance()->getCurrentArea());
    if (onStory)
        ProgressManager::getInstance()->showHint();
    else
        ProgressManager::getInstance()->provideIncentive();
}

}  // namespace NativeLauncher
