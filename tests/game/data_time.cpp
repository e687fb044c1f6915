// Local date-and-time texts.

#include "game/data_support.h"

#include <cstdlib>
#include <ctime>

namespace {

// Runs the body with TZ set, then restores it.
class TimeZone {
public:
    // The old value is copied, because setenv may invalidate the pointer from getenv. tzset makes
    // the C library take up the change.
    explicit TimeZone(const char* tz) {
        const char* old = std::getenv("TZ");
        if (old) _old = old, _had = true;
        ::setenv("TZ", tz, 1);
        ::tzset();
    }
    // With no earlier TZ the variable is removed, since an empty TZ is not the same as none.
    ~TimeZone() {
        if (_had) ::setenv("TZ", _old.c_str(), 1);
        else ::unsetenv("TZ");
        ::tzset();
    }

private:
    std::string _old;
    bool _had = false;
};

}  // namespace

class DataTime : public ::testing::Test {
protected:
    void TearDown() override { TimeManager::destroyInstance(); }
    TimeManager* tm() { return TimeManager::getInstance(); }
};

TEST_F(DataTime, FormatsAreTheNamedOnes) {
    EXPECT_EQ(TimeManager::formatList::DEFALUT, "%Y/%m/%d %H:%M:%S");
    EXPECT_EQ(TimeManager::formatList::DATETIME, "%H:%M");
    EXPECT_EQ(TimeManager::formatList::DATETIMECELL, "%m/%d(%w)");
    EXPECT_EQ(TimeManager::formatList::TALKLISTCELL, "%m月%d日 %H:%M:%S");
}

TEST_F(DataTime, EpochInTheLocalZone) {
    {
        TimeZone utc("UTC");
        EXPECT_EQ(tm()->toString(0, TimeManager::formatList::DEFALUT), "1970/01/01 00:00:00");
    }
    {
        // In TZ notation the sign is reversed: -9 means nine hours ahead of UTC, so second 0 reads
        // 09:00:00.
        TimeZone tokyo("JST-9");
        EXPECT_EQ(tm()->toString(0, TimeManager::formatList::DEFALUT), "1970/01/01 09:00:00");
        EXPECT_EQ(tm()->toString(0, TimeManager::formatList::TALKLISTCELL), "01月01日 09:00:00");
        EXPECT_EQ(tm()->toString(0, TimeManager::formatList::DATETIMECELL), "01/01(4)");  // a Thursday
    }
}

TEST_F(DataTime, RoundTripsToThePrecisionOfTheFormat) {
    TimeZone tokyo("JST-9");
    const time_t samples[] = {0, 86399, 1700000000, 1735689599, 951782400 /* 2000-02-29 */};
    for (time_t t : samples) {
        SCOPED_TRACE(static_cast<long long>(t));
        std::string full = tm()->toString(t, TimeManager::formatList::DEFALUT);
        EXPECT_EQ(tm()->toUnixTime(full, TimeManager::formatList::DEFALUT), t);
        // These formats drop the year or the whole date, so the time itself cannot be expected
        // back. Only the text is compared after one more round.
        for (const std::string* f : {&TimeManager::formatList::DATETIME, &TimeManager::formatList::TALKLISTCELL}) {
            std::string text = tm()->toString(t, *f);
            EXPECT_EQ(tm()->toString(tm()->toUnixTime(text, *f), *f), text);
        }
    }
    {
        // In this zone 1720000000 is 11:46:40 summer time, 09:46:40 in UTC. Reading the text back
        // as winter time would be 3600 seconds off. When the block ends, the zone set by tokyo is
        // restored.
        TimeZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");  // with daylight saving time
        time_t summer = 1720000000;
        std::string text = tm()->toString(summer, TimeManager::formatList::DEFALUT);
        EXPECT_EQ(tm()->toUnixTime(text, TimeManager::formatList::DEFALUT), summer);
    }
}

TEST_F(DataTime, CurrentTimeAndDifferences) {
    std::string hm = tm()->getCurrentTime(TimeManager::formatList::DATETIME);
    ASSERT_EQ(hm.size(), 5u);
    EXPECT_EQ(hm[2], ':');
    time_t now = std::time(nullptr);
    // The clock may move on between the two calls, so the difference is at least 100, not exactly
    // 100.
    EXPECT_GE(tm()->diffCurrentTime(now - 100), 100);
    EXPECT_LT(tm()->diffCurrentTime(now + 3600), 0);
}

TEST_F(DataTime, TextNotMatchingTheFormatGivesZeroAndSaysSo) {
    for (const char* bad : {"", "hello", "2024/13/45 99:99:99", "2024/01/01 10:00:00 extra"}) {
        ::testing::internal::CaptureStdout();
        // 0 is also a real time, so the printed line is what tells a failure apart. Text left over
        // after a full match counts as a failure too.
        EXPECT_EQ(tm()->toUnixTime(bad, TimeManager::formatList::DEFALUT), 0) << bad;
        std::fflush(stdout);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "文字列からUnixTimeへの変換に失敗しました\n");
    }
}

TEST_F(DataTime, TooLongResultIsEmpty) {
    // A result of 255 characters must still fit, while 300 must not.
    std::string longFormat(300, 'x');
    EXPECT_EQ(tm()->toString(0, longFormat), "");
    EXPECT_EQ(tm()->toString(0, std::string(255, 'y')), std::string(255, 'y'));
}
