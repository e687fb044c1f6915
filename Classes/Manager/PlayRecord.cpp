/*
 * Turns game events into changes of _data and decides when they reach the disk. The riddle events
 * first call ensureLoaded, then foldTime, which credits the time since the last event to the open
 * riddle, and only then change the record; a verdict stops that count, so the order matters. After
 * that they either save at once or call changed, which schedules one delayed save. _dirty says
 * there is something to write, and _readOnly holds back writing for as long as this load lasts.
 * readFile stands apart and uses none of this state.
 */
#include "Manager/PlayRecord.h"

#include "Common/Common.h"
#include "Manager/ProgressManager.h"
#include "engine/2d/SceneRunner.h"
#include "engine/2d/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/base/BoundedJson.h"

using playrecord::Riddle;
using playrecord::Verdict;

namespace {
// A long game's record, wrong answers and all, stays far below this.
const engine::json::Limits RECORD_LIMITS{16 << 20, 32};

PlayRecord* g_record = nullptr;
const char* const FLUSH_KEY = "play-record-flush";

// gmtime_r keeps the text independent of the device's time zone: t = 0 gives 1970-01-01T00:00:00Z,
// 20 characters, well inside the buffer.
std::string utc(std::time_t t) {
    std::tm tm{};
    gmtime_r(&t, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return text;
}

// The first WRONG_KEPT answers stay and later ones are dropped; the callers' own counters go on
// counting past that limit.
void keepTyped(std::vector<std::string>& list, const std::string& typed) {
    if (list.size() < playrecord::WRONG_KEPT) list.push_back(playrecord::cutUtf8(typed, playrecord::TYPED_BYTES_KEPT));
}
}  // namespace

PlayRecord& PlayRecord::get() {
    if (!g_record) g_record = new PlayRecord();
    return *g_record;
}

void PlayRecord::destroyInstance() {
    // The scheduled flush holds a bare pointer to the record, so it must be gone before the
    // delete. Nothing is saved here; a change still waiting for the flush is dropped.
    if (g_record) engine::SceneRunner::getInstance()->getScheduler()->unscheduleAllForTarget(g_record);
    delete g_record;
    g_record = nullptr;
}

std::string PlayRecord::path() { return engine::FileUtils::getInstance()->getWritablePath() + FILE_NAME; }

double PlayRecord::now() const { return engine::SceneRunner::getInstance()->getTotalTime(); }

// Loads on first use and again whenever the data folder has changed. A reload throws away
// everything in memory, unsaved changes included, so that one folder's play is not written into
// another. It also closes the open riddle: no time is counted until the next riddleShown. _loaded
// and _generation are set before load, so a nested call would return at once.
void PlayRecord::ensureLoaded() {
    auto* files = engine::FileUtils::getInstance();
    files->getWritablePath();  // settles the default folder before its generation is read
    if (_loaded && _generation == files->getWritablePathGeneration()) return;
    _generation = files->getWritablePathGeneration();
    _loaded = true;
    _data = {};
    _readOnly = _dirty = _keepAsideBeforeWrite = false;
    _openId = 0;
    load();
}

void PlayRecord::load() {
    auto* files = engine::FileUtils::getInstance();
    const std::string file = path();
    std::string text, why;
    switch (files->readContents(file, &text, &why)) {
        case engine::FileUtils::ReadResult::Missing:
            takeOverEarlierProgress();
            return;
        case engine::FileUtils::ReadResult::Unreadable:
            // Events still update the record in memory, but save stops before write, which leaves
            // the file untouched.
            _readOnly = true;
            engine::logAt(engine::LogLevel::Error,
                          "the play record %s is there but cannot be read (%s); play is not recorded this time and "
                          "the file is left as it is",
                          file.c_str(), why.c_str());
            return;
        case engine::FileUtils::ReadResult::Read: break;
    }
    int skipped = 0;
    // Text the parser turns down becomes a discarded value, so the test below handles bad JSON and
    // text beyond the limits in the same way.
    auto parsed = engine::json::parse(text, RECORD_LIMITS).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
    auto data = parsed.is_discarded() ? std::nullopt : playrecord::Data::fromJson(parsed, &skipped);
    if (data) {
        _data = std::move(*data);
        if (skipped) {
            // The rest is used; the file as it was is kept before it is written over.
            _keepAsideBeforeWrite = true;
            engine::logAt(engine::LogLevel::Warning, "the play record %s has %d entries that do not fit; they are left out",
                          file.c_str(), skipped);
        }
        return;
    }
    // Moving the file frees its name for the new record. If that fails, the record turns
    // read-only, since the next write would replace the damaged file.
    const std::string aside = files->keepAside(file, /*move=*/true);
    if (aside.empty()) {
        _readOnly = true;
        engine::logAt(engine::LogLevel::Error,
                      "the play record %s is damaged and could not be set aside; play is not recorded this time",
                      file.c_str());
        return;
    }
    engine::logAt(engine::LogLevel::Error, "the play record %s is damaged; it was kept as %s and a new one is started",
                  file.c_str(), aside.c_str());
    takeOverEarlierProgress();
}

void PlayRecord::takeOverEarlierProgress() {
    // What an older save holds already, so the summary matches the chests
    // the player has opened. The times and answers of those are unknown.
    ProgressManager* progress = ProgressManager::getInstance();
    for (int id = 1; id <= playrecord::RIDDLES; ++id) {
        const std::string key = Lumo::Common::to_string(id);
        Issue* issue = progress->getIssue(key);
        Hint* hint = progress->getHint(key);
        const bool solved = issue && issue->isCorrectAnswer();
        const int released = hint ? hint->getReleaseCount() : 0;
        // Skipped before riddles[id] is touched, because indexing adds an entry, and the test at
        // the end takes a non-empty list to mean something was taken over.
        if (!solved && released <= 0) continue;
        Riddle& r = _data.riddles[id];
        if (solved) {
            r.verdict = Verdict::Solved;
            r.earlier = true;
        }
        // One entry per released hint, two at most: a count of 1 gives hint 1, a count of 3 gives
        // hints 1 and 2.
        for (int n = 1; n <= std::min(released, 2); ++n) {
            playrecord::HintRead read;
            read.hint = n;
            read.earlier = true;
            r.hints.push_back(read);
        }
    }
    for (int area = 1; area <= playrecord::FLOORS; ++area) {
        Keyword* keyword = progress->getKeyword(Lumo::Common::to_string(area));
        if (keyword && keyword->isCorrectAnswer()) _data.keywords[area].found = true;
    }
    // Only marks the record; the file is written at the next save.
    if (!_data.riddles.empty() || !_data.keywords.empty()) _dirty = true;
}

// Null for an id that belongs to no floor, which callers take as nothing to record. Any other id
// gets an entry if it had none. The pointer leads into _data, so call ensureLoaded before this,
// not after: a reload replaces _data.
Riddle* PlayRecord::riddle(const std::string& id) {
    const int n = Lumo::Common::stoi(id);
    if (!playrecord::floorOfRiddle(n)) return nullptr;
    return &_data.riddles[n];
}

// Adds the time since _openSince and moves the mark, so repeated calls count no second twice. A
// riddle shown at 10 s with a wrong answer at 25 s and the right one at 40 s gets 15 + 15 = 30 s.
// After the verdict the mark still moves but nothing is added. Sets _dirty without scheduling a
// write.
void PlayRecord::foldTime() {
    if (!_openId) return;
    const double t = now();
    Riddle& r = _data.riddles[_openId];
    // Only the time up to the verdict says how hard the riddle was.
    if (r.verdict == Verdict::None && t > _openSince) {
        r.active += t - _openSince;
        _dirty = true;
    }
    _openSince = t;
}

void PlayRecord::riddleShown(const std::string& id) {
    ensureLoaded();
    // Must come before _openId changes, so that the time so far goes to the riddle shown before
    // this one.
    foldTime();
    Riddle* r = riddle(id);
    _openId = r ? Lumo::Common::stoi(id) : 0;
    _openSince = now();
    // Set once, at the first showing. A riddle taken over from an older save gets no date, as its
    // real first opening is unknown.
    if (r && r->opened.empty() && !r->earlier) {
        r->opened = utc(_wallClock ? _wallClock() : std::time(nullptr));
        changed();
    }
}

void PlayRecord::riddleLeft() {
    ensureLoaded();
    // Before _openId is cleared, or the last stretch of time would be lost.
    foldTime();
    _openId = 0;
    save();
}

void PlayRecord::answerJudged(const std::string& id, const std::string& typed, bool correct) {
    ensureLoaded();
    foldTime();
    Riddle* r = riddle(id);
    // The first verdict is final: answers after a solve or a give-up are neither stored nor
    // counted.
    if (!r || r->verdict != Verdict::None) return;
    if (correct) {
        r->verdict = Verdict::Solved;
        _dirty = true;
        save();
        return;
    }
    keepTyped(r->wrong, typed);
    ++r->wrongCount;
    changed();
}

void PlayRecord::gaveUp(const std::string& id) {
    ensureLoaded();
    foldTime();
    Riddle* r = riddle(id);
    if (!r || r->verdict != Verdict::None) return;
    r->verdict = Verdict::GaveUp;
    _dirty = true;
    save();
}

void PlayRecord::hintRead(const std::string& id, int hint, bool given) {
    ensureLoaded();
    foldTime();
    Riddle* r = riddle(id);
    if (!r || hint < 1 || hint > 2) return;
    playrecord::HintRead read;
    read.hint = hint;
    // The riddle's active time, brought up to date by foldTime above: shown at 10 s and hint read
    // at 25 s gives 15. It stands still after the verdict, which is why afterVerdict is stored
    // too.
    read.at = r->active;
    read.afterVerdict = r->verdict != Verdict::None;
    read.given = given;
    r->hints.push_back(read);
    _dirty = true;
    save();
}

void PlayRecord::videoWatched(bool onStoryScreen, int area) {
    ensureLoaded();
    foldTime();
    // On the story screen an area outside 1 to FLOORS falls through to the general count, even if
    // a riddle is still open.
    if (onStoryScreen && area >= 1 && area <= playrecord::FLOORS)
        ++_data.keywords[area].videos;
    else if (!onStoryScreen && _openId)
        ++_data.riddles[_openId].videos;
    else
        ++_data.videos;
    changed();
}

void PlayRecord::keywordJudged(int area, const std::string& typed, bool correct) {
    ensureLoaded();
    if (area < 1 || area > playrecord::FLOORS) return;
    playrecord::Keyword& k = _data.keywords[area];
    if (k.found) return;
    // The right answer counts as an attempt too: two wrong ones and then the right one give 3
    // attempts and 2 kept texts. Once found, the keyword no longer changes.
    ++k.attempts;
    if (correct)
        k.found = true;
    else
        keepTyped(k.wrong, typed);
    _dirty = true;
    save();
}

// A reference to the live record: later events change it, and a change of data folder empties and
// refills it.
const playrecord::Data& PlayRecord::data() {
    ensureLoaded();
    foldTime();
    return _data;
}

void PlayRecord::changed() {
    _dirty = true;
    auto* scheduler = engine::SceneRunner::getInstance()->getScheduler();
    // A waiting flush is not pushed back, so the delay runs from the first change: changes at 0 s
    // and 1.5 s are written together at 2 s.
    if (scheduler->isScheduled(FLUSH_KEY, this)) return;
    scheduler->schedule([this](float) { save(); }, this, 0, 0, FLUSH_DELAY, false, FLUSH_KEY);
}

void PlayRecord::save() {
    ensureLoaded();
    // May set _dirty itself, so saving with an unsolved riddle open writes its time so far even if
    // no other event came.
    foldTime();
    engine::SceneRunner::getInstance()->getScheduler()->unschedule(FLUSH_KEY, this);
    if (!_dirty || _readOnly) return;
    write();
}

void PlayRecord::write() {
    auto* files = engine::FileUtils::getInstance();
    if (_keepAsideBeforeWrite) {
        _keepAsideBeforeWrite = false;
        const std::string aside = files->keepAside(path());
        if (!aside.empty()) engine::logAt(engine::LogLevel::Warning, "the play record as it was is kept as %s", aside.c_str());
    }
    // _dirty is cleared only after a successful write, so a failed one is tried again at the next
    // save.
    if (files->writeStringToFile(_data.dump(), path())) _dirty = false;
}

// Unlike load, it neither moves the file nor starts a new record. `why` must not be null: failures
// write through it, and success leaves it as it was.
std::optional<playrecord::Data> PlayRecord::readFile(const std::string& file, std::string* why) {
    std::string text, reason;
    switch (engine::FileUtils::getInstance()->readContents(file, &text, &reason)) {
        case engine::FileUtils::ReadResult::Missing:
            *why = "there is no play record yet (" + file + ")";
            return std::nullopt;
        case engine::FileUtils::ReadResult::Unreadable:
            *why = "the play record " + file + " cannot be read: " + reason;
            return std::nullopt;
        case engine::FileUtils::ReadResult::Read: break;
    }
    auto parsed = engine::json::parse(text, RECORD_LIMITS).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
    auto data = parsed.is_discarded() ? std::nullopt : playrecord::Data::fromJson(parsed);
    if (!data) *why = "the play record " + file + " is damaged";
    return data;
}
