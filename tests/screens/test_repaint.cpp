// A dart repaints the fields it changed and leaves the others alone: a field
// emptied and filled again with what it showed, or an empty one emptied again,
// is not painted anew.
#include "screenfakes.h"

#include "rules/countdowngame.h"
#include "rules/cricketgame.h"
#include "rules/shanghai.h"
#include "screens/gameformfactory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QSet>

using namespace ochebox;

Q_DECLARE_METATYPE(ochebox::GameFamily)

namespace {

// A game of the family for players P0, P1, ..., started.
std::unique_ptr<BaseGameClass> StartedGame(GameFamily family, int players)
{
    std::unique_ptr<BaseGameClass> game;
    if (family == GameFamily::Cricket)
        game = std::make_unique<CricketGame>();
    else if (family == GameFamily::RoundTheBoard)
        game = std::make_unique<Shanghai>();
    else
        game = std::make_unique<FifeO1DOut>();
    for (int i = 0; i < players; ++i)
        game->PlayerList().Add(Person("{" + std::to_string(i) + "}", "P" + std::to_string(i)));
    game->InitGame();
    game->StartNewGame();
    return game;
}

// A started game of the family on its screen, shown at size.
struct ShownGame {
    ShownGame(GameFamily family, int players, QSize size)
        : game(StartedGame(family, players))
        , screen(CreateGameScreen(family, *game, world.Settings(), world.Services(), nullptr))
        , shown(ShowScreen(*screen, size))
    {
    }
    ScreenWorld world { QStringLiteral("repaint") };
    std::unique_ptr<BaseGameClass> game;
    std::unique_ptr<TGameformBase> screen;
    bool shown;
};

// The names of the window's widgets that got a paint event.
class PaintLog : public QObject {
public:
    explicit PaintLog(QWidget& window)
        : FWindow(window)
    {
        qApp->installEventFilter(this);
    }
    ~PaintLog() override { qApp->removeEventFilter(this); }
    QSet<QString> painted;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget*>(watched)->window() == &FWindow)
            painted << watched->objectName();
        return false;
    }

private:
    QWidget& FWindow;
};

} // namespace

class TestRepaint : public QObject {
    Q_OBJECT
private slots:
    void aDartRepaintsOnlyWhatChanged_data();
    void aDartRepaintsOnlyWhatChanged();
    void aWholeRepaintCoversEveryPixel_data();
    void aWholeRepaintCoversEveryPixel();
    void theTurnBecomingReadyMovesNoButton_data();
    void theTurnBecomingReadyMovesNoButton();
};

void TestRepaint::aDartRepaintsOnlyWhatChanged_data()
{
    QTest::addColumn<GameFamily>("family");
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("dart");
    QTest::addColumn<QStringList>("quiet");
    QTest::newRow("two players: the other side's empty checkout")
        << GameFamily::Countdown << 2 << "T20"
        << QStringList { "lblCheckout1Player2", "lblCheckout2Player2", "lblCheckout3Player2", "lblDoubleThrowPlayer1",
               "lblDoubleThrowPlayer2" };
    QTest::newRow("multi-player: empty checkout and double") << GameFamily::Countdown << 3 << "T20"
                                                             << QStringList { "lblCheckout1", "lblDoubleThrow" };
    // The first target is done; the other two stay.
    QTest::newRow("round the board: the targets still ahead")
        << GameFamily::RoundTheBoard << 2 << "SS1" << QStringList { "lblNextHit2", "lblNextHit3", "lblDoubleThrow" };
    QTest::newRow("cricket: empty double") << GameFamily::Cricket << 2 << "LS20" << QStringList { "lblDoubleThrow" };
}

void TestRepaint::aDartRepaintsOnlyWhatChanged()
{
    QFETCH(GameFamily, family);
    QFETCH(int, players);
    QFETCH(QString, dart);
    QFETCH(QStringList, quiet);
    ShownGame shown(family, players, QSize(1280, 800));
    QVERIFY(shown.shown);
    auto& screen = shown.screen;
    QApplication::processEvents();
    for (const QString& name : quiet)
        QVERIFY2(screen->findChild<QLabel*>(name), qPrintable(name));

    PaintLog log(*screen);
    Click(*screen, dart);
    QApplication::processEvents();
    // The dart's own field and the turn's points did change.
    QVERIFY(log.painted.contains(QStringLiteral("pnlcheck1")));
    QVERIFY(log.painted.contains(QStringLiteral("lbltotalPoints")));
    for (const QString& name : quiet)
        QVERIFY2(!log.painted.contains(name), qPrintable(name + QStringLiteral(" repainted")));
}

