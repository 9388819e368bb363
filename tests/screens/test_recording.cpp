// A game played on the screen and recorded in a real database file; the
// summary window at the end of a game.
#include "screenfakes.h"

#include "persistence/database.h"
#include "persistence/databaserecorder.h"
#include "rules/countdowngame.h"
#include "screens/gameformfactory.h"
#include "screens/summarywindowpresenter.h"
#include "screens/tgameformmatchplay.h"
#include "stats/tfrmsummary.h"

#include <QChart>
#include <QLabel>
#include <QLineSeries>
#include <QTreeWidget>
#include <SQLiteCpp/SQLiteCpp.h>

using namespace ochebox;

class TestRecording : public QObject {
    Q_OBJECT
private slots:
    void finishedGameIsInTheDatabase();
    void summaryWindowWithAndWithoutChart_data();
    void summaryWindowWithAndWithoutChart();
};

// Ann and Bob play a 501 double-out game through the screen while a DatabaseRecorder writes into a
// database opened in the world's data directory. The test then reads the game, throw, doublerate
// and highscores tables back with plain SQL.
void TestRecording::finishedGameIsInTheDatabase()
{
    ScreenWorld world(QStringLiteral("database"));
    auto db = Database::Open(world.dataDir.toStdString());
    DatabaseRecorder recorder(*db);
    GameformOptions settings = world.Settings();
    settings.FQuickCheckin = true;
    FifeO1DOut game;
    game.PlayerList().Add(Person("{A}", "Ann"));
    game.PlayerList().Add(Person("{B}", "Bob"));
    game.InitGame();
    game.StartNewGame();
    // The recorder is attached before the screen exists and before any dart, so every turn played
    // on the screen reaches the database.
    game.SetRecorder(&recorder);
    auto screen = CreateGameScreen(GameFamily::Countdown, game, settings, world.Services(), nullptr);
    QVERIFY(ShowScreen(*screen));
    const std::string gameId = game.GameID();
    // Turns alternate between Ann and Bob. Ann: 501-180=321, then 321-180=141, then 180 more is a
    // bust that leaves 141, then 60+57+12=129 leaves 12. Bob: 501-60=441, then three zero turns.
    for (const QStringList& turn : { QStringList { "T20", "T20", "T20" }, QStringList { "LS20", "LS20", "LS20" },
             QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" },
             QStringList { "T20", "T20", "T20" }, // bust at 141
             QStringList { "0", "0", "0" }, QStringList { "T20", "T19", "LS12" }, // D12 missed, 12 left
             QStringList { "0", "0", "0" } })
        Darts(*screen, turn);
    QCOMPARE(PointsOf(game, 0), 12);
    // The dialog shown at the end of the game is answered No. As the second test also checks, that
    // closes the screen with result 1.
    world.dialogs.answers = { mrNo };
    // D6 takes Ann's last 12 points with her first dart. This is her fifth turn.
    Click(*screen, QStringLiteral("D6"));
    QCOMPARE(screen->result(), 1);

    SQLite::Database& sql = db->Connection();
    SQLite::Statement games(sql, "SELECT gametypesid, winthrowid FROM game WHERE gameid = ?");
    games.bind(1, gameId);
    QVERIFY(games.executeStep());
    QCOMPARE(games.getColumn(0).getString(), std::string("const501dout"));
    // Kept to compare with the throwid of Ann's last recorded turn. The winning throw must be that
    // turn.
    const std::string winThrow = games.getColumn(1).getString();

    SQLite::Statement turns(sql,
        "SELECT playerid, hit1value, hit2value, hit3value, tocount, throwid FROM throw "
        "WHERE gameid = ? ORDER BY Zeitstempel");
    turns.bind(1, gameId);
    std::vector<std::string> ann;
    int bob = 0;
    std::string lastAnn;
    int busts = 0;
    while (turns.executeStep()) {
        if (turns.getColumn(0).getString() == "{A}") {
            ann.push_back(turns.getColumn(1).getString() + "," + turns.getColumn(2).getString() + ","
                + turns.getColumn(3).getString());
            lastAnn = turns.getColumn(5).getString();
            // Only Ann's third turn, the bust at 141, is expected to have tocount 0.
            busts += turns.getColumn(4).getInt() == 0;
        } else {
            ++bob;
        }
    }
    QCOMPARE(ann.size(), std::size_t(5));
    // The two darts not thrown after the winning D6 are stored as "na".
    QCOMPARE(ann.back(), std::string("D6,na,na"));
    QCOMPARE(busts, 1);
    // Bob's three zero turns are recorded as well as his LS20 turn, giving four rows.
    QCOMPARE(bob, 4);
    QCOMPARE(winThrow, lastAnn);

    // Ann went for D6 twice (with LS12 and with D6): two throws, one hit.
    SQLite::Statement rate(
        sql, "SELECT throwsatdouble, hitsatdouble FROM doublerate WHERE gameid = ? AND playerid = ?");
    rate.bind(1, gameId);
    rate.bind(2, "{A}");
    QVERIFY(rate.executeStep());
    QCOMPARE(rate.getColumn(0).getInt(), 2);
    QCOMPARE(rate.getColumn(1).getInt(), 1);

    SQLite::Statement high(
        sql, "SELECT playerid, score FROM highscores WHERE gametypid = 'const501dout' ORDER BY playerid");
    // Ordered by playerid, so {A} comes before {B}. The scores equal the points each player had
    // left: 0 for Ann, 441 for Bob.
    QVERIFY(high.executeStep());
    QCOMPARE(high.getColumn(0).getString(), std::string("{A}"));
    QCOMPARE(high.getColumn(1).getInt(), 0);
    QVERIFY(high.executeStep());
    QCOMPARE(high.getColumn(1).getInt(), 441);
}

