// Romaji typed with no input method: what each spelling becomes, the letters
// left waiting, the end of a word, katakana, and backspace in the letters.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/render/TextLayout.h"
#include "engine/ui/RomajiComposer.h"

using engine::ui::RomajiComposer;

namespace {

struct Typed {
    std::string committed;  // what the typing completed
    std::string waiting;    // letters still waiting
};

Typed typeAll(RomajiComposer& r, const std::string& keys) {
    Typed t;
    for (char32_t c : engine::decodeUtf8(keys)) t.committed += r.feed(c);
    t.waiting = r.pending();
    return t;
}

// The default romaji table of the common Japanese input methods, spelling by
// spelling: each one typed alone gives this kana and leaves nothing waiting.
const char* const INPUT_METHOD_TABLE = R"(
a あ  i い  u う  e え  o お
ka か  ki き  ku く  ke け  ko こ      ga が  gi ぎ  gu ぐ  ge げ  go ご
sa さ  si し  su す  se せ  so そ      za ざ  zi じ  zu ず  ze ぜ  zo ぞ
ta た  ti ち  tu つ  te て  to と      da だ  di ぢ  du づ  de で  do ど
na な  ni に  nu ぬ  ne ね  no の      ha は  hi ひ  hu ふ  he へ  ho ほ
ba ば  bi び  bu ぶ  be べ  bo ぼ      pa ぱ  pi ぴ  pu ぷ  pe ぺ  po ぽ
ma ま  mi み  mu む  me め  mo も      ya や  yi い  yu ゆ  ye いぇ  yo よ
ra ら  ri り  ru る  re れ  ro ろ      wa わ  wi うぃ  wu う  we うぇ  wo を
ca か  ci し  cu く  ce せ  co こ      qa くぁ  qi くぃ  qu く  qe くぇ  qo くぉ
fa ふぁ  fi ふぃ  fu ふ  fe ふぇ  fo ふぉ      va ゔぁ  vi ゔぃ  vu ゔ  ve ゔぇ  vo ゔぉ
ja じゃ  ji じ  ju じゅ  je じぇ  jo じょ
kya きゃ  kyi きぃ  kyu きゅ  kye きぇ  kyo きょ      gya ぎゃ  gyi ぎぃ  gyu ぎゅ  gye ぎぇ  gyo ぎょ
sya しゃ  syi しぃ  syu しゅ  sye しぇ  syo しょ      zya じゃ  zyi じぃ  zyu じゅ  zye じぇ  zyo じょ
jya じゃ  jyi じぃ  jyu じゅ  jye じぇ  jyo じょ      tya ちゃ  tyi ちぃ  tyu ちゅ  tye ちぇ  tyo ちょ
cya ちゃ  cyi ちぃ  cyu ちゅ  cye ちぇ  cyo ちょ      dya ぢゃ  dyi ぢぃ  dyu ぢゅ  dye ぢぇ  dyo ぢょ
nya にゃ  nyi にぃ  nyu にゅ  nye にぇ  nyo にょ      hya ひゃ  hyi ひぃ  hyu ひゅ  hye ひぇ  hyo ひょ
bya びゃ  byi びぃ  byu びゅ  bye びぇ  byo びょ      pya ぴゃ  pyi ぴぃ  pyu ぴゅ  pye ぴぇ  pyo ぴょ
mya みゃ  myi みぃ  myu みゅ  mye みぇ  myo みょ      rya りゃ  ryi りぃ  ryu りゅ  rye りぇ  ryo りょ
fya ふゃ  fyi ふぃ  fyu ふゅ  fye ふぇ  fyo ふょ      vya ゔゃ  vyi ゔぃ  vyu ゔゅ  vye ゔぇ  vyo ゔょ
qya くゃ  qyi くぃ  qyu くゅ  qye くぇ  qyo くょ
sha しゃ  shi し  shu しゅ  she しぇ  sho しょ      cha ちゃ  chi ち  chu ちゅ  che ちぇ  cho ちょ
tsa つぁ  tsi つぃ  tsu つ  tse つぇ  tso つぉ
tha てゃ  thi てぃ  thu てゅ  the てぇ  tho てょ      dha でゃ  dhi でぃ  dhu でゅ  dhe でぇ  dho でょ
twa とぁ  twi とぃ  twu とぅ  twe とぇ  two とぉ      dwa どぁ  dwi どぃ  dwu どぅ  dwe どぇ  dwo どぉ
kwa くぁ  kwi くぃ  kwu くぅ  kwe くぇ  kwo くぉ      qwa くぁ  qwi くぃ  qwu くぅ  qwe くぇ  qwo くぉ
gwa ぐぁ  gwi ぐぃ  gwu ぐぅ  gwe ぐぇ  gwo ぐぉ      swa すぁ  swi すぃ  swu すぅ  swe すぇ  swo すぉ
hwa ふぁ  hwi ふぃ  hwe ふぇ  hwo ふぉ  hwyu ふゅ      fwa ふぁ  fwi ふぃ  fwu ふぅ  fwe ふぇ  fwo ふぉ
wha うぁ  whi うぃ  whu う  whe うぇ  who うぉ      wyi ゐ  wye ゑ
xa ぁ  xi ぃ  xu ぅ  xe ぇ  xo ぉ      la ぁ  li ぃ  lu ぅ  le ぇ  lo ぉ
xya ゃ  xyi ぃ  xyu ゅ  xye ぇ  xyo ょ      lya ゃ  lyi ぃ  lyu ゅ  lye ぇ  lyo ょ
xwa ゎ  lwa ゎ  xka ヵ  xke ヶ  lka ヵ  lke ヶ
xtu っ  ltu っ  xtsu っ  ltsu っ  nn ん  n' ん  xn ん
t'i てぃ  t'u とぅ  d'i でぃ  d'u どぅ
zh ←  zj ↓  zk ↑  zl →  z. …  z, ‥  z/ ・  z- 〜  z[ 『  z] 』
)";

