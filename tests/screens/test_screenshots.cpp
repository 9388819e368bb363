// Pictures of the screens during a game, at the smallest supported size and
// larger. With OCHEBOX_SCREENSHOT_DIR set they are written there (the pictures
// under docs/ come from a run under Xvfb); the test checks that the board and the
// big figures are on them.
#include "screenfakes.h"

#include "rules/countdowngame.h"
#include "rules/cricketgame.h"
#include "rules/elimination.h"
#include "rules/playerlistclass.h"
#include "rules/roundtheboard.h"
#include "rules/segmentclass.h"
#include "rules/shanghai.h"
#include "rules/tamrinpractice.h"
#include "screens/gameformfactory.h"
#include "screens/tcallform.h"
#include "screens/tdartentry.h"
#include "screens/tgameformclassausbullen.h"
#include "screens/tgameformmatchplay.h"
#include "screens/tgameformmulti.h"
#include "stats/tfrmsummary.h"
#include "ui_tgameformmatchplay.h"

#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

using namespace ochebox;

namespace {

// The directory comes from OCHEBOX_SCREENSHOT_DIR, or OCHEBOX_TEST_TMP/shots when that variable is
// unset or empty. mkpath also succeeds when the directory already exists, so every call can create
// it.
QString OutputDir()
{
    const QByteArray dir = qgetenv("OCHEBOX_SCREENSHOT_DIR");
    const QString out
        = dir.isEmpty() ? QStringLiteral(OCHEBOX_TEST_TMP) + QStringLiteral("/shots") : QString::fromLocal8Bit(dir);
    QDir().mkpath(out);
    return out;
}

// The share of pixels of a picture that differ from its background.
double Busy(const QImage& image)
{
    // The background colour is read two pixels in from the bottom-left corner. Every pixel of that
    // colour counts as empty.
    const QRgb background = image.pixel(2, image.height() - 2);
    int busy = 0;
    // Only every fourth pixel in each direction is sampled. At 1024x700 that is 256 x 175 = 44800
    // samples.
    for (int y = 0; y < image.height(); y += 4)
        for (int x = 0; x < image.width(); x += 4)
            busy += image.pixel(x, y) != background;
    // The result is the share of samples that differ from the background colour, a value from 0
    // upwards.
    return busy / double((image.height() / 4) * (image.width() / 4));
}

} // namespace

// Each slot drives a real game screen through darts and clicks, checks what it shows, and saves a
// picture of it.
class TestScreenshots : public QObject {
    Q_OBJECT
private slots:
    void twoPlayerScreen_data();
    void twoPlayerScreen();
    void multiPlayerScreen();
    void bustAndKeyboardEntry_data();
    void bustAndKeyboardEntry();
    void cricketScreen_data();
    void cricketScreen();
    void roundTheBoardScreen_data();
    void roundTheBoardScreen();
    void bullOffScreen();
    void bullOffDecided_data();
    void bullOffDecided();
    void summaryWindows_data();
    void summaryWindows();
    void figureWhole_data();
    void figureWhole();
};

void TestScreenshots::twoPlayerScreen_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("board");
    // The board column goes into FBoard, so the rows also show different board pictures.
    QTest::newRow("1024x700") << QSize(1024, 700) << 0;
    QTest::newRow("1280x800") << QSize(1280, 800) << 0;
    QTest::newRow("1920x1080") << QSize(1920, 1080) << 2;
    QTest::newRow("3840x2160") << QSize(3840, 2160) << 1;
}

