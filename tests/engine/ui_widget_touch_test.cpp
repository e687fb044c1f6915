// Widget touch handling: which phases the owner hears for taps, drags off
// the widget and cancelled touches; swallowing and pass-through; pictures
// and sizes of buttons; widgets that go away inside their own callback.

#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "ui_support.h"

using namespace engine;
using engine::ui::Button;
using engine::ui::Widget;
using Type = Widget::TouchEventType;

namespace {

const char* name(Type t) {
    switch (t) {
        case Type::BEGAN: return "began";
        case Type::MOVED: return "moved";
        case Type::ENDED: return "ended";
        case Type::CANCELED: return "canceled";
    }
    return "?";
}

class WidgetTouchTest : public uitest::UiTest {
protected:
    // A 100 x 80 button centred at (320, 500): x 270..370, y 460..540.
    Button* addButton(const std::string& tag, Vec2 at = Vec2(320, 500)) {
        Button* b = Button::create("red.png");
        b->setPosition(at);
        // The tag is captured by value because the listener outlives this call; events belongs to
        // the fixture and is reached through this.
        b->addTouchEventListener([this, tag](Ref*, Type t) { events.push_back(tag + ":" + name(t)); });
        scene->addChild(b);
        return b;
    }
    std::vector<std::string> events;
};

struct Gesture {
    const char* what;
    // Must hold at least one point, since the runner calls front() and back(). With a single point
    // the touch begins and ends there and no move is sent.
    std::vector<Vec2> path;  // began, moves..., last point ends (or cancels)
    bool cancel;
    std::vector<std::string> expected;
};

// What decides between ended and canceled is where the touch is at its last point, not where it
// has been. Ending at x 500 is past the right edge at 370, so the owner hears canceled; leaving
// and coming back to (321, 501) still gives ended. The corner (270, 460) counts as inside, and x
// 269 is one point out.
TEST_F(WidgetTouchTest, OwnerHearsEndedOnlyForATapThatStaysOnTheButton) {
    const std::vector<Gesture> cases = {
        {"tap", {{320, 500}}, false, {"b:began", "b:ended"}},
        {"wobble inside", {{320, 500}, {330, 510}, {325, 505}}, false, {"b:began", "b:moved", "b:moved", "b:ended"}},
        {"moved off", {{320, 500}, {500, 500}}, false, {"b:began", "b:moved", "b:canceled"}},
        {"off and back on", {{320, 500}, {500, 500}, {321, 501}}, false,
         {"b:began", "b:moved", "b:moved", "b:ended"}},
        {"cancelled", {{320, 500}}, true, {"b:began", "b:canceled"}},
        {"began outside, ended on it", {{100, 100}, {320, 500}}, false, {}},
        {"edge of the rectangle", {{270, 460}}, false, {"b:began", "b:ended"}},
        {"just outside", {{269, 500}}, false, {}},
    };
    // One button serves all the gestures, so a gesture that left it in a pressed state would show
    // up in the cases after it.
    addButton("b");
    for (const Gesture& g : cases) {
        SCOPED_TRACE(g.what);
        events.clear();
        touches()->dispatchTouchBegan(0, g.path.front());
        // The last point of a longer path is sent twice, first as a move and then as the end or
        // cancel. Two points therefore give one moved event, three points give two.
        for (size_t i = 1; i < g.path.size(); ++i) touches()->dispatchTouchMoved(0, g.path[i]);
        if (g.cancel)
            touches()->dispatchTouchCancelled(0, g.path.back());
        else
            touches()->dispatchTouchEnded(0, g.path.back());
        EXPECT_EQ(events, g.expected);
    }
}

TEST_F(WidgetTouchTest, SwallowingButtonAboveKeepsTheLowerOneFromTheTouch) {
    addButton("low");
    addButton("high");  // drawn later: offered first
    tap({320, 500});
    EXPECT_EQ(events, (std::vector<std::string>{"high:began", "high:ended"}));
}

TEST_F(WidgetTouchTest, TouchPassesBeneathWhenNotTouchEnabledHiddenOrDisabled) {
    addButton("low");
    // Each change takes the upper button out of touch routing in a different way; the outcome must
    // be the same for all, with the lower button hearing the whole tap.
    const std::vector<std::pair<const char*, std::function<void(Button*)>>> cases = {
        {"touch disabled", [](Button* b) { b->setTouchEnabled(false); }},
        {"hidden", [](Button* b) { b->setVisible(false); }},
        {"disabled", [](Button* b) { b->setEnabled(false); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        Button* high = addButton("high");
        change(high);
        events.clear();
        tap({320, 500});
        EXPECT_EQ(events, (std::vector<std::string>{"low:began", "low:ended"}));
        // Without this the upper buttons would pile up, and a later case would no longer test just
        // one button above the lower one.
        high->removeFromParent();
    }
}

TEST_F(WidgetTouchTest, HiddenParentHidesTheButtonFromTouches) {
    Node* holder = Node::create();
    scene->addChild(holder);
    Button* b = addButton("b");
    // The extra reference keeps the button alive between its two parents; release() gives it back
    // once holder owns the button.
    b->retain();
    b->removeFromParent();
    holder->addChild(b);
    b->release();
    holder->setVisible(false);
    tap({320, 500});
    EXPECT_TRUE(events.empty());
}

TEST_F(WidgetTouchTest, NonSwallowingButtonLetsTheLowerOneHearToo) {
    addButton("low");
    addButton("high")->setSwallowTouches(false);
    tap({320, 500});
    // Each phase goes to both buttons, the upper one first, before the next phase is sent.
    EXPECT_EQ(events, (std::vector<std::string>{"high:began", "low:began", "high:ended", "low:ended"}));
}

TEST_F(WidgetTouchTest, HitTestFollowsParentTransform) {
    Node* holder = Node::create();
    holder->setPosition(100, 200);
    holder->setScale(2);
    scene->addChild(holder);
    Button* b = Button::create("red.png");  // 100 x 80, anchor centre
    b->setPosition(50, 40);                // world x 100..300, y 200..360
    holder->addChild(b);
    // In the button's own space these points are (5, 5) and (99.5, 79.5), inside 100 x 80. The
    // next two are (100.5, 50) and (25, -0.5), each half a point outside.
    EXPECT_TRUE(b->hitTest({110, 210}));
    EXPECT_TRUE(b->hitTest({299, 359}));
    EXPECT_FALSE(b->hitTest({301, 300}));
    EXPECT_FALSE(b->hitTest({150, 199}));
}

TEST_F(WidgetTouchTest, TextAndImageTakeNoTouchUnlessEnabled) {
    addButton("low");
    auto* text = ui::Text::create("あいう", "", 200);
    text->setPosition(320, 500);
    auto* image = ui::ImageView::create("red.png");
    image->setPosition(320, 500);
    // Added after the button, so both lie above it and would be offered the touch first if they
    // took touches.
    scene->addChild(text);
    scene->addChild(image);
    EXPECT_FALSE(text->isTouchEnabled());
    EXPECT_FALSE(image->isTouchEnabled());
    tap({320, 500});
    EXPECT_EQ(events, (std::vector<std::string>{"low:began", "low:ended"}));

    events.clear();
    // Once enabled, the image also swallows: the lower button hears nothing of the second tap.
    image->setTouchEnabled(true);
    image->addTouchEventListener([this](Ref*, Type t) { events.push_back(std::string("image:") + name(t)); });
    tap({320, 500});
    EXPECT_EQ(events, (std::vector<std::string>{"image:began", "image:ended"}));
}

TEST_F(WidgetTouchTest, ButtonRemovedAndFreedInsideItsCallbackIsSafe) {
    Button* b = addButton("b");
    int ended = 0;
    // The counter is a local captured by reference, which works because all the touches are sent
    // before the test returns.
    b->addTouchEventListener([&](Ref* sender, Type t) {
        if (t == Type::BEGAN) static_cast<Node*>(sender)->removeFromParent();  // its only owner
        if (t == Type::ENDED) ++ended;
    });
    // The frame has to run while the touch is still down, so that the move and the end arrive for
    // a button that no longer exists. No ended call may reach the listener.
    touches()->dispatchTouchBegan(0, {320, 500});
    frames(1);  // the pool drains: the button is gone
    touches()->dispatchTouchMoved(0, {321, 500});
    touches()->dispatchTouchEnded(0, {321, 500});
    EXPECT_EQ(ended, 0);
}

TEST_F(WidgetTouchTest, ButtonRemovedOnEndedIsSafe) {
    Button* b = addButton("b");
    int ended = 0;
    b->addTouchEventListener([&](Ref* sender, Type t) {
        if (t != Type::ENDED) return;
        ++ended;
        static_cast<Node*>(sender)->removeFromParent();
    });
    tap({320, 500});
    // Lets the pool drain before the second tap, which then finds no button at that place, so the
    // count stays at one.
    frames(1);
    tap({320, 500});
    EXPECT_EQ(ended, 1);
}

TEST_F(WidgetTouchTest, PressedPictureWhileHeldAndDisabledPicture) {
    Button* b = Button::create("red.png", "green.png", "blue.png");
    b->setPosition(320, 500);
    scene->addChild(b);
    EXPECT_FALSE(b->isHighlighted());
    // The highlight follows the finger while the touch is held: x 600 lies past the right edge at
    // 370 and turns it off, coming back turns it on, and the end of the touch clears it.
    touches()->dispatchTouchBegan(0, {320, 500});
    EXPECT_TRUE(b->isHighlighted());
    touches()->dispatchTouchMoved(0, {600, 500});  // off the button: back to normal
    EXPECT_FALSE(b->isHighlighted());
    touches()->dispatchTouchMoved(0, {320, 500});
    EXPECT_TRUE(b->isHighlighted());
    touches()->dispatchTouchEnded(0, {320, 500});
    EXPECT_FALSE(b->isHighlighted());
}

TEST_F(WidgetTouchTest, ButtonSizeFollowsPictureThenTitleAndScale9KeepsItsSize) {
    Button* titled = Button::create();
    titled->setTitleFontSize(40);
    titled->setTitleText("はじめる");
    const Size titleSize = titled->getTitleRenderer()->getContentSize();
    EXPECT_GT(titleSize.width, 100);
    EXPECT_EQ(titled->getContentSize(), titleSize);
    EXPECT_EQ(titled->describeText(), "はじめる");

    // With a picture, the title has no say in the size: the long title leaves it at the picture's
    // 100 x 80.
    Button* pictured = Button::create("red.png");
    pictured->setTitleText("とても長い題名のボタンです");
    EXPECT_EQ(pictured->getContentSize(), Size(100, 80));

    Button* stretched = Button::create("red.png");
    stretched->setScale9Enabled(true);
    stretched->setContentSize(Size(300, 60));
    // Loaded after the size is set, to show that a new picture does not put its own size back on a
    // scale-9 button.
    stretched->loadTextureNormal("green.png");
    EXPECT_EQ(stretched->getContentSize(), Size(300, 60));
}

}  // namespace
