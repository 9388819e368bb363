// The bull-off: the order by distance from the bull, the restarts and the
// computer's own dart.
#include "screenfakes.h"

#include "rules/computerplayerclass.h"
#include "rules/playerlistclass.h"
#include "screens/tgameformclassausbullen.h"
#include "ui_tgameformclassausbullen.h"

#include <QSignalSpy>
#include <QTreeWidget>

using namespace ochebox;

namespace {

// Bundles what one bull-off screen needs. Members are destroyed in reverse order, so the screen
// goes before the player list whose address it was given in SetPlayerList, and both go before the
// world whose services the screen was built with.
struct BullOffScreen {
    ScreenWorld world;
    PlayerListClass players;
    std::unique_ptr<TGameformclassAusbullen> screen;

    explicit BullOffScreen(
        const QString& name, const QStringList& nicks, const QString& language = QStringLiteral("German"))
        : world(name, language)
    {
        // Players are added in the order of the nicknames, with ids "ID-0", "ID-1" and so on, so
        // index 0 throws first.
        for (int i = 0; i < nicks.size(); ++i)
            players.Add(Person("ID-" + std::to_string(i), nicks[i].toStdString()));
        screen = std::make_unique<TGameformclassAusbullen>(world.Services());
        screen->SetAppdataPath(world.dataDir);
        screen->UseBoard(0);
        screen->SetPlayerList(&players);
        // SetPlayers reads the list as it is now; computerThrowsItsOwnDart calls it again after
        // adding a player.
        screen->SetPlayers();
    }
    // A click on the board at a hit-map pixel.
    void ClickAt(int x, int y)
    {
        TBoardWidget* board = screen->Board();
        QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, board->WidgetPosOf(x, y));
    }
    // The nicknames in the list's current order, comma-joined; after a decided bull-off this is
    // the new order, e.g. "Bob,Ann".
    QString Order() const
    {
        QStringList nicks;
        for (int i = 0; i < players.Count(); ++i)
            nicks << QString::fromStdString(players.Get(i).NickName());
        return nicks.join(u',');
    }
    QString Shown() const { return screen->Form()->lblCurrent_Player->text(); }
    // The newest message as "line1|line2", e.g. "Bob|wirft zuerst", or an empty string if nothing
    // was shown.
    QString LastMessage() const
    {
        return world.messages.shown.empty()
            ? QString()
            : world.messages.shown.back().line1 + u'|' + world.messages.shown.back().line2;
    }
};

} // namespace

class TestBullOff : public QObject {
    Q_OBJECT
private slots:
    void closestDartDecides_data();
    void closestDartDecides();
    void firstThrowerAnnounced_data();
    void firstThrowerAnnounced();
    void restarts_data();
    void restarts();
    void secondBullsEyeRestartsAtOnce();
    void cancel();
    void computerThrowsItsOwnDart();
};

void TestBullOff::closestDartDecides_data()
{
    QTest::addColumn<QPoint>("first");
    QTest::addColumn<QPoint>("second");
    QTest::addColumn<QString>("order");
    // The bull sits at (332,317), as the offsets in restarts show. Here Ann is 8 pixels away and
    // Bob 17, so Ann stays first.
    QTest::newRow("first closer stays first") << QPoint(340, 317) << QPoint(332, 300) << "Ann,Bob";
    QTest::newRow("second closer goes first") << QPoint(332, 300) << QPoint(340, 317) << "Bob,Ann";
    // (20,20) is about 431 pixels from the bull and (332,100) is 217, so a dart off the board
    // still ranks by its distance.
    QTest::newRow("a miss counts by its distance") << QPoint(20, 20) << QPoint(332, 100) << "Bob,Ann";
}

