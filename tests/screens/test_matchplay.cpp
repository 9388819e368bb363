// The two-player countdown screen played by clicks on the board.
#include "screenfakes.h"

#include "rules/bestgamesource.h"
#include "rules/computerplayerclass.h"
#include "rules/countdowngame.h"
#include "rules/fakerecorder.h"
#include "screens/gameformfactory.h"
#include "screens/tclicklabel.h"
#include "screens/tgameformmatchplay.h"
#include "ui_tgameformmatchplay.h"

#include <QAbstractButton>
#include <QLabel>

using namespace ochebox;

namespace {

// Members are destroyed in reverse order, so the screen goes before the game it was built on, and
// the game goes before the recorder it writes to.
struct Match {
    ScreenWorld world;
    FakeRecorder recorder;
    std::unique_ptr<BaseGameClass> game;
    std::unique_ptr<TGameformBase> screen;

    // The settings argument is used only when useDefaults is false; otherwise world.Settings()
    // replaces it. The default game is FifeO1DOut, whose title the first test expects to read "501
    // double out".
    explicit Match(const QString& name, GameformOptions settings = {}, bool useDefaults = true,
        std::unique_ptr<BaseGameClass> g = std::make_unique<FifeO1DOut>())
        : world(name)
        , game(std::move(g))
    {
        if (useDefaults)
            settings = world.Settings();
        // Ann is added first and Bob second, which gives the indices 0 and 1 that PointsOf and
        // PlayerList().Get use throughout.
        game->PlayerList().Add(Person("A-ID", "Ann"));
        game->PlayerList().Add(Person("B-ID", "Bob"));
        game->InitGame();
        game->StartNewGame();
        // The recorder is set before the screen is created, so every commit the screen causes
        // lands in recorder.committed.
        game->SetRecorder(&recorder);
        screen = CreateGameScreen(GameFamily::Countdown, *game, settings, world.Services(), nullptr);
    }
    // An unchecked static_cast that assumes the factory built a two-player countdown screen for
    // two players.
    TGameformMatchplay& Screen() { return static_cast<TGameformMatchplay&>(*screen); }
    Ui::TGameformMatchplay& ui() { return *Screen().Form(); }
    QString Current() const { return QString::fromStdString(game->CurrentPlayerObject().NickName()); }
    // Counts the committed records of one kind, such as "game" or "throw". The bool comparison
    // adds 0 or 1 for each record.
    int Committed(const std::string& what) const
    {
        int n = 0;
        for (const auto& c : recorder.committed)
            n += c.what == what;
        return n;
    }
};

// Plays until the game ends: winner throws 180, 180 and T20 T19 D12; the other
// misses. Quick check-in must be on.
void WinLeg(Match& m, const QString& winner)
{
    // The total of checked-in turns of both players, taken before the loop. Its return to this
    // value shows that the throw lists were started afresh for a new leg.
    const int start
        = m.game->PlayerList().Get(0).MyThrowList().Count() + m.game->PlayerList().Get(1).MyThrowList().Count();
    // Twelve turns are ample: the winner needs three turns, and the other player takes at most
    // three turns in between. The loop also stops when the whole game is over.
    for (int turn = 0; turn < 12 && !m.game->isGameOver(); ++turn) {
        if (m.Current() != winner) {
            Darts(*m.screen, { "0", "0", "0" });
            continue;
        }
        const int points = m.game->CurrentPlayerObject().MyThrowList().Points();
        // After two 180s the winner stands at 501 - 360 = 141, and T20 T19 D12 makes 60 + 57 + 24
        // = 141 to finish on a double.
        if (points == 141)
            Darts(*m.screen, { "T20", "T19", "D12" });
        else
            Darts(*m.screen, { "T20", "T20", "T20" });
        const int now
            = m.game->PlayerList().Get(0).MyThrowList().Count() + m.game->PlayerList().Get(1).MyThrowList().Count();
        if (now == start) // a new leg has started: the finish was checked in
            return;
    }
}

// A best-game source that gives the computer a fixed round value of 5 and whatever turn list the
// test puts in turns, whatever the arguments.
class BestGame : public BestGameSource {
public:
    std::string turns;
    int GetBestRound(const std::string&, const std::string&, double, double) const override { return 5; }
    std::string GetBestDartcountThrowList(const std::string&, const std::string&, double, double) const override
    {
        return turns;
    }
};

} // namespace

class TestMatchplay : public QObject {
    Q_OBJECT
private slots:
    void twoPlayer501ToTheEndWithBustUndoAndButton();
    void quickCheckinWaitsForAims();
    void doubleStatisticsCountAcceptedDartsAndSurviveUndo();
    void checkoutSuggestionAndDoubleAttempt();
    void lasVegasDoubleAttempts();
    void matchOfLegsAndSetsWithTwoClearLegs();
    void summaryTextsAfterTwoGames();
    void summaryOfAMatch();
    void againstTheComputer();
    void abortAnswers_data();
    void abortAnswers();
    void keysAndTakeBackClicks();
    void soundsFromTheDataFolder();
    void playerPicturesByTheFileRule();
    void computerStartsTheGame();
};

