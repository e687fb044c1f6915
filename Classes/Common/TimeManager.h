#pragma once
// Local date-and-time texts in a few named formats (strftime/strptime notation).

#include <ctime>
#include <string>

#include "engine/base/Ref.h"

class TimeManager : public engine::Ref {
public:
    struct formatList {
        static const std::string DEFALUT;       // "%Y/%m/%d %H:%M:%S"
        static const std::string DATETIME;      // "%H:%M"
        static const std::string DATETIMECELL;  // "%m/%d(%w)"
        static const std::string TALKLISTCELL;  // "%m月%d日 %H:%M:%S"
    };

    static TimeManager* getInstance();
    static void destroyInstance();

    // Now, in local time, with the format.
    std::string getCurrentTime(const std::string& format);
    // A time (seconds since the epoch) as local time with the format; empty
    // when the result would not fit in 255 bytes.
    std::string toString(time_t time, const std::string& format);
    // The text read with the format as a local time; 0 (and a line on the
    // standard output) when the text does not match the format. Fields the
    // format does not carry are taken from 2000-01-01 00:00:00, and whether
    // daylight saving time applies is left to the time zone rules.
    time_t toUnixTime(const std::string& text, const std::string& format);
    // Whole seconds from the time to now (negative for a time in the future).
    long long diffCurrentTime(time_t time);

    static TimeManager* timeManager;

protected:
    TimeManager() = default;
    ~TimeManager() override = default;

private:
    char _buffer[256] = {};
};
