// The desktop program on a club server: a game played by clicks lands on the
// server; with the server away it waits in the local file and is sent, once,
// when the address works; the start screen says which database it uses; the
// settings screen keeps the address and refuses one with a password.
#include "screens/screenfakes.h"
#include "shellfixture.h"

#include "persistence/clubqueue.h"
#include "persistence/database.h"
#include "persistence/databaseerror.h"
#include "persistence/einfuegen.h"
#include "persistence/pgconnection.h"
#include "persistence/sqlconnection.h"
#include "shell/clublink.h"
#include "shell/databaseplayerstore.h"
#include "shell/databasestartup.h"
#include "shell/gamescreenlauncher.h"
#include "shell/skincatalogue.h"
#include "shell/tfrmeinstellungen.h"
#include "screens/tgameformshanghai.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStatusBar>

#include <cstdlib>

using namespace ochebox;

namespace {

// A closed port: nothing listens there, so the server "cannot be reached".
const QString kAwayAddress = QStringLiteral("postgresql://club@127.0.0.1:1/darts");

bool ServerRequired()
{
    const char* required = std::getenv("OCHEBOX_REQUIRE_PG");
    return required && std::string(required) == "1";
}

// The scratch server's address with a fresh, empty schema of that name; empty
// when there is no server.
QString FreshServer(const char* name)
{
    const char* base = std::getenv("OCHEBOX_TEST_PGURL");
    if (!base || !*base)
        return {};
    std::string url = base;
    const std::string schema = std::string("club_") + name;
    try {
        PgConnection admin(url);
        admin.Exec("DROP SCHEMA IF EXISTS " + schema + " CASCADE; CREATE SCHEMA " + schema);
    } catch (const DatabaseUnreachable&) {
        return {};
    }
    url += (url.find('?') == std::string::npos ? "?" : "&") + std::string("options=-csearch_path%3D") + schema;
    return QString::fromStdString(url);
}

#define FRESH_SERVER_OR_SKIP(var, name)                                                                  \
    const QString var = FreshServer(name);                                                               \
    if (var.isEmpty()) {                                                                                 \
        if (ServerRequired())                                                                            \
            QFAIL("OCHEBOX_TEST_PGURL names no PostgreSQL server, but OCHEBOX_REQUIRE_PG=1");             \
        QSKIP("no PostgreSQL server for the tests: PostgreSQL is not installed (scripts/pgscratch.sh)"); \
    }

int Count(Database& db, const std::string& sql, const std::vector<SqlConnection::Value>& values = {})
{
    return static_cast<int>(db.Sql().ScalarInt(sql, values));
}

// A board as main() wires it: the start screen, the real game screens, the
// players of the database in use and the club link's recorder. The game is the
// user-defined training "Trebles" (one player, three darts).
struct Board {
    test::ShellFixture f;
    DatabaseStartup::Outcome opened;
    std::unique_ptr<DatabasePlayerStore> players;
    std::unique_ptr<ClubLink> club;
    std::unique_ptr<GameScreenLauncher> launcher;

    explicit Board(const QString& folder, const QString& address, const char* language = "English")
    {
        f.folder = folder;
        test::WriteOptions(f.folder,
            { { "DoNotShowLanguageSelection", "1" }, { "update", "0" }, { "aktiveshowpoints", "0" },
                { "aktiveshowplayer", "0" }, { "aktiveshowsummary", "0" }, { "NoFullScreen", "1" },
                { "language", language }, { "database", address.toStdString() } });
        QFile settings(f.folder + QStringLiteral("SETTINGS.ini"));
        if (settings.open(QIODevice::WriteOnly))
            settings.write("[Trebles]\ndef='T20=1,T19=1,T18=1'\ncloseall=1\ncloseinone=1\nignoremisshits=1\nrounds=1\n");
        settings.close();
        opened = DatabaseStartup::Open(f.folder);
        players = std::make_unique<DatabasePlayerStore>(*opened.database);
        club = std::make_unique<ClubLink>(
            opened.clubAddress, opened.UsesServer() ? opened.database.get() : nullptr, opened.QueueFile());
        TStartForm& form = f.Create();
        club->SetTranslation(form.Translation());
        QObject::connect(club.get(), &ClubLink::Notice, &form, &TStartForm::ShowNotice);
        form.SetDatabaseLocation(DatabaseStartup::Location(opened, form.Translation()));
        launcher = std::make_unique<GameScreenLauncher>(f.dialogs, club->Recorder());
        launcher->SetTranslation(form.Translation());
        form.SetGameScreens(launcher.get());
        form.SetDatabase(players.get());
    }

