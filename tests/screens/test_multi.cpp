// The multi-player screen: one player, three and more, Elimination.
#include "screenfakes.h"

#include "rules/countdowngame.h"
#include "rules/elimination.h"
#include "rules/fakerecorder.h"
#include "rules/highscore.h"
#include "screens/gameformfactory.h"
#include "screens/tgameformmulti.h"
#include "ui_tgameformmulti.h"
#include "widgets/skinstyle.h"

#include <QTreeWidget>

using namespace ochebox;

namespace {

// Fixture that builds a named ScreenWorld, adds one player per nick with ids "ID-0", "ID-1" and so
// on, starts the game, attaches the recorder and creates the countdown screen. Members are
// destroyed in reverse declaration order, so the screen built from *game goes before the game, and
// the game before the recorder and world.
struct Multi {
    ScreenWorld world;
    FakeRecorder recorder;
    std::unique_ptr<BaseGameClass> game;
    std::unique_ptr<TGameformBase> screen;

    Multi(const QString& name, std::unique_ptr<BaseGameClass> g, const QStringList& nicks,
        std::function<void(GameformOptions&)> adjust = {})
        : world(name)
        , game(std::move(g))
    {
        // Players must be in the list before InitGame and StartNewGame run; the second nick, for
        // example, gets the id "ID-1".
        for (int i = 0; i < nicks.size(); ++i)
            game->PlayerList().Add(Person("ID-" + std::to_string(i), nicks[i].toStdString()));
        game->InitGame();
        game->StartNewGame();
        // The recorder is attached only after the game has started, so the commits the tests count
        // come from turns played on the screen.
        game->SetRecorder(&recorder);
        // The adjust callback edits only this copy, and it runs before CreateGameScreen, so each
        // option it sets is already in place when the screen is built.
        GameformOptions settings = world.Settings();
        if (adjust)
            adjust(settings);
        // Elimination and Highscore also go through GameFamily::Countdown; the tests in this file
        // then treat the result as a TGameformMulti.
        screen = CreateGameScreen(GameFamily::Countdown, *game, settings, world.Services(), nullptr);
    }
    // The static_cast is unchecked and is valid only while the screen really is a TGameformMulti,
    // which onePlayer501 checks with dynamic_cast.
    Ui::TGameformMulti& ui() { return *static_cast<TGameformMulti&>(*screen).Form(); }
    // Reads the current player from the game itself rather than from any label, so it can be
    // compared with what the screen shows.
    QString Current() const { return QString::fromStdString(game->CurrentPlayerObject().NickName()); }
};

} // namespace

class TestMulti : public QObject {
    Q_OBJECT
private slots:
    void onePlayer501();
    void threePlayerElimination();
    void eliminationChances_data();
    void eliminationChances();
    void removePlayerByDoubleClick();
    void abortWithCancelKeepsPlaying();
    void runGameScreenReturnsTheModalResult();
    void highscoreCountsUpAndShowsRoundsToGo();
};