void TestBullOff::closestDartDecides()
{
    QFETCH(QPoint, first);
    QFETCH(QPoint, second);
    QFETCH(QString, order);
    BullOffScreen b(QStringLiteral("decide"), { "Ann", "Bob" });
    QVERIFY(ShowScreen(*b.screen));
    QCOMPARE(b.Shown(), QStringLiteral("Ann"));
    QCOMPARE(b.screen->Form()->lstPlayersInGame->currentItem()->text(0), QStringLiteral("Ann"));
    b.ClickAt(first.x(), first.y());
    // After the first dart the turn passes to Bob, and the screen stays open.
    QCOMPARE(b.Shown(), QStringLiteral("Bob"));
    // The dart thrown is marked: a red circle with a blue dot.
    QCOMPARE(b.screen->Board()->Marks().size(), std::size_t(1));
    QCOMPARE(b.screen->Board()->Marks()[0].fill, QColor(Qt::red));
    b.ClickAt(second.x(), second.y());
    // With two players the second dart completes the round and decides it.
    QCOMPARE(b.screen->result(), int(TGameformclassAusbullen::kResultDecided));
    QCOMPARE(b.Order(), order);
    // Who throws first is said before the game starts.
    QCOMPARE(b.LastMessage(), order.section(u',', 0, 0) + QStringLiteral("|wirft zuerst"));
    QCOMPARE(b.world.messages.shown.back().ms, 2000);
}

void TestBullOff::firstThrowerAnnounced_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("message");
    QTest::newRow("German") << "German"
                            << "Bob|wirft zuerst";
    QTest::newRow("English") << "English"
                             << "Bob|throws first";
}

void TestBullOff::firstThrowerAnnounced()
{
    // The message names the player and says what the bull-off decided, while
    // the bull-off screen still shows the darts.
    QFETCH(QString, language);
    QFETCH(QString, message);
    BullOffScreen b(QStringLiteral("announce"), { "Ann", "Bob" }, language);
    QVERIFY(ShowScreen(*b.screen));
    bool open = false;
    // This runs while the message is up. It records that the screen was still visible with both
    // darts marked, so the announcement comes before the screen closes.
    b.world.messages.during = [&] { open = b.screen->isVisible() && b.screen->Board()->Marks().size() == 2; };
    // Ann is 37 pixels from the bull and Bob 7, so Bob throws first.
    b.ClickAt(332, 280);
    b.ClickAt(332, 310);
    QCOMPARE(b.LastMessage(), message);
    QVERIFY(open);
    QCOMPARE(b.screen->result(), int(TGameformclassAusbullen::kResultDecided));
}

void TestBullOff::restarts_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    // Both darts are 30 pixels from the bull, an exact tie.
    QTest::newRow("same distance") << "30,0"
                                   << "0,30";
    // One dart is 15 pixels from the bull and the other 20, yet two single bulls tie whatever
    // their distances.
    QTest::newRow("two single bulls") << "SS25"
                                      << "SS25-far";
}

void TestBullOff::restarts()
{
    QFETCH(QString, first);
    QFETCH(QString, second);
    BullOffScreen b(QStringLiteral("again"), { "Ann", "Bob" });
    QVERIFY(ShowScreen(*b.screen));
    // Either a named dart or "dx,dy" as an offset from the bull at (332,317).
    auto dart = [&](const QString& what) {
        if (what == QLatin1String("SS25"))
            b.ClickAt(332 + 15, 317);
        else if (what == QLatin1String("SS25-far"))
            b.ClickAt(332, 317 + 20);
        else
            b.ClickAt(332 + what.section(u',', 0, 0).toInt(), 317 + what.section(u',', 1, 1).toInt());
    };
    dart(first);
    dart(second);
    QCOMPARE(b.LastMessage(), QStringLiteral("Unentschieden:|Erneut Ausbullen!"));
    // A tie message stays up for 3000 ms, longer than the 2000 ms announcement.
    QCOMPARE(b.world.messages.shown.back().ms, 3000);
    QVERIFY(b.screen->isVisible());
    // A restart returns the turn to the first player and clears the board's marks.
    QCOMPARE(b.screen->CurrentPlayer(), 0);
    QVERIFY(b.screen->Board()->Marks().empty());
    // The round is thrown again and decided.
    b.ClickAt(332, 300);
    b.ClickAt(334, 317);
    QCOMPARE(b.screen->result(), int(TGameformclassAusbullen::kResultDecided));
    QCOMPARE(b.Order().section(u',', 0, 0), QString::fromStdString(b.players.Get(0).NickName()));
    // The player listed first holds the smaller stored distance.
    QVERIFY(b.players.Get(0).BulldistanceinPixel() < b.players.Get(1).BulldistanceinPixel());
}

