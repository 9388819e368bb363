/*
 * Tests the identifier and day-number helpers. NewGuid must give braced, upper-case version-4 text
 * that IsGuidText accepts, and IsGuidText must turn away every other form. EncodeDayNumber and
 * DecodeDayNumber must map calendar parts to a fractional day count and back again. The cases pin
 * down the sign rule before day 0, the rounding near midnight and the round trip to the
 * millisecond. TodayDayNumber is checked only to be a whole number and later than a fixed day.
 */
#include "support/daynumber.h"
#include "support/guid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>
#include <tuple>

using namespace ochebox;

TEST(Guid, HasTheBracedUpperCaseVersion4Form)
{
    // The third group must start with the digit 4 and the fourth with 8, 9, A or B, and only
    // upper-case hexadecimal digits match.
    const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
    for (int i = 0; i < 200; ++i) {
        const std::string guid = NewGuid();
        EXPECT_TRUE(std::regex_match(guid, form)) << guid;
        EXPECT_TRUE(IsGuidText(guid)) << guid;
    }
}

TEST(Guid, ManyAreAllDifferent)
{
    // Uniqueness is checked by set size: any repeat among the 20000 values makes the set smaller
    // than the count.
    std::set<std::string> seen;
    for (int i = 0; i < 20000; ++i)
        seen.insert(NewGuid());
    EXPECT_EQ(seen.size(), 20000u);
}

TEST(Guid, IsGuidTextRejectsOtherForms)
{
    // Each entry breaks one rule of the accepted form, so IsGuidText has to check braces, case,
    // length, dash places and digits separately; the last one uses round brackets.
    const char* const bad[] = {
        "",
        "3F2504E0-4F89-41D3-9A0C-0305E82C3301",     // no braces
        "{3f2504e0-4f89-41d3-9a0c-0305e82c3301}",   // lower case
        "{3F2504E0-4F89-41D3-9A0C-0305E82C330}",    // too short
        "{3F2504E0-4F89-41D3-9A0C-0305E82C33011}",  // too long
        "{3F2504E04-F89-41D3-9A0C-0305E82C3301}",   // dash misplaced
        "{3F2504E0-4F89-41D3-9A0C-0305E82C330G}",   // not hexadecimal
        "(3F2504E0-4F89-41D3-9A0C-0305E82C3301)",
    };
    for (const char* text : bad)
        EXPECT_FALSE(IsGuidText(text)) << text;
    EXPECT_TRUE(IsGuidText("{3F2504E0-4F89-41D3-9A0C-0305E82C3301}"));
}

struct DayCase {
    DateTimeParts parts;
    double dayNumber;
};

TEST(DayNumber, EncodesAndDecodesKnownDates)
{
    // Each whole day adds 1.0 and the time of day adds hours/24, so noon adds 0.5 and 18:00 adds
    // 0.75. Before day 0 the whole part is the negative day and the fraction is taken away from
    // it: 06:00 on day -1 encodes as -1 - 0.25 = -1.25, not -0.75.
    const DayCase cases[] = {
        {{1899, 12, 30, 0, 0, 0, 0}, 0.0},
        {{1899, 12, 31, 0, 0, 0, 0}, 1.0},
        {{1900, 1, 1, 0, 0, 0, 0}, 2.0},
        {{1900, 2, 28, 0, 0, 0, 0}, 60.0},
        {{1900, 3, 1, 0, 0, 0, 0}, 61.0}, // 1900 was no leap year
        {{1970, 1, 1, 0, 0, 0, 0}, 25569.0},
        {{2000, 1, 1, 0, 0, 0, 0}, 36526.0},
        {{2000, 1, 1, 12, 0, 0, 0}, 36526.5},
        {{2000, 1, 1, 6, 0, 0, 0}, 36526.25},
        {{2000, 3, 1, 18, 0, 0, 0}, 36586.75},
        {{1899, 12, 30, 12, 0, 0, 0}, 0.5},
        {{1899, 12, 29, 6, 0, 0, 0}, -1.25}, // before the epoch the fraction still counts forward
        {{1899, 12, 29, 0, 0, 0, 0}, -1.0},
        {{1899, 12, 28, 18, 0, 0, 0}, -2.75},
        {{1800, 1, 1, 0, 0, 0, 0}, -36522.0},
    };
    for (const DayCase& c : cases) {
        const DateTimeParts& p = c.parts;
        SCOPED_TRACE(std::to_string(p.year) + "-" + std::to_string(p.month) + "-" + std::to_string(p.day) + " "
                     + std::to_string(p.hour));
        // EXPECT_DOUBLE_EQ allows a few units in the last place, while the decoded fields must
        // still match exactly.
        EXPECT_DOUBLE_EQ(EncodeDayNumber(p), c.dayNumber);
        const DateTimeParts d = DecodeDayNumber(c.dayNumber);
        EXPECT_EQ(d.year, p.year);
        EXPECT_EQ(d.month, p.month);
        EXPECT_EQ(d.day, p.day);
        EXPECT_EQ(d.hour, p.hour);
        EXPECT_EQ(d.minute, p.minute);
        EXPECT_EQ(d.second, p.second);
        EXPECT_EQ(d.millisecond, p.millisecond);
    }
}

