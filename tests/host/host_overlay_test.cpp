// The desktop host's stand-ins: the reward video, banners, the full-screen
// ad, sharing and reminders.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unistd.h>
#include <sstream>
#include <fstream>

#include "../game/frame_support.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/GameScript.h"
#include "Scene/AnswerLayer.h"
#include "Scene/EditBoxLayer.h"
#include "Scene/MainScene.h"
#include "Scene/ResultLayer.h"
#include "engine/2d/Label.h"
#include "engine/audio/AudioEngine.h"
#include "engine/render/SdlRenderer.h"

namespace frametest {
namespace {

using desktop::DesktopHost;

// Runs the game's frames in this process with the desktop host installed. A test makes the same
// NativeLauncher and ModuleManager calls as the game, lets frames or game seconds go by, then
// reads the outcome from DesktopHost::get(), from nodes found by name, or from the saved settings.
class DesktopHostTest : public FrameTest {
protected:
    // The order matters: the base class sets up first, then its registrations are cleared, and
    // only then is the host installed. Clearing later would take the host's registrations away as
    // well.
    void SetUp() override {
        FrameTest::SetUp();
        engine::HostBridge::getInstance().unregisterAll();  // the real desktop host instead of the recorder
        DesktopHost::install(true);
    }
    // Undoes SetUp in reverse: the host goes while what the base class set up is still there.
    void TearDown() override {
        DesktopHost::uninstall();
        FrameTest::TearDown();
    }
    // Reads the stored setting itself, so a reward counts here only once it has been written to
    // the settings.
    static int coins() { return engine::Settings::getInstance()->getIntegerForKey("coins"); }
};

TEST_F(DesktopHostTest, TheRewardVideoCountsDownThenReportsIncentive) {
    saveGame(0, 0, true);
    launch();
    // Starting from zero makes the balance at the end equal to the reward, so it can be checked
    // without a subtraction.
    engine::Settings::getInstance()->setIntegerForKey("coins", 0);
    NativeLauncher::showMovie();
    EXPECT_TRUE(DesktopHost::get()->isVideoPlaying());
    auto* countdown = dynamic_cast<engine::Label*>(engine::automation::ScriptDriver::findPath("hostRewardVideoCountdown"));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), "あと 3 秒");
    // Halfway through the 3 seconds about 1.5 are left and the label shows 2: a part of a second
    // is not cut down to 1.
    seconds(1.5);
    EXPECT_EQ(countdown->getString(), "あと 2 秒");
    host.calls.clear();
    tap("share");  // the game beneath the video gets no touches
    // Also shows that nothing is paid while the video still plays.
    EXPECT_EQ(coins(), 0);
    seconds(1.5);
    EXPECT_FALSE(DesktopHost::get()->isVideoPlaying());
    frames(1);  // the report reaches the game at the start of the next frame
    // The amount is not fixed, so the test accepts a range, from 200 to 419 with both ends
    // included.
    EXPECT_GE(coins(), 200);
    EXPECT_LE(coins(), 419);
}

// Before: a video asked for while one played was dropped by the host, and
// the game's one waiting flag paid only the first.
TEST_F(DesktopHostTest, TwoVideosAskedForTogetherPlayOneAfterTheOtherAndBothPay) {
    saveGame(0, 0, true);
    launch();
    engine::Settings::getInstance()->setIntegerForKey("coins", 0);
    NativeLauncher::showMovie();
    NativeLauncher::showMovie();
    // Just past the 3 seconds of the first video: the second has only begun, and the first has had
    // a frame in which to report its reward.
    seconds(3.1);
    EXPECT_TRUE(DesktopHost::get()->isVideoPlaying()) << "the second video follows the first";
    // Kept so that the second reward can be told from the first. With 250 here and 600 at the end,
    // the second paid 350, which is within 200 to 419.
    const int first = coins();
    EXPECT_GE(first, 200);
    seconds(3.1);
    EXPECT_FALSE(DesktopHost::get()->isVideoPlaying());
    EXPECT_GE(coins() - first, 200);
    EXPECT_LE(coins() - first, 419);
    // Both reports have come in by now, so nothing may be left waiting for another one.
    EXPECT_FALSE(NativeLauncher::isMovieAwaited());
}

