// A whole game, from a new game to the ending, played the way a player plays
// it: taps through the real touch routing on the real screens, typed text
// through the keyboard input, time only from the virtual clock. The answers
// and keywords come from the shipped tables through the game's own records.
//
// When a step cannot be taken, the failure names the step and leaves the
// scene tree (JSON) and a picture of the screen in a folder it names
// (COBBLEWICK_SHOT_DIR when set, else the system's temporary folder).

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "Common/Constants.h"
#include "Common/CsvConstants.h"
#include "Common/CsvData.h"
#include "Model/Issue.h"
#include "Model/Keyword.h"
#include "Model/Sentence.h"
#include "Scene/AnswerLayer.h"
#include "Scene/EditBoxLayer.h"
#include "Scene/FrameLayer.h"
#include "Scene/HelpLayer.h"
#include "Scene/KeywordLayer.h"
#include "Scene/MainScene.h"
#include "Scene/ResultLayer.h"
#include "Scene/SelectLayer.h"
#include "Scene/SentenceLayer.h"
#include "Scene/SentenceScene.h"
#include "engine/platform/TextInput.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame_support.h"

namespace frametest {
namespace {

using engine::automation::ScriptDriver;
using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

// Walks depth first, each node before its own children, and leaves out root itself. The pointers
// are not counted, so they hold only until the tree changes.
template <class T>
void collect(engine::Node* root, std::vector<T*>& out) {
    // A null root is allowed, because the callers pass current() or a layer getter on without
    // checking it.
    if (!root) return;
    for (engine::Node* child : root->getChildren()) {
        if (auto* t = dynamic_cast<T*>(child)) out.push_back(t);
        collect(child, out);
    }
}
// The first match in the order of collect, or null when there is none. Callers use the null to
// learn that a panel or overlay is absent.
template <class T>
T* firstBelow(engine::Node* root) {
    std::vector<T*> out;
    collect(root, out);
    return out.empty() ? nullptr : out.front();
}
// Looks at a child, then at everything below it, before going on to the next sibling. With a
// repeated tag the first in that order wins.
engine::Node* withTag(engine::Node* root, int tag) {
    if (!root) return nullptr;
    for (engine::Node* child : root->getChildren()) {
        if (child->getTag() == tag) return child;
        if (engine::Node* n = withTag(child, tag)) return n;
    }
    return nullptr;
}

// The steps return an AssertionResult instead of asserting, so a failure deep inside travels up
// with its evidence to the ASSERT_TRUE in the test. They build on each other: taps and typing,
// then chests, stories and rewards, then whole riddles. Nodes are looked up again after waiting,
// since a change of screen can replace them.
class PlaythroughTest : public FrameTest {
protected:
    // ------------------------------------------------------------ looking
    static engine::Node* current() { return SceneManager::getInstance()->getCurrentScene(); }
    static std::string screenName() {
        switch (SceneManager::getInstance()->getSceneType()) {
            case SceneManager::TITLE: return "TITLE";
            case SceneManager::MAIN: return "MAIN";
            case SceneManager::SENTENCE: return "SENTENCE";
        }
        // Reached only for a scene type that the switch does not name.
        return "?";
    }
    // The tree and the picture of the moment, for a failure message.
    std::string evidence(const std::string& step) {
        const char* env = std::getenv("COBBLEWICK_SHOT_DIR");
        // The process id in the folder name keeps runs that go on at the same time from
        // overwriting each other's files.
        fs::path dir = env ? fs::path(env) : fs::temp_directory_path() / ("cobblewick-playthrough-" + std::to_string(::getpid()));
        // With an error code create_directories does not throw, so a folder that cannot be made
        // does not hide the failure being reported.
        std::error_code ec;
        fs::create_directories(dir, ec);
        std::string stem;
        // Replaces every byte that is not a plain letter or digit. The sign 階 takes three bytes in
        // UTF-8, so "B12階 riddle 1" becomes "B12____riddle_1". The cast is needed because isalnum
        // must not be given a negative char.
        for (char c : step) stem += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        // The number in front keeps two failures at the same step apart and shows their order.
        // Cutting at 60 bytes cannot split a character, as only single-byte ones are left.
        stem = std::to_string(++evidenceCount) + "-" + stem.substr(0, 60);
        const fs::path json = dir / (stem + ".json");
        const fs::path png = dir / (stem + ".png");
        if (engine::Node* scene = engine::SceneRunner::getInstance()->getRunningScene()) {
            std::ofstream(json) << ScriptDriver::dumpTree(scene).dump(1);
        }
        const bool pictured = engine::saveScreenshot(png.string());
        return "\n  at step: " + step + "\n  current screen: " + screenName() + "\n  scene tree: " + json.string() +
               (pictured ? "\n  picture: " + png.string() : "\n  (no picture could be taken)");
    }
    // The evidence is taken at once, before any more virtual time passes, so tree and picture show
    // the moment at which the step failed.
    AssertionResult broken(const std::string& step, const std::string& what) {
        return AssertionFailure() << what << evidence(step);
    }

