// A game played to its end while another program holds the database: the game
// is kept, the player is asked, and it is stored whole once the database is free,
// or kept in a file that a later start imports.
#include "screenfakes.h"

#include "persistence/database.h"
#include "persistence/databaserecorder.h"
#include "persistence/unsavedgames.h"
#include "rules/countdowngame.h"
#include "rules/gamerecording.h"
#include "screens/gameformfactory.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <algorithm>
#include <functional>

using namespace ochebox;

namespace {

// The fake dialogs, with the retry question answered by a hook.
class RetryDialogs : public FakeDialogs {
public:
    std::function<int(int call)> onRetry;
    QStringList retryMessages;
    int ShowRetryDlg(const QString& title, const QString& message, const QString& retry, const QString& giveUp) override
    {
        asked.push_back({ QStringLiteral("retry"), title, message });
        retryMessages << message;
        Q_UNUSED(retry);
        Q_UNUSED(giveUp);
        return onRetry ? onRetry(static_cast<int>(retryMessages.size())) : mrIgnore;
    }
};

int Count(Database& db, const std::string& sql)
{
    SQLite::Statement statement(db.Connection(), sql);
    statement.executeStep();
    return statement.getColumn(0).getInt();
}

} // namespace

class TestLockedRecording : public QObject {
    Q_OBJECT
private slots:
    void lockedDatabaseKeepsTheGameUntilItIsFree();
    void givingUpKeepsTheGameForTheNextStart();
};

void TestLockedRecording::lockedDatabaseKeepsTheGameUntilItIsFree()
{
    ScreenWorld world(QStringLiteral("locked"));
    RetryDialogs dialogs;
    GameScreenServices services = world.Services();
    services.dialogs = &dialogs;
    auto db = Database::Open(world.dataDir.toStdString());
    db->Connection().setBusyTimeout(50);
    DatabaseRecorder recorder(*db);

    // A second connection, as another program, holds the write lock.
    auto other = std::make_unique<SQLite::Database>(
        (world.dataDir + QStringLiteral("dart.mdb")).toStdString(), SQLite::OPEN_READWRITE);
    other->exec("BEGIN EXCLUSIVE");

    GameformOptions settings = world.Settings();
    settings.FQuickCheckin = true;
    ThreeO1SOut game;
    game.PlayerList().Add(Person("{A}", "Ann"));
    game.PlayerList().Add(Person("{B}", "Bob"));
    game.InitGame();
    game.StartNewGame();
    game.SetRecorder(&recorder);
    const std::string gameId = game.GameID();
    auto screen = CreateGameScreen(GameFamily::Countdown, game, settings, services, nullptr);
    QVERIFY(ShowScreen(*screen));

    int keptTurns = -1;
    dialogs.answers = { mrNo }; // no further game
    dialogs.onRetry = [&](int call) {
        // The game is still all there while the question is asked.
        keptTurns = game.PlayerList().Get(0).MyThrowList().Count() + game.PlayerList().Get(1).MyThrowList().Count();
        if (call == 2)
            other.reset(); // the other program lets go
        return mrRetry;
    };
    Darts(*screen, { "T20", "T20", "T20" });
    Darts(*screen, { "LS1", "LS1", "LS1" });
    Darts(*screen, { "T20", "T20", "LS1" }); // Ann finishes: 301

    QCOMPARE(dialogs.retryMessages.size(), 2);
    QVERIFY(dialogs.retryMessages.front().contains(QStringLiteral("locked"), Qt::CaseInsensitive));
    QVERIFY(!dialogs.retryMessages.front().trimmed().startsWith(QStringLiteral("database")));
    QCOMPARE(keptTurns, 3);
    QCOMPARE(screen->result(), int(TGameformBase::kResultFinished));

    // Stored whole: the game, every turn of both players, their double rates and scores.
    SQLite::Statement games(db->Connection(), "SELECT count(*) FROM game WHERE gameid = ?");
    games.bind(1, gameId);
    QVERIFY(games.executeStep());
    QCOMPARE(games.getColumn(0).getInt(), 1);
    QCOMPARE(Count(*db, "SELECT count(*) FROM throw"), 3);
    QCOMPARE(Count(*db, "SELECT count(*) FROM doublerate"), 2);
    QCOMPARE(Count(*db, "SELECT count(*) FROM highscores"), 2);
    QVERIFY(GameRecording::PendingFiles(world.dataDir.toStdString()).empty());
    // Once the screen is gone the game has its own recorder back.
    screen.reset();
    QCOMPARE(game.Recorder(), static_cast<GameRecorder*>(&recorder));
}

void TestLockedRecording::givingUpKeepsTheGameForTheNextStart()
{
    ScreenWorld world(QStringLiteral("givingup"));
    RetryDialogs dialogs;
    GameScreenServices services = world.Services();
    services.dialogs = &dialogs;
    auto db = Database::Open(world.dataDir.toStdString());
    db->Connection().setBusyTimeout(50);
    // A kept game is imported only with players the database knows.
    db->Connection().exec("INSERT INTO player (playerid, vorname, nachname, nickname, remoteplayer, ipadress, port) "
                          "VALUES ('{A}', 'Ann', '', 'Ann', 0, '', '')");
    DatabaseRecorder recorder(*db);
    SQLite::Database other((world.dataDir + QStringLiteral("dart.mdb")).toStdString(), SQLite::OPEN_READWRITE);
    other.exec("BEGIN EXCLUSIVE");

    ThreeO1SOut game;
    game.PlayerList().Add(Person("{A}", "Ann"));
    game.InitGame();
    game.StartNewGame();
    game.SetRecorder(&recorder);
    GameformOptions settings = world.Settings();
    settings.FQuickCheckin = true;
    auto screen = CreateGameScreen(GameFamily::Countdown, game, settings, services, nullptr);
    QVERIFY(ShowScreen(*screen));
    dialogs.answers = { mrNo };
    dialogs.onRetry = [](int) { return mrIgnore; }; // keep playing without saving
    Darts(*screen, { "T20", "T20", "T20" });
    Darts(*screen, { "T20", "T20", "LS1" });
    QCOMPARE(dialogs.retryMessages.size(), 1);
    QCOMPARE(screen->result(), int(TGameformBase::kResultFinished));
    const auto files = GameRecording::PendingFiles(world.dataDir.toStdString());
    QCOMPARE(files.size(), std::size_t(1));
    // The player is told where the game is kept (the game is stored, or kept,
    // before he is asked whether to go on).
    const QString kept = QString::fromStdString(files.front().filename().string());
    QVERIFY(std::any_of(dialogs.asked.begin(), dialogs.asked.end(),
        [&kept](const auto& asked) { return asked.message.contains(kept); }));

    other.exec("ROLLBACK");
    const UnsavedGames::Result imported = UnsavedGames::Import(*db, world.dataDir.toStdString());
    QCOMPARE(imported.imported, 1);
    QVERIFY(imported.failures.empty());
    QCOMPARE(Count(*db, "SELECT count(*) FROM game"), 1);
    QCOMPARE(Count(*db, "SELECT count(*) FROM throw"), 2);
    QVERIFY(GameRecording::PendingFiles(world.dataDir.toStdString()).empty());
    // The turns keep the game's day and their order.
    SQLite::Statement stamps(db->Connection(),
        "SELECT min(throw.Zeitstempel) >= game.datetime - 1 FROM throw INNER JOIN game ON game.gameid = throw.gameid");
    QVERIFY(stamps.executeStep());
    QCOMPARE(stamps.getColumn(0).getInt(), 1);
}

QTEST_MAIN(TestLockedRecording)
#include "test_lockedrecording.moc"
