// The content check: the shipped content passes; a small valid content set
// passes; each rule, broken once in a copy of that set, is reported with a
// message that names the file, the row and the rule.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "Common/ContentChecker.h"
#include "engine/platform/FileUtils.h"

namespace fs = std::filesystem;

namespace {

// The trailing slash matters: the tests hand this string to the check as a folder and append names
// to it directly. The set itself is never edited. A test that changes a byte works in a
// ContentCopy, so the tests can run in any order or at the same time.
const std::string VALID = std::string(TEST_FIXTURES) + "content/valid/";

// Ends each entry with a line feed, and an empty list gives an empty string. Besides filling
// failure messages, it lets one find() search the whole report at once.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += line + "\n";
    return out;
}

// Binary mode keeps carriage returns and line feeds as they are on disk, which the cases about
// line ends rely on. A file that can't be opened gives an empty string, so the caller's search
// finds nothing and its ASSERT_NE stops the test there.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// Replaces the whole file, byte for byte, so a "\r\n" or a missing last line feed reaches the disk
// unchanged. The stream closes when the function returns, so the check that runs next reads the
// complete file.
void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// A copy of the valid set in a folder of its own, removed afterwards.
struct ContentCopy {
    // Held without a trailing slash, so that paths are built with the / operator; folder() adds
    // the slash for the check.
    fs::path root;
    // The name separates the copies made within one process, and the process id separates test
    // processes running side by side. Two tests must therefore not use the same name, or one could
    // remove the other's folder.
    explicit ContentCopy(const std::string& name) {
        root = fs::temp_directory_path() /
               ("cobblewick-content-" + name + "-" + std::to_string(::getpid()));
        // Clears what a killed run may have left under the same process id. Without this the copy
        // below would meet existing files and throw, because it doesn't ask to overwrite. A folder
        // that isn't there is no error.
        fs::remove_all(root);
        // The overload that throws: if the copy fails, the test fails here instead of checking
        // half a set.
        fs::copy(VALID, root, fs::copy_options::recursive);
    }
    // Also runs when an ASSERT leaves the test early. The overload with an error code is needed
    // because an exception leaving a destructor would end the whole test program.
    ~ContentCopy() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
    // Same form as VALID, with the closing slash the check is given everywhere else.
    std::string folder() const { return root.string() + "/"; }
};

