// The main screen and its tabs, the area screen, the keyword reveal and the
// floor picker, played on the virtual clock through the real screen changes.

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "Common/Constants.h"
#include "Manager/ProgressManager.h"
#include "Model/Issue.h"
#include "Scene/AnswerLayer.h"
#include "Scene/AreaLayer.h"
#include "Scene/FrameLayer.h"
#include "Scene/HelpLayer.h"
#include "Scene/KeywordAnimation.h"
#include "Scene/MainScene.h"
#include "Scene/SelectLayer.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SdlRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "frame_support.h"
#include "host/desktop/GameScript.h"

namespace frametest {
namespace {

using engine::ui::Button;
using engine::ui::Text;

// Returns the first direct child of the wanted type, or null. A null parent also gives null, so
// the result can be tested without checking the parent first.
template <class T>
T* childOf(engine::Node* parent) {
    if (!parent) return nullptr;
    for (engine::Node* c : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(c)) return t;
    return nullptr;
}

// Fixture for tests on the main screen. Its plain pointers belong to the main screen entered last:
// enterMain() renews them, while a screen change made by the game itself leaves them pointing at
// the old screen.
class MainTest : public FrameTest {
protected:
    // A saved game with `solved` riddles and `found` area keywords (the
    // current floor is then 12 - found), then the main screen.
    void start(int solved, int found, bool android = false) {
        // The save is written before the launch so that the game starts from it. One frame runs on
        // the first screen before the main screen is entered.
        saveGame(solved, found, true);
        launch(android);
        frames(1);
        enterMain();
    }
    // The new screen is current as soon as the change is asked for, while its fade still runs, so
    // the layers can be looked up without waiting. Each arrival builds a new screen, hence the
    // fresh lookups. A failed ASSERT leaves only this helper; the calling test goes on.
    void enterMain() {
        SceneManager::getInstance()->sceneWithFade(SceneManager::MAIN);
        main = dynamic_cast<MainScene*>(SceneManager::getInstance()->getCurrentScene());
        ASSERT_NE(main, nullptr);
        select = dynamic_cast<SelectLayer*>(main->getLayer(MainScene::SELECT));
        answer = dynamic_cast<AnswerLayer*>(main->getLayer(MainScene::ANSWER));
        ASSERT_NE(select, nullptr);
        ASSERT_NE(answer, nullptr);
        win = engine::SceneRunner::getInstance()->getWinSize();
    }
    // Past the screen fade, which holds touches back.
    void settle() { seconds(1.1); }
    static void tapAt(float x, float y) { engine::automation::ScriptDriver::tapAt(engine::Vec2(x, y)); }
    // Taps where the node is now, in world coordinates. A node that is sliding or off the window
    // is tapped at that place, which some tests rely on.
    static void tapNode(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        engine::automation::ScriptDriver::tapAt(engine::automation::ScriptDriver::worldCentre(n));
    }
    Text* text(const std::string& name) const { return engine::ui::seekByName<Text>(select->getLayout(), name); }
    // The gate layer exists only while touches are being held back, so its presence is the test
    // for that.
    bool gateUp() const { return GameManager::getInstance()->getGateLayer() != nullptr; }
    // Each floor has nine riddles, counted from floor 12 down: number 1 on floor 12 is riddle 1,
    // number 1 on floor 11 is riddle 10, and number 9 on floor 1 is 9 + 11 * 9 = 108.
    static std::string riddleId(int number, int area) { return std::to_string(number + (12 - area) * 9); }
    // Saves the picture in the test's own folder and checks that it is not empty. A copy is made
    // only when the environment variable is set. Its folder must already exist, since copy_file
    // throws when it cannot write, and an older picture of the same name is replaced.
    void shot(const std::string& name) {
        const fs::path file = dataDir / name;
        ASSERT_TRUE(engine::saveScreenshot(file.string()));
        EXPECT_GT(fs::file_size(file), 0u);
        if (const char* dir = std::getenv("COBBLEWICK_SHOT_DIR"))
            fs::copy_file(file, fs::path(dir) / name, fs::copy_options::overwrite_existing);
    }

