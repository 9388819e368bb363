#pragma once

#include "rules/playerdirectory.h"

#include <optional>
#include <string>
#include <vector>

namespace ochebox {

// The period and game type of an overview figure: one player, the game-type
// constant of the selected game, from (exclusive) to (inclusive) as day numbers.
struct FigureQuery {
    std::string playerId;
    std::string gameType;
    double from = 0.0;
    double to = 0.0;
};

// The stored players and the figures the player overview shows: the database
// in the program, a fake in tests. Every operation reports a failure of the
// store by throwing std::exception; the screens show its message.
class PlayerDatabase : public PlayerDirectory {
public:
    // All player ids in the order the store returns them.
    virtual std::vector<std::string> GetPlayers() = 0;
    // Stores a new player and returns its id.
    virtual std::string NewPlayer(const std::string& sVorname, const std::string& sNachname,
        const std::string& sNickname, bool isRemote, const std::string& IP, const std::string& Port)
        = 0;
    virtual void EditPlayer(
        const std::string& sGuid, const std::string& sName, const std::string& sVorname, const std::string& sNick)
        = 0;
    virtual void DeletePlayer(const std::string& sGuid) = 0;

    // The dates (day numbers) of the player's games of the type in the period, oldest first.
    virtual std::vector<double> GetLastGameDates(const FigureQuery& q) = 0;
    virtual int AnzahlSpiele(const FigureQuery& q) = 0;
    // Games won; weighted (gewichtet) counts each win by the number of opponents.
    virtual double AnzahlSpieleGewonnen(const FigureQuery& q, bool gewichtet) = 0;
    virtual int GetBestThrow(const FigureQuery& q) = 0;
    // The average per turn (three darts).
    virtual double GetMittelwert(const FigureQuery& q) = 0;
    // Points per dart.
    virtual double GetPPD(const FigureQuery& q) = 0;
    virtual int GetBestCheckout(const FigureQuery& q) = 0;
    // Darts at a double (aim darts included) and hits.
    struct Doublerate {
        int throws = 0;
        int hits = 0;
    };
    virtual Doublerate GetDoublerate(const FigureQuery& q) = 0;
    // The figures of the countdown overview's row, as the operations above give
    // them; a store may read them in one go.
    struct OutFigures {
        int games = 0;
        double won = 0.0;
        double weighted = 0.0;
        int bestThrow = 0;
        double average = 0.0;
        double ppd = 0.0;
        int bestCheckout = 0;
        Doublerate rate;
    };
    virtual OutFigures GetOutFigures(const FigureQuery& q)
    {
        return { AnzahlSpiele(q), AnzahlSpieleGewonnen(q, false), AnzahlSpieleGewonnen(q, true), GetBestThrow(q),
            GetMittelwert(q), GetPPD(q), GetBestCheckout(q), GetDoublerate(q) };
    }
    virtual double GetHighscore(const FigureQuery& q) = 0;
    virtual int GetBestGamescore(const FigureQuery& q) = 0;
    virtual double GetMPR(const FigureQuery& q) = 0;
    virtual int ThrowcountOverall(const FigureQuery& q) = 0;
    virtual int HitCountOverall(const FigureQuery& q) = 0;
};

} // namespace ochebox
