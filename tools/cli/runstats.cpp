#include "clicommands.h"
#include "clidata.h"
#include "clidatabase.h"

#include "persistence/abfrageanzahl.h"
#include "rules/fieldcode.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <iostream>

namespace ochebox::cli {

namespace {

// Without --from and --to the period is all time.
constexpr double kAllTimeStart = -1.0e9;
constexpr double kAllTimeEnd = 1.0e9;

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
    if (!options.Has("data-dir") || !options.Has("player")) {
        std::cerr << "ochebox-cli stats: --data-dir and --player are required\n";
        return 2;
    }
    // --type: a game-type constant, or an index of the statistics screen's
    // selector (0, the default, is every game type).
    std::string type = options.Get("type", "0");
    int index = 0;
    if (ParseInteger(type, index) && !abfrageAnzahl::GetGameconst(index, type)) {
        std::cerr << "ochebox-cli stats: --type " << options.Get("type") << " is no selector index (0 to 34)\n";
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

    auto database = CliDatabase::Open(WithSeparator(options.Get("data-dir")), false);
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
    out["mpr"] = q.GetMPR();
    out["bestThrow"] = q.GetBestThrowValue();
    out["bestCheckout"] = q.GetBestCheckoutValue();
    out["bestGameScore"] = q.GetBestGamescore();
    out["highscore"] = q.GetHighscore();
    out["bestRound"] = q.GetBestRound();
    out["bestDartcount"] = q.GetBestDartcount();
    out["hits"] = q.HitCountOverall();
    out["doubleThrows"] = doubleThrows;
    out["doubleHits"] = doubleHits;
    out["band100"] = q.GetCountThrowBetterthen(100, 140);
    out["band140"] = q.GetCountThrowBetterthen(140, 160);
    out["band160"] = q.GetCountThrowBetterthen(160, 181);
    if (ParseDayNumber(last, lastValue))
        out["lastGame"] = lastValue;
    else
        out["lastGame"] = nullptr;
    std::cout << out.dump() << "\n";
    return 0;
}

} // namespace ochebox::cli
