// The desktop host's stand-in native advertisement kit and the script
// command that places a panel on the answer tab.

#include "../game/frame_support.h"
#include "Native/NativeScene.h"
#include "Scene/AnswerLayer.h"
#include "Scene/MainScene.h"
#include "engine/2d/Label.h"
#include "engine/2d/Sprite.h"
#include "engine/render/Texture.h"
#include "host/desktop/DesktopHost.h"
#include "host/desktop/GameScript.h"

namespace frametest {
namespace {

using desktop::DesktopHost;
using desktop::DesktopNativeAdKit;
using engine::automation::ScriptDriver;

// Runs the desktop host's native advertisement kit inside a real game and checks when a panel is
// filled, what a tap on it does and how a request is withdrawn. SetUp puts the real host in the
// recorder's place and gives the script driver the game's commands; placePanel then brings up the
// main screen, runs native-ad and leaves the new panel in `panel`. From there the tests move the
// game clock with seconds() and frames() and look at the panel's text, the kit's pending count or
// the pages opened. `answer` and `panel` point into the running scene, so each placePanel needs a
// fresh fixture.
class DesktopNativeAdTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        engine::HostBridge::getInstance().unregisterAll();  // the real desktop host instead of the recorder
        DesktopHost::install(true);
        desktop::registerGameCommands(driver);
    }
    void TearDown() override {
        FrameTest::TearDown();  // the answer layer withdraws its requests from the kit first
        DesktopHost::uninstall();
    }
    // The answer tab of the main screen, with a panel placed by the script command.
    void placePanel(double deliverySeconds) {
        saveGame(1, 0, true);
        launch();
        // Set before native-ad runs below, since that command makes the request whose delay the
        // tests measure.
        DesktopHost::get()->settings().nativeAdSeconds = deliverySeconds;
        SceneManager::getInstance()->sceneWithFade(SceneManager::MAIN);
        seconds(2.5);
        auto* main = dynamic_cast<MainScene*>(SceneManager::getInstance()->getCurrentScene());
        // An ASSERT returns from the function it stands in, so this helper must be void and hands
        // its results over through the members.
        ASSERT_NE(main, nullptr);
        answer = dynamic_cast<AnswerLayer*>(main->getLayer(MainScene::ANSWER));
        ASSERT_NE(answer, nullptr);
        ASSERT_EQ(driver.runLine("native-ad"), "");
        ASSERT_EQ(answer->getNativeAds().size(), 1u);
        panel = answer->getNativeAds().back();
    }
    std::string shownText() const { return panel->getDesc()->getString(); }

    ScriptDriver driver;
    AnswerLayer* answer = nullptr;
    NativeScene* panel = nullptr;
};