    void AddPlayer(const std::string& nick) { players->NewPlayer(nick, "", nick, false, "", ""); }

    // Plays the training to its end by clicks on the board.
    void PlayTrebles()
    {
        TStartForm& form = *f.form;
        form.SetGame(28);
        form.FillPlayerOverview(true, false);
        f.Tick(0);
        f.dialogs.onDialog = [this](QDialog& dialog) {
            auto& game = static_cast<TGameformBase&>(dialog);
            ShowScreen(game);
            f.dialogs.answers = { mrNo }; // no further game
            Darts(game, { "T20", "T19", "T18" });
            return game.result();
        };
        form.ActDefaultExecute();
    }

    QString StatusLine() const { return f.form->statusBar()->currentMessage(); }
    QString LocationLine() const
    {
        const auto* label = f.form->findChild<QLabel*>(QStringLiteral("lblDatabaseLocation"));
        return label ? label->text() : QString();
    }
};

} // namespace

class TestClubMode : public QObject {
    Q_OBJECT
private slots:
    void gamePlayedByClicksLandsOnTheServer();
    void gameWaitsWhileTheServerIsAwayAndIsSentOnceTheAddressWorks();
    void startLineNamesTheDatabase_data();
    void startLineNamesTheDatabase();
    void settingsKeepTheAddressAndRefuseAPassword();
    void startScreenPictures_data();
    void startScreenPictures();
};

void TestClubMode::gamePlayedByClicksLandsOnTheServer()
{
    FRESH_SERVER_OR_SKIP(address, "clicks");
    Board board(test::FreshDataFolder(), address);
    QVERIFY2(board.opened.UsesServer(), qPrintable(board.opened.clubProblem));
    QVERIFY(board.opened.QueueFile());
    board.AddPlayer("Ann");
    board.PlayTrebles();

    Database& server = *board.opened.database;
    QCOMPARE(Count(server, "SELECT count(*) FROM game WHERE gametypesid = 'constpractice_free1'"), 1);
    QCOMPARE(Count(server, "SELECT count(*) FROM throw"), 1);
    QCOMPARE(Count(server, "SELECT count(*) FROM throw t JOIN player p ON p.playerid = t.playerid "
                           "WHERE p.nickname = 'Ann'"),
        1);
    // Nothing waits, and the local file got nothing of it.
    QCOMPARE(board.club->Waiting(), 0);
    QCOMPARE(Count(*board.opened.localFile, "SELECT count(*) FROM game"), 0);
    // The one question is whether to play on; nothing about the storage.
    QCOMPARE(board.f.dialogs.messages.size(), 1);
    QVERIFY2(board.f.dialogs.messages.front().contains(QStringLiteral("another game")),
        qPrintable(board.f.dialogs.messages.front()));
}