    // ------------------------------------------------------------ acting
    AssertionResult tapPath(const std::string& path, const std::string& step) {
        engine::Node* node = ScriptDriver::findPath(path);
        if (!node) return broken(step, "nothing named \"" + path + "\" to tap");
        // The tap goes to a place on the screen and not to the node, so with a hidden node it
        // would hit whatever else lies there.
        if (!node->isVisibleInTree()) return broken(step, "\"" + path + "\" is hidden");
        // Success means only that the tap was sent. Whether the node reacted shows in what the
        // caller checks next.
        ScriptDriver::tapAt(ScriptDriver::worldCentre(node));
        return AssertionSuccess();
    }
    AssertionResult tapNode(engine::Node* node, const std::string& step) {
        if (!node) return broken(step, "no node to tap");
        ScriptDriver::tapAt(ScriptDriver::worldCentre(node));
        return AssertionSuccess();
    }
    // Taps the edit box, then types into it as the keyboard would.
    AssertionResult typeInto(EditBoxLayer* box, const std::string& text, const std::string& step) {
        if (!box) return broken(step, "no edit box");
        // The tap comes first because typed text goes to whichever box is being edited at the
        // time.
        ScriptDriver::tapAt(ScriptDriver::worldCentre(box));
        frames(1);
        // Compares with this very box, so text cannot slip unnoticed into another one that was
        // still being edited.
        if (engine::TextInput::getTarget() != box) return broken(step, "tapping the edit box did not start editing it");
        if (!engine::TextInput::sendText(text)) return broken(step, "the typed text found no edit box");
        // The box must hold exactly the typed text. Leftovers from before or a cut at a length
        // limit end the step here and not later as a wrong answer.
        if (box->getText() != text) return broken(step, "the box holds \"" + box->getText() + "\" after typing \"" + text + "\"");
        return AssertionSuccess();
    }
    // Also asks for a current scene, as the scene type alone would not show that one exists.
    AssertionResult expectScreen(SceneManager::SceneType type, const std::string& step) {
        if (SceneManager::getInstance()->getSceneType() != type || !current())
            return broken(step, "unexpected screen");
        return AssertionSuccess();
    }

    // Every help overlay on the current screen, tapped through step by step
    // (each step's text takes a second to fade in before a tap counts).
    AssertionResult dismissHelp(const std::string& step) {
        // Succeeds at once when there is no help, so it can be called wherever help might appear.
        // The limit of 12 taps turns an overlay that never closes into a failure instead of an
        // endless loop.
        for (int taps = 0; taps < 12; ++taps) {
            HelpLayer* help = firstBelow<HelpLayer>(current());
            if (!help) {
                // Waits only if something was tapped, to let the end of the fade pass. Without any
                // help no virtual time is spent.
                if (taps) seconds(0.6);
                return AssertionSuccess();
            }
            // Slightly more than the second of fading in, because a tap sent earlier would not
            // count and would use up one of the twelve.
            seconds(1.05);
            // The last tap's fade-out may have taken the overlay away meanwhile.
            help = firstBelow<HelpLayer>(current());
            if (!help) return AssertionSuccess();
            engine::Node* tapButton = withTag(help, -1);
            if (!tapButton) return broken(step, "the help overlay has no tap button (tag -1)");
            ScriptDriver::tapAt(ScriptDriver::worldCentre(tapButton));
            frames(1);
        }
        return broken(step, "the help overlay does not go away after 12 taps");
    }

