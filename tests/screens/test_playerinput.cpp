// The game screens as players use them: the board keeps its place, nothing on
// it swallows a click, darts come in during timed messages and from the
// keyboard, the checkout line and the bust speak plainly, a match ends with its
// summary, names stay readable and every label fits at 1024 x 700.
#include "screenfakes.h"
#include "screens/gamescreenlayout.h"

#include "rules/bestgamesource.h"
#include "rules/computerplayerclass.h"
#include "rules/countdowngame.h"
#include "rules/fakerecorder.h"
#include "rules/highscore.h"
#include "screens/callformmessages.h"
#include "screens/fieldwords.h"
#include "screens/gameformfactory.h"
#include "screens/tclicklabel.h"
#include "screens/tdartentry.h"
#include "screens/tgameformmatchplay.h"
#include "screens/tgameformmulti.h"
#include "ui_tgameformmatchplay.h"
#include "ui_tgameformmulti.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

using namespace ochebox;

namespace {

// A game with its players on a screen made as the start screen makes it.
struct Table {
    // Same setup as Multi, but the options are adjusted before the players are added, and the ids
    // are the nick plus "-ID".
    ScreenWorld world;
    FakeRecorder recorder;
    std::unique_ptr<BaseGameClass> game;
    std::unique_ptr<TGameformBase> screen;

    Table(const QString& name, const std::vector<std::string>& nicks, std::unique_ptr<BaseGameClass> g,
        const std::function<void(GameformOptions&)>& adjust = {})
        : world(name)
        , game(std::move(g))
    {
        GameformOptions settings = world.Settings();
        if (adjust)
            adjust(settings);
        for (const std::string& nick : nicks)
            game->PlayerList().Add(Person(nick + "-ID", nick));
        game->InitGame();
        game->StartNewGame();
        game->SetRecorder(&recorder);
        screen = CreateGameScreen(GameFamily::Countdown, *game, settings, world.Services(), nullptr);
    }
    QString Current() const { return QString::fromStdString(game->CurrentPlayerObject().NickName()); }
    // The open turn of whoever is current; after a check-in it refers to the next player's turn.
    const Throwclass& Turn() const { return game->CurrentPlayerObject().MyThrowList().CurrentThrow(); }
    // An unchecked cast to the match-play form, used only in tests with two players.
    Ui::TGameformMatchplay& Two() { return *static_cast<TGameformMatchplay&>(*screen).Form(); }
};

// Everything that fixes where the board is drawn and how large.
struct BoardPlace {
    // The board widget's rectangle in screen coordinates, together with the picture's offset and
    // size taken from the board's scale.
    QRect widget;
    int left, top, width, height;
    // The defaulted comparison checks every field, so any move or resize of either the widget or
    // the picture fails the comparison.
    bool operator==(const BoardPlace&) const = default;
};

BoardPlace PlaceOf(TGameformBase& screen)
{
    TBoardWidget* b = screen.Board();
    // mapTo gives the position relative to the screen, so a shift of any parent layout also counts
    // as a move.
    return { QRect(b->mapTo(&screen, QPoint(0, 0)), b->size()), b->Scale().PictureLeft(), b->Scale().PictureTop(),
        b->Scale().PictureWidth(), b->Scale().PictureHeight() };
}

// A click where the player's pointer is: whatever widget is on top there gets it.
void ClickAtScreen(const QPoint& global)
{
    // widgetAt returns the topmost widget at that point, so a hint window or a mark lying over the
    // board would get the click instead of the board.
    QWidget* target = QApplication::widgetAt(global);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->mapFromGlobal(global));
}

// Visible labels of the window whose text is wider than the label shows.
QStringList CutLabels(QWidget& window)
{
    QStringList cut;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        // Hidden, empty and word-wrapped labels are skipped, since wrapped text can spread over
        // several lines.
        if (!label->isVisibleTo(&window) || label->text().isEmpty() || label->wordWrap())
            continue;
        const int needed = label->fontMetrics().horizontalAdvance(label->text());
        // The room is the contents width less the margin on both sides; a width of 100 with a
        // margin of 4 leaves 92.
        const int room = label->contentsRect().width() - 2 * label->margin();
        if (needed > room)
            cut << QStringLiteral("%1 \"%2\" needs %3 has %4")
                       .arg(label->objectName(), label->text())
                       .arg(needed)
                       .arg(room);
    }
    return cut;
}