TEST_F(DesktopHostTest, WithNoVideoTheHostReportsFrame) {
    launch();
    // The settings belong to the installed host and are read when a video is asked for, so
    // changing them after launch is early enough.
    DesktopHost::get()->settings().rewardVideoAvailable = false;
    NativeLauncher::showMovie();
    EXPECT_FALSE(DesktopHost::get()->isVideoPlaying());
    // Like a reward, the report that there is no video needs a frame to reach the game.
    frames(1);
    bool shown = false;
    // Looks only at the direct children of the current scene: a panel put deeper in the tree would
    // not be found.
    for (engine::Node* c : SceneManager::getInstance()->getCurrentScene()->getChildren())
        shown = shown || std::string(c->kindName()) == "FrameLayer";
    EXPECT_TRUE(shown);
}

TEST_F(DesktopHostTest, TheFullScreenAdStandInClosesWithItsButtonOrEscape) {
    launch();
    // Needed before the call, because the default "off" shows no panel at all.
    DesktopHost::get()->settings().fullScreenAds = "stand-in";
    NativeLauncher::showIntersAd();
    ASSERT_TRUE(DesktopHost::get()->isInterstitialShown());
    engine::Node* close = engine::automation::ScriptDriver::findPath("hostInterstitialClose");
    ASSERT_NE(close, nullptr);
    // The button is in the tree from the start and only hidden, which is why it can be found by
    // name before it can be seen.
    EXPECT_FALSE(close->isVisible()) << "the close button comes after a short moment";
    seconds(1.5);
    EXPECT_TRUE(close->isVisible());
    tap("hostInterstitialClose");
    frames(1);
    EXPECT_FALSE(DesktopHost::get()->isInterstitialShown());

    NativeLauncher::showIntersAd();
    // Escape is sent at once, with no wait for the close button: the button's delay does not hold
    // back the key.
    EXPECT_TRUE(DesktopHost::handleKey("Escape"));
    EXPECT_FALSE(DesktopHost::get()->isInterstitialShown());
    // The return value tells whether the host used the key. False leaves it to the game, so the
    // host may claim Escape only while it has something to close.
    EXPECT_FALSE(DesktopHost::handleKey("Escape")) << "nothing left to close";
}

