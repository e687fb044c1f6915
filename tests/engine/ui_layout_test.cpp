// The layout loader: what a layout draws and where, every kind and field,
// look-ups by name and tag, and the reports for broken files.

#include "engine/2d/Sprite.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "ui_support.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Adds helpers for the loader's reports to the shared UI fixture. The tests load a layout by name,
// check the list of errors it left, then look nodes up in the tree or read drawn pixels back.
class LayoutTest : public uitest::UiTest {
protected:
    // Matches a part of a line, so an expected report can stop where the wording is no longer
    // fixed, as with the parser's own message after "not valid JSON: ".
    static bool has(const std::vector<std::string>& lines, const std::string& part) {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    // Puts each report on its own line for failure messages, so a failed check shows what the
    // loader really said.
    static std::string joined(const std::vector<std::string>& lines) {
        std::string s;
        for (const auto& l : lines) s += l + "\n";
        return s;
    }
};

// Allows each channel to be off by 8, which absorbs rounding in blending and scaling. Alpha isn't
// compared.
bool near(Color4B c, Color4B want) {
    auto d = [](uint8_t a, uint8_t b) { return std::abs(int(a) - int(b)); };
    return d(c.r, want.r) <= 8 && d(c.g, want.g) <= 8 && d(c.b, want.b) <= 8;
}

TEST_F(LayoutTest, LayoutDrawsPictureColourAndJapaneseLabelWhereItSays) {
    Node* root = LayoutLoader::createNode("render.csb");
    EXPECT_TRUE(LayoutLoader::lastErrors().empty()) << joined(LayoutLoader::lastErrors());
    scene->addChild(root);
    auto renderer = SoftwareRenderer::create(640, 1136);
    ASSERT_TRUE(renderer);
    // The background is opaque black, so a probe that expects black proves that nothing was drawn
    // at that point.
    renderer->beginFrame(Color4B(0, 0, 0, 255));
    Node::renderTree(scene, *renderer);
    renderer->endFrame();

    const Color4B black(0, 0, 0, 255), red(255, 0, 0, 255), blue(0, 0, 255, 255), green(0, 255, 0, 255);
    struct Probe {
        Vec2 at;
        Color4B want;
        const char* what;
    };
    // Probes sit on both sides of an edge to pin it down: red at x 112 and black at 106 put the
    // sprite's left edge between them, and y 938 and 944 do the same for its top. The last two
    // show that a child is drawn over its parent's picture.
    const std::vector<Probe> probes = {
        {{160, 900}, red, "sprite centre"},     {{112, 862}, red, "sprite lower left"},
        {{208, 938}, red, "sprite upper right"}, {{106, 900}, black, "left of the sprite"},
        {{160, 944}, black, "above the sprite"}, {{480, 900}, blue, "tinted image centre"},
        {{442, 862}, blue, "tinted image, scaled corner"}, {{436, 900}, black, "left of the image"},
        {{320, 200}, black, "transparent image"}, {{300, 300}, green, "button picture"},
        {{320, 300}, blue, "button's child over its picture"},
    };
    for (const Probe& p : probes)
        EXPECT_TRUE(near(renderer->designPixel(p.at), p.want)) << p.what;

    // The label: yellow glyph pixels inside its box, nothing yellow around it.
    auto* label = seekByName<Text>(root, "label");
    ASSERT_NE(label, nullptr);
    const Rect box = label->getBoundingBox();
    EXPECT_NEAR(box.getMidX(), 320, 1);
    EXPECT_NEAR(box.getMidY(), 500, 1);
    EXPECT_GT(box.size.width, 150);  // three characters of 64 points
    int inside = 0, outside = 0;
    // Takes every second pixel in both directions, a quarter of the area, so the 200 hits wanted
    // below stand for about 800 yellow pixels.
    for (int y = 380; y <= 620; y += 2) {
        for (int x = 100; x <= 540; x += 2) {
            const Color4B c = renderer->designPixel(Vec2(float(x), float(y)));
            // The thresholds are loose so that softened glyph edges still count as yellow. Pure
            // red, green or blue fails, as yellow needs both red and green to be high.
            const bool yellow = c.r > 128 && c.g > 128 && c.b < 64;
            if (!yellow) continue;
            if (box.containsPoint(Vec2(float(x), float(y))))
                ++inside;
            else
                ++outside;
        }
    }
    EXPECT_GT(inside, 200);
    // Yellow outside the box would mean that the measured size and the drawn glyphs disagree.
    EXPECT_EQ(outside, 0);
}

TEST_F(LayoutTest, EveryKindAndFieldIsRead) {
    Node* root = LayoutLoader::createNode("full.csb");
    // Checked before the fields: an unexpected report here explains a wrong value further down.
    EXPECT_TRUE(LayoutLoader::lastErrors().empty()) << joined(LayoutLoader::lastErrors());
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(640, 1136));

    Node* panel = seekByName(root, "panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_STREQ(panel->kindName(), "node");
    EXPECT_EQ(panel->getTag(), 7);
    EXPECT_EQ(panel->getPosition(), Vec2(10, 20));
    EXPECT_EQ(panel->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));
    EXPECT_EQ(panel->getLocalZOrder(), 2);