TEST(Romaji, EverySpellingOfTheInputMethodsTableGivesItsKana) {
    std::istringstream words(INPUT_METHOD_TABLE);
    int spellings = 0;
    for (std::string romaji, kana; words >> romaji >> kana; ++spellings) {
        SCOPED_TRACE(romaji);
        RomajiComposer r;
        const Typed t = typeAll(r, romaji);
        EXPECT_EQ(t.committed, kana);
        EXPECT_EQ(t.waiting, "");
        EXPECT_STREQ(RomajiComposer::lookup(romaji), kana.c_str());
    }
    EXPECT_GE(spellings, 300);
}

TEST(Romaji, WordsBecomeKanaAsTheyAreTyped) {
    struct Case {
        const char* keys;
        const char* committed;
        const char* waiting;
    };
    const std::vector<Case> cases = {
        {"megane", "めがね", ""},
        {"aiueo", "あいうえお", ""},
        // ん: doubled, with an apostrophe, before a consonant; a lone n waits.
        {"honnya", "ほんや", ""},
        {"hon'ya", "ほんや", ""},
        {"kanji", "かんじ", ""},
        {"sanpo", "さんぽ", ""},
        {"minnna", "みんな", ""},
        {"kan", "か", "n"},
        {"kony", "こ", "ny"},
        {"nwa", "んわ", ""},
        // っ: doubled consonants (the second one waits for its vowel), "tch".
        {"kitte", "きって", ""},
        {"zasshi", "ざっし", ""},
        {"matcha", "まっちゃ", ""},
        {"kk", "っ", "k"},
        {"tt", "っ", "t"},
        {"vvu", "っゔ", ""},
        {"wwa", "っわ", ""},
        {"k", "", "k"},
        {"ky", "", "ky"},
        {"ts", "", "ts"},
        {"t'", "", "t'"},
        // Spellings of borrowed sounds inside words.
        {"fwo-ku", "ふぉーく", ""},
        {"twi-to", "とぃーと", ""},
        {"hwaito", "ふぁいと", ""},
        {"kyandhi", "きゃんでぃ", ""},
        {"pa-thi-", "ぱーてぃー", ""},
        {"t'ishatsu", "てぃしゃつ", ""},
        {"kwo-tsu", "くぉーつ", ""},
        // Capitals count as small letters (caps lock on).
        {"MEGANE", "めがね", ""},
        // A letter that starts no spelling from where it stands is kept.
        {"mba", "mば", ""},
        {"kqa", "kくぁ", ""},
        {"k1a", "k１あ", ""},
        {"t'a", "t＇あ", ""},
        {"zza", "っざ", ""},
        {"zhi", "←い", ""},
        // Digits and marks, as the input methods give them in hiragana.
        {"7ji20fun", "７じ２０ふ", "n"},
        {"8:59", "８：５９", ""},
        {"6:15", "６：１５", ""},
        {"n1", "ん１", ""},
        {"ra-men", "らーめ", "n"},
        {"a.b,c", "あ。b、", "c"},
        {"[kagi]", "「かぎ」", ""},
        {"a~", "あ〜", ""},
        {"a/i", "あ・い", ""},
        {"!?", "！？", ""},
        {"(1)", "（１）", ""},
        {"かな", "かな", ""},
        {"a b", "あ ", "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        RomajiComposer r;
        const Typed t = typeAll(r, c.keys);
        EXPECT_EQ(t.committed, c.committed);
        EXPECT_EQ(t.waiting, c.waiting);
    }
}

TEST(Romaji, TheEndOfAWordMakesAWaitingNIntoNAndKeepsEveryOtherLetter) {
    struct Case {
        const char* keys;
        const char* committed;  // typing, then the end of the word
    };
    const std::vector<Case> cases = {
        {"mikan", "みかん"},
        {"kony", "こんy"},
        {"kk", "っk"},
        {"ik", "いk"},
        {"kitt", "きっt"},
        {"ky", "ky"},
        {"ts", "ts"},
        {"t'", "t＇"},
        {"hon", "ほん"},
        {"honn", "ほん"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        RomajiComposer r;
        std::string got = typeAll(r, c.keys).committed;
        got += r.finish();
        EXPECT_EQ(got, c.committed);
        EXPECT_EQ(r.pending(), "");
    }
}

TEST(Romaji, KatakanaScript) {
    struct Case {
        const char* keys;
        const char* committed;
    };
    const std::vector<Case> cases = {
        {"megane", "メガネ"},
        {"ko-hi-", "コーヒー"},
        {"kyandhi", "キャンディ"},
        {"xtu", "ッ"},
        {"vu", "ヴ"},
        {"xka", "ヵ"},
        {"7ji", "７ジ"},
        {"xke", "ヶ"},
        {"kk", "ッ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        RomajiComposer r;
        r.setScript(RomajiComposer::Script::KATAKANA);
        EXPECT_EQ(typeAll(r, c.keys).committed, c.committed);
    }
    EXPECT_EQ(RomajiComposer::toKatakana("ひらがな・カタカナ・漢字ー"), "ヒラガナ・カタカナ・漢字ー");
}

TEST(Romaji, BackspaceTakesTheLastWaitingLetter) {
    RomajiComposer r;
    EXPECT_EQ(typeAll(r, "ky").waiting, "ky");
    EXPECT_TRUE(r.backspace());
    EXPECT_EQ(r.pending(), "k");
    EXPECT_EQ(r.feed('a'), "か");  // "k" + "a" after taking back the y
    EXPECT_FALSE(r.backspace());   // nothing waits: the caller deletes text
}

TEST(Romaji, NoSpellingHidesALongerOne) {
    // A spelling that is also the start of another would make the longer one
    // impossible to type: there is none.
    const std::vector<std::string> letters = {"a", "i", "u", "e", "o", "y", "w", "h", "s", "t", "c", "'"};
    for (const char* start : {"k", "s", "t", "d", "z", "ch", "sh", "ts", "x", "l", "xt", "lt", "n", "ky", "dh", "th",
                              "w", "hw", "hwy", "t'", "d'"})
        for (const std::string& more : letters) {
            const std::string shorter = start, longer = shorter + more;
            if (RomajiComposer::lookup(longer)) {
                EXPECT_EQ(RomajiComposer::lookup(shorter), nullptr) << shorter;
            }
        }
    EXPECT_STREQ(RomajiComposer::lookup("nn"), "ん");
    EXPECT_EQ(RomajiComposer::lookup("n"), nullptr);
}

}  // namespace
