// What a step of play pays and costs is one save, made at the moment of the
// verdict or the purchase: a solve and its coins, a give-up with its riddle
// and its coins, a hint and its price. A kill at any write of the step
// leaves all of it or none of it; a save that fails is said on screen once
// and tried again at the next save point.

#include <poll.h>
#include <sys/wait.h>

#include <cerrno>
#include <functional>
#include <nlohmann/json.hpp>

#include "Manager/CsvManager.h"
#include "Scene/SaveNotice.h"
#include "engine/platform/AtomicFiles.h"
#include "engine/platform/DataFolder.h"
#include "riddle_support.h"

namespace riddletest {
namespace {

namespace atomic = engine::atomic;

class StepTest : public RiddleTest {
protected:
    void SetUp() override {
        // No sound device, so no audio thread: the kill tests fork.
        const char* was = std::getenv("SDL_AUDIODRIVER");
        audioDriver = was ? was : "";
        ::setenv("SDL_AUDIODRIVER", "cobblewick-none", 1);
        RiddleTest::SetUp();
    }
    void TearDown() override {
        atomic::setFaultHook(nullptr);
        RiddleTest::TearDown();
        ::setenv("SDL_AUDIODRIVER", audioDriver.c_str(), 1);
    }

    // What the data folder holds for the riddle or hint of the step.
    struct Disk {
        std::string solved, released;
        int coins = -1, failed = -1;
    };
    Disk disk(const std::string& id) const {
        Disk d;
        d.solved = diskFlag(dataDir / "Issue.csv", id);
        d.released = diskFlag(dataDir / "Hint.csv", id);
        auto j = nlohmann::json::parse(filestest::readFile(dataDir / "settings.json"), nullptr, false);
        if (j.is_object()) {
            d.coins = j.value("coins", -1);
            d.failed = j.value("failedCount", -1);
        }
        return d;
    }
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> files;
        for (auto& e : fs::directory_iterator(dataDir))
            if (e.is_regular_file()) files[e.path().filename().string()] = filestest::readFile(e.path());
        return files;
    }
    void restore(const std::map<std::string, std::string>& files) const {
        for (auto& e : fs::directory_iterator(dataDir)) fs::remove_all(e.path());
        for (const auto& [name, bytes] : files) filestest::writeFile(dataDir / name, bytes);
    }