void TestMatchplay::twoPlayer501ToTheEndWithBustUndoAndButton()
{
    GameformOptions settings;
    Match m(QStringLiteral("full"));
    settings = m.world.Settings();
    settings.FShowPoints = true;
    settings.FShowPlayer = true;
    // The settings are changed after construction, so points and player names are switched on
    // before the screen is shown.
    m.screen->SetSettings(settings);
    QVERIFY(ShowScreen(*m.screen));
    QCOMPARE(m.ui().lblPlayer1->text(), QStringLiteral("Ann"));
    QCOMPARE(m.ui().lblPlayer2->text(), QStringLiteral("Bob"));
    QVERIFY(m.screen->windowTitle().contains(QStringLiteral("501 double out"), Qt::CaseInsensitive));
    // Check-in stays off until the turn has its third dart.
    QVERIFY(!m.screen->CheckinButton()->isEnabled());

    Darts(*m.screen, { "T20", "T20" });
    QVERIFY(!m.screen->CheckinButton()->isEnabled());
    // The player's figure follows each dart: 501 - 120 = 381 after two darts.
    QCOMPARE(m.ui().lblcurrentpointsPlayer1->text(), QStringLiteral("381"));
    Click(*m.screen, QStringLiteral("T20"));
    QCOMPARE(m.ui().lbltotalPoints->text(), QStringLiteral("180"));
    Click(*m.screen, QStringLiteral("T20")); // a fourth dart is refused
    QCOMPARE(m.ui().lbltotalPoints->text(), QStringLiteral("180"));
    QVERIFY(m.screen->CheckinButton()->isEnabled());
    QVERIFY(m.ui().pnlPlayer1->isEnabled());
    QVERIFY(!m.ui().pnlPlayer2->isEnabled());
    m.screen->CheckinButton()->click();
    // 501 - 180 = 321 once the turn is checked in, and the active panel moves to Bob.
    QCOMPARE(PointsOf(*m.game, 0), 321);
    QCOMPARE(m.Current(), QStringLiteral("Bob"));
    QVERIFY(!m.ui().pnlPlayer1->isEnabled());
    QVERIFY(m.ui().pnlPlayer2->isEnabled());
    // The score of the turn, then the next player.
    QCOMPARE(m.world.messages.shown.size(), std::size_t(2));
    QCOMPARE(m.world.messages.shown[0].line1, QStringLiteral("Wurf 180"));
    QCOMPARE(m.world.messages.shown[0].line2, QStringLiteral("Rest 321"));
    QCOMPARE(m.world.messages.shown[1].line1, QStringLiteral("Bob"));
    QCOMPARE(m.world.messages.shown[1].line2, QStringLiteral("Rest 501"));

    // Bob's three darts make 60, so he is at 441.
    Darts(*m.screen, { "LS20", "SS20", "LS20" });
    m.screen->CheckinButton()->click();
    QCOMPARE(PointsOf(*m.game, 1), 441);

    // Undo during Ann's turn takes back her dart, then brings Bob's turn
    // back; Bob enters it again.
    Click(*m.screen, QStringLiteral("T20"));
    // The first undo only removes Ann's dart that is not yet checked in. Bob's turn is untouched,
    // and he stays at 441.
    m.screen->UndoButton()->click();
    QCOMPARE(m.Current(), QStringLiteral("Ann"));
    QVERIFY(!m.game->CurrentPlayerObject().MyThrowList().CurrentThrow().Hit(1).HitActive());
    QCOMPARE(PointsOf(*m.game, 1), 441);
    // The second undo reverts Bob's checked-in turn: he is current again at 501 with no turns,
    // while Ann's panel keeps 321.
    m.screen->UndoButton()->click();
    QCOMPARE(m.Current(), QStringLiteral("Bob"));
    QCOMPARE(PointsOf(*m.game, 1), 501);
    QCOMPARE(m.game->PlayerList().Get(1).MyThrowList().Count(), 0);
    QCOMPARE(m.ui().lblcurrentpointsPlayer1->text(), QStringLiteral("321"));
    Darts(*m.screen, { "LS20", "LS20", "LS20" });
    m.screen->CheckinButton()->click();
    QCOMPARE(PointsOf(*m.game, 1), 441);

    Darts(*m.screen, { "T20", "T20", "T20" });
    m.screen->CheckinButton()->click();
    Darts(*m.screen, { "0", "0", "0" });
    m.screen->CheckinButton()->click();
    // 321 - 180 = 141 for Ann after her second 180 and Bob's missed turn.
    QCOMPARE(PointsOf(*m.game, 0), 141);
    QCOMPARE(m.ui().lblrounds->text(), QStringLiteral("3"));

    // A bust: 141 - 180 leaves the player at 141, and the turn's panel says
    // so; the check-in is allowed.
    Darts(*m.screen, { "T20", "T20" });
    // Two T20s leave 141 - 120 = 21 for now.
    QCOMPARE(m.ui().lblcurrentpointsPlayer1->text(), QStringLiteral("21"));
    QCOMPARE(m.ui().lbltotalPoints->text(), QStringLiteral("120"));
    Click(*m.screen, QStringLiteral("T20"));
    // A third T20 would take 180 from 141, so the turn is a bust: the figure goes back to 141, and
    // both labels get the bust property that style sheets can select on.
    QCOMPARE(m.ui().lblcurrentpointsPlayer1->text(), QStringLiteral("141"));
    QVERIFY(m.ui().lblcurrentpointsPlayer1->property("bust").toBool());
    QCOMPARE(m.ui().lbltotalPoints->text(), QStringLiteral("Überworfen"));
    QVERIFY(m.ui().lbltotalPoints->property("bust").toBool());
    QVERIFY(m.screen->CheckinButton()->isEnabled());
    // The index of the first message that this check-in adds.
    const std::size_t before = m.world.messages.shown.size();
    m.screen->CheckinButton()->click();
    QCOMPARE(PointsOf(*m.game, 0), 141);
    QVERIFY(m.world.messages.shown.size() > before);
    QCOMPARE(m.world.messages.shown[before].line1, QStringLiteral("Überworfen"));
    QCOMPARE(m.world.messages.shown[before].line2, QStringLiteral("Rest 141"));
    QCOMPARE(m.Current(), QStringLiteral("Bob"));

    Darts(*m.screen, { "0", "0", "0" });
    m.screen->CheckinButton()->click();
    QCOMPARE(m.ui().lblcurrentpointsPlayer1->text(), QStringLiteral("141"));
    // Marks of Ann's darts: six valid ones, the busted turn red and smaller.
    int valid = 0, busted = 0;
    // Ann's two scoring turns give six white marks of radius 7, and her busted turn gives three
    // red marks of radius 6. Bob's darts are not counted by these two tests.
    for (const TBoardWidget::Mark& mark : m.screen->Board()->Marks()) {
        valid += mark.fill == Qt::white && mark.radius == 7;
        busted += mark.fill == Qt::red && mark.radius == 6;
    }
    QCOMPARE(valid, 6);
    QCOMPARE(busted, 3);
    Click(*m.screen, QStringLiteral("LS5"));
    QCOMPARE(m.screen->Board()->Marks().back().fill, QColor(255, 128, 0)); // the current turn
    // Taking the LS5 back restores 141 left, so the checkout route T20 T19 D12 shows again.
    m.screen->ClearHit();
    QCOMPARE(m.ui().lblCheckout1Player1->text(), QStringLiteral("T20"));
    QCOMPARE(m.ui().lblCheckout3Player1->text(), QStringLiteral("D12"));

    // The finish: T20 T19 D12, the last dart aimed at the suggested double.
    Darts(*m.screen, { "T20", "T19" });
    // After T20 and T19, 141 - 117 = 24 is left, so the dart is aimed at D12 and the
    // double-attempt label appears.
    QCOMPARE(m.ui().lblDoubleThrowPlayer1->text(), QStringLiteral("D12"));
    QVERIFY(m.ui().lbldoppelversuch1->isVisibleTo(m.screen.get()));
    Click(*m.screen, QStringLiteral("D12"));
    QVERIFY(m.screen->CheckinButton()->isEnabled());
    // "No" to the continue question ends the game instead of starting another.
    m.world.dialogs.answers = { mrNo };
    m.screen->CheckinButton()->click();

    // The continue question, then the screen closes with result 1.
    QCOMPARE(m.world.dialogs.asked.size(), std::size_t(1));
    QVERIFY(m.world.dialogs.asked[0].message.contains(QStringLiteral("Spiel fortsetzen?")));
    QCOMPARE(m.screen->result(), 1);
    QVERIFY(!m.screen->isVisible());
    QCOMPARE(m.Committed("game"), 1);
    QCOMPARE(m.Committed("throw"), 4 + 3); // Ann 4 turns, Bob 3
    // One double-rate record and one score record for each of the two players.
    QCOMPARE(m.Committed("doublerate"), 2);
    QCOMPARE(m.Committed("score"), 2);
    for (const auto& c : m.recorder.committed)
        if (c.what == "doublerate" && c.a == "A-ID") {
            // Only the final D12 dart was thrown at a double, and it hit, so there is one attempt
            // and one hit.
            QCOMPARE(c.x, 1); // throws at double
            QCOMPARE(c.y, 1); // hits
        }
    QCOMPARE(m.game->PlayerList().Get(0).Legswon(), 1);
}

