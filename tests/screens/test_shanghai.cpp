// The round-the-board screen: Shanghai, Split Score, Bob's 27, a segment
// training, the level training and the free training, each played by clicks to
// its end and recorded in a database file.
#include "screenfakes.h"

#include "persistence/database.h"
#include "persistence/databaserecorder.h"
#include "rules/bobs27.h"
#include "rules/roundtheboard.h"
#include "rules/segmentclass.h"
#include "rules/selfpractice.h"
#include "rules/shanghai.h"
#include "rules/splitscore.h"
#include "rules/tamrinpractice.h"
#include "screens/gameformfactory.h"
#include "screens/tgameformshanghai.h"
#include "ui_tgameformshanghai.h"

#include <QTreeWidget>
#include <SQLiteCpp/SQLiteCpp.h>

using namespace ochebox;

namespace {

// A game on the round-the-board screen, recorded in a database in its data folder.
struct RoundScreen {
    // Built from the name in the initialiser list; its dataDir is the folder the database is
    // opened in and the level training writes its ini file to.
    ScreenWorld world;
    std::unique_ptr<Database> db;
    // Built on *db and declared after it, so it is destroyed before the database it writes to;
    // members go in reverse order of declaration, the screen first.
    std::unique_ptr<DatabaseRecorder> recorder;
    std::unique_ptr<BaseGameClass> game;
    std::unique_ptr<TGameformBase> screen;
    // Read from the game after StartNewGame; EndAndCheckRecorded looks this key up in the game and
    // throw tables.
    std::string gameId;

    // aims turns on aim entry (FKeepAim). options runs after the players are added and before
    // InitGame, so a rule set there, such as rounds or an ini path, is in force when the game
    // starts.
    RoundScreen(const QString& name, std::unique_ptr<BaseGameClass> g, const QStringList& nicks, bool aims = false,
        std::function<void(BaseGameClass&, const QString&)> options = {})
        : world(name)
        , game(std::move(g))
    {
        db = Database::Open(world.dataDir.toStdString());
        recorder = std::make_unique<DatabaseRecorder>(*db);
        // Nicknames get ids {ID-0}, {ID-1}, ... in the order given, so row 0 in the checks is the
        // first nick.
        for (int i = 0; i < nicks.size(); ++i)
            game->PlayerList().Add(Person("{ID-" + std::to_string(i) + "}", nicks[i].toStdString()));
        if (options)
            options(*game, world.dataDir);
        game->InitGame();
        game->StartNewGame();
        game->SetRecorder(recorder.get());
        gameId = game->GameID();
        GameformOptions settings = world.Settings();
        // Quick check-in lets the third dart end the turn by itself: the tests' three-dart rounds
        // pass to the next player with no Checkin call.
        settings.FQuickCheckin = true;
        settings.FKeepAim = aims;
        // The factory picks the screen by family; ui() below takes it to be a TGameformShanghai.
        screen = CreateGameScreen(GameFamily::RoundTheBoard, *game, settings, world.Services(), nullptr);
    }
    // Unchecked downcast of the screen; shanghaiEndedByAShanghai confirms the type with
    // dynamic_cast.
    Ui::TGameformShanghai& ui() { return *static_cast<TGameformShanghai&>(*screen).Form(); }
    QString NextHits()
    {
        // The three next-hit labels joined by commas, e.g. "1,2,3"; a label emptied by a thrown
        // dart leaves a gap, as in ",3,4".
        return ui().lblNextHit1->text() + u',' + ui().lblNextHit2->text() + u',' + ui().lblNextHit3->text();
    }
    QString Aims()
    {
        // The aim panels of slots 1 to 3, joined the same way.
        return screen->AimPanel(1)->text() + u',' + screen->AimPanel(2)->text() + u',' + screen->AimPanel(3)->text();
    }
    // Answers the continue question with No and checks the game was recorded
    // under its type with that many turns.
    void EndAndCheckRecorded(const char* type, int turns)
    {
        // The screen must have closed with result 1 before the database is read.
        QCOMPARE(screen->result(), 1);
        QVERIFY(!screen->isVisible());
        SQLite::Database& sql = db->Connection();
        // gametypesid holds the type key the game was stored under, compared with e.g.
        // "constshanghai".
        SQLite::Statement games(sql, "SELECT gametypesid FROM game WHERE gameid = ?");
        games.bind(1, gameId);
        QVERIFY(games.executeStep());
        QCOMPARE(games.getColumn(0).getString(), std::string(type));
        // One throw row per turn: turns counts the turns of all players, not darts.
        SQLite::Statement count(sql, "SELECT COUNT(*) FROM throw WHERE gameid = ?");
        count.bind(1, gameId);
        QVERIFY(count.executeStep());
        QCOMPARE(count.getColumn(0).getInt(), turns);
    }
};

} // namespace