// Dart panels that overlap each other or are narrower than their text.
QStringList OverlappingPanels(TGameformBase& screen)
{
    QStringList wrong;
    // Each pair of the three panels is compared once, because j starts at i + 1: (1,2), (1,3) and
    // (2,3).
    for (int i = 1; i <= 3; ++i) {
        const QRect a(screen.DartPanel(i)->mapTo(&screen, QPoint(0, 0)), screen.DartPanel(i)->size());
        for (int j = i + 1; j <= 3; ++j) {
            const QRect b(screen.DartPanel(j)->mapTo(&screen, QPoint(0, 0)), screen.DartPanel(j)->size());
            if (a.intersects(b))
                wrong << QStringLiteral("pnlcheck%1/pnlcheck%2").arg(i).arg(j);
        }
    }
    return wrong;
}

// Every dart of the computer's best game lands in the single 20.
class FixedBestGame : public BestGameSource {
public:
    // The best round is always 5, whatever arguments are passed.
    int GetBestRound(const std::string&, const std::string&, double, double) const override { return 5; }
    std::string GetBestDartcountThrowList(const std::string&, const std::string&, double, double) const override
    {
        std::string turns;
        // Builds 30 copies of the same entry, separated by commas; the first one gets no leading
        // comma because i is 0 there.
        for (int i = 0; i < 30; ++i)
            turns += (i ? "," : "") + std::string("332=100");
        return turns;
    }
};

// Enters one dart the way a player types it: the text, then Return.
void Type(TGameformBase& screen, const QString& text)
{
    TDartEntry* entry = screen.DartEntry();
    QTest::keyClicks(entry, text);
    QTest::keyClick(entry, Qt::Key_Return);
}

} // namespace

class TestPlayerInput : public QObject {
    Q_OBJECT
private slots:
    void fieldWordsBothWays();
    void boardKeepsItsPlaceDuringTheGame_data();
    void boardKeepsItsPlaceDuringTheGame();
    void clickOnTheHintEntersTheFieldUnderIt();
    void clickDuringATimedMessageIsEntered();
    void clickAfterTheComputersTurnIsEntered();
    void realTimedMessageClosesOnAClick();
    void checkoutLineOnlyWhenTheDartsLeftCanFinish();
    void matchEndsWithItsSummary();
    void summaryCountsTheFinishingTurn();
    void namesStayVisibleInTheListOfPlayers_data();
    void namesStayVisibleInTheListOfPlayers();
    void everyLabelFitsAt1024x700_data();
    void everyLabelFitsAt1024x700();
    void wholeLegByKeyboard();
    void keyboardRefusesWhatIsNoField();
};

void TestPlayerInput::fieldWordsBothWays()
{
    // Each code is listed with its displayed words and its route form (third argument true); a
    // single such as "LS20" shows as "20" but reads "S20" in a route, while "SS25" stays "25" in
    // both.
    const struct {
        const char* code;
        const char* words;
        const char* route;
    } shown[] = { { "T20", "T20", "T20" }, { "D16", "D16", "D16" }, { "LS20", "20", "S20" }, { "SS5", "5", "S5" },
        { "SS25", "25", "25" }, { "D25", "Bull", "Bull" }, { "0", "Miss", "Miss" }, { "00", "Miss", "Miss" },
        { "na", "", "" }, { "", "", "" } };
    // Unknown codes such as "na" and the empty string give empty words, both in the display form
    // and in the route form.
    for (const auto& c : shown) {
        QCOMPARE(FieldWords::Of(QString::fromLatin1(c.code), nullptr), QString::fromLatin1(c.words));
        QCOMPARE(FieldWords::Of(QString::fromLatin1(c.code), nullptr, true), QString::fromLatin1(c.route));
    }
    // Parsing ignores case and surrounding spaces; a bare number becomes the single "LS" field, 25
    // becomes "SS25", and 50, "bull" and "d25" all become "D25"; out-of-range input such as "t21",
    // "t25" or "21" gives an empty code.
    const struct {
        const char* typed;
        const char* code;
    } typed[] = { { "t20", "T20" }, { "T20", "T20" }, { " d16 ", "D16" }, { "20", "LS20" }, { "s20", "LS20" },
        { "25", "SS25" }, { "s25", "SS25" }, { "bull", "D25" }, { "50", "D25" }, { "d25", "D25" }, { "0", "0" },
        { "m", "0" }, { "miss", "0" }, { "LS20", "LS20" }, { "ss5", "SS5" }, { "t21", "" }, { "t25", "" }, { "21", "" }, { "020", "" }, { "x", "" },
        { "", "" }, { "t", "" } };
    for (const auto& c : typed)
        QCOMPARE(FieldWords::Parse(QString::fromLatin1(c.typed)), QString::fromLatin1(c.code));
    // Every prefix that can still grow into a field is accepted while typing, including the empty
    // line.
    for (const char* partial : { "t", "t2", "d1", "b", "bu", "mi", "s", "5", "ls", "" })
        QVERIFY2(FieldWords::CanBecomeField(QString::fromLatin1(partial)), partial);
    // These inputs can never become a field, however the typing goes on.
    for (const char* wrong : { "x", "t0", "t21", "q", "bulls", "26", "5 0" })
        QVERIFY2(!FieldWords::CanBecomeField(QString::fromLatin1(wrong)), wrong);
    // With a translation the words are the players' own language.
    ScreenWorld world(QStringLiteral("words"));
    // With a translation the miss reads "Fehlwurf"; without one (nullptr) it reads "Miss".
    QCOMPARE(FieldWords::Of(QStringLiteral("0"), world.translate.get()), QStringLiteral("Fehlwurf"));
}

