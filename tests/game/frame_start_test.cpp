// The application's start, background and foreground sequences.

#include "Common/Constants.h"
#include "Scene/TitleScene.h"
#include "frame_support.h"

namespace frametest {
namespace {

// Each test launches the game and drives AppDelegate into the state it wants, then judges the
// result from host.calls, logLines, the saved files and the game's singletons. Order is part of
// what is checked, so the position of a call or log line matters as well as its presence. Tests
// that loop over cases call restart() before launch(), because the singletons would otherwise
// carry one case's state into the next.
class StartTest : public FrameTest {};

TEST_F(StartTest, LogsTheFifteenSearchPathsInOrderAndAppendsThem) {
    launch();
    const auto& list = Constants::SearchPath::LIST;
    ASSERT_EQ(list.size(), 15u);
    auto first = std::find(logLines.begin(), logLines.end(), list[0]);
    ASSERT_NE(first, logLines.end());
    // Keeps the walk below inside logLines: the loop reads list.size() lines from first onwards,
    // so the paths must follow one another in an unbroken run.
    ASSERT_GE(static_cast<size_t>(logLines.end() - first), list.size());
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(*(first + static_cast<long>(i)), list[i]) << i;
    // "res/SentenceScene" twice changes no look-up: one folder each, in order.
    const auto& paths = engine::FileUtils::getInstance()->getSearchPaths();
    EXPECT_EQ(paths.front(), engine::FileUtils::getInstance()->getResourceRoot() + "res/");
    EXPECT_EQ(paths.back(), engine::FileUtils::getInstance()->getResourceRoot() + "res/Sound/");
}

TEST_F(StartTest, RunsTheTitleWithoutAFadeAndCancelsTheReminder) {
    launch();
    auto* runner = engine::SceneRunner::getInstance();
    EXPECT_FALSE(runner->isTransitioning());
    ASSERT_NE(runner->getRunningScene(), nullptr);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::TITLE);
    EXPECT_NE(dynamic_cast<TitleScene*>(SceneManager::getInstance()->getCurrentScene()), nullptr);
    EXPECT_DOUBLE_EQ(runner->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_EQ(runner->getWinSize(), engine::Size(640, 1136));
    // The ad manager prepares the video before anything else reaches the host;
    // the reminder is cancelled last.
    ASSERT_FALSE(host.calls.empty());
    EXPECT_EQ(host.calls.front().method, "setupMovie");
    EXPECT_EQ(host.calls.back().method, "deletePush");
    EXPECT_EQ(std::get<int>(host.calls.back().args.at(0)), 1);
}

TEST_F(StartTest, MusicVolumeDependsOnTheHost) {
    struct Case {
        bool android;
        float music, effects;
    } cases[] = {{false, 0.4f, 0.8f}, {true, 0.6f, 1.0f}};
    for (const auto& c : cases) {
        restart();
        launch(c.android);
        auto* audio = engine::AudioEngine::getInstance();
        EXPECT_FLOAT_EQ(audio->getBackgroundMusicVolume(), c.music) << c.android;
        EXPECT_FLOAT_EQ(audio->getEffectsVolume(), c.effects) << c.android;
    }
}

TEST_F(StartTest, BackgroundStopsFramesSavesEveryTableAndHandsOverTheReminder) {
    saveGame(0, 0, true);
    launch();
    // saveGame wrote row 5 with a final 0, so the 1 looked for below shows that this answer
    // reached the disk.
    ProgressManager::getInstance()->getIssue("5")->correct();
    host.calls.clear();
    app->applicationDidEnterBackground();
    EXPECT_FALSE(engine::SceneRunner::getInstance()->isAnimating());
    std::ifstream in(dataDir / "Issue.csv", std::ios::binary);
    std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The match runs over the whole row from its line break, which ties the flag to id 5.
    EXPECT_NE(saved.find("\n5,issue001.png,答5,あ,解説5,1"), std::string::npos);
    ASSERT_EQ(host.count("push"), 1);
    const HostCall* push = host.last("push");
    EXPECT_EQ(std::get<int>(push->args.at(1)), 86400);
    EXPECT_EQ(std::get<int>(push->args.at(2)), 1);
}

TEST_F(StartTest, ReminderTextFollowsProgress) {
    // With 41 solved, the first open riddle is 42, and the text takes the part of its hint before
    // the bar. With 108 solved and 11 keywords no open riddle is left to hint at, so the player is
    // told to ask others. Twelve keywords decide the last case, although just 3 riddles are
    // solved.
    struct Case {
        int solved, keywordsFound;
        std::string text;
    } cases[] = {
        {0, 0, "No.1 のヒント\n一つ目1"},
        {41, 4, "No.42 のヒント\n一つ目42"},
        {108, 11, "問題がわからないときは\nシェアして誰かに聞いてみよう！"},
        {3, 12, "クリアおめでとうございます！\nその他のシリーズも遊んでみてください！"},
    };
    for (const auto& c : cases) {
        restart();
        saveGame(c.solved, c.keywordsFound, true);
        launch();
        app->applicationDidEnterBackground();
        const HostCall* push = host.last("push");
        ASSERT_NE(push, nullptr);
        EXPECT_EQ(std::get<std::string>(push->args.at(0)), c.text) << c.solved << " solved";
    }
}

TEST_F(StartTest, ForegroundRestartsFramesShowsAnAdOnTheDesktopOnlyAndCancelsTheReminder) {
    for (bool android : {false, true}) {
        restart();
        launch(android);
        app->applicationDidEnterBackground();
        // Drops the calls made by launching and by entering the background, so the ad count and
        // the final deletePush belong to the return alone.
        host.calls.clear();
        app->applicationWillEnterForeground();
        EXPECT_TRUE(engine::SceneRunner::getInstance()->isAnimating());
        EXPECT_EQ(host.count("showIntersAd"), android ? 0 : 1) << android;
        ASSERT_FALSE(host.calls.empty());
        EXPECT_EQ(host.calls.back().method, "deletePush");
    }
}

}  // namespace
}  // namespace frametest
