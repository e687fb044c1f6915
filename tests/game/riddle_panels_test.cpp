// The hint book, the help overlays, the verdict panel on its own and the
// general dialog box.

#include <vector>

#include "Scene/DialogBox.h"
#include "engine/2d/Layer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "riddle_support.h"

namespace riddletest {
namespace {

// Drives a hint book opened on top of the answer screen. The lookups start at the book's base,
// because the answer screen has nodes of its own called "number" and "back" that must not be
// picked up instead.
class HintBookTest : public RiddleTest {
protected:
    // The answer layer owns the book once it is added, so the returned pointer is good only while
    // the book stays open. The 15 frames let the opening finish before a test taps anything.
    HintLayer* openBook(const std::string& page) {
        HintLayer* book = HintLayer::createWithPage(page);
        answer->addChild(book);
        frames(15);
        return book;
    }
    static engine::ui::Button* button(HintLayer* book, const std::string& name) {
        return engine::ui::seekByName<engine::ui::Button>(book->getBase(), name);
    }
    static std::string number(HintLayer* book) {
        return engine::ui::seekByName<engine::ui::Text>(book->getBase(), "number")->getString();
    }
    static int released(const std::string& id) { return ProgressManager::getInstance()->getHint(id)->getReleaseCount(); }
};

// A hint costs 100 coins. Exactly 100 pays and leaves 0, while 99 is refused and the same Yes
// button leads to a video instead of a release.
TEST_F(HintBookTest, ReleasesAHintWhenTheCoinsPayAndOffersAVideoWhenNot) {
    struct Case { int coins; bool pays; };
    for (Case c : {Case{100, true}, Case{101, true}, Case{99, false}, Case{0, false}}) {
        SCOPED_TRACE(c.coins);
        startMain(1, c.coins);
        showRiddle("4");
        HintLayer* book = openBook("4");
        EXPECT_EQ(book->getCoinText()->getString(), std::to_string(c.coins));
        tapNode(button(book, "release"));
        frames(15);
        FrameLayer* f = frame(book);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->getType(), FrameLayer::FrameType::YES_NO);
        EXPECT_EQ(f->getText()->getString(),
                  c.pays ? FrameLayer::Messages::RELEASE("4", "1") : FrameLayer::Messages::SHORTAGE_COIN);
        // The host's count keeps adding up, so it is read before the tap and compared by its
        // increase.
        const int videos = host.count("showMovie");
        tapNode(f->getYes());
        frames(30);
        // The balance, the book's coin display and the page text change together. The text is
        // there at once but still partly transparent 30 frames after the tap, and has become
        // opaque 120 frames later. The right page stays empty until the second release.
        if (c.pays) {
            EXPECT_EQ(released("4"), 1);
            EXPECT_EQ(storedCoins(), c.coins - 100);
            EXPECT_EQ(book->getCoinText()->getString(), std::to_string(c.coins - 100));
            EXPECT_EQ(book->getLeftText()->getString(), "一つ目4");
            EXPECT_EQ(book->getRightText()->getString(), "");
            EXPECT_LT(book->getLeftText()->getOpacity(), 255) << "fading in";
            frames(120);
            EXPECT_EQ(book->getLeftText()->getOpacity(), 255);
            EXPECT_EQ(diskFlag(dataDir / "Hint.csv", "4"), "1") << "saved at once";
        } else {
            // Agreeing to the video releases nothing by itself and leaves the balance alone.
            EXPECT_EQ(released("4"), 0);
            EXPECT_EQ(storedCoins(), c.coins);
            EXPECT_EQ(host.count("showMovie"), videos + 1);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(HintBookTest, SecondReleaseFadesTheRightPageAndTheThirdOnlySaysSo) {
    startMain(1, 1000);
    showRiddle("6");
    HintLayer* book = openBook("6");
    // The messages count the hints from 1, so the loop does too.
    for (int i = 1; i <= 2; ++i) {
        tapNode(button(book, "release"));
        frames(15);
        EXPECT_EQ(frame(book)->getText()->getString(),
                  FrameLayer::Messages::RELEASE("6", std::to_string(i)));
        tapNode(frame(book)->getYes());
        // The first round waits until the left page has faded in completely. The second stops
        // after 30 frames so that the checks below catch the right page halfway.
        frames(i == 1 ? 130 : 30);
    }
    EXPECT_EQ(book->getRightText()->getString(), "二つ目");
    EXPECT_LT(book->getRightText()->getOpacity(), 255);
    EXPECT_EQ(book->getLeftText()->getOpacity(), 255) << "the first hint stays";
    // Two releases at 100 each take 1000 down to 800.
    EXPECT_EQ(storedCoins(), 800);
    frames(150);
    tapNode(button(book, "release"));
    frames(15);
    FrameLayer* f = frame(book);
    ASSERT_NE(f, nullptr);
    // With both hints out, the same button gives a notice with a single button. Confirming it
    // closes the notice, and the release count and the coins stay as they were.
    EXPECT_EQ(f->getText()->getString(), FrameLayer::Messages::ALL_RELEASE("6"));
    EXPECT_EQ(f->getType(), FrameLayer::FrameType::YES_ONLY);
    EXPECT_FALSE(f->getNo()->isVisible());
    tapNode(f->getYes());
    frames(30);
    EXPECT_EQ(frame(book), nullptr);
    EXPECT_EQ(released("6"), 2);
    EXPECT_EQ(storedCoins(), 800);
}

TEST_F(HintBookTest, TurnsPagesButNotPastEitherEnd) {
    struct Case { std::string open; std::string arrow; int expected; };
    // Pages run from 1 to 108 and don't wrap: back on 1 stays on 1 and next on 108 stays on 108.
    // The other cases show that the same arrows do move from there in the opposite direction.
    for (const Case& c : {Case{"1", "back", 1}, Case{"108", "next", 108}, Case{"1", "next", 2},
                          Case{"108", "back", 107}, Case{"50", "next", 51}}) {
        SCOPED_TRACE(c.open + " " + c.arrow);
        startMain(1);
        showRiddle(c.open);
        HintLayer* book = openBook(c.open);
        tapNode(button(book, c.arrow));
        frames(2);
        EXPECT_EQ(book->getPage(), c.expected);
        EXPECT_EQ(number(book), "No." + std::to_string(c.expected));
        TearDown();
        SetUp();
    }
}

TEST_F(HintBookTest, AVideoRewardWhileOpenRaisesTheBookAndTheStore) {
    startMain(1, 250);
    showRiddle("8");
    HintLayer* book = openBook("8");
    // The progress manager knows the open book, and the test checks this before the reward
    // arrives, since the book must both refresh its coins and carry the message.
    EXPECT_EQ(ProgressManager::getInstance()->getHintLayer(), book);
    NativeLauncher::showMovie();
    // Plays the host's callback for a watched video. It follows showMovie, as it would when a real
    // video ends.
    NativeLauncher::executeCpp("incentive");
    frames(15);
    // The reward varies between 200 and 419, so it is read back from the store and then looked for
    // in the message. A balance of 500, for instance, would mean 250.
    int reward = storedCoins() - 250;
    EXPECT_GE(reward, 200);
    EXPECT_LE(reward, 419);
    EXPECT_EQ(book->getCoinText()->getString(), std::to_string(storedCoins()));
    FrameLayer* f = frame(book);
    ASSERT_NE(f, nullptr) << "the reward message opens in the book";
    EXPECT_EQ(f->getText()->getString(), FrameLayer::Messages::GET_COINS(std::to_string(reward)));
}

TEST_F(HintBookTest, ClosingFadesOutAndForgetsTheBook) {
    startMain(1);
    showRiddle("8");
    // Held weakly because closing removes the book, and a plain pointer could dangle by the last
    // checks.
    engine::WeakPtr<HintLayer> book(openBook("8"));
    tapNode(button(book.get(), "close"));
    // After 6 frames the book is still attached and fading, and after 16 it must be gone. The
    // progress manager has to forget it too, or a later reward would go to a closed book.
    frames(6);
    ASSERT_NE(book.get(), nullptr);
    EXPECT_NE(book->getParent(), nullptr);
    frames(10);
    EXPECT_EQ(first<HintLayer>(answer), nullptr);
    EXPECT_EQ(ProgressManager::getInstance()->getHintLayer(), nullptr);
}

TEST_F(HintBookTest, FirstOpeningReleasesRiddleOnesHintFreeAndShowsItsHelp) {
    // The last argument sets how many hints of riddle 1 are already released. Zero makes this a
    // first opening.
    startMain(1, 400, 10, 0);
    showRiddle("5");
    // Built here and not through openBook, whose 15 frames would upset the count: nothing may
    // happen by frame 24, and the release must have happened by frame 36.
    HintLayer* book = HintLayer::createWithPage("5");
    answer->addChild(book);
    frames(24);
    EXPECT_EQ(released("1"), 0);
    frames(12);
    EXPECT_EQ(released("1"), 1);
    // The demonstration releases the hint of riddle 1, whichever page was opened.
    EXPECT_EQ(released("5"), 0);
    // Nobody asked for it: the demonstration costs nothing.
    EXPECT_EQ(storedCoins(), 400);
    EXPECT_EQ(engine::ui::seekByName<engine::ui::Text>(book->getBase(), "coin")->getString(), "400");
    HelpLayer* h = help(book);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->getStepCount(), 2);
    // The help's first marker repeats the number of the page on show, which is 5, and not that of
    // the riddle whose hint was released.
    EXPECT_EQ(h->getMarker(0)->getTitleText(), "No.5");
    // A second opening finds riddle 1 released and leaves it alone.
    tapNode(button(book, "close"));
    frames(30);
    HintLayer* again = openBook("5");
    // With the 15 frames of openBook this makes 75, well past the half second after which a first
    // opening brings its help.
    frames(60);
    EXPECT_EQ(help(again), nullptr);
    EXPECT_EQ(storedCoins(), 400);
}

// The rectangle a node covers on the screen.
engine::Rect onScreen(const engine::Node* node) {
    // Two opposite corners are mapped and then sorted, so a mirrored node still gives a positive
    // size: corners at x 300 and 100 become a left edge of 100 and a width of 200. This is exact
    // for moved or scaled nodes, but not for rotated ones.
    const engine::Size& s = node->getContentSize();
    engine::Vec2 a = node->convertToWorldSpace(engine::Vec2(0, 0));
    engine::Vec2 b = node->convertToWorldSpace(engine::Vec2(s.width, s.height));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

TEST_F(HintBookTest, FramesCoverTheWholeScreenAndSwallowTheBookBeneath) {
    startMain(1, 1000);
    showRiddle("2");
    HintLayer* book = openBook("2");
    // Where a frame stands on any other screen.
    FrameLayer* elsewhere = FrameLayer::createWithText(FrameLayer::FrameType::YES_NO, "x");
    // A frame placed directly on the main scene serves as the reference. Its rectangle is measured
    // before it is removed, since the node can't be relied on afterwards.
    main->addChild(elsewhere, 500);
    frames(15);
    const engine::Rect wanted = onScreen(elsewhere->getFrame());
    elsewhere->removeFromParent();

    tapNode(button(book, "release"));
    frames(15);
    FrameLayer* f = frame(book);
    ASSERT_NE(f, nullptr);
    // The frame is a child of the book but must still fill the 640 by 1136 screen. If it took over
    // the book's own offset or scale, taps at the edges would miss it and reach the book.
    EXPECT_EQ(onScreen(f), engine::Rect(0, 0, 640, 1136)) << "the whole screen";
    EXPECT_EQ(onScreen(f->getFrame()), wanted) << "centred as on every other screen";

    // The arrows, the release button and close lie beneath the open frame.
    for (const char* name : {"next", "back", "release", "close"}) {
        SCOPED_TRACE(name);
        tapNode(button(book, name));
        frames(15);
        EXPECT_EQ(book->getPage(), 2);
        EXPECT_EQ(all<FrameLayer>(book).size(), 1u);
        EXPECT_NE(book->getParent(), nullptr);
    }
    tapNode(f->getYes());
    // The second tap on Yes comes before any frame has run. It must not buy another hint: 1000
    // becomes 900, not 800.
    tapNode(f->getYes());
    frames(30);
    EXPECT_EQ(released("2"), 1) << "charged for the page the frame opened on";
    EXPECT_EQ(released("3"), 0);
    EXPECT_EQ(released("1"), 1);
    EXPECT_EQ(storedCoins(), 900) << "once";
}

TEST_F(HintBookTest, FirstUseHelpDimsTheWholeScreenAndPointsAtTheNumberAndTheReleaseButton) {
    startMain(1, 400, 10, 0);
    showRiddle("5");
    HintLayer* book = openBook("5");
    // Together with the 15 frames of openBook this gives 45, enough for the help that comes after
    // half a second.
    frames(30);
    HelpLayer* h = help(book);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(onScreen(h), engine::Rect(0, 0, 640, 1136)) << "the whole screen dims";
    const engine::Rect number = onScreen(engine::ui::seekByName(book->getBase(), "number"));
    const engine::Rect release = onScreen(button(book, "release"));
    const engine::Rect marker0 = onScreen(h->getMarker(0));
    const engine::Rect marker1 = onScreen(h->getMarker(1));
    // A marker placed by wrong coordinates could lie partly off the screen and still overlap its
    // target, so its bounds are checked first.
    for (const engine::Rect& m : {marker0, marker1}) {
        EXPECT_GE(m.origin.x, 0);
        EXPECT_GE(m.origin.y, 0);
        EXPECT_LE(m.origin.x + m.size.width, 640);
        EXPECT_LE(m.origin.y + m.size.height, 1136);
    }
    // It is enough that the marker holds the centre of what it points at; the marker may be
    // smaller or larger than the target.
    EXPECT_TRUE(marker0.containsPoint(number.origin + engine::Vec2(number.size.width / 2, number.size.height / 2)));
    EXPECT_TRUE(marker1.containsPoint(release.origin + engine::Vec2(release.size.width / 2, release.size.height / 2)));
    // Taps go to the help, not to the book's arrows beneath it.
    tapNode(button(book, "next"));
    frames(2);
    EXPECT_EQ(book->getPage(), 5);
}

// The colours of the picture on show inside a design rectangle.
std::vector<engine::Color4B> pixelsIn(const engine::Rect& r) {
    // Draws the current picture in software and samples the middle of each unit square, so x from
    // 10 to 12 gives 10.5 and 11.5. The result is empty without a renderer or for a rectangle less
    // than one unit wide, so callers must check for that before comparing.
    std::vector<engine::Color4B> out;
    auto renderer = engine::SoftwareRenderer::create();
    if (!renderer) return out;
    engine::drawCurrentPicture(*renderer);
    for (int x = int(r.getMinX()); x < int(r.getMaxX()); ++x)
        for (int y = int(r.getMinY()); y < int(r.getMaxY()); ++y)
            out.push_back(renderer->designPixel(engine::Vec2(float(x) + 0.5f, float(y) + 0.5f)));
    return out;
}
// Lists of different lengths give -1, which can't be mistaken for the 0 that means equal pictures.
int differing(const std::vector<engine::Color4B>& a, const std::vector<engine::Color4B>& b) {
    if (a.size() != b.size()) return -1;
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i) n += a[i] == b[i] ? 0 : 1;
    return n;
}

// Each explanation of the area screen's and the answer screen's help is
// read over the screen it explains: whatever the overlay dims there (the
// coins, the kana mark, the keyword slots, the riddle's lines) must not show
// between its letters.
TEST_F(RiddleTest, HelpTextsStayClearOfWhatTheOverlayDims) {
    startMain(0);
    showRiddle("1");
    auto* select = dynamic_cast<SelectLayer*>(main->getLayer(MainScene::SELECT));
    ASSERT_NE(select, nullptr);
    struct Case {
        const char* screen;
        int tab;
    };
    // The answer screen comes first because showRiddle has already opened it. The area screen is
    // reached by switching back, with 40 frames for the change.
    for (Case c : {Case{"answer", 1}, Case{"area", 0}}) {
        SCOPED_TRACE(c.screen);
        const bool onAnswer = c.tab == 1;
        if (!onAnswer) {
            main->changeLayer(false);
            frames(40);
        }
        engine::Node* host = onAnswer ? static_cast<engine::Node*>(answer) : select;
        // These are the nodes hidden for the second picture. The edit box is listed beside the
        // root so that it is hidden as well.
        std::vector<engine::Node*> beneath = onAnswer
            ? std::vector<engine::Node*>{answer->getRoot(), answer->getEditBox()}
            : std::vector<engine::Node*>{select->getLayout()};
        // A weak pointer, because the help removes itself after its last step. The name also hides
        // the helper function help within this loop.
        engine::WeakPtr<HelpLayer> help(HelpLayer::createWithTabType(c.tab));
        host->addChild(help.get(), 100);
        const int steps = help->getStepCount();
        for (int step = 0; step < steps; ++step) {
            SCOPED_TRACE(step);
            // The text of a step needs about 60 frames to become opaque. Comparing earlier would
            // let the screen beneath show through a text that is merely still fading in.
            frames(61);
            ASSERT_NE(help.get(), nullptr);
            ASSERT_EQ(help->getText(step)->getOpacity(), 255);
            const engine::Rect text = onScreen(help->getText(step));
            const std::vector<engine::Color4B> over = pixelsIn(text);
            // The same text is drawn with and without the screen beneath it. No frame runs between
            // the two pictures, so the blinking marker and the fades stand still and any
            // difference comes from the hidden nodes.
            for (engine::Node* n : beneath) n->setVisible(false);
            const std::vector<engine::Color4B> alone = pixelsIn(text);
            for (engine::Node* n : beneath) n->setVisible(true);
            ASSERT_FALSE(over.empty());
            EXPECT_EQ(differing(over, alone), 0) << "pixels of the screen beneath show through the text";
            // Nor does the explanation cover what its step points at.
            const engine::Rect marker = onScreen(help->getMarker(step));
            engine::Rect covered = text;
            // Where the text has a backing plate, the plate is the area that really covers the
            // screen, so it is measured in place of the letters.
            if (engine::Node* plate = help->getText(step)->getChildByName(HelpLayer::PLATE_NAME))
                covered = onScreen(plate);
            // Two rectangles are apart if they are separated along at least one axis. Touching
            // edges pass: a text ending at y 600 is apart from a marker starting at 600.
            const bool apart = covered.getMaxY() <= marker.getMinY() || marker.getMaxY() <= covered.getMinY() ||
                               covered.getMaxX() <= marker.getMinX() || marker.getMaxX() <= covered.getMinX();
            EXPECT_TRUE(apart) << "the explanation lies over its marker";
            // The tap moves the help to its next step, or closes it after the last one. The 31
            // frames cover that change.
            engine::automation::ScriptDriver::tapAt(engine::Vec2(320, 600));
            frames(31);
        }
        frames(30);
        EXPECT_TRUE(!help.get() || !help->getParent()) << "the help has closed";
    }
}

// Starts the game and keeps the scene it opens with, so that overlays and panels can be tested on
// a plain screen without a riddle being open. The result and dialog tests build on it too.
class HelpTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        saveGame(0, 0, true);
        launch();
        frames(1);
        screen = SceneManager::getInstance()->getCurrentScene();
    }
    static void tapScreen() {
        engine::automation::ScriptDriver::tapAt(engine::Vec2(320, 600));
    }
    Lumo::Scene* screen = nullptr;
};

TEST_F(HelpTest, TheAreaHelpSaysClickOnTheDesktopAndTapOnAPhone) {
    for (bool android : {false, true}) {
        // The platform is set before the overlay is created, as the wording is read straight
        // afterwards without running a frame.
        NativeLauncher::setAndroid(android);
        HelpLayer* h = HelpLayer::createWithTabType(0);
        screen->addChild(h);
        const std::string text = h->getText(0)->getString();
        EXPECT_NE(text.find(android ? "タップすると" : "クリックすると"), std::string::npos) << text;
        // The other platform's word must be missing as well, so a text that mentioned both would
        // fail.
        EXPECT_EQ(text.find(android ? "クリック" : "タップ"), std::string::npos) << text;
        h->removeFromParent();
    }
}

TEST_F(HelpTest, EachOverlayClosesAfterItsStepCount) {
    struct Case { int tab; int steps; };
    // Type 0 has three steps and type 1 has four. The others tried here, among them -1 and the
    // larger numbers 2 and 5, share the overlay with two steps.
    for (Case c : {Case{0, 3}, Case{1, 4}, Case{-1, 2}, Case{2, 2}, Case{5, 2}}) {
        SCOPED_TRACE(c.tab);
        engine::WeakPtr<HelpLayer> h(HelpLayer::createWithTabType(c.tab));
        screen->addChild(h.get());
        ASSERT_EQ(h->getStepCount(), c.steps);
        int taps = 0;
        // The overlay may be destroyed or merely detached, so both are tested before it is used.
        // The limit of 10 taps ends the loop if it never closes.
        while (h.get() && h->getParent() && taps < 10) {
            frames(61);
            EXPECT_TRUE(h->isReady());
            // The number of taps so far is also the index of the step on show, since each accepted
            // tap moves on by one.
            EXPECT_EQ(h->getText(taps)->getOpacity(), 255);
            tapScreen();
            ++taps;
            frames(31);
        }
        EXPECT_EQ(taps, c.steps);
        EXPECT_TRUE(!h.get() || !h->getParent());
    }
}

TEST_F(HelpTest, TapsDuringTheFadeInAreIgnored) {
    HelpLayer* h = HelpLayer::createWithTabType(1);
    screen->addChild(h);
    // At 30 frames the text is still fading in, so neither tap counts. The next 31 bring the total
    // to 61, when the overlay accepts taps.
    frames(30);
    tapScreen();
    tapScreen();
    EXPECT_EQ(h->getStep(), 0);
    frames(31);
    tapScreen();
    // The first tap has just started the fade of step 1, so this second one falls into it and is
    // ignored. Without that rule a double tap would skip an explanation.
    tapScreen();
    EXPECT_EQ(h->getStep(), 1) << "a fast double tap moves one step";
    EXPECT_EQ(h->getText(0)->getOpacity(), 0) << "the earlier step is hidden";
    EXPECT_EQ(h->getMarker(0)->getOpacity(), 0);
}

TEST_F(HelpTest, TheShadeDarkensAndTheMarkerBlinks) {
    HelpLayer* h = HelpLayer::createWithTabType(0);
    screen->addChild(h);
    // The overlay starts fully transparent and settles at 200 of 255, which darkens the screen but
    // leaves it visible.
    EXPECT_EQ(h->getOpacity(), 0);
    frames(30);
    EXPECT_EQ(h->getOpacity(), 200);
    EXPECT_EQ(h->getMarker(0)->getOpacity(), 255) << "fully in after half a second";
    // The marker takes 30 frames to appear and 30 to vanish, so at frame 60 it is at the bottom of
    // its first blink. The marker of the next step stays hidden meanwhile.
    frames(30);
    EXPECT_EQ(h->getMarker(0)->getOpacity(), 0) << "out again after another half";
    EXPECT_EQ(h->getMarker(1)->getOpacity(), 0);
}

TEST_F(HelpTest, HintNumberNamesTheFirstMarker) {
    for (const std::string n : {"7", "108"}) {
        HelpLayer* h = HelpLayer::createWithTabType(-1);
        // The number can be set before the overlay is added to a screen, and the label changes at
        // once.
        h->setHintNumber(n);
        EXPECT_EQ(h->getMarker(0)->getTitleText(), "No." + n);
    }
}

class ResultTest : public HelpTest {};

TEST_F(ResultTest, FirstCandidateIsTheAnswerLine) {
    // Candidates are separated by a bar. The row is changed before the issue is fetched, and the
    // panel must name the first candidate, いち, and leave out the second.
    CsvManager::getInstance()->getCsvData("Issue.csv")->setValue("40", "answerCandidates", "いち|に");
    Issue* issue = ProgressManager::getInstance()->getIssue("40");
    ResultLayer* r = ResultLayer::createWithIssue(issue, true);
    screen->addChild(r);
    EXPECT_EQ(r->getAnswer()->getString(), "答え : いち");
    EXPECT_TRUE(r->getAnswer()->isVisible());
    EXPECT_EQ(r->getCommentary()->getString(), "解説40");
    // The commentary has its place at 0.44 of the frame's height, measured against the frame's own
    // size and not the screen's.
    EXPECT_FLOAT_EQ(r->getCommentary()->getPositionY(), r->getFrame()->getContentSize().height * 0.44f);
    // The frame springs open from a tenth of its size to full size within 12 frames, while the
    // shade behind it reaches 200.
    EXPECT_FLOAT_EQ(r->getFrame()->getScale(), 0.1f);
    frames(12);
    EXPECT_FLOAT_EQ(r->getFrame()->getScale(), 1.0f);
    EXPECT_EQ(r->getOpacity(), 200);
}

TEST_F(ResultTest, CloseRunsTheActionOnceAndLeaves) {
    Issue* issue = ProgressManager::getInstance()->getIssue("3");
    engine::WeakPtr<ResultLayer> r(ResultLayer::createWithIssue(issue, false));
    screen->addChild(r.get());
    int runs = 0;
    r->setTouchEvent([&runs] { ++runs; });
    // Waits until the frame has grown to full size, so that the close button is where the tap is
    // aimed.
    frames(12);
    EXPECT_FALSE(r->getAnswer()->isVisible());
    engine::automation::ScriptDriver::tapAt(engine::automation::ScriptDriver::worldCentre(r->getClose()));
    // No frame has run since the tap, so the action runs inside the tap itself. Code that relies
    // on it can't assume that the panel has already gone.
    EXPECT_EQ(runs, 1) << "at the start of the closing animation";
    // The panel is still on the screen while it closes, so the button can be hit again. A second
    // run of the action would, on the answer screen, start the reward twice.
    engine::automation::ScriptDriver::tapAt(engine::automation::ScriptDriver::worldCentre(r->getClose()));
    frames(20);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(r.get(), nullptr);
}

class DialogTest : public HelpTest {};

TEST_F(DialogTest, ButtonsShareTheMiddleHalfInOneRow) {
    engine::Size win = engine::SceneRunner::getInstance()->getWinSize();
    for (int n : {1, 2, 3, 5}) {
        SCOPED_TRACE(n);
        DialogBox* d = DialogBox::createWithMessage("よろしいですか");
        for (int i = 0; i < n; ++i) d->addButtonEvent("b" + std::to_string(i), [] {});
        // Positions depend on the number of buttons, so nothing is placed until show is called and
        // that number is known.
        for (const auto& b : d->getButtons()) EXPECT_EQ(b->getParent(), nullptr) << "placed only by show";
        d->show(screen);
        const auto& buttons = d->getButtons();
        ASSERT_EQ(static_cast<int>(buttons.size()), n);
        // The row starts at a quarter of the width and is split evenly. On a width of 640 two
        // buttons get 160 each, with centres at 240 and 400; five get 64 each.
        const float slot = win.width / 2 / n;
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(buttons[static_cast<size_t>(i)]->getParent(), d);
            EXPECT_NEAR(buttons[static_cast<size_t>(i)]->getPositionX(), win.width / 4 + slot * (i + 0.5f), 1e-3);
            EXPECT_NEAR(buttons[static_cast<size_t>(i)]->getPositionY(), win.height * 0.3f, 1e-3);
        }
        // Real buttons: each on a plate of its own, none over another.
        for (int i = 0; i < n; ++i) {
            EXPECT_FALSE(buttons[static_cast<size_t>(i)]->getNormalFile().empty());
            if (i > 0) {
                // The buttons stand in order from left to right, so comparing each with the one
                // before it is enough to find an overlap.
                EXPECT_FALSE(buttons[static_cast<size_t>(i)]->getBoundingBox().intersects(
                    buttons[static_cast<size_t>(i - 1)]->getBoundingBox()));
            }
        }
        if (n == 1) {
            EXPECT_NEAR(buttons[0]->getPositionX(), win.width / 2, 1e-3);
        }
        if (n == 2) {
            EXPECT_NEAR(buttons[0]->getPositionX(), win.width * 3 / 8, 1e-3);
            EXPECT_NEAR(buttons[1]->getPositionX(), win.width * 5 / 8, 1e-3);
        }
        d->removeFromParent();
    }
}

