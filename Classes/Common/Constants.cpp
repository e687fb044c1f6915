/*
 * Defines the strings declared in Constants.h and the functions that build numbered child names.
 * The strings are set up at program start, before main, so the initialiser of a global object in
 * another source file must not read them: the order between files is not fixed. A child name is
 * repeated in each namespace that needs it, so one layout can be changed without touching the
 * others.
 */
#include "Common/Constants.h"

#include "Common/Common.h"

namespace Constants {

namespace SearchPath {
// AppDelegate adds these one by one, from top to bottom, before it builds the title scene. A
// folder left out here is not registered there, so files in it have to be named with their path.
const std::vector<std::string> LIST = {
    "res",
    "res/TitleScene",
    "res/SentenceScene",
    "res/MainScene",
    "res/MainScene/HelpLayer",
    "res/MainScene/images/ResultLayer",
    "res/MainScene/images/AnswerLayer",
    "res/MainScene/images/SelectLayer",
    "res/SentenceScene",
    "res/Images",
    "res/Images/Issues",
    "res/Images/Sentence",
    "res/Font",
    "res/CSVData",
    "res/Sound",
};
}

namespace Common {
const std::string DIALOG_BOX = "DialogBox.csb";
// The name of a child, unlike the layout file name above it.
const std::string DIALOG_MESSAGE = "message";
}  // namespace Common

namespace ImageFileName {
const std::string EDITBOX = "editBox.png";
const std::string CLEAR = "clear.png";
const std::string GET_TREASURE = "getTreasure.png";
const std::string OPEN_TREASURE = "treasure_open.png";
const std::string CLOSE_TREASURE = "treasure_close.png";
const std::string AGAIN = "again.png";
const std::string ANDROID_TITLE = "AndroidTitle.jpg";
const std::string ADLAYER_WHITE = "whiteAdLayer.png";
}  // namespace ImageFileName

namespace TitleScene {
const std::string NAME = "TitleScene.csb";
const std::string PLAY = "play";
const std::string SHARE = "share";
const std::string TITLE = "title";
}  // namespace TitleScene

namespace SelectLayer {
const std::string NAME = "SelectLayer.csb";
const std::string BACK = "back";
const std::string KEY_STAGE = "keywordStage";
const std::string NEXT_AREA = "nextArea";
const std::string SELECT_AREA = "selectArea";
const std::string LOCATION = "location";
const std::string COINS = "coins";
const std::string HELP = "help";
// The number is appended in decimal without padding: KEY(3) gives "keyword3" and KEY(12) gives
// "keyword12". The full name Lumo::Common is needed, because plain Common would mean the
// Constants::Common namespace above.
std::string KEY(int n) { return "keyword" + Lumo::Common::to_string(n); }
std::string SELECT(int n) { return "selectBtn" + Lumo::Common::to_string(n); }
std::string NUMBER(int n) { return "number" + Lumo::Common::to_string(n); }
}  // namespace SelectLayer

namespace AnswerLayer {
const std::string NAME = "AnswerLayer.csb";
const std::string BACK = "back";
const std::string BOARD = "board";
const std::string ISSUE = "issue";
const std::string HINT = "hint";
const std::string GET_COIN = "getCoin";
const std::string TREASURE = "treasure";
const std::string ANSWER = "answer";
const std::string NUMBER = "number";
const std::string COMMENTARY = "commentary";
const std::string SHARE = "share";
const std::string FAILED = "failed";
const std::string FAILED_COUNT = "failedCount";
const std::string COINS = "coins";
}  // namespace AnswerLayer

namespace HintLayer {
const std::string NAME = "HintLayer.csb";
const std::string BASE = "hint_back";
const std::string NUMBER = "number";
const std::string BOOK = "book";
const std::string HINT_LEFT = "hint_left";
const std::string HINT_RIGHT = "hint_right";
const std::string NEXT = "next";
const std::string BACK = "back";
const std::string RELEASE = "release";
const std::string CLOSE = "close";
const std::string COIN = "coin";
}  // namespace HintLayer

namespace ResultLayer {
const std::string NAME = "ResultLayer.csb";
const std::string FRAME = "frame";
const std::string RESULT = "result";
const std::string COMMENTARY = "commentary";
const std::string CLOSE = "close";
const std::string CORRECT = "correct";
}  // namespace ResultLayer

namespace FrameLayer {
const std::string NAME = "FrameLayer.csb";
const std::string FRAME = "frame";
// These two names begin with a capital letter, unlike the other child names in this source file.
const std::string YES = "Yes";
const std::string NO = "No";
const std::string TEXT = "text";
}  // namespace FrameLayer

namespace KeyeordLayer {
// The file name has the usual spelling, although the namespace around it has not.
const std::string NAME = "KeywordLayer.csb";
const std::string BACK = "back";
const std::string KEY_STAGE = "keywordStage";
const std::string DONE = "done";
const std::string RETIRE = "retire";
const std::string HINT = "hint";
// Builds the same names as SelectLayer::KEY, but as a function of its own, so a renaming in one
// layout does not reach the other.
std::string KEY(int n) { return "keyword" + Lumo::Common::to_string(n); }
}  // namespace KeyeordLayer

namespace AreaLayer {
const std::string NAME = "AreaLayer.csb";
const std::string BACK = "back";
const std::string BTN = "move";
const std::string LISTVIEW = "listView";
const std::string CLOSE = "close";
const std::string SHADOW = "shadow";
const std::string ERROR = "error";
}  // namespace AreaLayer

namespace SelectHelpLayer {
// The three help layouts have only a file name here, with no child names.
const std::string NAME = "SelectHelpLayer.csb";
}
namespace AnswerHelpLayer {
const std::string NAME = "AnswerHelpLayer.csb";
}
namespace HintHelpLayer {
const std::string NAME = "HintHelpLayer.csb";
}

}  // namespace Constants
