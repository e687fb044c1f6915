// Every layout the game loads holds every child its screen looks up, with
// the kind the screen expects, and loads without a reported problem.

#include "Common/Constants.h"
#include "engine/2d/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "frame_support.h"

namespace frametest {
namespace {

using engine::ui::seekByName;

// Any asks only that the child exists, for children whose type does not matter to the check.
enum class Kind { Any, Sprite, Image, Text, Button, List };

// A dynamic_cast of a null pointer gives null, so a missing node fails for every kind. A node of a
// derived class passes as its base kind.
bool isKind(engine::Node* n, Kind k) {
    switch (k) {
        case Kind::Any: return n != nullptr;
        case Kind::Sprite: return dynamic_cast<engine::Sprite*>(n) != nullptr;
        case Kind::Image: return dynamic_cast<engine::ui::ImageView*>(n) != nullptr;
        case Kind::Text: return dynamic_cast<engine::ui::Text*>(n) != nullptr;
        case Kind::Button: return dynamic_cast<engine::ui::Button*>(n) != nullptr;
        case Kind::List: return dynamic_cast<engine::ui::ListView*>(n) != nullptr;
    }
    // Reached only by a value outside the enumeration, as every listed kind returns above.
    return false;
}

struct Child {
    std::string path;  // names joined by '/', each looked up below the previous
    Kind kind;
};

// Counts from 0 to n - 1. With prefix "keywordStage/", base "keyword" and n = 9 the paths run from
// keywordStage/keyword0 to keywordStage/keyword8. With both strings empty the names are just "0",
// "1" and so on.
std::vector<Child> numbered(const std::string& prefix, const std::string& base, int n, Kind kind) {
    std::vector<Child> out;
    for (int i = 0; i < n; ++i) out.push_back({prefix + base + std::to_string(i), kind});
    return out;
}

class LayoutTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        launch();  // the search paths of the game
    }
    // Follows the path one name at a time, each search starting at the node found before.
    // "frame/text" finds frame below the root and then text below frame.
    engine::Node* find(engine::Node* root, const std::string& path) {
        engine::Node* at = root;
        std::stringstream in(path);
        // The pointer is tested before the next name is read, so the walk ends at the first
        // missing name and returns null. A null root gives null as well.
        for (std::string seg; at && std::getline(in, seg, '/');) at = seekByName(at, seg);
        return at;
    }
    // Loads the layout once, expects no loader errors, then looks up each child. These are
    // expectations and not assertions, so one run lists everything that is missing or of the wrong
    // kind.
    void check(const std::string& file, const std::vector<Child>& children) {
        logLines.clear();
        // Holds the tree for the length of the check, so the plain pointers from find stay valid
        // until the function returns.
        engine::RefPtr<engine::Node> root(engine::ui::LayoutLoader::createNode(file));
        // The loader keeps the errors of its latest load only, so they have to be read before
        // another layout is created.
        EXPECT_TRUE(engine::ui::LayoutLoader::lastErrors().empty())
            << file << ": " << (engine::ui::LayoutLoader::lastErrors().empty() ? "" : engine::ui::LayoutLoader::lastErrors()[0]);
        for (const Child& c : children) {
            engine::Node* n = find(root.get(), c.path);
            // The message tells the two failures apart: a null node is missing, any other node has
            // the wrong kind. If the load itself gave nothing, every child is reported as missing.
            EXPECT_TRUE(isKind(n, c.kind)) << file << ": " << c.path << (n ? " has the wrong kind" : " is missing");
        }
    }
};

TEST_F(LayoutTest, TitleAndMessageFrame) {
    check(Constants::TitleScene::NAME, {{"play", Kind::Button}, {"share", Kind::Button}, {"title", Kind::Sprite}});
    // The buttons and the text are looked up inside "frame", so a layout that has them outside the
    // sprite fails although the names exist.
    check(Constants::FrameLayer::NAME,
          {{"frame", Kind::Sprite}, {"frame/text", Kind::Text}, {"frame/Yes", Kind::Button}, {"frame/No", Kind::Button}});
}

TEST_F(LayoutTest, AreaScreenAndPicker) {
    // keywordStage is checked as Any because here it serves as the parent of the nine keyword
    // texts.
    std::vector<Child> select = {{"back", Kind::Button},      {"help", Kind::Button},     {"selectArea", Kind::Button},
                                 {"nextArea", Kind::Button},  {"location", Kind::Text},   {"keywordStage", Kind::Any},
                                 {"coins", Kind::Text}};
    // Three runs of nine, numbered 0 to 8: the buttons, their number texts and the keyword letters
    // below keywordStage.
    for (auto list : {numbered("", "selectBtn", 9, Kind::Button), numbered("", "number", 9, Kind::Text),
                      numbered("keywordStage/", "keyword", 9, Kind::Text)})
        select.insert(select.end(), list.begin(), list.end());
    check(Constants::SelectLayer::NAME, select);
    check(Constants::AreaLayer::NAME, {{"back", Kind::Sprite}, {"back/move", Kind::Button}, {"back/close", Kind::Button},
                                       {"back/listView", Kind::List}, {"back/error", Kind::Text}});
}