    // Reads the current story with taps, half a second apart, until its end is
    // offered: the close button (fully shown) or, for the keyword story, the
    // keyword layer.
    AssertionResult readStory(const std::string& wantId, bool toKeywordLayer, const std::string& step) {
        // The pattern used throughout these steps: a failure is handed on unchanged, with the
        // evidence of the place where it arose, and the remaining actions are not carried out.
        if (AssertionResult r = expectScreen(SceneManager::SENTENCE, step); !r) return r;
        auto* scene = dynamic_cast<SentenceScene*>(current());
        if (!scene || !scene->getSentenceData()) return broken(step, "the story screen has no story");
        if (scene->getSentenceData()->getSentenceId() != wantId)
            return broken(step, "the story screen shows story " + scene->getSentenceData()->getSentenceId() +
                                    " instead of " + wantId);
        // At half a second a tap this allows 300 seconds of virtual time before the story is given
        // up as stuck.
        for (int taps = 0; taps < 600; ++taps) {
            ScriptDriver::tapAt(engine::Vec2(320, 300));
            seconds(0.5);
            // For the keyword story only the keyword layer counts as the end; the close button is
            // not looked at.
            if (toKeywordLayer) {
                if (firstBelow<KeywordLayer>(current())) {
                    seconds(1.1);  // the panel fades in
                    return AssertionSuccess();
                }
            } else if (auto* reader = firstBelow<SentenceLayer>(current())) {
                // The button can exist before the story ends, so its presence proves nothing. An
                // opacity above 0 shows that it has begun to fade in.
                if (reader->getCloseButton() && reader->getCloseButton()->getOpacity() > 0) {
                    seconds(1.1);  // the close button fades in
                    return AssertionSuccess();
                }
            }
        }
        return broken(step, toKeywordLayer ? "no keyword layer after 600 taps" : "no close button after 600 taps");
    }

    // Whether the saved riddle table in the data folder has this riddle solved.
    bool savedSolved(const std::string& id) const {
        // Reads the file and not the game's records, so it shows that the solution was really
        // saved. A missing file yields no rows and so false.
        std::ifstream in(dataDir / CsvConstants::FileName::ISSUE);
        std::string line;
        std::getline(in, line);
        const std::vector<std::string> header = CsvData::subCsvLine(line);
        // The size of the header stands for "column not found". A row of no more fields than the
        // header then fails the column check below, and the riddle counts as not solved.
        size_t column = header.size();
        for (size_t i = 0; i < header.size(); ++i)
            if (header[i] == CsvConstants::Keys::Issue::IS_CORRECT_ANSWER) column = i;
        while (std::getline(in, line)) {
            std::vector<std::string> fields = CsvData::subCsvLine(line);
            // The first field is the riddle's id, compared as text. Any value other than "0" in
            // the column counts as solved.
            if (!fields.empty() && fields[0] == id && column < fields.size()) return fields[column] != "0";
        }
        return false;
    }

