// Start on the start screen opens this build's countdown screens, and a game
// played there is recorded.
#include "screens/screenfakes.h"
#include "shellfixture.h"

#include "rules/fakerecorder.h"
#include "screens/tgameformmatchplay.h"
#include "screens/tgameformmulti.h"
#include "shell/gamescreenlauncher.h"

using namespace ochebox;

class TestStartGameScreens : public QObject {
    Q_OBJECT
private slots:
    void startOpensTheScreenOfThePlayerCount_data();
    void startOpensTheScreenOfThePlayerCount();
};

void TestStartGameScreens::startOpensTheScreenOfThePlayerCount_data()
{
    // With two players the two-player (matchplay) screen is expected; with one or three players
    // the multi-player screen is expected.
    QTest::addColumn<int>("players");
    QTest::addColumn<bool>("matchplay");
    QTest::newRow("one player: multi-player screen") << 1 << false;
    QTest::newRow("two players: two-player screen") << 2 << true;
    QTest::newRow("three players: multi-player screen") << 3 << false;
}

void TestStartGameScreens::startOpensTheScreenOfThePlayerCount()
{
    QFETCH(int, players);
    QFETCH(bool, matchplay);
    test::ShellFixture f;
    // These options are written before Create is called. Only the keys listed here are set.
    test::WriteOptions(f.folder,
        { { "aktiveshowpoints", "0" }, { "aktiveshowplayer", "0" }, { "aktiveshowsummary", "0" },
            { "NoFullScreen", "1" } });
    for (int i = 0; i < players; ++i)
        f.db.Add("V", "Nick" + std::to_string(i), "N");
    auto& form = f.Create();
    FakeRecorder recorder;
    // The launcher gets the fake dialogs and the recorder. The screen it opens therefore reaches
    // f.dialogs.onDialog below, and whatever the game commits ends up in recorder.committed.
    GameScreenLauncher launcher(f.dialogs, &recorder);
    launcher.SetTranslation(form.Translation());
    form.SetGameScreens(&launcher);
    form.SetGame(4); // 501 double out
    for (int i = 0; i < players; ++i)
        f.Tick(i);

    bool rightScreen = false;
    bool cursorSet = false;
    f.dialogs.onDialog = [&](QDialog& dialog) {
        auto& screen = static_cast<TGameformBase&>(dialog);
        // This holds only when the screen is the matchplay type exactly when expected and the
        // multi type exactly when not. For example, with players 2 the matchplay cast must succeed
        // and the multi cast must give nullptr.
        rightScreen = matchplay == (dynamic_cast<TGameformMatchplay*>(&screen) != nullptr)
            && matchplay != (dynamic_cast<TGameformMulti*>(&screen) != nullptr);
        ShowScreen(screen);
        cursorSet = screen.Board()->cursor().shape() == Qt::BitmapCursor;
        // The first player throws 180, 180 and T20 T19 D12; the others miss.
        for (int round = 0; round < 3 && screen.isVisible(); ++round) {
            // Both loops stop as soon as the screen hides. The finishing turn ends the game before
            // any later player throws.
            for (int p = 0; p < players && screen.isVisible(); ++p) {
                if (p > 0)
                    Darts(screen, { "0", "0", "0" });
                else if (round < 2)
                    Darts(screen, { "T20", "T20", "T20" });
                else
                    Darts(screen, { "T20", "T19", "D12" });
                // The answer is queued before every Checkin, so any prompt raised after the
                // finishing turn is answered mrNo.
                f.dialogs.answers = { mrNo }; // no further game
                screen.Checkin();
            }
        }
        // The screen's own result becomes the dialog result that ActDefaultExecute sees.
        return screen.result();
    };
    form.ActDefaultExecute();
    QVERIFY(rightScreen);
    QVERIFY(cursorSet);
    int games = 0, turns = 0;
    for (const auto& call : recorder.committed) {
        games += call.what == "game";
        turns += call.what == "throw";
    }
    QCOMPARE(games, 1);
    // The first player throws 180 + 180 + (60 + 57 + 24 = 141) = 501 in three turns. Each other
    // player gets two turns before round three ends the game. With three players that is 3 + 2·2 =
    // 7 throws.
    QCOMPARE(turns, 3 + 2 * (players - 1));
    QVERIFY(form.NewGame()); // result 1 keeps the game
}

QTEST_MAIN(TestStartGameScreens)
#include "test_startgamescreens.moc"
