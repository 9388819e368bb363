/*
 * Builds a data folder under the test temp directory with a copy of the shipped Translation.ini
 * and an open database holding two players, then lets a test record games turn by turn. Turn
 * builds a three-dart Throwclass and StatsData::AddGame stores a list of such turns as one game
 * for a player; At gives the day number for a moment in one fixed year. StatsDialogs stands in for
 * the dialog service: it records every message and dialog name and answers yes/no-type questions
 * from a queue.
 */
#pragma once

// A data folder with a real database file, players and recorded games for the
// statistics screen tests, and a dialog service that answers and records.

#include "persistence/database.h"
#include "persistence/einfuegen.h"
#include "rules/throwclass.h"
#include "support/daynumber.h"
#include "support/guid.h"
#include "widgets/dialogservice.h"

#include <SQLiteCpp/Database.h>

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class StatsDialogs : public ochebox::DialogService {
public:
    QStringList messages;
    // Answers are used front first; once the queue is empty every question gets mrYes.
    std::deque<int> answers;
    QStringList dialogsShown;
    // The default accepts every dialog; a test can replace it to fill in or reject a dialog.
    std::function<int(QDialog&)> onDialog = [](QDialog&) { return int(QDialog::Accepted); };

    void SetTranslation(const ochebox::Translate*) override { }
    void ShowMessage(const QString& text) override { messages << text; }
    // Shared by the yes/no, yes/no/cancel and OK/cancel calls; it records the message before
    // choosing the answer.
    int Answer(const QString& message)
    {
        messages << message;
        if (answers.empty())
            return ochebox::mrYes;
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    int ShowYesNoMsgDlg(const QString&, const QString& m, ochebox::TMsgDlgType) override { return Answer(m); }
    int ShowYesNoCancelDlg(const QString&, const QString& m, ochebox::TMsgDlgType) override { return Answer(m); }
    int ShowOKCancelMsgDlg(const QString&, const QString& m, ochebox::TMsgDlgType) override { return Answer(m); }
    // Plain OK messages are recorded but take no queued answer, so they leave the queue untouched.
    int ShowOKMsgDlg(const QString&, const QString& m, ochebox::TMsgDlgType) override
    {
        messages << m;
        return ochebox::mrOk;
    }
    int ExecDialog(QDialog& dialog) override
    {
        // The name is recorded before onDialog runs, so it is kept even if the handler rejects the
        // dialog.
        dialogsShown << dialog.objectName();
        return onDialog(dialog);
    }
    QString ChooseOpenFile(QWidget*, const QString&, const QString&) override { return {}; }
    bool OpenUrl(const QString&) override { return true; }
};

// Hour and minute default to 0, so At(4, 10) is midnight of that day.
inline double At(int month, int day, int hour = 0, int minute = 0)
{
    return ochebox::EncodeDayNumber(2026, month, day, hour, minute);
}

// A turn of up to three darts with optional aims; dart i lands at (x[i], y[i]).
inline ochebox::Throwclass Turn(std::vector<std::string> hits, std::vector<std::string> aims = {},
                                std::vector<std::pair<int, int>> points = {})
{
    ochebox::Throwclass turn;
    turn.SetID(ochebox::NewGuid());
    turn.SetTocount(true);
    for (int i = 1; i <= 3; ++i) {
        auto& dart = turn.Hit(i);
        // Darts beyond the given hits are "na", so a turn always has three darts.
        const std::string hit = i <= static_cast<int>(hits.size()) ? hits[i - 1] : "na";
        dart.SetHitIndex(hit);
        if (hit != "na") {
            // Without given points, landed darts get separate spots: dart 2 lands at (302, 300).
            const auto p = i <= static_cast<int>(points.size()) ? points[i - 1] : std::pair<int, int>{300 + i, 300};
            dart.SetXHit(p.first);
            dart.SetYHit(p.second);
            // Only darts that landed are counted, and aims are set only for as many darts as were
            // given.
            dart.SettoCount(1);
        }
        if (i <= static_cast<int>(aims.size()))
            dart.SetAimIndex(aims[i - 1]);
    }
    return turn;
}

// A fresh data folder with the shipped translation file and a database.
struct StatsData {
    QString folder;
    std::unique_ptr<ochebox::Database> db;
    std::string ann;
    std::string bob;

    explicit StatsData(const QString& name)
    {
        folder = QStringLiteral(OCHEBOX_TEST_TMP) + QLatin1Char('/') + name + QLatin1Char('/');
        // Any earlier run's contents are removed, so a test that reuses a name starts empty.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QFile::copy(QStringLiteral(OCHEBOX_SOURCE_DATA_DIR) + QStringLiteral("Translation.ini"),
                    folder + QStringLiteral("Translation.ini"));
        db = ochebox::Database::Open(folder.toStdString());
        // The games are filled in a moment; the file need not survive a power cut.
        db->Connection().exec("PRAGMA synchronous = OFF");
        // The returned strings identify the players and are what AddGame and Turns expect as the
        // player.
        ann = ochebox::Einfuegen::NewPlayer(*db, "Änne", "Müller", "Änne", false, "", "");
        bob = ochebox::Einfuegen::NewPlayer(*db, "Bob", "", "Bob", false, "", "");
    }

    void AddGame(const std::string& player, const std::string& type, double date,
                 const std::vector<ochebox::Throwclass>& turns)
    {
        const std::string gameId = ochebox::NewGuid();
        // The game row refers to the last turn's ID, so the turn list must not be empty.
        ochebox::Einfuegen::NewGame(*db, gameId, type, date, turns.back().ID());
        for (const auto& turn : turns)
            ochebox::Einfuegen::AddThrow(*db, turn, gameId, player);
        ochebox::Einfuegen::UpdatePlayerDoublerate(*db, gameId, player, 2, 1);
    }

    // 501 in 9 turns: eight turns of 45, then T20 T19 D12 (141).
    static std::vector<ochebox::Throwclass> Game501()
    {
        std::vector<ochebox::Throwclass> turns;
        // Eight turns of 45 make 360, and T20 T19 D12 adds 60 + 57 + 24 = 141, for 501.
        for (int i = 0; i < 8; ++i)
            turns.push_back(Turn({"LS15", "LS15", "LS15"}));
        turns.push_back(Turn({"T20", "T19", "D12"}, {"T20", "T19", "D12"}));
        return turns;
    }

    int Turns(const std::string& player)
    {
        return db->Connection().execAndGet("SELECT COUNT(*) FROM throw WHERE playerid = '" + player + "'").getInt();
    }
};
