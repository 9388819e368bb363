#pragma once

namespace ochebox {

// Timestamps are day numbers: whole days since 30 December 1899 (local time),
// the time of day as the fraction. 1 January 1900 00:00 is 2.0; noon adds 0.5.

struct DateTimeParts {
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

// The day number of a local date and time. Months and days are not range-checked
// beyond what the calendar arithmetic tolerates; callers pass valid dates.
double EncodeDayNumber(const DateTimeParts& parts);
double EncodeDayNumber(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

// The local date and time of a day number (fractions rounded to the millisecond).
DateTimeParts DecodeDayNumber(double dayNumber);

// The current local date and time as a day number.
double NowDayNumber();

// The day number of today's date at 00:00 (local time).
double TodayDayNumber();

} // namespace ochebox