TEST_F(LayoutTest, RiddleScreens) {
    std::vector<Child> answer = {{"number", Kind::Text}, {"failedCount", Kind::Text}, {"issue", Kind::Image},
                                 {"treasure", Kind::Image}, {"coins", Kind::Text}};
    // These children share one kind, so only their names are listed.
    for (const char* b : {"back", "failed", "hint", "share", "getCoin", "answer", "commentary"})
        answer.push_back({b, Kind::Button});
    check(Constants::AnswerLayer::NAME, answer);
    check(Constants::ResultLayer::NAME, {{"frame", Kind::Sprite}, {"frame/close", Kind::Button},
                                         {"frame/result", Kind::Image}, {"frame/commentary", Kind::Text},
                                         {"frame/correct", Kind::Text}});
    // The two hint texts sit three levels down, in the book inside hint_back. The counters and
    // buttons hang directly below hint_back.
    check(Constants::HintLayer::NAME,
          {{"hint_back", Kind::Sprite}, {"hint_back/book", Kind::Sprite}, {"hint_back/book/hint_left", Kind::Text},
           {"hint_back/book/hint_right", Kind::Text}, {"hint_back/coin", Kind::Text}, {"hint_back/number", Kind::Text},
           {"hint_back/release", Kind::Button}, {"hint_back/next", Kind::Button}, {"hint_back/back", Kind::Button},
           {"hint_back/close", Kind::Button}});
    check(Constants::Common::DIALOG_BOX, {{"message", Kind::Text}});
}

TEST_F(LayoutTest, KeywordQuestion) {
    // Unlike on the area screen, keywordStage lies below "back" here and must be a sprite.
    std::vector<Child> keyword = {{"back", Kind::Sprite}, {"back/keywordStage", Kind::Sprite},
                                  {"back/done", Kind::Button}, {"back/retire", Kind::Button}, {"back/hint", Kind::Button}};
    auto slots = numbered("back/keywordStage/", "keyword", 9, Kind::Text);
    keyword.insert(keyword.end(), slots.begin(), slots.end());
    check(Constants::KeyeordLayer::NAME, keyword);
}

TEST_F(LayoutTest, HelpOverlaysNumberTheirSteps) {
    // steps is the number of explanations an overlay goes through. A layout with 3 steps needs
    // buttons named 0, 1 and 2 and texts tagged 0, 1 and 2.
    struct Case {
        std::string file;
        int steps;
    } cases[] = {{Constants::SelectHelpLayer::NAME, 3}, {Constants::AnswerHelpLayer::NAME, 4},
                 {Constants::HintHelpLayer::NAME, 2}};
    for (const auto& c : cases) {
        // The markers have bare numbers as names, which is why prefix and base are both empty.
        std::vector<Child> markers = numbered("", "", c.steps, Kind::Button);
        check(c.file, markers);
        // Loaded a second time because check releases its own tree when it returns.
        engine::RefPtr<engine::Node> root(engine::ui::LayoutLoader::createNode(c.file));
        for (int i = 0; i < c.steps; ++i)
            EXPECT_TRUE(isKind(engine::ui::seekByTag(root.get(), i), Kind::Text)) << c.file << ": text tagged " << i;
        bool tapButton = false;
        // The lambda calls itself, which it can do only through a variable of a named type such as
        // std::function. It looks at the children of each node, so the root itself is not tested.
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            for (engine::Node* k : n->getChildren()) {
                if (k->getTag() == -1 && isKind(k, Kind::Button)) tapButton = true;
                walk(k);
            }
        };
        walk(root.get());
        EXPECT_TRUE(tapButton) << c.file << ": a button tagged -1 takes the taps";
        // A marker's picture is made at the size it is shown: never scaled up (a jagged ring).
        for (int i = 0; i < c.steps; ++i) {
            engine::Node* marker = engine::ui::seekByName(root.get(), std::to_string(i));
            // Stops the test here, since the lines below would otherwise go through a null
            // pointer.
            ASSERT_NE(marker, nullptr);
            EXPECT_FLOAT_EQ(marker->getScaleX(), 1.0f) << c.file << ": marker " << i;
            EXPECT_FLOAT_EQ(marker->getScaleY(), 1.0f) << c.file << ": marker " << i;
        }
    }
}

}  // namespace
}  // namespace frametest