void TestPlayerInput::boardKeepsItsPlaceDuringTheGame_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("players");
    QTest::newRow("two, 1024x700") << QSize(1024, 700) << 2;
    QTest::newRow("two, 1920x1080") << QSize(1920, 1080) << 2;
    QTest::newRow("three, 1024x700") << QSize(1024, 700) << 3;
    QTest::newRow("three, 1280x800") << QSize(1280, 800) << 3;
}

void TestPlayerInput::boardKeepsItsPlaceDuringTheGame()
{
    QFETCH(QSize, size);
    QFETCH(int, players);
    // One very long name is included to test that it never widens its side of the screen.
    std::vector<std::string> nicks { "Al", "Maximilian-Alexander von Oberhausen" };
    if (players == 3)
        nicks.push_back("Bo");
    Table t(QStringLiteral("place"), nicks, std::make_unique<FifeO1DOut>());
    QVERIFY(ShowScreen(*t.screen, size));
    // A short wait lets the layout settle before the reference place is taken.
    QTest::qWait(20);
    const BoardPlace start = PlaceOf(*t.screen);
    // Three-digit scores drop to two digits, a bust shows, the checkout route
    // appears, and the player with the long name comes and goes.
    const QStringList turns[] = { { "T20", "T20", "T20" }, { "0", "0", "0" }, { "T20", "T20", "T20" },
        { "LS1", "LS1", "LS1" }, { "T20", "T20", "T20" }, { "T20", "T20", "T20" }, { "T20", "LS1", "0" },
        { "T20", "T20", "T20" }, { "T20", "T20", "T20" }, { "T20", "T19" } };
    for (const QStringList& turn : turns) {
        for (const QString& dart : turn) {
            Click(*t.screen, dart);
            QTest::qWait(1);
            // The place is compared after every single dart as well as after each check-in.
            QCOMPARE(PlaceOf(*t.screen), start);
        }
        t.screen->Checkin();
        QTest::qWait(1);
        QCOMPARE(PlaceOf(*t.screen), start);
    }
    // The long name is cut to its side, never pushing the board.
    for (QLabel* label : t.screen->findChildren<QLabel*>())
        if (label->toolTip().startsWith(QStringLiteral("Maximilian")))
            QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
}

void TestPlayerInput::clickOnTheHintEntersTheFieldUnderIt()
{
    Table t(QStringLiteral("hint"), { "Ann", "Bob" }, std::make_unique<FifeO1DOut>());
    QVERIFY(ShowScreen(*t.screen, QSize(1024, 700)));
    TBoardWidget* board = t.screen->Board();
    // After a dart in the single 20 the pointer rests there; its hint lies over
    // the neighbouring field, which the next dart hits.
    const QPoint first = board->WidgetPosOf(FieldPixel(QStringLiteral("LS20")).x(), 120);
    // The first dart is clicked at a pixel of the single 20; moving the pointer there makes the
    // hint appear.
    QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseMove(board, first);
    QLabel* hint = board->HintWindow();
    QVERIFY(hint);
    // QTRY_VERIFY waits, because the hint appears some time after the pointer stops moving.
    QTRY_VERIFY(hint->isVisible());
    const QPoint onHint = hint->geometry().center();
    // The field under the hint's centre must differ from LS20, otherwise the next check could not
    // tell whether the hint let the click through.
    const QString under = board->FieldAt(onHint);
    QVERIFY(under != QLatin1String("LS20"));
    ClickAtScreen(board->mapToGlobal(onHint));
    // The second dart is that neighbouring field, so the click passed through the hint to the
    // board.
    QCOMPARE(QString::fromStdString(t.Turn().Hit(2).HitIndex()), under);
    // Marks of the darts drawn on the board take no click either.
    const QPoint mark = board->WidgetPosOf(FieldPixel(QStringLiteral("LS20")).x(), 120);
    ClickAtScreen(board->mapToGlobal(mark));
    QCOMPARE(QString::fromStdString(t.Turn().Hit(3).HitIndex()), QStringLiteral("LS20"));
}