class TestShanghai : public QObject {
    Q_OBJECT
private slots:
    void shanghaiEndedByAShanghai();
    void splitScoreTargets_data();
    void splitScoreTargets();
    void splitScore();
    void bobs27();
    void segmentTraining();
    void levelTraining();
    void freeTraining();
    void summaries_data();
    void summaries();
    void lastTurnShownAtTheEnd();
};

void TestShanghai::shanghaiEndedByAShanghai()
{
    // Two players with aim entry; in round 1 the three darts aim at 1, 2 and 3.
    RoundScreen r(QStringLiteral("shanghai"), std::make_unique<Shanghai>(), { "Ann", "Bob" }, true);
    QVERIFY(dynamic_cast<TGameformShanghai*>(r.screen.get()));
    QVERIFY(ShowScreen(*r.screen));
    // Two players: the player list shows, with a name column and one figure column.
    QVERIFY(r.ui().pnlPlayers->isVisibleTo(r.screen.get()));
    QCOMPARE(r.ui().lstPlayersInGame->columnCount(), 2);
    QCOMPARE(r.ui().lblroundstogo->text(), QStringLiteral("6 übrig"));
    QCOMPARE(r.NextHits(), QStringLiteral("1,2,3")); // the players' words, not "LS1"
    // With aim entry the targets are the darts' aims.
    QCOMPARE(r.Aims(), QStringLiteral("1,2,3"));
    // Each dart has its own target, so SS1 on dart one scores 1 and the clicked LS1 on dart three,
    // aimed at 3, scores nothing; Ann's row then shows 1 and the turn has passed to Bob.
    Darts(*r.screen, { "SS1", "0" });
    QCOMPARE(r.ui().lblAVG->text(), QStringLiteral("0.0")); // points per round, none played yet
    Click(*r.screen, QStringLiteral("LS1"));
    QCOMPARE(QString::fromStdString(r.game->CurrentPlayerObject().NickName()), QStringLiteral("Bob"));
    QCOMPARE(r.ui().lstPlayersInGame->currentItem()->text(0), QStringLiteral("Bob"));
    QCOMPARE(r.ui().lstPlayersInGame->topLevelItem(0)->text(1), QStringLiteral("1"));
    // Bob's turn of three misses; round 2 moves each dart's target up by one.
    Darts(*r.screen, { "0", "0", "0" });
    QCOMPARE(r.NextHits(), QStringLiteral("2,3,4"));
    Click(*r.screen, QStringLiteral("SS2"));
    QCOMPARE(r.NextHits(), QStringLiteral(",3,4"));
    r.world.dialogs.answers = { mrNo };
    Darts(*r.screen, { "D3", "T4" }); // single, double, treble: a Shanghai
    // 1 from round 1 plus 2 + 2*3 + 3*4 = 20 in round 2 gives 21.
    QCOMPARE(PointsOf(*r.game, 0), 21);
    // The question that ends the game names Ann, who threw the Shanghai.
    QVERIFY(r.world.dialogs.asked.back().message.contains(QStringLiteral("Ann")));
    // Three turns: Ann's, Bob's, and Ann's Shanghai turn, which ends the game before Bob's second.
    r.EndAndCheckRecorded("constshanghai", 3);
}

