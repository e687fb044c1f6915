// The message frame: opening and closing, its buttons, its three kinds.

#include "Scene/FrameLayer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame_support.h"

namespace frametest {
namespace {

// Fixture for frames opened straight on the screen that launch() brings up. That screen is the
// parent of each frame, so a closed frame leaves its child list.
class MessageTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        launch();
        screen = SceneManager::getInstance()->getCurrentScene();
        frames(1);
    }
    // The frame is added to the screen at once and the screen then keeps it alive. The returned
    // pointer is good only until the frame closes; a test that goes past that point needs a
    // WeakPtr.
    FrameLayer* open(FrameLayer::FrameType type, const std::string& text) {
        FrameLayer* f = FrameLayer::createWithText(type, text);
        screen->addChild(f);
        return f;
    }
    // Taps the button's centre in world coordinates instead of calling its handler, so anything
    // lying over the button can take the touch, as it would in play.
    static void tapButton(engine::Node* b) {
        engine::automation::ScriptDriver::tapAt(engine::automation::ScriptDriver::worldCentre(b));
    }
    Lumo::Scene* screen = nullptr;
};

TEST_F(MessageTest, OpensWithAScaleFromATenthToFullInAFifthOfASecond) {
    FrameLayer* f = open(FrameLayer::FrameType::YES_NO, "こんにちは");
    EXPECT_FLOAT_EQ(f->getFrame()->getScale(), 0.1f);
    // Twelve frames make up the fifth of a second. After six the scale must lie strictly between
    // its ends, which rules out a frame that jumps to full size.
    frames(6);
    EXPECT_GT(f->getFrame()->getScale(), 0.1f);
    EXPECT_LT(f->getFrame()->getScale(), 1.0f);
    frames(6);
    EXPECT_FLOAT_EQ(f->getFrame()->getScale(), 1.0f);
    EXPECT_EQ(f->getText()->getString(), "こんにちは");
    EXPECT_TRUE(f->getYes()->isVisible());
    EXPECT_TRUE(f->getNo()->isVisible());
}

// Inside each rounded corner of the frame lies parchment, not a dark
// crescent between the border and the inner line.
TEST_F(MessageTest, TheFramesRoundedCornersAreCleanInside) {
    FrameLayer* f = open(FrameLayer::FrameType::YES_NO, "こんにちは");
    // Past the twelve frames of the opening, so the frame is drawn at full size when its corners
    // are read.
    frames(15);
    auto renderer = engine::SoftwareRenderer::create();
    ASSERT_NE(renderer, nullptr);
    engine::drawCurrentPicture(*renderer);
    engine::Node* frame = f->getFrame();
    const engine::Size s = frame->getContentSize();
    // Guards the sample points: two insets of 26 take up 52 points, so on a frame wider than 60
    // the left and right points cannot cross.
    ASSERT_GT(s.width, 60);
    // Points just inside each corner, on the diagonal, in the picture's points.
    const float in = 26;
    for (engine::Vec2 corner : {engine::Vec2(in, in), engine::Vec2(s.width - in, in), engine::Vec2(in, s.height - in),
                                engine::Vec2(s.width - in, s.height - in)}) {
        const engine::Color4B c = renderer->designPixel(frame->convertToWorldSpace(corner));
        // The three channels add up to at most 765, so a sum above 400 means a light pixel. In the
        // failure text the int casts print the channels as numbers instead of characters.
        EXPECT_GT(c.r + c.g + c.b, 400) << corner.x << "," << corner.y << ": " << int(c.r) << "," << int(c.g) << ","
                                         << int(c.b);
    }
}

// A kind decides the layout as well as the buttons shown: text without buttons moves to the middle
// of the frame's height, and a lone confirming button to the middle of its width.
TEST_F(MessageTest, KindsShowTheirButtons) {
    FrameLayer* textOnly = open(FrameLayer::FrameType::TEXT_ONLY, "a");
    EXPECT_FALSE(textOnly->getYes()->isVisible());
    EXPECT_FALSE(textOnly->getNo()->isVisible());
    EXPECT_FLOAT_EQ(textOnly->getText()->getPositionY(), textOnly->getFrame()->getContentSize().height / 2);
    FrameLayer* yesOnly = open(FrameLayer::FrameType::YES_ONLY, "b");
    EXPECT_TRUE(yesOnly->getYes()->isVisible());
    EXPECT_FALSE(yesOnly->getNo()->isVisible());
    EXPECT_FLOAT_EQ(yesOnly->getYes()->getPositionX(), yesOnly->getFrame()->getContentSize().width / 2);
}

