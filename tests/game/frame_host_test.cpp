// What passes between the game and its host: the calls, the texts, the
// host's reports, and the ad odds.

#include "Scene/FrameLayer.h"
#include "Scene/SentenceScene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame_support.h"

namespace frametest {
namespace {

// HostTest adds nothing to the shared fixture. Its tests use two routes for a host report:
// executeCpp, whose effect is checked straight after the call, and postToGame, whose effect
// appears only once a frame has run.
class HostTest : public FrameTest {};

// Searches direct children only and returns the first FrameLayer in child order, or null when the
// screen has none, so callers assert on the result before using it.
FrameLayer* frameOn(engine::Node* screen) {
    for (engine::Node* child : screen->getChildren())
        if (auto* f = dynamic_cast<FrameLayer*>(child)) return f;
    return nullptr;
}

// The text is compared with a literal first and the bridge argument with TWEET_MESSAGE afterwards.
// Together the two checks tie what the host receives to the exact characters, line breaks
// included.
TEST_F(HostTest, ShareTextIsExact) {
    EXPECT_EQ(NativeLauncher::TWEET_MESSAGE("12"),
              "アプリ : Cobblewick\nNo.12が解けない‥。\n誰かわかる人いる？");
    launch();
    NativeLauncher::openTweetDialog("12");
    const HostCall* call = host.last("openTweetDialog");
    ASSERT_NE(call, nullptr);
    // Both steps throw rather than return a wrong value: at(0) if the call carried no argument,
    // std::get if the argument is not a string.
    EXPECT_EQ(std::get<std::string>(call->args.at(0)), NativeLauncher::TWEET_MESSAGE("12"));
}

TEST_F(HostTest, CallsUseTheMethodNamesOfTheHost) {
    launch();
    // Drops whatever calls launch() recorded, because the comparison below expects exactly the six
    // made here.
    host.calls.clear();
    ModuleManager* ads = ModuleManager::getInstance();
    ads->showBanner();
    ads->hideBanner();
    ads->showHeader();
    ads->hideHeader();
    NativeLauncher::toReviewSite();
    NativeLauncher::showMovie();
    std::vector<std::string> names;
    for (const auto& c : host.calls) names.push_back(c.method);
    // Comparing whole vectors checks the order and the number of calls as well as their names, so
    // a call sent twice also fails.
    EXPECT_EQ(names, (std::vector<std::string>{"showFooterBanner", "hideFooterBanner", "showHeaderBanner",
                                               "hideHeaderBanner", "toReviewSite", "showMovie"}));
}

TEST_F(HostTest, AMissingHostMethodIsSkipped) {
    launch();
    // The host is removed only after launch(), so the game is already running when its calls stop
    // finding a method.
    engine::HostBridge::getInstance().unregisterAll();
    NativeLauncher::push();  // no host: nothing happens, no crash
    NativeLauncher::showMovie();
    EXPECT_TRUE(logged("host: no method cobblewick/host/GameActivity.showMovie()V"));
}

TEST_F(HostTest, IncentiveOutsideTheStoryGivesCoinsAndSaysSo) {
    saveGame(0, 0, true);
    launch();
    engine::Settings::getInstance()->setIntegerForKey("coins", 50);
    // The request has to come first: an "incentive" that no showMovie() asked for gives no coins
    // and opens no message.
    NativeLauncher::showMovie();
    NativeLauncher::executeCpp("incentive");
    int coins = engine::Settings::getInstance()->getIntegerForKey("coins");
    // The reward is drawn at random from 200 to 419, so from 50 coins the total lands between 250
    // and 469. The message is then checked against the amount really given: a total of 300 must
    // announce 250.
    EXPECT_GE(coins, 50 + 200);
    EXPECT_LE(coins, 50 + 419);
    FrameLayer* frame = frameOn(SceneManager::getInstance()->getCurrentScene());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getType(), FrameLayer::FrameType::YES_ONLY);
    ASSERT_NE(frame->getText(), nullptr);
    EXPECT_EQ(frame->getText()->getString(), FrameLayer::Messages::GET_COINS(std::to_string(coins - 50)));
}

TEST_F(HostTest, IncentiveOnTheStoryScreenRevealsLettersNotCoins) {
    saveGame(0, 0, true);
    launch();
    engine::Settings::getInstance()->setIntegerForKey("coins", 50);
    // The screen is changed before the video is asked for, and what the reward becomes depends on
    // the screen that is current when the report arrives.
    SceneManager::getInstance()->sceneWithFade(SceneManager::SENTENCE);
    // Also during the fade into the story screen.
    frames(10);
    NativeLauncher::showMovie();
    NativeLauncher::executeCpp("incentive");
    // The total must still be exactly 50. The reward took the form of the keyword message checked
    // below, not of coins as well.
    EXPECT_EQ(engine::Settings::getInstance()->getIntegerForKey("coins"), 50);
    Lumo::Scene* story = SceneManager::getInstance()->getCurrentScene();
    FrameLayer* frame = frameOn(story);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getText()->getString(), FrameLayer::Messages::KEYWORD("あ", "け", 0, true));
    EXPECT_EQ(frame->getLocalZOrder(), 200);
}