void TestScreenshots::twoPlayerScreen()
{
    QFETCH(QSize, size);
    QFETCH(int, board);
    ScreenWorld world(QStringLiteral("shot"));
    // The pictures directory under the data directory is made before the screen is created.
    QDir().mkpath(world.dataDir + QStringLiteral("pictures"));
    GameformOptions settings = world.Settings();
    // Match play over sets and legs (3 and 2) gives the match-play screen that the later cast to
    // TGameformMatchplay relies on.
    settings.FMatchPlay = true;
    settings.FMaxLegs = 3;
    settings.FMaxSets = 2;
    settings.FBoard = board;
    FifeO1DOut game;
    game.PlayerList().Add(Person("A", "Anna"));
    game.PlayerList().Add(Person("B", "Ben"));
    game.InitGame();
    game.StartNewGame();
    auto screen = CreateGameScreen(GameFamily::Countdown, game, settings, world.Services(), nullptr);
    QVERIFY(ShowScreen(*screen, size));
    // The turns alternate Anna, Ben, Anna, and so on. Anna scores 180, 140 and 81, leaving 501 -
    // 401 = 100. Ben scores 95, 117 and 180, leaving 109.
    for (const QStringList& turn : { QStringList { "T20", "T20", "T20" }, QStringList { "T20", "LS20", "T5" },
             QStringList { "T20", "T20", "LS20" }, QStringList { "T19", "T19", "LS3" },
             QStringList { "T20", "LS20", "LS1" }, QStringList { "T20", "T20", "T20" } }) {
        Darts(*screen, turn);
        // Checkin closes each three-dart turn, since quick check-in is not set here.
        screen->Checkin();
    }
    // One more dart by Anna, a treble 20, takes her from 100 to 40 and leaves her turn open. That
    // is why the score reads "40" and the checkout shows D20.
    Click(*screen, QStringLiteral("T20"));
    // A short wait lets the screen process the dart before the labels are read and the picture is
    // taken.
    QTest::qWait(50);
    auto& form = *static_cast<TGameformMatchplay&>(*screen).Form();
    QCOMPARE(form.lblcurrentpointsPlayer1->text(), QStringLiteral("40"));
    QCOMPARE(form.lblCheckout2Player1->text(), QStringLiteral("D20"));
    const QImage image = screen->grab().toImage();
    // grab gives device pixels, so the expected size is the requested size times the pixel ratio.
    QCOMPARE(image.size(), size * image.devicePixelRatio());
    // At least 30 % of the sampled pixels must differ from the background, which shows the board
    // and figures were drawn.
    QVERIFY(Busy(image) > 0.3);
    auto& ui = *static_cast<TGameformMatchplay&>(*screen).Form();
    // The score left is at least 93 pixels high and fits its side.
    QVERIFY(ui.lblcurrentpointsPlayer1->font().pixelSize() >= 93);
    QVERIFY(ui.lblcurrentpointsPlayer1->sizeHint().width() <= ui.pnlPlayer1->width());
    // The checkout label must fit three times across Anna's panel.
    QVERIFY(ui.lblCheckout1Player1->sizeHint().width() * 3 <= ui.pnlPlayer1->width());
    // The board takes the space between the sides.
    QVERIFY(screen->Board()->Scale().PictureHeight() >= size.height() / 2);
    QVERIFY(
        image.save(OutputDir() + QStringLiteral("/gameformmatchplay-%1x%2.png").arg(size.width()).arg(size.height())));
}

void TestScreenshots::multiPlayerScreen()
{
    ScreenWorld world(QStringLiteral("shotmulti"));
    GameformOptions settings = world.Settings();
    // Four players in an elimination game use the multi-player screen, even though the family is
    // Countdown.
    Elimination game;
    for (const char* nick : { "Anna", "Ben", "Carla", "Dirk" })
        game.PlayerList().Add(Person(nick, nick));
    game.InitGame();
    game.StartNewGame();
    auto screen = CreateGameScreen(GameFamily::Countdown, game, settings, world.Services(), nullptr);
    QVERIFY(ShowScreen(*screen, QSize(1280, 800)));
    // Five turns go round the four players and come back to Anna. Her three single 1s are checked
    // in before her next turn is opened by one click.
    for (const QStringList& turn : { QStringList { "T20", "T20", "T20" }, QStringList { "T20", "LS20", "T5" },
             QStringList { "T19", "LS20", "LS1" }, QStringList { "T20", "0", "LS20" },
             QStringList { "LS1", "LS1", "LS1" } }) {
        Darts(*screen, turn);
        screen->Checkin();
    }
    // This single dart leaves a turn half thrown for the picture.
    Click(*screen, QStringLiteral("T17"));
    QTest::qWait(50);
    const QImage image = screen->grab().toImage();
    QVERIFY(Busy(image) > 0.3);
    QVERIFY(image.save(OutputDir() + QStringLiteral("/gameformmulti-1280x800.png")));
}