void TestMatchplay::quickCheckinWaitsForAims()
{
    // This world only supplies the settings. Match builds its own world under the same name and
    // keeps these settings because useDefaults is false.
    ScreenWorld world(QStringLiteral("quick"));
    GameformOptions settings = world.Settings();
    settings.FQuickCheckin = true;
    settings.FKeepAim = true;
    Match m(QStringLiteral("quick"), settings, false);
    QVERIFY(ShowScreen(*m.screen));
    // With quick check-in the button is hidden, since the turn checks in by itself.
    QVERIFY(!m.screen->CheckinButton()->isVisible());
    QVERIFY(m.screen->AimPanel(1)->isVisible());

    // With FKeepAim the third dart does not check the turn in; the screen waits until three aims
    // are entered by right clicks.
    Darts(*m.screen, { "T20", "T20", "T19" });
    QCOMPARE(m.Current(), QStringLiteral("Ann")); // waits for the aims
    Click(*m.screen, QStringLiteral("T20"), Qt::RightButton);
    Click(*m.screen, QStringLiteral("T20"), Qt::RightButton);
    QCOMPARE(m.screen->AimPanel(2)->text(), QStringLiteral("T20"));
    QCOMPARE(m.Current(), QStringLiteral("Ann"));
    Click(*m.screen, QStringLiteral("T20"), Qt::RightButton);
    QCOMPARE(m.Current(), QStringLiteral("Bob"));
    // 60 + 60 + 57 = 177, so Ann is left on 324.
    QCOMPARE(PointsOf(*m.game, 0), 501 - 177);
    const Throwclass& stored = m.game->PlayerList().Get(0).MyThrowList().Get(0);
    // The third dart keeps both the aim entered by the right click and the T19 it actually hit.
    QCOMPARE(QString::fromStdString(stored.Hit(3).AimIndex()), QStringLiteral("T20"));
    QCOMPARE(QString::fromStdString(stored.Hit(3).HitIndex()), QStringLiteral("T19"));

    // Without aim entry the third dart checks in at once.
    ScreenWorld world2(QStringLiteral("quick2"));
    GameformOptions plain = world2.Settings();
    plain.FQuickCheckin = true;
    Match m2(QStringLiteral("quick2"), plain, false);
    QVERIFY(ShowScreen(*m2.screen));
    Darts(*m2.screen, { "T20", "LS1", "SS5" });
    QCOMPARE(m2.Current(), QStringLiteral("Bob"));
    // T20, LS1 and SS5 make 66, and 501 - 66 = 435.
    QCOMPARE(PointsOf(*m2.game, 0), 435);
}