    // ------------------------------------------------------------ the roads
    // From the title to the area screen of B12階 in a new game.
    AssertionResult newGameToFirstFloor() {
        launch();
        frames(2);
        if (AssertionResult r = expectScreen(SceneManager::TITLE, "title"); !r) return r;
        if (AssertionResult r = tapPath("play", "title: play"); !r) return r;
        // Time for the change of screen. A new game goes from the title to story 1 and not
        // straight to the main screen; readStory checks both the screen and the story.
        seconds(2.5);
        if (AssertionResult r = readStory("1", false, "opening story"); !r) return r;
        if (AssertionResult r = tapPath("close", "opening story: close"); !r) return r;
        seconds(1.5);
        if (AssertionResult r = expectScreen(SceneManager::MAIN, "after the opening story"); !r) return r;
        // Its result is also the result of the whole road, so the caller starts on an area screen
        // with no help lying over it.
        return dismissHelp("area screen help on the first visit");
    }

    // Null whenever another screen is current. The two layer getters below pass that null on, and
    // their callers check for it.
    MainScene* mainScene() const { return dynamic_cast<MainScene*>(current()); }
    SelectLayer* selectLayer() const {
        MainScene* m = mainScene();
        return m ? dynamic_cast<SelectLayer*>(m->getLayer(MainScene::SELECT)) : nullptr;
    }
    AnswerLayer* answerLayer() const {
        MainScene* m = mainScene();
        return m ? dynamic_cast<AnswerLayer*>(m->getLayer(MainScene::ANSWER)) : nullptr;
    }

    // Opens chest n of the current floor; the answer layer has slid in.
    AssertionResult openChest(int n, const std::string& id, const std::string& step) {
        // n counts the chests of a floor from 0, while id is the riddle's number over all floors.
        // The check further down proves that the two belong together.
        if (AssertionResult r = tapPath(Constants::SelectLayer::SELECT(n), step + ": chest"); !r) return r;
        seconds(0.6);  // the slide, and the first-visit help's half second
        if (AssertionResult r = dismissHelp(step + ": answer help"); !r) return r;
        AnswerLayer* answer = answerLayer();
        // A layer at x 0 has finished its slide; any other value means that it is still moving or
        // never started.
        if (!answer || answer->getPositionX() != 0) return broken(step, "the answer layer has not slid in");
        // Makes sure that the chest opened the intended riddle, as otherwise the answer would be
        // typed into a different one.
        if (!answer->getIssue() || answer->getIssue()->getId() != id)
            return broken(step, "the answer layer shows riddle " +
                                    (answer->getIssue() ? answer->getIssue()->getId() : std::string("none")) +
                                    " instead of " + id);
        return AssertionSuccess();
    }

    // After the verdict panel of a correct answer (or a give-up): close it,
    // let the chest open, close the coins message, go back and let the
    // keyword fly into its slot.
    AssertionResult collectReward(int n, const std::string& id, int coinsBefore, const std::string& step) {
        // Used after a right answer and after giving up alike, so it expects the panel but does
        // not look at the verdict.
        if (!firstBelow<ResultLayer>(current())) return broken(step, "no result panel");
        if (AssertionResult r = tapPath(Constants::ResultLayer::CLOSE, step + ": close the result panel"); !r) return r;
        seconds(2.4);  // panel closes, chest fades out and in (0.5 + 0.5), coins message after 1.0 s
        FrameLayer* coinsFrame = firstBelow<FrameLayer>(answerLayer());
        if (!coinsFrame) return broken(step, "no coins message after the chest opened");
        const int coins = ProgressManager::getInstance()->getTotalCoin();
        // The chest must add between 10 and 100 coins, both included. Starting from 400, a total
        // of 410 to 500 passes and 505 does not.
        if (coins < coinsBefore + 10 || coins > coinsBefore + 100)
            return broken(step, "coins went from " + std::to_string(coinsBefore) + " to " + std::to_string(coins));
        if (AssertionResult r = tapPath(Constants::FrameLayer::YES, step + ": close the coins message"); !r) return r;
        seconds(0.4);
        // Confirms that the message has gone before the back button is tapped, so the tap is not
        // sent while the message still stands over the layer.
        if (firstBelow<FrameLayer>(answerLayer())) return broken(step, "the coins message did not close");
        if (AssertionResult r = tapPath(Constants::AnswerLayer::BACK, step + ": back"); !r) return r;
        seconds(2.4);  // the slide back and the keyword reveal
        // Takes the record from the ProgressManager and not from the answer layer, which has slid
        // away by now.
        Issue* issue = ProgressManager::getInstance()->getIssue(id);
        if (!issue->isCorrectAnswer()) return broken(step, "riddle " + id + " is not recorded as solved");
        SelectLayer* select = selectLayer();
        if (!select || select->getPositionX() != 0) return broken(step, "the area screen has not slid back");
        engine::ui::Text* slot = select->getKeywordText(n);
        // The slot is compared with the keyword in the record, so both a missing slot and one that
        // is still empty or wrong are reported with their number.
        if (!slot || slot->getString() != issue->getKeyword())
            return broken(step, "keyword slot " + std::to_string(n) + " shows \"" + (slot ? slot->getString() : "") +
                                    "\" instead of \"" + issue->getKeyword() + "\"");
        return AssertionSuccess();
    }