void TestPlayerInput::clickDuringATimedMessageIsEntered()
{
    Table t(QStringLiteral("during"), { "Ann", "Bob" }, std::make_unique<FifeO1DOut>(), [](GameformOptions& s) {
        s.FShowPoints = true;
        s.FShowPlayer = true;
    });
    QVERIFY(ShowScreen(*t.screen));
    // Ann's 180 leaves 321 before the check-in that shows the message.
    Darts(*t.screen, { "T20", "T20", "T20" });
    // While "Wurf 180 / Rest 321" shows, Bob throws his first dart and types
    // the second.
    t.world.messages.during = [&] {
        Click(*t.screen, QStringLiteral("T19"));
        Type(*t.screen, QStringLiteral("d16"));
    };
    t.screen->Checkin();
    // QTRY waits, because the typed dart may be taken in after Checkin returns.
    QTRY_COMPARE(QString::fromStdString(t.Turn().Hit(2).HitIndex()), QStringLiteral("D16"));
    QCOMPARE(t.Current(), QStringLiteral("Bob"));
    QCOMPARE(QString::fromStdString(t.Turn().Hit(1).HitIndex()), QStringLiteral("T19"));
    QVERIFY(t.world.messages.closed >= 1);
    // The message went at the dart; the announcement of Bob is not shown over it.
    QCOMPARE(t.world.messages.shown.size(), std::size_t(1));
    QCOMPARE(t.screen->DartPanel(1)->text(), QStringLiteral("T19"));
}

void TestPlayerInput::clickAfterTheComputersTurnIsEntered()
{
    ScreenWorld world(QStringLiteral("aftercomputer"));
    GameformOptions settings = world.Settings();
    settings.FQuickCheckin = true;
    settings.FShowPoints = true;
    settings.FShowPlayer = true;
    auto game = std::make_unique<practice_501vsComputer>();
    game->PlayerList().Add(Person("A-ID", "Ann"));
    // The computer is built from the data folder; the pointer kept below stays valid after
    // ownership moves into the player list.
    auto computer = std::make_unique<ComputerPlayerClass>(world.dataDir.toStdString(), "CPU");
    // The computer replays a game of single 20s.
    FixedBestGame best;
    computer->SetcompTopGame(true);
    computer->SetBestGameSource(&best);
    // With a time span of 0 its darts follow one another without delay.
    computer->SetTimespan(0);
    double scatter = 0;
    QVERIFY(computer->prepareGame(world.dataDir.toStdString(), "A-ID", 0, 4, 4, false, scatter));
    ComputerPlayerClass* cpu = computer.get();
    game->PlayerList().Add(std::move(computer));
    game->InitGame();
    game->StartNewGame();
    auto screen = CreateGameScreen(GameFamily::Countdown, *game, settings, world.Services(), nullptr);
    QVERIFY(ShowScreen(*screen));
    Darts(*screen, { "T20", "T20", "T20" });
    // The computer throws and checks in; during its score message Ann clicks.
    std::size_t seen = world.messages.shown.size();
    // Wait until the computer is throwing before installing the click.
    QTRY_VERIFY(screen->Computeratthrow());
    // The click is installed only now, so it happens during the computer's score message and not
    // during Ann's.
    world.messages.during = [&] { Click(*screen, QStringLiteral("T20")); };
    // The computer has one completed turn once its check-in is done.
    QTRY_COMPARE(cpu->MyThrowList().Count(), 1);
    QVERIFY(world.messages.shown.size() > seen);
    // Ann's first dart of her next turn is the click made during the message.
    QTRY_COMPARE(game->CurrentPlayerObject().MyThrowList().CurrentThrow().Hit(1).HitIndex(), std::string("T20"));
    QCOMPARE(QString::fromStdString(game->CurrentPlayerObject().NickName()), QStringLiteral("Ann"));
}

void TestPlayerInput::realTimedMessageClosesOnAClick()
{
    ScreenWorld world(QStringLiteral("realmessage"));
    // The real message window replaces the fake, with a 30 second duration.
    CallFormMessages messages;
    GameScreenServices services = world.Services();
    services.messages = &messages;
    GameformOptions settings = world.Settings();
    settings.FShowPoints = true;
    settings.FSecPoints = 30; // long: only the click closes it
    FifeO1DOut game;
    game.PlayerList().Add(Person("A", "Ann"));
    game.PlayerList().Add(Person("B", "Bob"));
    game.InitGame();
    game.StartNewGame();
    auto screen = CreateGameScreen(GameFamily::Countdown, game, settings, services, nullptr);
    QVERIFY(ShowScreen(*screen));
    Darts(*screen, { "T20", "T20", "T20" });
    bool sawMessage = false;
    // The timer fires 50 ms in, while Checkin is still showing the message; sawMessage is checked
    // right after Checkin returns, which shows the timer ran inside it.
    QTimer::singleShot(50, screen.get(), [&] {
        sawMessage = screen->MessageShowing();
        Click(*screen, QStringLiteral("T19"));
    });
    screen->Checkin();
    QVERIFY(sawMessage);
    QTRY_COMPARE(game.CurrentPlayerObject().MyThrowList().CurrentThrow().Hit(1).HitIndex(), std::string("T19"));
    QCOMPARE(QString::fromStdString(game.CurrentPlayerObject().NickName()), QStringLiteral("Bob"));
    // The click closed the message, and the dart was entered for Bob.
    QVERIFY(!screen->MessageShowing());
}