    MainScene* main = nullptr;
    SelectLayer* select = nullptr;
    AnswerLayer* answer = nullptr;
    engine::Size win;
};

// ---------------------------------------------------------------- main screen

TEST_F(MainTest, TheBannerShowsASecondAfterArrivalAndNoFullScreenAdWithNothingSolved) {
    start(0, 0);
    // The two waits look just before and just after the one-second mark, at 0.95 and 1.05 s.
    seconds(0.95);
    EXPECT_EQ(host.count("showFooterBanner"), 0);
    seconds(0.1);
    EXPECT_EQ(host.count("showFooterBanner"), 1);
    // Twenty more arrivals, each given 1.1 s so that its banner gets asked for, make 21 banners in
    // all. At odds of one in three, 21 arrivals without an ad would happen by luck about twice in
    // ten thousand, so a count of zero shows the rule and not chance.
    for (int i = 0; i < 20; ++i) {
        enterMain();
        seconds(1.1);
    }
    EXPECT_EQ(host.count("showIntersAd"), 0);
    EXPECT_EQ(host.count("showFooterBanner"), 21);
}

TEST_F(MainTest, OnceARiddleIsSolvedAboutOneArrivalInThreeAsksForAFullScreenAd) {
    start(1, 0);
    settle();
    const int arrivals = 60;
    // Starts at 1 because start() already made the first arrival.
    for (int i = 1; i < arrivals; ++i) {
        enterMain();
        seconds(1.1);
    }
    const int ads = host.count("showIntersAd");
    // Twenty ads are expected from sixty arrivals. The standard deviation is about 3.7, so the
    // margin of 12 is a little over three of them.
    EXPECT_GE(ads, arrivals / 3 - 12);
    EXPECT_LE(ads, arrivals / 3 + 12);
    // The same draws decide it: seeded again, the game asks exactly as often.
    Lumo::Random::seed(99);
    int expected = 0;
    for (int i = 0; i < 12; ++i) expected += Lumo::Random::drawOneIn(3) ? 1 : 0;
    // Seeding again rewinds the generator to the draws just counted. The comparison holds only
    // while an arrival makes exactly one draw, so another use of Lumo::Random on the main screen
    // would shift the sequence and break it.
    Lumo::Random::seed(99);
    host.calls.clear();
    for (int i = 0; i < 12; ++i) {
        enterMain();
        seconds(1.1);
    }
    EXPECT_EQ(host.count("showIntersAd"), expected);
}

struct ReviewCase {
    int found;             // area keywords found: the floor is 12 - found
    bool reviewedBefore;
    bool frameExpected;
};

class ReviewTest : public MainTest, public ::testing::WithParamInterface<ReviewCase> {};

TEST_P(ReviewTest, TheReviewRequestOpensOnceOnTheSecondFloor) {
    const ReviewCase c = GetParam();
    saveGame(0, c.found, true);
    launch();
    frames(1);
    // Stored before the main screen is entered, because the request is decided on arrival.
    if (c.reviewedBefore) ProgressManager::getInstance()->saveReview(true);
    enterMain();
    auto* frame = childOf<FrameLayer>(main);
    EXPECT_EQ(frame != nullptr, c.frameExpected);
    // The review counts as asked for once the frame is open, before either button is tapped. That
    // is why declining does not bring the request back.
    EXPECT_EQ(ProgressManager::getInstance()->isReview(), c.reviewedBefore || c.frameExpected);
    if (frame) {
        EXPECT_EQ(frame->getType(), FrameLayer::FrameType::YES_NO);
        // Waits out the screen fade, which would otherwise hold back the tap.
        seconds(1.2);
        tapNode(frame->getNo());  // declined
        seconds(1.0);
        EXPECT_EQ(host.count("toReviewSite"), 0);
    }
    // The next main screen never asks again.
    seconds(0.5);
    // Runs for each case, so a floor that did not ask on the first arrival must not ask on the
    // second either.
    enterMain();
    EXPECT_EQ(childOf<FrameLayer>(main), nullptr);
}

// One keyword found means floor 11, the only floor here that asks, and only if it has not asked
// before. The neighbouring floors 12 and 10 must stay quiet.
INSTANTIATE_TEST_SUITE_P(Floors, ReviewTest,
                         ::testing::Values(ReviewCase{1, false, true}, ReviewCase{1, true, false},
                                           ReviewCase{0, false, false}, ReviewCase{2, false, false}));

TEST_F(MainTest, AcceptingTheReviewRequestOpensTheStorePage) {
    // One keyword found puts the player on floor 11, where the request opens on arrival.
    start(0, 1);
    auto* frame = childOf<FrameLayer>(main);
    ASSERT_NE(frame, nullptr);
    seconds(1.2);
    tapNode(frame->getYes());
    seconds(1.0);
    EXPECT_EQ(host.count("toReviewSite"), 1);
}

// Both the area screen and the answer screen show the coin total, and
// follow it when coins are earned or spent elsewhere.
TEST_F(MainTest, TheAreaAndAnswerScreensShowTheCoinTotalKeptCurrent) {
    start(1, 0);
    settle();
    // One lookup serves both layers, as each names its coin label with the same constant.
    auto counter = [](engine::Node* layer) {
        return engine::ui::seekByName<Text>(layer, Constants::SelectLayer::COINS);
    };
    const int saved = ProgressManager::getInstance()->getTotalCoin();
    // The casts give both list elements the same pointer type, without which the loop's list would
    // not compile.
    for (engine::Node* layer : {static_cast<engine::Node*>(select), static_cast<engine::Node*>(answer)}) {
        ASSERT_NE(counter(layer), nullptr);
        EXPECT_EQ(counter(layer)->getString(), "所持コイン " + std::to_string(saved));
    }
    main->changeLayer(true);
    seconds(0.3);
    EXPECT_TRUE(counter(answer)->isVisibleInTree());
    // Up, down to zero and up again, with one frame after each change. The label on the hidden tab
    // must follow too, not just the one in view.
    for (int coins : {saved + 250, 0, 1234}) {
        ProgressManager::getInstance()->saveTotalCoin(coins);
        frames(1);
        EXPECT_EQ(counter(answer)->getString(), "所持コイン " + std::to_string(coins));
        EXPECT_EQ(counter(select)->getString(), "所持コイン " + std::to_string(coins));
    }
}

TEST_F(MainTest, TabsSlideInAFifthOfASecondWithTouchesHeldBack) {
    start(1, 0);
    settle();
    host.calls.clear();
    // changeLayer(true) brings the answer tab in from the right and changeLayer(false) sends it
    // back. The checks fall at about 0.12 s, inside the slide, and 0.27 s, after it.
    main->changeLayer(true);
    frames(1);
    EXPECT_TRUE(gateUp());
    seconds(0.1);
    EXPECT_TRUE(gateUp());
    EXPECT_EQ(host.count("showHeaderBanner"), 0);
    EXPECT_GT(answer->getPositionX(), 0.0f);
    seconds(0.15);
    EXPECT_FALSE(gateUp());
    // The header banner is asked for only once the slide has ended, but taken away at the start of
    // the way back, so it is never asked for over the area screen here.
    EXPECT_EQ(host.count("showHeaderBanner"), 1);
    EXPECT_FLOAT_EQ(answer->getPositionX(), 0.0f);
    // The area screen moves only 100 points aside while the answer tab covers it. It does not
    // leave the window, so most of its width lies beneath the other tab.
    EXPECT_FLOAT_EQ(select->getPositionX(), -100.0f);

    main->changeLayer(false);
    frames(1);
    EXPECT_EQ(host.count("hideHeaderBanner"), 1);  // at once
    EXPECT_TRUE(gateUp());
    seconds(0.25);
    EXPECT_FALSE(gateUp());
    // At rest the answer tab waits exactly one window width to the right, just out of sight.
    EXPECT_FLOAT_EQ(answer->getPositionX(), win.width);
    EXPECT_FLOAT_EQ(select->getPositionX(), 0.0f);
}

TEST_F(MainTest, ATapOnAChestDuringASlideDoesNothingAndWorksRightAfter) {
    start(1, 0);
    settle();
    // The way back is asked for before the first slide has run a frame. The tabs must still end at
    // rest on the area screen.
    main->changeLayer(true);
    main->changeLayer(false);
    seconds(0.1);
    tapNode(select->getSelectButton(2));
    seconds(0.3);
    // The answer tab is back at its resting place, so the tap made during the slide neither opened
    // a riddle nor was kept for later.
    EXPECT_FLOAT_EQ(answer->getPositionX(), win.width);
    tapNode(select->getSelectButton(2));
    seconds(0.3);
    EXPECT_FLOAT_EQ(answer->getPositionX(), 0.0f);
}

// The answer layer records window coordinates, not its own: it sits a full window width to the
// right for the first three taps and the recorded point still equals the tapped one.
TEST_F(MainTest, EveryTouchEndReachesTheAnswerLayerWhicheverTabShows) {
    start(1, 0);
    settle();
    const engine::Vec2 points[] = {{320, 1000}, {600, 290}, {30, 600}};  // on no button
    for (const auto& p : points) {
        tapAt(p.x, p.y);
        EXPECT_FLOAT_EQ(answer->getLastTouch().x, p.x);
        EXPECT_FLOAT_EQ(answer->getLastTouch().y, p.y);
    }
    main->changeLayer(true);
    seconds(0.3);
    tapAt(77, 88);
    EXPECT_FLOAT_EQ(answer->getLastTouch().x, 77.0f);
    EXPECT_FLOAT_EQ(answer->getLastTouch().y, 88.0f);
}

// Taps on the bars beside the game: the hidden tab's buttons lie out there.
TEST_F(MainTest, TapsOutsideTheGameReachNoButtonOfEitherTab) {
    start(1, 0);
    settle();
    // Gathers the buttons at any depth and keeps those whose centre lies outside the 640 by 1136
    // game area. The walk is a std::function because a lambda held in auto could not call itself.
    auto buttonsOutside = [](engine::Node* root) {
        std::vector<engine::Vec2> out;
        std::vector<Button*> buttons;
        std::function<void(engine::Node*)> walk = [&](engine::Node* n) {
            for (engine::Node* c : n->getChildren()) {
                if (auto* b = dynamic_cast<Button*>(c)) buttons.push_back(b);
                walk(c);
            }
        };
        walk(root);
        for (Button* b : buttons) {
            engine::Vec2 p = engine::automation::ScriptDriver::worldCentre(b);
            if (p.x < 0 || p.x > 640 || p.y < 0 || p.y > 1136) out.push_back(p);
        }
        return out;
    };
    struct Case { bool answering; };
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.answering ? "answering" : "area screen");
        // With the answer tab in view it is the area screen whose buttons are looked for. That
        // screen moves 100 points left, so a button centred at x = 80 now lies at -20. Help layers
        // are then removed so that none of them can be what stops the taps.
        if (c.answering) {
            tapNode(select->getSelectButton(2));
            seconds(1.0);
            while (HelpLayer* h = childOf<HelpLayer>(answer)) h->removeFromParent();
        }
        // The cast gives both branches of the condition a common type; the two layer classes alone
        // have none.
        const std::vector<engine::Vec2> points = buttonsOutside(c.answering ? static_cast<engine::Node*>(select) : answer);
        ASSERT_FALSE(points.empty()) << "the hidden tab has buttons beyond the edge";
        host.calls.clear();
        const int coins = ProgressManager::getInstance()->getTotalCoin();
        const float answerX = answer->getPositionX();
        for (const engine::Vec2& p : points) {
            tapAt(p.x, p.y);
            // Each tap gets half a second, and the whole set three more, so that an effect that
            // comes late is still seen by the checks.
            seconds(0.5);
        }
        seconds(3);
        for (const char* call : {"showMovie", "openTweetDialog"}) EXPECT_EQ(host.count(call), 0) << call;
        // The remaining checks cover what a reached button could change without a host call: coins
        // spent, the screen left, a tab moved or a message opened.
        EXPECT_EQ(ProgressManager::getInstance()->getTotalCoin(), coins);
        EXPECT_EQ(SceneManager::getInstance()->getSceneType(), SceneManager::MAIN);
        EXPECT_FLOAT_EQ(answer->getPositionX(), answerX);
        EXPECT_EQ(childOf<FrameLayer>(answer), nullptr);
        EXPECT_EQ(childOf<FrameLayer>(select), nullptr);
    }
}

