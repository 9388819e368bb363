// The start screen on a real database: players added, edited and deleted
// through the player dialog, and the figures of a recorded game in the overview.
#include "shellfixture.h"

#include "persistence/database.h"
#include "persistence/databasebestgamesource.h"
#include "persistence/databaserecorder.h"
#include "rules/computerplayerclass.h"
#include "rules/gamecatalogue.h"
#include "shell/databaseplayerstore.h"
#include "shell/enginecomputeropponents.h"
#include "shell/playerlistview.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace ochebox;
using namespace ochebox::test;

namespace {

// Plays 301 double out for one player: 180, then T20 T11 D14; the game is recorded.
void PlayRecorded301(Database& db, const std::string& playerId, double when)
{
    // The recorder is declared before the game, so it outlives the game that is handed its
    // address.
    DatabaseRecorder recorder(db);
    auto game = CreateCatalogueGame(3, CatalogueSettings {});
    game->SetRecorder(&recorder);
    // A fixed clock stamps the recorded game with the time given by the caller.
    game->SetClock([when] { return when; });
    game->PlayerList().Add(std::make_unique<Playerclass>(playerId));
    game->InitGame();
    game->StartNewGame();
    for (const char* dart : { "T20", "T20", "T20" })
        game->AddPoint(dart);
    // First turn: three T20 score 180, which leaves 121.
    game->CheckinThrow();
    // Second turn: 60 + 33 + 28 = 121, ending on D14, so the game is over before the turn is
    // checked in.
    for (const char* dart : { "T20", "T11", "D14" })
        game->AddPoint(dart);
    QVERIFY(game->isGameOver());
    game->CheckinThrow();
    game->GameOver();
}

} // namespace

class TestDatabaseStore : public QObject {
    Q_OBJECT
private slots:
    void playersThroughTheDialog();
    void figuresOfARecordedGame();
    void trainingAgainstTheComputer();
};

void TestDatabaseStore::playersThroughTheDialog()
{
    ShellFixture f;
    // The form is built by hand on a real database in the fixture's folder, with the store in
    // front of it, instead of through f.Create.
    auto db = Database::Open(f.folder.toStdString());
    DatabasePlayerStore store(*db);
    f.form = std::make_unique<TStartForm>(f.folder, f.dialogs);
    f.form->SetDatabase(&store);
    f.form->FormCreate();
    auto& form = *f.form;
    // The fake dialogs display nothing. They hand the dialog to this callback, which fills the
    // fields and clicks OK, so d.result() is then Accepted.
    f.dialogs.onDialog = [](QDialog& d) -> int {
        // An umlaut, an apostrophe and double quotes check that names pass through the store
        // unchanged.
        d.findChild<QLineEdit*>(QStringLiteral("edtVor"))->setText(QStringLiteral("Jörg"));
        d.findChild<QLineEdit*>(QStringLiteral("edtNach"))->setText(QStringLiteral("O'Neill"));
        d.findChild<QLineEdit*>(QStringLiteral("edtNick"))->setText(QStringLiteral("Joe \"the arrow\""));
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.result();
    };
    form.AddNewPlayer();
    QCOMPARE(form.PlayerList()->RowCount(), 1);
    QCOMPARE(form.PlayerList()->Row(0)->text(0), QStringLiteral("Joe \"the arrow\""));
    QCOMPARE(form.PlayerList()->Row(0)->toolTip(0), QStringLiteral("Jörg O'Neill"));
    const std::string id = form.PlayerList()->Row(0)->Player().ID();
    QCOMPARE(store.FindPlayerNames(id)->NickName, std::string("Joe \"the arrow\""));

    // EditPlayer and DeletePlayer act on the selected row, so the row is selected before each
    // call.
    form.PlayerList()->Row(0)->setSelected(true);
    f.dialogs.onDialog = [](QDialog& d) -> int {
        d.findChild<QLineEdit*>(QStringLiteral("edtNick"))->setText(QStringLiteral("Joe"));
        d.findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        return d.result();
    };
    form.EditPlayer();
    // Only the nickname was edited; the last name must remain.
    QCOMPARE(store.FindPlayerNames(id)->NickName, std::string("Joe"));
    QCOMPARE(store.FindPlayerNames(id)->NachName, std::string("O'Neill"));

    form.PlayerList()->Row(0)->setSelected(true);
    form.DeletePlayer();
    QVERIFY(store.GetPlayers().empty());
    QCOMPARE(form.PlayerList()->RowCount(), 0);
}