    AssertionResult solveRiddle(int area, int n) {
        // Riddles are numbered upwards while floors count down, nine to a floor: area 12 with n 0
        // gives 1, area 11 with n 0 gives 10, and area 1 with n 8 gives 108.
        const std::string id = std::to_string(n + 1 + (12 - area) * 9);
        const std::string step = "B" + std::to_string(area) + "階 riddle " + id;
        // Read before the chest is opened, so that collectReward can measure what this riddle
        // alone brought in.
        const int coinsBefore = ProgressManager::getInstance()->getTotalCoin();
        if (AssertionResult r = openChest(n, id, step); !r) return r;
        Issue* issue = ProgressManager::getInstance()->getIssue(id);
        const std::vector<std::string> answers = issue->getAnswerCandidates();
        if (answers.empty()) return broken(step, "riddle " + id + " has no answer in the table");
        // Any accepted answer would do; the first one in the table is typed.
        if (AssertionResult r = typeInto(answerLayer()->getEditBox(), answers[0], step + ": type"); !r) return r;
        if (AssertionResult r = tapPath(Constants::AnswerLayer::ANSWER, step + ": answer"); !r) return r;
        seconds(0.3);
        ResultLayer* result = firstBelow<ResultLayer>(current());
        if (!result) return broken(step, "no result panel after answering");
        // The panel appears for wrong answers too. The visible answer line is what tells a right
        // one.
        if (!result->getAnswer() || !result->getAnswer()->isVisible())
            return broken(step, "the result panel does not show the answer line: the answer was judged wrong");
        return collectReward(n, id, coinsBefore, step);
    }

    // Expects the keyword layer to be open, as readStory leaves it at the end of the keyword
    // story.
    AssertionResult enterKeyword(int area) {
        const std::string step = "B" + std::to_string(area) + "階 keyword";
        auto* layer = firstBelow<KeywordLayer>(current());
        if (!layer) return broken(step, "no keyword layer");
        // The letters of the nine solved riddles stand in the slots.
        for (int n = 0; n < 9; ++n) {
            // The same numbering as in solveRiddle, so slot n must show the letters won from chest
            // n of this floor.
            const std::string want = ProgressManager::getInstance()->getIssue(std::to_string(n + 1 + (12 - area) * 9))->getKeyword();
            const auto& texts = layer->getKeywordTexts();
            // The size is tested first, so too few slots give a failure message and not an access
            // past the end.
            if (size_t(n) >= texts.size() || texts[n]->getString() != want)
                return broken(step, "keyword slot " + std::to_string(n) + " does not show \"" + want + "\"");
        }
        // Keyword records go by the number of the floor, written as text. The record belongs to
        // the ProgressManager and not to the layer, so it can still be read after the layer has
        // been used.
        Keyword* keyword = ProgressManager::getInstance()->getKeyword(std::to_string(area));
        const std::vector<std::string> words = keyword->getAnswerCandidates();
        if (words.empty()) return broken(step, "area " + std::to_string(area) + " has no keyword in the table");
        if (AssertionResult r = typeInto(layer->getEditBox(), words[0], step + ": type"); !r) return r;
        // Return ends the typing before the done button is tapped. A false result means that no
        // box was being edited, so the text never had a target.
        if (!engine::TextInput::sendKey("Return")) return broken(step, "Return found no edit box");
        seconds(0.3);  // the done button takes touches again 0.2 s after the return key
        if (AssertionResult r = tapPath(Constants::KeyeordLayer::DONE, step + ": done"); !r) return r;
        frames(2);
        if (!keyword->isCorrectAnswer()) return broken(step, "the keyword was not taken as right");
        return AssertionSuccess();
    }