// The full-screen stand-ins take the keyboard from the answer box beneath.
TEST_F(DesktopHostTest, TypingAndKeysNeverReachTheBoxBeneathAFullScreenStandIn) {
    saveGame(1, 0, true);
    launch();
    DesktopHost::get()->settings().fullScreenAds = "stand-in";
    SceneManager::getInstance()->sceneWithFade(SceneManager::MAIN);
    // Lets the fade finish, so that the scene asked for next is the main one and not the one being
    // left.
    seconds(1.1);
    auto* main = dynamic_cast<MainScene*>(SceneManager::getInstance()->getCurrentScene());
    ASSERT_NE(main, nullptr);
    auto* answer = dynamic_cast<AnswerLayer*>(main->getLayer(MainScene::ANSWER));
    DesktopHost::get()->closeInterstitial();  // an arrival may ask for one
    tap("selectBtn1");
    seconds(1.0);
    engine::automation::ScriptDriver driver;
    // Adds the game's own commands to the driver, so that the "type" and "key" lines below take
    // the same way as input from the window.
    desktop::registerGameCommands(driver);
    EditBoxLayer* box = answer->getEditBox();
    engine::automation::ScriptDriver::tapAt(engine::automation::ScriptDriver::worldCentre(box));
    // The rest of the test means something only if the box holds the keyboard before a panel
    // covers it.
    ASSERT_TRUE(box->isEditing());
    for (const std::string panel : {"full-screen ad", "reward video"}) {
        SCOPED_TRACE(panel);
        // Puts the same text back for each panel, since the round before ended by typing a digit
        // after it.
        box->setText("答");
        if (panel == "full-screen ad") NativeLauncher::showIntersAd();
        if (panel == "reward video") NativeLauncher::showMovie();
        // Each line would change something if it got through: the digit adds a character,
        // Backspace removes one, and Return hands in the answer. An empty result means the driver
        // accepted the line, so the unchanged text is not due to a refused command.
        for (const char* line : {"type 2", "key Backspace", "key Return"}) EXPECT_EQ(driver.runLine(line), "") << line;
        EXPECT_EQ(box->getText(), "答");
        EXPECT_TRUE(box->isEditing());
        // With no panel above it, the box lets go of the keyboard on Escape. That it is still
        // editing afterwards shows that the key never came to it.
        EXPECT_EQ(driver.runLine("key Escape"), "");
        EXPECT_TRUE(box->isEditing()) << "Escape is the host's";
        if (panel == "full-screen ad") {
            EXPECT_FALSE(DesktopHost::get()->isInterstitialShown()) << "Escape closes the ad";
        } else {
            EXPECT_TRUE(DesktopHost::get()->isVideoPlaying()) << "the video says nothing of Escape";
            // Outlasts what is left of the 3 second video. The frames after it bring the report to
            // the game, which then puts up its reward message.
            seconds(3.5);
            frames(2);
            EXPECT_EQ(driver.runLine("type 2"), "");
            EXPECT_EQ(box->getText(), "答") << "the reward's message covers the box too";
            tap("Yes");  // a tap outside the box: the editing ends
            seconds(0.5);
            // The tap on Yes ended the editing, so the box has to be tapped again before the
            // typing check that both panels share.
            engine::automation::ScriptDriver::tapAt(engine::automation::ScriptDriver::worldCentre(box));
        }
        // A ResultLayer on the answer screen would mean that the covered Return was taken as an
        // answer and judged.
        bool judged = false;
        for (engine::Node* n : answer->getChildren()) judged = judged || dynamic_cast<ResultLayer*>(n);
        EXPECT_FALSE(judged);
        EXPECT_EQ(driver.runLine("type 2"), "");
        EXPECT_EQ(box->getText(), "答２") << "uncovered again (a digit typed in kana comes full width)";
    }
}

TEST_F(DesktopHostTest, FullScreenAdsShowNothingByDefaultButAreCounted) {
    launch();
    EXPECT_EQ(DesktopHost::get()->settings().fullScreenAds, "off");
    NativeLauncher::showIntersAd();
    NativeLauncher::showIntersAd();
    EXPECT_FALSE(DesktopHost::get()->isInterstitialShown());
    // Not merely hidden: the panel is not in the tree at all.
    EXPECT_EQ(engine::automation::ScriptDriver::findPath("hostInterstitial"), nullptr);
    EXPECT_EQ(DesktopHost::get()->callCount("showIntersAd"), 2);
    EXPECT_TRUE(logged("host: showIntersAd()"));
}

TEST_F(DesktopHostTest, BannersAreNeverDrawnOverTheGameButEveryCallIsCounted) {
    auto renderer = engine::SoftwareRenderer::create(640, 1136);
    ASSERT_TRUE(renderer);
    // The runner is handed a plain pointer while this test keeps the renderer alive, so the
    // pointer must be taken back before the test returns.
    engine::SceneRunner::getInstance()->setRenderer(renderer.get());
    launch();
    // The two pictures are compared byte for byte, so anything still moving on the title would
    // make them differ without a banner.
    seconds(3);  // the title settles
    auto picture = [&] {
        frames(1);
        // The bytes are copied because the next frame is drawn into the same surface. The size is
        // pitch times height, as a row may be longer than its visible pixels.
        SDL_Surface* s = renderer->getSurface();
        const auto* bytes = static_cast<const unsigned char*>(s->pixels);
        return std::vector<unsigned char>(bytes, bytes + size_t(s->pitch) * size_t(s->h));
    };
    // Both banners are hidden first, so the reference picture does not depend on what the title
    // asked for. This is also the first of the two hideFooterBanner calls counted below.
    ModuleManager::getInstance()->hideBanner();
    ModuleManager::getInstance()->hideHeader();
    const auto without = picture();
    ModuleManager::getInstance()->showBanner();
    ModuleManager::getInstance()->showHeader();
    EXPECT_TRUE(DesktopHost::get()->isFooterShown());
    EXPECT_TRUE(DesktopHost::get()->isHeaderShown());
    EXPECT_TRUE(picture() == without) << "a banner stand-in drew inside the design area";
    ModuleManager::getInstance()->hideBanner();
    EXPECT_FALSE(DesktopHost::get()->isFooterShown());
    // Footer and header are switched separately: hiding the one leaves the other as it was.
    EXPECT_TRUE(DesktopHost::get()->isHeaderShown());
    EXPECT_EQ(DesktopHost::get()->callCount("showFooterBanner"), 1);
    EXPECT_EQ(DesktopHost::get()->callCount("showHeaderBanner"), 1);
    EXPECT_EQ(DesktopHost::get()->callCount("hideFooterBanner"), 2);
    EXPECT_TRUE(logged("host: showFooterBanner()"));
    // The renderer is destroyed when the test returns, so the runner must let go of it here.
    // Between setting it and this line use EXPECT, not ASSERT: a failed ASSERT would return early
    // and leave the runner with a dangling pointer.
    engine::SceneRunner::getInstance()->setRenderer(nullptr);
}

