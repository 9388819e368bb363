#include "rules/boardgeometry.h"
#include "rules/boardscale.h"
#include "rules/gametypclass.h"
#include "rules/hitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using namespace ochebox;

TEST(HitMap, ClickPositions)
{
    struct Case {
        int x;
        int y;
        const char* field;
    };
    const Case cases[] = {
        { 332, 318, "D25" },
        { 349, 318, "SS25" },
        { 332, 100, "LS20" },
        { 332, 173, "T20" },
        { 332, 172, "T20" },
        { 332, 88, "D20" },
        { 95, 317, "D11" },
        { 89, 317, "D11" }, // on the wire at the double ring's outer edge
        { 87, 317, "0" },
        { 20, 20, "0" },
        { 0, 0, "0" },
        { 658, 649, "0" },
        { 437, 317, "SS6" },
        { 564, 317, "D6" },
        { 329, 553, "D3" },
        { 332, 212, "SS20" },
    };
    const HitMap& map = HitMap::Shared();
    for (const auto& c : cases)
        EXPECT_EQ(map.Field(c.x, c.y), c.field) << c.x << "," << c.y;
}

TEST(HitMap, ADartOnAWireIsInTheNearestField)
{
    // Every pixel here is drawn as a wire; the dart is in the field beside it
    // that is nearer, and only beyond the double ring's outer wire is it a miss.
    struct Case {
        int x;
        int y;
        const char* field;
    };
    const Case cases[] = {
        { 332, 308, "D25" },
        { 332, 306, "SS25" }, // bull's eye / single bull
        { 321, 318, "SS25" },
        { 307, 318, "SS11" }, // single bull / inner single
        { 332, 293, "SS25" },
        { 332, 291, "SS20" },
        { 332, 183, "SS20" },
        { 332, 182, "T20" }, // inner single / treble
        { 195, 318, "SS11" },
        { 194, 318, "T11" }, // the wider wire where the two centres part
        { 332, 168, "T20" },
        { 332, 166, "LS20" }, // treble / outer single
        { 177, 318, "T11" },
        { 176, 318, "LS11" },
        { 332, 96, "LS20" },
        { 332, 95, "D20" }, // outer single / double
        { 105, 318, "LS11" },
        { 104, 318, "D11" },
        { 332, 79, "D20" },
        { 89, 318, "D11" }, // outer edge of the double ring
        { 341, 259, "SS20" },
        { 343, 259, "SS1" }, // radial wires in every ring
        { 355, 175, "T20" },
        { 356, 175, "T1" },
        { 362, 130, "LS20" },
        { 363, 130, "LS1" },
        { 368, 88, "D20" },
        { 369, 88, "D1" },
        { 314, 337, "SS7" },
        { 232, 418, "T16" },
        { 233, 418, "T7" }, // the 16/7 boundary
        { 169, 482, "D7" },
        { 169, 481, "D16" },
    };
    const HitMap& map = HitMap::Shared();
    for (const auto& c : cases) {
        EXPECT_EQ(map.FieldIndex(c.x, c.y), HitMap::kWire) << c.x << "," << c.y << " is no wire pixel";
        EXPECT_EQ(map.Field(c.x, c.y), c.field) << c.x << "," << c.y;
        EXPECT_EQ(map.CalcHit(c.x, c.y), c.field) << c.x << "," << c.y;
    }
    // No pixel of the board scores a miss; every wire pixel scores a field that
    // lies within the wire's width (at most 5 pixels where the centres part).
    int misses = 0;
    int far = 0;
    for (int y = 0; y < map.Height(); ++y)
        for (int x = 0; x < map.Width(); ++x) {
            if (map.FieldIndex(x, y) != HitMap::kWire)
                continue;
            misses += map.Field(x, y) == "0";
            bool near = false;
            for (int dy = -5; dy <= 5 && !near; ++dy)
                for (int dx = -5; dx <= 5 && !near; ++dx)
                    near = map.FieldIndex(x + dx, y + dy) == map.HitIndex(x, y);
            far += !near;
        }
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(far, 0);
}

TEST(HitMap, EveryFieldHasTheRingSizeOfTheBoard)
{
    const HitMap& map = HitMap::Shared();
    struct Ring {
        const char* prefix;
        int low;
        int high;
    };
    const Ring rings[] = { { "D", 840, 890 }, { "T", 525, 605 }, { "SS", 2270, 2770 }, { "LS", 3700, 4150 } };
    for (const auto& ring : rings) {
        for (int n = 1; n <= 20; ++n) {
            const std::string code = ring.prefix + std::to_string(n);
            EXPECT_GE(map.PixelCount(code), ring.low) << code;
            EXPECT_LE(map.PixelCount(code), ring.high) << code;
        }
    }
    EXPECT_NEAR(map.PixelCount("SS25"), 1171, 20);
    EXPECT_NEAR(map.PixelCount("D25"), 271, 15);
}