    // Raised before use, so the first files of a test begin with 1.
    int evidenceCount = 0;
};

TEST_F(PlaythroughTest, NewGameToTheEndingThroughTheScreens) {
    ASSERT_TRUE(newGameToFirstFloor());
    // The starting stock of a new game: 400 coins and 10 chances to give up. The coin count is
    // also the base for the comparison after the first riddle.
    EXPECT_EQ(ProgressManager::getInstance()->getTotalCoin(), 400);
    EXPECT_EQ(ProgressManager::getInstance()->getFailedCount(), 10);

    int lastCoins = ProgressManager::getInstance()->getTotalCoin();
    // The floors run downwards from 12 to 1, the order in which the game unlocks them.
    for (int area = 12; area >= 1; --area) {
        const std::string floor = "B" + std::to_string(area) + "階";
        ASSERT_TRUE(expectScreen(SceneManager::MAIN, floor + " arrival"));
        // A floor that was not left properly is caught here, before its riddles are worked out
        // from a wrong area number.
        ASSERT_EQ(ProgressManager::getInstance()->getCurrentArea(), area);
        if (area == 11) {
            // The one review request, on the first arrival at the second floor.
            FrameLayer* review = firstBelow<FrameLayer>(current());
            // What is streamed after an assertion is evaluated only when it fails, so evidence()
            // writes no files on a passing run.
            ASSERT_NE(review, nullptr) << evidence(floor + " review request");
            ASSERT_TRUE(tapPath(Constants::FrameLayer::NO, floor + ": review request No"));
            seconds(0.5);
            ASSERT_EQ(firstBelow<FrameLayer>(current()), nullptr) << evidence(floor + " review request closed");
        }
        // Called on every floor, which is fine because it succeeds without waiting when no help is
        // shown. On floor 11 it follows the review request, which has to be closed first.
        ASSERT_TRUE(dismissHelp(floor + " help"));
        auto* location = dynamic_cast<engine::ui::Text*>(ScriptDriver::findPath(Constants::SelectLayer::LOCATION));
        ASSERT_NE(location, nullptr) << evidence(floor + " label");
        EXPECT_EQ(location->getString(), floor);

        for (int n = 0; n < 9; ++n) {
            ASSERT_TRUE(solveRiddle(area, n));
            const int coins = ProgressManager::getInstance()->getTotalCoin();
            // Strictly more after each riddle, so a chest that pays nothing fails even if
            // everything else went well.
            EXPECT_GT(coins, lastCoins);
            lastCoins = coins;
        }
        // Here n runs from 1 to 9 and not from 0 to 8, so the formula has no added 1: floor 12
        // covers riddles 1 to 9 and floor 1 covers 100 to 108.
        for (int n = 1; n <= 9; ++n) {
            const std::string id = std::to_string(n + (12 - area) * 9);
            EXPECT_TRUE(ProgressManager::getInstance()->getIssue(id)->isCorrectAnswer()) << id;
            // The record in memory and the saved file are checked apart, since a solution that was
            // never written would be lost at the next start.
            EXPECT_TRUE(savedSolved(id)) << "riddle " << id << " is not solved in the saved table";
        }

        // tapPath refuses a hidden node, so this also shows that the door can be seen once the
        // nine riddles are solved.
        ASSERT_TRUE(tapPath(Constants::SelectLayer::NEXT_AREA, floor + ": the door"));
        seconds(2.5);
        // Each floor plays the same story 2, which ends in the keyword layer and offers no close
        // button to wait for.
        ASSERT_TRUE(readStory("2", true, floor + " keyword story"));
        ASSERT_TRUE(enterKeyword(area));
        EXPECT_TRUE(ProgressManager::getInstance()->getKeyword(std::to_string(area))->isCorrectAnswer());
        // After floor 1 this leads to the ending story and not to another floor, so the loop ends
        // on the story screen.
        seconds(2.5);  // the message, then the fade to the next screen
    }

    // The last keyword starts the ending.
    ASSERT_TRUE(readStory("3", false, "ending story"));
    ASSERT_TRUE(tapPath("close", "ending story: close"));
    seconds(1.5);
    ASSERT_TRUE(expectScreen(SceneManager::MAIN, "after the ending"));
    frames(2);
    // The ending has been recorded as shown, not merely played on the screen.
    EXPECT_TRUE(ProgressManager::getInstance()->getSentence("3")->isIndicate());
    // After the ending the game stands on the top floor again, while the solved keywords checked
    // below remain.
    EXPECT_EQ(ProgressManager::getInstance()->getCurrentArea(), 12);
    for (int area = 1; area <= 12; ++area)
        EXPECT_TRUE(ProgressManager::getInstance()->getKeyword(std::to_string(area))->isCorrectAnswer()) << area;
    // Twelve floors of nine riddles make 108.
    EXPECT_EQ(ProgressManager::getInstance()->getToatalCorrectCount(), 108);
}

TEST_F(PlaythroughTest, GivingUpShowsTheAnswerAndStillHandsTheKeywordOver) {
    ASSERT_TRUE(newGameToFirstFloor());
    // getIssueId is asked for 1 while openChest below takes 0 for the same chest. openChest fails
    // if the two do not meet in one riddle.
    const std::string id = ProgressManager::getInstance()->getIssueId(1);
    Issue* issue = ProgressManager::getInstance()->getIssue(id);
    const int coinsBefore = ProgressManager::getInstance()->getTotalCoin();
    // Giving up uses up one chance, so the count before is needed to see exactly one go: 10
    // becomes 9.
    const int failedBefore = ProgressManager::getInstance()->getFailedCount();
    ASSERT_TRUE(openChest(0, id, "give up"));

    ASSERT_TRUE(tapPath(Constants::AnswerLayer::FAILED, "give up: the give-up button"));
    seconds(0.3);
    // The question must be open before Yes is tapped, and nothing is charged until then.
    ASSERT_NE(firstBelow<FrameLayer>(answerLayer()), nullptr) << evidence("give up: the question");
    ASSERT_TRUE(tapPath(Constants::FrameLayer::YES, "give up: Yes"));
    seconds(0.5);
    EXPECT_EQ(ProgressManager::getInstance()->getFailedCount(), failedBefore - 1);

    ResultLayer* result = firstBelow<ResultLayer>(current());
    ASSERT_NE(result, nullptr) << evidence("give up: the answer panel");
    ASSERT_NE(result->getAnswer(), nullptr);
    EXPECT_TRUE(result->getAnswer()->isVisible());
    // The panel names the first accepted answer. at() throws on a riddle without answers, where an
    // index would read past the end.
    EXPECT_EQ(result->getAnswer()->getString(), "答え : " + issue->getAnswerCandidates().at(0));

    // From here on giving up follows the same path as a right answer: the chest opens, coins are
    // paid and the keyword moves into its slot.
    ASSERT_TRUE(collectReward(0, id, coinsBefore, "give up"));
    EXPECT_TRUE(issue->isCorrectAnswer());
    // A riddle that was given up is also saved as solved, so it stays open to the player after a
    // restart.
    EXPECT_TRUE(savedSolved(id));
}

}  // namespace
}  // namespace frametest
