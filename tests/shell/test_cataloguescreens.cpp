// Start on the start screen opens a playing screen for every catalogue game;
// a user-defined training plays to its end; a bull-off settles the order.
#include "screens/screenfakes.h"
#include "shellfixture.h"

#include "persistence/database.h"
#include "persistence/databaserecorder.h"
#include "rules/fakerecorder.h"
#include "rules/gamecatalogue.h"
#include "screens/tgameformclassausbullen.h"
#include "screens/tgameformcricket.h"
#include "screens/tgameformmatchplay.h"
#include "screens/tgameformmulti.h"
#include "screens/tgameformshanghai.h"
#include "shell/gamescreenlauncher.h"
#include "ui_tgameformclassausbullen.h"
#include "ui_tgameformcricket.h"
#include "ui_tgameformshanghai.h"

#include <QComboBox>
#include <QFile>
#include <SQLiteCpp/SQLiteCpp.h>

using namespace ochebox;

namespace {

// A start screen with the real game screens, players with a stored average and
// a user-defined training "Trebles" in SETTINGS.ini.
struct StartWorld {
    test::ShellFixture f;
    FakeRecorder recorder;
    std::unique_ptr<Database> db; // with realDatabase: games go into dart.mdb of the folder
    std::unique_ptr<DatabaseRecorder> dbRecorder;
    std::unique_ptr<GameScreenLauncher> launcher;

