/*
 * Declares the PlayerDatabase implementation that keeps players and their statistics in a
 * Database. Player lookups and edits come first, then figures that each take one FigureQuery. The
 * store holds nothing but a reference to the Database, so every call works on that one object and
 * the caller must keep it alive for as long as the store is used.
 */
#pragma once

#include "shell/playerdatabase.h"

namespace ochebox {

class Database;

// The stored players and the overview figures, read from and written to the
// database through Einfuegen and abfrageAnzahl.
class DatabasePlayerStore : public PlayerDatabase {
public:
    // db must outlive the store.
    explicit DatabasePlayerStore(Database& db)
        : FDb(db)
    {
    }

    std::optional<PlayerNames> FindPlayerNames(const std::string& id) const override;
    std::vector<std::string> GetPlayers() override;
    std::string NewPlayer(const std::string& sVorname, const std::string& sNachname, const std::string& sNickname,
        bool isRemote, const std::string& IP, const std::string& Port) override;
    void EditPlayer(const std::string& sGuid, const std::string& sName, const std::string& sVorname,
        const std::string& sNick) override;
    void DeletePlayer(const std::string& sGuid) override;
    std::vector<double> GetLastGameDates(const FigureQuery& q) override;
    int AnzahlSpiele(const FigureQuery& q) override;
    double AnzahlSpieleGewonnen(const FigureQuery& q, bool gewichtet) override;
    int GetBestThrow(const FigureQuery& q) override;
    double GetMittelwert(const FigureQuery& q) override;
    double GetPPD(const FigureQuery& q) override;
    int GetBestCheckout(const FigureQuery& q) override;
    Doublerate GetDoublerate(const FigureQuery& q) override;
    OutFigures GetOutFigures(const FigureQuery& q) override;
    double GetHighscore(const FigureQuery& q) override;
    int GetBestGamescore(const FigureQuery& q) override;
    double GetMPR(const FigureQuery& q) override;
    int ThrowcountOverall(const FigureQuery& q) override;
    int HitCountOverall(const FigureQuery& q) override;

private:
    // A reference member: the store can never be pointed at another database, and the language
    // deletes its copy assignment. A copy made by copy construction works on the same Database.
    Database& FDb;
};

} // namespace ochebox