TEST_F(DesktopHostTest, TapsReachTheGameWhereABannerWouldBe) {
    launch();
    ModuleManager::getInstance()->showHeader();
    ASSERT_TRUE(DesktopHost::get()->isHeaderShown());
    // A button of the game where the header banner would be.
    engine::Node* button = engine::Node::create();
    // The tap further down goes to this position plus half the size: 40 + 50 = 90 across and 1050
    // + 30 = 1080 up.
    button->setPosition(engine::Vec2(40, 1050));
    button->setContentSize(engine::Size(100, 60));
    SceneManager::getInstance()->getCurrentScene()->addChild(button);
    int taps = 0;
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&taps, button](engine::Touch* t, engine::Event*) {
        // The bounding box is in the coordinates of the button's parent, so the touch is converted
        // to those before the two are compared.
        bool inside = button->getBoundingBox().containsPoint(button->getParent()->convertToNodeSpace(t->getLocation()));
        // A hit adds 1 and a miss 0. The same value is returned, so touches outside the button are
        // not claimed.
        taps += inside;
        return inside;
    };
    engine::SceneRunner::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    frames(1);
    engine::automation::ScriptDriver::tapAt(engine::Vec2(90, 1080));
    EXPECT_EQ(taps, 1);
}

TEST_F(DesktopHostTest, ShareOpensThePostPageWithTheTextEncoded) {
    launch();
    NativeLauncher::openTweetDialog("12");
    ASSERT_EQ(DesktopHost::get()->pagesOpened().size(), 1u);
    const std::string& url = DesktopHost::get()->pagesOpened()[0];
    // Only the message is encoded. The address in front of it must stay as it is, or it would no
    // longer work as one.
    EXPECT_EQ(url, DesktopHost::get()->settings().shareUrl + desktop::urlEncode(NativeLauncher::TWEET_MESSAGE("12")));
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_EQ(url.find('\n'), std::string::npos);
    // The clipboard gets the plain message, not its encoded form.
    EXPECT_EQ(DesktopHost::get()->clipboard(), NativeLauncher::TWEET_MESSAGE("12"));
}