TEST_F(MessageTest, YesClosesTheFrameAndTheLayerLeaves) {
    // Held weakly because closing releases the layer during the test. A plain pointer would dangle
    // by the last check.
    engine::WeakPtr<FrameLayer> f(open(FrameLayer::FrameType::YES_ONLY, "閉じる"));
    frames(12);
    tapButton(f->getYes());
    // Closing takes about as long as opening: eleven frames after the tap the layer is still
    // attached, after thirteen it is gone.
    frames(11);
    // Must stop the test if the layer is already gone, since the next line reads through the
    // pointer.
    ASSERT_NE(f.get(), nullptr);
    EXPECT_NE(f->getParent(), nullptr) << "still closing";
    frames(2);
    EXPECT_EQ(f.get(), nullptr) << "removed from its parent and released";
}

TEST_F(MessageTest, TheConfirmingActionRunsOnceEvenOnADoubleTap) {
    FrameLayer* f = open(FrameLayer::FrameType::YES_NO, "動画を見ますか？");
    int ran = 0;
    f->setTouchEvent([&ran] { ++ran; });
    frames(12);
    engine::Node* yes = f->getYes();
    // Both taps land with no frame run between them, so the button is still in place for the
    // second. Only the frame's own bookkeeping can stop a second run.
    tapButton(yes);
    tapButton(yes);
    // Long enough for the frame to close, so an action that runs at the tap and one that runs
    // after closing are both counted.
    frames(30);
    EXPECT_EQ(ran, 1);
}

TEST_F(MessageTest, AnOpenFrameTakesEveryTouch) {
    // This kind shows no button, so a touch kept from the screen beneath was stopped by the layer
    // itself.
    FrameLayer* f = open(FrameLayer::FrameType::TEXT_ONLY, "次への階段が現れた。");
    (void)f;
    frames(12);
    host.calls.clear();
    tap("share");  // the title's button beneath the frame
    EXPECT_EQ(host.count("otherApp"), 0);
}

TEST_F(MessageTest, ReviewRestyling) {
    FrameLayer* f = open(FrameLayer::FrameType::YES_NO, FrameLayer::Messages::REVIEW_SITE);
    // Positions and sizes are noted before the restyling, because most of the checks below are
    // offsets and factors from the ordinary layout.
    float yesY = f->getYes()->getPositionY(), noY = f->getNo()->getPositionY();
    float textY = f->getText()->getPositionY();
    engine::Size yesSize = f->getYes()->getContentSize(), noSize = f->getNo()->getContentSize();
    f->customButtons();
    EXPECT_FLOAT_EQ(f->getText()->getPositionY(), textY + 40);
    // Centred on the frame they belong to, and inside it.
    const float frameWidth = f->getFrame()->getContentSize().width;
    // The boxes are in the frame's own coordinates, where 0 is its left edge and frameWidth its
    // right. The declining button grows the most, to 2.4 times its width, so it is the likeliest
    // to stick out.
    for (engine::ui::Button* b : {f->getYes(), f->getNo()}) {
        EXPECT_FLOAT_EQ(b->getPositionX(), frameWidth / 2) << b->getTitleText();
        const engine::Rect box = b->getBoundingBox();
        EXPECT_GE(box.getMinX(), 0) << b->getTitleText();
        EXPECT_LE(box.getMaxX(), frameWidth) << b->getTitleText();
    }
    // Stacked, the two buttons keep clear of each other and of the frame's
    // drawn border (its gold edge and the inner line, 24 points wide).
    constexpr float BORDER = 24, ROOM = 8;
    // Heights grow upwards, so getMinY is a button's lower edge. From the bottom the order is
    // border and gap (32 points together), declining button, confirming button, text.
    const engine::Rect yesBox = f->getYes()->getBoundingBox(), noBox = f->getNo()->getBoundingBox();
    EXPECT_GE(noBox.getMinY(), BORDER + ROOM) << "the declining button stands clear of the frame's bottom";
    EXPECT_GE(yesBox.getMinY(), noBox.getMaxY()) << "one above the other";
    EXPECT_LE(yesBox.getMaxY(), f->getText()->getBoundingBox().getMinY()) << "under the text";
    // One button moves up 70 and the other down 10, which sets their centres 80 points further
    // apart than in the ordinary layout.
    EXPECT_FLOAT_EQ(f->getYes()->getPositionY(), yesY + 70);
    EXPECT_FLOAT_EQ(f->getNo()->getPositionY(), noY - 10);
    EXPECT_EQ(f->getYes()->getTitleText(), "レビューする");
    EXPECT_EQ(f->getNo()->getTitleText(), "つまらないのでしない");
    EXPECT_FLOAT_EQ(f->getYes()->getContentSize().width, yesSize.width * 1.6f);
    EXPECT_FLOAT_EQ(f->getNo()->getContentSize().width, noSize.width * 2.4f);
    EXPECT_FLOAT_EQ(f->getNo()->getContentSize().height, noSize.height);
}

}  // namespace
}  // namespace frametest
