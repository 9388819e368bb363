#include "rules/simulatedart.h"

#include "rules/checkouttable.h"
#include "rules/countdowngame.h"
#include "rules/hitmap.h"
#include "rules/playerclass.h"
#include "rules/seededrandom.h"
#include "rules/throwlistclass.h"
#include "support/inifile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <map>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ochebox {

namespace {

struct AimRow {
    int segment;
    TPoint treble;
    TPoint outerSingle;
    TPoint innerSingle;
    TPoint dbl;
};

// Where the computer aims for each field, in hit-map pixels.
constexpr AimRow kAimRows[] = {
    { 20, { 332, 172 }, { 335, 131 }, { 332, 212 }, { 331, 86 } },
    { 1, { 376, 180 }, { 389, 138 }, { 366, 216 }, { 400, 98 } },
    { 18, { 417, 201 }, { 442, 164 }, { 398, 229 }, { 464, 130 } },
    { 4, { 447, 231 }, { 482, 209 }, { 419, 254 }, { 516, 181 } },
    { 13, { 469, 272 }, { 511, 261 }, { 435, 284 }, { 549, 242 } },
    { 6, { 476, 318 }, { 521, 320 }, { 437, 317 }, { 564, 317 } },
    { 10, { 470, 362 }, { 512, 377 }, { 430, 348 }, { 554, 389 } },
    { 15, { 449, 404 }, { 483, 426 }, { 416, 378 }, { 523, 452 } },
    { 2, { 419, 433 }, { 439, 469 }, { 393, 401 }, { 472, 506 } },
    { 17, { 379, 455 }, { 389, 494 }, { 362, 418 }, { 406, 542 } },
    { 3, { 333, 463 }, { 327, 503 }, { 330, 422 }, { 329, 553 } },
    { 19, { 285, 456 }, { 271, 493 }, { 298, 415 }, { 257, 542 } },
    { 7, { 243, 435 }, { 216, 466 }, { 266, 401 }, { 191, 509 } },
    { 16, { 212, 402 }, { 175, 424 }, { 245, 376 }, { 138, 455 } },
    { 8, { 192, 361 }, { 147, 371 }, { 230, 345 }, { 106, 389 } },
    { 11, { 185, 313 }, { 139, 311 }, { 227, 313 }, { 95, 316 } },
    { 14, { 194, 269 }, { 150, 252 }, { 230, 281 }, { 110, 239 } },
    { 9, { 214, 229 }, { 178, 201 }, { 246, 252 }, { 142, 181 } },
    { 12, { 245, 199 }, { 224, 162 }, { 269, 231 }, { 198, 127 } },
    { 5, { 288, 179 }, { 276, 137 }, { 303, 222 }, { 260, 97 } },
};
constexpr TPoint kSingleBullAim { 316, 316 };
constexpr TPoint kBullsEyeAim { 332, 317 };

// Aim points by hit-map field index; (0, 0) where a field has none.
const std::array<TPoint, HitMap::kIndexCount>& AimPoints()
{
    static const auto points = [] {
        std::array<TPoint, HitMap::kIndexCount> table {};
        for (const auto& row : kAimRows) {
            const std::string n = std::to_string(row.segment);
            table[static_cast<std::size_t>(HitMap::IndexOfCode("T" + n))] = row.treble;
            table[static_cast<std::size_t>(HitMap::IndexOfCode("LS" + n))] = row.outerSingle;
            table[static_cast<std::size_t>(HitMap::IndexOfCode("SS" + n))] = row.innerSingle;
            table[static_cast<std::size_t>(HitMap::IndexOfCode("D" + n))] = row.dbl;
        }
        table[static_cast<std::size_t>(HitMap::IndexOfCode("SS25"))] = kSingleBullAim;
        table[static_cast<std::size_t>(HitMap::IndexOfCode("D25"))] = kBullsEyeAim;
        return table;
    }();
    return points;
}

bool ParseScatter(std::string text, double& value)
{
    for (char& c : text) {
        if (c == ',')
            c = '.';
    }
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value) && value >= 0.0;
}

// The polar method; s = 0 is drawn again as well, since it has no logarithm.
template <typename Rng> inline double Gauss(Rng& rng, double mean, double sigma)
{
    double u;
    double v;
    double s;
    do {
        u = 2.0 * rng.Uniform() - 1.0;
        v = 2.0 * rng.Uniform() - 1.0;
        s = u * u + v * v;
    } while (s >= 1.0 || s == 0.0);
    return mean + sigma * u * std::sqrt(-2.0 * std::log(s) / s);
}