// レビューする and ほかのアプリ always answer: the page opens when one is set,
// otherwise a message panel says there is none.
TEST_F(DesktopHostTest, ReviewAndOtherAppsOpenTheirPageOrSaySoWhenThereIsNone) {
    struct Case {
        // An empty url stands for a page that is not set. The message is compared only in that
        // case, so the rows with a url leave it empty.
        std::string url;
        void (*call)();
        std::string message;
    } cases[] = {
        {"", &NativeLauncher::toReviewSite, "レビューのページは\nこの版には用意されていません。"},
        {"https://example.org/review", &NativeLauncher::toReviewSite, ""},
        {"", &NativeLauncher::otherApp, "ほかのアプリのページは\nこの版には用意されていません。"},
        {"https://example.org/apps", &NativeLauncher::otherApp, ""},
    };
    launch();
    for (const Case& c : cases) {
        auto* h = DesktopHost::get();
        // Both settings get the row's url, so a row does not have to say which of the two its call
        // reads.
        h->settings().reviewUrl = h->settings().otherAppsUrl = c.url;
        // The list of opened pages keeps growing over the rows, so each row compares with the
        // length just before its own call.
        const size_t opened = h->pagesOpened().size();
        c.call();
        frames(1);
        if (c.url.empty()) {
            EXPECT_EQ(h->pagesOpened().size(), opened);
            ASSERT_TRUE(h->isMessageShown());
            auto* text = dynamic_cast<engine::Label*>(engine::automation::ScriptDriver::findPath("hostMessageText"));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->getString(), c.message);
            EXPECT_TRUE(text->isVisibleInTree());
            tap("hostMessageClose");
            frames(1);
            EXPECT_FALSE(h->isMessageShown());
        } else {
            ASSERT_EQ(h->pagesOpened().size(), opened + 1);
            EXPECT_EQ(h->pagesOpened().back(), c.url);
            EXPECT_FALSE(h->isMessageShown());
        }
    }
    // Escape closes the message panel too.
    DesktopHost::get()->settings().reviewUrl.clear();
    NativeLauncher::toReviewSite();
    frames(1);
    EXPECT_TRUE(DesktopHost::handleKey("Escape"));
    EXPECT_FALSE(DesktopHost::get()->isMessageShown());
}

// Where a node is drawn, in design coordinates.
engine::Rect drawnAt(const engine::Node* node) {
    const engine::Size& s = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    const engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(s.width, s.height));
    // The two corners may come in either order, for instance in a flipped node, so the smaller
    // values give the origin: (300, 200) and (100, 500) make a rectangle at (100, 200), 200 wide
    // and 300 high. This fits nodes that are moved or scaled, not rotated ones.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// A message holding a page address that could not be opened (the share
// button's address is long and has no spaces) wraps inside its panel, which
// grows to hold it above the close button; a short one keeps the usual panel.
TEST_F(DesktopHostTest, AMessageWrapsInsideItsPanelAboveTheCloseButton) {
    launch();
    auto* h = DesktopHost::get();
    h->settings().reviewUrl.clear();
    h->settings().shareUrl = "https://example.org/intent/post?text=";
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    const engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    for (bool share : {false, true}) {
        SCOPED_TRACE(share ? "share" : "review");
        if (share) {
            // A desktop with no page opener: the address is shown instead.
            h->settings().openBrowser = true;
            // The folder does not exist, so no page opener can be found through PATH.
            setenv("PATH", (dataDir / "no-programs-here").c_str(), 1);
            NativeLauncher::openTweetDialog("12");
            // PATH belongs to the whole process, so it is restored before any check that could end
            // the test early.
            setenv("PATH", path.c_str(), 1);
            h->settings().openBrowser = false;
        } else {
            NativeLauncher::toReviewSite();
        }
        frames(1);
        ASSERT_TRUE(h->isMessageShown());
        auto* text = dynamic_cast<engine::Label*>(engine::automation::ScriptDriver::findPath("hostMessageText"));
        engine::Node* close = engine::automation::ScriptDriver::findPath("hostMessageClose");
        ASSERT_NE(text, nullptr);
        ASSERT_NE(close, nullptr);
        if (share) {
            // One short line instead of the long encoded address.
            EXPECT_EQ(text->getString(), "投稿の文章をコピーしました。\nブラウザーを開けませんでした。");
            EXPECT_EQ(text->getString().find("https"), std::string::npos);
        }
        // All three rectangles are in design coordinates with y growing upwards, so the text is
        // above the button when its lowest edge is no lower than the button's top.
        const engine::Rect words = drawnAt(text), button = drawnAt(close), panel = drawnAt(text->getParent());
        EXPECT_GE(words.getMinX(), panel.getMinX());
        EXPECT_LE(words.getMaxX(), panel.getMaxX()) << "the text stays inside the panel";
        EXPECT_LE(words.getMaxY(), panel.getMaxY());
        EXPECT_GE(words.getMinY(), button.getMaxY()) << "the text stands above the close button";
        EXPECT_GE(panel.getMinY(), 0);
        EXPECT_LE(panel.getMaxY(), win.height) << "the panel is on the screen";
        // 300 is the least height for both messages; a longer text may only make the panel taller.
        EXPECT_GE(panel.size.height, 300);
        tap("hostMessageClose");
        frames(1);
        EXPECT_FALSE(h->isMessageShown());
    }
}