void TestShanghai::splitScoreTargets_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("shown");
    // SplitScoreTarget shows doubles and trebles as D* and T*, a target any double or treble
    // meets, and singles and the bull by number alone.
    QTest::newRow("double") << "D20"
                            << "D*";
    QTest::newRow("treble") << "T20"
                            << "T*";
    QTest::newRow("outer single") << "LS20"
                                  << "20";
    QTest::newRow("bull") << "SS25"
                          << "25";
}

void TestShanghai::splitScoreTargets()
{
    QFETCH(QString, code);
    QFETCH(QString, shown);
    QCOMPARE(TGameformShanghai::SplitScoreTarget(code), shown);
}

void TestShanghai::splitScore()
{
    // One player; SetIgnoreMissHits(true) is set through options, before InitGame.
    RoundScreen r(QStringLiteral("split"), std::make_unique<SplitScore>(), { "Ann" }, false,
        [](BaseGameClass& g, const QString&) { static_cast<SplitScore&>(g).SetIgnoreMissHits(true); });
    QVERIFY(ShowScreen(*r.screen));
    QVERIFY(!r.ui().pnlPlayers->isVisibleTo(r.screen.get())); // one player: no list
    QVERIFY(!r.ui().lblAVG->isVisibleTo(r.screen.get()));
    QCOMPARE(r.NextHits(), QStringLiteral("15,15,15"));
    // Round 1 aims at 15: T15 scores 45.
    Darts(*r.screen, { "T15", "0", "0" });
    QCOMPARE(r.ui().lblpoints->text(), QStringLiteral("45"));
    Darts(*r.screen, { "0", "0", "0" }); // no 16: halved
    // 45 / 2 gives 22, so the halving drops the remainder.
    QCOMPARE(r.ui().lblpoints->text(), QStringLiteral("22"));
    // Round 3 takes any double, shown as D*.
    QCOMPARE(r.NextHits(), QStringLiteral("D*,D*,D*"));
    // Rounds 3 to 5 each hit D16; after them round 6 asks for any treble.
    for (int round = 3; round <= 5; ++round)
        Darts(*r.screen, { "D16", "0", "0" });
    QCOMPARE(r.NextHits(), QStringLiteral("T*,T*,T*"));
    // Nine rounds in all; with round 6 up next the label reads 3.
    QCOMPARE(r.ui().lblroundstogo->text(), QStringLiteral("3 übrig"));
    // Rounds 6 to 8 all miss, leaving the bull for round 9.
    for (int round = 6; round <= 8; ++round)
        Darts(*r.screen, { "0", "0", "0" });
    QCOMPARE(r.NextHits(), QStringLiteral("25,25,25"));
    r.world.dialogs.answers = { mrNo };
    // D25 in the bull round ends the game; nine turns of the one player are recorded.
    Darts(*r.screen, { "D25", "0", "0" });
    r.EndAndCheckRecorded("constsplitscore", 9);
}

void TestShanghai::bobs27()
{
    // One player, no options: the game starts at 27 points with D1 as the first double.
    RoundScreen r(QStringLiteral("bobs"), std::make_unique<Bobs27>(), { "Ann" });
    QVERIFY(ShowScreen(*r.screen));
    QCOMPARE(r.ui().lblpoints->text(), QStringLiteral("27"));
    QCOMPARE(r.ui().lblDoubleThrow->text(), QStringLiteral("Doppelwurf: D1"));
    QVERIFY(!r.ui().lblroundstogo->isVisibleTo(r.screen.get()));
    // Each hit double adds its value: 27 + 2 + 2 = 31, and the next round's double is D2.
    Darts(*r.screen, { "D1", "D1", "0" });
    QCOMPARE(r.ui().lblpoints->text(), QStringLiteral("31"));
    // Two of three darts at the double went in.
    QCOMPARE(r.ui().lblAVG->text(), QStringLiteral("67 %"));
    QCOMPARE(r.ui().lblDoubleThrow->text(), QStringLiteral("Doppelwurf: D2"));
    // 31 - 4 - 6 - 8 - 10 = 3, then D6 missed: below 0, the game is over.
    for (int round = 2; round <= 5; ++round)
        Darts(*r.screen, { "0", "0", "0" });
    QCOMPARE(r.ui().lblpoints->text(), QStringLiteral("3"));
    r.world.dialogs.answers = { mrNo };
    Darts(*r.screen, { "0", "0", "0" });
    // Six turns: the D1 round and five missed rounds.
    r.EndAndCheckRecorded("constbobs27", 6);
}