// Nearest integer, halves to even (the default rounding mode). On x86 one
// conversion instruction does it; std::lrint is a library call there.
inline int RoundEven(double v)
{
#if defined(__SSE2__)
    return _mm_cvtsd_si32(_mm_set_sd(v));
#else
    return static_cast<int>(std::lrint(v));
#endif
}

// The scattered darts of the program's own generator: standard normal draws
// made ahead in batches, two from every round of the polar method, with 32-bit
// halves of one random word for u and v. Drawing them apart from the darts lets
// the processor work on the next draws while a dart's field is looked up.
class BufferedNormals {
public:
    BufferedNormals(SeededRandom& rng, std::vector<double>& buffer, std::size_t& next)
        : m_rng(rng)
        , m_buffer(buffer)
        , m_next(next)
    {
        if (m_buffer.empty()) {
            m_buffer.resize(kBatch);
            m_next = kBatch;
        }
    }
    double Uniform() { return m_rng.Uniform(); }
    void Pair(double sigma, double& first, double& second)
    {
        if (m_next + 2 > m_buffer.size())
            Refill();
        first = sigma * m_buffer[m_next];
        second = sigma * m_buffer[m_next + 1];
        m_next += 2;
    }

private:
    static constexpr std::size_t kBatch = 512;
    static constexpr double kHalfScale = 0x1.0p-31;

    void Refill()
    {
        double* out = m_buffer.data();
        for (std::size_t i = 0; i < kBatch; i += 2) {
            double u;
            double v;
            double s;
            do {
                const std::uint64_t word = m_rng.Next();
                u = static_cast<double>(static_cast<std::int32_t>(word >> 32)) * kHalfScale;
                v = static_cast<double>(static_cast<std::int32_t>(word & 0xFFFFFFFFu)) * kHalfScale;
                s = u * u + v * v;
            } while (s >= 1.0 || s == 0.0);
            const double f = std::sqrt(-2.0 * std::log(s) / s);
            out[i] = u * f;
            out[i + 1] = v * f;
        }
        m_next = 0;
    }

    SeededRandom& m_rng;
    std::vector<double>& m_buffer;
    std::size_t& m_next;
};

// Any other generator (tests script theirs): every number is drawn when the
// dart needs it, one round of the polar method for each coordinate.
class DirectNormals {
public:
    explicit DirectNormals(RandomSource& rng)
        : m_rng(rng)
    {
    }
    double Uniform() { return m_rng.Uniform(); }
    void Pair(double sigma, double& first, double& second)
    {
        first = Gauss(m_rng, 0.0, sigma);
        second = Gauss(m_rng, 0.0, sigma);
    }

private:
    RandomSource& m_rng;
};

} // namespace

// The first field of the checkout suggestion for every score and number of darts
// left, worked out once per checkout table with the turn list's own lookup.
struct simulateDart::AimTable {
    static constexpr int kMaxScore = 180;
    static constexpr int kNoRoute = -3;
    // [darts left - 1][score]: a field index, kKeptAim, or kNoRoute.
    std::array<std::array<int, kMaxScore + 1>, 3> first {};
    int treble20 = HitMap::IndexOfCode("T20");
    int treble19 = HitMap::IndexOfCode("T19");
    int treble18 = HitMap::IndexOfCode("T18");

    explicit AimTable(const CheckoutTable& table)
    {
        const auto& points = AimPoints();
        ThrowListClass list;
        for (int left = 1; left <= 3; ++left) {
            for (int score = 0; score <= kMaxScore; ++score) {
                list.CurrentThrow().ClearAll();
                for (int i = 1; i <= 3 - left; ++i)
                    list.CurrentThrow().Hit(i).SetHitIndex("0");
                list.SetPoints(score);
                const std::string& code = list.GetCheckOutThrow(table, true, false).Hit(4 - left).HitIndex();
                int aim = kNoRoute;
                if (!code.empty()) {
                    const int index = HitMap::IndexOfCode(code);
                    aim = index >= 0 && points[static_cast<std::size_t>(index)] != TPoint {} ? index : kKeptAim;
                }
                first[static_cast<std::size_t>(left - 1)][static_cast<std::size_t>(score)] = aim;
            }
        }
    }

    int Route(int left, int score) const
    {
        if (score < 0 || score > kMaxScore)
            return kNoRoute;
        return first[static_cast<std::size_t>(left - 1)][static_cast<std::size_t>(score)];
    }
};