void TestScreenshots::bustAndKeyboardEntry_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("language");
    // Rows at 1024x700 in both languages check that the bust marking and the entry field fit the
    // smallest screen.
    QTest::newRow("1024x700") << QSize(1024, 700) << "English";
    QTest::newRow("1920x1080") << QSize(1920, 1080) << "English";
    QTest::newRow("1024x700 German") << QSize(1024, 700) << "German";
}

void TestScreenshots::bustAndKeyboardEntry()
{
    QFETCH(QSize, size);
    QFETCH(QString, language);
    ScreenWorld world(QStringLiteral("shotbust"), language);
    GameformOptions settings = world.Settings();
    settings.FMatchPlay = true;
    settings.FMaxLegs = 3;
    FifeO1DOut game;
    game.PlayerList().Add(Person("A", "Anna"));
    game.PlayerList().Add(Person("B", "Benedikt"));
    game.InitGame();
    game.StartNewGame();
    auto screen = CreateGameScreen(GameFamily::Countdown, game, settings, world.Services(), nullptr);
    QVERIFY(ShowScreen(*screen, size));
    // Anna's turns score 180, 180 and 81, taking her from 501 to 60. Ben's turns score 95 and 117.
    for (const QStringList& turn :
        { QStringList { "T20", "T20", "T20" }, QStringList { "T20", "LS20", "T5" }, QStringList { "T20", "T20", "T20" },
            QStringList { "T19", "T19", "LS3" }, QStringList { "T20", "LS20", "LS1" } }) {
        Darts(*screen, turn);
        screen->Checkin();
    }
    // Anna has 60 left: a 20, then a treble 20 busts her.
    Darts(*screen, { "T19", "T20", "LS1" });
    screen->Checkin();
    Click(*screen, QStringLiteral("LS20"));
    Click(*screen, QStringLiteral("T20"));
    QTest::qWait(50);
    auto& ui = *static_cast<TGameformMatchplay&>(*screen).Form();
    // The total label marks the bust through a "bust" property, and that property is what the test
    // reads.
    QVERIFY(ui.lbltotalPoints->property("bust").toBool());
    // German pictures get "-de" in their file names so they do not overwrite the English ones.
    const QString suffix = language == QLatin1String("German") ? QStringLiteral("-de") : QString();
    QVERIFY(screen->grab().save(
        OutputDir() + QStringLiteral("/turn-bust-%1x%2%3.png").arg(size.width()).arg(size.height()).arg(suffix)));
    // Checking in the bust turn passes play to Ben, who enters darts at the keyboard.
    screen->Checkin();
    // The next player keeps score at the keyboard: two darts typed, a third on its way.
    QTest::keyClicks(screen->DartEntry(), QStringLiteral("t20"));
    QTest::keyClick(screen->DartEntry(), Qt::Key_Return);
    QTest::keyClicks(screen->DartEntry(), QStringLiteral("d16"));
    QTest::keyClick(screen->DartEntry(), Qt::Key_Return);
    // "bu" is typed without Return, so the third dart is still being entered in the picture.
    QTest::keyClicks(screen->DartEntry(), QStringLiteral("bu"));
    QTest::qWait(50);
    // The dart panels are numbered from 1, so panel 2 holds the second typed dart, D16.
    QCOMPARE(screen->DartPanel(2)->text(), QStringLiteral("D16"));
    QVERIFY(screen->grab().save(
        OutputDir() + QStringLiteral("/keyboard-entry-%1x%2%3.png").arg(size.width()).arg(size.height()).arg(suffix)));
}