void TestShanghai::segmentTraining()
{
    // The long first nick is the text the column-width check below measures; two segment rounds
    // are set before InitGame.
    RoundScreen r(QStringLiteral("segment"), std::make_unique<Segment_20>(), { "Annabelle", "Bob" }, true,
        [](BaseGameClass& g, const QString&) {
            auto& segment = static_cast<Segment_20&>(g);
            segment.SetSegmentsRounds(2);
            segment.SetIgnoreMissHits(true);
        });
    // Shown at 1024x700, so the list's widths are checked at a small window.
    QVERIFY(ShowScreen(*r.screen, { 1024, 700 }));
    // Segment training gives the list four columns: the name and three figures.
    QCOMPARE(r.ui().lstPlayersInGame->columnCount(), 4);
    QCOMPARE(r.ui().lblroundstogo->text(), QStringLiteral("1 übrig"));
    QCOMPARE(r.Aims(), QStringLiteral("20,20,20"));
    // Annabelle's round 1: T20 and SS20 hit segment 20, LS1 does not.
    Darts(*r.screen, { "T20", "LS1", "SS20" });
    QTreeWidgetItem* ann = r.ui().lstPlayersInGame->topLevelItem(0);
    // Column 1 counts the darts that hit, column 2 all darts thrown.
    QCOMPARE(ann->text(1), QStringLiteral("2"));
    QCOMPARE(ann->text(2), QStringLiteral("3"));
    // 2 of 3 darts is 200/3 = 66.67 %, formatted with the current locale's decimal sign.
    QCOMPARE(ann->text(3), QLocale().toString(200.0 / 3, 'f', 2) + QStringLiteral(" %"));
    // The names and every figure show whole in the narrow list (the name column
    // was squeezed to a few pixels by the figures' headers).
    QTreeWidget* list = r.ui().lstPlayersInGame;
    // qWait lets queued events run, so the header has its final section sizes before they are
    // measured.
    QTest::qWait(20);
    // Every column must be at least as wide as its text in the list's font.
    for (int c = 0; c < list->columnCount(); ++c)
        QVERIFY2(list->header()->sectionSize(c) >= QFontMetrics(list->font()).horizontalAdvance(ann->text(c)),
            qPrintable(QStringLiteral("column %1 cuts \"%2\"").arg(c).arg(ann->text(c))));
    QCOMPARE(r.ui().lblAVG->text(), QStringLiteral("0 %")); // Bob's figures now
    Darts(*r.screen, { "0", "0", "0" });
    QCOMPARE(r.ui().lblAVG->text(), QStringLiteral("67 %")); // Ann: T20 and SS20 are steps of segment 20
    // Annabelle's second round: three outer 20s.
    Darts(*r.screen, { "LS20", "LS20", "LS20" });
    r.world.dialogs.answers = { mrNo };
    // Bob's second turn ends the last round and brings the end question.
    Darts(*r.screen, { "0", "0", "0" });
    QVERIFY(r.world.dialogs.asked.back().message.contains(QStringLiteral("Ann")));
    // Four turns: two rounds of two players.
    r.EndAndCheckRecorded("constpractice_segment_20", 4);
}