TEST(HitMap, ColoursDecodeToTheFieldOfEveryPixel)
{
    const HitMap& map = HitMap::Shared();
    int mismatches = 0;
    for (int y = 0; y < map.Height(); ++y) {
        for (int x = 0; x < map.Width(); ++x) {
            if (Gametypclass::Calcvisiblepoints(map.Color(x, y)) != map.Field(x, y))
                ++mismatches;
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(map.Color(0, 0), RGBColor(212, 212, 225));
    EXPECT_EQ(map.Color(332, 173), RGBColor(255, 20, 3));
    EXPECT_EQ(Gametypclass::Calcvisiblepoints(HitMap::kWireColor), "0");
}

TEST(HitMap, WiresSeparateNeighbouringFields)
{
    // Walking across any sector boundary or ring edge passes a wire pixel, so two
    // different fields never touch.
    const HitMap& map = HitMap::Shared();
    int touching = 0;
    for (int y = 0; y + 1 < map.Height(); ++y) {
        for (int x = 0; x + 1 < map.Width(); ++x) {
            const int here = map.FieldIndex(x, y);
            for (const int other : { map.FieldIndex(x + 1, y), map.FieldIndex(x, y + 1) }) {
                if (here >= 2 && other >= 2 && here != other)
                    ++touching;
            }
        }
    }
    EXPECT_EQ(touching, 0);
    // The frame is background all round, so any position off the map is a miss.
    for (int x = 0; x < map.Width(); ++x)
        EXPECT_TRUE(map.FieldIndex(x, 0) == HitMap::kBackground && map.FieldIndex(x, 649) == HitMap::kBackground);
    for (int y = 0; y < map.Height(); ++y)
        EXPECT_TRUE(map.FieldIndex(0, y) == HitMap::kBackground && map.FieldIndex(658, y) == HitMap::kBackground);
}

// The middle of every field, where a dart entered without a place is marked,
// lies in that field and away from its wires.
TEST(HitMap, TheMiddleOfEveryFieldIsInThatField)
{
    std::vector<std::string> codes{"D25", "SS25"};
    for (int n = 1; n <= 20; ++n)
        for (const char* ring : {"T", "D", "LS", "SS"})
            codes.push_back(ring + std::to_string(n));
    const HitMap& map = HitMap::Shared();
    for (const std::string& code : codes) {
        int x = 0;
        int y = 0;
        ASSERT_TRUE(BoardGeometry::MiddleOf(code, x, y)) << code;
        for (const auto& [dx, dy] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}})
            EXPECT_EQ(map.Field(x + dx, y + dy), code) << code << " " << dx << "," << dy;
    }
    int x = 7;
    int y = 9;
    for (const char* none : {"0", "na", "", "T21", "t20"})
        EXPECT_FALSE(BoardGeometry::MiddleOf(none, x, y)) << none;
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(7, 9));
}

TEST(HitMap, SharedMapIsBuiltOnce)
{
    EXPECT_EQ(&HitMap::Shared(), &HitMap::Shared());
}

TEST(HitMap, CalcHitPullsPositionsIntoTheMap)
{
    const HitMap& map = HitMap::Shared();
    struct Case {
        int x;
        int y;
        const char* field;
        bool bothAtZero;
    };
    const Case cases[] = {
        { 332, 173, "T20", false },
        { -5, 100, "0", false },
        { -5, -5, "0", true },
        { 700, 318, "0", false },
        { 659, 650, "0", false },
        { 332, 650, "0", false },
        { 332, 700, "0", false },
        { 0, 0, "0", true },
    };
    for (const auto& c : cases) {
        bool bothAtZero = !c.bothAtZero;
        EXPECT_EQ(map.CalcHit(c.x, c.y, &bothAtZero), c.field) << c.x << "," << c.y;
        EXPECT_EQ(bothAtZero, c.bothAtZero) << c.x << "," << c.y;
    }
}

TEST(BoardScale, FormResizeAndCorrectxy)
{
    const BoardScale wide = BoardScale::FormResize(10, 20, 1300, 900);
    EXPECT_DOUBLE_EQ(wide.FaktorX(), 900.0 / 650.0);
    EXPECT_EQ(wide.PictureWidth(), 912);
    EXPECT_EQ(wide.PictureHeight(), 900);
    EXPECT_EQ(wide.PictureTop(), 20);
    EXPECT_EQ(wide.PictureLeft(), 10 + 650 - 456);
    int x = 460;
    int y = 440;
    wide.correctxy(x, y);
    EXPECT_EQ(x, 332);
    EXPECT_EQ(y, 318);

    const BoardScale tall = BoardScale::FormResize(0, 0, 600, 900);
    EXPECT_DOUBLE_EQ(tall.FaktorX(), 600.0 / 659.0);
    const BoardScale square = BoardScale::FormResize(0, 0, 650, 650);
    EXPECT_DOUBLE_EQ(square.FaktorX(), 1.0);
}

TEST(BoardScale, CorrectxyRoundsHalfToEvenAndStaysInsideTheMap)
{
    struct Case {
        double factor;
        int x;
        int y;
        int wantX;
        int wantY;
    };
    const Case cases[] = {
        { 2.0, 5, 7, 2, 4 }, // 2.5 -> 2, 3.5 -> 4
        { 2.0, 1318, 1300, 658, 649 }, // 659 and 650 are one past the map
        { 0.5, 330, 325, 658, 649 }, // far beyond: the last column and row
        { 1.5, -3, -1, 0, 0 },
        { 0.0, 100, 100, 0, 0 },
    };
    for (const auto& c : cases) {
        int x = c.x;
        int y = c.y;
        BoardScale(c.factor).correctxy(x, y);
        EXPECT_EQ(x, c.wantX) << c.factor << " " << c.x;
        EXPECT_EQ(y, c.wantY) << c.factor << " " << c.y;
    }
}
