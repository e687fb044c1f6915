/*
 * Converts between Unix times and local-time text through one lazily created instance. Formatting
 * goes through the member buffer, and the caller gets its own string.
 */
#include "Common/TimeManager.h"

#include <cstdio>

TimeManager* TimeManager::timeManager = nullptr;

const std::string TimeManager::formatList::DEFALUT = "%Y/%m/%d %H:%M:%S";
const std::string TimeManager::formatList::DATETIME = "%H:%M";
// %w is the weekday as a digit with Sunday as 0, so a Tuesday ends in "(2)".
const std::string TimeManager::formatList::DATETIMECELL = "%m/%d(%w)";
const std::string TimeManager::formatList::TALKLISTCELL = "%m月%d日 %H:%M:%S";

TimeManager* TimeManager::getInstance() {
    if (!timeManager) timeManager = new TimeManager();
    return timeManager;
}

void TimeManager::destroyInstance() {
    if (timeManager) timeManager->release();
    timeManager = nullptr;
}

std::string TimeManager::getCurrentTime(const std::string& format) { return toString(std::time(nullptr), format); }

std::string TimeManager::toString(time_t time, const std::string& format) {
    struct tm local {};
    if (!localtime_r(&time, &local)) return {};
    size_t n = std::strftime(_buffer, sizeof _buffer, format.c_str(), &local);
    // strftime returns 0 when the text does not fit and leaves the buffer undefined, so it is
    // terminated here.
    _buffer[n] = '\0';
    return std::string(_buffer, n);
}

time_t TimeManager::toUnixTime(const std::string& text, const std::string& format) {
    struct tm local {};
    local.tm_year = 100;  // 2000, a leap year, so "02月29日" stays a real day
    // Day 0 would mean the last day of the month before.
    local.tm_mday = 1;
    local.tm_isdst = -1;
    const char* end = strptime(text.c_str(), format.c_str(), &local);
    // The whole text must be used up: "07:15x" fails with "%H:%M".
    if (!end || *end != '\0') {
        std::printf("文字列からUnixTimeへの変換に失敗しました\n");
        return 0;
    }
    local.tm_isdst = -1;
    return std::mktime(&local);
}

long long TimeManager::diffCurrentTime(time_t time) {
    return static_cast<long long>(std::time(nullptr)) - static_cast<long long>(time);
}