// One broken rule: in `file` (under CSVData/), the first `find` becomes
// `replace`; the check must then report a problem holding `expected`.
struct BrokenCase {
    // Serves as both the test's name and part of its folder's name, so it must be unique in
    // BROKEN.
    const char* name;
    const char* file;
    // Must occur in the valid file, and only its first occurrence changes. Since many rows hold
    // the same text, a case pins its row by the id: "\n5," is the start of row 5, and ",0\n21," is
    // the end of row 20.
    std::string find;
    std::string replace;
    // Any part of one message, often just its beginning. The row and file can differ from the
    // edited ones: changing the letter of riddle 1 in Issue.csv from け to こ is reported for row 12
    // of Keyword.csv, whose keyword those nine letters must form.
    std::string expected;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of BrokenCase. It
// makes a failing parameter print as its short name.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

// The last row of the table, with the line feed before it and none after it. Replacing it with
// nothing thus leaves a well-formed table of 11 rows, and adding "\n" gives a file that ends with
// a line feed. It must be defined before BROKEN, which copies its value at start-up.
const std::string KEYWORD_ROW_12 = "\n12,あいうえおかきくけ,あいうえおかきくけ|アイウエオカキクケ,0";

// In these strings "\n" is a real line feed that ends a row, while "\\n" is a backslash and an n,
// the line break inside a field. The widths follow from the character size: 24 characters of 24
// points make 576. With a tag in front, 22 characters make 528 plus a gap of half a character, 12,
// so 540; at size 48, 11 characters make 528 plus 24, so 552. A new text needs its width worked
// out the same way.
const std::vector<BrokenCase> BROKEN = {
    // Shape of the tables.
    {"header_order", "Issue.csv", "id,issue,answerCandidates,keyword,", "id,issue,keyword,answerCandidates,",
     "Issue.csv: header: \"id,issue,keyword,answerCandidates,commentary,isCorrectAnswer\" (want "
     "\"id,issue,answerCandidates,keyword,commentary,isCorrectAnswer\")"},
    {"header_sentence", "Sentence.csv", "id,text,fileName,isIndicate", "id,text,fileName",
     "Sentence.csv: header: \"id,text,fileName\""},
    {"row_count", "Keyword.csv", KEYWORD_ROW_12, "", "Keyword.csv: row count: 11 rows (want 12)"},
    {"id_order", "Hint.csv", "\n5,まず", "\n6,まず",
     "Hint.csv: row 6: id order: row 5 of the table has id \"6\" (want \"5\")"},
    {"comma_in_field", "Hint.csv", "\n4,まず 見よう|", "\n4,まず、見よう,ね|",
     "Hint.csv: row 4: field count: 4 fields, the header has 3"},
    {"carriage_return", "Sentence.csv", "\n2,とびら", "\r\n2,とびら", "Sentence.csv: row 1: carriage return"},
    {"carriage_return_header", "Keyword.csv", "isCorrectAnswer\n", "isCorrectAnswer\r\n",
     "Keyword.csv: carriage return: the header line"},
    {"trailing_line_feed", "Keyword.csv", KEYWORD_ROW_12, KEYWORD_ROW_12 + "\n",
     "Keyword.csv: empty line: the file ends with a line feed"},
    // Lists separated by "|".
    {"empty_candidate", "Issue.csv", "\n10,q.png,こたえ|コタエ|答え,", "\n10,q.png,こたえ||答え,",
     "Issue.csv: row 10: stray |: answerCandidates holds \"||\""},
    {"leading_bar", "Issue.csv", "\n11,q.png,こたえ|", "\n11,q.png,|こたえ|",
     "Issue.csv: row 11: stray |: answerCandidates starts with \"|\""},
    {"trailing_bar", "Keyword.csv", "アイウエオカキクケ,0\n4,", "アイウエオカキクケ|,0\n4,",
     "Keyword.csv: row 3: stray |: answerCandidates ends with \"|\""},
    {"three_hints", "Hint.csv", "\n7,まず 見よう|もう すこし,", "\n7,まず 見よう|もう|すこし,",
     "Hint.csv: row 7: stray |: text holds 3 hints separated by \"|\" (want exactly two)"},
    {"one_hint", "Hint.csv", "\n9,まず 見よう|もう すこし,", "\n9,まず 見よう,",
     "Hint.csv: row 9: stray |: text holds 1 hints"},
    {"hint_line_break", "Hint.csv", "\n13,まず 見よう|", "\n13,まず\\n見よう|", "Hint.csv: row 13: hints:"},
    {"bar_in_story", "Sentence.csv", "おわり。", "お|わり。", "Sentence.csv: row 3: stray |: text holds \"|\""},
    // Flags and counts.
    {"solved_riddle", "Issue.csv", ",0\n21,", ",1\n21,", "Issue.csv: row 20: flag: isCorrectAnswer is \"1\""},
    {"released_hint", "Hint.csv", "すこし,0\n9,", "すこし,2\n9,", "Hint.csv: row 8: flag: releaseCount is \"2\""},
    {"found_keyword", "Keyword.csv", "アイウエオカキクケ,0\n2,", "アイウエオカキクケ,1\n2,",
     "Keyword.csv: row 1: flag: isCorrectAnswer is \"1\""},
    {"shown_story", "Sentence.csv", "おわり。,page.png,0", "おわり。,page.png,",
     "Sentence.csv: row 3: flag: isIndicate is \"\""},
    // Keywords and their letters.
    {"keyword_ten_letters", "Keyword.csv", "\n3,あいうえおかきくけ,", "\n3,あいうえおかきくけこ,",
     "Keyword.csv: row 3: keyword width: \"あいうえおかきくけこ\" is not nine characters of three bytes"},
    {"keyword_half_width", "Keyword.csv", "\n4,あいうえおかきくけ,", "\n4,aiueokaki,", "Keyword.csv: row 4: keyword width:"},
    {"letters_not_scramble", "Issue.csv", "\n1,q.png,こたえ|コタエ|答え,け,", "\n1,q.png,こたえ|コタエ|答え,こ,",
     "Keyword.csv: row 12: letters: the letters \"こくきかおえういあ\" of riddles 1 to 9 are not a scramble of "
     "\"あいうえおかきくけ\""},
    {"letters_in_order", "Keyword.csv", "\n11,あいうえおかきくけ,あいうえおかきくけ|", "\n11,けくきかおえういあ,けくきかおえういあ|",
     "Keyword.csv: row 11: letters: the letters of riddles 10 to 18 spell the keyword in order"},
    {"letter_not_kana", "Issue.csv", "\n2,q.png,こたえ|コタエ|答え,く,", "\n2,q.png,こたえ|コタエ|答え,ku,",
     "Issue.csv: row 2: letter: keyword \"ku\" is not one kana"},
    {"keyword_first_candidate", "Keyword.csv", "\n5,あいうえおかきくけ,あいうえおかきくけ|アイウエオカキクケ",
     "\n5,あいうえおかきくけ,アイウエオカキクケ|あいうえおかきくけ",
     "Keyword.csv: row 5: candidates: the first candidate \"アイウエオカキクケ\" is not the keyword"},
    // Candidate answers.
    {"no_candidate", "Issue.csv", "\n30,q.png,こたえ|コタエ|答え,", "\n30,q.png,,",
     "Issue.csv: row 30: candidates: no candidate answer"},
    {"trailing_space", "Issue.csv", "\n31,q.png,こたえ|", "\n31,q.png,こたえ |",
     "Issue.csv: row 31: candidates: \"こたえ \" ends with white space"},
    {"leading_wide_space", "Issue.csv", "\n32,q.png,こたえ|コタエ", "\n32,q.png,こたえ|　コタエ",
     "Issue.csv: row 32: candidates: \"　コタエ\" starts with white space"},
    {"keyword_candidate_space", "Keyword.csv", "|アイウエオカキクケ,0\n7,", "|アイウエオカキクケ ,0\n7,",
     "Keyword.csv: row 6: candidates: \"アイウエオカキクケ \" starts or ends with white space"},
    {"duplicate_candidate", "Issue.csv", "\n61,q.png,こたえ|コタエ|答え", "\n61,q.png,こたえ|コタエ|こたえ",
     "Issue.csv: row 61: candidates: \"こたえ\" is listed twice"},
    {"short_canonical", "Issue.csv", "\n60,q.png,こたえ|", "\n60,q.png,こ|",
     "Issue.csv: row 60: candidates: the first candidate \"こ\" is 1 characters"},
    // Every form a player would type: a hiragana answer in katakana, ASCII digits in full width.
    {"no_katakana_form", "Issue.csv", "\n14,q.png,こたえ|コタエ|答え,", "\n14,q.png,こたえ|答え,",
     "Issue.csv: row 14: katakana form: \"こたえ\" is listed without \"コタエ\""},
    {"no_katakana_form_long_vowel", "Issue.csv", "\n15,q.png,こたえ|コタエ|答え,", "\n15,q.png,こたえ|コタエ|らーめん,",
     "Issue.csv: row 15: katakana form: \"らーめん\" is listed without \"ラーメン\""},
    {"keyword_no_katakana_form", "Keyword.csv", "\n8,あいうえおかきくけ,あいうえおかきくけ|アイウエオカキクケ,",
     "\n8,あいうえおかきくけ,あいうえおかきくけ,",
     "Keyword.csv: row 8: katakana form: \"あいうえおかきくけ\" is listed without \"アイウエオカキクケ\""},
    {"no_full_width_digits", "Issue.csv", "\n16,q.png,こたえ|コタエ|答え,", "\n16,q.png,こたえ|コタエ|20こ,",
     "Issue.csv: row 16: full-width form: \"20こ\" is listed without \"２０こ\""},
    {"no_full_width_time", "Issue.csv", "\n17,q.png,こたえ|コタエ|答え,", "\n17,q.png,こたえ|コタエ|7:30|７:３０,",
     "Issue.csv: row 17: full-width form: \"7:30\" is listed without \"７：３０\""},
    // Commentary.
    {"long_commentary", "Issue.csv", "答えの 説明\\n二行め,0\n51,", "答えの説明はとても長くて一行には入りきらないほどです\\n二行め,0\n51,",
     "Issue.csv: row 50: commentary:"},
    {"four_commentary_lines", "Issue.csv", "答えの 説明\\n二行め,0\n52,", "一\\n二\\n三\\n四,0\n52,",
     "Issue.csv: row 51: commentary: 4 lines (at most 3)"},
    // Pictures.
    {"missing_picture", "Issue.csv", "\n40,q.png,", "\n40,r.png,", "Issue.csv: row 40: picture: r.png not found"},
    {"broken_picture", "Issue.csv", "\n41,q.png,", "\n41,broken.png,",
     "Issue.csv: row 41: picture: broken.png does not decode"},
    {"wide_picture", "Issue.csv", "\n42,q.png,", "\n42,wide.png,",
     "Issue.csv: row 42: picture: wide.png is 16 x 8, not square"},
    {"missing_story_picture", "Sentence.csv", "とびらの ことば。,page.png", "とびらの ことば。,nothere.png",
     "Sentence.csv: row 2: picture: nothere.png not found"},
    {"pages_and_pictures", "Sentence.csv", "page.png*page.png", "page.png",
     "Sentence.csv: row 1: pages: 2 pages but 1 pictures"},
    // Story text.
    {"text_after_last_sentence", "Sentence.csv", "おわり。", "おわり。あと",
     "Sentence.csv: row 3: sentence group: page 1: \"あと\" after the last \"。\" or \"」\" belongs to no sentence"},
    {"no_sentence_end", "Sentence.csv", "おわり。", "おわり",
     "Sentence.csv: row 3: sentence group: page 1 has no \"。\" or \"」\""},
    {"line_feed_after_last_sentence", "Sentence.csv", "さいごの$size:30$ページ。", "さいごの$size:30$ページ。\\n",
     "Sentence.csv: row 1: sentence group: page 2: \"\\n\" after the last"},
    {"four_byte_character", "Sentence.csv", "おわり。", "おわり\xF0\x9F\x98\x80。",
     "Sentence.csv: row 3: characters: text: \"\xF0\x9F\x98\x80\" (U+1F600) is 4 bytes in UTF-8"},
    {"two_byte_character", "Sentence.csv", "とびらの", "caf\xC3\xA9の",
     "Sentence.csv: row 2: characters: text: \"\xC3\xA9\" (U+00E9) is 2 bytes in UTF-8"},
    {"unknown_colour", "Sentence.csv", "とびらの ことば。", "$color:Pink$とびらの ことば。",
     "Sentence.csv: row 2: tag: page 1 line 1: \"$color:Pink$\" is not $size:NN$, $color:Name$ or $both:NNName$"},
    {"one_digit_size", "Sentence.csv", "とびらの ことば。", "$size:3$とびらの ことば。",
     "Sentence.csv: row 2: tag: page 1 line 1: \"$size:3$\" is not"},
    {"both_without_colour", "Sentence.csv", "とびらの ことば。", "$both:30$とびらの ことば。",
     "Sentence.csv: row 2: tag: page 1 line 1: \"$both:30$\" is not"},
    {"unclosed_tag", "Sentence.csv", "さいごの$size:30$ページ。", "さいごの$size:30ページ。",
     "Sentence.csv: row 1: tag: page 2 line 1: \"$size:30ページ。\" has no closing \"$\""},
    {"stray_dollar_joins_words", "Sentence.csv", "\\n$color:Yellow$二", "\\n$color:Yellow二",
     "Sentence.csv: row 1: tag: page 1 line 2: \"$color:Yellow二$\" is not"},
    {"line_too_wide", "Sentence.csv", "とびらの ことば。", "あいうえおかきくけこさしすせそたちつてとなにぬ。",
     "Sentence.csv: row 2: line width: page 1 line 1 is 576 points wide (at most 528"},
    // 21 full-width characters and "。" fill the line; the gap a tag leaves tips it over.
    {"tag_gap_widens_line", "Sentence.csv", "とびらの ことば。", "$color:Red$あいうえおかきくけこさしすせそたちつてとな。",
     "Sentence.csv: row 2: line width: page 1 line 1 is 540 points wide"},
    {"larger_size_widens_line", "Sentence.csv", "おわり。", "$size:48$あいうえおかきくけこ。",
     "Sentence.csv: row 3: line width: page 1 line 1 is 552 points wide"},
    {"seven_lines", "Sentence.csv", "おわり。", "あ。\\nい。\\nう。\\nえ。\\nお。\\nか。\\nき。",
     "Sentence.csv: row 3: lines: page 1 has 7 lines (at most 6"},
    {"blank_line", "Sentence.csv", "とびらの ことば。", "とびらの\\n\\nことば。",
     "Sentence.csv: row 2: empty line: page 1 line 2 shows nothing"},
    // Riddle 77 as the start-up repair leaves it.
    {"row77_candidates", "Issue.csv", "６じ１５ふん", "６じ１５",
     "Issue.csv: row 77: row 77: answerCandidates \"6時15分|６時１５分|六時十五分|6:15|６：１５|６じ１５|06:15\""},
    // Forms the table adds after the repair's list are checked like any other row's.
    {"row77_added_form", "Issue.csv", "６じ１５ふん|06:15", "６じ１５ふん|06:15|18:15",
     "Issue.csv: row 77: full-width form: \"18:15\" is listed without \"１８：１５\""},
    {"row77_commentary", "Issue.csv", "鏡に映すと左右が反転して見える", "鏡に映すと左右が反転する",
     "Issue.csv: row 77: row 77: commentary \"鏡に映すと左右が反転する\" (want \"鏡に映すと左右が反転して見える\")"},
};

// Holds no state: the copy is made in the test body, where the case's name is at hand.
class ContentBroken : public ::testing::TestWithParam<BrokenCase> {};

}  // namespace