TEST(DayNumber, RoundTripsToTheMillisecond)
{
    // The cases lie on both sides of day 0, on a leap day and one millisecond from midnight, where
    // a decode that lands one millisecond off would change the second or even the day.
    const DateTimeParts cases[] = {
        {2026, 12, 13, 7, 53, 6, 123}, {2024, 2, 29, 23, 59, 59, 999}, {1999, 12, 31, 0, 0, 0, 1},
        {1899, 12, 30, 23, 59, 59, 999}, {1899, 12, 29, 0, 0, 0, 1},   {1850, 6, 15, 13, 14, 15, 500},
        {2100, 3, 1, 1, 2, 3, 4},
    };
    for (const DateTimeParts& p : cases) {
        const DateTimeParts d = DecodeDayNumber(EncodeDayNumber(p));
        EXPECT_EQ(std::tie(d.year, d.month, d.day, d.hour, d.minute, d.second, d.millisecond),
                  std::tie(p.year, p.month, p.day, p.hour, p.minute, p.second, p.millisecond))
            << p.year << "-" << p.month << "-" << p.day << " " << p.hour << ":" << p.minute << ":" << p.second << "."
            << p.millisecond;
    }
}

TEST(DayNumber, ConvenienceEncoderMatchesParts)
{
    // Trailing arguments may be left out: 30 minutes add 30/1440 of a day.
    EXPECT_DOUBLE_EQ(EncodeDayNumber(2000, 1, 1, 12), 36526.5);
    EXPECT_DOUBLE_EQ(EncodeDayNumber(2000, 1, 1, 0, 30), 36526.0 + 30.0 / 1440.0);
}

// A fraction that rounds up to a whole day moves on to the next day in time,
// before the epoch as after it.
TEST(DayNumber, RoundingUpToMidnightGoesToTheNextDay)
{
    const struct {
        double dayNumber;
        int year, month, day;
    } cases[] = {
        {36526.9999999999, 2000, 1, 2},
        {-0.9999999999, 1899, 12, 31},
        {-1.9999999999, 1899, 12, 30},
        {-2.9999999999, 1899, 12, 29},
    };
    // Each value is 1e-10 day short of a whole, under a hundredth of a millisecond, which rounds
    // up to midnight; the carry goes to the following day, so -0.9999999999, nearly 24:00 on day
    // 0, decodes to day 1.
    for (const auto& c : cases) {
        const DateTimeParts d = DecodeDayNumber(c.dayNumber);
        EXPECT_EQ(std::tie(d.year, d.month, d.day, d.hour, d.minute, d.second, d.millisecond),
                  std::make_tuple(c.year, c.month, c.day, 0, 0, 0, 0))
            << c.dayNumber;
    }
}

TEST(DayNumber, TodayIsAWholeDayNumber)
{
    // Comparing with a fixed day rules out a result of 0 or another small value, which would also
    // be whole.
    const double today = TodayDayNumber();
    EXPECT_EQ(today, std::floor(today));
    EXPECT_GT(today, EncodeDayNumber(2020, 1, 1));
}
