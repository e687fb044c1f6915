#pragma once
// The player's own summary on the floor picker: under each floor's name, how
// many of its riddles are solved, the hints read, the give-ups and the time
// spent on them, from the play record. A floor with nothing recorded keeps
// its name alone.

#include <string>

#include "Model/PlayRecordData.h"

namespace engine::ui {
class ListView;
}

namespace FloorRecordView {

// Name of the text added to each entry.
inline constexpr const char* NAME = "floorRecord";

// Adds the summary to the picker's entries (entry i is floor i + 1).
void addTo(engine::ui::ListView* list, const playrecord::Data& record);

// The line for one floor: "解決 3/9　ヒント 2　あきらめ 0　12分"; "" when nothing is recorded.
std::string line(const playrecord::FloorSummary& floor);
// "45秒", "12分", "1時間5分".
std::string timeText(double seconds);

}  // namespace FloorRecordView