void TestRepaint::theTurnBecomingReadyMovesNoButton_data()
{
    QTest::addColumn<GameFamily>("family");
    QTest::addColumn<QSize>("size");
    QTest::newRow("two players") << GameFamily::Countdown << QSize(1280, 800);
    QTest::newRow("two players, small") << GameFamily::Countdown << QSize(1024, 700);
    QTest::newRow("cricket, 4K") << GameFamily::Cricket << QSize(3840, 2160);
    QTest::newRow("round the board") << GameFamily::RoundTheBoard << QSize(1920, 1080);
}

// The third dart makes the turn ready: the check-in button turns bold and
// coloured, in the room it had, and the rest of the tool bar is left alone.
void TestRepaint::theTurnBecomingReadyMovesNoButton()
{
    QFETCH(GameFamily, family);
    QFETCH(QSize, size);
    ShownGame shown(family, 2, size);
    QVERIFY(shown.shown);
    auto& screen = shown.screen;
    auto* checkin = screen->findChild<QAbstractButton*>(QStringLiteral("btncheckinThrow"));
    QVERIFY(checkin && checkin->isVisible());
    Click(*screen, QStringLiteral("LS1"));
    Click(*screen, QStringLiteral("LS2"));
    QApplication::processEvents();
    QVERIFY(!checkin->isEnabled());
    const QRect before = checkin->geometry();
    // The entry line is only looked at for its place: on a window system its
    // cursor is painted whenever the window's focus settles.
    auto* entry = screen->findChild<QWidget*>(QStringLiteral("edtDartEntry"));
    QVERIFY(entry);
    const QRect entryBefore = entry->geometry();

    PaintLog log(*screen);
    Click(*screen, QStringLiteral("LS3"));
    QApplication::processEvents();
    QVERIFY(checkin->isEnabled());
    QVERIFY(checkin->font().bold());
    QCOMPARE(checkin->geometry(), before);
    QCOMPARE(entry->geometry(), entryBefore);
    QVERIFY(log.painted.contains(QStringLiteral("btncheckinThrow")));
    for (const char* name : { "btnUndoLastcheckin", "btn_CancelGame" })
        QVERIFY2(!log.painted.contains(QLatin1String(name)), name);
    // And back when it is checked in.
    log.painted.clear();
    checkin->click();
    QApplication::processEvents();
    QVERIFY(!checkin->font().bold());
    QCOMPARE(checkin->geometry(), before);
    QVERIFY2(!log.painted.contains(QStringLiteral("btn_CancelGame")), "btn_CancelGame");
}

void TestRepaint::aWholeRepaintCoversEveryPixel_data()
{
    QTest::addColumn<GameFamily>("family");
    QTest::addColumn<int>("players");
    QTest::addColumn<QSize>("size");
    QTest::newRow("two players") << GameFamily::Countdown << 2 << QSize(1280, 800);
    QTest::newRow("two players, 4K") << GameFamily::Countdown << 2 << QSize(3840, 2160);
    QTest::newRow("multi-player") << GameFamily::Countdown << 3 << QSize(1024, 700);
    QTest::newRow("cricket, 4K") << GameFamily::Cricket << 2 << QSize(3840, 2160);
    QTest::newRow("round the board") << GameFamily::RoundTheBoard << 2 << QSize(1920, 1080);
}

// The screen leaves its background under the panels to the panels: painted
// whole into a picture full of a colour no screen uses, none of it may remain.
void TestRepaint::aWholeRepaintCoversEveryPixel()
{
    QFETCH(GameFamily, family);
    QFETCH(int, players);
    QFETCH(QSize, size);
    ShownGame shown(family, players, size);
    QVERIFY(shown.shown);
    auto& screen = shown.screen;
    Click(*screen, QStringLiteral("T20"));
    QApplication::processEvents();

    const QRgb marker = qRgb(1, 254, 3);
    QImage image(screen->size(), QImage::Format_RGB32);
    image.fill(marker);
    screen->render(&image);
    int left = 0;
    QPoint first;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (line[x] == marker && left++ == 0)
                first = QPoint(x, y);
    }
    const QString where = QStringLiteral("%1 pixels unpainted, the first at %2,%3").arg(left).arg(first.x()).arg(first.y());
    QVERIFY2(left == 0, qPrintable(where));
}

QTEST_MAIN(TestRepaint)
#include "test_repaint.moc"
