// The play record: what it keeps of each riddle and keyword as the player
// plays, the time on the game's clock, when it reaches the disk, and how it
// treats older saves and damaged files.

#include <filesystem>
#include <fstream>
#include <sstream>

#include "Manager/PlayRecord.h"
#include "Model/PlayRecordData.h"
#include "Scene/AreaLayer.h"
#include "Scene/FloorRecordView.h"
#include "engine/ui/ListView.h"
#include "engine/platform/Application.h"
#include "riddle_support.h"

namespace riddletest {
namespace {

using playrecord::Data;
using playrecord::Verdict;

// A file that is missing or cannot be opened reads as an empty string rather than an error, so
// searches for a text in it simply fail.
std::string readText(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// ---- the record as values ---------------------------------------------------

Data knownRecord() {
    // The entries cover the states a riddle can be in: solved, given up, still open, and solved
    // without an opening time. Several tests compare against these exact numbers, so a change here
    // shifts the expected sums, offsets and hint counts below.
    Data d;
    auto& r1 = d.riddles[1];
    r1.opened = "2027-01-01T10:00:00Z";
    r1.active = 30;
    r1.verdict = Verdict::Solved;
    r1.wrong = {"いぬ", "ねこ"};
    r1.wrongCount = 2;
    auto& r2 = d.riddles[2];
    r2.opened = "2027-01-01T10:05:00Z";
    r2.active = 90.5;
    r2.verdict = Verdict::GaveUp;
    // Each hint is its number, the riddle's time in seconds when it was released, then the flags
    // afterVerdict, given and earlier. The third one comes after the give-up, so it counts among
    // the floor's hints but not in hintsBeforeVerdict().
    r2.hints = {{1, 20, false, false, false}, {2, 60, false, false, false}, {1, 0, true, false, false}};
    r2.videos = 1;
    d.riddles[9].active = 12;  // opened, still open
    d.riddles[9].opened = "2027-01-01T10:02:30Z";
    auto& r10 = d.riddles[10];  // B11
    // No opening time is set, yet the entry still counts as opened in its floor's summary. In the
    // export its openedAfter is -1.
    r10.verdict = Verdict::Solved;
    r10.earlier = true;
    d.riddles[108].active = 5;  // B1
    d.riddles[108].opened = "2027-01-02T09:00:00Z";
    // Keywords are keyed by floor number, not by riddle id: this one makes keywordFound true for
    // floor 12.
    d.keywords[12] = {3, {"あいう", "かきく"}, true, 1};
    d.videos = 2;
    return d;
}

TEST(PlayRecordData, SummaryPerFloorCountsTheFloorsRiddles) {
    const Data d = knownRecord();
    const auto floors = d.floors();
    // Twelve floors of nine riddles make the 108 ids. The list starts at the deepest floor, so
    // riddles 1-9 are floor 12 at index 0, riddle 10 is floor 11 at index 1, and riddle 108 is
    // floor 1 at index 11.
    ASSERT_EQ(floors.size(), 12u);
    struct Case { int index; int floor; int opened; int solved; int gaveUp; int hints; double active; bool keyword; };
    // Floor 12 adds up riddles 1, 2 and 9: 30 + 90.5 + 12 = 132.5 seconds, with riddle 2 giving
    // all three hints. Floor 7 has no entries and must still be listed, with zeros.
    for (Case c : {Case{0, 12, 3, 1, 1, 3, 132.5, true}, Case{1, 11, 1, 1, 0, 0, 0, false},
                   Case{5, 7, 0, 0, 0, 0, 0, false}, Case{11, 1, 1, 0, 0, 0, 5, false}}) {
        SCOPED_TRACE(c.floor);
        const auto& s = floors[c.index];
        EXPECT_EQ(s.floor, c.floor);
        EXPECT_EQ(s.opened, c.opened);
        EXPECT_EQ(s.solved, c.solved);
        EXPECT_EQ(s.gaveUp, c.gaveUp);
        EXPECT_EQ(s.hints, c.hints);
        EXPECT_DOUBLE_EQ(s.active, c.active);
        EXPECT_EQ(s.keywordFound, c.keyword);
    }
    const auto t = d.total();
    EXPECT_EQ(t.solved, 2);
    EXPECT_EQ(t.gaveUp, 1);
    EXPECT_EQ(t.opened, 5);
    // Riddle 108's 5 seconds on top of floor 12's 132.5; riddle 10 adds none.
    EXPECT_DOUBLE_EQ(t.active, 137.5);
    EXPECT_EQ(d.riddles.at(2).hintsBeforeVerdict(), 2) << "the hint read after giving up is not one that helped";
}

TEST(PlayRecordData, FileFormReadsBackAndTheExportTellsNoDates) {
    const Data d = knownRecord();
    auto back = Data::fromJson(nlohmann::json::parse(d.dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, d);

    const std::string exported = d.dump(true);
    // Every date in knownRecord() starts with 2027 and no other value there contains it, so one
    // search of the whole text covers them all.
    EXPECT_EQ(exported.find("2027"), std::string::npos) << exported;
    EXPECT_EQ(exported.find("\"opened\""), std::string::npos);
    auto e = Data::fromJson(nlohmann::json::parse(exported));
    ASSERT_TRUE(e);
    // Seconds after the first opening of any riddle (riddle 1, 10:00).
    struct Case { int id; long after; };
    // The offsets count from the earliest opening in the record: riddle 9 at 10:02:30 is 150, and
    // riddle 108 at 09:00 the next day is 23 hours, 82800. Riddle 10 has no opening time, and -1
    // keeps it apart from riddle 1's real 0.
    for (Case c : {Case{1, 0}, Case{2, 300}, Case{9, 150}, Case{108, 82800}, Case{10, -1}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(e->riddles.at(c.id).openedAfter, c.after);
        EXPECT_EQ(e->riddles.at(c.id).opened, "");
    }
    // Everything else goes across as it is.
    EXPECT_EQ(e->riddles.at(1).wrong, d.riddles.at(1).wrong);
    EXPECT_EQ(e->riddles.at(2).hints, d.riddles.at(2).hints);
    EXPECT_EQ(e->keywords, d.keywords);
    EXPECT_EQ(e->videos, 2);
}

TEST(PlayRecordData, ReadsWhatFitsAndRefusesWhatIsNoRecord) {
    const std::string head = R"({"kind": "cobblewick play record", "version": 1, )";
    struct Case { std::string text; bool record; size_t riddles; int skipped; };
    // Two levels of refusal: a wrong kind, a missing version or a riddles value that is no object
    // refuses the whole text, while a bad entry is only dropped and counted. Ids must be 1 to 108
    // written plainly, so "01" is skipped and does not become a second riddle 1.
    const Case cases[] = {
        {"[]", false, 0, 0},
        {R"({"kind": "something else", "version": 1})", false, 0, 0},
        {R"({"kind": "cobblewick play record"})", false, 0, 0},
        {head + R"("riddles": []})", false, 0, 0},
        {head + R"("riddles": {}})", true, 0, 0},
        {head + R"("riddles": {"1": {"active": 3}, "2": {"active": -1}, "0": {}, "109": {}, "01": {}}})", true, 1, 4},
        {head + R"("riddles": {"3": {"verdict": "maybe"}, "4": {"wrong": ["a", 5]}, "5": {"hints": [{"hint": 3}]}}})",
         true, 0, 3},
        {head + R"("riddles": {"6": {"opened": "yesterday"}, "7": {"opened": "2027-01-01T10:00:00Z"}}})", true, 1, 1},
        {head + R"("keywords": {"12": {"attempts": 2, "found": true}, "13": {}, "3": {"found": "yes"}}})", true, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts at -1 so that a count never filled in cannot pass for the expected 0.
        int skipped = -1;
        auto d = Data::fromJson(nlohmann::json::parse(c.text), &skipped);
        ASSERT_EQ(d.has_value(), c.record);
        if (!d) continue;
        EXPECT_EQ(d->riddles.size(), c.riddles);
        EXPECT_EQ(skipped, c.skipped);
    }
}

TEST(PlayRecordData, TypedTextIsCutWithoutSplittingACharacter) {
    struct Case { std::string text; size_t bytes; std::string cut; };
    // Each kana takes three bytes in UTF-8. A limit of 8 cuts inside the third one, so the text
    // falls back to 6 bytes, two kana; with "aあ" and 2 bytes only the "a" fits.
    for (const Case& c : {Case{"abc", 5, "abc"}, Case{"abcdef", 3, "abc"}, Case{"あいう", 9, "あいう"},
                          Case{"あいう", 8, "あい"}, Case{"あいう", 4, "あ"}, Case{"aあ", 2, "a"}}) {
        SCOPED_TRACE(c.text + " " + std::to_string(c.bytes));
        EXPECT_EQ(playrecord::cutUtf8(c.text, c.bytes), c.cut);
    }
    // A long wrong answer is kept cut; bytes that are no UTF-8 are written replaced, not lost.
    Data d;
    // The literal is split because a hex escape takes every hex digit after it, and "abc" would be
    // read as part of the last byte. Each of the two bad bytes comes back as its own replacement
    // character.
    d.riddles[1].wrong = {"\xff\xfe" "abc"};
    auto back = Data::fromJson(nlohmann::json::parse(d.dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->riddles.at(1).wrong.at(0), "\xEF\xBF\xBD\xEF\xBF\xBD" "abc");
}

// ---- the record during play ---------------------------------------------------

class PlayRecordTest : public RiddleTest {
protected:
    fs::path recordFile() const { return dataDir / PlayRecord::FILE_NAME; }
    // The record as it is on the disk.
    Data onDisk() const {
        // Parsing without exceptions turns broken text into a discarded value, which fromJson is
        // expected to refuse. The test then fails with the file's text shown, and the caller goes
        // on with an empty record.
        auto j = nlohmann::json::parse(readText(recordFile()), nullptr, false);
        auto d = Data::fromJson(j);
        EXPECT_TRUE(d) << readText(recordFile());
        return d.value_or(Data{});
    }
    bool onDiskHas(const std::string& text) const { return readText(recordFile()).find(text) != std::string::npos; }
    void wrongAnswer(const std::string& text) {
        answerWith(text);
        // This ASSERT leaves only the helper, not the test that called it. The result must be
        // closed before the next answer can be typed, and the frames let it go away.
        ASSERT_NE(result(), nullptr);
        tapNode(result()->getClose());
        frames(30);
    }
    static void background(double s) {
        engine::Application::getInstance()->enterBackground();
        // Frames keep running while the app counts as being in the background; a clock that merely
        // followed frames would add these seconds.
        seconds(s);
        engine::Application::getInstance()->enterForeground();
    }
};

TEST_F(PlayRecordTest, KeepsWrongAnswersAsTypedAndTheTimeUpToTheVerdictWithoutTheBackground) {
    startMain(0);
    showRiddle("5");     // 40 frames
    seconds(2);          // 120 frames
    wrongAnswer("こたえ");  // 15 + 30 frames
    background(10);      // the clock stands still
    // The leading space makes this differ from the right answer, and it must be kept in the record
    // just as typed.
    wrongAnswer(" 答5");   // 45 frames
    answerWith("答5");   // the verdict
    tapNode(result()->getClose());
    seconds(5);  // after the verdict: not counted

    const Data d = onDisk();
    const auto& r = d.riddles.at(5);
    EXPECT_EQ(r.verdict, Verdict::Solved);
    EXPECT_EQ(r.wrong, (std::vector<std::string>{"こたえ", " 答5"}));
    EXPECT_EQ(r.wrongCount, 2);
    // 40 + 120 + 45 + 45 = 250 frames, or 4.1667 seconds, kept to the millisecond. The
    // background's 10 seconds and the 5 after the verdict would show here if they were counted.
    EXPECT_DOUBLE_EQ(r.active, 4.167) << "250 frames of 1/60 s";
    // The length of a UTC time such as 2027-01-01T10:00:00Z.
    EXPECT_EQ(r.opened.size(), 20u) << r.opened;
    EXPECT_FALSE(r.earlier);
}

TEST_F(PlayRecordTest, TimeAddsUpOverVisitsAndSurvivesARestart) {
    startMain(0);
    showRiddle("7");  // 40 frames
    seconds(1);       // 60
    answer->changeTab();
    // Read with no frames run since changeTab(), so the write has to happen in that call and not
    // after the flush delay. 100 frames are 1.667 seconds.
    EXPECT_DOUBLE_EQ(onDisk().riddles.at(7).active, 1.667) << "leaving the riddle writes the record";
    seconds(30);  // on the area screen: not the riddle's time
    restart();
    startMain(0);
    showRiddle("7");  // 40 more
    answerWith("答7");
    const Data d = onDisk();
    // 1.667 as the file keeps it (to the millisecond), then 40 frames more.
    EXPECT_DOUBLE_EQ(d.riddles.at(7).active, 2.334);
    EXPECT_EQ(d.riddles.at(7).verdict, Verdict::Solved);
}

TEST_F(PlayRecordTest, WritesBetweenSavePointsTogetherAfterAShortDelay) {
    startMain(0);
    showRiddle("2");
    wrongAnswer("まだ");
    // wrongAnswer() itself runs 45 frames, 0.75 seconds, so this holds only while FLUSH_DELAY is
    // longer than that.
    EXPECT_FALSE(fs::exists(recordFile()) && onDiskHas("まだ")) << "not written on the spot";
    seconds(PlayRecord::FLUSH_DELAY);
    EXPECT_TRUE(onDiskHas("まだ"));
    wrongAnswer("もう一度");
    wrongAnswer("さらに");
    seconds(PlayRecord::FLUSH_DELAY);
    EXPECT_TRUE(onDiskHas("もう一度") && onDiskHas("さらに")) << "both in one write";
    // Going to the background is a save point.
    wrongAnswer("最後");
    // Checked straight after the call, with no frames in between, so the waiting change must be
    // written before enterBackground() returns.
    engine::Application::getInstance()->enterBackground();
    EXPECT_TRUE(onDiskHas("最後"));
    engine::Application::getInstance()->enterForeground();
}

TEST_F(PlayRecordTest, HintsGiveUpsAndVideosAreKeptWithTheirRiddle) {
    startMain(1, 1000);
    showRiddle("4");
    seconds(1);
    HintLayer* book = HintLayer::createWithPage("4");
    answer->addChild(book);
    frames(15);
    tapNode(engine::ui::seekByName<engine::ui::Button>(book->getBase(), "release"));
    frames(15);
    tapNode(frame(book)->getYes());
    frames(15);
    // Saved with the release, as the hint table is.
    auto hints = onDisk().riddles.at(4).hints;
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].hint, 1);
    // The time is taken at the tap on yes: 130 frames, 2.1667 seconds. The 15 frames run after
    // that tap are not part of it.
    EXPECT_DOUBLE_EQ(hints[0].at, 2.167) << "40 + 60 + 15 + 15 frames";
    EXPECT_FALSE(hints[0].afterVerdict);
    tapNode(engine::ui::seekByName<engine::ui::Button>(book->getBase(), "close"));
    frames(30);

    // The video and its reward come while riddle 4 is still open on the screen, which is why the
    // count lands in that riddle's videos below.
    NativeLauncher::showMovie();
    NativeLauncher::executeCpp("incentive");
    frames(5);
    while (FrameLayer* f = frame(main)) f->removeFromParent();  // the coin gift's message

    tapNode(answer->getFailedButton());
    frames(15);
    tapNode(frame(answer)->getYes());
    const Data d = onDisk();
    const auto& r = d.riddles.at(4);
    EXPECT_EQ(r.verdict, Verdict::GaveUp) << "saved at the give-up";
    EXPECT_EQ(r.videos, 1);
    EXPECT_EQ(r.hintsBeforeVerdict(), 1);
    EXPECT_EQ(d.riddles.count(1), 1u) << "riddle 1's hint, released before the record";
    EXPECT_TRUE(d.riddles.at(1).hints.at(0).earlier);
}

TEST_F(PlayRecordTest, TheHintBooksOwnFirstReleaseIsMarkedGiven) {
    startMain(0, 400, 10, /*firstHintReleases=*/0);
    showRiddle("4");
    HintLayer* book = HintLayer::createWithPage("4");
    // The book is opened at riddle 4's page, yet the hint it gives belongs to riddle 1, so that is
    // where the record has to put it.
    answer->addChild(book);
    seconds(1);
    const auto hints = onDisk().riddles.at(1).hints;
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_TRUE(hints[0].given);
    EXPECT_FALSE(hints[0].earlier);
}

TEST_F(PlayRecordTest, AnOlderSaveIsTakenOverAsEarlierProgress) {
    startMain(3);  // riddles 1-3 solved, riddle 1's first hint released, no record yet
    showRiddle("8");
    answer->changeTab();
    const Data d = onDisk();
    for (int id : {1, 2, 3}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(d.riddles.at(id).verdict, Verdict::Solved);
        EXPECT_TRUE(d.riddles.at(id).earlier);
        // The older save has no opening time to take over, so the field stays empty instead of
        // getting the time of the takeover.
        EXPECT_EQ(d.riddles.at(id).opened, "");
    }
    EXPECT_EQ(d.floors()[0].solved, 3);
    EXPECT_EQ(d.floors()[0].hints, 1);
    // An earlier solve is never answered again into the record.
    showRiddle("2");
    answerWith("ちがう");
    // Waits the full delay so that a wrong answer, had it been recorded, would have reached the
    // disk before the check.
    seconds(PlayRecord::FLUSH_DELAY);
    EXPECT_TRUE(onDisk().riddles.at(2).wrong.empty());
}

TEST_F(PlayRecordTest, KeywordAttemptsUntilFound) {
    startMain(0);
    auto& record = PlayRecord::get();
    record.keywordJudged(12, "ちがう", false);
    record.keywordJudged(12, "あいうえおかきくけ", true);
    record.keywordJudged(12, "もういちど", false);
    record.keywordJudged(13, "x", false);
    // No frames run between the calls and this read, so the find must write the record at once.
    const auto k = onDisk().keywords;
    ASSERT_EQ(k.size(), 1u);
    // The right attempt counts too: one wrong and one right make 2, while only the wrong text is
    // listed.
    EXPECT_EQ(k.at(12).attempts, 2);
    EXPECT_EQ(k.at(12).wrong, std::vector<std::string>{"ちがう"});
    EXPECT_TRUE(k.at(12).found);
}

TEST_F(PlayRecordTest, ADamagedRecordIsKeptAsideAndANewOneStarted) {
    struct Case { std::string text; bool whole; };
    // The first three cannot be used as a record at all; the last is readable and loses only
    // riddle 7. Even then the original file must be kept aside, since the next write would lose
    // the dropped entry for good.
    for (const Case& c : {Case{"{\"kind\": \"cobblewick play", false}, Case{"", false}, Case{"[1, 2]", false},
                          Case{R"({"kind": "cobblewick play record", "version": 1, "riddles": {"6": {"active": 4},
                                  "7": {"active": "long"}}})", true}}) {
        SCOPED_TRACE(c.text);
        startMain(0);
        writeFile(recordFile(), c.text);
        restart();
        startMain(0);
        showRiddle("6");
        answerWith("答6");
        const Data d = onDisk();
        EXPECT_EQ(d.riddles.at(6).verdict, Verdict::Solved) << "play goes on and is recorded";
        EXPECT_EQ(d.riddles.count(7), 0u);
        if (c.whole) {
            // The 4 seconds from the file plus at least the 40 frames of showRiddle(). A record
            // started anew would hold well under 4.
            EXPECT_GT(d.riddles.at(6).active, 4) << "what fitted is kept";
        }
        // The player's bytes as they were, beside the new record.
        int kept = 0;
        // The name only has to begin with the prefix; whatever follows it is left open. Exactly
        // one copy is expected, so a second one made on later writes would fail too.
        for (const auto& entry : fs::directory_iterator(dataDir))
            if (entry.path().filename().string().rfind("record.json.damaged-", 0) == 0) {
                ++kept;
                EXPECT_EQ(readText(entry.path()), c.text);
            }
        EXPECT_EQ(kept, 1);
        // Gives the next case a fresh fixture, so the copy set aside here is not counted again.
        // The last SetUp() is matched by the TearDown() the test framework runs itself.
        TearDown();
        SetUp();
    }
}

TEST_F(PlayRecordTest, ARecordThatCannotBeReadIsLeftAloneAndBlocksNothing) {
    startMain(0);
    fs::create_directories(recordFile());  // a folder where the file should be
    // Makes the folder non-empty, so that a plain remove could not clear it away to make room for
    // a new file.
    fs::create_directories(recordFile() / "inside");
    restart();
    startMain(0);
    showRiddle("6");
    answerWith("答6");
    answer->changeTab();
    EXPECT_TRUE(fs::is_directory(recordFile() / "inside"));
    // Progress is kept apart from the play record, so the solve must count even though the record
    // has nowhere to go.
    EXPECT_TRUE(ProgressManager::getInstance()->getIssue("6")->isCorrectAnswer());
}

TEST(FloorRecordLine, SaysSolvedHintsGiveUpsAndTime) {
    struct Case { playrecord::FloorSummary floor; std::string line; };
    // The summary's fields run floor, opened, solved, gave up, hints, time, keyword, while the
    // line shows hints before give-ups. Below a minute the time is rounded to seconds (44.6 gives
    // 45); from 60 seconds on the rest is dropped, so 3599 is 59 minutes and 3920 is 1 hour 5. A
    // floor without any progress gives an empty line.
    const Case cases[] = {
        {{12, 0, 0, 0, 0, 0, false}, ""},
        {{12, 3, 2, 1, 4, 44.6, false}, "解決 2/9　ヒント 4　あきらめ 1　45秒"},
        {{11, 9, 9, 0, 0, 59.4, true}, "解決 9/9　ヒント 0　あきらめ 0　59秒"},
        {{3, 1, 0, 0, 0, 60, false}, "解決 0/9　ヒント 0　あきらめ 0　1分"},
        {{3, 9, 7, 2, 18, 3599, false}, "解決 7/9　ヒント 18　あきらめ 2　59分"},
        {{1, 9, 9, 0, 2, 3600 + 5 * 60 + 20, false}, "解決 9/9　ヒント 2　あきらめ 0　1時間5分"},
        {{1, 0, 1, 0, 1, 0, false}, "解決 1/9　ヒント 1　あきらめ 0　0秒"},  // an earlier solve with its hint
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(FloorRecordView::line(c.floor), c.line);
    }
}

TEST_F(PlayRecordTest, TheFloorPickerShowsEachRecordedFloorsLine) {
    startMain(0);
    showRiddle("3");
    seconds(2);
    answerWith("答3");
    tapNode(result()->getClose());
    // These frames come after the verdict and must not show in the floor's time.
    frames(200);
    answer->changeTab();
    frames(30);
    auto* picker = AreaLayer::create();
    main->addChild(picker, 100);
    frames(70);
    auto* list = first<engine::ui::ListView>(picker);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->getItems().size(), 12u);
    for (size_t i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        engine::Node* entry = list->getItems()[i];
        auto* summary = engine::ui::seekByName<engine::ui::Text>(entry, FloorRecordView::NAME);
        auto* name = engine::ui::seekByName(entry, "floorName");
        // The picker lists B12 last, whereas floors() has it first.
        if (i == 11) {  // B12
            ASSERT_NE(summary, nullptr);
            // 160 frames are 2.67 seconds, shown as 3. The one hint is riddle 1's, released by
            // startMain() and taken over as earlier progress.
            EXPECT_EQ(summary->getString(), "解決 1/9　ヒント 1　あきらめ 0　3秒") << "160 frames";
            // Inside the entry, beneath the name, clear of it.
            const auto line = summary->getBoundingBox();
            const auto label = name->getBoundingBox();
            EXPECT_GE(line.getMinY(), 0);
            // The y axis points up, so beneath means that the line's top edge is no higher than
            // the name's bottom edge.
            EXPECT_LE(line.getMaxY(), label.getMinY());
            EXPECT_LE(label.getMaxY(), entry->getContentSize().height);
            EXPECT_GE(line.getMinX(), 80) << "clear of the stairs";
            EXPECT_LE(line.getMaxX(), 440) << "clear of the arrow";
        } else {
            // A floor without a record gets no text node at all, and its name stays centred in the
            // entry instead of making room for a line.
            EXPECT_EQ(summary, nullptr);
            EXPECT_FLOAT_EQ(name->getPositionY(), entry->getContentSize().height / 2);
        }
    }
}

}  // namespace
}  // namespace riddletest
