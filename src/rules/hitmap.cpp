/*
 * Builds the hit map from BoardGeometry and keeps per-index code, colour, value and double tables
 * that are shared by every map. The tables are built on the first call to Tables(). The HitMap
 * constructor uses byCode to turn each pixel's geometry code into an index, filling the drawn map,
 * the scored map and the drawn pixel counts. The static accessors treat any index outside 0..83 as
 * background.
 */
#include "rules/hitmap.h"

#include "rules/boardgeometry.h"
#include "rules/fieldcode.h"

#include <unordered_map>

namespace ochebox {

namespace {

struct IndexTables {
    std::array<std::string, HitMap::kIndexCount> codes;
    std::array<TColor, HitMap::kIndexCount> colors {};
    std::array<int, HitMap::kIndexCount> values {};
    std::array<bool, HitMap::kIndexCount> doubles {};
    std::unordered_map<std::string, int> byCode;

    IndexTables()
    {
        // Background and wire both decode as "0" and get fixed colours. Neither goes into byCode,
        // so IndexOfCode("0") returns -1.
        codes[HitMap::kBackground] = "0";
        codes[HitMap::kWire] = "0";
        colors[HitMap::kBackground] = HitMap::kBackgroundColor;
        colors[HitMap::kWire] = HitMap::kWireColor;
        // Board fields follow in order SS, T, LS, D for each number 1..20: SS1 at 2, T1 at 3, LS1
        // at 4, D1 at 5, and so on to D20 at 81. SS25 then takes 82 and D25 83, the last index.
        int index = 2;
        for (int n = 1; n <= 20; ++n) {
            for (const char* prefix : { "SS", "T", "LS", "D" })
                codes[static_cast<std::size_t>(index++)] = prefix + std::to_string(n);
        }
        codes[static_cast<std::size_t>(index++)] = "SS25";
        codes[static_cast<std::size_t>(index++)] = "D25";
        // The loop starts at 2, so the hand-set background and wire entries stay as they are.
        for (int i = 2; i < HitMap::kIndexCount; ++i) {
            const auto k = static_cast<std::size_t>(i);
            colors[k] = Gametypclass::ColorOfField(codes[k]);
            values[k] = GetHitValue(codes[k]);
            doubles[k] = IsDoubleCode(codes[k]);
            byCode.emplace(codes[k], i);
        }
    }
};

const IndexTables& Tables()
{
    static const IndexTables tables;
    return tables;
}

bool ValidIndex(int index)
{
    return index >= 0 && index < HitMap::kIndexCount;
}

} // namespace

HitMap::HitMap()
    : m_pixels(static_cast<std::size_t>(kWidth) * kHeight, kBackground)
    , m_scored(static_cast<std::size_t>(kWidth) * kHeight, kBackground)
{
    // Pixel indexes below are computed with these sizes, so the geometry must use the same ones.
    static_assert(kWidth == BoardGeometry::kWidth && kHeight == BoardGeometry::kHeight);
    const auto& tables = Tables();
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const auto field = BoardGeometry::FieldOfPixel(x, y);
            int index = kBackground;
            if (field.region == BoardGeometry::Region::Wire)
                index = kWire;
            else if (field.region != BoardGeometry::Region::Background)
                index = tables.byCode.at(BoardGeometry::CodeOf(field));
            const std::size_t at = static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x);
            m_pixels[at] = static_cast<std::uint8_t>(index);
            // Counts come from the drawn map, so wire pixels count under kWire and are not counted
            // for the field beside them.
            ++m_counts[static_cast<std::size_t>(index)];
            // A wire pixel is scored as the field ScoredFieldOfPixel names beside it, or as
            // background; kWire never reaches m_scored.
            if (index == kWire) {
                const auto scored = BoardGeometry::ScoredFieldOfPixel(x, y);
                index = scored.region == BoardGeometry::Region::Background
                    ? kBackground
                    : tables.byCode.at(BoardGeometry::CodeOf(scored));
            }
            m_scored[at] = static_cast<std::uint8_t>(index);
        }
    }
}

const HitMap& HitMap::Shared()
{
    static const HitMap map;
    return map;
}

const std::string& HitMap::CalcHit(int x, int y, bool* bothAtZero) const
{
    // x = 659 becomes 658, while x = 700 or x = -3 becomes 0; y is handled the same way.
    if (x == kWidth)
        x = kWidth - 1;
    else if (x < 0 || x > kWidth)
        x = 0;
    if (y == kHeight)
        y = kHeight - 1;
    else if (y < 0 || y > kHeight)
        y = 0;
    // The check runs after clamping, so (-5, 700) also reports both at zero.
    if (bothAtZero)
        *bothAtZero = x == 0 && y == 0;
    return Field(x, y);
}

int HitMap::PixelCount(const std::string& code) const
{
    const int index = IndexOfCode(code);
    // -1 covers "0" and any unknown code, and both give 0.
    return index < 0 ? 0 : m_counts[static_cast<std::size_t>(index)];
}

const std::string& HitMap::CodeOfIndex(int index)
{
    // An invalid index reads the background entry, "0".
    return Tables().codes[static_cast<std::size_t>(ValidIndex(index) ? index : kBackground)];
}

TColor HitMap::ColorOfIndex(int index)
{
    return Tables().colors[static_cast<std::size_t>(ValidIndex(index) ? index : kBackground)];
}

int HitMap::ValueOfIndex(int index)
{
    return ValidIndex(index) ? Tables().values[static_cast<std::size_t>(index)] : 0;
}

bool HitMap::IsDoubleIndex(int index)
{
    return ValidIndex(index) && Tables().doubles[static_cast<std::size_t>(index)];
}

int HitMap::IndexOfCode(const std::string& code)
{
    const auto& byCode = Tables().byCode;
    const auto it = byCode.find(code);
    return it == byCode.end() ? -1 : it->second;
}

} // namespace ochebox