// ---------------------------------------------------------------- area screen

struct FloorCase {
    int found;
    std::string label;
};

class FloorTest : public MainTest, public ::testing::WithParamInterface<FloorCase> {};

TEST_P(FloorTest, TheFloorLabelAndTheRiddleNumbers) {
    const FloorCase c = GetParam();
    start(0, c.found);
    const int area = 12 - c.found;
    EXPECT_EQ(text("location")->getString(), c.label);
    // With six keywords found the floor is 6 and the numbers run from riddleId(1, 6) = 55 to 63. A
    // button's tag counts from 1 although its index counts from 0.
    for (int n = 0; n < SelectLayer::getBtnNum(); ++n) {
        EXPECT_EQ(text("number" + std::to_string(n))->getString(), "No." + riddleId(n + 1, area)) << n;
        EXPECT_EQ(select->getSelectButton(n)->getTag(), n + 1);
        // An empty slot holds a single space, not an empty text. The keyword tests below wait for
        // this value to change.
        EXPECT_EQ(select->getKeywordText(n)->getString(), " ");
    }
}

// The first, second, middle and last floors, so both ends of the numbering are covered.
INSTANTIATE_TEST_SUITE_P(Floors, FloorTest,
                         ::testing::Values(FloorCase{0, "B12階"}, FloorCase{1, "B11階"}, FloorCase{6, "B6階"},
                                           FloorCase{11, "B1階"}));