// Open, the panel is whole: what lies beneath (the title's arch, its lit stair
// and the はじめる plate) does not show through it as lighter or darker
// patches; only the shade around it lets the screen through, and the panel
// fades in and out with the dialog.
TEST_F(DialogTest, ThePanelIsSolidOverWhateverLiesBeneath) {
    // Shows the same dialog over the bare scene or over a white layer and returns the sampled
    // colours. Both runs clean up after themselves, so the second starts from the same scene as
    // the first.
    auto panelPixels = [&](bool lightBeneath) {
        if (lightBeneath) {
            auto* under = engine::ColorLayer::create(engine::Color4B(255, 255, 255, 255));
            under->setName("under");
            screen->addChild(under);
        }
        DialogBox* d = DialogBox::createWithMessage("よろしいですか");
        d->addButtonEvent("はい", [] {});
        d->show(screen);
        seconds(0.1);
        // The displayed opacity takes in that of the parents, so it shows whether the panel
        // follows the fade of the whole dialog. The panel is the root's first child, and moving it
        // in the child order would break this check.
        const int midFade = d->getRoot()->getChildren()[0]->getDisplayedOpacity();
        EXPECT_GT(midFade, 0);
        EXPECT_LT(midFade, 255) << "the panel fades in with the dialog";
        seconds(0.5);
        EXPECT_EQ(d->getRoot()->getChildren()[0]->getDisplayedOpacity(), 255);
        EXPECT_EQ(d->getButtons()[0]->getDisplayedOpacity(), 255);
        auto renderer = engine::SoftwareRenderer::create();
        engine::drawCurrentPicture(*renderer);
        std::vector<engine::Color4B> px;
        // Twenty points spread over the panel. The point in the shade is added last, and the
        // checks below rely on that place.
        for (float x : {80.f, 200.f, 320.f, 440.f, 560.f})
            for (float y : {320.f, 420.f, 480.f, 620.f}) px.push_back(renderer->designPixel(engine::Vec2(x, y)));
        px.push_back(renderer->designPixel(engine::Vec2(320, 1000)));  // the shade, outside the panel
        d->removeFromParent();
        if (engine::Node* under = screen->getChildByName("under")) under->removeFromParent();
        return px;
    };
    const std::vector<engine::Color4B> dark = panelPixels(false), light = panelPixels(true);
    ASSERT_EQ(dark.size(), light.size());
    // Stops one short of the end, since the last point belongs to the shade. Adding one on the
    // left also keeps an empty list from wrapping the unsigned size around.
    for (size_t k = 0; k + 1 < dark.size(); ++k) {
        const int diff = std::abs(int(dark[k].r) - int(light[k].r)) + std::abs(int(dark[k].g) - int(light[k].g)) +
                         std::abs(int(dark[k].b) - int(light[k].b));
        // The differences of the three colour channels are summed, and up to 3 is allowed, about
        // one step per channel.
        EXPECT_LE(diff, 3) << "point " << k;
    }
    EXPECT_GT(int(light.back().r), int(dark.back().r)) << "the shade lets the screen through";
}