void TestMulti::onePlayer501()
{
    // FQuickCheckin lets a finished or bust turn be checked in without calling Checkin;
    // FShowPlayer brings the announcement of the next player.
    Multi m(QStringLiteral("one"), std::make_unique<FifeO1DOut>(), { QStringLiteral("Ann") }, [](GameformOptions& s) {
        s.FShowPlayer = true;
        s.FQuickCheckin = true;
    });
    QVERIFY(dynamic_cast<TGameformMulti*>(m.screen.get()));
    QVERIFY(ShowScreen(*m.screen));
    QCOMPARE(m.ui().lstPlayersInGame->topLevelItemCount(), 1);
    QCOMPARE(m.ui().lblCurrent_Player->text(), QStringLiteral("Ann"));
    // The game starts at 501; three T20 take 180 off, leaving 321.
    QCOMPARE(m.ui().lblcurrentpoints->text(), QStringLiteral("501"));
    QCOMPARE(m.ui().lbllblLeft->text(), QStringLiteral("Rest:"));
    // The points caption stays hidden for a countdown game, which shows "Rest:" instead.
    QVERIFY(!m.ui().lbllblpoints->isVisibleTo(m.screen.get()));
    Darts(*m.screen, { "T20", "T20", "T20" });
    QCOMPARE(m.ui().lblcurrentpoints->text(), QStringLiteral("321"));
    // Every turn ends with the announcement of the same player.
    QCOMPARE(m.world.messages.shown.size(), std::size_t(1));
    QCOMPARE(m.world.messages.shown[0].line1, QStringLiteral("Ann"));
    QCOMPARE(m.world.messages.shown[0].line2, QStringLiteral("Rest 321"));
    Darts(*m.screen, { "T20", "T20", "T20" });
    // The second 180 leaves 141; two more T20 leave 141 - 120 = 21, which is not yet a bust.
    Darts(*m.screen, { "T20", "T20" });
    QCOMPARE(m.ui().lblcurrentpoints->text(), QStringLiteral("21"));
    QVERIFY(m.ui().lblcurrentpoints->property("bust").toBool() == false);
    // A third T20 on 21 would go below zero, so the whole turn counts for nothing and the score
    // goes back to 141.
    Click(*m.screen, QStringLiteral("T20"));
    // A bust is checked in at once with quick check-in.
    QCOMPARE(PointsOf(*m.game, 0), 141);
    // T20 and T19 score 117 of the 141, leaving 24 for the last dart, so the double shown is D12,
    // under the third dart.
    Darts(*m.screen, { "T20", "T19" });
    QCOMPARE(m.ui().lblDoubleThrow->text(), QStringLiteral("Doppelwurf: D12"));
    QCOMPARE(m.ui().lblCheckout3->text(), QStringLiteral("D12"));
    // The question that follows the finish is answered No, and the screen then closes with result
    // 1.
    m.world.dialogs.answers = { mrNo };
    Click(*m.screen, QStringLiteral("D12"));
    QCOMPARE(m.screen->result(), 1);
    // There are four turns: 180, 180, the bust and the finish, all recorded as "throw", plus one
    // "game" commit.
    int games = 0, throws = 0;
    for (const auto& c : m.recorder.committed) {
        games += c.what == "game";
        throws += c.what == "throw";
    }
    QCOMPARE(games, 1);
    QCOMPARE(throws, 4);
}