void TestPlayerInput::checkoutLineOnlyWhenTheDartsLeftCanFinish()
{
    Table t(QStringLiteral("route"), { "Ann", "Bob" }, std::make_unique<FifeO1DOut>());
    QVERIFY(ShowScreen(*t.screen, QSize(1024, 700)));
    auto& ui = t.Two();
    const auto turn = [&](const QStringList& darts) {
        Darts(*t.screen, darts);
        t.screen->Checkin();
    };
    // Ann: 501 - 180 = 321, then 60 + 60 + 40 = 160, which leaves 161; Bob only misses in between.
    turn({ "T20", "T20", "T20" });
    turn({ "0", "0", "0" });
    turn({ "T20", "T20", "D20" }); // 161 left
    turn({ "0", "0", "0" });
    QCOMPARE(ui.lblCheckout1Player1->text(), QStringLiteral("T20"));
    // 143 with two darts cannot be finished: no route cut from a three-dart one.
    Click(*t.screen, QStringLiteral("LS18"));
    QCOMPARE(ui.lblCheckout1Player1->text(), QStringLiteral("kein Finish"));
    QVERIFY(ui.lblCheckout2Player1->text().isEmpty());
    QVERIFY(ui.lblCheckout3Player1->text().isEmpty());
    QVERIFY(ui.lbllblcheckoutPlayer1->isVisibleTo(t.screen.get()));
    // No double is aimed for while there is no finish.
    QVERIFY(static_cast<TGameformMatchplay&>(*t.screen).LastDoubleAim1().isEmpty());
    Darts(*t.screen, { "0", "0" });
    t.screen->Checkin();
    turn({ "0", "0", "0" });
    // 60 + 8 = 68, and 143 - 68 leaves 75, shown as T17 and D12 (51 + 24).
    turn({ "T20", "LS8", "0" }); // 143 - 68 = 75
    turn({ "0", "0", "0" });
    QCOMPARE(ui.lblCheckout1Player1->text(), QStringLiteral("T17"));
    QCOMPARE(ui.lblCheckout2Player1->text(), QStringLiteral("D12"));
    // T20 and a miss leave 15 with one dart: no finish either.
    Darts(*t.screen, { "T20", "0" });
    QCOMPARE(ui.lblcurrentpointsPlayer1->text(), QStringLiteral("15"));
    QCOMPARE(ui.lblCheckout1Player1->text(), QStringLiteral("kein Finish"));
    QVERIFY(ui.lblCheckout2Player1->text().isEmpty());
    // Routes read in the players' words: a single with its ring letter.
    t.screen->ClearHit();
    t.screen->ClearHit();
    // 75 - 15 = 60 with two darts: the first label is empty because that dart is already thrown,
    // and S20 then D20 stand under darts 2 and 3.
    Click(*t.screen, QStringLiteral("LS15"));
    QCOMPARE(ui.lblcurrentpointsPlayer1->text(), QStringLiteral("60"));
    // Each suggested dart stands under the dart it is for.
    QVERIFY(ui.lblCheckout1Player1->text().isEmpty());
    QCOMPARE(ui.lblCheckout2Player1->text(), QStringLiteral("S20"));
    QCOMPARE(ui.lblCheckout3Player1->text(), QStringLiteral("D20"));
    QCOMPARE(static_cast<TGameformMatchplay&>(*t.screen).LastDoubleAim1(), QString());
    // After the single 20, 40 is left for the last dart, and D20 now also becomes the double aim.
    Click(*t.screen, QStringLiteral("LS20"));
    QCOMPARE(ui.lblCheckout3Player1->text(), QStringLiteral("D20"));
    QCOMPARE(static_cast<TGameformMatchplay&>(*t.screen).LastDoubleAim1(), QStringLiteral("D20"));
}

