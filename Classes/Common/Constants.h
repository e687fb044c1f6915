/*
 * Each string is declared extern and defined once in Constants.cpp, so all users share one object
 * and a changed text means recompiling only that source file. A name added here also needs its
 * definition there, or the first use fails to link. Names such as NAME and BACK occur in several
 * namespaces, so code should write the namespace in front; opening two of them with using makes
 * these names ambiguous.
 */
#pragma once
// Resource names the screens share: search paths, layout files, the names of
// the children the screens look up in them, and picture file names.

#include <string>
#include <vector>

namespace Constants {

namespace SearchPath {
// The order of the entries matters: AppDelegate registers them in the order of the vector.
extern const std::vector<std::string> LIST;
}

namespace Common {
// This namespace hides Lumo::Common for code inside Constants, which has to write that one out in
// full.
extern const std::string DIALOG_BOX;
extern const std::string DIALOG_MESSAGE;
}  // namespace Common

namespace ImageFileName {
extern const std::string EDITBOX;
extern const std::string CLEAR;
extern const std::string GET_TREASURE;
extern const std::string OPEN_TREASURE;
extern const std::string CLOSE_TREASURE;
extern const std::string AGAIN;
extern const std::string ANDROID_TITLE;
extern const std::string ADLAYER_WHITE;
}  // namespace ImageFileName

namespace TitleScene {
extern const std::string NAME;
extern const std::string PLAY;
extern const std::string SHARE;
extern const std::string TITLE;
}  // namespace TitleScene

namespace SelectLayer {
extern const std::string NAME;
extern const std::string BACK;
extern const std::string KEY_STAGE;
extern const std::string NEXT_AREA;
extern const std::string SELECT_AREA;
extern const std::string LOCATION;
extern const std::string HELP;
extern const std::string COINS;
// These three return a new string on each call, so a pointer from c_str() is valid only as long as
// the returned string is kept. The number is not checked: 0 or a negative one gives a name as
// well, and the caller must stay with numbers the layout has.
std::string KEY(int n);
std::string SELECT(int n);
std::string NUMBER(int n);
}  // namespace SelectLayer

namespace AnswerLayer {
extern const std::string NAME;
extern const std::string BACK;
extern const std::string BOARD;
extern const std::string ISSUE;
extern const std::string HINT;
extern const std::string GET_COIN;
extern const std::string TREASURE;
extern const std::string ANSWER;
extern const std::string NUMBER;
extern const std::string COMMENTARY;
extern const std::string SHARE;
extern const std::string FAILED;
extern const std::string FAILED_COUNT;
extern const std::string COINS;
}  // namespace AnswerLayer

namespace HintLayer {
extern const std::string NAME;
extern const std::string BASE;
extern const std::string NUMBER;
extern const std::string BOOK;
extern const std::string HINT_LEFT;
extern const std::string HINT_RIGHT;
extern const std::string NEXT;
extern const std::string BACK;
extern const std::string RELEASE;
extern const std::string CLOSE;
extern const std::string COIN;
}  // namespace HintLayer

namespace ResultLayer {
extern const std::string NAME;
extern const std::string FRAME;
extern const std::string RESULT;
extern const std::string COMMENTARY;
extern const std::string CLOSE;
extern const std::string CORRECT;
}  // namespace ResultLayer

namespace FrameLayer {
extern const std::string NAME;
extern const std::string FRAME;
extern const std::string YES;
extern const std::string NO;
extern const std::string TEXT;
}  // namespace FrameLayer

// (sic) The keyword layer's namespace keeps its historical spelling.
namespace KeyeordLayer {
// Code that uses these names has to repeat the spelling of the namespace exactly.
extern const std::string NAME;
extern const std::string BACK;
extern const std::string KEY_STAGE;
extern const std::string DONE;
extern const std::string RETIRE;
extern const std::string HINT;
// Takes its number under the same conditions as SelectLayer::KEY.
std::string KEY(int n);
}  // namespace KeyeordLayer

namespace AreaLayer {
extern const std::string NAME;
extern const std::string BACK;
extern const std::string BTN;
extern const std::string LISTVIEW;
extern const std::string CLOSE;
extern const std::string SHADOW;
extern const std::string ERROR;
}  // namespace AreaLayer

namespace SelectHelpLayer {
extern const std::string NAME;
}
namespace AnswerHelpLayer {
extern const std::string NAME;
}
namespace HintHelpLayer {
extern const std::string NAME;
}

}  // namespace Constants
