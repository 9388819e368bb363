// Every game screen, the bull-off included, fits a 1024 x 700 screen with its
// window frame, in both languages, whether maximised or shown at its own size.
#include "screenfakes.h"

#include "rules/countdowngame.h"
#include "rules/cricketgame.h"
#include "rules/roundtheboard.h"
#include "screens/gameformfactory.h"
#include "screens/gamescreenlayout.h"
#include "screens/tgameformbase.h"
#include "screens/tgameformclassausbullen.h"

#include <QScreen>

using namespace ochebox;

// Test class for the Qt Test runner: every row added by everyScreenFits_data runs everyScreenFits
// once.
class TestScreenFit : public QObject {
    Q_OBJECT
private slots:
    void everyScreenFits_data();
    void everyScreenFits();
};

namespace {

// The smallest screen the test checks against. The minimum size plus the frame must fit inside it.
const QSize kSmallScreen(1024, 700);

// Returns an empty string when the window fits kSmallScreen, and otherwise a text naming the size
// that does not fit. That text serves as both the check and its failure message. The least size
// takes the larger of minimumSize and minimumSizeHint in each direction, then adds the frame. For
// example, a hint of 980x640 with no minimum size set gives (980 + kFrameWidth) x (640 +
// kFrameHeight).
QString LeastWithFrame(const QWidget& window)
{
    const QSize least = window.minimumSize().expandedTo(window.minimumSizeHint())
        + QSize(GameScreenLayout::kFrameWidth, GameScreenLayout::kFrameHeight);
    // Width and height must both fit. Too much in either direction gives the message.
    return least.width() <= kSmallScreen.width() && least.height() <= kSmallScreen.height()
        ? QString()
        : QStringLiteral("%1x%2 with its frame").arg(least.width()).arg(least.height());
}

} // namespace

void TestScreenFit::everyScreenFits_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("players");
    // Each screen kind gets one row per language. The data tags end in ", German" or ", English",
    // and everyScreenFits reads the language back from that ending.
    for (const char* language : { "German", "English" }) {
        QTest::addRow("two-player 501, %s", language) << QStringLiteral("501") << 2;
        QTest::addRow("multi-player 501, %s", language) << QStringLiteral("501") << 4;
        QTest::addRow("cricket, %s", language) << QStringLiteral("cricket") << 4;
        QTest::addRow("round the board, %s", language) << QStringLiteral("round") << 4;
        QTest::addRow("bull-off, %s", language) << QStringLiteral("bulloff") << 4;
    }
}

void TestScreenFit::everyScreenFits()
{
    QFETCH(QString, screen);
    QFETCH(int, players);
    // Takes the last ", "-separated part of the tag, so "cricket, English" gives "English". Every
    // tag in everyScreenFits_data must keep this form.
    const QString language = QString::fromLatin1(QTest::currentDataTag()).section(QStringLiteral(", "), -1);
    ScreenWorld world(QStringLiteral("fit"), language);
    // Long nicknames make the name fields as wide as they are likely to get. Rows ask for at most
    // 4 players, and the name list has no more than 4 entries.
    const std::vector<std::string> nicks { "Alexandra", "Bartholomew", "Christopher", "Dominique" };

    // The bull-off is built directly rather than through CreateGameScreen. Only its least size is
    // checked, and the early return skips the size checks that follow.
    if (screen == QLatin1String("bulloff")) {
        PlayerListClass list;
        for (int i = 0; i < players; ++i)
            list.Add(Person(nicks[static_cast<std::size_t>(i)], nicks[static_cast<std::size_t>(i)]));
        TGameformclassAusbullen bullOff(world.Services());
        bullOff.SetAppdataPath(world.dataDir);
        bullOff.UseBoard(0);
        bullOff.SetPlayerList(&list);
        // The player list is set before SetPlayers, in the same order the screenshot tests use.
        bullOff.SetPlayers();
        QVERIFY2(LeastWithFrame(bullOff).isEmpty(), qPrintable(LeastWithFrame(bullOff)));
        return;
    }

    std::unique_ptr<BaseGameClass> game;
    // Countdown stays the family for both "501" rows, which differ only in player count (2 or 4).
    GameFamily family = GameFamily::Countdown;
    if (screen == QLatin1String("cricket")) {
        game = std::make_unique<CricketGame>();
        family = GameFamily::Cricket;
    } else if (screen == QLatin1String("round")) {
        game = std::make_unique<RoundtheBoards>();
        family = GameFamily::RoundTheBoard;
    } else {
        game = std::make_unique<FifeO1DOut>();
    }
    for (int i = 0; i < players; ++i)
        game->PlayerList().Add(Person(nicks[static_cast<std::size_t>(i)], nicks[static_cast<std::size_t>(i)]));
    // The game is initialised and started before its screen is created, as in every test here.
    game->InitGame();
    game->StartNewGame();
    GameformOptions settings = world.Settings();
    // Both options are switched on so that the size is measured with points and player shown.
    settings.FShowPoints = true;
    settings.FShowPlayer = true;
    auto window = CreateGameScreen(family, *game, settings, world.Services(), nullptr);
    QVERIFY(window);
    QVERIFY2(LeastWithFrame(*window).isEmpty(), qPrintable(LeastWithFrame(*window)));
    // Shown at its own size, it keeps within the room its screen leaves.
    const QRect area = window->screen()->availableGeometry();
    // The window may be wider than the available area only when its own minimum hint plus frame
    // asks for more. For example, an area 1024 wide and a hint 1100 wide allow up to 1100 +
    // kFrameWidth.
    QVERIFY(window->width() + GameScreenLayout::kFrameWidth <= std::max(area.width(), window->minimumSizeHint().width() + GameScreenLayout::kFrameWidth));
    QVERIFY(window->height() + GameScreenLayout::kFrameHeight <= std::max(area.height(), window->minimumSizeHint().height() + GameScreenLayout::kFrameHeight));

    // Opened maximised, it has the work area's size before any window manager
    // acts (a kiosk without one showed the designed 1280 x 800 on a small screen).
    settings.FNoFullScreen = false;
    // A second screen is built from the same game and settings, now without FNoFullScreen, so it
    // opens maximised.
    auto maximised = CreateGameScreen(family, *game, settings, world.Services(), nullptr);
    QVERIFY(maximised);
    QVERIFY(maximised->windowState() & Qt::WindowMaximized);
    // The expected size is the work area grown to the minimum hint. For example, an area of
    // 1024x668 and a hint of 900x700 give 1024x700.
    QCOMPARE(maximised->size(), area.size().expandedTo(maximised->minimumSizeHint()));
}

QTEST_MAIN(TestScreenFit)
#include "test_screenfit.moc"