TEST_F(MainTest, SolvedRiddlesShowTheirKeywordsAndOpenChests) {
    // Sets the floor. The riddle table is written again below, before the launch, so that it
    // decides which riddles are solved.
    saveGame(0, 1, true);
    // Floor 11 holds riddles 10 to 18; solve 10, 12 and 18, each with its own letter.
    std::string table = "id,issue,answerCandidates,keyword,commentary,isCorrectAnswer";
    // Each riddle carries its own number in its keyword, so a slot filled from the wrong riddle
    // shows. Riddle 3 is solved as well but belongs to floor 12 and must not appear here.
    for (int i = 1; i <= 108; ++i) {
        const bool solved = i == 10 || i == 12 || i == 18 || i == 3;
        table += "\n" + std::to_string(i) + ",issue001.png,答,字" + std::to_string(i) + ",解説," + (solved ? "1" : "0");
    }
    writeFile(dataDir / "Issue.csv", table);
    launch();
    frames(1);
    enterMain();
    for (int n = 0; n < 9; ++n) {
        const int id = 10 + n;
        const bool solved = id == 10 || id == 12 || id == 18;
        EXPECT_EQ(select->getKeywordText(n)->getString(), solved ? "字" + std::to_string(id) : " ") << n;
        // An open chest differs in two ways, its picture and a height stretched to 1.6, and both
        // have to change together.
        Button* chest = select->getSelectButton(n);
        EXPECT_EQ(chest->getNormalFile(), solved ? Constants::ImageFileName::OPEN_TREASURE
                                                 : Constants::ImageFileName::CLOSE_TREASURE)
            << n;
        EXPECT_FLOAT_EQ(chest->getScaleY(), solved ? 1.6f : 1.0f) << n;
    }
    // A riddle solved later gets its open chest from setTexture.
    ProgressManager::getInstance()->getIssue("11")->correct();
    // Index 1 on floor 11 is riddle 11. The chest is drawn again from the riddle's present state,
    // with no new arrival on the screen.
    select->setTexture();
    EXPECT_FLOAT_EQ(select->getSelectButton(1)->getScaleY(), 1.6f);
    EXPECT_EQ(select->getSelectButton(1)->getNormalFile(), Constants::ImageFileName::OPEN_TREASURE);
}

struct HelpCase {
    int solved;
    int found;
    bool helpExpected;
};

class FirstHelpTest : public MainTest, public ::testing::WithParamInterface<HelpCase> {};

// Both conditions count: a solved riddle keeps the help away on floor 12, and an unsolved floor
// does not bring it up once the player is on floor 11. The layer is there as soon as the screen is
// entered, so no wait is needed.
TEST_P(FirstHelpTest, TheHelpOpensByItselfOnlyOnAnEmptyFirstFloor) {
    const HelpCase c = GetParam();
    start(c.solved, c.found);
    EXPECT_EQ(childOf<HelpLayer>(select) != nullptr, c.helpExpected);
}

INSTANTIATE_TEST_SUITE_P(Floors, FirstHelpTest,
                         ::testing::Values(HelpCase{0, 0, true}, HelpCase{1, 0, false}, HelpCase{0, 1, false},
                                           HelpCase{9, 1, false}));

TEST_F(MainTest, TheHelpButtonOpensTheHelpOverEverything) {
    // One solved riddle keeps the help from opening by itself, so the layer found after the tap
    // came from the button.
    start(1, 0);
    settle();
    EXPECT_EQ(childOf<HelpLayer>(select), nullptr);
    tapNode(engine::ui::seekByName(select->getLayout(), "help"));
    auto* help = childOf<HelpLayer>(select);
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->getLocalZOrder(), 1000);
}

struct ChestCase {
    int found;
    int button;  // n of "selectBtn" + n
};

class ChestTest : public MainTest, public ::testing::WithParamInterface<ChestCase> {};

TEST_P(ChestTest, AChestOpensItsRiddleInTheAnswerTab) {
    const ChestCase c = GetParam();
    start(1, c.found);
    settle();
    if (auto* frame = childOf<FrameLayer>(main)) frame->removeFromParent();  // the review request on floor 11
    tapNode(select->getSelectButton(c.button));
    // The riddle is set by the tap itself, before the slide has run, so it can be checked without
    // waiting.
    ASSERT_NE(answer->getIssue(), nullptr);
    // Button indices count from 0 and riddle numbers from 1: button 4 on floor 11 opens riddle 5 +
    // 9 = 14, and button 8 on floor 1 opens riddle 108.
    EXPECT_EQ(answer->getIssue()->getId(), riddleId(c.button + 1, 12 - c.found));
    seconds(0.25);
    EXPECT_FLOAT_EQ(answer->getPositionX(), 0.0f);
    EXPECT_FLOAT_EQ(select->getPositionX(), -100.0f);
}

INSTANTIATE_TEST_SUITE_P(Chests, ChestTest,
                         ::testing::Values(ChestCase{0, 4}, ChestCase{1, 0}, ChestCase{1, 4}, ChestCase{11, 8}));

struct ButtonCase {
    const char* button;
    SceneManager::SceneType scene;
};

class LeaveTest : public MainTest, public ::testing::WithParamInterface<ButtonCase> {};