void TestMatchplay::doubleStatisticsCountAcceptedDartsAndSurviveUndo()
{
    Match m(QStringLiteral("doubles"));
    QVERIFY(ShowScreen(*m.screen));
    Playerclass& ann = m.game->PlayerList().Get(0);
    auto stats = [&] { return std::pair(ann.ThrowsatdoubleCurrentGame(), ann.HitsatdoubleCurrentGame()); };
    // Ann to 40: 180, 180, then T20 T20 LS1 leaves 20.
    for (const QStringList& turn :
        { QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" }, QStringList { "T20", "T20", "T20" },
            QStringList { "0", "0", "0" }, QStringList { "T20", "T20", "LS1" }, QStringList { "0", "0", "0" } }) {
        Darts(*m.screen, turn);
        m.screen->Checkin();
    }
    QCOMPARE(PointsOf(*m.game, 0), 20);
    QCOMPARE(stats(), std::pair(0, 0));
    // With 20 left the natural double is D10, so a throw that scores a single counts as an attempt
    // at that double.
    QCOMPARE(m.Screen().LastDoubleAim1(), QStringLiteral("D10"));
    // At D10 with LS10 (a throw at double), then at D5 with LS5 (a second).
    Darts(*m.screen, { "LS10", "LS5" });
    // LS10 leaves 10, which moves the aim to D5, so LS5 is a second attempt. Both miss: two
    // attempts, no hits.
    QCOMPARE(stats(), std::pair(2, 0));
    // Taking the dart back takes its attempt back.
    m.screen->ClearHit();
    QCOMPARE(stats(), std::pair(1, 0));
    // LS5 leaves 5, an odd number with no single-dart double finish, so LS1 is no attempt and the
    // count stays at 2. LS1 leaves 4.
    Darts(*m.screen, { "LS5", "LS1" }); // 4 left
    QCOMPARE(stats(), std::pair(2, 0));
    m.screen->Checkin();
    Darts(*m.screen, { "0", "0", "0" });
    m.screen->Checkin();
    // D2 hit: one throw and one hit; a dart after the finish counts nothing.
    QCOMPARE(m.Screen().LastDoubleAim1(), QStringLiteral("D2"));
    Click(*m.screen, QStringLiteral("LS2"));
    // With 4 left the aim is D2, and LS2 counts as a third attempt that misses.
    QCOMPARE(stats(), std::pair(3, 0));
    // Undo, one step per press: this turn's dart, then Bob's turn; the
    // earlier statistics stay.
    m.screen->UndoCheckin();
    QCOMPARE(m.Current(), QStringLiteral("Ann"));
    QCOMPARE(stats(), std::pair(2, 0));
    m.screen->UndoCheckin();
    QCOMPARE(m.Current(), QStringLiteral("Bob"));
    QCOMPARE(stats(), std::pair(2, 0));
    // The third undo reverts Ann's checked-in LS10 LS5 LS1 turn, so its two attempts are gone and
    // she is back on 20.
    m.screen->UndoCheckin();
    QCOMPARE(m.Current(), QStringLiteral("Ann"));
    QCOMPARE(stats(), std::pair(0, 0));
    QCOMPARE(PointsOf(*m.game, 0), 20);
    Click(*m.screen, QStringLiteral("D10"));
    // D10 from 20 finishes on a double: one attempt, one hit, and the game is over.
    QCOMPARE(stats(), std::pair(1, 1));
    QVERIFY(m.game->isGameOver());
    Click(*m.screen, QStringLiteral("D10")); // refused: the game is decided
    QCOMPARE(stats(), std::pair(1, 1));
}

