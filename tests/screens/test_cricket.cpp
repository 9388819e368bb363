// The cricket screen: games played by clicks to the end, the tiles and marks,
// Master, cut throat, without the bull, one player.
#include "screenfakes.h"

#include "persistence/database.h"
#include "persistence/databaserecorder.h"
#include "rules/cricketgame.h"
#include "screens/cricketmarkdelegate.h"
#include "screens/gameformfactory.h"
#include "screens/tcrickettile.h"
#include "screens/tgameformcricket.h"
#include "ui_tgameformcricket.h"

#include <QTreeWidget>
#include <SQLiteCpp/SQLiteCpp.h>

using namespace ochebox;
using State = TCricketTile::State;

namespace {

struct CricketScreen {
    ScreenWorld world;
    std::unique_ptr<Database> db;
    std::unique_ptr<DatabaseRecorder> recorder;
    std::unique_ptr<CricketGame> game;
    std::unique_ptr<TGameformBase> screen;
    std::string gameId;

    CricketScreen(const QString& name, std::unique_ptr<CricketGame> g, const QStringList& nicks,
        std::function<void(CricketGame&)> options = {}, std::function<void(GameformOptions&)> adjust = {})
        : world(name)
        , game(std::move(g))
    {
        db = Database::Open(world.dataDir.toStdString());
        recorder = std::make_unique<DatabaseRecorder>(*db);
        for (int i = 0; i < nicks.size(); ++i)
            game->PlayerList().Add(Person("{ID-" + std::to_string(i) + "}", nicks[i].toStdString()));
        if (options)
            options(*game);
        game->InitGame();
        game->StartNewGame();
        game->SetRecorder(recorder.get());
        gameId = game->GameID();
        GameformOptions settings = world.Settings();
        settings.FQuickCheckin = true;
        if (adjust)
            adjust(settings);
        screen = CreateGameScreen(GameFamily::Cricket, *game, settings, world.Services(), nullptr);
    }
    // Games in the database file, and the turns recorded for the first game.
    int GamesRecorded()
    {
        SQLite::Statement q(db->Connection(), "SELECT COUNT(*) FROM game");
        return q.executeStep() ? q.getColumn(0).getInt() : -1;
    }
    std::map<std::string, int> TurnsRecorded()
    {
        std::map<std::string, int> turns;
        SQLite::Statement q(
            db->Connection(), "SELECT playerid, COUNT(*) FROM throw WHERE gameid = ? GROUP BY playerid");
        q.bind(1, gameId);
        while (q.executeStep())
            turns[q.getColumn(0).getString()] = q.getColumn(1).getInt();
        return turns;
    }
    std::string RecordedType()
    {
        SQLite::Statement q(db->Connection(), "SELECT gametypesid FROM game WHERE gameid = ?");
        q.bind(1, gameId);
        return q.executeStep() ? q.getColumn(0).getString() : std::string();
    }
    TGameformCricket& cricket() { return static_cast<TGameformCricket&>(*screen); }
    Ui::TGameformCricket& ui() { return *cricket().Form(); }
    // "marks/state" of a number's tile, e.g. "2/score".
    QString TileOf(int number)
    {
        TCricketTile* tile = cricket().Tile(number);
        return QString::number(tile->Marks()) + u'/' + TCricketTile::StateName(tile->TileState());
    }
    int MarksInList(int row, int number)
    {
        return ui()
            .lstPlayersInGame->topLevelItem(row)
            ->data(cricket().ColumnOf(number), CricketMarkDelegate::MarksRole)
            .toInt();
    }
    QString PointsInList(int row) { return ui().lstPlayersInGame->topLevelItem(row)->text(cricket().PointsColumn()); }
    QString Current() const { return QString::fromStdString(game->CurrentPlayerObject().NickName()); }
};

} // namespace

class TestCricket : public QObject {
    Q_OBJECT
private slots:
    void twoPlayersToTheEndRecorded();
    void masterTiles();
    void cutThroatTakesPointsAndPlayerLeaves();
    void titledByTheirGame();
    void withoutBullNoBullTileNoColumn();
    void onePlayerHasNoList();
    void announcesPointsWithoutScoreMessageOrTurnSound();
    void aTileShowsWhatItHoldsNow();
    void endsWithItsSummary();
};