void TestScreenshots::cricketScreen_data()
{
    QTest::addColumn<int>("players");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("language");
    QTest::newRow("2 players 1024x700") << 2 << QSize(1024, 700) << "German";
    QTest::newRow("2 players 1920x1080") << 2 << QSize(1920, 1080) << "German";
    QTest::newRow("4 players 1280x800") << 4 << QSize(1280, 800) << "English";
    QTest::newRow("4 players 3840x2160") << 4 << QSize(3840, 2160) << "German";
}

void TestScreenshots::cricketScreen()
{
    QFETCH(int, players);
    QFETCH(QSize, size);
    QFETCH(QString, language);
    ScreenWorld world(QStringLiteral("shotcricket"), language);
    GameformOptions settings = world.Settings();
    // With quick check-in, a turn closes after three darts without a call to Checkin, so the loop
    // below only throws darts.
    settings.FQuickCheckin = true;
    CricketGame game;
    // The very long second name makes the name fields as wide as they are likely to get. There are
    // rows for at most 4 players, matching the size of this array.
    const char* nicks[] = { "Anna", "Benedikt-Maximilian", "Carla", "Dirk" };
    for (int i = 0; i < players; ++i)
        game.PlayerList().Add(Person(nicks[i], nicks[i]));
    game.InitGame();
    game.StartNewGame();
    auto screen = CreateGameScreen(GameFamily::Cricket, game, settings, world.Services(), nullptr);
    QVERIFY(ShowScreen(*screen, size));
    // The board's place is taken right after the screen is shown, and is compared again after all
    // the darts.
    const QRect board = screen->Board()->geometry();
    const QStringList turns[]
        = { { "T20", "D19", "LS18" }, { "T20", "LS20", "T17" }, { "D20", "SS19", "T16" }, { "0", "T15", "SS25" },
              { "T20", "T18", "D25" }, { "LS19", "LS19", "LS20" }, { "T17", "0", "D16" }, { "T15", "T15", "0" } };
    for (const QStringList& turn : turns)
        Darts(*screen, turn);
    // Two darts of a new turn leave that turn open in the picture.
    Darts(*screen, { "T20", "D18" });
    QTest::qWait(50);
    // Names, tiles and figures never move the board.
    QCOMPARE(screen->Board()->geometry(), board);
    const QImage image = screen->grab().toImage();
    QVERIFY(Busy(image) > 0.3);
    QVERIFY(image.save(OutputDir()
        + QStringLiteral("/gameformcricket-%1players-%2x%3-%4.png")
              .arg(players)
              .arg(size.width())
              .arg(size.height())
              .arg(language.toLower())));
}

void TestScreenshots::roundTheBoardScreen_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("language");
    QTest::newRow("shanghai 1024x700") << "shanghai" << QSize(1024, 700) << "German";
    QTest::newRow("shanghai 1920x1080") << "shanghai" << QSize(1920, 1080) << "English";
    QTest::newRow("segment 1280x800") << "segment" << QSize(1280, 800) << "German";
    QTest::newRow("segment 1024x700") << "segment" << QSize(1024, 700) << "English";
}