void TestPlayerInput::matchEndsWithItsSummary()
{
    Table t(QStringLiteral("matchsummary"), { "Ann", "Bob" }, std::make_unique<FifeO1DOut>(), [](GameformOptions& s) {
        // A match of one set of two legs, with the summary shown at its end.
        s.FMatchPlay = true;
        s.FMaxLegs = 2;
        s.FMaxSets = 1;
        s.FShowSummary = true;
        s.FQuickCheckin = true;
    });
    QVERIFY(ShowScreen(*t.screen));
    // Ann wins two legs in a row: 180, 180, 141.
    for (int turn = 0; turn < 20 && t.screen->isVisible(); ++turn) {
        if (t.Current() != QLatin1String("Ann"))
            Darts(*t.screen, { "0", "0", "0" });
        else if (t.game->CurrentPlayerObject().MyThrowList().Points() == 141)
            Darts(*t.screen, { "T20", "T19", "D12" });
        else
            Darts(*t.screen, { "T20", "T20", "T20" });
    }
    QCOMPARE(t.world.summary.shown.size(), std::size_t(1));
    const SummaryContent& summary = t.world.summary.shown[0];
    // The caption counts the whole match, not the two legs as two separate games.
    QCOMPARE(summary.caption, QStringLiteral("1 Match, 2 Legs")); // the match, not two games
    QCOMPARE(summary.rows.size(), std::size_t(2));
    QVERIFY(summary.rows[0].name.startsWith(QStringLiteral("Ann")) || summary.rows[1].name.startsWith("Ann"));
    QVERIFY(!t.screen->isVisible());
    // The screen closes with kResultFinished, and the last message mentions the match.
    QCOMPARE(t.screen->result(), int(TGameformBase::kResultFinished));
    QVERIFY(t.world.messages.shown.back().line1.contains(QStringLiteral("Match")));
}

