#pragma once
// Names of the four game tables and of their columns.

#include <string>

namespace CsvConstants {

namespace FileName {
inline const std::string ISSUE = "Issue.csv";
inline const std::string HINT = "Hint.csv";
inline const std::string KEYWORD = "Keyword.csv";
inline const std::string SENTENCE = "Sentence.csv";
}  // namespace FileName

namespace Keys {
// The id is always the first field of a row; this is its header name.
inline const std::string ID = "id";

namespace Issue {
inline const std::string ISSUE = "issue";
inline const std::string ANSWER_CANDIDATES = "answerCandidates";
inline const std::string KEYWORD = "keyword";
inline const std::string COMMENTARY = "commentary";
inline const std::string IS_CORRECT_ANSWER = "isCorrectAnswer";
}  // namespace Issue

namespace Hint {
inline const std::string TEXT = "text";
inline const std::string RELEASE_COUNT = "releaseCount";
}  // namespace Hint

namespace Keyword {
inline const std::string KEYWORD = "keyword";
inline const std::string ANSWER_CANDIDATES = "answerCandidates";
inline const std::string IS_CORRECT_ANSWER = "isCorrectAnswer";
}  // namespace Keyword

namespace Sentence {
inline const std::string TEXT = "text";
inline const std::string FILENAME = "fileName";
inline const std::string IS_INDICATE = "isIndicate";
}  // namespace Sentence
}  // namespace Keys

}  // namespace CsvConstants