void TestCricket::twoPlayersToTheEndRecorded()
{
    CricketScreen c(QStringLiteral("cricket2"), std::make_unique<CricketGame>(), { "Ann", "Bob" });
    QVERIFY(dynamic_cast<TGameformCricket*>(c.screen.get()));
    QVERIFY(ShowScreen(*c.screen));
    QVERIFY(c.ui().pnlPlayers->isVisibleTo(c.screen.get()));
    QCOMPARE(c.ui().lstPlayersInGame->columnCount(), 9);
    QCOMPARE(c.ui().lstPlayersInGame->headerItem()->text(7), QStringLiteral("B"));
    QCOMPARE(c.ui().lblCurrent_Player->text(), QStringLiteral("Ann"));
    QCOMPARE(c.TileOf(20), QStringLiteral("0/score"));

    // Two marks on 20 with the 20 open for Bob: the cross on the score tile;
    // the third mark: the circled cross on the green tile.
    Click(*c.screen, QStringLiteral("D20"));
    QCOMPARE(c.TileOf(20), QStringLiteral("2/score"));
    QCOMPARE(c.MarksInList(0, 20), 2);
    Click(*c.screen, QStringLiteral("SS20"));
    QCOMPARE(c.TileOf(20), QStringLiteral("3/green"));
    Click(*c.screen, QStringLiteral("T19")); // quick check-in
    QCOMPARE(c.Current(), QStringLiteral("Bob"));
    QCOMPARE(c.ui().lstPlayersInGame->currentItem()->text(0), QStringLiteral("Bob"));
    QCOMPARE(c.TileOf(20), QStringLiteral("0/noscore")); // Ann has closed it: nothing to gain for Bob
    Darts(*c.screen, { "T20", "LS19", "0" });
    // Bob has closed 20 as well: Ann's 20 is dead.
    QCOMPARE(c.Current(), QStringLiteral("Ann"));
    QCOMPARE(c.TileOf(20), QStringLiteral("3/normal"));
    QCOMPARE(c.TileOf(19), QStringLiteral("3/green"));
    Darts(*c.screen, { "T15", "T16", "T17" });
    Darts(*c.screen, { "0", "0", "0" });
    Click(*c.screen, QStringLiteral("T19"));
    // The running points include the turn in progress, in the figures and the list.
    QCOMPARE(c.ui().lblpoints->text(), QStringLiteral("57"));
    QCOMPARE(c.PointsInList(0), QStringLiteral("57"));
    QCOMPARE(c.PointsInList(1), QStringLiteral("0"));
    // Every number's column keeps the marks' one width: no score or average
    // of the countdown list sizes the 15 and 16.
    const QTreeWidget* list = c.ui().lstPlayersInGame;
    for (int column = 1; column <= 7; ++column)
        QCOMPARE(list->columnWidth(column), list->columnWidth(3));
    Click(*c.screen, QStringLiteral("D25"));
    QCOMPARE(c.TileOf(25), QStringLiteral("2/score"));
    Click(*c.screen, QStringLiteral("T18"));
    QCOMPARE(PointsOf(*c.game, 0), 57);
    Darts(*c.screen, { "0", "0", "0" });
    // 20 marks in three turns (the scoring T19 adds none).
    QCOMPARE(c.ui().lblAVG->text(), QLocale().toString(20.0 / 3, 'f', 2));
    c.world.dialogs.answers = { mrNo };
    Click(*c.screen, QStringLiteral("SS25")); // closes everything with the most points
    QCOMPARE(c.screen->result(), 1);
    QCOMPARE(c.world.dialogs.asked.back().kind, QStringLiteral("yesno"));
    QVERIFY(c.world.dialogs.asked.back().message.contains(QStringLiteral("Ann")));
    QCOMPARE(c.game->PlayerList().Get(0).Legswon(), 1);

    QCOMPARE(c.RecordedType(), std::string("constcricket"));
    QCOMPARE(c.TurnsRecorded(), (std::map<std::string, int> { { "{ID-0}", 4 }, { "{ID-1}", 3 } }));
}

