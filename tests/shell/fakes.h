#pragma once
// Test doubles of the shell's seams: dialogs, the player store, game screens.

#include "rules/basegameclass.h"
#include "shell/computeropponentfactory.h"
#include "shell/gamescreenfactory.h"
#include "shell/playerdatabase.h"
#include "widgets/dialogservice.h"

#include <QDialog>
#include <QStringList>

#include <deque>
#include <functional>
#include <map>
#include <stdexcept>

namespace ochebox::test {

// Records every message and answers questions from a queue (Yes when empty).
class FakeDialogs : public DialogService {
public:
    QStringList messages;
    // Popped from the front, one per yes/no, yes/no/cancel or OK/cancel question; OK-only messages
    // take none and return mrOk.
    std::deque<int> answers;
    // Called with each dialog passed to ExecDialog; by default it rejects the dialog and returns
    // Rejected without running it.
    std::function<int(QDialog&)> onDialog = [](QDialog& d) {
        d.reject();
        return int(QDialog::Rejected);
    };
    // Object names of the dialogs passed to ExecDialog, in order.
    QStringList dialogsShown;
    // What ChooseOpenFile returns; empty unless a test sets it.
    QString chosenFile;
    QStringList opened;

    void SetTranslation(const Translate*) override { }
    void ShowMessage(const QString& text) override { messages << text; }
    // With the queue empty every question is answered Yes.
    int Answer(const QString& message)
    {
        messages << message;
        if (answers.empty())
            return mrYes;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    int ShowYesNoMsgDlg(const QString&, const QString& m, TMsgDlgType) override { return Answer(m); }
    int ShowYesNoCancelDlg(const QString&, const QString& m, TMsgDlgType) override { return Answer(m); }
    int ShowOKCancelMsgDlg(const QString&, const QString& m, TMsgDlgType) override { return Answer(m); }
    int ShowOKMsgDlg(const QString&, const QString& m, TMsgDlgType) override
    {
        messages << m;
        return mrOk;
    }
    int ExecDialog(QDialog& dialog) override
    {
        dialogsShown << dialog.objectName();
        return onDialog(dialog);
    }
    QString ChooseOpenFile(QWidget*, const QString&, const QString&) override { return chosenFile; }
    bool openSucceeds = true; // false: no program can open what OpenUrl is given
    bool OpenUrl(const QString& url) override
    {
        opened << url;
        return openSucceeds;
    }
};

// Players in memory with figures set per player (the same for every game type).
class FakePlayerDatabase : public PlayerDatabase {
public:
    // Figures one player reports for every query; only the average can differ per game type.
    struct Player {
        PlayerNames names;
        int games = 0;
        double won = 0;
        double weighted = 0;
        int bestThrow = 0;
        double average = 0;
        double ppd = 0;
        int bestCheckout = 0;
        Doublerate rate;
        double highscore = 0;
        int bestGamescore = 0;
        double mpr = 0;
        int throws = 0;
        int hits = 0;
        std::vector<double> dates;
        std::map<std::string, double> averageByType; // overrides average for a game type
    };
    // Kept in insertion order with their ids; lookups scan the whole vector.
    std::vector<std::pair<std::string, Player>> players;
    // Next id number: the first Add gives {ID-1}, the next {ID-2}; a deleted id is not handed out
    // again.
    int nextId = 1;

    // Stores the names as {vor, nick, nach} and returns the stored player so a test can set its
    // figures.
    Player& Add(const std::string& vor, const std::string& nick, const std::string& nach)
    {
        const std::string id = "{ID-" + std::to_string(nextId++) + "}";
        Player p;
        p.names = { vor, nick, nach };
        players.emplace_back(id, p);
        return players.back().second;
    }
    // Throws std::runtime_error for an id not in the list, so any figure query about an unknown or
    // deleted player fails.
    Player& Of(const std::string& id)
    {
        for (auto& [key, p] : players)
            if (key == id)
                return p;
        throw std::runtime_error("no player " + id);
    }

