// The native advertisement panel in the answer layer: the request to the ad
// kit, the panel before and after delivery, taps on it, late deliveries and
// the release of the panels when the answer layer goes away.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "Native/NativeAdKit.h"
#include "Native/NativeScene.h"
#include "engine/2d/Label.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "riddle_support.h"

namespace riddletest {
namespace {

using NativeAd::NativeAdList;
using NativeAd::NativeAdObject;
using engine::automation::ScriptDriver;

// An advertisement whose texts are given and whose clicks are counted.
class TestAd : public NativeAdObject {
public:
    // The returned ad is not owned by the caller, because autorelease hands the creation reference
    // to the pool. A test that reads clicks after frames have run needs something to keep the ad
    // alive: a RefPtr of its own or the list that the panel keeps.
    static TestAd* create(std::string title, std::string description) {
        auto* ad = new TestAd();
        ad->title = std::move(title);
        ad->description = std::move(description);
        // The first test reads this size back from the panel's image sprite, so changing 114 here
        // means changing it there too.
        ad->picture = engine::Texture::createBlank(114, 114);
        ad->autorelease();
        return ad;
    }
    std::string getAdTitle() const override { return title; }
    std::string getAdDescription() const override { return description; }
    engine::Texture* getAdTexture2d() const override { return picture.get(); }
    void onClickNativeAd() override { ++clicks; }

    std::string title, description;
    engine::RefPtr<engine::Texture> picture;
    int clicks = 0;
};

// A kit that delivers only when the test says so (or never), and that,
// like a real one, calls a target back until its call-back is removed.
class TestKit : public NativeAd::NativeAdKit {
public:
    // One recorded call of getNativeAdData. A withdrawn request stays in the vector with removed
    // set, so tests can compare what was asked for with what was taken back.
    struct Request {
        int id = 0;
        engine::Ref* target = nullptr;
        ReceiveCallback callback;
        std::string spotId;
        int count = 0;
        bool withImage = false;
        bool removed = false;
    };
    // Only records the placement, in the order publisher, media, spot. The placement test compares
    // whole triples, so the order matters.
    void registerSpotInline(const std::string& publisher, const std::string& media,
                            const std::string& spot) override {
        spots.push_back({publisher, media, spot});
    }
    int getNativeAdData(const std::string& spotId, engine::Ref* target, ReceiveCallback callback, int count,
                        bool withImage) override {
        Request r;
        // The ids run 40, 43, 46 and so on, so an id never equals the index of its request. The
        // count comes from the vector, which means that clearing requests starts the numbering at
        // 40 again.
        r.id = 40 + static_cast<int>(requests.size()) * 3;
        r.target = target;
        r.callback = std::move(callback);
        r.spotId = spotId;
        r.count = count;
        r.withImage = withImage;
        requests.push_back(std::move(r));
        // r has been moved from by now, so the id is read from the stored copy.
        return requests.back().id;
    }
    void removeNativeAdCallback(int id) override {
        // The id is noted before any lookup, so a repeated or unknown id shows up here as well.
        // Tests compare this list exactly and thereby catch a request that is withdrawn twice.
        removedIds.push_back(id);
        for (Request& r : requests)
            if (r.id == id) r.removed = true;
    }
    // Delivers one advertisement to every request still called back; how many got it.
    int deliverAll(TestAd* ad) {
        // A delivery does not mark the request as served. A second call therefore reaches the same
        // panels again, each with a new list around the same ad, until removeNativeAdCallback sets
        // removed.
        int n = 0;
        for (Request& r : requests) {
            if (r.removed) continue;
            r.callback(r.target, NativeAdList::create({ad}));
            ++n;
        }
        return n;
    }

