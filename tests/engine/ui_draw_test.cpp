// What widgets draw: a list view clips its items to its rectangle, and an
// edit box hides its own text when asked (its owner mirrors the text).

#include "engine/2d/Scale9Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ListView.h"
#include "ui_support.h"

using namespace engine;

namespace {

class DrawTest : public uitest::UiTest {
protected:
    void draw() {
        renderer->beginFrame(Color4B(0, 0, 0, 255));
        Node::renderTree(scene, *renderer);
        renderer->endFrame();
    }
    // Pixels in a design rectangle darker than mid grey.
    int darkPixels(const Rect& r) {
        int n = 0;
        for (float y = r.getMinY() + 1; y < r.getMaxY(); y += 1)
            for (float x = r.getMinX() + 1; x < r.getMaxX(); x += 1) {
                const Color4B c = renderer->designPixel(Vec2(x, y));
                if (c.r < 100 && c.g < 100 && c.b < 100) ++n;
            }
        return n;
    }
    std::unique_ptr<SoftwareRenderer> renderer = SoftwareRenderer::create(640, 1136);
};

TEST_F(DrawTest, ListViewClipsItemsToItsRectangle) {
    ASSERT_TRUE(renderer);
    auto* list = ui::ListView::create();
    list->setAnchorPoint(Vec2(0, 0));
    list->setContentSize(Size(100, 120));  // x 100..200, y 400..520
    list->setPosition(100, 400);
    for (int i = 0; i < 3; ++i) {
        auto* item = ui::ImageView::create("red.png");  // 100 x 80
        list->pushBackCustomItem(item);
    }
    scene->addChild(list);
    draw();
    EXPECT_EQ(renderer->designPixel({150, 500}).r, 255);  // first item
    EXPECT_EQ(renderer->designPixel({150, 410}).r, 255);  // second item, partly shown
    EXPECT_EQ(renderer->designPixel({150, 390}).r, 0);    // second item below the list: clipped
    EXPECT_EQ(renderer->designPixel({150, 300}).r, 0);    // third item: clipped
    list->jumpToBottom();
    draw();
    EXPECT_EQ(renderer->designPixel({150, 440}).r, 255);  // third item now at the bottom
    EXPECT_EQ(renderer->designPixel({150, 530}).r, 0);    // first item above the list: clipped
}

TEST_F(DrawTest, EditBoxDrawsTextOrPlaceholderUnlessTextIsHidden) {
    ASSERT_TRUE(renderer);
    auto* box = ui::EditBox::create(Size(400, 60), Scale9Sprite::create("white.png"));
    box->setAnchorPoint(Vec2(0, 0));
    box->setPosition(100, 500);
    box->setFontSize(40);
    box->setFontColor(Color4B(0, 0, 0, 255));
    box->setPlaceholderFontColor(Color4B(0, 0, 0, 255));
    scene->addChild(box);
    const Rect area(100, 500, 400, 60);

    draw();
    EXPECT_EQ(darkPixels(area), 0);  // empty box, no placeholder: all white
    box->setPlaceHolder("回答を入力");
    draw();
    const int placeholder = darkPixels(area);
    EXPECT_GT(placeholder, 100);
    box->setText("なぞなぞなぞ");
    draw();
    EXPECT_GT(darkPixels(area), 100);
    box->setTextVisible(false);
    draw();
    EXPECT_EQ(darkPixels(area), 0);
    EXPECT_EQ(renderer->designPixel({300, 530}).r, 255);  // the background still draws
}

}  // namespace