// Children of this process that have ended and were never waited for.
int defunctChildren() {
    int n = 0;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        // Entries of /proc that are not processes have no such file, and a process may end between
        // the listing and the reading. Both are passed over.
        if (!std::getline(stat, line)) continue;
        // pid (name) state ppid ...: the name may hold blanks, so read after its ")".
        const size_t close = line.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(line.substr(close + 1));
        char state = 0;
        long ppid = 0;
        // For "412 (xdg-open) Z 100 ..." the rest is " Z 100 ...", which gives the state Z and the
        // parent 100; reading with >> skips the blanks.
        rest >> state >> ppid;
        // Z marks a process that has ended but was not waited for. Comparing the parent leaves out
        // those of other programs.
        if (ppid == ::getpid() && state == 'Z') ++n;
    }
    return n;
}

// The share copies its text and says so; the page opener is waited for, and
// when it finds no browser the player is told in one short line.
TEST_F(DesktopHostTest, ShareSaysTheTextIsCopiedAndLeavesNoDefunctOpener) {
    launch();
    auto* h = DesktopHost::get();
    h->settings().shareUrl = "https://example.org/intent/post?text=";
    h->settings().openBrowser = true;
    const fs::path bin = dataDir / "bin";
    fs::create_directories(bin);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    for (int exitStatus : {0, 3}) {
        SCOPED_TRACE(exitStatus);
        // A page opener that ends at once, as one with or without a browser does.
        writeFile(bin / "xdg-open", "#!/bin/sh\nexit " + std::to_string(exitStatus) + "\n");
        // The script must be executable, or the search through PATH would pass it over.
        fs::permissions(bin / "xdg-open", fs::perms::owner_all);
        // The test's folder comes first, so its xdg-open is found before one installed on the
        // machine.
        setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
        NativeLauncher::openTweetDialog("12");
        setenv("PATH", path.c_str(), 1);
        EXPECT_EQ(h->clipboard(), NativeLauncher::TWEET_MESSAGE("12"));
        if (exitStatus == 0) {
            // (A failing opener may have ended already: its message then replaces the toast.)
            auto* notice = dynamic_cast<engine::Label*>(engine::automation::ScriptDriver::findPath("hostNoticeText"));
            ASSERT_NE(notice, nullptr);
            EXPECT_EQ(notice->getString(), "投稿の文章をコピーしました");
            const engine::Rect words = drawnAt(notice), toast = drawnAt(notice->getParent());
            EXPECT_GE(words.getMinX(), toast.getMinX());
            EXPECT_LE(words.getMaxX(), toast.getMaxX()) << "the toast holds its text";
        }
        // Frames go by until the opener has ended and been waited for.
        for (int i = 0; i < 500 && h->openersRunning() > 0; ++i) {
            ::usleep(10000);
            // The opener is a real process and needs real time, while the host follows it up as
            // frames run, so each turn does both. 500 turns of 10 ms give it about 5 seconds
            // before the check below fails.
            frames(1);
        }
        EXPECT_EQ(h->openersRunning(), 0u);
        EXPECT_EQ(defunctChildren(), 0);
        // A status other than 0 counts as no browser and brings up the message; 0 leaves only the
        // toast.
        EXPECT_EQ(h->isMessageShown(), exitStatus != 0);
        if (exitStatus != 0) {
            auto* text = dynamic_cast<engine::Label*>(engine::automation::ScriptDriver::findPath("hostMessageText"));
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->getString(), "投稿の文章をコピーしました。\nブラウザーを開けませんでした。");
            h->closeMessage();
        }
        // Lets the toast of this round go, so that the next round starts without one.
        seconds(2);
    }
}