simulateDart::simulateDart(std::string Inipath, std::shared_ptr<RandomSource> random)
    : FIniPath(std::move(Inipath))
    , FRandom(random ? std::move(random) : std::make_shared<SeededRandom>())
{
}

simulateDart::~simulateDart() = default;

std::string simulateDart::LastMessage() const
{
    return FLastOutcome == Outcome::NoCalibration ? kMessageNoCalibration : "";
}

double simulateDart::GaussRandom(double mean, double sigma)
{
    return Gauss(*FRandom, mean, sigma);
}

void simulateDart::GetSimulatePoint(TPoint& aim, double abweichung, bool /*bigscreen*/)
{
    aim.x = RoundEven(aim.x + 10.0 * GaussRandom(0.0, abweichung));
    aim.y = RoundEven(aim.y + 10.0 * GaussRandom(0.0, abweichung));
}

TPoint simulateDart::GetBullShotPoint(double dAbweichung)
{
    TPoint point = kBullsEyeAim;
    GetSimulatePoint(point, dAbweichung);
    return point;
}

void simulateDart::GetAimPoint(const std::string& code, TPoint& point)
{
    const int index = HitMap::IndexOfCode(code);
    if (index < 0)
        return;
    const TPoint aim = AimPoints()[static_cast<std::size_t>(index)];
    if (aim != TPoint {})
        point = aim;
}

double simulateDart::ReadAvgDeviation(int average) const
{
    const std::filesystem::path file = std::filesystem::path(FIniPath) / "ki.ini";
    FCalibrationNote.clear();
    std::error_code ec;
    if (FIniPath.empty() || !std::filesystem::is_regular_file(file, ec)) {
        FCalibrationNote = "there is no ki.ini in \"" + FIniPath + "\"";
        return -1.0;
    }
    IniFile ini;
    std::string reason;
    if (!ini.Load(file, &reason)) {
        FCalibrationNote = reason;
        return -1.0;
    }

    std::map<int, double> known;
    int rejected = 0;
    for (const auto& [key, value] : ini.SectionValues("AvgListBig")) {
        int avg = 0;
        double scatter = 0.0;
        const auto parsed = std::from_chars(key.data(), key.data() + key.size(), avg);
        // An average no game can have, or a scatter of nothing or of a dart
        // that never meets the board, would make nonsense of the opponent.
        if (parsed.ec == std::errc() && parsed.ptr == key.data() + key.size() && avg >= 1
            && avg <= kMaxCalibrationAverage && ParseScatter(value, scatter) && scatter > 0.0
            && scatter <= kMaxCalibrationScatter)
            known.emplace(avg, scatter);
        else
            ++rejected;
    }
    if (rejected > 0)
        FCalibrationNote = std::to_string(rejected) + " entries of section AvgListBig in \"" + file.string()
            + "\" are left out: an entry is an average from 1 to " + std::to_string(kMaxCalibrationAverage)
            + " = a scatter above 0 up to " + std::to_string(static_cast<int>(kMaxCalibrationScatter));
    if (known.empty()) {
        if (rejected == 0)
            FCalibrationNote = "\"" + file.string() + "\" holds no calibration (section AvgListBig)";
        return -1.0;
    }
    const auto above = known.lower_bound(average);
    if (above != known.end() && above->first == average)
        return above->second;
    // A gap in the file must not make the computer throw without scatter: take the
    // neighbours' scatter instead.
    if (above == known.begin())
        return above->second;
    const auto below = std::prev(above);
    if (above == known.end())
        return below->second;
    const double t = static_cast<double>(average - below->first) / (above->first - below->first);
    return below->second + t * (above->second - below->second);
}

void simulateDart::RefreshAims()
{
    auto table = FIniPath.empty() ? std::make_shared<const CheckoutTable>()
                                  : CheckoutTable::Cached(std::filesystem::path(FIniPath) / "checkout.ini");
    if (!FAims || table != FTable) {
        FAims = std::make_unique<AimTable>(*table);
        FTable = std::move(table);
    }
}