void TestScreenshots::roundTheBoardScreen()
{
    QFETCH(QString, game);
    QFETCH(QSize, size);
    QFETCH(QString, language);
    ScreenWorld world(QStringLiteral("shotround"), language);
    GameformOptions settings = world.Settings();
    settings.FQuickCheckin = true;
    // FKeepAim is switched on only for the segment game, so each row shows one setting of it.
    settings.FKeepAim = game == QLatin1String("segment");
    std::unique_ptr<RoundTheBoard> rules;
    if (game == QLatin1String("shanghai")) {
        rules = std::make_unique<Shanghai>();
        for (const char* nick : { "Anna", "Ben", "Carla" })
            rules->PlayerList().Add(Person(nick, nick));
    } else {
        // A segment game for one player, over 10 rounds with misses ignored, is compared with a
        // three-player Shanghai.
        auto segment = std::make_unique<Segment_20>();
        segment->SetSegmentsRounds(10);
        segment->SetIgnoreMissHits(true);
        segment->PlayerList().Add(Person("Anna", "Anna"));
        rules = std::move(segment);
    }
    rules->InitGame();
    rules->StartNewGame();
    // Both games share the base type RoundTheBoard and the round-the-board screen.
    auto screen = CreateGameScreen(GameFamily::RoundTheBoard, *rules, settings, world.Services(), nullptr);
    QVERIFY(ShowScreen(*screen, size));
    const QRect board = screen->Board()->geometry();
    const QStringList turns[]
        = { { "SS1", "LS2", "T3" }, { "LS1", "0", "D2" }, { "SS1", "SS2", "0" }, { "T4", "LS5", "0" } };
    for (const QStringList& turn : turns)
        Darts(*screen, turn);
    // One dart of a new turn is left open. The board must stay where it was shown.
    Click(*screen, QStringLiteral("SS3"));
    QTest::qWait(50);
    QCOMPARE(screen->Board()->geometry(), board);
    const QImage image = screen->grab().toImage();
    QVERIFY(Busy(image) > 0.3);
    // Both games save under the "gameformshanghai" name, with the game name as the first part that
    // follows.
    QVERIFY(image.save(OutputDir()
        + QStringLiteral("/gameformshanghai-%1-%2x%3-%4.png")
              .arg(game)
              .arg(size.width())
              .arg(size.height())
              .arg(language.toLower())));
}

void TestScreenshots::bullOffScreen()
{
    ScreenWorld world(QStringLiteral("shotbull"));
    PlayerListClass players;
    for (const char* nick : { "Anna", "Ben", "Carla" })
        players.Add(Person(nick, nick));
    // The bull-off screen is set up the same way as in the fit test: data path, board, player
    // list, then SetPlayers.
    TGameformclassAusbullen screen(world.Services());
    screen.SetAppdataPath(world.dataDir);
    screen.UseBoard(0);
    screen.SetPlayerList(&players);
    screen.SetPlayers();
    QVERIFY(ShowScreen(screen, QSize(1280, 800)));
    TBoardWidget* board = screen.Board();
    // The dart spots are given in board-picture coordinates and turned into widget positions by
    // WidgetPosOf. The picture is taken with two of the three players' darts thrown.
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, board->WidgetPosOf(345, 300));
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, board->WidgetPosOf(320, 330));
    QTest::qWait(50);
    const QImage image = screen.grab().toImage();
    QVERIFY(Busy(image) > 0.3);
    QVERIFY(image.save(OutputDir() + QStringLiteral("/gameformausbullen-1280x800.png")));
}

void TestScreenshots::bullOffDecided_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("second");
    // The expected second line of the message differs by language. The first line is the winner's
    // name.
    QTest::newRow("German") << "German"
                            << "wirft zuerst";
    QTest::newRow("English") << "English"
                             << "throws first";
}