void TestDatabaseStore::figuresOfARecordedGame()
{
    // The C locale makes the figures compare as plain digits.
    QLocale::setDefault(QLocale::c());
    ShellFixture f;
    WriteOptions(f.folder, { { "startdate", "2026-01-01 00:00:00" }, { "gameindex", "3" } });
    auto db = Database::Open(f.folder.toStdString());
    DatabasePlayerStore store(*db);
    const std::string ann = store.NewPlayer("Ann", "A", "Annie", false, "", "");
    store.NewPlayer("Bob", "B", "Bobby", false, "", "");
    // The game is played one second before the fixture's now.
    PlayRecorded301(*db, ann, f.now - 1.0);
    f.form = std::make_unique<TStartForm>(f.folder, f.dialogs);
    f.form->SetDatabase(&store);
    f.form->SetClock([&f] { return f.now; });
    f.form->FormCreate();
    auto* list = f.form->PlayerList();
    QCOMPARE(list->RowCount(), 2);
    // The row order is not fixed, so Ann's row is found by its ID.
    PlayerRow* row = list->Row(0)->Player().ID() == ann ? list->Row(0) : list->Row(1);
    QCOMPARE(row->text(1), QStringLiteral("1")); // games
    QCOMPARE(row->text(2), QStringLiteral("1")); // won
    QCOMPARE(row->text(3), QStringLiteral("100")); // %
    QCOMPARE(row->text(6), QStringLiteral("180")); // high score
    QCOMPARE(row->text(8), QStringLiteral("121")); // best checkout
    // 301 points in two turns gives 301 / 2 = 150.5 per turn.
    QCOMPARE(row->Player().AverageCountDown(), 150.5);
    // The seven-day rule: Bob has no game of 301 double out.
    f.form->findChild<QCheckBox*>(QStringLiteral("chkshowall"))->click();
    QCOMPARE(list->RowCount(), 1);
    QCOMPARE(list->Row(0)->Player().ID(), ann);
}

void TestDatabaseStore::trainingAgainstTheComputer()
{
    ShellFixture f;
    WriteOptions(f.folder, { { "gameindex", "12" } });
    auto db = Database::Open(f.folder.toStdString());
    DatabasePlayerStore store(*db);
    DatabaseBestGameSource bestGames(*db);
    store.NewPlayer("Ann", "A", "Annie", false, "", "");
    f.form = std::make_unique<TStartForm>(f.folder, f.dialogs);
    EngineComputerOpponents computers(&bestGames, f.form.get());
    f.form->SetDatabase(&store);
    f.form->SetGameScreens(&f.screens);
    f.form->SetComputerOpponents(&computers);
    f.form->FormCreate();
    f.Tick(0);
    // No message means nothing stopped the start; one Matchplay screen must have been shown.
    f.form->ActDefaultExecute();
    QCOMPARE(f.dialogs.messages, QStringList {});
    QCOMPARE(f.screens.shown.size(), std::size_t(1));
    QCOMPARE(int(f.screens.shown.front()), int(GameScreenKind::Matchplay));
    QCOMPARE(f.form->NewGame()->PlayerList().Count(), 2);
    // The computer is added as the second player after Ann.
    const Playerclass& computer = f.form->NewGame()->PlayerList().Get(1);
    QVERIFY(computer.IsComputerPlayer());
    QCOMPARE(computer.NickName(), std::string("The Machine"));
    QVERIFY(static_cast<const ComputerPlayerClass&>(computer).Abweichung() > 0.0);
}

QTEST_MAIN(TestDatabaseStore)
#include "test_databasestore.moc"