TEST_F(HostTest, FrameShowsTheMovieFailedMessageOnTheCurrentScreen) {
    launch();
    NativeLauncher::showMovie();
    // postToGame only queues the report. The frame is therefore absent on the next line and
    // appears after frames(1), unlike with executeCpp, which acts within the call.
    engine::HostBridge::getInstance().postToGame("frame");
    EXPECT_EQ(frameOn(SceneManager::getInstance()->getCurrentScene()), nullptr) << "reports wait for the next frame";
    frames(1);
    FrameLayer* frame = frameOn(SceneManager::getInstance()->getCurrentScene());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getText()->getString(), FrameLayer::Messages::MOVIE_FAILED);
    // The declining button exists even in a message that does not offer it. It is hidden, not left
    // out, so getNo() can be used for this kind too.
    ASSERT_NE(frame->getNo(), nullptr);
    EXPECT_FALSE(frame->getNo()->isVisible());
    EXPECT_TRUE(frame->getYes()->isVisible());
}

// Commands are matched exactly: the empty text, a capital letter, a trailing space and a trailing
// line break must each leave the screen's children as they were.
TEST_F(HostTest, OtherCommandsDoNothing) {
    launch();
    size_t children = SceneManager::getInstance()->getCurrentScene()->getChildrenCount();
    for (const char* c : {"", "Incentive", "frame ", "incentive\n"}) NativeLauncher::executeCpp(c);
    EXPECT_EQ(SceneManager::getInstance()->getCurrentScene()->getChildrenCount(), children);
}

// Counts direct children only. The comparison yields a bool, which adds 1 for a FrameLayer and 0
// for any other node.
int countFrames(engine::Node* screen) {
    int n = 0;
    for (engine::Node* child : screen->getChildren()) n += dynamic_cast<FrameLayer*>(child) != nullptr;
    return n;
}

// Before: every report stacked another message, and every "incentive" paid,
// whether the game had asked for a video or not.
TEST_F(HostTest, AReportPaysOnlyForAVideoTheGameAskedForAndOnlyOnce) {
    saveGame(0, 0, true);
    launch();
    auto* settings = engine::Settings::getInstance();
    settings->setIntegerForKey("coins", 953);
    Lumo::Scene* screen = SceneManager::getInstance()->getCurrentScene();
    // Ten pairs of reports arrive with no request waiting, so neither the coins nor the screen may
    // change.
    for (int i = 0; i < 10; ++i) {
        NativeLauncher::executeCpp("incentive");
        NativeLauncher::executeCpp("frame");
    }
    EXPECT_EQ(settings->getIntegerForKey("coins"), 953);
    EXPECT_EQ(countFrames(screen), 0);
    EXPECT_TRUE(logged("executeCpp: \"incentive\" reports a video the game did not ask for; nothing is given"));

    NativeLauncher::showMovie();
    // The first report uses up the single request. The other nine find none waiting, which leaves
    // one reward and one message.
    for (int i = 0; i < 10; ++i) NativeLauncher::executeCpp("incentive");
    const int reward = settings->getIntegerForKey("coins") - 953;
    EXPECT_GE(reward, 200);
    EXPECT_LE(reward, 419);
    EXPECT_EQ(countFrames(screen), 1);

    NativeLauncher::showMovie();
    // All fifty reports are delivered in the one frame that follows, yet only one request is
    // waiting, so one failure message joins the coin message still open from before.
    for (int i = 0; i < 50; ++i) engine::HostBridge::getInstance().postToGame("frame");
    frames(1);
    EXPECT_EQ(countFrames(screen), 2) << "the coin message and one movie-failed message";
    EXPECT_EQ(settings->getIntegerForKey("coins"), 953 + reward);
}

