// The list view: items top to bottom with margins, item selection by taps,
// drag scrolling clamped to the content, jumps, and clipping.

#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "ui_support.h"

using namespace engine;
using engine::ui::ListView;
using Ev = ListView::EventType;

namespace {

class ListViewTest : public uitest::UiTest {
protected:
    // A list 200 x 300 with its lower left corner at (100, 400): visible
    // y 400..700. Items 200 x 100 with 10 between them; n items.
    ListView* addList(int n) {
        ListView* list = ListView::create();
        list->setContentSize(Size(200, 300));
        list->setPosition(100, 400);
        list->setItemsMargin(10);
        for (int i = 0; i < n; ++i) {
            Node* item = Node::create();
            item->setContentSize(Size(200, 100));
            item->setName("item" + std::to_string(i));
            list->pushBackCustomItem(item);
        }
        list->addEventListener([this, list](Ref*, Ev e) {
            events.push_back(std::string(e == Ev::ON_SELECTED_ITEM_START ? "start:" : "end:") +
                             std::to_string(list->getCurSelectedIndex()));
        });
        scene->addChild(list);
        return list;
    }
    // World rectangle of item i.
    static Rect itemRect(ListView* list, size_t i) {
        Node* item = list->getItem(i);
        return item->getNodeToWorldTransform().applyRect(Rect(Vec2(), item->getContentSize()));
    }
    std::vector<std::string> events;
};

TEST_F(ListViewTest, ItemsRunTopToBottomWithMargins) {
    ListView* list = addList(12);
    EXPECT_EQ(itemRect(list, 0), Rect(100, 600, 200, 100));
    EXPECT_EQ(itemRect(list, 1), Rect(100, 490, 200, 100));
    EXPECT_EQ(itemRect(list, 2), Rect(100, 380, 200, 100));
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
}

TEST_F(ListViewTest, TapSelectsTheItemUnderTheFinger) {
    ListView* list = addList(12);
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
    const std::vector<std::pair<Vec2, long>> taps = {{{150, 650}, 0}, {{150, 540}, 1}, {{150, 420}, 2}};
    for (const auto& [at, index] : taps) {
        events.clear();
        tap(at);
        EXPECT_EQ(events, (std::vector<std::string>{"start:" + std::to_string(index), "end:" + std::to_string(index)}));
        EXPECT_EQ(list->getCurSelectedIndex(), index);
    }
    // In the margin between two items: no item, no selection events.
    events.clear();
    tap({150, 595});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(list->getCurSelectedIndex(), 2);
}

TEST_F(ListViewTest, SmallWobbleIsStillATapButADragIsNot) {
    ListView* list = addList(12);
    touches()->dispatchTouchBegan(0, {150, 650});
    touches()->dispatchTouchMoved(0, {153, 654});  // within a few points
    touches()->dispatchTouchEnded(0, {153, 654});
    EXPECT_EQ(events, (std::vector<std::string>{"start:0", "end:0"}));
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);

    events.clear();
    touches()->dispatchTouchBegan(0, {150, 540});
    touches()->dispatchTouchMoved(0, {150, 600});
    touches()->dispatchTouchEnded(0, {150, 600});
    EXPECT_EQ(events, (std::vector<std::string>{"start:1"}));  // no end: it was a drag
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 60);
}

TEST_F(ListViewTest, DragScrollsAndIsClampedToTheContent) {
    // 12 items: 12 * 100 + 11 * 10 = 1310 high, 300 visible: at most 1010 down.
    ListView* list = addList(12);
    struct Drag {
        float from, to;
        float offset;
    };
    const std::vector<Drag> drags = {
        {450, 650, 200},   // finger up: later items come into view
        {650, 600, 150},   // back a little
        {500, 690, 340},
        {400, 2000, 1010},  // far past the end: stops at the last item
        {690, 600, 920},
        {400, 2400, 1010},
        {690, -3000, 0},   // far past the top
    };
    for (const Drag& d : drags) {
        touches()->dispatchTouchBegan(0, {150, d.from});
        touches()->dispatchTouchMoved(0, {150, (d.from + d.to) / 2});
        touches()->dispatchTouchMoved(0, {150, d.to});
        touches()->dispatchTouchEnded(0, {150, d.to});
        EXPECT_FLOAT_EQ(list->getScrollOffset(), d.offset) << "drag " << d.from << " -> " << d.to;
    }
}

TEST_F(ListViewTest, JumpToBottomShowsTheLastItemAndJumpToTopTheFirst) {
    ListView* list = addList(12);
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 1010);
    EXPECT_EQ(itemRect(list, 11), Rect(100, 400, 200, 100));  // at the list's bottom edge
    tap({150, 450});
    EXPECT_EQ(list->getCurSelectedIndex(), 11);
    list->jumpToTop();
    EXPECT_EQ(itemRect(list, 0), Rect(100, 600, 200, 100));
}

TEST_F(ListViewTest, ShortListDoesNotScroll) {
    ListView* list = addList(2);
    list->jumpToBottom();
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
    EXPECT_EQ(itemRect(list, 0), Rect(100, 600, 200, 100));
    touches()->dispatchTouchBegan(0, {150, 450});
    touches()->dispatchTouchMoved(0, {150, 650});
    touches()->dispatchTouchEnded(0, {150, 650});
    EXPECT_FLOAT_EQ(list->getScrollOffset(), 0);
}

TEST_F(ListViewTest, PartsScrolledOutOfTheListTakeNoTouches) {
    ListView* list = addList(12);
    // A button inside item 3, which lies below the list's visible rectangle.
    ui::Button* inner = ui::Button::create("red.png");
    inner->setPosition(100, 50);
    int ended = 0;
    inner->addTouchEventListener([&](Ref*, ui::Widget::TouchEventType t) {
        if (t == ui::Widget::TouchEventType::ENDED) ++ended;
    });
    list->getItem(3)->addChild(inner);
    const Rect r = itemRect(list, 3);
    ASSERT_LT(r.getMaxY(), 400);
    tap({200, r.getMidY()});
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(events.empty());
    // Dragged up by 330 points, item 3 is the top one.
    touches()->dispatchTouchBegan(0, {150, 410});
    touches()->dispatchTouchMoved(0, {150, 575});
    touches()->dispatchTouchMoved(0, {150, 740});
    touches()->dispatchTouchEnded(0, {150, 740});
    ASSERT_EQ(itemRect(list, 3), Rect(100, 600, 200, 100));
    tap({200, 650});
    EXPECT_EQ(ended, 1);
}

TEST_F(ListViewTest, ListFreedInItsSelectionCallbackIsSafe) {
    ListView* list = addList(3);
    int calls = 0;
    list->addEventListener([&](Ref* sender, Ev) {
        ++calls;
        static_cast<Node*>(sender)->removeFromParent();
    });
    touches()->dispatchTouchBegan(0, {150, 650});
    frames(1);
    touches()->dispatchTouchEnded(0, {150, 650});
    EXPECT_EQ(calls, 1);
}

TEST_F(ListViewTest, RemoveAllItemsForgetsSelection) {
    ListView* list = addList(5);
    tap({150, 650});
    list->removeAllItems();
    EXPECT_TRUE(list->getItems().empty());
    EXPECT_EQ(list->getCurSelectedIndex(), -1);
    EXPECT_EQ(list->getItem(0), nullptr);
}

}  // namespace