void TestScreenshots::bullOffDecided()
{
    // The last dart decides: the message names who throws first, over the
    // bull-off screen with every dart still marked.
    QFETCH(QString, language);
    QFETCH(QString, second);
    ScreenWorld world(QStringLiteral("shotbulldecided"), language);
    PlayerListClass players;
    for (const char* nick : { "Anna", "Ben", "Carla" })
        players.Add(Person(nick, nick));
    TGameformclassAusbullen screen(world.Services());
    screen.SetAppdataPath(world.dataDir);
    screen.UseBoard(0);
    screen.SetPlayerList(&players);
    screen.SetPlayers();
    QVERIFY(ShowScreen(screen, QSize(1280, 800)));
    QImage image;
    // The messages hook runs while the message is being shown, so the screen is grabbed with all
    // three darts still marked.
    world.messages.during = [&] { image = screen.grab().toImage(); };
    TBoardWidget* board = screen.Board();
    // Each player throws one dart, and the third, Carla's, decides who throws first.
    for (const QPoint& dart : { QPoint(345, 300), QPoint(320, 330), QPoint(333, 312) })
        QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, board->WidgetPosOf(dart.x(), dart.y()));
    QCOMPARE(world.messages.shown.back().line1, QStringLiteral("Carla"));
    QCOMPARE(world.messages.shown.back().line2, second);
    // A picture exists only if the hook ran, which proves the message was shown.
    QVERIFY(!image.isNull());
    // The message window as the program shows it, in the middle of the screen.
    TCallForm message(nullptr, TCallForm::LetInputThrough);
    message.SetLines(world.messages.shown.back().line1, world.messages.shown.back().line2);
    const QImage shown = message.grab().toImage();
    QPainter painter(&image);
    // The message is centred on the screen grab. On a 1280-wide picture with a message 400 wide,
    // it starts at x = (1280 - 400) / 2 = 440.
    painter.drawImage((image.width() - shown.width()) / 2, (image.height() - shown.height()) / 2, shown);
    painter.end();
    QVERIFY(
        image.save(OutputDir() + QStringLiteral("/gameformausbullen-decided-1280x800-%1.png").arg(language.toLower())));
}

void TestScreenshots::summaryWindows_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("language");
    // The rows cover 4 families x 2 sizes x 2 languages, 16 in all.
    for (const char* family : { "match", "cricket", "roundtheboard", "shanghai" })
        for (const QSize& size : { QSize(1024, 700), QSize(1920, 1080) })
            for (const char* language : { "German", "English" })
                QTest::addRow("%s %dx%d %s", family, size.width(), size.height(), language)
                    << QString::fromLatin1(family) << size << QString::fromLatin1(language);
}