void TestShanghai::levelTraining()
{
    // options writes Ochebox.ini into the data folder before InitGame: level 1 asks for T20, T19,
    // T18, level 2 for D20, D19, D18, and the game runs from step 1 to step 2.
    RoundScreen r(QStringLiteral("level"), std::make_unique<TamrinPractice>(), { "Ann" }, false,
        [](BaseGameClass& g, const QString& dataDir) {
            QFile ini(dataDir + QStringLiteral("Ochebox.ini"));
            QVERIFY(ini.open(QIODevice::WriteOnly));
            ini.write("[tamrin]\n1=T20=1,T19=1,T18=1\n2=D20=1,D19=1,D18=1\n");
            ini.close();
            auto& tamrin = static_cast<TamrinPractice&>(g);
            tamrin.SetIniPath(dataDir.toStdString());
            tamrin.SetStartStep(1);
            tamrin.SetMaxStep(2);
        });
    QVERIFY(ShowScreen(*r.screen));
    // The label counts the level, starting at 1.
    QCOMPARE(r.ui().lblroundstogo->text(), QStringLiteral("1 Level"));
    QCOMPARE(r.NextHits(), QStringLiteral("T20,T19,T18"));
    QCOMPARE(r.ui().lblAVG->text(), QStringLiteral("0 %"));
    // Without aim entry the targets are still the aims the level is judged by.
    Darts(*r.screen, { "T20", "T19", "T18" });
    QCOMPARE(r.ui().lblroundstogo->text(), QStringLiteral("2 Level"));
    QCOMPARE(r.NextHits(), QStringLiteral("D20,D19,D18"));
    Click(*r.screen, QStringLiteral("D20"));
    // One dart thrown at level 2, and it hit: 100 %.
    QCOMPARE(r.ui().lblAVG->text(), QStringLiteral("100 %"));
    r.world.dialogs.answers = { mrNo };
    // D19 and D18 complete level 2, the last step, which ends the training.
    Darts(*r.screen, { "D19", "D18" });
    // Two turns, one per level.
    r.EndAndCheckRecorded("constpractice_tamrin", 2);
}

void TestShanghai::freeTraining()
{
    // Free training has no targets: the next-hit caption is hidden and all three labels are empty.
    RoundScreen r(QStringLiteral("self"), std::make_unique<SelfPractice>(), { "Ann" }, false,
        [](BaseGameClass& g, const QString&) { static_cast<SelfPractice&>(g).SetSegmentsRounds(2); });
    QVERIFY(ShowScreen(*r.screen));
    QVERIFY(!r.ui().lbllblNextHit->isVisibleTo(r.screen.get()));
    QCOMPARE(r.NextHits(), QStringLiteral(",,"));
    // Two rounds of any darts end the game after two turns.
    Darts(*r.screen, { "T20", "T5", "LS1" });
    r.world.dialogs.answers = { mrNo };
    Darts(*r.screen, { "D16", "0", "SS25" });
    r.EndAndCheckRecorded("constpractice_self", 2);
}

void TestShanghai::summaries_data()
{
    // Each game of the screen to its end by clicks, with the summary on: the
    // figures of its kind, read as the summary shows them.
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("main"); // the game's figure in the player's row
    QTest::addColumn<QString>("second");
    QTest::addColumn<QStringList>("figures"); // the figures list's row
    QTest::addColumn<QString>("avg"); // the screen's figure when the summary shows
    // 21 clicks, LS1 to LS20 and the bull, each a hit.
    QTest::newRow("round the board: 21 hits of 21 darts")
        << "round"
        << "100%"
        << "21/21" << QStringList { "Ann", "21", "21", "100%" } << "100 %";
    // Treble 20 cut to one round: all three darts hit.
    QTest::newRow("treble 20: 3 hits of 3 darts") << "treble"
                                                  << "100%"
                                                  << "3/3" << QStringList { "Ann", "3", "3", "100%" } << "100 %";
    // Seven rounds of three darts: 21 darts, one hit each round.
    QTest::newRow("shanghai: 1 to 7 hit once each") << "shanghai"
                                                    << "7"
                                                    << "1.0" << QStringList { "Ann", "7", "21", "1.0", "1" } << "1.0";
}