    std::vector<std::array<std::string, 3>> spots;
    std::vector<Request> requests;
    std::vector<int> removedIds;
};

class NativeAdTest : public RiddleTest {
protected:
    void SetUp() override {
        RiddleTest::SetUp();
        // The member outlives a TearDown and SetUp made inside a test, so it has to be emptied
        // here. Otherwise requests of the previous case would still be counted.
        kit = TestKit();
        NativeAd::NativeAdKit::setInstance(&kit);
    }
    void TearDown() override {
        RiddleTest::TearDown();  // the answer layer goes, and withdraws its requests from the kit
        // The kit is a member of the fixture, so the global pointer must not outlast it.
        NativeAd::NativeAdKit::setInstance(nullptr);
    }
    // The answer tab on riddle 2 with one panel placed.
    void placePanel() {
        startMain(1);
        showRiddle("2");
        answer->createNativeAd();
        // A failing ASSERT leaves only this helper and not the test that called it; panel then
        // keeps its earlier value.
        ASSERT_EQ(answer->getNativeAds().size(), 1u);
        // An uncounted pointer to a panel of the answer layer. A test that needs the panel after
        // the layer has gone must take its own reference first.
        panel = answer->getNativeAds().back();
    }
    engine::Node* box() const { return panel->getContainer(); }
    engine::Label* mark() const { return box()->getChildByName<engine::Label>(NativeScene::MARK_NAME); }
    std::string shownText() const { return panel->getDesc()->getString(); }
    engine::Menu* clickMask() const { return panel->getClickMask(); }
    // A design point inside the box, by fractions of its size.
    engine::Vec2 inBox(float fx, float fy) const {
        // The content size is in the box's own units; the conversion to world space brings in
        // position and scale. Fractions outside 0 to 1 are allowed and give points beyond the
        // edge: 1.08 lies eight percent of the height past it.
        engine::Size s = box()->getContentSize();
        return box()->convertToWorldSpace(engine::Vec2(s.width * fx, s.height * fy));
    }

