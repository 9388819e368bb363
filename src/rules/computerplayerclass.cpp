/*
 * Implements the computer opponent. prepareGame either reads the human's best recorded game
 * through the best-game source or simulates a game with simulateDart. FillNextthrowList then turns
 * the comma-separated "x=y" text into a list of prepared turns. During play, GetNextCompThrow
 * picks the prepared turn by how many turns the player has already thrown, and GetThrow hands out
 * single landing points from it. Refresh repeats the preparation with the stored settings and
 * carries the scatter value through.
 */
#include "rules/computerplayerclass.h"

#include "rules/bestgamesource.h"
#include "rules/seededrandom.h"
#include "rules/simulatedart.h"
#include "support/daynumber.h"

#include <charconv>

namespace ochebox {

namespace {

// The game types searched in best-game mode. The first entry is kept when no type has a won game.
constexpr const char* kGameTypes[] = { "const501dout", "constpractice_501dout", "constpractice_computerBEST" };

// "x=y" with decimal integers; anything else is no position.
TPoint ParseItem(std::string_view item)
{
    const auto trim = [](std::string_view s) {
        while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
            s.remove_prefix(1);
        while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
            s.remove_suffix(1);
        return s;
    };
    const auto eq = item.find('=');
    if (eq == std::string_view::npos)
        return {};
    const std::string_view xs = trim(item.substr(0, eq));
    const std::string_view ys = trim(item.substr(eq + 1));
    TPoint point;
    // from_chars must consume the whole trimmed text. "12=34" gives (12, 34), while "12=3x",
    // "+1=2" or "12" give the default point.
    const auto rx = std::from_chars(xs.data(), xs.data() + xs.size(), point.x);
    const auto ry = std::from_chars(ys.data(), ys.data() + ys.size(), point.y);
    if (rx.ec != std::errc() || rx.ptr != xs.data() + xs.size() || ry.ec != std::errc()
        || ry.ptr != ys.data() + ys.size())
        return {};
    return point;
}

} // namespace

ComputerPlayerClass::ComputerPlayerClass(std::string AppdataPath, std::string sID, std::shared_ptr<RandomSource> random)
    : Playerclass(std::move(sID))
    , FAppDataPath(std::move(AppdataPath))
    , FRandom(random ? std::move(random) : std::make_shared<SeededRandom>())
    , FClock(&NowDayNumber)
{
    SetNickName("The Machine");
}

ComputerPlayerClass::~ComputerPlayerClass() = default;

void ComputerPlayerClass::Refresh()
{
    // Hands a copy of FAbweichung in as the starting scatter and stores back the scatter the
    // simulation actually used.
    double scatter = FAbweichung;
    prepareGame(FAppDataPath, FVSID, FVSAVG, FVSAVGUPMax, FVSAVGDownMax, FAvgExakt, scatter);
    FAbweichung = scatter;
}

bool ComputerPlayerClass::prepareGame(const std::string& iniPath, const std::string& svsID, int dvsAVG, int dmaxUpAVG,
    int dmaxDownAVG, bool avgexakt, double& dAbw)
{
    FVSID = svsID;
    FVSAVG = dvsAVG;
    FVSAVGUPMax = dmaxUpAVG;
    FVSAVGDownMax = dmaxDownAVG;
    FAvgExakt = avgexakt;
    FLastMessage.clear();

    std::string text;
    // Best-game mode wins over the other flags. With no mode set, text stays empty, the list is
    // cleared and the result is false.
    if (FCompTopGame) {
        text = ReadBestGame();
    } else if (FCompAVGGame || FCompSoloGame) {
        // The wait window is hidden again on both the normal path and an exception, and the
        // exception is then rethrown.
        if (FWaitWindow)
            FWaitWindow(true, kWaitCaption, kWaitInfo);
        simulateDart simulation(iniPath, FRandom);
        try {
            text = simulation.GetHitList(FVSAVG, FVSAVG, FVSAVGUPMax, FVSAVGDownMax, avgexakt, dAbw);
        } catch (...) {
            if (FWaitWindow)
                FWaitWindow(false, {}, {});
            throw;
        }
        if (FWaitWindow)
            FWaitWindow(false, {}, {});
        FLastMessage = simulation.LastMessage();
    }
    FillNextthrowList(text);
    // Any non-empty text yields at least one turn, even when no item parses, so the result is
    // false only for empty text.
    return FNextthrowList.Count() > 0;
}

std::string ComputerPlayerClass::ReadBestGame() const
{
    if (!FBestGameSource)
        return {};
    const double now = FClock();
    // The game type with the fewest turns wins; a count of 0 means the type has no
    // won game at all, so any type with a game beats it.
    std::string bestType = kGameTypes[0];
    int bestCount = FBestGameSource->GetBestRound(bestType, FVSID, FStartDate, now);
    for (std::size_t i = 1; i < std::size(kGameTypes); ++i) {
        const int count = FBestGameSource->GetBestRound(kGameTypes[i], FVSID, FStartDate, now);
        // Counts 0, 18, 15 pick the third type (15). Counts 20, 0, 25 keep the first. On a tie the
        // earlier type stays.
        if (count > 0 && (bestCount <= 0 || count < bestCount)) {
            bestCount = count;
            bestType = kGameTypes[i];
        }
    }
    return FBestGameSource->GetBestDartcountThrowList(bestType, FVSID, FStartDate, now);
}

void ComputerPlayerClass::FillNextthrowList(const std::string& text)
{
    FNextthrowList.Clear();
    std::vector<TPoint> points;
    std::size_t start = 0;
    // Every comma starts a new item, so "1=2,,3=4" gives three points with the middle one default,
    // and a trailing comma adds a final default point.
    while (start <= text.size() && !text.empty()) {
        const auto comma = text.find(',', start);
        const auto end = comma == std::string::npos ? text.size() : comma;
        points.push_back(ParseItem(std::string_view(text).substr(start, end - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    // Three items make a turn; a short last group is a turn whose missing darts
    // have no position.
    for (std::size_t first = 0; first < points.size(); first += 3) {
        Throwclass turn;
        for (int i = 1; i <= 3; ++i) {
            const std::size_t k = first + static_cast<std::size_t>(i - 1);
            // With 7 points the turns hold 3, 3 and 1 darts; darts 2 and 3 of the last turn keep
            // the default position.
            if (k < points.size()) {
                turn.Hit(i).SetXHit(points[k].x);
                turn.Hit(i).SetYHit(points[k].y);
            }
        }
        FNextthrowList.Add(turn);
    }
}

const Throwclass* ComputerPlayerClass::GetNextCompThrow() const
{
    // The nth turn the computer throws reads prepared turn n; once its own list is as long as the
    // prepared one, the result is null.
    const int index = MyThrowList().Count();
    return index < FNextthrowList.Count() ? &FNextthrowList.Get(index) : nullptr;
}

TPoint ComputerPlayerClass::GetThrow(int iHit, int& waitSeconds) const
{
    // waitSeconds is set even when there is no dart to return.
    waitSeconds = FTimespan;
    const Throwclass* turn = GetNextCompThrow();
    if (!turn || iHit < 1 || iHit > 3)
        return {};
    return { turn->Hit(iHit).XHit(), turn->Hit(iHit).YHit() };
}

TPoint ComputerPlayerClass::GetBullShot()
{
    // A new simulation is built from the stored data folder for every bull shot.
    simulateDart simulation(FAppDataPath, FRandom);
    return simulation.GetBullShotPoint(FAbweichung);
}

} // namespace ochebox