// Each button is found by its name in the layout and tapped after the arrival fade. The 1.1 s wait
// then covers the fade to the next screen.
TEST_P(LeaveTest, BackAndTheDoorLeaveTheMainScreen) {
    start(1, 0);
    settle();
    tapNode(engine::ui::seekByName(select->getLayout(), GetParam().button));
    seconds(1.1);
    EXPECT_EQ(SceneManager::getInstance()->getSceneType(), GetParam().scene);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LeaveTest,
                         ::testing::Values(ButtonCase{"back", SceneManager::TITLE},
                                           ButtonCase{"nextArea", SceneManager::SENTENCE}));

TEST_F(MainTest, PictureOfTheAreaScreen) {
    saveGame(3, 1, true);
    std::string table = "id,issue,answerCandidates,keyword,commentary,isCorrectAnswer";
    const char* letters[] = {"は", "こ", "の", "な", "か", "に", "ひ", "み", "つ"};
    for (int i = 1; i <= 108; ++i) {
        const bool solved = i == 10 || i == 11 || i == 14 || i == 17;
        // The letter follows the slot, not the riddle number: riddles 10, 11, 14 and 17 take
        // letters 0, 1, 4 and 7, so those four slots are filled in the picture.
        table += "\n" + std::to_string(i) + ",issue001.png,答," + letters[(i - 1) % 9] + ",解説," + (solved ? "1" : "0");
    }
    writeFile(dataDir / "Issue.csv", table);
    // Drops an instance that may have been made before the table was written, so that progress is
    // taken from the new file.
    ProgressManager::destroyInstance();
    launch();
    frames(1);
    // Floor 11 would otherwise open the review request over the screen being pictured.
    ProgressManager::getInstance()->saveReview(true);
    enterMain();
    seconds(1.2);
    shot("main_area.png");
}

// The nine slots of the keyword bar sit evenly in it, the same margin on
// both sides, each letter at the centre of its tile.
TEST_F(MainTest, TheKeywordSlotsAreCentredInTheirBar) {
    // With nothing solved the slots hold no letters, which could split a tile into several light
    // runs. It also opens the help by itself, which is therefore removed before the picture is
    // drawn.
    start(0, 0);
    seconds(1.2);
    while (HelpLayer* h = childOf<HelpLayer>(select)) h->removeFromParent();
    frames(1);
    auto renderer = engine::SoftwareRenderer::create();
    ASSERT_NE(renderer, nullptr);
    engine::drawCurrentPicture(*renderer);
    engine::Node* strip = engine::ui::seekByName(select->getLayout(), "keywordStrip");
    ASSERT_NE(strip, nullptr);
    const engine::Vec2 centre = strip->convertToWorldSpace(
        engine::Vec2(strip->getContentSize().width / 2, strip->getContentSize().height / 2));
    const float y = centre.y;
    // The tiles are light parchment on dark stone: find the light runs along the bar's middle.
    auto light = [&](int x) {
        // Half a point is added to sample the middle of a column instead of its edge.
        engine::Color4B c = renderer->designPixel(engine::Vec2(float(x) + 0.5f, y));
        return c.r + c.g + c.b > 600;
    };
    const float left = centre.x - strip->getContentSize().width / 2, right = centre.x + strip->getContentSize().width / 2;
    std::vector<std::pair<int, int>> tiles;
    // Each light run is followed to its last column and the scan resumes after it. Runs of 21
    // columns or fewer are dropped as too narrow for a tile.
    for (int x = int(left); x < int(right); ++x) {
        if (!light(x)) continue;
        int end = x;
        while (end + 1 < int(right) && light(end + 1)) ++end;
        if (end - x > 20) tiles.push_back({x, end});
        x = end;
    }
    ASSERT_EQ(tiles.size(), 9u);
    // The end column of a run belongs to the tile, so its right edge is one further. A tile from
    // 10 to 49 ends at 50 and has its centre at 30, which is also why 1 is added in the loop
    // below.
    const float leftMargin = float(tiles.front().first) - left, rightMargin = right - float(tiles.back().second + 1);
    EXPECT_NEAR(leftMargin, rightMargin, 1.5f) << "left " << leftMargin << ", right " << rightMargin;
    for (int n = 0; n < 9; ++n) {
        engine::Node* slot = text("keyword" + std::to_string(n));
        const engine::Vec2 at = slot->convertToWorldSpace(
            engine::Vec2(slot->getContentSize().width / 2, slot->getContentSize().height / 2));
        const float tileCentre = (float(tiles[size_t(n)].first) + float(tiles[size_t(n)].second) + 1) / 2;
        EXPECT_NEAR(at.x, tileCentre, 1.5f) << "slot " << n;
    }
}

// ---------------------------------------------------------------- keyword reveal

TEST_F(MainTest, TheKeywordFliesIntoItsSlotBehindTheGate) {
    start(1, 0);
    settle();
    int done = 0;
    // Taken inside the callback, since looking afterwards could not tell whether the letter left
    // before or after the callback ran.
    bool letterGoneAtDone = false;
    const engine::Vec2 target(370.0f, static_cast<float>(win.height * 0.84));
    Lumo::Animation::keywordAnimation(target, "カ", [&] {
        ++done;
        letterGoneAtDone = main->getChildByName("keywordLetter") == nullptr;
    });
    auto* letter = dynamic_cast<Text*>(main->getChildByName("keywordLetter"));
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->getString(), "カ");
    // The letter is as wide as the window at full scale, so its scale reads as a share of the
    // window's width.
    EXPECT_FLOAT_EQ(letter->getFontSize(), win.width);
    EXPECT_FLOAT_EQ(letter->getPositionX(), win.width * 0.5f);
    EXPECT_FLOAT_EQ(letter->getPositionY(), win.height * 0.5f);
    EXPECT_FLOAT_EQ(letter->getScale(), 1.0f);

    // The gate goes up between 0.15 and 0.25 s and comes down between 1.95 and 2.05 s, together
    // with the callback. A change in the reveal's timing has to be matched by these waits.
    seconds(0.15);
    EXPECT_FALSE(gateUp());  // touches still reach the screen
    seconds(0.1);
    EXPECT_TRUE(gateUp());
    seconds(0.8);  // about 1.05 s in
    EXPECT_NEAR(letter->getScale(), 0.5f, 0.01f);
    seconds(0.9);  // 1.95 s
    EXPECT_TRUE(gateUp());
    EXPECT_EQ(done, 0);
    seconds(0.1);
    EXPECT_FALSE(gateUp());
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(letterGoneAtDone);
    // A further second shows that the callback is not run again.
    seconds(1.0);
    EXPECT_EQ(done, 1);
}