void TestScreenshots::summaryWindows()
{
    // The summary of every family as it closes a game, with its chart.
    QFETCH(QString, family);
    QFETCH(QSize, size);
    QFETCH(QString, language);
    ScreenWorld world(QStringLiteral("shotsummary"), language);
    GameformOptions settings = world.Settings();
    settings.FQuickCheckin = true;
    settings.FShowSummary = true;
    settings.FShowChart = true;
    std::unique_ptr<BaseGameClass> game;
    GameFamily kind = GameFamily::Countdown;
    // A match of 2 legs in 1 set lets Anna end the game by winning two legs.
    if (family == "match") {
        game = std::make_unique<FifeO1DOut>();
        settings.FMatchPlay = true;
        settings.FMaxLegs = 2;
        settings.FMaxSets = 1;
    } else if (family == "cricket") {
        game = std::make_unique<CricketGame>();
        kind = GameFamily::Cricket;
    } else {
        // The explicit conversion lets both branches of the conditional have the same type.
        game = family == "shanghai" ? std::unique_ptr<BaseGameClass>(std::make_unique<Shanghai>())
                                    : std::make_unique<RoundtheBoards>();
        kind = GameFamily::RoundTheBoard;
    }
    game->PlayerList().Add(Person("a", "Anna"));
    game->PlayerList().Add(Person("b", "Benedikt-Maximilian"));
    game->InitGame();
    game->StartNewGame();
    auto screen = CreateGameScreen(kind, *game, settings, world.Services(), nullptr);
    QVERIFY(ShowScreen(*screen, size));
    bool shot = false;
    // The summary hook runs when the game asks for its summary. It builds the real summary window
    // from the recorded caption and game-over message, saves its picture, and sets shot, which
    // stops every play loop below.
    world.summary.during = [&] {
        TfrmSummary window(nullptr, world.translate.get());
        window.Fill(*game,
            SummaryOptions {
                true, QLocale(), world.summary.shown.back().caption, world.summary.shown.back().gameOverMessage });
        window.setFixedSize(size);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(50);
        QVERIFY(window.grab().save(OutputDir()
            + QStringLiteral("/summary-%1-%2x%3-%4.png")
                  .arg(family)
                  .arg(size.width())
                  .arg(size.height())
                  .arg(language.toLower())));
        shot = true;
    };
    // The current thrower is found by nickname, "Anna" or "Benedikt-Maximilian".
    const auto current = [&] { return QString::fromStdString(game->CurrentPlayerObject().NickName()); };
    if (family == "match") {
        // Anna wins two legs in 9 darts, Benedikt-Maximilian scores 60 a turn.
        for (int turn = 0; turn < 30 && !shot; ++turn) {
            if (current() != "Anna") {
                Darts(*screen, { "LS20", "LS20", "LS20" });
                continue;
            }
            // Anna's throw count tells her first two turns (180 each) from her third. The third
            // turn, T20 T19 D12, scores 60 + 57 + 24 = 141, finishing 501 in 9 darts.
            const int done = game->CurrentPlayerObject().MyThrowList().Count();
            if (done < 2)
                Darts(*screen, { "T20", "T20", "T20" });
            else
                Darts(*screen, { "T20", "T19", "D12" });
        }
    } else if (family == "cricket") {
        const QStringList turns[] = { { "T20", "D19", "LS18" }, { "T20", "LS20", "T17" }, { "T19", "T18", "T17" },
            { "0", "T15", "SS25" }, { "T16", "T15", "D25" }, { "LS19", "LS19", "LS20" }, { "T16", "D25", "SS25" } };
        for (const QStringList& turn : turns)
            if (!shot)
                Darts(*screen, turn);
        // Up to 12 more rounds of misses let the game run on until it ends and the summary shows.
        for (int i = 0; i < 12 && !shot; ++i)
            Darts(*screen, { "0", "0", "0" });
    } else if (family == "roundtheboard") {
        // Anna's next target is kept across her turns: single 1 to 20, then the outer bull, 21
        // darts in 7 turns.
        int step = 1;
        for (int turn = 0; turn < 30 && !shot; ++turn) {
            if (current() != "Anna") {
                // Benedikt-Maximilian throws one single, chosen by turn number (turn 0 gives LS1,
                // turn 19 gives LS20), and then two misses.
                Darts(*screen, { "LS" + QString::number(turn % 20 + 1), "0", "0" });
                continue;
            }
            for (int d = 0; d < 3 && !shot; ++d) {
                Click(*screen, step <= 20 ? "LS" + QString::number(step) : QStringLiteral("SS25"));
                ++step;
            }
        }
    } else {
        // Each Shanghai round n, Anna hits single n and double n, and in even rounds a third
        // single n. Benedikt-Maximilian hits single n once. The loop stops after 7 rounds or once
        // the summary has been shot.
        for (int round = 1; round <= 7 && !shot; ++round) {
            const QString n = QString::number(round);
            Darts(*screen, { "LS" + n, "D" + n, round % 2 ? "0" : "LS" + n });
            Darts(*screen, { "LS" + n, "0", "0" });
        }
    }
    // The summary must have appeared and been saved before the play ran out.
    QVERIFY(shot);
}

void TestScreenshots::figureWhole_data()
{
    // The big figure beside the board in its widest form: a hit rate of
    // "100 %" in a training and round the board, the marks per round of cricket.
    QTest::addColumn<QString>("game");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("figure");
    for (const char* language : { "German", "English" }) {
        QTest::addRow("training %s", language) << "training" << language << "100 %";
        QTest::addRow("round the board %s", language) << "roundtheboard" << language << "100 %";
        // The cricket figure is formatted with the default locale, so the expected text follows
        // it, for example "6.00" under an English locale.
        QTest::addRow("cricket %s", language) << "cricket" << language << QLocale().toString(6.0, 'f', 2);
    }
}

