/*
 * Prints a player's statistics as one JSON object, for one game type or for all of them, over an
 * optional range of day numbers. After the options are checked, the database is opened (a local
 * file read-only, or a club server). The query q is then set to the player, type and period, and
 * its getters give the figures. With no type, a second query t walks the player's played game
 * types and merges the per-type figures into q's values. Average, ppd and mpr are recomputed from
 * the sums alone.
 */
#include "clicommands.h"
#include "clidata.h"
#include "clidatabase.h"

#include "persistence/abfrageanzahl.h"
#include "rules/countdownfigures.h"
#include "rules/fieldcode.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <iostream>

namespace ochebox::cli {

namespace {

// Without --from and --to the period is all time.
constexpr double kAllTimeStart = -1.0e9;
constexpr double kAllTimeEnd = 1.0e9;

// Accepts only a whole string that from_chars reads as a finite double, such as "45000.5". An
// empty string, trailing text, "inf" or "nan" is refused.
bool ParseDayNumber(const std::string& text, double& value)
{
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(begin, end, value);
    return !text.empty() && result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

} // namespace

int RunStats(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!ParseOptions(argc, argv, 2, {}, options, error)) {
        std::cerr << "ochebox-cli stats: " << error << "\n";
        return 2;
    }
    if (!options.positional.empty()) {
        std::cerr << "ochebox-cli stats: unexpected argument \"" << options.positional.front() << "\"\n";
        return 2;
    }
    std::string server;
    if (!CliDatabase::ServerOption(options.named, server, error)) {
        std::cerr << "ochebox-cli stats: " << error << "\n";
        return 2;
    }
    if ((!options.Has("data-dir") && server.empty()) || !options.Has("player")) {
        std::cerr << "ochebox-cli stats: --data-dir (or --database) and --player are required\n";
        return 2;
    }
    // --type: a game-type constant ("allcricket" the four cricket games
    // together), or an index of the statistics screen's selector (0, the
    // default, is every game type).
    std::string type = options.Get("type", "0");
    int index = 0;
    // A number is replaced by its selector's game-type constant, while other text is taken as a
    // constant as it stands. An empty constant makes q ignore the game type and switches on the
    // per-type merge below.
    if (ParseInteger(type, index) && !abfrageAnzahl::GetGameconst(index, type)) {
        std::cerr << "ochebox-cli stats: --type " << options.Get("type") << " is no selector index (0 to "
                  << abfrageAnzahl::LastSelectorIndex << ")\n";
        return 2;
    }
    double from = kAllTimeStart;
    double to = kAllTimeEnd;
    if (options.Has("from") && !ParseDayNumber(options.Get("from"), from)) {
        std::cerr << "ochebox-cli stats: --from needs a day number\n";
        return 2;
    }
    if (options.Has("to") && !ParseDayNumber(options.Get("to"), to)) {
        std::cerr << "ochebox-cli stats: --to needs a day number\n";
        return 2;
    }

    // Reading statistics never writes the file (an older one is read through an
    // upgraded copy in memory). With --database the club server is read instead.
    auto database = server.empty() ? CliDatabase::OpenReadOnly(WithSeparator(options.Get("data-dir")))
                                   : CliDatabase::OpenServer(server);
    const auto player = database->FindPlayer(options.Get("player"));
    if (!player) {
        std::cerr << "ochebox-cli stats: no stored player has the nickname \"" << options.Get("player") << "\"\n";
        return 2;
    }

    abfrageAnzahl q(database->Db());
    q.SetPlayerID(*player);
    q.SetGameTyp(type);
    q.SetIgnoreGameTyp(type.empty());
    q.SetPeriod(from, to);

