#pragma once
// What the play record holds, as plain values: per riddle how the player got
// on with it, per area keyword the attempts, and the record's file form.
//
// The file form (JSON, one object):
//   "kind": "cobblewick play record", "version": 1,
//   "riddles": { "<id>": {
//       "opened": "2027-01-01T15:20:16Z"  first opening, UTC (kept only in the player's own file)
//       "openedAfter": 310                 in an exported record instead: seconds after the first opening of any riddle
//       "active": 83.25       seconds on the game's clock with the riddle on screen, up to its verdict
//       "verdict": "solved" | "gaveUp"     absent while open
//       "earlier": true       solved before the record was kept (no times, no answers)
//       "wrong": ["..."]      wrong answers as typed, in order (the first WRONG_KEPT)
//       "wrongCount": 4       all wrong answers, also those beyond the kept list
//       "hints": [{"hint": 1, "at": 40.5, "afterVerdict": false, "given": false}]
//       "videos": 1           reward videos watched while the riddle was on screen } }
//   "keywords": { "<area>": { "attempts": 3, "wrong": ["..."], "found": true, "videos": 1 } }
//   "videos": 2   reward videos watched anywhere else
//
// Nothing in it names the player or the machine; an export drops even the dates.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace playrecord {

inline constexpr int FLOORS = 12;
inline constexpr int RIDDLES_PER_FLOOR = 9;
inline constexpr int RIDDLES = FLOORS * RIDDLES_PER_FLOOR;
// Wrong answers kept per riddle or keyword, and bytes kept of each.
inline constexpr size_t WRONG_KEPT = 100;
inline constexpr size_t TYPED_BYTES_KEPT = 200;

// The floor (12 = B12, the first) of riddle id 1..108; 0 for any other id.
int floorOfRiddle(int id);

enum class Verdict { None, Solved, GaveUp };

struct HintRead {
    int hint = 1;              // 1 or 2
    double at = 0;             // the riddle's active seconds when it was read
    bool afterVerdict = false; // read once the riddle was solved or given up
    bool given = false;        // released by the hint book's first opening, not asked for
    bool earlier = false;      // released before the record was kept
    bool operator==(const HintRead&) const = default;
};

struct Riddle {
    std::string opened;        // UTC, "" when never opened while the record was kept
    long openedAfter = -1;     // exported records only: seconds after the first opening
    double active = 0;
    Verdict verdict = Verdict::None;
    bool earlier = false;
    std::vector<std::string> wrong;
    int wrongCount = 0;
    std::vector<HintRead> hints;
    int videos = 0;
    bool operator==(const Riddle&) const = default;

    // Hints read before the verdict (all of them for an open riddle).
    int hintsBeforeVerdict() const;
};

struct Keyword {
    int attempts = 0;
    std::vector<std::string> wrong;
    bool found = false;
    int videos = 0;
    bool operator==(const Keyword&) const = default;
};

// One floor's line of the player's summary.
struct FloorSummary {
    int floor = 0;          // 12 .. 1
    int opened = 0;         // riddles opened (or solved earlier)
    int solved = 0;         // verdict "solved", earlier solves included
    int gaveUp = 0;
    int hints = 0;          // hints read on the floor's riddles
    double active = 0;      // seconds on the floor's riddles
    bool keywordFound = false;
};

struct Data {
    std::map<int, Riddle> riddles;    // by riddle id
    std::map<int, Keyword> keywords;  // by area
    int videos = 0;
    bool operator==(const Data&) const = default;

    // Per floor, B12 first (12 lines).
    std::vector<FloorSummary> floors() const;
    FloorSummary total() const;

    // The file form. `exported`: opening dates become seconds after the
    // first opening, so the file tells nothing of when it was played.
    nlohmann::json toJson(bool exported = false) const;
    // Reads the file form. Entries that do not fit (an unknown id, a field of
    // the wrong kind) are left out and counted in *skipped; nullopt when it is
    // not a record at all.
    static std::optional<Data> fromJson(const nlohmann::json& j, int* skipped = nullptr);
    // The text written to the file (invalid UTF-8 in typed text is replaced).
    std::string dump(bool exported = false) const;
};

// `text` cut to at most `bytes` bytes without splitting a UTF-8 character.
std::string cutUtf8(const std::string& text, size_t bytes);

}  // namespace playrecord
