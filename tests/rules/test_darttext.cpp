/*
 * Checks DartText, which turns a typed dart into a board field code. Read takes the players' short
 * words and the field codes in any case, with blanks around them. It gives either a code that
 * IsBoardFieldCode accepts, or one error kind with its message and an empty code. CanBecomeField
 * tells, for a partial entry, whether further typing can still give a field.
 */
#include "rules/darttext.h"
#include "rules/fieldcode.h"

#include <gtest/gtest.h>

using namespace ochebox;

TEST(DartText, ReadsThePlayersWordsAndTheFieldCodes)
{
    // A plain number is the large single, 25 is the single bull, and bull or 50 is the double
    // bull; "00" reads as a miss.
    const struct {
        const char* text;
        const char* code;
    } cases[] = {
        // the players' words
        {"t20", "T20"}, {"d16", "D16"}, {"20", "LS20"}, {"s20", "LS20"}, {"1", "LS1"}, {"25", "SS25"},
        {"s25", "SS25"}, {"bull", "D25"}, {"50", "D25"}, {"d25", "D25"}, {"0", "0"}, {"m", "0"}, {"miss", "0"},
        // the field codes
        {"T20", "T20"}, {"D16", "D16"}, {"LS20", "LS20"}, {"SS20", "SS20"}, {"SS25", "SS25"}, {"D25", "D25"},
        {"00", "0"},
        // case and blanks around
        {"BULL", "D25"}, {"Miss", "0"}, {"M", "0"}, {"S5", "LS5"}, {"ls5", "LS5"}, {"ss5", "SS5"},
        {" d16 ", "D16"}, {"\tT19\r\n", "T19"},
    };
    for (const auto& c : cases) {
        const DartText read = DartText::Read(c.text);
        EXPECT_TRUE(read.Ok()) << c.text << ": " << read.ErrorText();
        EXPECT_EQ(read.Code(), c.code) << c.text;
        EXPECT_TRUE(IsBoardFieldCode(read.Code(), true)) << c.text;
        EXPECT_TRUE(read.ErrorText().empty()) << c.text;
    }
}

TEST(DartText, RefusesEverythingElseWithOneListOfErrors)
{
    // Length is checked before the number: "SS99999" has 7 characters and fails on its range,
    // while "t20t20t20" has 9 and fails as too long. A treble bull (t25) or a leading zero (020)
    // is no field at all rather than a range error, and the message quotes the text without its
    // surrounding blanks.
    const struct {
        const char* text;
        DartTextError error;
        const char* message;
    } cases[] = {
        {"", DartTextError::Empty, "no field given (t20, d16, 20, 25, bull, m)"},
        {"   \t", DartTextError::Empty, "no field given (t20, d16, 20, 25, bull, m)"},
        {"x9", DartTextError::NoField, "\"x9\" is no field of the board (t20, d16, 20, 25, bull, m)"},
        {" t25 ", DartTextError::NoField, "\"t25\" is no field of the board (t20, d16, 20, 25, bull, m)"},
        {"LS25", DartTextError::NoField, "\"LS25\" is no field of the board (t20, d16, 20, 25, bull, m)"},
        {"020", DartTextError::NoField, "\"020\" is no field of the board (t20, d16, 20, 25, bull, m)"},
        {"t", DartTextError::NoField, "\"t\" is no field of the board (t20, d16, 20, 25, bull, m)"},
        {"5 0", DartTextError::NoField, "\"5 0\" is no field of the board (t20, d16, 20, 25, bull, m)"},
        {"bulls", DartTextError::NoField, "\"bulls\" is no field of the board (t20, d16, 20, 25, bull, m)"},
        {"t-1", DartTextError::NoField, "\"t-1\" is no field of the board (t20, d16, 20, 25, bull, m)"},
        {"\xc3\xbc" "20", DartTextError::NoField, "\"\xc3\xbc" "20\" is no field of the board (t20, d16, 20, 25, bull, m)"},
        {"21", DartTextError::NumberOutOfRange, "\"21\": a field's number is 1 to 20, or 25 for the bull"},
        {"t21", DartTextError::NumberOutOfRange, "\"t21\": a field's number is 1 to 20, or 25 for the bull"},
        {"d0", DartTextError::NumberOutOfRange, "\"d0\": a field's number is 1 to 20, or 25 for the bull"},
        {"SS99999", DartTextError::NumberOutOfRange, "\"SS99999\": a field's number is 1 to 20, or 25 for the bull"},
        {"t20t20t20", DartTextError::TooLong, "the field is longer than 8 characters"},
        {"999999999999999999999", DartTextError::TooLong, "the field is longer than 8 characters"},
    };
    for (const auto& c : cases) {
        const DartText read = DartText::Read(c.text);
        EXPECT_FALSE(read.Ok()) << c.text;
        EXPECT_EQ(read.Error(), c.error) << c.text;
        EXPECT_EQ(read.Code(), "") << c.text;
        EXPECT_EQ(read.ErrorText(), c.message) << c.text;
    }
}

TEST(DartText, PrefixTestForTheEntryLine)
{
    // Every start of a valid entry passes, including the empty line and a leading blank.
    for (const char* start : {"", " ", "t", "t2", "d1", "b", "bu", "mi", "s", "5", "l", "ls", "ss2", "D2", " T1", "0"})
        EXPECT_TRUE(DartText::CanBecomeField(start)) << start;
    // Each of these fails because no further typing can make it a field: no number begins with 0
    // after a letter, a third zero goes past "00", and t25 would be a treble bull.
    for (const char* wrong : {"x", "t0", "t21", "t25", "q", "bulls", "26", "5 0", "000", "lss", "misses1"})
        EXPECT_FALSE(DartText::CanBecomeField(wrong)) << wrong;
    // Whatever is read is also a start of itself, so the line never refuses a field.
    for (const char* field : {"T20", "ss25", "miss", "00", "50", "s7"})
        EXPECT_TRUE(DartText::CanBecomeField(field)) << field;
}