// The summary test runs once with the chart setting on and once with it off.
void TestRecording::summaryWindowWithAndWithoutChart_data()
{
    QTest::addColumn<bool>("chart");
    QTest::newRow("with chart") << true;
    QTest::newRow("without chart") << false;
}

void TestRecording::summaryWindowWithAndWithoutChart()
{
    QFETCH(bool, chart);
    ScreenWorld world(QStringLiteral("summarywindow"));
    SummaryWindowPresenter presenter(world.translate.get(), &world.dialogs);
    GameScreenServices services = world.Services();
    services.summary = &presenter;
    GameformOptions settings = world.Settings();
    settings.FShowSummary = true;
    settings.FShowChart = chart;
    settings.FQuickCheckin = true;
    FifeO1DOut game;
    game.PlayerList().Add(Person("{A}", "Ann"));
    game.PlayerList().Add(Person("{B}", "Bob"));
    game.InitGame();
    game.StartNewGame();
    auto screen = CreateGameScreen(GameFamily::Countdown, game, settings, services, nullptr);
    QVERIFY(ShowScreen(*screen));

    int shown = 0;
    // This starts as the opposite of the expected value, so the check after the game fails if the
    // summary dialog never runs.
    bool chartVisible = !chart;
    QStringList rows;
    QString message;
    // Any dialog other than TfrmSummary is cancelled. The first summary is answered Yes, which
    // keeps the screen for the next game. The second is answered No, which ends the screen. With
    // the chart on, series 0 and 1 must be visible and series 2 hidden.
    world.dialogs.onExec = [&](QDialog& dialog) {
        ++shown;
        auto* summary = qobject_cast<TfrmSummary*>(&dialog);
        if (!summary)
            return int(mrCancel);
        chartVisible = summary->ShowChart();
        if (chart)
            chartVisible = chartVisible && summary->Series(0)->isVisible() && summary->Series(1)->isVisible()
                && !summary->Series(2)->isVisible();
        auto* list = summary->findChild<QTreeWidget*>(QStringLiteral("lstSummary"));
        rows.clear();
        for (int i = 0; list && i < list->topLevelItemCount(); ++i)
            rows << list->topLevelItem(i)->text(0) + u'|' + list->topLevelItem(i)->text(1);
        message = summary->findChild<QLabel*>(QStringLiteral("lblgameovermessage"))->text();
        return shown == 1 ? int(mrYes) : int(mrNo);
    };
    // Ann: 501-180=321, 321-180=141, then 60+57+24=141 finishes on D12. Bob throws two zero turns.
    // Ann's 501 points over 3 turns give the 167.0 in her row.
    for (const QStringList& turn : { QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" },
             QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" }, QStringList { "T20", "T19", "D12" } })
        Darts(*screen, turn);
    QCOMPARE(shown, 1);
    QVERIFY(screen->isVisible()); // "weiteres Spiel": the next game on the same screen
    QCOMPARE(chartVisible, chart);
    QCOMPARE(rows, (QStringList { QStringLiteral("Ann (1)|167.0 (167.0)"), QStringLiteral("Bob (0)|0.0 (0.0)") }));
    QVERIFY(message.contains(QStringLiteral("Ann")));
    // The second game starts with Bob, not Ann.
    QCOMPARE(QString::fromStdString(game.CurrentPlayerObject().NickName()), QStringLiteral("Bob"));
    // The same darts now give Bob the win, which brings up the second summary.
    for (const QStringList& turn : { QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" },
             QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" }, QStringList { "T20", "T19", "D12" } })
        Darts(*screen, turn);
    QCOMPARE(shown, 2);
    QCOMPARE(screen->result(), 1); // "Beenden"
    QVERIFY(!screen->isVisible());
}

QTEST_MAIN(TestRecording)
#include "test_recording.moc"