void TestClubMode::gameWaitsWhileTheServerIsAwayAndIsSentOnceTheAddressWorks()
{
    FRESH_SERVER_OR_SKIP(address, "away");
    // The club knows the player already, in another case.
    std::string clubAnn;
    {
        auto server = Database::OpenServer(address.toStdString());
        clubAnn = Einfuegen::NewPlayer(*server, "Ann", "", "ANN", false, "", "");
    }
    const QString folder = test::FreshDataFolder();
    {
        Board board(folder, kAwayAddress);
        // The program starts on the local file and says why, once, at start.
        QVERIFY(!board.opened.UsesServer());
        QVERIFY(board.opened.database);
        QVERIFY(!board.opened.clubProblem.isEmpty());
        DatabaseStartup::Report(board.opened, folder, board.f.dialogs, board.f.form->Translation());
        QCOMPARE(board.f.dialogs.messages.size(), 1);
        QVERIFY(board.f.dialogs.messages.front().contains(QStringLiteral("club@127.0.0.1:1/darts")));
        board.f.dialogs.messages.clear();

        board.AddPlayer("Ann");
        board.PlayTrebles();
        // Kept in the local file (the overview shows it) and in the queue; a quiet
        // notice in the status line, no dialog.
        Database& local = *board.opened.database;
        QCOMPARE(Count(local, "SELECT count(*) FROM game"), 1);
        QCOMPARE(board.club->Waiting(), 1);
        QVERIFY2(board.StatusLine().contains(QStringLiteral("waits")), qPrintable(board.StatusLine()));
            QCOMPARE(board.f.dialogs.messages.size(), 1);
        QVERIFY2(board.f.dialogs.messages.front().contains(QStringLiteral("another game")),
            qPrintable(board.f.dialogs.messages.front()));

        // A round of sending while the server is still away keeps the game.
        QSignalSpy rounds(board.club.get(), &ClubLink::RoundFinished);
        QVERIFY(board.club->SendQueue());
        QVERIFY(rounds.wait(30000));
        QCOMPARE(rounds.front().at(0).toInt(), 0);
        QCOMPARE(rounds.front().at(1).toInt(), 1);
    }

    // The next start with an address that works: the queue is sent at start.
    Board board(folder, address);
    QVERIFY2(board.opened.UsesServer(), qPrintable(board.opened.clubProblem));
    QSignalSpy rounds(board.club.get(), &ClubLink::RoundFinished);
    board.club->Start();
    QVERIFY(rounds.wait(30000));
    QCOMPARE(rounds.front().at(0).toInt(), 1);
    QCOMPARE(rounds.front().at(1).toInt(), 0);
    QVERIFY2(board.StatusLine().contains(QStringLiteral("sent")), qPrintable(board.StatusLine()));

    Database& server = *board.opened.database;
    QCOMPARE(Count(server, "SELECT count(*) FROM game"), 1);
    // The game is the club's Ann's, not a second Ann.
    QCOMPARE(Count(server, "SELECT count(*) FROM player"), 1);
    QCOMPARE(Count(server, "SELECT count(*) FROM throw WHERE playerid = ?", { clubAnn }), 1);
    // Nothing waits; another round sends nothing twice.
    QCOMPARE(board.club->Waiting(), 0);
    QVERIFY(!board.club->SendQueue());
    ClubQueue queue(*board.opened.localFile);
    QCOMPARE(queue.Send(server).sent, 0);
    QCOMPARE(Count(server, "SELECT count(*) FROM game"), 1);
}

void TestClubMode::startLineNamesTheDatabase_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("absent");
    QTest::newRow("local file") << QString() << QStringLiteral("Database: local file /") << QStringLiteral("club server");
    QTest::newRow("server away")
        << kAwayAddress << QStringLiteral("(club server club@127.0.0.1:1/darts not reachable)") << QString();
    QTest::newRow("password refused") << QStringLiteral("postgresql://club:s3cret@127.0.0.1:1/darts")
                                      << QStringLiteral("Database: local file /") << QStringLiteral("s3cret");
    QTest::newRow("server") << QStringLiteral("server") << QStringLiteral("Database: club server ")
                            << QStringLiteral("local");
}

void TestClubMode::startLineNamesTheDatabase()
{
    QFETCH(QString, address);
    QFETCH(QString, expected);
    QFETCH(QString, absent);
    if (address == QLatin1String("server")) {
        FRESH_SERVER_OR_SKIP(server, "line");
        address = server;
    }
    Board board(test::FreshDataFolder(), address);
    const QString line = board.LocationLine();
    QVERIFY2(line.contains(expected), qPrintable(line));
    if (!absent.isEmpty())
        QVERIFY2(!line.contains(absent), qPrintable(line));
    // The address's parameters never show (the search path here).
    QVERIFY2(!line.contains(QStringLiteral("options=")), qPrintable(line));
}