void TestPlayerInput::summaryCountsTheFinishingTurn()
{
    Table t(QStringLiteral("singlesummary"), { "Ann", "Bob" }, std::make_unique<FifeO1DOut>(), [](GameformOptions& s) {
        s.FShowSummary = true;
        s.FQuickCheckin = true;
    });
    QVERIFY(ShowScreen(*t.screen));
    QString pastAverage;
    QString average;
    FakeSummary& summary = t.world.summary;
    // The one answer the summary gets is false.
    summary.answers = { false };
    auto& ui = t.Two();
    for (const QStringList& darts : { QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" },
             QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" } })
        Darts(*t.screen, darts);
    // When the summary shows, the panels behind it already count the finish.
    summary.during = [&] {
        pastAverage = ui.lblpastAvgPlayer1->text();
        average = ui.lblAVGPlayer1->text();
    };
    Darts(*t.screen, { "T20", "T19", "D12" });
    QCOMPARE(summary.shown.size(), std::size_t(1));
    QCOMPARE(summary.shown[0].caption, QStringLiteral("1 Spiel durchgeführt"));
    // 180 + 180 + 141 = 501 in three turns, an average of 167; the past average is formatted with
    // one decimal and the current one with two, in the locale's form.
    QCOMPARE(pastAverage, QLocale().toString(167.0, 'f', 1));
    QCOMPARE(average, QLocale().toString(167.0, 'f', 2));
}

void TestPlayerInput::namesStayVisibleInTheListOfPlayers_data()
{
    QTest::addColumn<int>("players");
    QTest::newRow("three") << 3;
    QTest::newRow("five") << 5;
}

void TestPlayerInput::namesStayVisibleInTheListOfPlayers()
{
    QFETCH(int, players);
    const std::vector<std::string> all { "Otto", "Maria", "Michael", "Anna-Lena", "Bob" };
    Table t(QStringLiteral("names"), std::vector<std::string>(all.begin(), all.begin() + players),
        std::make_unique<FifeO1DOut>());
    QVERIFY(ShowScreen(*t.screen, QSize(1024, 700)));
    QTreeWidget* list = t.screen->PlayerListView();
    // Each name must fit in column 0 minus 8 pixels, each other cell must fit its column, and
    // column 2 must end inside the viewport; a row with an empty visual rectangle also fails.
    const auto namesFit = [&] {
        const QFontMetrics metrics(list->font());
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QString name = list->topLevelItem(i)->text(0);
            const QRect cell = list->visualItemRect(list->topLevelItem(i));
            const int room = list->header()->sectionSize(0) - 8;
            if (metrics.horizontalAdvance(name) > room || cell.isEmpty())
                return false;
            for (int c = 1; c < list->columnCount(); ++c)
                if (metrics.horizontalAdvance(list->topLevelItem(i)->text(c)) > list->header()->sectionSize(c))
                    return false;
        }
        return list->header()->sectionViewportPosition(2) + list->header()->sectionSize(2) <= list->viewport()->width();
    };
    QVERIFY(namesFit());
    // Two rounds of 177 each, with the check repeated after every check-in as scores grow and the
    // current row changes.
    for (int turn = 0; turn < 2 * players; ++turn) {
        Darts(*t.screen, { "T20", "T20", "T19" });
        t.screen->Checkin();
        QVERIFY2(namesFit(), qPrintable(QStringLiteral("after turn %1").arg(turn)));
    }
}

void TestPlayerInput::everyLabelFitsAt1024x700_data()
{
    QTest::addColumn<QString>("game");
    QTest::addColumn<int>("players");
    QTest::newRow("501, two players") << "501" << 2;
    QTest::newRow("501, three players") << "501" << 3;
    QTest::newRow("501, one player") << "501" << 1;
    QTest::newRow("checkout training") << "checkout" << 1;
    QTest::newRow("Highscore, two players") << "highscore" << 2;
    QTest::newRow("Highscore, three players") << "highscore" << 3;
}

void TestPlayerInput::everyLabelFitsAt1024x700()
{
    QFETCH(QString, game);
    QFETCH(int, players);
    // Both languages are checked with the same game, each in a fresh world and screen.
    for (const char* language : { "German", "English" }) {
        std::unique_ptr<BaseGameClass> g;
        if (game == QLatin1String("501"))
            g = std::make_unique<FifeO1DOut>();
        else if (game == QLatin1String("checkout"))
            g = std::make_unique<CheckOut>();
        else
            g = std::make_unique<Highscore>();
        std::vector<std::string> nicks { "Alexandra", "Bartholomew", "Christopher" };
        // Cuts the three long names down to the requested number of players.
        nicks.resize(static_cast<std::size_t>(players));
        ScreenWorld world(QStringLiteral("fit"), QString::fromLatin1(language));
        GameformOptions settings = world.Settings();
        settings.FKeepAim = true;
        // Only 501 with two players uses match play, and so the match-play screen.
        settings.FMatchPlay = players == 2 && game == QLatin1String("501");
        for (const std::string& nick : nicks)
            g->PlayerList().Add(Person(nick, nick));
        g->InitGame();
        g->StartNewGame();
        auto screen = CreateGameScreen(GameFamily::Countdown, *g, settings, world.Services(), nullptr);
        // The room a 1024 x 700 screen leaves inside the window's frame.
        QVERIFY(ShowScreen(*screen,
            QSize(1024 - GameScreenLayout::kFrameWidth, 700 - GameScreenLayout::kFrameHeight)));
        Darts(*screen, { "T20", "D25" });
        Click(*screen, QStringLiteral("T20"), Qt::RightButton);
        QTest::qWait(20);
        // A picture of each layout is saved to the test's temporary folder.
        screen->grab().save(QStringLiteral(OCHEBOX_TEST_TMP "/fit-%1-%2-%3.png").arg(game).arg(players).arg(language));
        QVERIFY2(CutLabels(*screen).isEmpty(),
            qPrintable(QString::fromLatin1(language) + u' ' + CutLabels(*screen).join(QStringLiteral("; "))));
        QVERIFY2(OverlappingPanels(*screen).isEmpty(), qPrintable(OverlappingPanels(*screen).join(u' ')));
        QVERIFY(screen->width() <= 1024 && screen->height() <= 700);
        // The window with its frame fits a 1024 x 700 screen.
        const QSize least = screen->minimumSize().expandedTo(screen->minimumSizeHint())
            + QSize(GameScreenLayout::kFrameWidth, GameScreenLayout::kFrameHeight);
        QVERIFY2(least.width() <= 1024 && least.height() <= 700,
            qPrintable(QStringLiteral("%1x%2").arg(least.width()).arg(least.height())));
    }
}

void TestPlayerInput::wholeLegByKeyboard()
{
    Table t(QStringLiteral("keyboard"), { "Ann", "Bob" }, std::make_unique<FifeO1DOut>());
    QVERIFY(ShowScreen(*t.screen, QSize(1024, 700)));
    TDartEntry* entry = t.screen->DartEntry();
    QVERIFY(entry->isVisible());
    // QTRY waits until the entry line gets the focus, so typing needs no click first.
    QTRY_VERIFY(entry->hasFocus());
    t.world.dialogs.answers = { mrNo }; // no further game
    // Ann: 180 leaves 321, 180 leaves 141, and 60 + 57 + 24 finishes; Bob misses, then scores 20 +
    // 5 + 25.
    const QStringList turns[] = { { "t20", "t20", "T20" }, { "m", "0", "miss" }, { "t20", "t20", "t20" },
        { "20", "s5", "25" }, { "t20", "t19", "d12" } };
    for (const QStringList& turn : turns) {
        for (const QString& dart : turn) {
            QTest::keyClicks(entry, dart);
            QCOMPARE(entry->text(), dart); // the line shows what is typed
            QTest::keyClick(entry, Qt::Key_Return);
            QVERIFY(entry->text().isEmpty());
        }
        // Enter on the empty line checks the turn in, but only while the screen is still open
        // after the finish.
        if (t.screen->isVisible())
            QTest::keyClick(entry, Qt::Key_Return); // Enter on the empty line checks in
    }
    QVERIFY(!t.screen->isVisible());
    QCOMPARE(t.screen->result(), int(TGameformBase::kResultFinished));
    // Finds Ann's throw list whichever position she holds in the player list.
    const ThrowListClass& ann = t.game->PlayerList().Get(0).NickName() == "Ann"
        ? t.game->PlayerList().Get(0).MyThrowList()
        : t.game->PlayerList().Get(1).MyThrowList();
    QCOMPARE(ann.Points(), 0);
    // Get(2) is Ann's third turn, the finish on D12.
    QCOMPARE(ann.Get(2).Hit(3).HitIndex(), std::string("D12"));
    // A typed dart has no position, nothing for the aim-and-hit map; its mark
    // is in the middle of its field, as a click for it would be.
    QCOMPARE(ann.Get(0).Hit(1).XHit(), 0);
    QCOMPARE(ann.Get(0).Hit(1).YHit(), 0);
    QVERIFY(!t.screen->Board()->Marks().empty());
    for (const TBoardWidget::Mark& mark : t.screen->Board()->Marks())
        QVERIFY(HitMap::Shared().Field(mark.x, mark.y) != "0");
    int throws = 0;
    for (const auto& c : t.recorder.committed)
        throws += c.what == "throw";
    // At least Ann's three turns were recorded.
    QVERIFY(throws >= 3);
}

void TestPlayerInput::keyboardRefusesWhatIsNoField()
{
    Table t(QStringLiteral("refuse"), { "Ann", "Bob" }, std::make_unique<FifeO1DOut>());
    QVERIFY(ShowScreen(*t.screen, QSize(1024, 700)));
    TDartEntry* entry = t.screen->DartEntry();
    QTest::keyClicks(entry, QStringLiteral("x"));
    QVERIFY(entry->text().isEmpty()); // no field starts with x
    QTest::keyClicks(entry, QStringLiteral("t2"));
    // Typing "5" after "t2" is refused, because "t25" is no field, so the line stays "t2".
    QTest::keyClicks(entry, QStringLiteral("5"));
    QCOMPARE(entry->text(), QStringLiteral("t2")); // "t25" is no field
    QTest::keyClick(entry, Qt::Key_Backspace);
    // After Backspace, Return on a bare "t" is refused, the text stays, and the first dart is
    // still open.
    QTest::keyClick(entry, Qt::Key_Return);
    QVERIFY(entry->Refused()); // "t" alone is no field yet
    QCOMPARE(entry->text(), QStringLiteral("t"));
    QCOMPARE(t.Turn().OpenHitIndex(), 1);
    // "t19" is a field, so the refusal clears as soon as it is typed.
    QTest::keyClicks(entry, QStringLiteral("19"));
    QVERIFY(!entry->Refused());
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(t.Turn().Hit(1).HitIndex(), std::string("T19"));
    QCOMPARE(t.screen->DartPanel(1)->text(), QStringLiteral("T19"));
    Type(*t.screen, QStringLiteral("bull"));
    QCOMPARE(t.screen->DartPanel(2)->text(), QStringLiteral("Bull"));
    // Enter on the empty line with two darts: nothing is checked in, and the
    // line says why until the next keystroke.
    const QString hint = entry->placeholderText();
    // With only two darts thrown, Enter on the empty line does not check in; Ann stays on turn and
    // the placeholder shows the translated reason.
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(t.Current(), QStringLiteral("Ann"));
    QVERIFY(entry->Refused());
    const QString why = QString::fromStdString(t.world.translate->GetTranslation("strNochNichtEinchecken"));
    QVERIFY(!why.isEmpty());
    QCOMPARE(entry->placeholderText(), why);
    QTest::keyClicks(entry, QStringLiteral("t"));
    QVERIFY(!entry->Refused());
    QCOMPARE(entry->placeholderText(), hint);
    // Escape clears the line before Backspace is tried on the empty entry.
    QTest::keyClick(entry, Qt::Key_Escape);
    // Backspace on the empty line takes the last dart back; Ctrl+Z the last turn.
    QTest::keyClick(entry, Qt::Key_Backspace);
    QCOMPARE(t.Turn().OpenHitIndex(), 2);
    // T19 + T20 + T20 = 177; Enter then checks in, which leaves 324 and hands the turn to Bob.
    Type(*t.screen, QStringLiteral("t20"));
    Type(*t.screen, QStringLiteral("t20"));
    QTest::keyClick(entry, Qt::Key_Return);
    QCOMPARE(t.Current(), QStringLiteral("Bob"));
    QCOMPARE(PointsOf(*t.game, 0), 501 - 177);
    QVERIFY(t.screen->UndoButton()->isVisible());
    // Ctrl+Z takes back Ann's whole turn: she is on turn again at 501.
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(t.Current(), QStringLiteral("Ann"));
    QCOMPARE(PointsOf(*t.game, 0), 501);
}

QTEST_MAIN(TestPlayerInput)
#include "test_playerinput.moc"