template <typename Normals> bool simulateDart::PlayGame(Normals& normals, double abweichung, int turnLimit)
{
    const AimTable& aims = *FAims;
    const auto& aimPoints = AimPoints();
    const HitMap& map = HitMap::Shared();
    const std::uint8_t* pixels = map.ScoredPixels().data();
    static const auto values = [] {
        std::array<int, HitMap::kIndexCount> v {};
        for (int i = 0; i < HitMap::kIndexCount; ++i)
            v[static_cast<std::size_t>(i)] = HitMap::ValueOfIndex(i);
        return v;
    }();
    static const auto doubles = [] {
        std::array<bool, HitMap::kIndexCount> d {};
        for (int i = 0; i < HitMap::kIndexCount; ++i)
            d[static_cast<std::size_t>(i)] = HitMap::IsDoubleIndex(i);
        return d;
    }();
    SimulatedGame& game = FGame;
    // The darts go into a buffer that holds the longest game, so writing one
    // never has to grow it.
    if (!FScratch)
        FScratch = std::make_unique<Dart[]>(3 * kMaxTurns);
    Dart* darts = FScratch.get();
    std::size_t count = 0;
    int points = 501;
    int turns = 0;
    int scored = 0;
    int thrown = 0;
    TPoint point; // where the previous dart landed: a field without aim point keeps it

    bool over = false;
    while (!over && turns < turnLimit) {
        int turnValue = 0; // the darts' value, whether the turn still counts or not
        bool counts = true;
        int dartsInTurn = 0;
        while (dartsInTurn < 3 && !over) {
            const int rest = counts ? points - turnValue : points;
            int aim = kNoAim;
            if (rest >= 2) {
                // The checkout suggestion is looked up for what the darts leave,
                // even after a bust.
                const int route = aims.Route(3 - dartsInTurn, points - turnValue);
                if (route != AimTable::kNoRoute) {
                    aim = route;
                } else if (rest > 170) {
                    const double r = 10.0 * normals.Uniform();
                    aim = r > 4.0 ? aims.treble20 : (r <= 1.0 ? aims.treble18 : aims.treble19);
                } else if (rest > 100) {
                    aim = rest % 2 == 0 ? aims.treble20 : aims.treble19;
                }
            }
            if (aim == kNoAim)
                point = TPoint {};
            else if (aim != kKeptAim)
                point = aimPoints[static_cast<std::size_t>(aim)];

            int field = HitMap::kBackground;
            if (point.x != 0 && point.y != 0) {
                double dx;
                double dy;
                normals.Pair(10.0 * abweichung, dx, dy);
                point.x = RoundEven(point.x + dx);
                point.y = RoundEven(point.y + dy);
                if (HitMap::Contains(point.x, point.y))
                    field = pixels[static_cast<std::size_t>(point.y) * HitMap::kWidth
                        + static_cast<std::size_t>(point.x)];
            }
            darts[count++] = { point, aim, field, true };
            ++dartsInTurn;
            ++thrown;

            // The double-out rule, judged after every dart.
            turnValue += values[static_cast<std::size_t>(field)];
            const int left = points - turnValue;
            counts = left >= 2 || (left == 0 && doubles[static_cast<std::size_t>(field)]);
            over = counts && left == 0;
        }
        for (; dartsInTurn < 3; ++dartsInTurn)
            darts[count++] = {};
        if (counts) {
            points -= turnValue;
            scored += turnValue;
        }
        ++turns;
    }
    game.darts.assign(darts, darts + count);
    game.turns = turns;
    game.scored = scored;
    // The same average as every player's: points over the darts thrown (the
    // darts a finish leaves in its turn are not thrown).
    game.average = AverageOf(scored, thrown);
    return over || turnLimit >= kMaxTurns;
}

const simulateDart::SimulatedGame& simulateDart::SimulateGame(double abweichung)
{
    // Looking at the file costs more than a game; once loaded, the table is checked
    // again by the next search or mean.
    if (!FAims)
        RefreshAims();
    if (auto* fast = dynamic_cast<SeededRandom*>(FRandom.get())) {
        BufferedNormals normals(*fast, FNormals, FNormalNext);
        PlayGame(normals, abweichung, kMaxTurns);
    } else {
        DirectNormals normals(*FRandom);
        PlayGame(normals, abweichung, kMaxTurns);
    }
    return FGame;
}

double simulateDart::MeanAverage(double abweichung, int games)
{
    if (games <= 0)
        return 0.0;
    RefreshAims();
    double sum = 0.0;
    auto play = [&](auto& normals) {
        for (int i = 0; i < games; ++i) {
            PlayGame(normals, abweichung, kMaxTurns);
            sum += FGame.average;
        }
    };
    if (auto* fast = dynamic_cast<SeededRandom*>(FRandom.get())) {
        BufferedNormals normals(*fast, FNormals, FNormalNext);
        play(normals);
    } else {
        DirectNormals normals(*FRandom);
        play(normals);
    }
    return sum / games;
}

double simulateDart::AverageOf(int scored, int thrown)
{
    return scored <= 0 || thrown <= 0 ? 0.0 : static_cast<double>(scored) / thrown * 3.0;
}