void TestMatchplay::checkoutSuggestionAndDoubleAttempt()
{
    Match m(QStringLiteral("suggest"));
    QVERIFY(ShowScreen(*m.screen));
    for (const QStringList& turn : { QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" },
             QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" } }) {
        Darts(*m.screen, turn);
        m.screen->Checkin();
    }
    // 141 left: the route shows without a leading "L"; the right side shows none.
    QCOMPARE(m.ui().lblCheckout1Player1->text(), QStringLiteral("T20"));
    QCOMPARE(m.ui().lblCheckout2Player1->text(), QStringLiteral("T19"));
    QCOMPARE(m.ui().lblCheckout3Player1->text(), QStringLiteral("D12"));
    QVERIFY(m.ui().lbllblcheckoutPlayer1->isVisibleTo(m.screen.get()));
    // Bob is still on 501, which has no checkout, so his side shows no route.
    QVERIFY(m.ui().lblCheckout1Player2->text().isEmpty());
    QVERIFY(m.Screen().LastDoubleAim1().isEmpty());
    // A right click on a double sets the attempt for the next dart only.
    Click(*m.screen, QStringLiteral("D20"), Qt::RightButton);
    QCOMPARE(m.ui().lblDoubleThrowPlayer1->text(), QStringLiteral("D20"));
    Click(*m.screen, QStringLiteral("LS20"));
    // LS20 scores only 20, yet it counts as one throw at a double because the right click marked
    // it as an attempt. 141 - 20 = 121 is left.
    QCOMPARE(m.game->PlayerList().Get(0).ThrowsatdoubleCurrentGame(), 1);
    Click(*m.screen, QStringLiteral("LS20"));
    // The second LS20 had no attempt marked, so the count stays at 1.
    QCOMPARE(m.game->PlayerList().Get(0).ThrowsatdoubleCurrentGame(), 1);
}

void TestMatchplay::lasVegasDoubleAttempts()
{
    auto game = std::make_unique<Lasvegas>();
    // The double that opens scoring is set to 7 and the double that finishes to 25. The panels
    // show these as D7 and D25.
    game->SetFixedDoubleInBaseValue(7);
    game->SetFixedDoubleOutBaseValue(25);
    Match m(QStringLiteral("vegas"), {}, true, std::move(game));
    QVERIFY(ShowScreen(*m.screen));
    QVERIFY(m.ui().pnlLasVegasPlayer1->isVisibleTo(m.screen.get()));
    QCOMPARE(m.ui().lblDinPlayer1->text(), QStringLiteral("D7"));
    QCOMPARE(m.ui().lblDoutPlayer2->text(), QStringLiteral("D25"));
    QCOMPARE(m.Screen().LastDoubleAim1(), QStringLiteral("D7"));
    // Before opening, both players aim at the opening double D7.
    QCOMPARE(m.Screen().LastDoubleAim2(), QStringLiteral("D7"));
    QVERIFY(m.screen->windowTitle().endsWith(QStringLiteral(", Double-in")));
    // A dart before the opening double scores nothing, and its panel shows
    // what it hit, marked, with the reason in its tip.
    Click(*m.screen, QStringLiteral("T20"));
    QCOMPARE(m.screen->DartPanel(1)->text(), QStringLiteral("T20 \u2717"));
    QVERIFY(m.screen->DartPanel(1)->toolTip().startsWith(QStringLiteral("T20 zählt nicht")));
    // The dart is stored as the miss "0", so the turn total stays 0.
    QCOMPARE(m.game->CurrentPlayerObject().MyThrowList().CurrentThrow().Hit(1).HitIndex(), std::string("0"));
    QCOMPARE(m.ui().lbltotalPoints->text(), QStringLiteral("0"));
    // Taken back and thrown again, a plain miss has neither mark nor tip.
    m.screen->ClearHit();
    QCOMPARE(m.screen->DartPanel(1)->toolTip(), QString());
    Click(*m.screen, QStringLiteral("0"));
    QCOMPARE(m.screen->DartPanel(1)->text(), QStringLiteral("Fehlwurf"));
    m.screen->ClearHit();
    Click(*m.screen, QStringLiteral("LS19"));
    Darts(*m.screen, { "D7" });
    // LS19 thrown before D7 keeps its crossed-out text after D7 redraws the panels.
    QCOMPARE(m.screen->DartPanel(1)->text(), QStringLiteral("19 \u2717")); // kept through the redraw
    Darts(*m.screen, { "T20" });
    m.screen->Checkin();
    // Only D7 and T20 count: 14 + 60 = 74 from 301 leaves 227. From there the screen suggests no
    // double for Ann, while Bob still has to open on D7.
    QCOMPARE(PointsOf(*m.game, 0), 301 - 74);
    QCOMPARE(m.Screen().LastDoubleAim1(), QString()); // opened, 227 left
    QCOMPARE(m.Screen().LastDoubleAim2(), QStringLiteral("D7"));
}

void TestMatchplay::matchOfLegsAndSetsWithTwoClearLegs()
{
    ScreenWorld world(QStringLiteral("match"));
    GameformOptions settings = world.Settings();
    settings.FQuickCheckin = true;
    settings.FMatchPlay = true;
    settings.FMaxLegs = 2;
    settings.FMaxSets = 2;
    settings.FTwoclearLegs = true;
    settings.FPlaySound = true;
    Match m(QStringLiteral("match"), settings, false);
    // Empty files are enough, because the sounds are looked up by name in the data folder's sounds
    // directory.
    QDir().mkpath(m.world.dataDir + QStringLiteral("sounds"));
    for (const char* f : { "leg.mp3", "set.mp3", "match.mp3" })
        QFile(m.world.dataDir + QStringLiteral("sounds/") + QLatin1String(f)).open(QIODevice::WriteOnly);
    QVERIFY(ShowScreen(*m.screen));
    // The legs figure reads as legs won out of the legs needed, here 0 of 2.
    QCOMPARE(m.ui().lblLegsPlayer1->text(), QStringLiteral("0 von 2"));
    QVERIFY(m.ui().lblLegsPlayer1->isVisible() && m.ui().lbllblSetsPlayer2->isVisible());

    // Without match play a legs value kept from an earlier match means nothing:
    // no legs or sets figure shows.
    settings.FMatchPlay = false;
    // Leg and set counts are kept from the match settings, but with FMatchPlay off none of the
    // legs or sets labels may show.
    Match single(QStringLiteral("single"), settings, false);
    QVERIFY(ShowScreen(*single.screen));
    for (QLabel* label : { single.ui().lblLegsPlayer1, single.ui().lbllblLegsPlayer1, single.ui().lblSetsPlayer2,
             single.ui().lbllblSetsPlayer2 })
        QVERIFY2(!label->isVisible(), qPrintable(label->objectName()));
    single.screen->close();

    // Players are looked up by nickname because the starting order changes between legs. An
    // unknown name falls back to the first player.
    auto player = [&](const char* nick) -> Playerclass& {
        for (int i = 0; i < 2; ++i)
            if (m.game->PlayerList().Get(i).NickName() == nick)
                return m.game->PlayerList().Get(i);
        return m.game->PlayerList().Get(0);
    };
    struct Step {
        const char* winner;
        int annLegs, bobLegs, annSets, bobSets;
        const char* starter; // who starts the next leg
        const char* sound;
    };
    // Legs to 2 with two clear legs: after 2:1 the set goes on, and 3:1 wins it, resetting legs to
    // 0:0 and sets to 1:0. In set 2 Bob wins 2:0, making sets 1:1.
    const Step steps[] = {
        { "Ann", 1, 0, 0, 0, "Bob", "leg.mp3" }, { "Bob", 1, 1, 0, 0, "Ann", "leg.mp3" },
        { "Ann", 2, 1, 0, 0, "Bob", "leg.mp3" }, // 2:1 is no clear lead
        { "Ann", 0, 0, 1, 0, "Bob", "set.mp3" }, // 3:1 wins the set; the second in the order starts set 2
        { "Bob", 0, 1, 1, 0, "Ann", "leg.mp3" },
        { "Bob", 0, 0, 1, 1, "Ann", "set.mp3" }, // set 3 is started by the first in the order again
    };
    for (const Step& step : steps) {
        WinLeg(m, QString::fromLatin1(step.winner));
        QCOMPARE(player("Ann").Legswon(), step.annLegs);
        QCOMPARE(player("Bob").Legswon(), step.bobLegs);
        QCOMPARE(player("Ann").Setswon(), step.annSets);
        QCOMPARE(player("Bob").Setswon(), step.bobSets);
        QCOMPARE(m.Current(), QString::fromLatin1(step.starter));
        // The sound of the last leg shows which boundary it crossed: leg, set or match.
        QCOMPARE(m.world.sounds.played.last(), QString::fromLatin1(step.sound));
        QCOMPARE(m.world.messages.shown.back().line2, QString::fromLatin1(step.winner));
        // Each person keeps his side.
        QCOMPARE(m.ui().lblPlayer1->text(), QStringLiteral("Ann"));
        QVERIFY(m.screen->isVisible());
    }
    QCOMPARE(m.world.messages.shown.back().line1, QStringLiteral("Set 2 geht an"));
    QCOMPARE(m.ui().lblSetsPlayer2->text(), QStringLiteral("1 von 2"));
    WinLeg(m, QStringLiteral("Ann"));
    // Ann wins set 3 by 2:0, which makes two sets and the match.
    WinLeg(m, QStringLiteral("Ann"));
    QCOMPARE(m.world.messages.shown.back().line1, QStringLiteral("Das Match geht an"));
    QCOMPARE(m.world.messages.shown.back().line2, QStringLiteral("Ann"));
    QCOMPARE(m.world.sounds.played.last(), QStringLiteral("match.mp3"));
    // The last set's legs stay after the match (the summary's "Ann (2)").
    QCOMPARE(player("Ann").Legswon(), 2);
    QCOMPARE(player("Bob").Legswon(), 0);
    QCOMPARE(m.screen->result(), 1);
    QVERIFY(!m.screen->isVisible());
    // Every leg is committed as its own game: six legs in the table plus two more makes 8.
    QCOMPARE(m.Committed("game"), 8);
}

void TestMatchplay::summaryTextsAfterTwoGames()
{
    ScreenWorld world(QStringLiteral("summary"));
    GameformOptions settings = world.Settings();
    settings.FShowSummary = true;
    settings.FQuickCheckin = true;
    settings.FShowChart = true;
    Match m(QStringLiteral("summary"), settings, false);
    QVERIFY(ShowScreen(*m.screen));
    // The first summary's answer plays on, as the visible screen shows, and the second ends the
    // session with result 1.
    m.world.summary.answers = { true, false };
    WinLeg(m, QStringLiteral("Ann"));
    QCOMPARE(m.world.summary.shown.size(), std::size_t(1));
    QVERIFY(m.screen->isVisible());
    QCOMPARE(m.Current(), QStringLiteral("Bob")); // places exchanged
    // 501 points in 9 darts is 501 / 9 * 3 = 167.0 per three darts.
    QCOMPARE(m.ui().lblpastAvgPlayer1->text(), QStringLiteral("167.0"));
    WinLeg(m, QStringLiteral("Bob"));
    QCOMPARE(m.world.summary.shown.size(), std::size_t(2));
    const SummaryContent& c = m.world.summary.shown.back();
    QCOMPARE(c.caption, QStringLiteral("2 Spiele durchgeführt"));
    QVERIFY(c.showChart);
    QCOMPARE(c.rows.size(), std::size_t(2));
    // Rows in the current order of the list: Bob started the second game.
    const SummaryRow& ann = c.rows[0].name.startsWith(QStringLiteral("Ann")) ? c.rows[0] : c.rows[1];
    const SummaryRow& bob = c.rows[0].name.startsWith(QStringLiteral("Bob")) ? c.rows[0] : c.rows[1];
    QCOMPARE(ann.name, QStringLiteral("Ann (1)"));
    // 501 points in 9 darts, then none in the second game: totals over totals.
    QCOMPARE(ann.averages, QStringLiteral("100.2 (167.0 / 0.0)"));
    QCOMPARE(ann.doubles, QStringLiteral("100% 1/1 (100% 1/1, 0% 0/0)"));
    QCOMPARE(bob.doubles, QStringLiteral("100% 1/1 (0% 0/0, 100% 1/1)"));
    QCOMPARE(m.screen->result(), 1);
    QCOMPARE(m.Committed("game"), 2);
}

void TestMatchplay::againstTheComputer()
{
    ScreenWorld world(QStringLiteral("computer"));
    GameformOptions settings = world.Settings();
    settings.FQuickCheckin = true;
    FakeRecorder recorder;
    auto game = std::make_unique<practice_501vsComputer>();
    game->PlayerList().Add(Person("A-ID", "Ann"));
    // The computer is added to the list after Ann, so she throws first. The raw pointer cpu is
    // taken before the list takes ownership.
    auto computer = std::make_unique<ComputerPlayerClass>(world.dataDir.toStdString(), "CPU");
    BestGame best;
    // Every dart of the computer in the single 20 (60 a turn).
    for (int i = 0; i < 30; ++i)
        best.turns += (i ? "," : "") + std::string("332=100");
    computer->SetcompTopGame(true);
    computer->SetBestGameSource(&best);
    computer->SetTimespan(0);
    double scatter = 0;
    QVERIFY(computer->prepareGame(world.dataDir.toStdString(), "A-ID", 0, 4, 4, false, scatter));
    ComputerPlayerClass* cpu = computer.get();
    game->PlayerList().Add(std::move(computer));
    game->InitGame();
    game->StartNewGame();
    game->SetRecorder(&recorder);
    auto screen = CreateGameScreen(GameFamily::Countdown, *game, settings, world.Services(), nullptr);
    QVERIFY(dynamic_cast<TGameformMatchplay*>(screen.get()));
    QVERIFY(ShowScreen(*screen));

    int computerDarts = 0;
    connect(screen.get(), &TGameformBase::computerDartEntered, this, [&] { ++computerDarts; });
    Darts(*screen, { "T20", "T20", "T20" });
    QVERIFY(screen->Computeratthrow());
    // Clicks during the computer's turn change nothing.
    Click(*screen, QStringLiteral("T20"));
    // The computer's darts arrive through later events, so QTRY waits until its turn is checked
    // in. 501 - 60 = 441.
    QTRY_COMPARE(cpu->MyThrowList().Count(), 1);
    QCOMPARE(computerDarts, 3);
    QCOMPARE(cpu->MyThrowList().Points(), 441);
    QVERIFY(!screen->Computeratthrow());
    // The board draws the computer's three darts separately from the person's marks.
    QCOMPARE(screen->Board()->ComputerDarts().size(), std::size_t(3));
    QCOMPARE(game->PlayerList().Get(0).MyThrowList().Count(), 1);

    Darts(*screen, { "T20", "T20", "T20" });
    QTRY_COMPARE(cpu->MyThrowList().Count(), 2);
    world.dialogs.answers = { mrNo };
    Darts(*screen, { "T20", "T19", "D12" });
    // Ann reaches 141 after two 180s and finishes with T20 T19 D12. "No" to the continue question
    // closes the screen with result 1.
    QCOMPARE(screen->result(), 1);
    // Only the person's turns and figures are recorded.
    int throws = 0;
    for (const auto& c : recorder.committed) {
        // Only records for the person's ID may appear, so the computer's turns and figures are
        // never committed. The count also shows that Ann's three turns were stored.
        if (c.what == "throw" || c.what == "doublerate" || c.what == "score") {
            QCOMPARE(c.a, std::string("A-ID"));
            throws += c.what == "throw";
        }
    }
    QCOMPARE(throws, 3);
}

void TestMatchplay::abortAnswers_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<int>("games");
    // "Yes" closes with result 6 and records the game. "No" closes with 7 and records nothing.
    // "Cancel" leaves the screen open with result 0.
    QTest::newRow("yes records") << int(mrYes) << 6 << true << 1;
    QTest::newRow("no discards") << int(mrNo) << 7 << true << 0;
    QTest::newRow("cancel plays on") << int(mrCancel) << 0 << false << 0;
}