    // Depth first: the panel's "message" comes before the later sibling's.
    auto* message = seekByName<Text>(root, "message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->getString(), "こんにちは");
    EXPECT_EQ(message->describeText(), "こんにちは");
    EXPECT_FLOAT_EQ(message->getFontSize(), 30);
    EXPECT_EQ(message->getFontName(), "");
    EXPECT_EQ(message->getTextColor(), Color4B(0, 0, 0, 128));
    EXPECT_EQ(message->getTextHorizontalAlignment(), ui::TextHAlignment::CENTER);
    EXPECT_EQ(message->getTextVerticalAlignment(), ui::TextVAlignment::BOTTOM);
    EXPECT_FLOAT_EQ(message->getContentSize().width, 200);
    EXPECT_EQ(message->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(message->isVisible());
    // Both look-ups must give the same object, not just an equal one.
    EXPECT_EQ(seekByTag(root, 3), message);
    EXPECT_STREQ(seekByTag(root, 8)->kindName(), "node");

    auto* yes = seekByName<Button>(root, "yes");
    ASSERT_NE(yes, nullptr);
    EXPECT_EQ(yes->getTitleText(), "はい");
    EXPECT_FLOAT_EQ(yes->getTitleFontSize(), 28);
    EXPECT_EQ(yes->getTitleColor(), Color3B(10, 20, 30));
    EXPECT_EQ(yes->getNormalFile(), "red.png");
    EXPECT_EQ(yes->getPressedFile(), "green.png");
    EXPECT_EQ(yes->getDisabledFile(), "blue.png");
    // Disabled and touch-enabled are separate flags: this button is off, yet its touch flag below
    // is still set.
    EXPECT_FALSE(yes->isEnabled());
    EXPECT_EQ(yes->getContentSize(), Size(100, 80));
    EXPECT_EQ(yes->getAnchorPoint(), Vec2(0, 1));
    EXPECT_TRUE(yes->isTouchEnabled());

    auto* wide = seekByName<Button>(root, "wide");
    ASSERT_NE(wide, nullptr);
    EXPECT_TRUE(wide->isScale9Enabled());
    EXPECT_EQ(wide->getContentSize(), Size(400, 60));

    auto* list = seekByName<ListView>(root, "listView");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getContentSize(), Size(200, 300));
    EXPECT_FLOAT_EQ(list->getItemsMargin(), 5);
    // An assertion, not an expectation, because getItem(0) below needs an item to be there.
    ASSERT_EQ(list->getItems().size(), 2u);
    EXPECT_EQ(list->getItem(0)->getName(), "entry");
    // The items hold children with the same name, so each look-up starts from its own item.
    // Starting from the root would find the first "shadow" each time.
    for (Node* item : list->getItems()) {
        auto* shadow = seekByName<ImageView>(item, "shadow");
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->getTextureFile(), "white.png");
        EXPECT_FALSE(shadow->isTouchEnabled());
    }
    EXPECT_EQ(seekByName<ImageView>(list->getItem(0), "shadow")->getOpacity(), 128);

    auto* stretched = seekByName<Sprite>(root, "stretched");
    ASSERT_NE(stretched, nullptr);
    // Scale isn't folded into the content size: the sprite keeps 50 x 40 and carries the factors 2
    // and 3 separately, which draws it 100 x 120.
    EXPECT_EQ(stretched->getContentSize(), Size(50, 40));
    EXPECT_FLOAT_EQ(stretched->getScaleX(), 2);
    EXPECT_FLOAT_EQ(stretched->getScaleY(), 3);
}

TEST_F(LayoutTest, SeekLooksOnlyBelowTheNodeAndIsNullSafe) {
    Node* root = LayoutLoader::createNode("full.csb");
    EXPECT_EQ(seekByName(root, "root"), nullptr);  // the node itself is not searched
    EXPECT_EQ(seekByName(root, "nothing"), nullptr);
    EXPECT_EQ(seekByName(nullptr, "panel"), nullptr);
    EXPECT_EQ(seekByTag(nullptr, 7), nullptr);
    // An empty name finds nothing, rather than the first node that has no name.
    EXPECT_EQ(seekByName(root, ""), nullptr);
    EXPECT_EQ(seekByName<ListView>(root, "panel"), nullptr);  // wrong kind
    Node* panel = seekByName(root, "panel");
    // The list is in the same layout but not below the panel, so a search from the panel must not
    // reach it.
    EXPECT_EQ(seekByName(panel, "listView"), nullptr);
}

// One broken layout and what must come of it. The errors are parts of the expected reports, and
// their number must match too, so an extra report fails the case as surely as a missing one.
struct Broken {
    const char* file;
    std::vector<std::string> errors;       // each names the file, the node path and what is wrong
    std::vector<std::string> stillLoaded;  // names that are found anyway
    std::vector<std::string> skipped;      // names that are not
};

