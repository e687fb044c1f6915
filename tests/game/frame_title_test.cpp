// The title screen: play leads to the story before play has begun and to the
// main screen after; share asks for the maker's other apps; Android layout.

#include "Common/Constants.h"
#include "Scene/TitleScene.h"
#include "engine/2d/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "frame_support.h"

namespace frametest {
namespace {

using engine::automation::ScriptDriver;

// Taps the title's buttons by node name and reads the outcome from SceneManager, the recorded host
// calls and the nodes' positions. saveGame must come before launch, since its opening flag is what
// decides where the play button leads.
class TitleTest : public FrameTest {
protected:
    // Gives null both when no node has the path and when the node is not a Button.
    engine::ui::Button* button(const std::string& name) {
        return dynamic_cast<engine::ui::Button*>(ScriptDriver::findPath(name));
    }
};

TEST_F(TitleTest, PlayLeadsToTheStoryOnANewGame) {
    saveGame(0, 0, false);
    launch();
    tap("play");
    // The scene type changes with the tap itself; 1.5 seconds later the fade is over and the type
    // must still be the same.
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::SENTENCE);
    seconds(1.5);
    EXPECT_FALSE(engine::SceneRunner::getInstance()->isTransitioning());
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::SENTENCE);
}

TEST_F(TitleTest, PlayLeadsToTheMainScreenOncePlayHasBegun) {
    saveGame(0, 0, true);
    launch();
    tap("play");
    seconds(1.5);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::MAIN);
}

TEST_F(TitleTest, OnlyAnEndedTouchActs) {
    saveGame(0, 0, false);
    launch();
    engine::ui::Button* play = button("play");
    ASSERT_NE(play, nullptr);
    engine::Vec2 at = ScriptDriver::worldCentre(play);
    auto* d = engine::SceneRunner::getInstance()->getEventDispatcher();
    // Two unfinished presses: the first is cancelled over the button, the second starts on it but
    // is dragged to y = 5 before release.
    d->dispatchTouchBegan(0, at);
    d->dispatchTouchCancelled(0, at);
    d->dispatchTouchBegan(0, at);
    d->dispatchTouchMoved(0, engine::Vec2(at.x, 5));
    d->dispatchTouchEnded(0, engine::Vec2(at.x, 5));  // ended off the button
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::TITLE);
}

TEST_F(TitleTest, ShareAsksForTheMakersOtherApps) {
    launch();
    host.calls.clear();
    tap("share");
    EXPECT_EQ(host.count("otherApp"), 1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::TITLE);
}

TEST_F(TitleTest, OnAndroidTheButtonsSitHigherAndTheArtworkChanges) {
    // Where the layout itself puts them.
    engine::FileUtils::getInstance()->addSearchPath("res/TitleScene");
    // Loaded alone, without the changes made at launch, so the heights to compare with come from
    // the layout and need not be written here.
    engine::RefPtr<engine::Node> layout(engine::ui::LayoutLoader::createNode(Constants::TitleScene::NAME));
    auto* layoutPlay = engine::ui::seekByName(layout.get(), "play");
    auto* layoutShare = engine::ui::seekByName(layout.get(), "share");
    ASSERT_NE(layoutPlay, nullptr);
    ASSERT_NE(layoutShare, nullptr);
    float playY = layoutPlay->getPositionY(), shareY = layoutShare->getPositionY();
    // Drops the search path added above so that launch starts from its own list; the new instance
    // has lost the writable path, which is set again.
    engine::FileUtils::destroyInstance();
    engine::FileUtils::getInstance()->setWritablePath(dataDir.string());

    launch(true);
    EXPECT_FLOAT_EQ(button("play")->getPositionY(), playY + 70);
    EXPECT_FLOAT_EQ(button("share")->getPositionY(), shareY + 70);
    auto* title = dynamic_cast<engine::Sprite*>(ScriptDriver::findPath("title"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->getTexture(), nullptr);
    EXPECT_NE(title->getTexture()->getPath().find("AndroidTitle.jpg"), std::string::npos);

    // A second launch on the same data shows that without the Android flag the play button is back
    // at the layout's height.
    restart();
    launch(false);
    EXPECT_FLOAT_EQ(button("play")->getPositionY(), playY);
}

}  // namespace
}  // namespace frametest