void TestClubMode::settingsKeepTheAddressAndRefuseAPassword()
{
    const QString folder = test::FreshDataFolder();
    test::FakeDialogs dialogs;
    const auto edit = [](TfrmEinstellungen& screen) {
        screen.FormShow();
        return screen.findChild<QLineEdit*>(QStringLiteral("edtClubServer"));
    };
    const auto stored = [&folder] {
        IniFile ini;
        ini.Load((folder + QStringLiteral("options.ini")).toStdString());
        return QString::fromStdString(ini.ReadString("settings", "database"));
    };
    {
        OptionsFile options;
        QVERIFY(options.Open(folder));
        TfrmEinstellungen screen(folder, QStringLiteral("English"), options, nullptr, dialogs);
        QLineEdit* field = edit(screen);
        QVERIFY(field);
        QCOMPARE(field->text(), QString());
        field->setText(QStringLiteral("  postgresql://club@server.example:5432/darts "));
        screen.btnOkClick();
        QCOMPARE(screen.result(), int(QDialog::Accepted));
        QCOMPARE(dialogs.messages.size(), 1); // restart to use it
    }
    QCOMPARE(stored(), QStringLiteral("postgresql://club@server.example:5432/darts"));
    dialogs.messages.clear();
    {
        OptionsFile options;
        QVERIFY(options.Open(folder));
        TfrmEinstellungen screen(folder, QStringLiteral("English"), options, nullptr, dialogs);
        QLineEdit* field = edit(screen);
        QCOMPARE(field->text(), QStringLiteral("postgresql://club@server.example:5432/darts"));
        // A password is refused with the reason; nothing is written.
        for (const char* refused : { "postgresql://club:s3cret@server.example/darts", "mysql://club@server/darts" }) {
            field->setText(QString::fromLatin1(refused));
            screen.btnOkClick();
            QCOMPARE(screen.result(), int(QDialog::Rejected));
        }
        QCOMPARE(dialogs.messages.size(), 2);
        QVERIFY(!dialogs.messages.join(u' ').contains(QStringLiteral("s3cret")));
        // An empty field is the local file again.
        field->clear();
        screen.btnOkClick();
        QCOMPARE(screen.result(), int(QDialog::Accepted));
    }
    QCOMPARE(stored(), QString());
    QFile file(folder + QStringLiteral("options.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(!file.readAll().contains("s3cret"));
}

void TestClubMode::startScreenPictures_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    for (const QString& skin : SkinCatalogue::SkinNames())
        for (const char* language : { "English", "German" })
            for (const QSize size : { QSize(1024, 700), QSize(1920, 1080) }) {
                QString name = SkinCatalogue::MenuCaption(skin).trimmed().toLower();
                name.replace(u' ', u'-');
                QTest::addRow("%s-%s-%dx%d", qPrintable(name), language, size.width(), size.height())
                    << skin << QString::fromLatin1(language) << size;
            }
}

// The start screen on a club server in every skin, both languages, at the
// smallest supported size and at full HD: the line of the database in use is
// shown whole. With OCHEBOX_SCREENSHOT_DIR set the pictures are written there.
void TestClubMode::startScreenPictures()
{
    QFETCH(QString, skin);
    QFETCH(QString, language);
    QFETCH(QSize, size);
    FRESH_SERVER_OR_SKIP(address, "pictures");
    Board board(test::FreshDataFolder(), address, language.toLatin1().constData());
    QVERIFY(board.opened.UsesServer());
    TStartForm& form = *board.f.form;
    QVERIFY(SkinCatalogue::ApplySkin(skin));
    form.resize(size);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto* label = form.findChild<QLabel*>(QStringLiteral("lblDatabaseLocation"));
    QVERIFY(label && label->isVisible());
    QVERIFY2(label->text().contains(QStringLiteral("postgres@")), qPrintable(label->text()));
    QVERIFY2(label->width() >= label->sizeHint().width(), qPrintable(label->text()));
    QVERIFY(form.rect().contains(QRect(label->mapTo(&form, QPoint(0, 0)), label->size())));
    const QByteArray dir = qgetenv("OCHEBOX_SCREENSHOT_DIR");
    const QString out = dir.isEmpty() ? QStringLiteral(OCHEBOX_TEST_TMP "/shots") : QString::fromLocal8Bit(dir);
    QDir().mkpath(out);
    QVERIFY(form.grab().toImage().save(
        out + QStringLiteral("/startscreen-club-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));
    form.hide();
}

QTEST_MAIN(TestClubMode)
#include "test_clubmode.moc"
