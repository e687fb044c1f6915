// The desktop host's stand-ins: the reward video, banners, the full-screen
// ad, sharing and reminders.

#include "../game/frame_support.h"
#include "host/desktop/DesktopHost.h"
#include "engine/2d/Label.h"

namespace frametest {
namespace {

using desktop::DesktopHost;

class DesktopHostTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        engine::HostBridge::getInstance().unregisterAll();  // the real desktop host instead of the recorder
        DesktopHost::install(true);
    }
    void TearDown() override {
        DesktopHost::uninstall();
        FrameTest::TearDown();
    }
    static int coins() { return engine::Settings::getInstance()->getIntegerForKey("coins"); }
};

TEST_F(DesktopHostTest, TheRewardVideoCountsDownThenReportsIncentive) {
    saveGame(0, 0, true);
    launch();
    engine::Settings::getInstance()->setIntegerForKey("coins", 0);
    NativeLauncher::showMovie();
    EXPECT_TRUE(DesktopHost::get()->isVideoPlaying());
    auto* countdown = dynamic_cast<engine::Label*>(engine::automation::ScriptDriver::findPath("hostRewardVideoCountdown"));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), "あと 3 秒");
    seconds(1.5);
    EXPECT_EQ(countdown->getString(), "あと 2 秒");
    host.calls.clear();
    tap("share");  // the game beneath the video gets no touches
    EXPECT_EQ(coins(), 0);
    seconds(1.5);
    EXPECT_FALSE(DesktopHost::get()->isVideoPlaying());
    frames(1);  // the report reaches the game at the start of the next frame
    EXPECT_GE(coins(), 200);
    EXPECT_LE(coins(), 419);
}

TEST_F(DesktopHostTest, WithNoVideoTheHostReportsFrame) {
    launch();
    DesktopHost::get()->settings().rewardVideoAvailable = false;
    NativeLauncher::showMovie();
    EXPECT_FALSE(DesktopHost::get()->isVideoPlaying());
    frames(1);
    bool shown = false;
    for (engine::Node* c : SceneManager::getInstance()->getCurrentScene()->getChildren())
        shown = shown || std::string(c->kindName()) == "FrameLayer";
    EXPECT_TRUE(shown);
}

TEST_F(DesktopHostTest, TheFullScreenAdClosesWithItsButtonOrEscape) {
    launch();
    NativeLauncher::showIntersAd();
    ASSERT_TRUE(DesktopHost::get()->isInterstitialShown());
    engine::Node* close = engine::automation::ScriptDriver::findPath("hostInterstitialClose");
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->isVisible()) << "the close button comes after a short moment";
    seconds(1.5);
    EXPECT_TRUE(close->isVisible());
    tap("hostInterstitialClose");
    frames(1);
    EXPECT_FALSE(DesktopHost::get()->isInterstitialShown());

    NativeLauncher::showIntersAd();
    EXPECT_TRUE(DesktopHost::handleKey("Escape"));
    EXPECT_FALSE(DesktopHost::get()->isInterstitialShown());
    EXPECT_FALSE(DesktopHost::handleKey("Escape")) << "nothing left to close";
}

TEST_F(DesktopHostTest, BannersFollowTheGameAcrossScreens) {
    saveGame(0, 0, true);
    launch();
    ModuleManager::getInstance()->showBanner();
    EXPECT_TRUE(DesktopHost::get()->isFooterShown());
    SceneManager::getInstance()->sceneWithFade(SceneManager::MAIN);
    seconds(1.2);
    engine::Node* strip = engine::automation::ScriptDriver::findPath("hostFooterBanner");
    ASSERT_NE(strip, nullptr) << "the strip moved to the new screen";
    EXPECT_EQ(strip->getParent(), engine::SceneRunner::getInstance()->getRunningScene());
    ModuleManager::getInstance()->hideBanner();
    EXPECT_FALSE(DesktopHost::get()->isFooterShown());
    EXPECT_EQ(engine::automation::ScriptDriver::findPath("hostFooterBanner"), nullptr);
}

TEST_F(DesktopHostTest, BannerPlaceholdersLetTapsThroughToTheGame) {
    launch();
    ModuleManager::getInstance()->showHeader();
    ASSERT_NE(engine::automation::ScriptDriver::findPath("hostHeaderBanner"), nullptr);
    // A button of the game right under the top strip.
    engine::Node* button = engine::Node::create();
    button->setPosition(engine::Vec2(40, 1050));
    button->setContentSize(engine::Size(100, 60));
    SceneManager::getInstance()->getCurrentScene()->addChild(button);
    int taps = 0;
    auto* listener = engine::TouchListener::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&taps, button](engine::Touch* t, engine::Event*) {
        bool inside = button->getBoundingBox().containsPoint(button->getParent()->convertToNodeSpace(t->getLocation()));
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
    EXPECT_EQ(url, DesktopHost::get()->settings().shareUrl + desktop::urlEncode(NativeLauncher::TWEET_MESSAGE("12")));
    EXPECT_EQ(url.find(' '), std::string::npos);
    EXPECT_EQ(url.find('\n'), std::string::npos);
    EXPECT_EQ(DesktopHost::get()->clipboard(), NativeLauncher::TWEET_MESSAGE("12"));
}

TEST_F(DesktopHostTest, RemindersAreKeptInTheDataFolderUntilCancelled) {
    saveGame(0, 0, true);
    launch();
    EXPECT_FALSE(DesktopHost::get()->pendingReminder());
    app->applicationDidEnterBackground();
    auto pending = DesktopHost::get()->pendingReminder();
    ASSERT_TRUE(pending);
    EXPECT_EQ(pending->id, 1);
    EXPECT_EQ(pending->delaySeconds, 86400);
    EXPECT_EQ(pending->text, "No.1 のヒント\n一つ目1");
    EXPECT_TRUE(fs::exists(dataDir / "reminders.json"));
    app->applicationWillEnterForeground();
    EXPECT_FALSE(DesktopHost::get()->pendingReminder());
}

}  // namespace
}  // namespace frametest