// How far the letter still is from `target`, as a share of the way from the
// window centre.
float shareLeft(const engine::Node* letter, engine::Vec2 target, engine::Size win) {
    const float fx = target.x - win.width * 0.5f, fy = target.y - win.height * 0.5f;
    const float lx = target.x - letter->getPositionX(), ly = target.y - letter->getPositionY();
    return std::sqrt(lx * lx + ly * ly) / std::sqrt(fx * fx + fy * fy);
}

TEST_F(MainTest, TheLetterRestsAtHalfSizeThenFliesToItsPointAtSlotSize) {
    start(1, 0);
    settle();
    const engine::Vec2 targets[] = {{100.0f, 900.0f}, {590.0f, 954.0f}, {320.0f, 100.0f}};
    for (const auto& target : targets) {
        Lumo::Animation::keywordAnimation(target, "ア", [] {});
        auto* letter = dynamic_cast<Text*>(main->getChildByName("keywordLetter"));
        ASSERT_NE(letter, nullptr);
        // Keeps the letter alive after the screen has let go of it, as its parent is read once the
        // animation is over.
        engine::RefPtr<Text> keep(letter);
        // At 1.45 s the letter has shrunk to half size but has not yet left the centre, so the
        // shrinking and the flight are separate steps.
        seconds(1.45);
        EXPECT_NEAR(letter->getScale(), 0.5f, 0.001f);
        EXPECT_NEAR(shareLeft(letter, target, win), 1.0f, 0.001f);
        seconds(1.98 - 1.45);  // the last frame before it goes
        EXPECT_LT(shareLeft(letter, target, win), 0.05f);
        EXPECT_LT(letter->getScale(), 0.06f);
        EXPECT_GT(letter->getScale(), 0.04f - 0.001f);
        // 0.04 of a letter as wide as the window: 25.6 points on a 640-point window.
        EXPECT_NEAR(letter->getScale() * letter->getFontSize(), 0.04f * win.width, 0.02f * win.width);
        seconds(0.1);
        EXPECT_EQ(letter->getParent(), nullptr);
    }
}

TEST_F(MainTest, AddKeywordFillsTheSlotWhenTheLetterArrives) {
    start(1, 0);
    settle();
    // The middle, the right end and a slot near the left end, so the letter flies both ways. Slot
    // 0 is avoided because the solved riddle 1 has already filled it.
    for (int position : {4, 8, 1}) {
        Text* slot = select->getKeywordText(position);
        select->addKeyword(position, "お");
        auto* letter = dynamic_cast<Text*>(main->getChildByName("keywordLetter"));
        ASSERT_NE(letter, nullptr);
        engine::RefPtr<Text> keep(letter);
        // The target is worked out here from the slot: its own x plus 50 points, at 84 percent of
        // the window's height. If the keyword bar moves in the layout, this point has to move with
        // it.
        const engine::Vec2 target(slot->getPositionX() + 50.0f, static_cast<float>(win.height * 0.84));
        seconds(1.98);
        // Just before landing the slot must still hold its space, so the keyword is not shown in
        // two places at once.
        EXPECT_EQ(slot->getString(), " ");
        EXPECT_LT(shareLeft(letter, target, win), 0.05f) << position;
        seconds(0.05);
        EXPECT_EQ(slot->getString(), "お");
        EXPECT_EQ(letter->getParent(), nullptr);
        seconds(0.5);
    }
}

TEST_F(MainTest, AFilledSlotGetsNoAnimationAndNoAd) {
    start(1, 0);
    settle();
    // Riddle 1 is solved, so slot 0 is filled on arrival. This has to hold or the test would check
    // an empty slot.
    ASSERT_EQ(select->getKeywordText(0)->getString(), "あ");
    host.calls.clear();
    select->addKeyword(0, "ん");
    EXPECT_EQ(main->getChildByName("keywordLetter"), nullptr);
    // Longer than the two-second flight and the 0.3 s delay on Android together, so an animation
    // or ad started by mistake would have ended by now.
    seconds(3.0);
    EXPECT_EQ(select->getKeywordText(0)->getString(), "あ");
    EXPECT_EQ(host.count("showIntersAd"), 0);
}

struct RevealAdCase {
    bool android;
    double delay;
};

class RevealAdTest : public MainTest, public ::testing::WithParamInterface<RevealAdCase> {};

TEST_P(RevealAdTest, EachNewKeywordDrawsForAFullScreenAdAfterItArrives) {
    const RevealAdCase c = GetParam();
    start(1, 0, c.android);
    settle();
    int asked = 0;
    for (uint32_t seed = 1; seed <= 6; ++seed) {
        // Each seed gets a slot of its own, because a filled slot neither animates nor draws for
        // an ad.
        const int slot = static_cast<int>(seed) + 1;  // empty slots 2..7
        Lumo::Random::seed(seed);
        const bool expected = Lumo::Random::drawOneIn(3);
        // The prediction used up the first draw, so the generator is seeded again to give the game
        // the same one.
        Lumo::Random::seed(seed);
        host.calls.clear();
        select->addKeyword(slot, "き");
        // The two looks lie 0.05 s either side of the moment the ad is due: 1.95 and 2.05 s
        // without a delay, 2.25 and 2.35 s on Android.
        seconds(2.0 + c.delay - 0.05);
        EXPECT_EQ(host.count("showIntersAd"), 0) << seed;
        seconds(0.1);
        EXPECT_EQ(host.count("showIntersAd"), expected ? 1 : 0) << seed;
        asked += expected ? 1 : 0;
    }
    // Among the six seeds both outcomes must occur. If all draws went one way, the comparison
    // above would not show that the draw decides.
    EXPECT_GT(asked, 0);
    EXPECT_LT(asked, 6);
}

