// The parts every game screen shows alike: the tool bar with its entry line
// and the dart strip look the same on every screen at a given window size,
// and an aim panel is the size of the dart panel above it.
#include "screenfakes.h"

#include "rules/countdowngame.h"
#include "rules/cricketgame.h"
#include "rules/elimination.h"
#include "rules/shanghai.h"
#include "screens/gameformfactory.h"
#include "screens/tclicklabel.h"
#include "screens/tdartentry.h"

#include <QAbstractButton>

using namespace ochebox;

namespace {

// A screen kind to build: its family, its player count, and a name for failure messages.
struct Screen {
    const char* name;
    GameFamily family;
    int players;
};

// The four kinds cover the countdown screen with two and with three players, cricket and round the
// board.
const Screen kScreens[] = {
    { "two players", GameFamily::Countdown, 2 },
    { "multi", GameFamily::Countdown, 3 },
    { "cricket", GameFamily::Cricket, 3 },
    { "round the board", GameFamily::RoundTheBoard, 3 },
};

// Two-player countdown gets FifeO1DOut and more players Elimination; the cricket and
// round-the-board families get CricketGame and Shanghai. Players are added before InitGame and
// StartNewGame.
std::unique_ptr<BaseGameClass> GameFor(const Screen& screen)
{
    std::unique_ptr<BaseGameClass> game;
    if (screen.family == GameFamily::Cricket)
        game = std::make_unique<CricketGame>();
    else if (screen.family == GameFamily::RoundTheBoard)
        game = std::make_unique<Shanghai>();
    else if (screen.players == 2)
        game = std::make_unique<FifeO1DOut>();
    else
        game = std::make_unique<Elimination>();
    for (int i = 0; i < screen.players; ++i)
        game->PlayerList().Add(Person("p" + std::to_string(i), "Player " + std::to_string(i)));
    game->InitGame();
    game->StartNewGame();
    return game;
}

// What the tool bar and the strip's shared controls look like: type, icons and
// heights, which do not depend on the screen's own panels.
QStringList Looks(TGameformBase& screen)
{
    // One text line per control, so a failed QCOMPARE shows which control differs.
    QStringList looks;
    // The check-in, undo and cancel buttons: object name, font pixel size, icon width and height.
    for (QAbstractButton* b : { screen.CheckinButton(), screen.UndoButton(), screen.CancelButton() })
        looks << QStringLiteral("%1 font %2 icon %3 height %4")
                     .arg(b->objectName())
                     .arg(b->font().pixelSize())
                     .arg(b->iconSize().width())
                     .arg(b->height());
    looks << QStringLiteral("entry font %1 bold %2 least width %3")
                 .arg(screen.DartEntry()->font().pixelSize())
                 .arg(screen.DartEntry()->font().bold())
                 .arg(screen.DartEntry()->minimumWidth());
    // These labels and buttons are found by object name on every screen kind.
    for (const char* name : { "lbltotalPoints", "lblrounds", "lbllblaim" })
        looks << QStringLiteral("%1 font %2").arg(name).arg(screen.findChild<QWidget*>(name)->font().pixelSize());
    for (const char* name : { "Image1", "Image2" })
        looks
            << QStringLiteral("%1 icon %2").arg(name).arg(screen.findChild<QAbstractButton*>(name)->iconSize().width());
    return looks;
}

} // namespace

class TestSharedParts : public QObject {
    Q_OBJECT
private slots:
    void sameOnEveryScreen_data();
    void sameOnEveryScreen();
    void iconButtonsAreNamed_data();
    void iconButtonsAreNamed();
};

void TestSharedParts::sameOnEveryScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024x700") << QSize(1024, 700);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
    QTest::newRow("3840x2160") << QSize(3840, 2160);
}

void TestSharedParts::sameOnEveryScreen()
{
    QFETCH(QSize, size);
    QStringList first;
    // The first kind's looks are the baseline; each later kind must match them at the same window
    // size.
    for (const Screen& kind : kScreens) {
        ScreenWorld world(QStringLiteral("shared"));
        GameformOptions settings = world.Settings();
        // Aim entry on, so the aim panels are shown for the slot checks.
        settings.FKeepAim = true;
        auto game = GameFor(kind);
        auto screen = CreateGameScreen(kind.family, *game, settings, world.Services(), nullptr);
        QVERIFY(ShowScreen(*screen, size));
        const QStringList looks = Looks(*screen);
        if (first.isEmpty())
            first = looks;
        else
            QCOMPARE(looks, first);
        // Each of the three aim panels must be visible and take its dart panel's size and font.
        for (int slot = 1; slot <= 3; ++slot) {
            TClickLabel* dart = screen->DartPanel(slot);
            TClickLabel* aim = screen->AimPanel(slot);
            QVERIFY2(aim->isVisible(), kind.name);
            QCOMPARE(aim->size(), dart->size());
            QCOMPARE(aim->font(), dart->font());
        }
    }
}

void TestSharedParts::iconButtonsAreNamed_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("takeBack");
    QTest::addColumn<QString>("tip");
    QTest::newRow("German") << QStringLiteral("German") << QStringLiteral("Letzten Dart zurücknehmen")
                            << QStringLiteral("Den letzten Dart dieser Aufnahme zurücknehmen (Rücktaste)");
    QTest::newRow("English") << QStringLiteral("English") << QStringLiteral("Take back the last dart")
                             << QStringLiteral("Take back the last dart of this turn (Backspace)");
}

// The take-back and clear-aim buttons show only an icon: a screen reader
// names them and a tool tip says what they do, on every screen.
void TestSharedParts::iconButtonsAreNamed()
{
    QFETCH(QString, language);
    QFETCH(QString, takeBack);
    QFETCH(QString, tip);
    // The screens are built but never shown: names and tool tips must already be set once the
    // screen is created.
    for (const Screen& kind : kScreens) {
        ScreenWorld world(QStringLiteral("named"), language);
        GameformOptions settings = world.Settings();
        settings.FKeepAim = true;
        auto game = GameFor(kind);
        auto screen = CreateGameScreen(kind.family, *game, settings, world.Services(), nullptr);
        auto* image1 = screen->findChild<QAbstractButton*>(QStringLiteral("Image1"));
        auto* image2 = screen->findChild<QAbstractButton*>(QStringLiteral("Image2"));
        // Image1 is the take-back button; its name and tip must match the language's text exactly.
        QCOMPARE(image1->accessibleName(), takeBack);
        QCOMPARE(image1->toolTip(), tip);
        // Image2 only needs some name and tip, and a tip different from Image1's.
        QVERIFY2(!image2->accessibleName().isEmpty() && !image2->toolTip().isEmpty(), kind.name);
        QVERIFY(image1->toolTip() != image2->toolTip());
    }
}

QTEST_MAIN(TestSharedParts)
#include "test_sharedparts.moc"
