/*
 * Turns the play record into one line of text per floor and hangs it under the floor's name in the
 * picker's list. addTo matches entries to floors, line words the counts and timeText the duration.
 * Call addTo once per list, since it adds new texts without looking for earlier ones.
 */
#include "Scene/FloorRecordView.h"

#include <cmath>

#include "Common/Common.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"

namespace FloorRecordView {

namespace {
// The entry's floor name moves up to make room for the line beneath it.
constexpr float NAME_Y = 57;
constexpr float LINE_Y = 16;
constexpr float LINE_SIZE = 18;
const engine::Color4B LINE_COLOUR(92, 74, 52, 255);
const char* const NAME_CHILD = "floorName";
const char* const SHADOW_CHILD = "shadow";
const char* const FONT = "mplus-1c-regular.ttf";
}  // namespace

std::string timeText(double seconds) {
    // Negative time counts as 0. Rounding comes before the unit is chosen, so 59.6 seconds becomes
    // 60 and reads "1分", not "60秒".
    const long s = seconds > 0 ? std::lround(seconds) : 0;
    using Lumo::Common::to_string;
    if (s < 60) return to_string(static_cast<int>(s)) + "秒";
    if (s < 3600) return to_string(static_cast<int>(s / 60)) + "分";
    // Whole minutes left after the hours: 3900 seconds give 1 hour and 65 % 60 = 5, so "1時間5分".
    return to_string(static_cast<int>(s / 3600)) + "時間" + to_string(static_cast<int>(s / 60 % 60)) + "分";
}

std::string line(const playrecord::FloorSummary& f) {
    // Recorded time alone does not produce a line; the floor needs an opened riddle or a hint.
    if (f.opened == 0 && f.hints == 0) return "";
    using Lumo::Common::to_string;
    return "解決 " + to_string(f.solved) + "/" + to_string(playrecord::RIDDLES_PER_FLOOR) + "　ヒント " +
           to_string(f.hints) + "　あきらめ " + to_string(f.gaveUp) + "　" + timeText(f.active);
}

void addTo(engine::ui::ListView* list, const playrecord::Data& record) {
    if (!list) return;
    const auto floors = record.floors();  // B12 first
    const auto& items = list->getItems();
    for (size_t i = 0; i < items.size() && i < floors.size(); ++i) {
        engine::Node* item = items[i];
        // The record runs from B12 and the list from B1, so the index is mirrored: with twelve
        // floors entry 0 reads floors[11] and entry 11 reads floors[0].
        const std::string text = line(floors[floors.size() - 1 - i]);
        // Skipped before the name is moved, so that a floor without a line keeps its layout
        // position.
        if (text.empty()) continue;
        auto* name = engine::ui::seekByName(item, NAME_CHILD);
        if (!name) continue;
        name->setPositionY(NAME_Y);
        auto* summary = engine::ui::Text::create(text, FONT, LINE_SIZE);
        summary->setName(NAME);
        summary->setTextColor(LINE_COLOUR);
        summary->setPosition(name->getPositionX(), LINE_Y);
        item->addChild(summary);
        // Under the shadow that darkens the floors not selected, like the name.
        if (auto* shadow = engine::ui::seekByName(item, SHADOW_CHILD)) shadow->setLocalZOrder(1);
    }
}

}  // namespace FloorRecordView