    std::optional<PlayerNames> FindPlayerNames(const std::string& id) const override
    {
        for (const auto& [key, p] : players)
            if (key == id)
                return p.names;
        return std::nullopt;
    }
    std::vector<std::string> GetPlayers() override
    {
        std::vector<std::string> ids;
        for (const auto& [key, p] : players)
            ids.push_back(key);
        return ids;
    }
    // The arguments come as first name, last name, nick; they are stored in the {vor, nick, nach}
    // order Add uses.
    std::string NewPlayer(const std::string& v, const std::string& n, const std::string& nick, bool, const std::string&,
        const std::string&) override
    {
        Add(v, nick, n);
        return players.back().first;
    }
    // Here the last name comes before the first; both end up in the same stored order.
    void EditPlayer(const std::string& id, const std::string& n, const std::string& v, const std::string& nick) override
    {
        Of(id).names = { v, nick, n };
    }
    void DeletePlayer(const std::string& id) override
    {
        // Removes every entry with the id; an unknown id changes nothing.
        std::erase_if(players, [&](const auto& entry) { return entry.first == id; });
    }
    std::vector<double> GetLastGameDates(const FigureQuery& q) override { return Of(q.playerId).dates; }
    // Only AnzahlSpiele adds to it.
    int figureQueries = 0; // how often the overview asked for a player's figures
    // -1 until the first AnzahlSpiele call.
    double lastFrom = -1.0; // the start of the period the overview asked for last
    int AnzahlSpiele(const FigureQuery& q) override
    {
        ++figureQueries;
        lastFrom = q.from;
        return Of(q.playerId).games;
    }
    double AnzahlSpieleGewonnen(const FigureQuery& q, bool g) override
    {
        // g true gives the weighted count, false the plain win count.
        return g ? Of(q.playerId).weighted : Of(q.playerId).won;
    }
    int GetBestThrow(const FigureQuery& q) override { return Of(q.playerId).bestThrow; }
    double GetMittelwert(const FigureQuery& q) override
    {
        auto& p = Of(q.playerId);
        const auto found = p.averageByType.find(q.gameType);
        // A per-type entry wins over the player's general average.
        return found != p.averageByType.end() ? found->second : p.average;
    }
    double GetPPD(const FigureQuery& q) override { return Of(q.playerId).ppd; }
    int GetBestCheckout(const FigureQuery& q) override { return Of(q.playerId).bestCheckout; }
    Doublerate GetDoublerate(const FigureQuery& q) override { return Of(q.playerId).rate; }
    double GetHighscore(const FigureQuery& q) override { return Of(q.playerId).highscore; }
    int GetBestGamescore(const FigureQuery& q) override { return Of(q.playerId).bestGamescore; }
    double GetMPR(const FigureQuery& q) override { return Of(q.playerId).mpr; }
    int ThrowcountOverall(const FigureQuery& q) override { return Of(q.playerId).throws; }
    int HitCountOverall(const FigureQuery& q) override { return Of(q.playerId).hits; }
};

// Game screens that record what they were handed and close with a set result.
class FakeGameScreens : public GameScreenFactory {
public:
    // HasScreen reports this for every kind.
    bool available = true;
    bool bullOffAvailable = true;
    // Returned by every ShowGameScreen call, as bullOffResult is by ShowBullOff.
    int result = 1;
    int bullOffResult = 1;
    std::vector<GameScreenKind> shown;
    GameScreenSettings lastSettings;
    std::vector<std::string> lastPlayers;
    std::string lastGameTyp;
    // 1 or 0 for the last game's double-in, -1 before any screen was shown.
    int lastDoubleIn = -1;
    // Whether the start screen was minimised when each game screen was shown.
    std::vector<bool> parentMinimised;

    bool HasScreen(GameScreenKind) const override { return available; }
    int ShowGameScreen(
        GameScreenKind kind, BaseGameClass& game, const GameScreenSettings& settings, QWidget* parent) override
    {
        shown.push_back(kind);
        // False when there is no parent.
        parentMinimised.push_back(parent && parent->isMinimized());
        lastSettings = settings;
        // Replaced on each call with the ids of the game's players, in list order.
        lastPlayers.clear();
        for (int i = 0; i < game.PlayerList().Count(); ++i)
            lastPlayers.push_back(game.PlayerList().Get(i).ID());
        lastGameTyp = game.GameTyp();
        lastDoubleIn = game.DoubleIn() ? 1 : 0;
        return result;
    }
    bool HasBullOff() const override { return bullOffAvailable; }
    int ShowBullOff(BaseGameClass&, const GameScreenSettings&, QWidget*) override { return bullOffResult; }
};

// A computer opponent that is ready at once, or never.
class FakeComputers : public ComputerOpponentFactory {
public:
    bool succeed = true;
    std::vector<ComputerRequest> requests;
    std::unique_ptr<Playerclass> CreateComputer(const ComputerRequest& request) override
    {
        // Recorded even when the creation then fails.
        requests.push_back(request);
        // With succeed false every request returns null, an opponent that never gets ready.
        if (!succeed)
            return nullptr;
        auto p = std::make_unique<Playerclass>("computer");
        p->SetNickName("The Machine");
        return p;
    }
};

} // namespace ochebox::test