INSTANTIATE_TEST_SUITE_P(Platforms, RevealAdTest,
                         ::testing::Values(RevealAdCase{false, 0.0}, RevealAdCase{true, 0.3}));

// ---------------------------------------------------------------- floor picker

class PickerTest : public MainTest {
protected:
    // The review is marked as done so that no later main screen asks for it, and a request already
    // opened on floor 11 is removed because it would take the tap. The picker is returned at the
    // very start of its fade.
    void open(int solved, int found) {
        start(solved, found);
        ProgressManager::getInstance()->saveReview(true);
        if (auto* frame = childOf<FrameLayer>(main)) frame->removeFromParent();
        settle();
        tapNode(engine::ui::seekByName(select->getLayout(), "selectArea"));
        picker = childOf<AreaLayer>(select);
        ASSERT_NE(picker, nullptr);
        list = picker->getListView();
        ASSERT_NE(list, nullptr);
    }
    // Entry 0 is floor B1 and entry 11 is B12. The tap goes where the entry lies now, so it must
    // be in the part of the list that is in view.
    void pick(int index) {
        engine::Node* item = list->getItem(static_cast<size_t>(index));
        ASSERT_NE(item, nullptr);
        tapNode(item);
    }
    // True means shadowed. An entry without a shadow node counts as not shadowed, so it shows up
    // as a difference from allBut().
    std::vector<bool> shadows() const {
        std::vector<bool> v;
        for (engine::Node* item : list->getItems()) {
            engine::Node* s = engine::ui::seekByName(item, Constants::AreaLayer::SHADOW);
            v.push_back(s && s->isVisible());
        }
        return v;
    }
    // The expected state of the twelve entries: only the selected one is clear.
    static std::vector<bool> allBut(int index) {
        std::vector<bool> v(12, true);
        v[static_cast<size_t>(index)] = false;
        return v;
    }
    engine::Node* error() const { return engine::ui::seekByName(picker->getPanel(), Constants::AreaLayer::ERROR); }

    AreaLayer* picker = nullptr;
    engine::ui::ListView* list = nullptr;
};

// Floors not yet reached carry a lock; the shadows stay as they were.
TEST_F(PickerTest, FloorsNotReachedCarryALock) {
    open(1, 2);  // B10階 reached: entries 9 to 11 open
    for (size_t i = 0; i < list->getItems().size(); ++i) {
        engine::Node* lock = list->getItem(i)->getChildByName("lock");
        ASSERT_NE(lock, nullptr) << i;
        // Two keywords found means floor 10, which is entry 9. Entries 0 to 8, floors B1 to B9,
        // are locked. Each entry has a lock node and only its visibility differs.
        EXPECT_EQ(lock->isVisible(), i < 9) << i;
    }
    // Entries 10 and 11 are reached and unlocked but shadowed all the same: the shadow marks what
    // is not selected, the lock what cannot be.
    EXPECT_EQ(shadows(), allBut(9));
}

// The mouse wheel over the list scrolls it; over the screen beside it, or
// with a message over it, it does not.
TEST_F(PickerTest, TheMouseWheelScrollsTheList) {
    open(1, 2);
    seconds(1.1);
    engine::automation::ScriptDriver driver;
    desktop::registerGameCommands(driver);
    const engine::Vec2 over = engine::automation::ScriptDriver::worldCentre(list);
    // The offset is 0 at the top of the list and grows downwards, so turning the wheel towards the
    // top lowers it.
    const float bottom = list->getScrollOffset();
    ASSERT_GT(bottom, 0) << "B10階 opens the list at its bottom";
    auto wheel = [&](engine::Vec2 at, float steps) {
        EXPECT_EQ(driver.runLine("wheel " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                                 std::to_string(steps)),
                  "");
    };
    wheel(over, 2);  // towards the top
    EXPECT_NEAR(list->getScrollOffset(), std::max(0.f, bottom - 2 * engine::ui::ListView::WHEEL_STEP), 0.01f);
    wheel(over, -1);
    // Two steps up and one down leave the list one step above where it opened.
    EXPECT_NEAR(list->getScrollOffset(), std::max(0.f, bottom - engine::ui::ListView::WHEEL_STEP), 0.01f);
    const float now = list->getScrollOffset();
    wheel(engine::Vec2(10, 10), 3);  // beside the list
    EXPECT_FLOAT_EQ(list->getScrollOffset(), now);
    // The message is a child of the picker, not of the list, so the wheel has to take account of
    // what lies over the list. The fifteen frames let it open fully.
    picker->addChild(FrameLayer::createWithText(FrameLayer::FrameType::YES_ONLY, "おしらせ"));
    frames(15);
    wheel(over, 3);
    EXPECT_FLOAT_EQ(list->getScrollOffset(), now) << "nothing scrolls beneath a message";
}

TEST_F(PickerTest, ThePickerFadesInWithTheCurrentFloorSelected) {
    open(1, 2);
    EXPECT_EQ(list->getItems().size(), 12u);
    EXPECT_EQ(picker->getSelectedIndex(), 9);
    EXPECT_EQ(shadows(), allBut(9));
    // No frame has run since the tap, so this is the first moment of the fade.
    EXPECT_EQ(picker->getPanel()->getOpacity(), 0);
    EXPECT_EQ(picker->getPanel()->getParent(), picker);
    // Just past the one second the fade takes.
    seconds(1.05);
    EXPECT_EQ(picker->getPanel()->getOpacity(), 255);
    EXPECT_EQ(error()->getOpacity(), 0);
    for (int i = 0; i < 12; ++i) {
        auto* name = engine::ui::seekByName<Text>(list->getItem(static_cast<size_t>(i)), "floorName");
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->getString(), "B" + std::to_string(i + 1) + "階");
    }
}