    explicit StartWorld(int players, bool realDatabase = false)
    {
        test::WriteOptions(f.folder,
            { { "aktiveshowpoints", "0" }, { "aktiveshowplayer", "0" }, { "aktiveshowsummary", "0" },
                { "NoFullScreen", "1" } });
        QFile settings(f.folder + QStringLiteral("SETTINGS.ini"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write(
                "[Trebles]\ndef='T20=1,T19=1,T18=1'\ncloseall=1\ncloseinone=1\nignoremisshits=1\nrounds=1\n");
        settings.close();
        for (int i = 0; i < players; ++i)
            f.db.Add("V", "Nick" + std::to_string(i), "N").average = 60;
        TStartForm& form = f.Create();
        if (realDatabase) {
            db = Database::Open(f.folder.toStdString());
            dbRecorder = std::make_unique<DatabaseRecorder>(*db);
        }
        launcher = std::make_unique<GameScreenLauncher>(
            f.dialogs, dbRecorder ? static_cast<GameRecorder*>(dbRecorder.get()) : &recorder);
        launcher->SetTranslation(form.Translation());
        form.SetGameScreens(launcher.get());
        for (int i = 0; i < players; ++i)
            f.Tick(i);
    }
    TStartForm& form() { return *f.form; }
    int Recorded(const std::string& what) const
    {
        return static_cast<int>(std::count_if(recorder.committed.begin(), recorder.committed.end(),
            [&](const FakeRecorder::Call& call) { return call.what == what; }));
    }
};

QString ScreenName(QDialog& dialog)
{
    if (dynamic_cast<TGameformCricket*>(&dialog))
        return QStringLiteral("cricket");
    if (dynamic_cast<TGameformShanghai*>(&dialog))
        return QStringLiteral("round");
    if (dynamic_cast<TGameformMatchplay*>(&dialog))
        return QStringLiteral("two");
    if (dynamic_cast<TGameformMulti*>(&dialog))
        return QStringLiteral("multi");
    return dialog.objectName();
}

// Darts entered on the screen's game: those of the turns checked in and of the
// turn being entered.
int DartsEntered(const BaseGameClass& game)
{
    int darts = 0;
    for (int p = 0; p < game.PlayerList().Count(); ++p) {
        const ThrowListClass& list = game.PlayerList().Get(p).MyThrowList();
        auto count = [&](const Throwclass& turn) {
            for (int i = 1; i <= 3; ++i)
                darts += turn.Hit(i).HitActive() && turn.Hit(i).HitIndex() != "na" ? 1 : 0;
        };
        for (int t = 0; t < list.Count(); ++t)
            count(list.Get(t));
        count(list.CurrentThrow());
    }
    return darts;
}

} // namespace

class TestCatalogueScreens : public QObject {
    Q_OBJECT
private slots:
    void everyGameOpensAScreenThatTakesADart_data();
    void everyGameOpensAScreenThatTakesADart();
    void trainingFromSettingsPlaysToTheEnd();
    void bullOffSettlesTheOrder();
};

void TestCatalogueScreens::everyGameOpensAScreenThatTakesADart_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("players");
    QTest::addColumn<QString>("screen");
    for (const CatalogueEntry& entry : GameCatalogue()) {
        for (int players : { 1, 2 }) {
            if (players == 2 && (entry.onePlayerOnly || entry.withComputer))
                continue;
            const int participants = players + (entry.withComputer ? 1 : 0);
            QString screen;
            switch (entry.family) {
            case GameFamily::Cricket:
                screen = QStringLiteral("cricket");
                break;
            case GameFamily::RoundTheBoard:
                screen = QStringLiteral("round");
                break;
            case GameFamily::Countdown:
                screen = participants == 2 ? QStringLiteral("two") : QStringLiteral("multi");
                break;
            }
            QTest::addRow("%d %s, %d player(s)", entry.number, std::string(entry.caption).c_str(), players)
                << entry.number << players << screen;
        }
    }
}

void TestCatalogueScreens::everyGameOpensAScreenThatTakesADart()
{
    QFETCH(int, number);
    QFETCH(int, players);
    QFETCH(QString, screen);
    StartWorld w(players);
    w.form().SetGame(number);
    QString opened;
    int darts = -1;
    w.f.dialogs.onDialog = [&](QDialog& dialog) {
        opened = ScreenName(dialog);
        auto* game = dynamic_cast<TGameformBase*>(&dialog);
        if (!game)
            return int(mrCancel);
        ShowScreen(*game);
        Click(*game, QStringLiteral("T20"));
        darts = DartsEntered(*game->NewGame());
        w.f.dialogs.answers = { mrNo }; // abort without recording
        game->CancelButton()->click();
        return game->result();
    };
    w.form().ActDefaultExecute();
    QCOMPARE(opened, screen);
    QCOMPARE(darts, 1);
    QVERIFY(w.f.dialogs.messages.filter(QStringLiteral("not available")).isEmpty());
    QCOMPARE(w.Recorded("game"), 0);
}

void TestCatalogueScreens::trainingFromSettingsPlaysToTheEnd()
{
    StartWorld w(1, true);
    w.form().SetGame(28);
    auto* preset = w.form().findChild<QComboBox*>(QStringLiteral("cmbPreset"));
    QVERIFY(preset);
    QCOMPARE(preset->currentText(), QStringLiteral("Trebles"));
    QString next;
    w.f.dialogs.onDialog = [&](QDialog& dialog) {
        auto& game = static_cast<TGameformBase&>(dialog);
        ShowScreen(game);
        auto& ui = *static_cast<TGameformShanghai&>(game).Form();
        next = ui.lblNextHit1->text() + u',' + ui.lblNextHit2->text() + u',' + ui.lblNextHit3->text();
        Darts(game, { "T20", "T19", "0" }); // not all three in one turn: nothing closed
        w.f.dialogs.answers = { mrNo };
        Darts(game, { "T20", "T19", "T18" });
        return game.result();
    };
    w.form().ActDefaultExecute();
    QCOMPARE(next, QStringLiteral("T20,T19,T18"));
    SQLite::Statement games(w.db->Connection(), "SELECT gametypesid, gameid FROM game");
    QVERIFY(games.executeStep());
    QCOMPARE(games.getColumn(0).getString(), std::string("constpractice_free1"));
    SQLite::Statement turns(w.db->Connection(), "SELECT COUNT(*) FROM throw WHERE gameid = ?");
    turns.bind(1, games.getColumn(1).getString());
    QVERIFY(turns.executeStep());
    QCOMPARE(turns.getColumn(0).getInt(), 2);
    QVERIFY(w.form().NewGame());
}

void TestCatalogueScreens::bullOffSettlesTheOrder()
{
    StartWorld w(2);
    w.form().SetGame(5); // Cricket
    QStringList shown;
    QString firstOnScreen;
    QString secondThrower;
    w.f.dialogs.onDialog = [&](QDialog& dialog) {
        shown << ScreenName(dialog);
        if (auto* bull = dynamic_cast<TGameformclassAusbullen*>(&dialog)) {
            ShowScreen(*bull);
            TBoardWidget* board = bull->Board();
            QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, board->WidgetPosOf(332, 290));
            secondThrower = bull->Form()->lblCurrent_Player->text();
            QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, board->WidgetPosOf(340, 317));
            return bull->result();
        }
        auto& game = static_cast<TGameformBase&>(dialog);
        ShowScreen(game);
        firstOnScreen = static_cast<TGameformCricket&>(game).Form()->lblCurrent_Player->text();
        w.f.dialogs.answers = { mrNo };
        game.CancelButton()->click();
        return game.result();
    };
    w.form().Action3Execute();
    QCOMPARE(shown, (QStringList { QStringLiteral("GameformclassAusbullen"), QStringLiteral("cricket") }));
    QVERIFY(!secondThrower.isEmpty());
    QCOMPARE(firstOnScreen, secondThrower); // closer to the bull
}

QTEST_MAIN(TestCatalogueScreens)
#include "test_cataloguescreens.moc"
