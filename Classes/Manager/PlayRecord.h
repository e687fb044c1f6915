#pragma once
// The play record: how the player gets on with each riddle and area keyword,
// kept in one small file in the data folder for the player's own summary and
// for playtests. It is never sent anywhere.
//
// The screens tell it what happens at the moments they already have (a riddle
// shown and left, an answer judged, a give-up, a hint released, a video
// watched, a keyword judged); it keeps the time on the game's clock, which
// stands still while the game is in the background.
//
// Writing: at the game's own save points (a verdict, a released hint, a
// keyword judged, leaving a riddle, going to the background or quitting) the
// record is written at once when it changed; whatever happens in between (a
// wrong answer, a first opening, a video) is written together at most
// FLUSH_DELAY seconds later. Every write is the data folder's atomic save.
//
// Reading: a missing record starts empty, taking over what an older save
// already holds (solved riddles and released hints, marked "earlier"). A
// damaged record is kept aside under another name and a new one started; one
// that cannot be read at all is left alone and not written over. Neither
// stops the game.

#include <ctime>
#include <functional>
#include <string>

#include "Model/PlayRecordData.h"

class PlayRecord {
public:
    static constexpr const char* FILE_NAME = "record.json";
    static constexpr float FLUSH_DELAY = 2.0f;

    static PlayRecord& get();
    static void destroyInstance();

    // The game's events.
    void riddleShown(const std::string& id);
    void riddleLeft();
    void answerJudged(const std::string& id, const std::string& typed, bool correct);
    void gaveUp(const std::string& id);
    // `hint` is the release count after the release (1 or 2); `given` for
    // the one the hint book releases by itself on its first opening.
    void hintRead(const std::string& id, int hint, bool given);
    // A reward video watched: for the riddle on screen, the keyword of
    // `area` when on the story screen, else counted on its own.
    void videoWatched(bool onStoryScreen, int area);
    void keywordJudged(int area, const std::string& typed, bool correct);

    // Writes now what changed (a save point).
    void save();

    // The record as it stands (the open riddle's time so far included).
    const playrecord::Data& data();
    // Where it is kept.
    static std::string path();

    // Reads a record file outside the game (the command line's summary and
    // export). nullopt with *why set when it is missing, unreadable or damaged.
    static std::optional<playrecord::Data> readFile(const std::string& path, std::string* why);

    // Tests: the wall clock for opening dates.
    void setWallClock(std::function<std::time_t()> clock) { _wallClock = std::move(clock); }

private:
    PlayRecord() = default;
    void ensureLoaded();
    void load();
    void takeOverEarlierProgress();
    void foldTime();
    playrecord::Riddle* riddle(const std::string& id);
    void changed();
    void write();
    double now() const;

    playrecord::Data _data;
    bool _loaded = false;
    unsigned _generation = 0;
    bool _readOnly = false;
    bool _dirty = false;
    bool _keepAsideBeforeWrite = false;
    // The riddle on screen, and the clock time up to which its time is counted.
    int _openId = 0;
    double _openSince = 0;
    std::function<std::time_t()> _wallClock;
};