    TestKit kit;
    NativeScene* panel = nullptr;
};

TEST_F(NativeAdTest, ThePanelShowsOnlyItsMarkUntilTheKitDelivers) {
    placePanel();
    ASSERT_EQ(kit.requests.size(), 1u);
    EXPECT_EQ(kit.requests[0].count, 1);
    EXPECT_TRUE(kit.requests[0].withImage);
    EXPECT_EQ(kit.requests[0].target, panel);
    // The panel has to remember the id the kit returned, since that id is what the request is
    // later withdrawn by.
    EXPECT_EQ(panel->getNativeAdViewId(), kit.requests[0].id);

    // The white box sits in the answer layer, centred across the width.
    ASSERT_EQ(box()->getParent(), answer);
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    EXPECT_FLOAT_EQ(box()->getPositionX(), win.width * 0.5f);
    EXPECT_TRUE(box()->isVisibleInTree());
    ASSERT_NE(mark(), nullptr);
    EXPECT_EQ(mark()->getString(), "PR");
    EXPECT_EQ(mark()->getFontSize(), 18);

    // A kit that holds the delivery back, or never delivers: only "PR", nothing to tap.
    seconds(30);
    EXPECT_EQ(shownText(), "");
    EXPECT_EQ(clickMask()->getChildrenCount(), 0u);
    EXPECT_EQ(panel->getAds(), nullptr);
    ScriptDriver::tapAt(inBox(0.5f, 0.5f));
    frames(2);

    TestAd* ad = TestAd::create("題名", "謎がとける本");
    ASSERT_EQ(kit.deliverAll(ad), 1);
    EXPECT_EQ(shownText(), "謎がとける本");
    EXPECT_EQ(mark()->getString(), "PR");
    // The frame lets the autorelease pool drop its reference to the list, so the count of one
    // checked below can only be the panel's own.
    frames(1);
    ASSERT_NE(panel->getAds(), nullptr);
    EXPECT_EQ(panel->getAds()->getReferenceCount(), 1u) << "the panel keeps the delivered list";
    engine::Sprite* image = panel->getImageSprite();
    // The ad has no RefPtr in this test; reading it after the frame relies on the list that the
    // panel kept.
    EXPECT_EQ(image->getTexture(), ad->picture.get());
    EXPECT_EQ(image->getContentSize(), engine::Size(114, 114));
    // Half scale makes the 114 by 114 picture 57 by 57 in the box's units.
    EXPECT_FLOAT_EQ(image->getScale(), 0.5f);
    EXPECT_FALSE(image->isVisibleInTree()) << "the picture is kept but never shown";
    EXPECT_EQ(ad->clicks, 0) << "the tap before delivery clicked nothing";
}

// Where a node is drawn, in design coordinates.
engine::Rect onScreen(const engine::Node* node) {
    // Converts two opposite corners and sorts them, so a mirrored node still gives a positive
    // size. Corners at (300, 50) and (100, 90) become a rectangle at (100, 50) of 200 by 40. For a
    // rotated node two corners would not be enough.
    const engine::Size& s = node->getContentSize();
    engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(s.width, s.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}
// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x 100 and one starting at x 100 fail the test 100 < 100.
bool overlaps(const engine::Rect& a, const engine::Rect& b) {
    return a.getMinX() < b.getMaxX() && b.getMinX() < a.getMaxX() && a.getMinY() < b.getMaxY() &&
           b.getMinY() < a.getMaxY();
}

TEST_F(NativeAdTest, ThePanelCoversNothingOfTheAnswerScreenAndEveryButtonStillAnswers) {
    placePanel();
    TestAd* ad = TestAd::create("題名", "自社広告：謎に詰まったら、ヒント帳をひらいてみよう！");
    ASSERT_EQ(kit.deliverAll(ad), 1);
    frames(2);
    const engine::Rect panelRect = onScreen(box());
    const engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    EXPECT_GE(panelRect.getMinX(), 0);
    EXPECT_GE(panelRect.getMinY(), 0);
    EXPECT_LE(panelRect.getMaxX(), win.width);
    EXPECT_LE(panelRect.getMaxY(), win.height) << "the whole panel is on the screen";
    EXPECT_GE(box()->getScale(), 0.75f) << "its text stays readable";

    // Every button, text, picture and the answer box, but the full-screen board.
    std::vector<engine::ui::Widget*> parts = all<engine::ui::Widget>(answer->getRoot());
    // The edit box is walked on its own as well. A widget met by both walks would be compared
    // twice, which changes no verdict but does raise checked.
    for (engine::ui::Widget* w : all<engine::ui::Widget>(answer->getEditBox())) parts.push_back(w);
    int checked = 0;
    for (engine::ui::Widget* w : parts) {
        // Hidden widgets and those without width show nothing that the panel could cover.
        if (!w->isVisibleInTree() || w->getContentSize().width <= 0) continue;
        const engine::Rect r = onScreen(w);
        // Both sides must reach the window's size to be skipped. A strip as wide as the window but
        // lower than it is still compared.
        if (r.size.width >= win.width && r.size.height >= win.height) continue;
        EXPECT_FALSE(overlaps(panelRect, r)) << w->getName() << " lies under the panel";
        ++checked;
    }
    // Guards against a walk that finds nothing, in which case the loop would pass without a single
    // comparison. At least nine widgets must have been checked.
    EXPECT_GT(checked, 8);

    // あきらめる asks about giving up; the answer button and the panel answer too.
    tapNode(engine::ui::seekByName<engine::ui::Button>(answer->getRoot(), "failed"));
    frames(20);
    FrameLayer* prompt = first<FrameLayer>(answer);
    ASSERT_NE(prompt, nullptr) << "the give-up question";
    // The question is taken off directly instead of being answered, so the riddle is not given up
    // and the next tap can reach the panel.
    prompt->removeFromParent();
    frames(2);
    ScriptDriver::tapAt(inBox(0.5f, 0.5f));
    frames(2);
    EXPECT_EQ(ad->clicks, 1);
}

TEST_F(NativeAdTest, TheRequestUsesThePlacementOfThePlatformAndKind) {
    saveGame(1, 0, true);
    launch();  // reads the shipped settings; these stand for a publisher's
    // These are set after launch(), because loading the settings at start-up overwrites them, even
    // with empty strings when a key is absent.
    ModuleManager::NATIVE_PUBLISHER_ID = "31415";
    ModuleManager::ANDROID_NATIVE_MEDIAID = "271828";
    ModuleManager::IOS_NATIVE_MEDIAID = "161803";
    ModuleManager::ANDROID_NATIVE_SPOTID_ANSWER = "1000001";
    ModuleManager::ANDROID_NATIVE_SPOTID_OTHER = "1000002";
    ModuleManager::IOS_NATIVE_SPOTID_ANSWER = "2000001";
    ModuleManager::IOS_NATIVE_SPOTID_OTHER = "2000002";
    // placement has the same order as the triples in TestKit::spots, so the two can be compared
    // whole.
    struct Case {
        bool android;
        ModuleManager::NativeType type;
        std::array<std::string, 3> placement;
    };
    const Case cases[] = {
        {true, ModuleManager::ANSWER_PANEL, {"31415", "271828", "1000001"}},
        {true, ModuleManager::OTHER_PANEL, {"31415", "271828", "1000002"}},
        {false, ModuleManager::ANSWER_PANEL, {"31415", "161803", "2000001"}},
        {false, ModuleManager::OTHER_PANEL, {"31415", "161803", "2000002"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.android) + " " + std::to_string(c.type));
        NativeLauncher::setAndroid(c.android);
        // Both lists are emptied for each case, so index 0 below belongs to this case and not to
        // the first one.
        kit.spots.clear();
        kit.requests.clear();
        // A bare node is enough as parent here: what is tested is the request, and that is made
        // when the panel is created, without the node being on a screen.
        engine::RefPtr<engine::Node> parent(engine::Node::create());
        engine::RefPtr<NativeScene> ad(NativeScene::createScene(c.type, engine::Sprite::create("whiteAdLayer.png"),
                                                                parent.get()));
        ASSERT_EQ(kit.spots.size(), 1u);
        EXPECT_EQ(kit.spots[0], c.placement);
        ASSERT_EQ(kit.requests.size(), 1u);
        // The request itself names only the spot, the third part of the placement. Publisher and
        // media id reach the kit through the registration alone.
        EXPECT_EQ(kit.requests[0].spotId, c.placement[2]);
        // No answer layer keeps this panel, so the test releases it before the RefPtr goes.
        ad->releaseNative();
    }
}

TEST_F(NativeAdTest, ThePlacementsComeFromTheAdSettingsFile) {
    const fs::path file = dataDir / "ads.json";
    writeFile(file, R"({"nativePublisherId": "12345",
        "android": {"nativeMediaId": "234567", "nativeAnswerSpotId": "3456789", "nativeOtherSpotId": "3456780"},
        "ios": {"nativeMediaId": "765432", "nativeAnswerSpotId": "9876543", "nativeOtherSpotId": 9876540}})");
    // The load succeeds although the last spot id is a bare number. One value of the wrong type
    // costs only that value, and those beside it are still read.
    ASSERT_TRUE(ModuleManager::loadSettings(file.string()));
    EXPECT_EQ(ModuleManager::NATIVE_PUBLISHER_ID, "12345");
    EXPECT_EQ(ModuleManager::ANDROID_NATIVE_MEDIAID, "234567");
    EXPECT_EQ(ModuleManager::ANDROID_NATIVE_SPOTID_ANSWER, "3456789");
    EXPECT_EQ(ModuleManager::ANDROID_NATIVE_SPOTID_OTHER, "3456780");
    EXPECT_EQ(ModuleManager::IOS_NATIVE_MEDIAID, "765432");
    EXPECT_EQ(ModuleManager::IOS_NATIVE_SPOTID_ANSWER, "9876543");
    EXPECT_EQ(ModuleManager::IOS_NATIVE_SPOTID_OTHER, "") << "a value that is not text is left out";
    // A file without them leaves them empty, whatever was read before.
    writeFile(file, R"({"android": {"bannerSpotId": "111111"}})");
    ASSERT_TRUE(ModuleManager::loadSettings(file.string()));
    EXPECT_EQ(ModuleManager::NATIVE_PUBLISHER_ID, "");
    EXPECT_EQ(ModuleManager::ANDROID_NATIVE_SPOTID_ANSWER, "");
}

TEST_F(NativeAdTest, ADescriptionThatDoesNotFitTheBoxGivesWayToTheTitle) {
    // fits tells which text must be shown: the description when true, the title when false.
    struct Case {
        std::string description;
        bool fits;
    };
    // The third text has 327 characters. The fourth has only five, but on five lines, so the
    // choice must go by the laid-out size in both directions and not by the length of the string.
    const Case cases[] = {
        {"短い説明", true},
        {"ふたつめの行まで続く説明文です。ふたつめの行まで続く説明文です。", true},
        {std::string(200, 'a') + "とても長い説明" + std::string(120, 'b'), false},
        {"一\n二\n三\n四\n五", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        placePanel();
        ASSERT_EQ(kit.deliverAll(TestAd::create("題名だけ", c.description)), 1);
        // The description is shown whole or not at all; a shortened one would equal neither
        // string.
        EXPECT_EQ(shownText(), c.fits ? c.description : "題名だけ");
        if (c.fits) {
            // A description that counts as fitting must leave more than 10 units of the box's
            // height free.
            EXPECT_LT(panel->getDesc()->getContentSize().height, box()->getContentSize().height - 10);
        }
        // Checked for the title as well as the description: whichever text is shown leaves at
        // least 100 units of the box's width free.
        EXPECT_LE(panel->getDesc()->getContentSize().width, box()->getContentSize().width - 100);
        // Gives the next case a new game and an empty kit, so deliverAll counts one panel again.
        // Ending on SetUp keeps the pair balanced for the TearDown that the test framework calls
        // after the last case.
        TearDown();
        SetUp();
    }
}

TEST_F(NativeAdTest, EveryTapAnywhereOnTheBoxClicksTheAdvertisementOnce) {
    placePanel();
    TestAd* ad = TestAd::create("題名", "説明");
    // The second delivery below replaces the list that held this ad, and its clicks are still read
    // after that.
    engine::RefPtr<TestAd> keep(ad);
    ASSERT_EQ(kit.deliverAll(ad), 1);
    ASSERT_EQ(clickMask()->getChildrenCount(), 1u);
    auto* area = dynamic_cast<engine::MenuItemSprite*>(clickMask()->getChildren()[0]);
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->getNormalImage()->getOpacity(), 0) << "the tap area cannot be seen";

    // The centre, the four corners one or two percent inside the edge, and a point near the left
    // side, so a tap area smaller than the box would be noticed.
    const std::array<float, 2> points[] = {{0.5f, 0.5f}, {0.01f, 0.02f}, {0.99f, 0.98f},
                                           {0.01f, 0.98f}, {0.99f, 0.02f}, {0.05f, 0.5f}};
    int expected = 0;
    for (const auto& p : points) {
        SCOPED_TRACE(std::to_string(p[0]) + "," + std::to_string(p[1]));
        ScriptDriver::tapAt(inBox(p[0], p[1]));
        frames(2);
        // Compares with an exact running count, so a tap that clicks twice fails here just like
        // one that does nothing.
        EXPECT_EQ(ad->clicks, ++expected);
    }
    // Just outside the box: no click.
    for (const auto& p : std::vector<std::array<float, 2>>{{0.5f, 1.08f}, {-0.02f, 0.5f}}) {
        ScriptDriver::tapAt(inBox(p[0], p[1]));
        frames(2);
        EXPECT_EQ(ad->clicks, expected);
    }
    // A second delivery replaces the tap area; still one click per tap.
    TestAd* second = TestAd::create("題名2", "説明2");
    engine::RefPtr<TestAd> keepSecond(second);
    kit.deliverAll(second);
    // The request was never withdrawn, so the same panel was called again. A count of 1 means that
    // the old area was removed before the new one was added; two areas could click twice for one
    // tap.
    EXPECT_EQ(clickMask()->getChildrenCount(), 1u);
    ScriptDriver::tapAt(inBox(0.5f, 0.5f));
    frames(2);
    EXPECT_EQ(second->clicks, 1);
    EXPECT_EQ(ad->clicks, expected);
}

TEST_F(NativeAdTest, ADeliveryAfterThePlayerLeftTheMainScreenChangesNothing) {
    placePanel();
    // These references keep panel and box alive after the answer layer is gone. The withdrawal
    // checked further down must therefore come from the layer's end and cannot depend on the panel
    // being destroyed.
    engine::RefPtr<NativeScene> keepPanel(panel);
    engine::RefPtr<engine::Node> keepBox(box());
    const int id = panel->getNativeAdViewId();
    SceneManager::getInstance()->sceneWithFade(SceneManager::TITLE);
    frames(10);  // fading out: the main screen is still there, but no longer the current one
    // The result is 1 because the request still stands during the fade. The kit does call back,
    // and it is the panel that has to ignore the delivery.
    ASSERT_EQ(kit.deliverAll(TestAd::create("題名", "説明")), 1);
    EXPECT_EQ(shownText(), "");
    EXPECT_EQ(clickMask()->getChildrenCount(), 0u);
    EXPECT_EQ(panel->getAds(), nullptr);
    EXPECT_EQ(panel->getImageSprite()->getTexture(), nullptr);

    seconds(2);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::TITLE);
    EXPECT_EQ(kit.removedIds, std::vector<int>{id}) << "the main screen went with its answer layer";
    // Now the request is withdrawn, so the kit skips it and nobody is called.
    EXPECT_EQ(kit.deliverAll(TestAd::create("題名", "説明")), 0);
}

TEST_F(NativeAdTest, NoCallBackReachesAPanelAfterTheAnswerLayerIsGone) {
    startMain(1);
    showRiddle("2");
    for (int i = 0; i < 3; ++i) answer->createNativeAd();
    ASSERT_EQ(kit.requests.size(), 3u);
    // The first is delivered while the answer layer lives; the others are still waiting.
    kit.requests[0].callback(kit.requests[0].target, NativeAdList::create({TestAd::create("t", "d")}));
    // Receiving an advertisement does not withdraw the request, so even the served panel still has
    // one to take back later.
    EXPECT_TRUE(kit.removedIds.empty());

    SceneManager::getInstance()->sceneWithFade(SceneManager::TITLE);
    seconds(2);
    // Frees whatever only the pool still holds, so that no panel survives by accident and hides a
    // late call.
    engine::AutoreleasePool::getInstance().clear();
    std::vector<int> ids;
    for (const auto& r : kit.requests) ids.push_back(r.id);
    // The comparison covers order and number too: 40, 43, 46, each once and in the order of
    // creation, including the panel that was already served.
    EXPECT_EQ(kit.removedIds, ids) << "every panel withdrew its request";
    // A kit that delivers late reaches nobody (a call into a freed panel would stop the sanitizer run).
    EXPECT_EQ(kit.deliverAll(TestAd::create("遅れて", "届いた")), 0);
    frames(5);
}

TEST_F(NativeAdTest, TheAnswerPanelDrawsBlackTextAnotherKindWhite) {
    struct Case {
        ModuleManager::NativeType type;
        engine::Color3B boxTint;  // a dark box for white text
        engine::Color4B text;
    };
    const Case cases[] = {
        {ModuleManager::ANSWER_PANEL, engine::Color3B::WHITE, engine::Color4B(0, 0, 0, 255)},
        {ModuleManager::OTHER_PANEL, engine::Color3B(30, 30, 60), engine::Color4B(255, 255, 255, 255)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        startMain(1);
        showRiddle("2");
        engine::Sprite* container = engine::Sprite::create("whiteAdLayer.png");
        container->setColor(c.boxTint);
        container->setPosition(320, 400);
        // Created directly and not through the answer layer's createNativeAd, so that the kind can
        // be chosen; the test then has to release the panel itself.
        engine::RefPtr<NativeScene> ad(NativeScene::createScene(c.type, container, answer));
        ASSERT_EQ(kit.deliverAll(TestAd::create("題名", "ああああ")), 1);
        auto* markLabel = container->getChildByName<engine::Label>(NativeScene::MARK_NAME);
        ASSERT_NE(markLabel, nullptr);
        EXPECT_EQ(markLabel->getTextColor(), c.text);
        EXPECT_EQ(ad->getDesc()->getTextColor(), c.text);

        // And on screen: inside the mark's box some pixel has the text's colour.
        auto renderer = engine::SoftwareRenderer::create(640, 1136);
        ASSERT_NE(renderer, nullptr);
        engine::drawCurrentPicture(*renderer);
        bool found = false;
        // Either label is enough: one matching pixel in the mark or in the description sets found.
        for (engine::Node* label : {static_cast<engine::Node*>(markLabel), static_cast<engine::Node*>(ad->getDesc())}) {
            engine::Size s = label->getContentSize();
            for (float x = 0; x < s.width; x += 1)
                for (float y = 0; y < s.height; y += 1) {
                    // x and y step through the label's own units, and the conversion finds the
                    // matching point of the picture wherever the box stands.
                    engine::Color4B px = renderer->designPixel(label->convertToWorldSpace(engine::Vec2(x, y)));
                    // Allows for blended edges of the letters: for black text each channel must be
                    // below 40, for white text above 215. The dark tint of the second case matters
                    // here, since an untinted white box would itself pass for white text.
                    auto near = [](int a, int b) { return std::abs(a - b) < 40; };
                    found = found || (near(px.r, c.text.r) && near(px.g, c.text.g) && near(px.b, c.text.b));
                }
        }
        EXPECT_TRUE(found);
        ad->releaseNative();
        // Drops the test's reference before TearDown, so the panel does not outlive the game it
        // was made in.
        ad.reset();
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace riddletest