template <typename Normals>
bool simulateDart::Search(Normals& normals, double scatter, bool exakt, double low, double high, double& used)
{
    // In exact mode a game that needs more turns than this cannot reach the
    // lowest average of the band, even when it finishes with the first dart of
    // its next turn: it is given up there, as the full game would have been
    // rejected.
    int turnLimit = kMaxTurns;
    if (exakt && low > 0.0) {
        turnLimit = 1;
        while (turnLimit < kMaxTurns && AverageOf(501, 3 * turnLimit + 1) >= low)
            ++turnLimit;
    }
    const double start = scatter;
    int failures = 0;
    int step = 0;
    for (;;) {
        const bool played = PlayGame(normals, scatter, turnLimit);
        ++FGamesTried;
        if (!exakt || (played && FGame.average >= low && FGame.average <= high)) {
            used = scatter;
            return true;
        }
        if (++failures > kFailuresPerStep) {
            failures = 0;
            ++step;
            // Counted in steps so that rounding cannot add or drop a step on the way.
            scatter = start + kScatterStep * step;
            if (scatter >= kMaxScatter - 1e-9)
                return false;
        }
    }
}

std::string simulateDart::GetHitList(
    int AvgTotal, int /*AvgDouble*/, int avgupmax, int avgdownmax, bool exaktAVG, double& dAbweichung)
{
    FGamesTried = 0;
    FLastAverage = 0.0;
    if (AvgTotal == 0) {
        FLastOutcome = Outcome::NoAverage;
        return {};
    }
    double scatter = dAbweichung;
    if (scatter == 0.0) {
        if (exaktAVG)
            scatter = AvgTotal <= 50 ? kExactStartScatterLowAverage : kExactStartScatter;
        else
            scatter = ReadAvgDeviation(AvgTotal);
    }
    if (scatter == -1.0) {
        FLastOutcome = Outcome::NoCalibration;
        return {};
    }

    RefreshAims();
    const double low = static_cast<double>(AvgTotal) - avgdownmax;
    const double high = static_cast<double>(AvgTotal) + avgupmax;
    double used = scatter;
    bool accepted;
    if (auto* fast = dynamic_cast<SeededRandom*>(FRandom.get())) {
        BufferedNormals normals(*fast, FNormals, FNormalNext);
        accepted = Search(normals, scatter, exaktAVG, low, high, used);
    } else {
        DirectNormals normals(*FRandom);
        accepted = Search(normals, scatter, exaktAVG, low, high, used);
    }
    if (!accepted) {
        FLastOutcome = Outcome::SearchFailed;
        return {};
    }
    FLastOutcome = Outcome::Accepted;
    dAbweichung = used;
    return ReplayGame(FGame, &FLastAverage);
}

std::string simulateDart::ReplayGame(const SimulatedGame& game, double* average)
{
    practice_FifeO1DOut engine;
    auto player = std::make_unique<Playerclass>("The Machine");
    player->SetNickName("The Machine");
    engine.PlayerList().Add(std::move(player));
    engine.InitGame();
    engine.StartNewGame();

    for (std::size_t first = 0; first + 3 <= game.darts.size(); first += 3) {
        for (int slot = 1; slot <= 3; ++slot) {
            const Dart& dart = game.darts[first + static_cast<std::size_t>(slot - 1)];
            if (!dart.thrown)
                break;
            if (dart.aim >= 0) {
                const TPoint aimPoint = AimPoints()[static_cast<std::size_t>(dart.aim)];
                Hitclass& slotDart = engine.CurrentPlayerObject().MyThrowList().CurrentThrow().Hit(slot);
                slotDart.SetAimIndex(HitMap::CodeOfIndex(dart.aim));
                slotDart.SetXAim(aimPoint.x);
                slotDart.SetYAim(aimPoint.y);
            }
            engine.AddPoint(HitMap::Shared().CalcHit(dart.point.x, dart.point.y), dart.point.x, dart.point.y);
        }
        engine.CheckinThrow();
    }

    const ThrowListClass& turns = engine.PlayerList().Get(0).MyThrowList();
    if (average)
        *average = turns.Average();
    std::string text;
    for (int t = 0; t < turns.Count(); ++t) {
        for (int i = 1; i <= 3; ++i) {
            const Hitclass& dart = turns.Get(t).Hit(i);
            if (!text.empty())
                text += ',';
            text += std::to_string(dart.XHit()) + '=' + std::to_string(dart.YHit());
        }
    }
    return text;
}

} // namespace ochebox