void TestMatchplay::abortAnswers()
{
    QFETCH(int, answer);
    QFETCH(int, result);
    QFETCH(bool, closed);
    QFETCH(int, games);
    Match m(QStringLiteral("abort"));
    QVERIFY(ShowScreen(*m.screen));
    Darts(*m.screen, { "T20", "T20", "T20" });
    m.screen->Checkin();
    m.world.dialogs.answers = { answer };
    m.screen->CancelButton()->click();
    QCOMPARE(m.world.dialogs.asked.size(), std::size_t(1));
    QCOMPARE(m.world.dialogs.asked[0].kind, QStringLiteral("yesnocancel"));
    QVERIFY(m.world.dialogs.asked[0].message.startsWith(QStringLiteral("Spiel Abbrechen.")));
    QCOMPARE(m.screen->isVisible(), !closed);
    QCOMPARE(m.screen->result(), result);
    QCOMPARE(m.Committed("game"), games);
    // When the game was left open, closing the window asks the same question again, and "No" then
    // gives result 7.
    if (!closed) {
        // Closing the window asks as well.
        m.world.dialogs.answers = { mrNo };
        m.screen->close();
        QCOMPARE(m.world.dialogs.asked.size(), std::size_t(2));
        QCOMPARE(m.screen->result(), 7);
    } else {
        // Once the game is closed, closing again asks nothing, so the dialog count stays at 1.
        m.screen->close(); // a closed game asks nothing more
        QCOMPARE(m.world.dialogs.asked.size(), std::size_t(1));
    }
}