    double average = 0.0, ppd = 0.0;
    q.GetMittelwert(average, ppd);
    double mpr = q.GetMPR();
    int bestThrow = q.GetBestThrowValue();
    int bestCheckout = q.GetBestCheckoutValue();
    int bestGameScore = q.GetBestGamescore();
    int bestRound = q.GetBestRound();
    int bestDartcount = q.GetBestDartcount();
    int turns = q.GetTurnCount();
    // Per the band comment below, the bounds 100-140, 140-160 and 160-181 count turns scoring
    // 100-139, 140-159 and 160-180. So each lower bound is included and each upper bound is not.
    std::array<int, 3> bands = { q.GetCountThrowBetterthen(100, 140), q.GetCountThrowBetterthen(140, 160),
        q.GetCountThrowBetterthen(160, 181) };
    if (type.empty()) {
        // Over every game type: the figures that are kept per type are taken
        // type by type and put together (points and marks over all darts, the
        // best of each best, the fewest turns of a won game).
        double points = 0.0, marks = 0.0;
        int darts = 0;
        abfrageAnzahl t(database->Db());
        t.SetPlayerID(*player);
        t.SetPeriod(from, to);
        for (const auto& constant : abfrageAnzahl::GetPlayedGameTypes(database->Db(), *player)) {
            t.SetGameTyp(constant);
            const int typeDarts = t.GetThrowCountOverall();
            double typeAverage = 0.0, typePpd = 0.0;
            t.GetMittelwert(typeAverage, typePpd);
            // Points and marks are weighted by each type's darts, so the merged figures are
            // averages over all darts. For example, 300 darts at 20 ppd and 100 darts at 40 ppd
            // give 10000 points over 400 darts, which is 25 ppd and an average of 75.
            points += typePpd * typeDarts;
            // MPR counts marks per three darts, so marks are MPR times darts divided by three. The
            // inverse is applied after the loop.
            marks += t.GetMPR() * typeDarts / 3.0;
            darts += typeDarts;
            bestThrow = std::max(bestThrow, t.GetBestThrowValue());
            bestCheckout = std::max(bestCheckout, t.GetBestCheckoutValue());
            bestGameScore = std::max(bestGameScore, t.GetBestGamescore());
            turns += t.GetTurnCount();
            bands[0] += t.GetCountThrowBetterthen(100, 140);
            bands[1] += t.GetCountThrowBetterthen(140, 160);
            bands[2] += t.GetCountThrowBetterthen(160, 181);
            const int round = t.GetBestRound();
            // The best round is the fewest turns, so a smaller positive round wins, and 0 means
            // none yet. bestDartcount is taken from the same type as the round it goes with.
            if (round > 0 && (bestRound == 0 || round < bestRound)) {
                bestRound = round;
                bestDartcount = t.GetBestDartcount();
            }
        }
        // With no darts in the period, all three averages are 0 instead of a division by zero.
        average = darts > 0 ? points / darts * 3.0 : 0.0;
        ppd = darts > 0 ? points / darts : 0.0;
        mpr = darts > 0 ? marks / darts * 3.0 : 0.0;
    }
    int doubleThrows = 0, doubleHits = 0;
    q.GetDoublerate(doubleThrows, doubleHits, true);
    const std::string last = q.GetLastGameDateTime();
    double lastValue = 0.0;

    nlohmann::ordered_json out;
    out["games"] = q.AnzahlSpiele();
    out["won"] = q.AnzahlSpieleGewonnen(false);
    out["wonWeighted"] = q.AnzahlSpieleGewonnen(true);
    out["darts"] = q.ThrowcountOverall();
    out["average"] = average;
    out["ppd"] = ppd;
    out["mpr"] = mpr;
    out["bestThrow"] = bestThrow;
    out["bestCheckout"] = bestCheckout;
    out["bestGameScore"] = bestGameScore;
    out["highscore"] = q.GetHighscore();
    out["bestRound"] = bestRound;
    out["bestDartcount"] = bestDartcount;
    out["hits"] = q.HitCountOverall();
    out["doubleThrows"] = doubleThrows;
    out["doubleHits"] = doubleHits;
    // The bands of the statistics screen: turns that scored 100-139, 140-159
    // and 160-180 (a bust scores nothing), out of "turns".
    out["turns"] = turns;
    out["band100"] = bands[0];
    out["band140"] = bands[1];
    out["band160"] = bands[2];
    // The countdown figures (over every countdown type when no type is given).
    const CountdownFigures figures = q.GetCountdownFigures();
    out["first9"] = figures.First9Average();
    out["n100"] = figures.n100;
    out["n140"] = figures.n140;
    out["n180"] = figures.n180;
    out["dartsPerLeg"] = figures.DartsPerLeg();
    nlohmann::ordered_json doubles = nlohmann::ordered_json::object();
    for (const auto& [code, d] : figures.DoublesInOrder())
        doubles[code] = { { "darts", d.darts }, { "hits", d.hits } };
    out["doubles"] = doubles;
    // GetLastGameDateTime returns text, and lastGame is null whenever that text does not read as a
    // day number.
    if (ParseDayNumber(last, lastValue))
        out["lastGame"] = lastValue;
    else
        out["lastGame"] = nullptr;
    std::cout << out.dump() << "\n";
    return 0;
}

} // namespace ochebox::cli
