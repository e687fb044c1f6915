/*
 * Turns the play record in a data folder into a printed table or an exported text. Both commands
 * load it through one helper, which reports a failed read itself, so they only have to return 1.
 * The table is built as a string first and printed by its caller.
 */
#include "host/desktop/RecordCommands.h"

#include <cmath>
#include <cstdio>

#include "Manager/PlayRecord.h"
#include "engine/platform/FileUtils.h"

namespace desktop {

std::string clockText(double seconds) {
    // Rounds before splitting, so 59.6 gives "1:00", not "0:60"; negative or NaN input counts as
    // 0.
    const long total = seconds > 0 ? std::lround(seconds) : 0;
    char text[32];
    // 3725 seconds: 3725 / 3600 = 1, 62 % 60 = 2, 3725 % 60 = 5, so "1:02:05".
    if (total >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", total / 3600, total / 60 % 60, total % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", total / 60, total % 60);
    return text;
}

std::string statsTable(const playrecord::Data& data) {
    std::string out = "floor  solved  hints  give-ups  time      keyword\n";
    auto line = [&out](const char* name, const playrecord::FloorSummary& s, int riddles, const std::string& keyword) {
        char row[128];
        std::snprintf(row, sizeof row, "%-5s  %3d/%-3d %5d  %8d  %-8s  %s\n", name, s.solved, riddles, s.hints, s.gaveUp,
                      clockText(s.active).c_str(), keyword.c_str());
        out += row;
    };
    // Counted in the floor loop because the total row shows found/all instead of a floor's "found"
    // or "-".
    int keywords = 0;
    for (const playrecord::FloorSummary& s : data.floors()) {
        const std::string name = "B" + std::to_string(s.floor);
        keywords += s.keywordFound ? 1 : 0;
        line(name.c_str(), s, playrecord::RIDDLES_PER_FLOOR, s.keywordFound ? "found" : "-");
    }
    line("total", data.total(), playrecord::RIDDLES, std::to_string(keywords) + "/" + std::to_string(playrecord::FLOORS));
    out += "(time: on the game's clock with the riddle on screen, up to solving or giving up)\n";
    return out;
}

namespace {
std::optional<playrecord::Data> readRecord(const std::string& dataDir) {
    std::string why;
    // The folder and file name are joined as they stand; no separator is added.
    auto data = PlayRecord::readFile(dataDir + PlayRecord::FILE_NAME, &why);
    if (!data) std::fprintf(stderr, "cobblewick: %s\n", why.c_str());
    return data;
}
}  // namespace

int printStats(const std::string& dataDir) {
    auto data = readRecord(dataDir);
    if (!data) return 1;
    std::fputs(statsTable(*data).c_str(), stdout);
    return 0;
}

int exportRecord(const std::string& dataDir, const std::string& file) {
    auto data = readRecord(dataDir);
    if (!data) return 1;
    const std::string text = data->dump(/*exported=*/true);
    // No confirmation is printed here, as it would end up inside the exported text.
    if (file == "-") {
        std::fputs(text.c_str(), stdout);
        // Output is buffered, so a failed write may only surface at the flush.
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    if (!engine::FileUtils::getInstance()->writeStringToFile(text, file)) {
        std::fprintf(stderr, "cobblewick: cannot write the record to %s\n", file.c_str());
        return 1;
    }
    std::printf("cobblewick: the play record for the playtest is in %s\n", file.c_str());
    return 0;
}

}  // namespace desktop