void TestScreenshots::figureWhole()
{
    QFETCH(QString, game);
    QFETCH(QString, language);
    QFETCH(QString, figure);
    const QSize size(1024, 700);
    ScreenWorld world(QStringLiteral("shotfigure"), language);
    GameformOptions settings = world.Settings();
    settings.FQuickCheckin = true;
    std::unique_ptr<BaseGameClass> rules;
    GameFamily family = GameFamily::RoundTheBoard;
    if (game == "training") {
        // A practice file with three steps of three targets each is written before the practice
        // game reads it.
        QFile ini(world.dataDir + QStringLiteral("Ochebox.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[tamrin]\n1=T20=1,T19=1,T18=1\n2=D20=1,D19=1,D18=1\n3=D17=1,D16=1,D15=1\n");
        ini.close();
        auto tamrin = std::make_unique<TamrinPractice>();
        tamrin->SetIniPath(world.dataDir.toStdString());
        // Steps 1 to 3 are played, matching the three steps written to the file.
        tamrin->SetStartStep(1);
        tamrin->SetMaxStep(3);
        rules = std::move(tamrin);
    } else if (game == "roundtheboard") {
        rules = std::make_unique<RoundtheBoards>();
    } else {
        rules = std::make_unique<CricketGame>();
        family = GameFamily::Cricket;
    }
    rules->PlayerList().Add(Person("a", "Anna"));
    if (game == "cricket")
        rules->PlayerList().Add(Person("b", "Benedikt-Maximilian"));
    rules->InitGame();
    rules->StartNewGame();
    auto screen = CreateGameScreen(family, *rules, settings, world.Services(), nullptr);
    QVERIFY(ShowScreen(*screen, size));
    if (game == "training") {
        // Every dart hits its target: six in two turns, then D17, the first target of step 3. That
        // gives a hit rate of "100 %".
        Darts(*screen, { "T20", "T19", "T18" });
        Darts(*screen, { "D20", "D19", "D18" });
        Click(*screen, QStringLiteral("D17"));
    } else if (game == "roundtheboard") {
        // Six single hits, 1 to 6 in order, each on its target, give "100 %".
        for (int n = 1; n <= 6; ++n)
            Click(*screen, "LS" + QString::number(n));
    } else {
        // Anna's marks per round (6 and 8 marks in her first two rounds, and a
        // dart of the third) while it is her turn.
        Darts(*screen, { "T20", "T19", "0" });
        Darts(*screen, { "LS20", "0", "0" });
        Darts(*screen, { "T18", "T17", "D16" });
        Darts(*screen, { "0", "0", "0" });
        Click(*screen, QStringLiteral("0"));
    }
    QTest::qWait(50);
    // The big figure is found by its object name, so renaming the label breaks this test.
    auto* label = screen->findChild<QLabel*>(QStringLiteral("lblAVG"));
    QVERIFY(label);
    QCOMPARE(label->text(), figure);
    QVERIFY(label->isVisible());
    // A player's best so far is shown in the colour of a good figure.
    QVERIFY(label->property("good").toBool());
    // The text has to fit inside the contents rectangle less the margin on both sides.
    const int room = label->contentsRect().width() - 2 * label->margin();
    QVERIFY2(QFontMetrics(label->font()).horizontalAdvance(label->text()) <= room,
        qPrintable(QStringLiteral("%1 in %2 pixels").arg(label->text()).arg(room)));
    // So is what a dart hit ("Fehlwurf", "Miss") in its panel below the board.
    for (const QLabel* panel : { screen->DartPanel(1), screen->DartPanel(2), screen->DartPanel(3) }) {
        const int inside = panel->contentsRect().width() - 2 * panel->margin();
        QVERIFY2(QFontMetrics(panel->font()).horizontalAdvance(panel->text()) <= inside,
            qPrintable(QStringLiteral("%1 in %2 pixels").arg(panel->text()).arg(inside)));
    }
    // The picture is taken only after the fit checks, so any saved picture shows a figure that
    // fits.
    const QImage image = screen->grab().toImage();
    QVERIFY(Busy(image) > 0.3);
    QVERIFY(image.save(
        OutputDir() + QStringLiteral("/gameform-figure-%1-1024x700-%2.png").arg(game).arg(language.toLower())));
}

QTEST_MAIN(TestScreenshots)
#include "test_screenshots.moc"