TEST_F(DialogTest, OnlyTheCloseButtonClosesIt) {
    // Held weakly, because the dialog is destroyed once its close button has done its work.
    engine::WeakPtr<DialogBox> d(DialogBox::createWithMessage("どうする？"));
    int pressed = 0;
    d->addButtonEvent("はい", [&pressed] { ++pressed; });
    // The close button joins the same list as the others, so it is the second entry here.
    d->addCloseEvent("とじる");
    d->show(screen);
    frames(16);
    EXPECT_EQ(d->getOpacity(), 229);
    EXPECT_EQ(engine::ui::seekByName<engine::ui::Text>(d->getRoot(), "message")->getString(), "どうする？");
    // A button's position is used directly as a point on the screen, which holds as long as the
    // dialog itself stands unshifted and unscaled at the origin.
    engine::automation::ScriptDriver::tapAt(d->getButtons()[0]->getPosition());
    frames(30);
    EXPECT_EQ(pressed, 1);
    // An ordinary button runs its action and leaves the dialog open and attached, so an action
    // that should end the dialog has to close it itself.
    ASSERT_NE(d.get(), nullptr);
    EXPECT_EQ(d->getParent(), screen);
    engine::automation::ScriptDriver::tapAt(d->getButtons()[1]->getPosition());
    frames(30);
    // The close button must not run the other button's action on its way out.
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(d.get(), nullptr);
}

}  // namespace
}  // namespace riddletest