TEST_F(LayoutTest, BrokenLayoutsAreReportedClearlyAndTheRestLoads) {
    // The damage stays as small as it can. A file that can't be parsed gives no nodes to look up,
    // a node of unknown kind is left out while "play" still loads, and a bad field or picture
    // costs just that field, so the node is still found by name.
    const std::vector<Broken> cases = {
        {"bad_json.csb", {"bad_json.csb: not valid JSON: "}, {}, {"a"}},
        {"not_object.csb", {"not_object.csb: the layout must be a JSON object"}, {}, {}},
        {"bad_root.csb", {"bad_root.csb: \"root\" must be a node object"}, {}, {}},
        {"empty.csb", {"empty.csb: not valid JSON"}, {}, {}},
        {"no_such_layout.csb", {"no_such_layout.csb: the layout cannot be read"}, {}, {}},
        {"unknown_kind.csb",
         {"unknown_kind.csb: root/wheel: unknown kind \"spinner\"", "unknown_kind.csb: root/kindless: the node has no \"kind\""},
         {"play"},
         {"wheel", "inside", "kindless"}},
        {"wrong_type.csb",
         {"wrong_type.csb: root/play: \"titleSize\" must be a number",
          "wrong_type.csb: root/#1/note: \"text\" must be a text",
          "wrong_type.csb: root/#1/note: \"position\" must be [x, y]",
          "wrong_type.csb: root/#1/note: \"tag\" must be a whole number",
          "wrong_type.csb: root/tint: \"color\" must be [r, g, b]",
          "wrong_type.csb: root/tint: unknown field \"postion\""},
         {"play", "note", "tint"},
         {}},
        {"missing_picture.csb",
         {"missing_picture.csb: root/frame/photo: \"picture\": picture \"nowhere.png\" not found",
          "missing_picture.csb: root/frame/ok: \"normal\": picture \"broken.png\" cannot be decoded"},
         {"photo", "ok", "after"},
         {}},
    };
    for (const Broken& c : cases) {
        SCOPED_TRACE(c.file);
        // The log is shared by all cases, so it is cleared for the check that this file's reports
        // were logged to mean anything.
        logLines.clear();
        Node* root = LayoutLoader::createNode(c.file);
        // Even an unreadable file must give a root, so a caller can go on without a null check.
        // The reports are the sign that something went wrong.
        ASSERT_NE(root, nullptr);
        const auto& errors = LayoutLoader::lastErrors();
        // The count also shows that the list starts afresh with each load: left-over reports from
        // the previous case would make it too long.
        EXPECT_EQ(errors.size(), c.errors.size()) << joined(errors);
        for (const std::string& e : c.errors) {
            EXPECT_TRUE(has(errors, e)) << "missing: " << e << "\nhave:\n" << joined(errors);
            EXPECT_TRUE(has(logLines, e)) << "not logged: " << e;
        }
        for (const std::string& n : c.stillLoaded) EXPECT_NE(seekByName(root, n), nullptr) << n;
        for (const std::string& n : c.skipped) EXPECT_EQ(seekByName(root, n), nullptr) << n;
    }
}

TEST_F(LayoutTest, FieldsOfAWrongTypeKeepTheirDefaults) {
    Node* root = LayoutLoader::createNode("wrong_type.csb");
    auto* play = seekByName<Button>(root, "play");
    ASSERT_NE(play, nullptr);
    // The layout gives "titleSize" a value that isn't a number, so the default of 24 stays. The
    // text and position of the same node are valid and are still read.
    EXPECT_FLOAT_EQ(play->getTitleFontSize(), 24);
    EXPECT_EQ(play->getTitleText(), "あそぶ");
    EXPECT_EQ(play->getPosition(), Vec2(100, 200));
    auto* note = seekByName<Text>(root, "note");
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->getString(), "");
    // A tag that isn't a whole number leaves the node untagged instead of being rounded or set to
    // zero.
    EXPECT_EQ(note->getTag(), Node::INVALID_TAG);
    EXPECT_EQ(seekByName(root, "tint")->getColor(), Color3B::WHITE);
}

TEST_F(LayoutTest, MissingPictureDrawsNothingAndIsLoggedOnce) {
    Node* root = LayoutLoader::createNode("missing_picture.csb");
    scene->addChild(root);
    auto renderer = SoftwareRenderer::create(640, 1136);
    ASSERT_TRUE(renderer);
    // Drawing several frames shows that the report comes from loading: one line must remain, not
    // one per frame.
    for (int i = 0; i < 3; ++i) {
        renderer->beginFrame(Color4B(0, 0, 0, 255));
        Node::renderTree(scene, *renderer);
        renderer->endFrame();
    }
    // With no picture to take a size from, the sprite is 0 x 0, but the node exists and can be
    // looked up.
    EXPECT_EQ(seekByName<Sprite>(root, "photo")->getContentSize(), Size(0, 0));
    EXPECT_EQ(logsContaining("root/frame/photo"), 1u);
    // Loading the same layout again reports again (each load is its own report).
    LayoutLoader::createNode("missing_picture.csb");
    EXPECT_EQ(logsContaining("root/frame/photo"), 2u);
}

}  // namespace