struct JumpCase {
    int found;
    bool atBottom;
};

class JumpTest : public PickerTest, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(JumpTest, TheListOpensAtTheHalfOfTheCurrentFloor) {
    // Found keywords turn into entries as 12 - found - 1: five found is entry 6 and stays at the
    // top, four found is entry 7 and opens at the bottom. The boundary lies between these two.
    open(1, GetParam().found);
    if (GetParam().atBottom) {
        EXPECT_GT(list->getScrollOffset(), 0.0f);
    } else {
        EXPECT_FLOAT_EQ(list->getScrollOffset(), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Floors, JumpTest,
                         ::testing::Values(JumpCase{0, true}, JumpCase{5, false} /* B7: index 6 */,
                                           JumpCase{4, true} /* B8: index 7 */, JumpCase{9, false}));

TEST_F(PickerTest, AFloorNotReachedFlashesTheNoticeAndKeepsTheSelection) {
    open(1, 2);  // reached B10
    seconds(1.05);
    // Entry 8 is B9, one floor beyond the B10 reached, so it is the nearest entry that must be
    // refused.
    pick(8);  // B9
    EXPECT_EQ(picker->getSelectedIndex(), 9);
    EXPECT_EQ(shadows(), allBut(9));
    // The notice is fully visible at 0.5 s and gone again by 1.6 s.
    seconds(0.5);
    EXPECT_EQ(error()->getOpacity(), 255);
    seconds(1.1);
    EXPECT_EQ(error()->getOpacity(), 0);

    pick(10);  // B11, reached
    EXPECT_EQ(picker->getSelectedIndex(), 10);
    EXPECT_EQ(shadows(), allBut(10));
    pick(11);
    EXPECT_EQ(picker->getSelectedIndex(), 11);
    EXPECT_EQ(shadows(), allBut(11));
    // Looks at about the time a refused pick would still show its notice, so a reached floor that
    // raised it by mistake would be caught.
    seconds(0.6);
    EXPECT_EQ(error()->getOpacity(), 0);
}

TEST_F(PickerTest, MoveRebuildsTheMainScreenForThePickedFloor) {
    open(1, 2);
    seconds(1.05);
    pick(11);
    // The picker leaves its parent as soon as the button is tapped, so it is held here for the
    // check that follows.
    engine::RefPtr<AreaLayer> keep(picker);
    tapNode(engine::ui::seekByName(picker->getPanel(), "move"));
    EXPECT_EQ(picker->getParent(), nullptr);
    // The floor is changed at the tap, before the new screen has faded in.
    EXPECT_EQ(ProgressManager::getInstance()->getCurrentArea(), 12);
    seconds(1.1);
    auto* now = dynamic_cast<MainScene*>(SceneManager::getInstance()->getCurrentScene());
    ASSERT_NE(now, nullptr);
    // Only the addresses are compared; the old screen is not read through its pointer.
    EXPECT_NE(now, main);
    // The fixture's pointers still belong to the old screen, and text() looks through select, so
    // both are renewed before the labels are read.
    main = now;
    select = dynamic_cast<SelectLayer*>(main->getLayer(MainScene::SELECT));
    EXPECT_EQ(text("location")->getString(), "B12階");
    EXPECT_EQ(text("number0")->getString(), "No.1");
}

TEST_F(PickerTest, MoveWithoutAPickRebuildsTheSameFloor) {
    // Three keywords found means floor 9. With no pick made, that floor stays selected and the
    // move button must still build a new screen for it.
    open(1, 3);
    seconds(1.05);
    tapNode(engine::ui::seekByName(picker->getPanel(), "move"));
    seconds(1.1);
    auto* now = dynamic_cast<MainScene*>(SceneManager::getInstance()->getCurrentScene());
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, main);
    main = now;
    select = dynamic_cast<SelectLayer*>(main->getLayer(MainScene::SELECT));
    EXPECT_EQ(text("location")->getString(), "B9階");
    EXPECT_EQ(ProgressManager::getInstance()->getCurrentArea(), 9);
}

TEST_F(PickerTest, CloseFadesThePickerAwayAndTheScreenBeneathIsHeldBackMeanwhile) {
    open(1, 0);
    seconds(1.05);
    // The chest lies beneath the open picker. The answer tab staying at the right edge shows that
    // the tap did not get through.
    tapNode(select->getSelectButton(0));
    seconds(0.3);
    EXPECT_FLOAT_EQ(answer->getPositionX(), win.width);
    // Held so that its parent can still be read after the picker has been removed.
    engine::RefPtr<AreaLayer> keep(picker);
    tapNode(engine::ui::seekByName(picker->getPanel(), "close"));
    seconds(0.9);
    // The picker stays attached until its one-second fade ends: present at 0.9 s, gone at 1.1 s.
    EXPECT_EQ(picker->getParent(), select);
    seconds(0.2);
    EXPECT_EQ(picker->getParent(), nullptr);
    // The same tap as before now opens the riddle, so nothing is left behind that holds touches
    // back.
    tapNode(select->getSelectButton(0));
    seconds(0.3);
    EXPECT_FLOAT_EQ(answer->getPositionX(), 0.0f);
}

TEST_F(PickerTest, PictureOfThePicker) {
    open(1, 2);
    seconds(1.1);
    // Picks a reached floor other than the current one, so the picture shows the selection moved
    // to B11, with the locks on B1 to B9.
    pick(10);
    seconds(0.1);
    shot("main_picker.png");
}

}  // namespace
}  // namespace frametest