void TestShanghai::summaries()
{
    QFETCH(QString, game);
    QFETCH(QString, main);
    QFETCH(QString, second);
    QFETCH(QStringList, figures);
    QFETCH(QString, avg);
    // The game column picks the rules; anything but "round" or "treble" gets Shanghai.
    std::unique_ptr<BaseGameClass> g;
    if (game == "round")
        g = std::make_unique<RoundtheBoards>();
    else if (game == "treble")
        g = std::make_unique<Segment_triple_20>();
    else
        g = std::make_unique<Shanghai>();
    RoundScreen r(
        QStringLiteral("summary-") + game, std::move(g), { "Ann" }, false, [&](BaseGameClass& b, const QString&) {
            // Only the treble 20 training is cut to one round; the other games run their full
            // length.
            if (game == "treble")
                static_cast<SegmentClass&>(b).SetSegmentsRounds(1);
        });
    // Copies the screen's settings and turns the summary on; everything else stays as RoundScreen
    // set it.
    r.screen->SetSettings([&] {
        GameformOptions s = r.screen->Settings();
        s.FShowSummary = true;
        return s;
    }());
    QVERIFY(ShowScreen(*r.screen));
    QString shownAvg;
    // Reads the average label while the summary is up, so the check sees the figure the screen
    // shows behind it.
    r.world.summary.during = [&] { shownAvg = r.ui().lblAVG->text(); };
    if (game == "round") {
        // Round the board is clicked one dart at a time, 1 to 20 and then the bull; quick check-in
        // ends the turn at every third dart.
        for (int n = 1; n <= 20; ++n)
            Click(*r.screen, "LS" + QString::number(n));
        Click(*r.screen, QStringLiteral("SS25"));
    } else if (game == "treble") {
        Darts(*r.screen, { "T20", "T20", "T20" });
    } else {
        // Dart one's target in round n is n, so each round hits once with dart one and misses with
        // the other two.
        for (int n = 1; n <= 7; ++n)
            Darts(*r.screen, { "LS" + QString::number(n), "0", "0" });
    }
    // Exactly one summary, shown when the game ended.
    QCOMPARE(r.world.summary.shown.size(), std::size_t(1));
    QVERIFY(r.world.dialogs.asked.empty()); // the summary asks to go on
    const SummaryContent& content = r.world.summary.shown.front();
    QCOMPARE(content.caption, QStringLiteral("1 Spiel durchgeführt"));
    QCOMPARE(content.rows.at(0).averages, main);
    QCOMPARE(content.rows.at(0).doubles, second);
    QCOMPARE(content.figures.at(0), figures);
    QCOMPARE(shownAvg, avg);
    // The screen still closes with result 1.
    QCOMPARE(r.screen->result(), 1);
}

void TestShanghai::lastTurnShownAtTheEnd()
{
    // Bob's last turn ends the training: the list behind the question shows
    // the steps it reached.
    RoundScreen r(QStringLiteral("lastturn"), std::make_unique<Segment_triple_20>(), { "Ann", "Bob" }, false,
        [](BaseGameClass& g, const QString&) { static_cast<SegmentClass&>(g).SetSegmentsRounds(1); });
    QVERIFY(ShowScreen(*r.screen));
    QStringList bob;
    // Runs while the end question is up and reads Bob's row, index 1, at that moment.
    r.world.dialogs.during = [&] {
        QTreeWidgetItem* row = r.ui().lstPlayersInGame->topLevelItem(1);
        bob = QStringList { row->text(1), row->text(2) };
    };
    r.world.dialogs.answers = { mrNo };
    // Ann's only turn: one treble 20.
    Darts(*r.screen, { "T20", "0", "0" });
    // Bob's three trebles finish the single round and bring the question.
    Darts(*r.screen, { "T20", "T20", "T20" });
    // Bob's row already counts his last turn: 3 and 3.
    QCOMPARE(bob, (QStringList { "3", "3" }));
}

QTEST_MAIN(TestShanghai)
#include "test_shanghai.moc"