void TestCricket::masterTiles()
{
    CricketScreen c(QStringLiteral("master"), std::make_unique<CricketGameMaster>(), { "Ann", "Bob" });
    QVERIFY(ShowScreen(*c.screen));
    Click(*c.screen, QStringLiteral("D20"));
    QCOMPARE(c.TileOf(20), QStringLiteral("2/score"));
    Click(*c.screen, QStringLiteral("0"));
    // Two darts in and none of them on 19: 19 cannot be scored this turn.
    QCOMPARE(c.TileOf(19), QStringLiteral("0/noscore"));
    QCOMPARE(c.TileOf(20), QStringLiteral("2/score"));
    Click(*c.screen, QStringLiteral("0"));
    Darts(*c.screen, { "0", "0", "0" });
    // Two marks from an earlier turn: a single closes without scoring.
    QCOMPARE(c.TileOf(20), QStringLiteral("2/noscore"));
    Click(*c.screen, QStringLiteral("LS20"));
    // Closed, but not every number: not green in Master.
    QCOMPARE(c.TileOf(20), QStringLiteral("3/normal"));
    Click(*c.screen, QStringLiteral("LS20"));
    QCOMPARE(c.ui().lblpoints->text(), QStringLiteral("0")); // a single scores nothing in Master
    Click(*c.screen, QStringLiteral("D20")); // a double scores
    QCOMPARE(PointsOf(*c.game, 0), 40);
    // Ann closes the rest and wins.
    for (const QStringList& turn : { QStringList { "0", "0", "0" }, QStringList { "T15", "T16", "T17" },
             QStringList { "0", "0", "0" }, QStringList { "T18", "T19", "D25" }, QStringList { "0", "0", "0" } })
        Darts(*c.screen, turn);
    c.world.dialogs.answers = { mrNo };
    Click(*c.screen, QStringLiteral("SS25"));
    QCOMPARE(c.screen->result(), 1);
    QCOMPARE(c.RecordedType(), std::string("constcricketmaster"));
    QCOMPARE(c.TurnsRecorded(), (std::map<std::string, int> { { "{ID-0}", 5 }, { "{ID-1}", 4 } }));
}

