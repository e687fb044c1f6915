/*
 * Turns the play record into JSON and back, and sums it up per floor. Writing goes from dump() to
 * toJson(), which leaves out fields that hold their defaults. Reading goes from fromJson() to one
 * reader per entry, and these start from the same defaults, so a left-out field comes back
 * unchanged. The small readers at the top answer nullopt, false or 0 for a value that does not
 * fit, which drops the whole entry around it but not its neighbours. floors() and total() work on
 * the loaded values alone.
 */
#include "Model/PlayRecordData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <ctime>

namespace playrecord {

namespace {

// fromJson() demands exactly this text, so changing it makes every record already saved
// unreadable.
constexpr const char* KIND = "cobblewick play record";
constexpr int VERSION = 1;

// Times are kept to the millisecond, so the file does not grow digits of
// rounding from adding frame after frame.
double ms(double seconds) { return std::round(seconds * 1000.0) / 1000.0; }

// These names must match the ones riddleFrom() compares with. None has no name: toJson() leaves
// the verdict out instead.
const char* verdictName(Verdict v) {
    switch (v) {
        case Verdict::Solved: return "solved";
        case Verdict::GaveUp: return "gaveUp";
        case Verdict::None: break;
    }
    return "";
}

// "2027-01-01T15:20:16Z" into seconds since the epoch; -1 when it is not one.
long long parseUtc(const std::string& text) {
    std::tm tm{};
    // strptime() ignores what follows the matched part, so the length check is what refuses
    // trailing text.
    if (text.size() != 20 || !strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &tm)) return -1;
    // timegm() reads the fields as UTC; mktime() would shift them by the local time zone. Dates
    // before 1970 come out negative, and the callers treat those as no time.
    return static_cast<long long>(timegm(&tm));
}

// A whole number from 0 up, else nullopt.
std::optional<int> count(const nlohmann::json& v) {
    // A number written with a fraction, such as 3.0, is stored as a float and refused here.
    if (!v.is_number_integer() && !v.is_number_unsigned()) return std::nullopt;
    const long long n = v.get<long long>();
    // An unsigned value too large for long long turns negative in the conversion, so the first
    // test refuses it too.
    if (n < 0 || n > INT_MAX) return std::nullopt;
    return static_cast<int>(n);
}

// A finite number from 0 up, whole or with a fraction, else nullopt.
std::optional<double> seconds(const nlohmann::json& v) {
    if (!v.is_number()) return std::nullopt;
    const double s = v.get<double>();
    if (!std::isfinite(s) || s < 0) return std::nullopt;
    return s;
}

// Reads a list of typed answers under the limits for kept text, so an oversized file cannot swell
// the record.
std::optional<std::vector<std::string>> texts(const nlohmann::json& v) {
    if (!v.is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& t : v) {
        // Entries past the kept number are still checked: one that is not a string refuses the
        // whole list.
        if (!t.is_string()) return std::nullopt;
        if (out.size() < WRONG_KEPT) out.push_back(cutUtf8(t.get<std::string>(), TYPED_BYTES_KEPT));
    }
    return out;
}

// A missing key counts as success and leaves *out at its default; false means only that the value
// is not a boolean.
bool flag(const nlohmann::json& o, const char* key, bool* out) {
    auto it = o.find(key);
    if (it == o.end()) return true;
    if (!it->is_boolean()) return false;
    *out = it->get<bool>();
    return true;
}

// One riddle's entry, or nullopt as soon as any known field does not fit, so no half-read riddle
// gets into the record. Keys it does not know are ignored.
std::optional<Riddle> riddleFrom(const nlohmann::json& o) {
    if (!o.is_object()) return std::nullopt;
    Riddle r;
    if (auto it = o.find("opened"); it != o.end()) {
        if (!it->is_string() || parseUtc(it->get<std::string>()) < 0) return std::nullopt;
        r.opened = it->get<std::string>();
    }
    if (auto it = o.find("openedAfter"); it != o.end()) {
        auto n = count(*it);
        if (!n) return std::nullopt;
        r.openedAfter = *n;
    }
    if (auto it = o.find("active"); it != o.end()) {
        auto s = seconds(*it);
        if (!s) return std::nullopt;
        r.active = *s;
    }
    if (auto it = o.find("verdict"); it != o.end()) {
        // A verdict that is not a string equals neither name and so is refused as well.
        if (*it == "solved")
            r.verdict = Verdict::Solved;
        else if (*it == "gaveUp")
            r.verdict = Verdict::GaveUp;
        else
            return std::nullopt;
    }
    if (!flag(o, "earlier", &r.earlier)) return std::nullopt;
    if (auto it = o.find("wrong"); it != o.end()) {
        auto w = texts(*it);
        if (!w) return std::nullopt;
        r.wrong = std::move(*w);
    }
    // The kept list sets the least possible count. With 4 answers listed, a stored wrongCount of 2
    // is raised to 4, a stored 7 stays 7, and a missing one becomes 4.
    r.wrongCount = static_cast<int>(r.wrong.size());
    if (auto it = o.find("wrongCount"); it != o.end()) {
        auto n = count(*it);
        if (!n) return std::nullopt;
        r.wrongCount = std::max(*n, r.wrongCount);
    }
    if (auto it = o.find("hints"); it != o.end()) {
        if (!it->is_array()) return std::nullopt;
        for (const auto& h : *it) {
            if (!h.is_object()) return std::nullopt;
            HintRead read;
            // The key is tested first because reading a missing key from a const JSON object is
            // undefined. Unlike the other fields of a hint, the number is required.
            auto n = h.contains("hint") ? count(h["hint"]) : std::nullopt;
            if (!n || *n < 1 || *n > 2) return std::nullopt;
            read.hint = *n;
            if (h.contains("at")) {
                auto s = seconds(h["at"]);
                if (!s) return std::nullopt;
                read.at = *s;
            }
            if (!flag(h, "afterVerdict", &read.afterVerdict) || !flag(h, "given", &read.given) ||
                !flag(h, "earlier", &read.earlier))
                return std::nullopt;
            r.hints.push_back(read);
        }
    }
    if (auto it = o.find("videos"); it != o.end()) {
        auto n = count(*it);
        if (!n) return std::nullopt;
        r.videos = *n;
    }
    return r;
}

std::optional<Keyword> keywordFrom(const nlohmann::json& o) {
    if (!o.is_object()) return std::nullopt;
    Keyword k;
    if (auto it = o.find("wrong"); it != o.end()) {
        auto w = texts(*it);
        if (!w) return std::nullopt;
        k.wrong = std::move(*w);
    }
    if (!flag(o, "found", &k.found)) return std::nullopt;
    // Finding the keyword is an attempt too: 3 wrong texts and found give at least 4, and a
    // smaller stored number is raised to that.
    k.attempts = static_cast<int>(k.wrong.size()) + (k.found ? 1 : 0);
    if (auto it = o.find("attempts"); it != o.end()) {
        auto n = count(*it);
        if (!n) return std::nullopt;
        k.attempts = std::max(*n, k.attempts);
    }
    if (auto it = o.find("videos"); it != o.end()) {
        auto n = count(*it);
        if (!n) return std::nullopt;
        k.videos = *n;
    }
    return k;
}

// A key "1".."limit" in plain decimal.
int idFrom(const std::string& key, int limit) {
    // At most three digits keep n below 1000, so it cannot overflow. Refusing a leading zero gives
    // each id one spelling, so "07" cannot overwrite "7".
    if (key.empty() || key.size() > 3 || key[0] == '0') return 0;
    int n = 0;
    for (char c : key) {
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    // 0 stands for no valid id: with a limit of 108, "108" gives 108 and "109" gives 0.
    return n <= limit ? n : 0;
}

}  // namespace

int floorOfRiddle(int id) {
    if (id < 1 || id > RIDDLES) return 0;
    // Ids count up while floors count down: 1 to 9 give 12, 10 gives 11, and 108 gives 12 - 107 /
    // 9 = 1.
    return FLOORS - (id - 1) / RIDDLES_PER_FLOOR;
}

std::string cutUtf8(const std::string& text, size_t bytes) {
    if (text.size() <= bytes) return text;
    size_t end = bytes;
    // Back to the start of the character that would be split.
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

int Riddle::hintsBeforeVerdict() const {
    return static_cast<int>(std::count_if(hints.begin(), hints.end(), [](const HintRead& h) { return !h.afterVerdict; }));
}

std::vector<FloorSummary> Data::floors() const {
    std::vector<FloorSummary> out;
    // Every floor gets its line first, even one without riddles, so the loop below can find a
    // floor by position.
    for (int floor = FLOORS; floor >= 1; --floor) {
        FloorSummary s;
        s.floor = floor;
        if (auto k = keywords.find(floor); k != keywords.end()) s.keywordFound = k->second.found;
        out.push_back(s);
    }
    for (const auto& [id, r] : riddles) {
        const int floor = floorOfRiddle(id);
        if (!floor) continue;
        // B12 sits at index 0 and floor 1 at index 11.
        FloorSummary& s = out[FLOORS - floor];
        // Counts every riddle that has an entry, whether or not it carries an opening time; that
        // is how earlier solves get in.
        ++s.opened;
        if (r.verdict == Verdict::Solved) ++s.solved;
        if (r.verdict == Verdict::GaveUp) ++s.gaveUp;
        s.hints += static_cast<int>(r.hints.size());
        s.active += r.active;
    }
    return out;
}

FloorSummary Data::total() const {
    FloorSummary t;
    // Starts true so that a single floor without its keyword turns it false. The floor number of
    // the total stays 0.
    t.keywordFound = true;
    for (const FloorSummary& s : floors()) {
        t.opened += s.opened;
        t.solved += s.solved;
        t.gaveUp += s.gaveUp;
        t.hints += s.hints;
        t.active += s.active;
        t.keywordFound = t.keywordFound && s.keywordFound;
    }
    return t;
}

nlohmann::json Data::toJson(bool exported) const {
    using nlohmann::json;
    // The first opening of any riddle, for an export's relative times.
    long long first = -1;
    // The earliest opening has to be known before any riddle is written, hence a pass of its own.
    // Openings at 15:20:16 and 15:25:26 become 0 and 310.
    if (exported) {
        for (const auto& [id, r] : riddles) {
            const long long t = parseUtc(r.opened);
            if (t >= 0 && (first < 0 || t < first)) first = t;
        }
    }
    json riddlesOut = json::object();
    for (const auto& [id, r] : riddles) {
        json o = json::object();
        if (!exported && !r.opened.empty()) o["opened"] = r.opened;
        if (exported) {
            const long long t = parseUtc(r.opened);
            if (t >= 0) o["openedAfter"] = t - first;
            else if (r.openedAfter >= 0) o["openedAfter"] = r.openedAfter;
        } else if (r.openedAfter >= 0) {
            // An offset that came from an exported record is kept on a normal save too, so loading
            // and saving does not lose it.
            o["openedAfter"] = r.openedAfter;
        }
        o["active"] = ms(r.active);
        if (r.verdict != Verdict::None) o["verdict"] = verdictName(r.verdict);
        if (r.earlier) o["earlier"] = true;
        if (!r.wrong.empty()) o["wrong"] = r.wrong;
        if (r.wrongCount) o["wrongCount"] = r.wrongCount;
        if (!r.hints.empty()) {
            json hints = json::array();
            for (const HintRead& h : r.hints) {
                json ho = {{"hint", h.hint}, {"at", ms(h.at)}};
                if (h.afterVerdict) ho["afterVerdict"] = true;
                if (h.given) ho["given"] = true;
                if (h.earlier) ho["earlier"] = true;
                hints.push_back(std::move(ho));
            }
            o["hints"] = std::move(hints);
        }
        if (r.videos) o["videos"] = r.videos;
        riddlesOut[std::to_string(id)] = std::move(o);
    }
    json keywordsOut = json::object();
    for (const auto& [area, k] : keywords) {
        json o = {{"attempts", k.attempts}};
        if (!k.wrong.empty()) o["wrong"] = k.wrong;
        if (k.found) o["found"] = true;
        if (k.videos) o["videos"] = k.videos;
        keywordsOut[std::to_string(area)] = std::move(o);
    }
    json out = {{"kind", KIND}, {"version", VERSION}, {"riddles", std::move(riddlesOut)},
                {"keywords", std::move(keywordsOut)}};
    if (videos) out["videos"] = videos;
    return out;
}

std::optional<Data> Data::fromJson(const nlohmann::json& j, int* skipped) {
    int skips = 0;
    if (!j.is_object() || j.value("kind", std::string()) != KIND) return std::nullopt;
    auto version = j.find("version");
    // Any version from 1 up is accepted, including ones above VERSION.
    if (version == j.end() || !version->is_number_integer() || version->get<int>() < 1) return std::nullopt;
    Data data;
    if (auto it = j.find("riddles"); it != j.end()) {
        if (!it->is_object()) return std::nullopt;
        for (const auto& [key, value] : it->items()) {
            const int id = idFrom(key, RIDDLES);
            // An id of 0 skips the reader, so a bad key and a bad entry both end as one skip.
            auto r = id ? riddleFrom(value) : std::nullopt;
            if (r) data.riddles[id] = std::move(*r);
            else ++skips;
        }
    }
    if (auto it = j.find("keywords"); it != j.end()) {
        if (!it->is_object()) return std::nullopt;
        for (const auto& [key, value] : it->items()) {
            const int area = idFrom(key, FLOORS);
            auto k = area ? keywordFrom(value) : std::nullopt;
            if (k) data.keywords[area] = std::move(*k);
            else ++skips;
        }
    }
    if (auto it = j.find("videos"); it != j.end()) {
        if (auto n = count(*it)) data.videos = *n;
        else ++skips;
    }
    // Written only on success; after nullopt the caller's number is unchanged.
    if (skipped) *skipped = skips;
    return data;
}

std::string Data::dump(bool exported) const {
    // Indents by one tab per level and keeps non-ASCII text readable. The library's default error
    // handler would throw on invalid UTF-8, and the whole record would go unwritten.
    return toJson(exported).dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace playrecord
