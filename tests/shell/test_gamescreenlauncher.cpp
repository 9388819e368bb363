// The start screen's way into the game screens of this build.
#include "screens/screenfakes.h"

#include "rules/countdowngame.h"
#include "rules/fakerecorder.h"
#include "screens/tgameformmatchplay.h"
#include "shell/gamescreenlauncher.h"
#include "stats/tfrmsummary.h"

using namespace ochebox;

// Qt test class whose private slots QTEST_MAIN runs one after another, each building its own
// ScreenWorld, so no state is shared between the two tests.
class TestGameScreenLauncher : public QObject {
    Q_OBJECT
private slots:
    void playsAndRecordsAGame();
    void startScreenStaysBehindUntilTheGameIsDrawn();
};

// Plays one whole game through the launcher's matchplay screen and checks that exactly one summary
// is shown and exactly one game is committed to the recorder.
void TestGameScreenLauncher::playsAndRecordsAGame()
{
    ScreenWorld world(QStringLiteral("launcher"));
    FakeRecorder recorder;
    GameScreenLauncher launcher(world.dialogs, &recorder);
    launcher.SetTranslation(world.translate.get());
    QVERIFY(launcher.HasScreen(GameScreenKind::Matchplay));
    QVERIFY(launcher.HasScreen(GameScreenKind::Multi));
    QVERIFY(launcher.HasScreen(GameScreenKind::Cricket));
    QVERIFY(launcher.HasScreen(GameScreenKind::Shanghai));
    QVERIFY(launcher.HasBullOff());

    FifeO1DOut game;
    game.PlayerList().Add(Person("A", "Ann"));
    game.PlayerList().Add(Person("B", "Bob"));
    game.InitGame();
    game.StartNewGame();
    GameScreenSettings settings;
    settings.FAppdataPath = world.dataDir;
    settings.FNoFullScreen = true;
    settings.FShowPoints = false;
    settings.FShowPlayer = false;
    settings.FQuickCheckin = true;
    int summaries = 0;
    bool matchplay = false;
    // Every modal exec lands here: the summary is answered with mrNo, and any other dialog is
    // taken as the game screen and played out before its own result is returned.
    world.dialogs.onExec = [&](QDialog& dialog) {
        if (qobject_cast<TfrmSummary*>(&dialog)) {
            ++summaries;
            return int(mrNo); // "Beenden"
        }
        // The static_cast holds only because the launcher opens nothing but the summary and a game
        // screen.
        auto& screen = static_cast<TGameformBase&>(dialog);
        matchplay = dynamic_cast<TGameformMatchplay*>(&screen) != nullptr;
        ShowScreen(screen);
        // The turns alternate between Ann and Bob: Ann's three visits score 180, 180 and 141
        // (60+57+24), 501 in all, ending on D12, while Bob scores nothing.
        for (const QStringList& turn :
            { QStringList { "T20", "T20", "T20" }, QStringList { "0", "0", "0" }, QStringList { "T20", "T20", "T20" },
                QStringList { "0", "0", "0" }, QStringList { "T20", "T19", "D12" } })
            Darts(screen, turn);
        return screen.result();
    };
    QCOMPARE(launcher.ShowGameScreen(GameScreenKind::Matchplay, game, settings, nullptr), 1);
    QVERIFY(matchplay);
    QCOMPARE(summaries, 1);
    int games = 0;
    // Only calls tagged "game" are counted, so whatever else the recorder is given does not affect
    // the count of one.
    for (const auto& call : recorder.committed)
        games += call.what == "game";
    QCOMPARE(games, 1);
    // A screen that cannot show the game does not open.
    QCOMPARE(launcher.ShowGameScreen(GameScreenKind::Cricket, game, settings, nullptr), int(mrCancel));
}

// Checks the order of two events: the start screen must still be up when the game screen's exec
// begins, and must be minimised once that screen has been shown.
void TestGameScreenLauncher::startScreenStaysBehindUntilTheGameIsDrawn()
{
    // The start screen is minimised only once the game screen has drawn itself
    // over it; before, the empty desktop showed between the two.
    ScreenWorld world(QStringLiteral("launcherbehind"));
    // With no recorder, the launcher still opens the screen.
    GameScreenLauncher launcher(world.dialogs, nullptr);
    launcher.SetTranslation(world.translate.get());
    QWidget start;
    start.resize(1024, 700);
    start.show();
    QVERIFY(QTest::qWaitForWindowExposed(&start));
    FifeO1DOut game;
    game.PlayerList().Add(Person("A", "Ann"));
    game.PlayerList().Add(Person("B", "Bob"));
    game.InitGame();
    game.StartNewGame();
    GameScreenSettings settings;
    settings.FAppdataPath = world.dataDir;
    settings.FNoFullScreen = true;
    bool minimisedBeforeDrawn = true;
    bool minimisedAfter = false;
    world.dialogs.onExec = [&](QDialog& dialog) {
        // This is sampled before the screen is shown, so a hidden start window counts as minimised
        // too soon.
        minimisedBeforeDrawn = start.isMinimized() || !start.isVisible();
        ShowScreen(dialog);
        // The wait lets the event loop paint the screen and carry out the minimise that follows
        // it.
        QTest::qWait(50);
        minimisedAfter = start.isMinimized();
        return int(mrNo);
    };
    launcher.ShowGameScreen(GameScreenKind::Matchplay, game, settings, &start);
    QVERIFY(!minimisedBeforeDrawn);
    QVERIFY(minimisedAfter);
}

QTEST_MAIN(TestGameScreenLauncher)
#include "test_gamescreenlauncher.moc"