    // Runs the step in a child process killed at its cut-th file step (or
    // not at all when the step has fewer), then starts again on what the
    // child left: true when the step ran to its end.
    bool runCutAt(int cut, const std::function<void()>& step) {
        pid_t child = ::fork();
        if (child == 0) {
            int seen = 0;
            atomic::setFaultHook([&seen, cut](atomic::Step, const std::string&) {
                if (seen++ == cut) ::_exit(9);
                return 0;
            });
            step();
            ::_exit(0);
        }
        int status = 0;
        for (int waited = 0; ::waitpid(child, &status, WNOHANG) == 0; ++waited) {
            if (waited > 3000) {
                ::kill(child, SIGKILL);
                ::waitpid(child, &status, 0);
                ADD_FAILURE() << "the step hung";
                return true;
            }
            ::poll(nullptr, 0, 10);
        }
        EXPECT_TRUE(WIFEXITED(status)) << status;
        // The next start finishes or drops what the kill cut short.
        EXPECT_EQ(engine::DataFolder::take(dataDir.string() + "/", {}).status, engine::DataFolder::Status::Taken);
        engine::DataFolder::release();
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    // Kills the step at each of its writes in turn; `whole` says whether
    // the disk then holds all of the step, and `none` whether none of it.
    void killAtEveryWrite(const std::function<void()>& step, const std::function<bool(const Disk&)>& none,
                          const std::function<bool(const Disk&)>& whole, const std::string& id) {
        const auto before = snapshot();
        ASSERT_TRUE(none(disk(id)));
        int cuts = 0, landed = 0;
        for (int cut = 0; cut < 200; ++cut) {
            SCOPED_TRACE("killed at file step " + std::to_string(cut));
            const bool ran = runCutAt(cut, step);
            const Disk d = disk(id);
            EXPECT_TRUE(none(d) || whole(d)) << "riddle " << d.solved << ", hint " << d.released << ", coins "
                                             << d.coins << ", give-ups " << d.failed;
            if (ran) {
                EXPECT_TRUE(whole(d)) << "the step ran to its end";
                break;
            }
            ++cuts;
            landed += whole(d);
            restore(before);
        }
        EXPECT_GT(cuts, 3) << "the step writes in several steps";
        EXPECT_GT(landed, 0) << "a kill after the commit keeps the step";
    }

    std::string audioDriver;
};

// Before: the riddle was saved first and its coins in a second save, so a
// kill between them kept the solve and dropped the coins for good.
TEST_F(StepTest, ASolveAndItsCoinsSurviveAKillAtAnyWriteTogetherOrNotAtAll) {
    startMain(0, 400, 10);
    showRiddle("5");
    killAtEveryWrite(
        [this] { answerWith("答5"); },
        [](const Disk& d) { return d.solved == "0" && d.coins == 400 && d.failed == 10; },
        [](const Disk& d) { return d.solved == "1" && d.coins >= 410 && d.coins <= 500 && d.failed == 10; }, "5");
}

// Before: the give-up was spent at once, the riddle recorded (and paid)
// only after the panel and the chest.
TEST_F(StepTest, AGiveUpItsRiddleAndItsCoinsSurviveAKillAtAnyWriteTogetherOrNotAtAll) {
    startMain(0, 400, 3);
    showRiddle("20");
    tapNode(answer->getFailedButton());
    frames(15);
    FrameLayer* confirm = frame(answer);
    ASSERT_NE(confirm, nullptr);
    killAtEveryWrite(
        [this, confirm] {
            tapNode(confirm->getYes());
            frames(2);
        },
        [](const Disk& d) { return d.solved == "0" && d.coins == 400 && d.failed == 3; },
        [](const Disk& d) { return d.solved == "1" && d.coins >= 410 && d.coins <= 500 && d.failed == 2; }, "20");
}

// Before: the coins were saved before the hint, so a kill between them took
// 100 coins and gave no hint.
TEST_F(StepTest, AHintAndItsPriceSurviveAKillAtAnyWriteTogetherOrNotAtAll) {
    startMain(1, 400, 10);
    showRiddle("4");
    HintLayer* book = HintLayer::createWithPage("4");
    answer->addChild(book);
    frames(15);
    tapNode(engine::ui::seekByName<engine::ui::Button>(book->getBase(), "release"));
    frames(15);
    FrameLayer* confirm = frame(book);
    ASSERT_NE(confirm, nullptr);
    killAtEveryWrite(
        [this, confirm] {
            tapNode(confirm->getYes());
            frames(2);
        },
        [](const Disk& d) { return d.released == "0" && d.coins == 400; },
        [](const Disk& d) { return d.released == "1" && d.coins == 300; }, "4");
}

// Before: the solve was recorded only when the player tapped through the
// verdict and the chest's animation; a close while 正解 showed lost it.
TEST_F(StepTest, TheSolveIsOnDiskWhileItsVerdictIsStillOnScreen) {
    struct Case {
        const char* what;
        bool giveUp;
    } cases[] = {{"a right answer", false}, {"a give-up", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startMain(0, 400, 10);
        showRiddle("7");
        if (c.giveUp) {
            tapNode(answer->getFailedButton());
            frames(15);
            tapNode(frame(answer)->getYes());
            frames(15);
        } else {
            answerWith("答7");
        }
        ASSERT_NE(result(), nullptr) << "the verdict is on screen";
        const Disk d = disk("7");
        EXPECT_EQ(d.solved, "1");
        EXPECT_GE(d.coins, 410);
        EXPECT_EQ(d.failed, c.giveUp ? 9 : 10);
        // The chest still opens, and its message names the coins already paid.
        tapNode(result()->getClose());
        frames(120);
        EXPECT_FLOAT_EQ(answer->getTreasure()->getScaleY(), 2.0f);
        ASSERT_NE(frame(answer), nullptr);
        EXPECT_EQ(frame(answer)->getText()->getString(),
                  FrameLayer::Messages::CORRECT(std::to_string(d.coins - 400), "あ"));
        EXPECT_EQ(storedCoins(), d.coins) << "paid once";
        TearDown();
        SetUp();
    }
}

// Before: a failed save went only to the log; the coins it held were never
// written again, since settings are written only when one changes.
TEST_F(StepTest, AFailedSaveIsSaidOnScreenOnceAndLandsAtTheNextSavePoint) {
    startMain(0, 400, 10);
    showRiddle("5");
    const Disk before = disk("5");
    for (int error : {ENOSPC, EIO}) {
        SCOPED_TRACE(error);
        atomic::setFaultHook([error](atomic::Step step, const std::string&) {
            return step == atomic::Step::Write ? error : 0;
        });
        answerWith("答5");
        frames(10);
        auto notices = [this] {
            int n = 0;
            for (FrameLayer* f : all<FrameLayer>(SceneManager::getInstance()->getCurrentScene()))
                n += f->getName() == SaveNotice::FRAME_NAME;
            return n;
        };
        EXPECT_EQ(notices(), 1);
        FrameLayer* notice = dynamic_cast<FrameLayer*>(
            SceneManager::getInstance()->getCurrentScene()->getChildByName(SaveNotice::FRAME_NAME));
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->getText()->getString(), FrameLayer::Messages::SAVE_FAILED(error));
        EXPECT_NE(notice->getText()->getString().find(error == ENOSPC ? "ディスクの空きがありません" : "読み書き"),
                  std::string::npos);
        // The game goes on; a second failed save does not say it again.
        CsvManager::getInstance()->saveAll();
        frames(5);
        EXPECT_EQ(notices(), 1);
        EXPECT_EQ(disk("5").coins, before.coins) << "nothing landed";
        EXPECT_EQ(disk("5").solved, "0");

        // The disk works again: the next save point writes everything, the
        // coins among it, though no setting changed since.
        atomic::setFaultHook(nullptr);
        tapNode(notice->getYes());
        frames(20);
        CsvManager::getInstance()->saveAll();
        const Disk after = disk("5");
        EXPECT_EQ(after.solved, "1");
        EXPECT_EQ(after.coins, storedCoins());
        EXPECT_GT(after.coins, 400);
        TearDown();
        SetUp();
        startMain(0, 400, 10);
        showRiddle("5");
    }
}

}  // namespace
}  // namespace riddletest