void TestCricket::cutThroatTakesPointsAndPlayerLeaves()
{
    CricketScreen c(QStringLiteral("cut"), std::make_unique<CricketGame>(), { "Ann", "Bob", "Cid" },
        [](CricketGame& g) { g.SetCutThroat(true); });
    QVERIFY(ShowScreen(*c.screen));
    QVERIFY(c.screen->UndoButton()->isVisibleTo(c.screen.get()));
    Darts(*c.screen, { "T20", "T20" });
    // Ann's extra marks go against both opponents at once: shown as the
    // points against them, with a caption that says so.
    QCOMPARE(c.PointsInList(0), QStringLiteral("0"));
    QCOMPARE(c.PointsInList(1), QStringLiteral("60"));
    QCOMPARE(c.PointsInList(2), QStringLiteral("60"));
    QVERIFY(c.ui().lstPlayersInGame->headerItem()->toolTip(c.cricket().PointsColumn()).contains(QStringLiteral("gegen")));
    Click(*c.screen, QStringLiteral("0"));
    QCOMPARE(PointsOf(*c.game, 1), -60);
    QCOMPARE(c.Current(), QStringLiteral("Bob"));
    QCOMPARE(c.ui().lbllblpoints->text(), QStringLiteral("Gegenpunkte:"));
    QCOMPARE(c.ui().lblpoints->text(), QStringLiteral("60"));
    // Ctrl+Z takes Ann's turn back with what it put on the others.
    QTest::keyClick(c.screen.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(c.Current(), QStringLiteral("Ann"));
    QCOMPARE(PointsOf(*c.game, 1), 0);
    QCOMPARE(c.PointsInList(2), QStringLiteral("0"));
    Darts(*c.screen, { "T20", "T20", "0" });
    QCOMPARE(PointsOf(*c.game, 1), -60);
    QCOMPARE(c.Current(), QStringLiteral("Bob"));

    // Cid leaves the game by a double click on his row.
    QTreeWidget* list = c.ui().lstPlayersInGame;
    list->setCurrentItem(list->topLevelItem(2));
    c.world.dialogs.answers = { mrYes };
    c.cricket().lstPlayersInGameDblClick();
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(c.game->PlayerList().Count(), 2);
    QCOMPARE(c.Current(), QStringLiteral("Bob"));
    QCOMPARE(list->currentItem()->text(0), QStringLiteral("Bob"));
    // Ann closes the rest; Bob's minus points cannot beat her.
    for (const QStringList& turn : { QStringList { "0", "0", "0" }, QStringList { "T15", "T16", "T17" },
             QStringList { "0", "0", "0" }, QStringList { "T18", "T19", "D25" }, QStringList { "0", "0", "0" } })
        Darts(*c.screen, turn);
    c.world.dialogs.answers = { mrNo };
    Click(*c.screen, QStringLiteral("SS25"));
    QCOMPARE(c.screen->result(), 1);
    QVERIFY(c.world.dialogs.asked.back().message.contains(QStringLiteral("Ann")));
    // Cid left the game: nothing of his is recorded.
    QCOMPARE(c.TurnsRecorded(), (std::map<std::string, int> { { "{ID-0}", 4 }, { "{ID-1}", 3 } }));
}

// Each cricket variant's window is titled by its game.
void TestCricket::titledByTheirGame()
{
    struct Case {
        bool master;
        bool cutThroat;
        const char* title;
    };
    const Case cases[] = {
        { false, false, "Spiel läuft – Cricket" },
        { true, false, "Spiel läuft – Cricket Master" },
        { false, true, "Spiel läuft – Cricket Cut Throat" },
        { true, true, "Spiel läuft – Cricket Master Cut Throat" },
    };
    for (const Case& k : cases) {
        CricketScreen c(QStringLiteral("title"),
            k.master ? std::make_unique<CricketGameMaster>() : std::make_unique<CricketGame>(), { "Ann", "Bob" },
            [&k](CricketGame& g) { g.SetCutThroat(k.cutThroat); });
        QVERIFY(ShowScreen(*c.screen));
        QCOMPARE(c.screen->windowTitle(), QString::fromUtf8(k.title));
        QCOMPARE(c.ui().lbllblpoints->text(), k.cutThroat ? QStringLiteral("Gegenpunkte:") : QStringLiteral("Punkte:"));
    }
}

void TestCricket::withoutBullNoBullTileNoColumn()
{
    CricketScreen c(QStringLiteral("nobull"), std::make_unique<CricketGame>(), { "Ann", "Bob" },
        [](CricketGame& g) { g.SetWithoutBullseye(true); });
    QVERIFY(ShowScreen(*c.screen));
    QVERIFY(!c.ui().imgB->isVisibleTo(c.screen.get()));
    QCOMPARE(c.ui().lstPlayersInGame->columnCount(), 8);
    QCOMPARE(c.ui().lstPlayersInGame->headerItem()->text(6), QStringLiteral("20"));
    QCOMPARE(c.ui().lstPlayersInGame->headerItem()->text(7), QStringLiteral("P"));
    QCOMPARE(c.cricket().ColumnOf(25), -1);
    // Ann closes 15 to 20 and wins without the bull.
    Darts(*c.screen, { "T15", "T16", "T17" });
    Darts(*c.screen, { "D25", "0", "0" });
    QCOMPARE(c.PointsInList(1), QStringLiteral("0"));
    c.world.dialogs.answers = { mrYes };
    Darts(*c.screen, { "T18", "T19", "T20" });
    // Yes: the next game on the same screen, the players' places exchanged.
    QVERIFY(c.screen->isVisible());
    QCOMPARE(c.GamesRecorded(), 1);
    QCOMPARE(c.TurnsRecorded(), (std::map<std::string, int> { { "{ID-0}", 2 }, { "{ID-1}", 1 } }));
    QCOMPARE(c.Current(), QStringLiteral("Bob"));
    QCOMPARE(c.TileOf(20), QStringLiteral("0/score"));
}

void TestCricket::onePlayerHasNoList()
{
    CricketScreen c(QStringLiteral("practice"), std::make_unique<CricketGamePractice>(), { "Ann" });
    QVERIFY(ShowScreen(*c.screen));
    QVERIFY(!c.ui().pnlPlayers->isVisibleTo(c.screen.get()));
    Darts(*c.screen, { "T20", "T20", "0" });
    // Nobody else is open on 20: the extra marks score nothing.
    QCOMPARE(c.ui().lblpoints->text(), QStringLiteral("0"));
    QCOMPARE(c.TileOf(20), QStringLiteral("3/normal"));
}

void TestCricket::announcesPointsWithoutScoreMessageOrTurnSound()
{
    CricketScreen c(
        QStringLiteral("quiet"), std::make_unique<CricketGame>(), { "Ann", "Bob" }, {}, [](GameformOptions& s) {
            s.FShowPoints = true;
            s.FShowPlayer = true;
            s.FPlaySound = true;
            QDir().mkpath(s.FAppdataPath + QStringLiteral("sounds"));
            for (const char* file : { "sounds/gameon.mp3", "sounds/0.mp3", "sounds/60.mp3" })
                QFile(s.FAppdataPath + QString::fromLatin1(file)).open(QIODevice::WriteOnly);
        });
    QVERIFY(ShowScreen(*c.screen));
    Darts(*c.screen, { "T20", "T20", "0" });
    QCOMPARE(c.world.sounds.played, QStringList { QStringLiteral("gameon.mp3") });
    QCOMPARE(c.world.messages.shown.size(), std::size_t(1)); // the announcement only
    QCOMPARE(c.world.messages.shown[0].line1, QStringLiteral("Bob"));
    QCOMPARE(c.world.messages.shown[0].line2, QStringLiteral("Punkte 0"));
}

void TestCricket::aTileShowsWhatItHoldsNow()
{
    // A tile draws from a picture it keeps: after each change it must look as a
    // tile made afresh with the same number, state, marks and size.
    QWidget window;
    auto* tile = new TCricketTile(&window);
    tile->setGeometry(0, 0, 300, 120);
    window.resize(300, 120);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const auto fresh = [&] {
        QWidget otherWindow;
        auto* other = new TCricketTile(&otherWindow);
        other->SetNumberText(tile->NumberText());
        other->SetState(tile->TileState());
        other->SetMarks(tile->Marks());
        other->setGeometry(tile->geometry());
        return other->grab().toImage();
    };
    tile->SetNumberText(QStringLiteral("20"));
    const QImage first = tile->grab().toImage();
    QCOMPARE(first, fresh());
    tile->SetState(TCricketTile::State::Green);
    QCOMPARE(tile->grab().toImage(), fresh());
    QVERIFY(tile->grab().toImage() != first);
    tile->SetMarks(2);
    QCOMPARE(tile->grab().toImage(), fresh());
    tile->SetNumberText(QStringLiteral("B"));
    QCOMPARE(tile->grab().toImage(), fresh());
    tile->resize(500, 200);
    QCOMPARE(tile->grab().toImage(), fresh());
}

void TestCricket::endsWithItsSummary()
{
    // Every number closed in three turns, the last one of two darts.
    CricketScreen c(QStringLiteral("summary"), std::make_unique<CricketGamePractice>(), { "Ann" }, {},
        [](GameformOptions& s) { s.FShowSummary = true; });
    QVERIFY(ShowScreen(*c.screen));
    QString behind;
    c.world.summary.during = [&] { behind = c.ui().lblpoints->text() + u'|' + c.TileOf(25); };
    Darts(*c.screen, { "T15", "T16", "T17" });
    Darts(*c.screen, { "T18", "T19", "T20" });
    Darts(*c.screen, { "D25", "SS25" });
    QCOMPARE(c.world.summary.shown.size(), std::size_t(1));
    QVERIFY(c.world.dialogs.asked.empty());
    const SummaryContent& content = c.world.summary.shown.front();
    QCOMPARE(content.rows.at(0).averages, QStringLiteral("7.88")); // 21 marks in 8 darts
    QCOMPARE(content.figures.at(0), (QStringList { "Ann", "21", "7.88", "0", "7/7", "8" }));
    QCOMPARE(behind, QStringLiteral("0|3/normal"));
    QCOMPARE(c.screen->result(), 1);
}

QTEST_MAIN(TestCricket)
#include "test_cricket.moc"