void TestMulti::threePlayerElimination()
{
    Multi m(QStringLiteral("elim"), std::make_unique<Elimination>(),
        { QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid") },
        [](GameformOptions& s) { s.FShowPoints = true; });
    QVERIFY(ShowScreen(*m.screen));
    QCOMPARE(m.ui().lstPlayersInGame->topLevelItemCount(), 3);
    // Elimination counts up from 0, so column 1 and the caption read "Punkte" rather than showing
    // a rest.
    QCOMPARE(m.ui().lstPlayersInGame->headerItem()->text(1), QStringLiteral("Punkte"));
    QCOMPARE(m.ui().lbllblLeft->text(), QStringLiteral("Punkte"));
    QVERIFY(m.ui().pnlelemination->isVisibleTo(m.screen.get()));
    QCOMPARE(m.ui().lblcurrentpoints->text(), QStringLiteral("0"));

    // 60 + 60 + 20 = 140; the message then shows the turn and the 161 still needed to reach 301.
    Darts(*m.screen, { "T20", "T20", "LS20" }); // Ann 140
    m.screen->Checkin();
    QCOMPARE(m.world.messages.shown.back().line1, QStringLiteral("Wurf 140"));
    QCOMPARE(m.world.messages.shown.back().line2, QStringLiteral("Rest 161"));
    QCOMPARE(m.Current(), QStringLiteral("Bob"));
    QCOMPARE(m.ui().lstPlayersInGame->currentItem()->text(0), QStringLiteral("Bob"));
    // Bob has 0, so the chance shown to him is Ann's lead of 140 - 0.
    QCOMPARE(m.ui().lbleliminationChancepoints->text(), QStringLiteral("140"));
    Darts(*m.screen, { "T20", "LS5" });
    // After Bob's 65 (T20 plus a single 5) the chance shrinks to 140 - 65 = 75.
    QCOMPARE(m.ui().lbleliminationChancepoints->text(), QStringLiteral("75"));
    Click(*m.screen, QStringLiteral("0"));
    m.screen->Checkin(); // Bob 65
    // Cid reaches Bob's exact score of 65, and that sends Bob back to 0.
    Darts(*m.screen, { "T20", "LS5", "0" }); // Cid 65: Bob goes back to 0
    m.screen->Checkin();
    QCOMPARE(PointsOf(*m.game, 1), 0);
    // Ann is in row 0 and is drawn in the skin's good colour.
    QCOMPARE(m.ui().lstPlayersInGame->topLevelItem(0)->foreground(0).color(), SkinStyle::Current().good);
    // Ann 140 -> 301 with T20 T20 SS1? 161 left: T20 T20 and 41 is too much for one
    // dart, so two more turns: T20 T19 D11 = 139, then D11.
    Darts(*m.screen, { "T20", "T19", "SS19" }); // 276
    m.screen->Checkin();
    Darts(*m.screen, { "0", "0", "0" });
    m.screen->Checkin();
    Darts(*m.screen, { "0", "0", "0" });
    m.screen->Checkin();
    // After Bob and Cid miss, Ann is current again and her label still reads 276.
    QCOMPARE(m.ui().lblcurrentpoints->text(), QStringLiteral("276"));
    m.world.dialogs.answers = { mrNo };
    // 20 + 5 = 25 makes exactly 301, so the game is already over before the check-in; No answers
    // the question that then follows.
    Darts(*m.screen, { "SS20", "SS5" }); // 301
    QVERIFY(m.game->isGameOver());
    m.screen->Checkin();
    QCOMPARE(m.screen->result(), 1);
    // The won leg is credited to Ann, who is player 0.
    QCOMPARE(m.game->PlayerList().Get(0).Legswon(), 1);
}

void TestMulti::eliminationChances_data()
{
    QTest::addColumn<QList<int>>("others");
    QTest::addColumn<int>("current");
    QTest::addColumn<QString>("chances");
    // With current 100, the players at 140 and 125 give the differences 40 and 25, listed in
    // ascending order; 90 is below and is left out.
    QTest::newRow("sorted, lower ones left out") << QList<int> { 140, 125, 90 } << 100 << QStringLiteral("25,40");
    // When no other player is above the current one, the label is empty.
    QTest::newRow("none above") << QList<int> { 50, 60 } << 100 << QString();
    // Being level (100) gives no chance, but 101 does, with a difference of 1.
    QTest::newRow("equal is no chance") << QList<int> { 100, 101 } << 100 << QStringLiteral("1");
}

void TestMulti::eliminationChances()
{
    QFETCH(QList<int>, others);
    QFETCH(int, current);
    QFETCH(QString, chances);
    // "Cur" is added first, so it is the player on turn; the others follow as "P0", "P1" and so
    // on.
    QStringList nicks { QStringLiteral("Cur") };
    for (int i = 0; i < others.size(); ++i)
        nicks << QStringLiteral("P%1").arg(i);
    Multi m(QStringLiteral("chances"), std::make_unique<Elimination>(), nicks);
    // Scores are set after the game starts but before the screen is shown, so the label is
    // computed from these values.
    m.game->PlayerList().Get(0).MyThrowList().SetPoints(current);
    for (int i = 0; i < others.size(); ++i)
        m.game->PlayerList().Get(i + 1).MyThrowList().SetPoints(others[i]);
    QVERIFY(ShowScreen(*m.screen));
    QCOMPARE(m.ui().lbleliminationChancepoints->text(), chances);
}

void TestMulti::removePlayerByDoubleClick()
{
    Multi m(QStringLiteral("remove"), std::make_unique<FifeO1DOut>(),
        { QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid") });
    QVERIFY(ShowScreen(*m.screen));
    // Ann throws 180 and checks in, so Bob is on turn when he is removed.
    Darts(*m.screen, { "T20", "T20", "T20" });
    m.screen->Checkin(); // Bob's turn
    QTreeWidget* list = m.ui().lstPlayersInGame;
    list->setCurrentItem(list->topLevelItem(1));
    // No to the removal question leaves all three players in the list.
    m.world.dialogs.answers = { mrNo };
    static_cast<TGameformMulti&>(*m.screen).lstPlayersInGameDblClick();
    QCOMPARE(list->topLevelItemCount(), 3);
    // The current item is set again before the second double click.
    list->setCurrentItem(list->topLevelItem(1));
    m.world.dialogs.answers = { mrYes };
    static_cast<TGameformMulti&>(*m.screen).lstPlayersInGameDblClick();
    // The question asked is the translation of the "StrSollDerAusgewählte" key, and it must not be
    // empty.
    QVERIFY(!m.world.dialogs.asked.back().message.isEmpty());
    QCOMPARE(m.world.dialogs.asked.back().message,
        QString::fromStdString(m.world.translate->GetTranslation("StrSollDerAusgewählte")));
    QCOMPARE(list->topLevelItemCount(), 2);
    // The game's own list shrinks along with the tree, from 3 to 2.
    QCOMPARE(m.game->PlayerList().Count(), 2);
    // Bob left in his own turn: Cid goes on.
    QCOMPARE(m.Current(), QStringLiteral("Cid"));
    QCOMPARE(m.ui().lblCurrent_Player->text(), QStringLiteral("Cid"));
    // Cid's three singles end the round, so Ann follows and the round count moves on to 2 even
    // though Bob has left.
    Darts(*m.screen, { "LS1", "LS1", "LS1" });
    m.screen->Checkin();
    QCOMPARE(m.Current(), QStringLiteral("Ann"));
    QCOMPARE(m.game->Round(), 2);
}

void TestMulti::abortWithCancelKeepsPlaying()
{
    Multi m(QStringLiteral("abortmulti"), std::make_unique<FifeO1DOut>(),
        { QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid") });
    QVERIFY(ShowScreen(*m.screen));
    // Cancel to the abort question after Escape leaves the screen open.
    m.world.dialogs.answers = { mrCancel };
    QTest::keyClick(m.screen.get(), Qt::Key_Escape);
    QVERIFY(m.screen->isVisible());
    m.world.dialogs.answers = { mrYes };
    // Yes to the same question through the cancel button closes the screen with result 6.
    m.screen->CancelButton()->click();
    QCOMPARE(m.screen->result(), 6);
    QVERIFY(!m.screen->isVisible());
}

void TestMulti::runGameScreenReturnsTheModalResult()
{
    ScreenWorld world(QStringLiteral("run"));
    FifeO1DOut game;
    game.PlayerList().Add(Person("A", "Ann"));
    game.InitGame();
    game.StartNewGame();
    bool multi = false;
    // onExec stands in for the modal run; it records whether a TGameformMulti was built and
    // cancels with No, which gives result 7.
    world.dialogs.onExec = [&](QDialog& dialog) {
        auto& screen = static_cast<TGameformBase&>(dialog);
        multi = dynamic_cast<TGameformMulti*>(&screen) != nullptr;
        world.dialogs.answers = { mrNo };
        screen.CancelButton()->click();
        return screen.result();
    };
    QCOMPARE(RunGameScreen(GameFamily::Countdown, game, world.Settings(), world.Services(), nullptr), 7);
    QVERIFY(multi);
    QString error;
    // Cricket with this countdown game yields -1 and fills the error text.
    QCOMPARE(RunGameScreen(GameFamily::Cricket, game, world.Settings(), world.Services(), nullptr, &error), -1);
    QVERIFY(!error.isEmpty());
}

void TestMulti::highscoreCountsUpAndShowsRoundsToGo()
{
    Multi m(QStringLiteral("highscore"), std::make_unique<Highscore>(),
        { QStringLiteral("Ann"), QStringLiteral("Bob"), QStringLiteral("Cid") }, [](GameformOptions& s) {
            s.FShowPoints = true;
            s.FPlaySound = true;
        });
    // An empty sound file for 60 is created, so a missing file is not the reason no sound plays
    // after the 60 below.
    QDir().mkpath(m.world.dataDir + QStringLiteral("sounds"));
    QFile(m.world.dataDir + QStringLiteral("sounds/60.mp3")).open(QIODevice::WriteOnly);
    QVERIFY(ShowScreen(*m.screen));
    QCOMPARE(m.ui().lbllblLeft->text(), QStringLiteral("Punkte"));
    // The round of the seven: "1/7", the rounds to go in its tool tip.
    QCOMPARE(m.ui().lblrounds->text(), QStringLiteral("1/7"));
    QCOMPARE(m.ui().lblrounds->toolTip(), QStringLiteral("6 übrig"));
    QVERIFY(m.ui().lblCheckout1->text().isEmpty()); // no checkout in Highscore
    Darts(*m.screen, { "T20", "0", "0" });
    // Highscore counts up, so T20 and two misses show 60.
    QCOMPARE(m.ui().lblcurrentpoints->text(), QStringLiteral("60"));
    m.screen->Checkin();
    // Neither the score message nor the turn's sound in Highscore.
    QVERIFY(m.world.messages.shown.empty());
    QVERIFY(m.world.sounds.played.isEmpty());
    // Player 0 keeps the 60 after the check-in.
    QCOMPARE(PointsOf(*m.game, 0), 60);
}

QTEST_MAIN(TestMulti)
#include "test_multi.moc"