// Before: the requests shared one waiting flag, so of two videos asked for
// before the first report came, the second was watched and not paid.
TEST_F(HostTest, EveryVideoAskedForIsPaidOnceWhateverTheOrderOfTheReports) {
    // Each report uses up one request, whether it pays or not. With three asked for, "frame" takes
    // one without paying and the two "incentive" reports pay for the rest. With two asked for, a
    // third "incentive" finds nothing left.
    struct Case {
        int asked;
        std::vector<std::string> reports;
        int paid;
    } cases[] = {
        {2, {"incentive", "incentive"}, 2},
        {2, {"incentive", "incentive", "incentive"}, 2},
        {3, {"frame", "incentive", "incentive"}, 2},
        {1, {"incentive", "incentive"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        saveGame(0, 0, true);
        launch();
        ProgressManager* progress = ProgressManager::getInstance();
        progress->saveTotalCoin(1000);
        for (int i = 0; i < c.asked; ++i) NativeLauncher::showMovie();
        EXPECT_EQ(NativeLauncher::moviesAwaited(), c.asked);
        for (const std::string& report : c.reports) NativeLauncher::executeCpp(report);
        const int gained = progress->getTotalCoin() - 1000;
        // The bounds grow with the number of rewards: two paid videos give between 400 and 838
        // coins.
        EXPECT_GE(gained, 200 * c.paid);
        EXPECT_LE(gained, 419 * c.paid);
        // The count of waiting requests stops at zero: two requests and three reports leave 0, not
        // -1.
        EXPECT_EQ(NativeLauncher::moviesAwaited(), std::max(0, c.asked - static_cast<int>(c.reports.size())));
        // Each case needs a fresh game. Tearing down before setting up also leaves the fixture set
        // up after the last case, so the test framework's own TearDown has something to undo.
        TearDown();
        SetUp();
    }
}

// Before: coins and give-ups near the int range overflowed in the sums of
// rewards and give-ups; negative and fractional counts were taken as they were.
TEST_F(HostTest, StoredCountsOutsideTheirBoundsReadAsTheNearestBound) {
    const int top = ProgressManager::MAX_COINS;
    // The stored text goes into the settings file as raw JSON, under both keys, so one row tests
    // both bounds. 12.5 reads as 12 coins but as a failed count of 10, the bound nearest to it.
    struct Case {
        const char* stored;
        int coins;
        int failedCount;
    } cases[] = {
        {"2147483647", top, ProgressManager::MAX_FAILED_COUNT},
        {"-2147483648", 0, 0},
        {"-5", 0, 0},
        {"12.5", 12, 10},
        {"1e30", top, ProgressManager::MAX_FAILED_COUNT},
        {"\"lots\"", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        restart();
        logLines.clear();
        saveGame(0, 0, true);
        // Written after saveGame() and before launch(), so these are the values the started game
        // finds.
        writeFile(dataDir / "settings.json",
                  std::string("{\"coins\": ") + c.stored + ", \"failedCount\": " + c.stored + "}");
        launch();
        ProgressManager* progress = ProgressManager::getInstance();
        EXPECT_EQ(progress->getTotalCoin(), c.coins);
        EXPECT_EQ(progress->getFailedCount(), c.failedCount);
        NativeLauncher::showMovie();
        NativeLauncher::executeCpp("incentive");
        // The reward is capped as well: from 12 coins the total ends between 212 and 431, while
        // from the top both limits equal the top and the total must not move.
        EXPECT_GE(progress->getTotalCoin(), std::min(c.coins + 200, top));
        EXPECT_LE(progress->getTotalCoin(), std::min(c.coins + 419, top));
        // Saving is bounded like reading: from a failed count of 0 this stores -1, which must read
        // back as 0.
        progress->saveFailedCount(progress->getFailedCount() - 1);
        EXPECT_EQ(progress->getFailedCount(), std::max(c.failedCount - 1, 0));
    }
}

TEST_F(HostTest, InterstitialOddsAreOneInN) {
    launch();
    host.calls.clear();
    const int draws = 3000;
    for (int i = 0; i < draws; ++i) ModuleManager::getInstance()->showInterstitial(3);
    int shown = host.count("showIntersAd");
    // One in three, within about four standard deviations (sd ~ 26).
    EXPECT_GT(shown, 900);
    EXPECT_LT(shown, 1100);
    host.calls.clear();
    // With odds of one in one each draw must win, so the count is exact and needs no margin.
    for (int i = 0; i < 50; ++i) ModuleManager::getInstance()->showInterstitial(1);
    EXPECT_EQ(host.count("showIntersAd"), 50);
}

TEST_F(HostTest, AdSettingsComeFromTheSettingsFile) {
    writeFile(dataDir / "res" / "AdSettings.json",
              R"({"android": {"bannerApiKey": "a-key", "popupSpotId": "123456"}, "ios": {"bannerApiKey": 5}})");
    // The root ends in a slash and is set before the ad manager is fetched, so that
    // res/AdSettings.json is looked up in the test's own folder.
    engine::FileUtils::getInstance()->setResourceRoot(dataDir.string() + "/");
    // Chosen before the manager is fetched. The key and spot id read below through the manager's
    // pointers are those of the "android" block.
    NativeLauncher::setAndroid(true);
    ModuleManager* ads = ModuleManager::getInstance();
    EXPECT_EQ(*ads->bannerApiKey, "a-key");
    EXPECT_EQ(*ads->popupSpotId, "123456");
    EXPECT_EQ(ModuleManager::IOS_BANNER_APIKEY, "") << "a wrong type is ignored";
}

}  // namespace
}  // namespace frametest