// F2/F3 and F4/F5 step the player's music and effects levels, F12 mutes;
// the choice reaches the mixer and is kept in the data folder.
TEST_F(DesktopHostTest, SoundKeysChangeTheLevelsAndAreRemembered) {
    launch();
    struct Step {
        // Each row holds a key and the whole state expected after it, and builds on the rows
        // before, so the order cannot be changed freely.
        const char* key;
        float music, effects;
        bool muted;
        const char* notice;
    } steps[] = {
        {"F2", 0.9f, 1, false, "音楽 90%"},     {"F2", 0.8f, 1, false, "音楽 80%"},
        {"F3", 0.9f, 1, false, "音楽 90%"},     {"F5", 0.9f, 1, false, "効果音 100%"},
        {"F4", 0.9f, 0.9f, false, "効果音 90%"}, {"F12", 0.9f, 0.9f, true, "消音 オン"},
        {"F3", 1, 0.9f, true, "音楽 100%（消音中）"},
    };
    // From full levels, F2 twice takes the music to 0.9 and 0.8 and F3 brings it back to 0.9. F5
    // leaves the effects at 100%, as they are at the top already, and F4 lowers them to 0.9. F12
    // mutes without touching either level, and a level can still be changed while muted.
    for (const Step& s : steps) {
        EXPECT_TRUE(DesktopHost::handleKey(s.key)) << s.key;
        auto levels = engine::AudioEngine::getInstance()->getPlayerLevels();
        // Compared as nearly equal floats, since steps of a tenth have no exact binary value.
        EXPECT_FLOAT_EQ(levels.music, s.music) << s.key;
        EXPECT_FLOAT_EQ(levels.effects, s.effects) << s.key;
        EXPECT_EQ(levels.muted, s.muted) << s.key;
        auto* notice = dynamic_cast<engine::Label*>(engine::automation::ScriptDriver::findPath("hostNoticeText"));
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getString(), s.notice);
    }
    EXPECT_FALSE(DesktopHost::handleKey("F7")) << "the edit box's katakana key is left to it";
    seconds(1.5);
    EXPECT_EQ(engine::automation::ScriptDriver::findPath("hostNoticeText"), nullptr) << "the notice goes by itself";
    // A new start reads the levels back, and the game's own volume stays the platform's.
    restart();
    // The host is installed before the launch, as in SetUp. The values checked below are those
    // left by the last row: music 1, effects 0.9, muted.
    DesktopHost::install(true);
    launch();
    auto* audio = engine::AudioEngine::getInstance();
    EXPECT_FLOAT_EQ(audio->getPlayerLevels().music, 1.0f);
    EXPECT_FLOAT_EQ(audio->getPlayerLevels().effects, 0.9f);
    EXPECT_TRUE(audio->getPlayerLevels().muted);
    // The game's own volume is apart from the player's levels: it reads 0.4 although the player's
    // music level is 1 and the sound is muted.
    EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), 0.4f);
}

TEST_F(DesktopHostTest, RemindersAreKeptInTheDataFolderUntilCancelled) {
    saveGame(0, 0, true);
    launch();
    EXPECT_FALSE(DesktopHost::get()->pendingReminder());
    // Going to the background is what sets the reminder; there was none while the game was in
    // front.
    app->applicationDidEnterBackground();
    auto pending = DesktopHost::get()->pendingReminder();
    // Must stop the test on failure, because the lines below read through the value.
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->id, 1);
    // One day, 24 × 3600 seconds.
    EXPECT_EQ(pending->delaySeconds, 86400);
    // Nothing is solved in this save, so the reminder carries a hint for the first riddle.
    EXPECT_EQ(pending->text, "No.1 のヒント\n一つ目1");
    EXPECT_TRUE(fs::exists(dataDir / "reminders.json"));
    // Coming back to the game cancels the reminder, so a player who has returned is not reminded.
    app->applicationWillEnterForeground();
    EXPECT_FALSE(DesktopHost::get()->pendingReminder());
}

}  // namespace
}  // namespace frametest
