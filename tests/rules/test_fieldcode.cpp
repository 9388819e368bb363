/*
 * Checks how field codes turn into values, how an aimed field is compared with the field hit, and
 * how board colours turn into codes and back. A code is a ring prefix followed by a number.
 * GetHitValue multiplies the number by the ring, while GetBaseValue gives the bare number.
 * Calcvisiblepoints reads a colour back into a code, so ColorOfField and Calcvisiblepoints must
 * round-trip for every board field.
 */
#include "rules/basegameclass.h"
#include "rules/fieldcode.h"
#include "rules/gametypclass.h"
#include "rules/hitclass.h"
#include "rules/ruleserrors.h"

#include <gtest/gtest.h>

using namespace ochebox;

TEST(FieldCode, HitAndBaseValues)
{
    struct Case {
        const char* code;
        int value;
    };
    // The prefix is read regardless of case, so "t20" gives 3 × 20 = 60 and "d16" gives 2 × 16 =
    // 32. A bare number counts as a single. "0", "00", "na" and the empty code all score 0.
    const Case values[] = {{"T20", 60}, {"t20", 60}, {"D25", 50}, {"SS25", 25}, {"LS7", 7}, {"SS1", 1},
                           {"0", 0},    {"00", 0},   {"na", 0},   {"", 0},      {"20", 20}, {"d16", 32}};
    for (const auto& c : values)
        EXPECT_EQ(GetHitValue(c.code), c.value) << c.code;

    const Case bases[] = {{"T19", 19}, {"D25", 25}, {"LS3", 3}, {"0", 0}, {"SS25", 25}, {"", 0}};
    for (const auto& c : bases)
        EXPECT_EQ(GetBaseValue(c.code), c.value) << c.code;
}

TEST(FieldCode, MalformedCodesRaiseConversionError)
{
    // Each of these codes lacks a readable number, so both value functions must throw rather than
    // quietly return 0.
    for (const char* code : {"T", "Dx", "LS", "Q20x"}) {
        EXPECT_THROW(GetHitValue(code), EConvertError) << code;
        EXPECT_THROW(GetBaseValue(code), EConvertError) << code;
    }
}

TEST(FieldCode, DoublesTreblesAndMultipliers)
{
    Hitclass bull;
    bull.SetHitIndex("D25");
    EXPECT_TRUE(bull.HitDouble());
    EXPECT_EQ(bull.ValueTimes(), 2);
    EXPECT_EQ(bull.BaseValue(), 25);

    Hitclass single;
    single.SetHitIndex("SS25");
    EXPECT_FALSE(single.HitDouble());
    EXPECT_EQ(single.ValueTimes(), 1);

    Hitclass treble;
    treble.SetHitIndex("T19");
    treble.SetAimIndex("D16");
    EXPECT_TRUE(treble.HitTriple());
    EXPECT_EQ(treble.BaseValue(), 19);
    EXPECT_TRUE(treble.AimDouble());
    EXPECT_EQ(treble.BaseValueAim(), 16);
    // A Hitclass whose hit index was never set has a hit value of 0.
    EXPECT_EQ(Hitclass().GetHitvalue(), 0);
}

TEST(FieldCode, ExactHitRule)
{
    struct Case {
        const char* aim;
        const char* hit;
        bool exact;
    };
    // Aiming at the single bull and hitting the bull's eye counts as exact, but the reverse does
    // not. "d16" against "D16" is expected to be no exact hit, so letter case matters here, unlike
    // in the value functions.
    const Case cases[] = {{"SS25", "D25", true}, {"SS25", "SS25", true}, {"D25", "SS25", false},
                          {"T20", "LS20", false}, {"D16", "D16", true},  {"d16", "D16", false}};
    for (const auto& c : cases)
        EXPECT_EQ(BaseGameClass::IsExactHit(c.aim, c.hit), c.exact) << c.aim << " / " << c.hit;
}

TEST(FieldCode, ColourDecoding)
{
    struct Case {
        int r, g, b;
        const char* code;
    };
    const Case cases[] = {
        {0, 20, 0, "LS20"},   {255, 255, 255, "LS1"}, {1, 5, 0, "SS5"},     {254, 245, 255, "SS11"},
        {0, 236, 3, "T20"},   {255, 20, 3, "T20"},    {0, 231, 1, "SS25"},  {0, 231, 2, "D25"},
        {255, 25, 2, "D25"},  {212, 212, 225, "0"},   {0, 200, 3, "0"},     {255, 20, 1, "20"},
        {255, 20, 4, "0"},    {127, 145, 255, "0"},   {255, 20, 0, "20"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Gametypclass::Calcvisiblepoints(RGBColor(c.r, c.g, c.b)), c.code)
            << c.r << "," << c.g << "," << c.b;
    // The upper byte of a colour number is ignored.
    EXPECT_EQ(Gametypclass::Calcvisiblepoints(0xFF000000u | RGBColor(0, 20, 0)), "LS20");
}

TEST(FieldCode, EveryBoardFieldHasAColourThatDecodesToIt)
{
    std::vector<std::string> fields = {"SS25", "D25"};
    for (int n = 1; n <= 20; ++n)
        for (const char* prefix : {"LS", "SS", "D", "T"})
            fields.push_back(prefix + std::to_string(n));
    // 20 numbers in four rings give 80 fields; the single bull and the bull's eye make 82.
    ASSERT_EQ(fields.size(), 82u);
    for (const auto& field : fields)
        EXPECT_EQ(Gametypclass::Calcvisiblepoints(Gametypclass::ColorOfField(field)), field);
    // The miss code has a colour of its own as well.
    EXPECT_EQ(Gametypclass::ColorOfField("0"), RGBColor(212, 212, 225));
}