TEST_F(DesktopNativeAdTest, TheHouseAdvertisementArrivesAfterTheSetDelayOnTheGameClock) {
    for (double delay : {0.5, 2.0}) {
        SCOPED_TRACE(delay);
        placePanel(delay);
        EXPECT_EQ(DesktopHost::get()->nativeAdKit()->pendingRequests(), 1u);
        // Looks on both sides of the due time: for a delay of 0.5 the text is still empty at 0.45
        // s and there at 0.55 s.
        seconds(delay - 0.05);
        EXPECT_EQ(shownText(), "");
        seconds(0.1);
        EXPECT_EQ(shownText(), DesktopNativeAdKit::HOUSE_DESCRIPTION) << "the house text fits the box";
        EXPECT_EQ(DesktopHost::get()->nativeAdKit()->pendingRequests(), 0u);
        engine::Texture* picture = panel->getImageSprite()->getTexture();
        ASSERT_NE(picture, nullptr) << "the picture comes from the game's own files";
        EXPECT_EQ(picture->getContentSize(), engine::Size(114, 114));
        // Each delay gets a new game and host; the last SetUp leaves a live fixture for the
        // framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(DesktopNativeAdTest, ATapOpensTheSetPageOrWithNoneIsLogged) {
    for (std::string url : {"", "https://example.org/cobblewick?from=ad"}) {
        SCOPED_TRACE(url);
        placePanel(0.2);
        DesktopHost::get()->settings().nativeAdUrl = url;
        seconds(0.3);
        ASSERT_EQ(shownText(), DesktopNativeAdKit::HOUSE_DESCRIPTION);
        // The panel is on the answer tab: it takes taps once that tab shows
        // (beyond the screen's edge nothing is tapped) and no full-screen ad
        // of the arrival covers it.
        DesktopHost::get()->closeInterstitial();
        dynamic_cast<MainScene*>(SceneManager::getInstance()->getCurrentScene())->changeLayer(true);
        seconds(0.3);
        // Held by reference, so the pages opened by the taps below show up here: one entry after
        // the first tap, two after the second.
        const auto& opened = DesktopHost::get()->pagesOpened();
        for (int tap = 1; tap <= 2; ++tap) {
            ScriptDriver::tapAt(ScriptDriver::worldCentre(panel->getContainer()));
            frames(2);
            if (url.empty()) {
                EXPECT_TRUE(opened.empty());
                EXPECT_TRUE(logged("host: the house advertisement was tapped (no nativeAdUrl is set in "
                                   "host-settings.json)"));
            } else {
                EXPECT_EQ(opened, std::vector<std::string>(tap, url)) << "one page per tap";
            }
        }
        TearDown();
        SetUp();
    }
}

TEST_F(DesktopNativeAdTest, AWithdrawnRequestIsNeverDelivered) {
    launch();
    DesktopHost::get()->settings().nativeAdSeconds = 0.5;
    DesktopNativeAdKit* kit = DesktopHost::get()->nativeAdKit();
    ASSERT_EQ(NativeAd::NativeAdKit::getInstance(), kit);
    // No scene holds this node, so the RefPtr keeps it alive until the test ends.
    engine::RefPtr<engine::Node> target(engine::Node::create());
    int delivered = 0;
    auto count = [&delivered](engine::Ref*, NativeAd::NativeAdList* ads) {
        ASSERT_NE(NativeAd::NativeAdKit::getNativeAdObject(ads), nullptr);
        EXPECT_EQ(NativeAd::NativeAdKit::getNativeAdObject(ads), nullptr) << "one advertisement per list";
        ++delivered;
    };
    int kept = kit->getNativeAdData("spot", target.get(), count, 1, true);
    // Spot, target and callback match the first request, so only the returned id can tell the two
    // apart when one is withdrawn.
    int withdrawn = kit->getNativeAdData("spot", target.get(), count, 1, true);
    EXPECT_NE(kept, withdrawn);
    seconds(0.2);
    kit->removeNativeAdCallback(withdrawn);
    // Far past the 0.5 s delay, so a late delivery of the withdrawn request would still be
    // counted.
    seconds(5);
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(kit->pendingRequests(), 0u);
}

TEST_F(DesktopNativeAdTest, TheScriptCommandNeedsTheMainScreen) {
    launch();
    frames(2);
    // runLine answers with the error text, and with an empty string when the command worked.
    EXPECT_EQ(driver.runLine("native-ad"), "native-ad needs the main screen");
}

TEST(HostSettings, TheHouseAdvertisementsDelayAndPageAreSettings) {
    desktop::HostSettings s;
    s.apply(R"({"nativeAdSeconds": 0.25, "nativeAdUrl": "https://example.org/ad"})", "test");
    EXPECT_DOUBLE_EQ(s.nativeAdSeconds, 0.25);
    EXPECT_EQ(s.nativeAdUrl, "https://example.org/ad");
    // A negative delay and a page that is not a string are both passed over, and the values from
    // the first apply stay.
    s.apply(R"({"nativeAdSeconds": -2, "nativeAdUrl": 3})", "test");
    EXPECT_DOUBLE_EQ(s.nativeAdSeconds, 0.25);
    EXPECT_EQ(s.nativeAdUrl, "https://example.org/ad");
}

}  // namespace
}  // namespace frametest