void TestMatchplay::keysAndTakeBackClicks()
{
    ScreenWorld world(QStringLiteral("keys"));
    GameformOptions settings = world.Settings();
    settings.FKeepAim = true;
    Match m(QStringLiteral("keys"), settings, false);
    QVERIFY(ShowScreen(*m.screen));
    m.screen->activateWindow();
    // Key presses reach the screen only when it is the active window, so the test waits for that
    // first.
    QVERIFY(QTest::qWaitForWindowActive(m.screen.get()));
    Darts(*m.screen, { "T20", "T19" });
    Click(*m.screen, QStringLiteral("T20"), Qt::RightButton);
    Click(*m.screen, QStringLiteral("T19"), Qt::RightButton);
    // Backspace removes the last dart, T19, but leaves its aim in place.
    QTest::keyClick(m.screen.get(), Qt::Key_Backspace);
    QCOMPARE(m.screen->DartPanel(2)->text(), QString());
    QCOMPARE(m.screen->AimPanel(2)->text(), QStringLiteral("T19")); // the aim stays
    QTest::mouseClick(m.screen->DartPanel(1), Qt::LeftButton);
    QCOMPARE(m.screen->DartPanel(1)->text(), QString());
    QTest::mouseClick(m.screen->AimPanel(1), Qt::LeftButton);
    QCOMPARE(m.screen->AimPanel(1)->text(), QString());
    Darts(*m.screen, { "T20", "T20", "T20" });
    QTest::keyClick(m.screen.get(), Qt::Key_Return);
    QCOMPARE(m.Current(), QStringLiteral("Bob"));
    // Ctrl+Z undoes the check-in just made, so Ann is current again with her full 501.
    QTest::keyClick(m.screen.get(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(m.Current(), QStringLiteral("Ann"));
    QCOMPARE(PointsOf(*m.game, 0), 501);
}

void TestMatchplay::soundsFromTheDataFolder()
{
    Match m(QStringLiteral("sounds"));
    GameformOptions settings = m.world.Settings();
    settings.FPlaySound = true;
    QDir().mkpath(m.world.dataDir + QStringLiteral("sounds"));
    for (const char* f : { "gameon.mp3", "180.mp3", "Gewonnen.mp3" })
        QFile(m.world.dataDir + QStringLiteral("sounds/") + QLatin1String(f)).open(QIODevice::WriteOnly);
    // Sound is switched on after construction, and SetPlayers is run again before showing. The
    // game-on sound then plays once when the screen appears.
    m.screen->SetSettings(settings);
    QVERIFY(m.screen->SetPlayers());
    QVERIFY(ShowScreen(*m.screen));
    QCOMPARE(m.world.sounds.played, QStringList { QStringLiteral("gameon.mp3") });
    Darts(*m.screen, { "T20", "T20", "T20" });
    m.screen->Checkin();
    Darts(*m.screen, { "T20", "T20", "0" });
    // Only sounds whose files exist are played: 180 has its file, 120 does not.
    m.screen->Checkin(); // 120.mp3 is missing: skipped
    QCOMPARE(m.world.sounds.played, (QStringList { QStringLiteral("gameon.mp3"), QStringLiteral("180.mp3") }));
}

void TestMatchplay::playerPicturesByTheFileRule()
{
    Match m(QStringLiteral("faces"));
    QDir().mkpath(m.world.dataDir + QStringLiteral("pictures"));
    QImage face(60, 80, QImage::Format_RGB32);
    face.fill(Qt::darkCyan);
    // A picture named after the nickname, in the data folder's pictures directory, is enough for
    // Bob's panel to show it.
    QVERIFY(face.save(m.world.dataDir + QStringLiteral("pictures/Bob.jpg"), "JPG"));
    QVERIFY(ShowScreen(*m.screen));
    // Bob has his own picture; Ann has none and there is no "player.bmp".
    QVERIFY(!m.ui().pnlpicture1->isVisibleTo(m.screen.get()));
    QVERIFY(m.ui().pnlpicture2->isVisibleTo(m.screen.get()));
    QVERIFY(!m.ui().imgplayer2->pixmap().isNull());
}

void TestMatchplay::computerStartsTheGame()
{
    ScreenWorld world(QStringLiteral("computerfirst"));
    GameformOptions settings = world.Settings();
    settings.FShowPlayer = true;
    auto game = std::make_unique<practice_501vsComputer>();
    auto computer = std::make_unique<ComputerPlayerClass>(world.dataDir.toStdString(), "CPU");
    BestGame best;
    best.turns = "332=173,332=173,332=173,332=173,332=173,332=173";
    computer->SetcompTopGame(true);
    computer->SetBestGameSource(&best);
    double scatter = 0;
    QVERIFY(computer->prepareGame(world.dataDir.toStdString(), "A-ID", 0, 4, 4, false, scatter));
    // The computer is added first and starts. Ann, added second, is index 1.
    game->PlayerList().Add(std::move(computer));
    game->PlayerList().Add(Person("A-ID", "Ann"));
    game->InitGame();
    game->StartNewGame();
    auto screen = CreateGameScreen(GameFamily::Countdown, *game, settings, world.Services(), nullptr);
    QVERIFY(ShowScreen(*screen));
    QVERIFY(screen->Computeratthrow());
    // Board input is off while the computer throws, and QTRY waits for its 180 (501 - 180 = 321).
    QVERIFY(!screen->Board()->InputEnabled());
    QTRY_COMPARE(game->PlayerList().Get(0).MyThrowList().Count(), 1);
    QCOMPARE(game->PlayerList().Get(0).MyThrowList().Points(), 321);
    QCOMPARE(QString::fromStdString(game->CurrentPlayerObject().NickName()), QStringLiteral("Ann"));
    QVERIFY(screen->Board()->InputEnabled());
    QCOMPARE(world.messages.shown.back().line1, QStringLiteral("Ann"));
    // Undo takes back Ann's dart, then hands the turn back: the computer's
    // turn is thrown again.
    Darts(*screen, { "T20" });
    // The first undo takes back Ann's T20 only. The second reverts the computer's turn, which is
    // thrown again automatically and, with the same repeated entry, again scores 321.
    screen->UndoCheckin();
    QVERIFY(!screen->Computeratthrow());
    screen->UndoCheckin();
    QVERIFY(screen->Computeratthrow());
    QTRY_COMPARE(game->PlayerList().Get(0).MyThrowList().Count(), 1);
    QCOMPARE(game->PlayerList().Get(0).MyThrowList().Points(), 321);
    QVERIFY(!screen->Computeratthrow());
}

void TestMatchplay::summaryOfAMatch()
{
    // One match of three legs: the summary speaks of the match, and each leg's
    // message names which leg it was.
    ScreenWorld world(QStringLiteral("matchsummary"));
    GameformOptions settings = world.Settings();
    settings.FShowSummary = true;
    settings.FQuickCheckin = true;
    settings.FMatchPlay = true;
    settings.FMaxLegs = 3;
    // Legs to 3 in a single set, so the match ends when a player wins a third leg.
    settings.FMaxSets = 1;
    Match m(QStringLiteral("matchsummary"), settings, false);
    QVERIFY(ShowScreen(*m.screen));
    WinLeg(m, QStringLiteral("Ann"));
    QCOMPARE(m.world.messages.shown.back().line1, QStringLiteral("Leg 1 geht an"));
    WinLeg(m, QStringLiteral("Bob"));
    QCOMPARE(m.world.messages.shown.back().line1, QStringLiteral("Leg 2 geht an"));
    WinLeg(m, QStringLiteral("Ann"));
    // At 2:1 the match is still open, so no summary has appeared yet.
    QVERIFY(m.world.summary.shown.empty());
    WinLeg(m, QStringLiteral("Ann"));
    QCOMPARE(m.world.summary.shown.size(), std::size_t(1));
    const SummaryContent& c = m.world.summary.shown.back();
    QCOMPARE(c.caption, QStringLiteral("1 Match, 4 Legs"));
    // The fourth leg makes 3:1 for Ann, so the summary speaks of one match of four legs.
    QCOMPARE(c.gameOverMessage, QStringLiteral("Ann gewinnt das Match, Legs 3:1"));
}

QTEST_MAIN(TestMatchplay)
#include "test_matchplay.moc"