void TestBullOff::secondBullsEyeRestartsAtOnce()
{
    BullOffScreen b(QStringLiteral("bulls"), { "Ann", "Bob", "Cid" });
    QVERIFY(ShowScreen(*b.screen));
    // Ann and Bob are each 1 pixel from the bull's eye.
    b.ClickAt(332, 318);
    b.ClickAt(333, 317);
    // Cid has not thrown: the round starts again with Ann.
    QCOMPARE(b.LastMessage(), QStringLiteral("Unentschieden:|Erneut Ausbullen!"));
    QCOMPARE(b.screen->CurrentPlayer(), 0);
    QCOMPARE(b.Shown(), QStringLiteral("Ann"));
    // Ann is 67 pixels away, Bob 1 and Cid 117, which gives Bob, Ann, Cid.
    b.ClickAt(332, 250);
    b.ClickAt(332, 318);
    b.ClickAt(332, 200);
    QCOMPARE(b.screen->result(), int(TGameformclassAusbullen::kResultDecided));
    QCOMPARE(b.Order(), QStringLiteral("Bob,Ann,Cid"));
}

void TestBullOff::cancel()
{
    BullOffScreen b(QStringLiteral("cancel"), { "Ann", "Bob" });
    QVERIFY(ShowScreen(*b.screen));
    b.screen->Form()->btn_CancelGame->click();
    QCOMPARE(b.screen->result(), int(TGameformclassAusbullen::kResultCancelled));
    QVERIFY(!b.screen->isVisible());
    // Cancelling leaves the player list in its starting order.
    QCOMPARE(b.Order(), QStringLiteral("Ann,Bob"));
}

void TestBullOff::computerThrowsItsOwnDart()
{
    BullOffScreen b(QStringLiteral("computer"), { "Ann" });
    auto computer = std::make_unique<ComputerPlayerClass>(b.world.dataDir.toStdString(), "computer");
    // A timespan of 1 keeps the computer's pause short enough for the 5000 ms wait below.
    computer->SetTimespan(1);
    b.players.Add(std::move(computer));
    b.screen->SetPlayers();
    QVERIFY(ShowScreen(*b.screen));
    // Ann's dart lands 27 pixels from the bull.
    b.ClickAt(332, 290);
    // The computer's turn: its own dart after its pause, the board closed meanwhile.
    QCOMPARE(b.Shown(), QStringLiteral("The Machine"));
    QVERIFY(b.screen->Computeratthrow());
    QVERIFY(!b.screen->Board()->InputEnabled());
    // A click during the computer's turn is ignored; the turn stays with player 1.
    b.ClickAt(332, 317);
    QCOMPARE(b.screen->CurrentPlayer(), 1);
    // The spy is made after the click, so it only counts the computer's own dart.
    QSignalSpy thrown(b.screen.get(), &TGameformclassAusbullen::computerDartEntered);
    QVERIFY(thrown.wait(5000));
    // Without scatter its dart lands on the bull's eye, drawn white with a black dot.
    QCOMPARE(b.screen->Board()->ComputerDarts().size(), std::size_t(1));
    QCOMPARE(b.screen->result(), int(TGameformclassAusbullen::kResultDecided));
    QCOMPARE(b.Order(), QStringLiteral("The Machine,Ann"));
}

QTEST_MAIN(TestBullOff)
#include "test_bulloff.moc"
