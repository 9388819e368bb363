/*
 * Answers the player database's questions from a Database. Player methods pass straight through to
 * abfrageAnzahl and Einfuegen. Each figure builds a fresh abfrageAnzahl, narrowed by Filter to the
 * query's player, game type and period, then reads one figure from it. Nothing is cached, so each
 * call queries again.
 */
#include "shell/databaseplayerstore.h"

#include "persistence/abfrageanzahl.h"
#include "persistence/einfuegen.h"
#include "support/commatext.h"

#include <cstdlib>

namespace ochebox {

namespace {

// Returns a query set up for one player, game type and period, ready for a single figure.
abfrageAnzahl Filter(Database& db, const FigureQuery& q)
{
    abfrageAnzahl query(db);
    query.SetPlayerID(q.playerId);
    query.SetGameTyp(q.gameType);
    query.SetPeriod(q.from, q.to);
    return query;
}

} // namespace

std::optional<PlayerNames> DatabasePlayerStore::FindPlayerNames(const std::string& id) const
{
    std::string vname, nname, nickname;
    // False from the lookup means no player with this id, and gives nullopt.
    if (!abfrageAnzahl::GetPlayerName(FDb, id, vname, nname, nickname))
        return std::nullopt;
    // The names are listed as first name, nickname, last name, unlike the order in which the
    // lookup fills them.
    return PlayerNames { vname, nickname, nname };
}

std::vector<std::string> DatabasePlayerStore::GetPlayers()
{
    // The players arrive as one comma-separated text and are split into a list.
    return SplitCommaText(abfrageAnzahl::GetPlayers(FDb));
}

std::string DatabasePlayerStore::NewPlayer(const std::string& sVorname, const std::string& sNachname,
    const std::string& sNickname, bool isRemote, const std::string& IP, const std::string& Port)
{
    return Einfuegen::NewPlayer(FDb, sVorname, sNachname, sNickname, isRemote, IP, Port);
}

void DatabasePlayerStore::EditPlayer(
    const std::string& sGuid, const std::string& sName, const std::string& sVorname, const std::string& sNick)
{
    Einfuegen::EditPlayer(FDb, sGuid, sName, sVorname, sNick);
}

void DatabasePlayerStore::DeletePlayer(const std::string& sGuid)
{
    Einfuegen::DeletePlayer(FDb, sGuid);
}

std::vector<double> DatabasePlayerStore::GetLastGameDates(const FigureQuery& q)
{
    std::vector<double> dates;
    for (const auto& item : SplitCommaText(Filter(FDb, q).GetLastGameDates())) {
        char* end = nullptr;
        // Each item is read as a number, and an item with no number at its start is skipped:
        // "45000.5,x" gives one date. "12abc" still gives 12.
        const double value = std::strtod(item.c_str(), &end);
        if (end != item.c_str())
            dates.push_back(value);
    }
    return dates;
}

int DatabasePlayerStore::AnzahlSpiele(const FigureQuery& q)
{
    return Filter(FDb, q).AnzahlSpiele();
}

double DatabasePlayerStore::AnzahlSpieleGewonnen(const FigureQuery& q, bool gewichtet)
{
    return Filter(FDb, q).AnzahlSpieleGewonnen(gewichtet);
}

int DatabasePlayerStore::GetBestThrow(const FigureQuery& q)
{
    return Filter(FDb, q).GetBestThrowValue();
}

double DatabasePlayerStore::GetMittelwert(const FigureQuery& q)
{
    // GetMittelwert fills both the average and the points per dart; this method keeps the average
    // and GetPPD keeps the other, each running its own query.
    double avg = 0.0, ppd = 0.0;
    Filter(FDb, q).GetMittelwert(avg, ppd);
    return avg;
}

double DatabasePlayerStore::GetPPD(const FigureQuery& q)
{
    double avg = 0.0, ppd = 0.0;
    Filter(FDb, q).GetMittelwert(avg, ppd);
    return ppd;
}

int DatabasePlayerStore::GetBestCheckout(const FigureQuery& q)
{
    return Filter(FDb, q).GetBestCheckoutValue();
}

PlayerDatabase::Doublerate DatabasePlayerStore::GetDoublerate(const FigureQuery& q)
{
    Doublerate rate;
    Filter(FDb, q).GetDoublerate(rate.throws, rate.hits, true);
    return rate;
}

PlayerDatabase::OutFigures DatabasePlayerStore::GetOutFigures(const FigureQuery& q)
{
    const OverviewFigures f = Filter(FDb, q).GetOverviewFigures();
    // The win counts become doubles, and the double darts and hits become the Doublerate pair.
    return { f.games, static_cast<double>(f.won), static_cast<double>(f.weightedWins), f.bestTurn, f.average, f.ppd,
        f.bestCheckout, { f.doubleDarts, f.doubleHits } };
}

double DatabasePlayerStore::GetHighscore(const FigureQuery& q)
{
    return Filter(FDb, q).GetHighscore();
}

int DatabasePlayerStore::GetBestGamescore(const FigureQuery& q)
{
    return Filter(FDb, q).GetBestGamescore();
}

double DatabasePlayerStore::GetMPR(const FigureQuery& q)
{
    return Filter(FDb, q).GetMPR();
}

int DatabasePlayerStore::ThrowcountOverall(const FigureQuery& q)
{
    return Filter(FDb, q).ThrowcountOverall();
}

int DatabasePlayerStore::HitCountOverall(const FigureQuery& q)
{
    return Filter(FDb, q).HitCountOverall();
}

} // namespace ochebox
