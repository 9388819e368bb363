/*
 * Converts between calendar dates with a time of day and day numbers, where the whole part counts
 * days and 1970-01-01 is day 25569, and the fraction is the time of day. Encoding counts days
 * since 1970 with DaysFromCivil and adds that offset. Decoding splits off the fraction, rounds it
 * to milliseconds and maps the whole days back with CivilFromDays.
 */
#include "support/daynumber.h"

#include <chrono>
#include <cmath>
#include <ctime>

namespace ochebox {

namespace {

// Days from 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
long long DaysFromCivil(long long y, unsigned m, unsigned d)
{
    // Years start on March 1, so a leap day ends its year; 2024-02-10 counts in year 2023.
    y -= m <= 2;
    // Floor division for negative years; each 400-year era holds 146097 days.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year from March 1: March gives (153*0+2)/5 = 0, January gives (153*10+2)/5 = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

void CivilFromDays(long long z, int& year, int& month, int& day)
{
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

constexpr long long kEpochOffset = 25569; // day number of 1970-01-01

} // namespace

double EncodeDayNumber(const DateTimeParts& p)
{
    const long long days = DaysFromCivil(p.year, static_cast<unsigned>(p.month), static_cast<unsigned>(p.day))
        + kEpochOffset;
    // The fraction of the day in milliseconds: 12:00 gives 0.5. Before the epoch the fraction is
    // subtracted, so day -1 at 06:00 encodes as -1.25.
    const double fraction = (p.hour * 3600000.0 + p.minute * 60000.0 + p.second * 1000.0 + p.millisecond)
        / 86400000.0;
    // Before the epoch the fraction still counts forward within the day.
    return days >= 0 ? days + fraction : days - fraction;
}

double EncodeDayNumber(int year, int month, int day, int hour, int minute, int second)
{
    return EncodeDayNumber(DateTimeParts{year, month, day, hour, minute, second, 0});
}

DateTimeParts DecodeDayNumber(double dayNumber)
{
    DateTimeParts p;
    const double whole = std::trunc(dayNumber);
    // The absolute value reads the fraction of a negative number forward from midnight, mirroring
    // the encoding.
    long long ms = std::llround(std::fabs(dayNumber - whole) * 86400000.0);
    long long days = static_cast<long long>(whole);
    if (ms >= 86400000LL) {
        // Rounded up to midnight: the next day in time, which is the next higher
        // day number also before the epoch (-1.9999999 is nearly 1899-12-30).
        ms -= 86400000LL;
        days += 1;
    }
    // CivilFromDays counts from 1970-01-01, so the offset is taken off again.
    CivilFromDays(days - kEpochOffset, p.year, p.month, p.day);
    // 0.75 of a day gives 64800000 ms, which is 18:00:00.000.
    p.hour = static_cast<int>(ms / 3600000);
    p.minute = static_cast<int>(ms / 60000 % 60);
    p.second = static_cast<int>(ms / 1000 % 60);
    p.millisecond = static_cast<int>(ms % 1000);
    return p;
}

double NowDayNumber()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    // The milliseconds come from the same instant as t, so they belong to the second localtime_r
    // reports.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    return EncodeDayNumber(DateTimeParts{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                         local.tm_min, local.tm_sec, static_cast<int>(ms)});
}

double TodayDayNumber()
{
    // Dropping the fraction leaves midnight of the current local day.
    return std::floor(NowDayNumber());
}

} // namespace ochebox