// Checks the real folder in place, since the check's result is only a list of messages; an empty
// list is a pass, and otherwise the failure prints them all.
TEST(ContentCheck, ShippedContentPasses) {
    std::vector<std::string> problems = ContentChecker::check(ContentChecker::shippedFolder());
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(ContentCheck, ShippedFolderIsResUnderTheResourceRoot) {
    std::string folder = ContentChecker::shippedFolder();
    EXPECT_EQ(folder, engine::FileUtils::getInstance()->getResourceRoot() + "res/");
    // The comparison above only matches two strings; this proves that the path leads to a real
    // table from wherever the tests run.
    EXPECT_TRUE(fs::exists(folder + "CSVData/Issue.csv")) << folder;
}

// The counterpart of the row77_added_form case: there 18:15 is added alone and reported, here it
// comes with １８：１５ and passes. The full-width partner of 6じ15ふん is already in the row.
TEST(ContentCheck, Row77MayAddFormsAfterTheRepairsList) {
    ContentCopy copy("row77_more");
    fs::path file = copy.root / "CSVData" / "Issue.csv";
    std::string bytes = readFile(file);
    size_t at = bytes.find("６じ１５ふん|06:15");
    // Must stop the test: npos plus the length would wrap round to a small offset, and the text
    // would land near the start of the file.
    ASSERT_NE(at, std::string::npos);
    // Offset and length both count bytes, so the new forms go in right behind the last one and
    // split no character. The leading bar continues the list.
    bytes.insert(at + std::string("６じ１５ふん|06:15").size(), "|6じ15ふん|18:15|１８：１５");
    writeFile(file, bytes);
    std::vector<std::string> problems = ContentChecker::check(copy.folder());
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// The ground for the ContentBroken cases: as the untouched set has no problems, whatever those
// cases find comes from their one edit.
TEST(ContentCheck, SmallValidSetPasses) {
    std::vector<std::string> problems = ContentChecker::check(VALID);
    EXPECT_TRUE(problems.empty()) << joined(problems);
}

// One unreadable table must not end the check early: all four have to be reported in a single run.
TEST(ContentCheck, MissingFolderNamesEveryTable) {
    std::vector<std::string> problems = ContentChecker::check(VALID + "no-such-folder/");
    std::string all = joined(problems);
    for (const char* file : {"Issue.csv", "Hint.csv", "Keyword.csv", "Sentence.csv"})
        EXPECT_NE(all.find(std::string(file) + ": file: cannot read"), std::string::npos) << all;
}

// Copies the valid set, makes the one edit, runs the check on the copy and looks for the expected
// text among the problems.
TEST_P(ContentBroken, IsReported) {
    const BrokenCase& c = GetParam();
    ContentCopy copy(c.name);
    fs::path file = copy.root / "CSVData" / c.file;
    std::string bytes = readFile(file);
    size_t at = bytes.find(c.find);
    // Guards the replace below, which would throw at npos. It also fails with a clear message when
    // an edit to the valid set removes the text a case relies on.
    ASSERT_NE(at, std::string::npos) << "the valid set has no " << c.find << " in " << c.file;
    bytes.replace(at, c.find.size(), c.replace);
    writeFile(file, bytes);

    std::vector<std::string> problems = ContentChecker::check(copy.folder());
    bool found = false;
    // One match is enough. Further problems are allowed, as one edit can break several rules.
    for (const auto& problem : problems) found = found || problem.find(c.expected) != std::string::npos;
    EXPECT_TRUE(found) << "want a problem holding: " << c.expected << "\ngot:\n" << joined(problems);
    // Every problem names its file first.
    for (const auto& problem : problems) {
        // rfind with position 0 can match only at the very start, so this is a prefix test. The
        // colon and space are part of the prefix.
        bool named = problem.rfind("Issue.csv: ", 0) == 0 || problem.rfind("Hint.csv: ", 0) == 0 ||
                     problem.rfind("Keyword.csv: ", 0) == 0 || problem.rfind("Sentence.csv: ", 0) == 0;
        EXPECT_TRUE(named) << problem;
    }
}

// Makes one test per entry, such as EachRule/ContentBroken.IsReported/header_order, so a single
// rule can be run with a filter. GoogleTest accepts only letters, digits and underscores in these
// names, and no duplicates.
INSTANTIATE_TEST_SUITE_P(EachRule, ContentBroken, ::testing::ValuesIn(BROKEN),
                         [](const ::testing::TestParamInfo<BrokenCase>& info) { return std::string(info.param.name); });
