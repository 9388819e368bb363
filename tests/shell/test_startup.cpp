// Start-up parts: the data folder, the settings and their defaults, skins, the
// splash, and the update check against a small HTTP server on 127.0.0.1.
#include "fakes.h"
#include "shellfixture.h"

#include "shell/datafolder.h"
#include "shell/skincatalogue.h"
#include "shell/startsettings.h"
#include "shell/tfsplash.h"
#include "shell/updatechecker.h"
#include "support/inifile.h"

#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

using namespace ochebox;
using namespace ochebox::test;

namespace {

// Answers every request with one fixed response.
class TinyHttpServer : public QObject {
public:
    // The server listens on loopback with port 0, so the system picks a free port; Url reads that
    // port back after listen.
    QTcpServer server;
    // status and body are used for every answer, so a test sets them before calling Check.
    QByteArray status = "200 OK";
    QByteArray body;
    // Counts only requests that were answered, not connections.
    int requests = 0;

    TinyHttpServer()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    // The server answers only when the chunk it read contains the blank line that
                    // ends the headers.
                    if (!socket->readAll().contains("\r\n\r\n"))
                        return;
                    ++requests;
                    // Content-Length is taken from the body size, and the response announces the
                    // connection will close, so the client reads exactly the body and then sees
                    // the close.
                    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: "
                        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                // Each socket is deleted once its peer disconnects.
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/manifest.json").arg(server.serverPort()); }
};

QStringList Messages()
{
    QStringList texts;
    // Each message text is "M<i> %1 %2". For example, message 2 reads "M2 %1 %2", so a shown
    // message can be identified by its "M2 " prefix after the arguments are filled in.
    for (int i = 0; i < UpdateChecker::MessageCount; ++i)
        texts << QStringLiteral("M") + QString::number(i) + QStringLiteral(" %1 %2");
    return texts;
}

} // namespace

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void dataFolderFromCommandLine_data();
    void dataFolderFromCommandLine();
    void dataFolderIsFilledWithoutOverwriting();
    void settingsDefaultsAndRanges();
    void cursorPathRule_data();
    void cursorPathRule();
    void skinNamesAndMenuCaptions();
    void splashClosesOnlyWhenDone();
    void updateCheck_data();
    void updateCheck();
    void newerVersionIsOfferedAsLink();
    void versionCompare_data();
    void versionCompare();
    void noUpdateSourceAtStartIsQuiet();
};

void TestStartup::dataFolderFromCommandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("folder");
    // Both the separate and the joined form are accepted, and a trailing slash is added: "/tmp/x"
    // gives "/tmp/x/". A missing or empty value, or one that looks like another option, fails and
    // fills in an error text.
    QTest::newRow("separate") << QStringList { "ochebox", "--data-dir", "/tmp/x" } << true << "/tmp/x/";
    QTest::newRow("joined") << QStringList { "ochebox", "--data-dir=/tmp/y/" } << true << "/tmp/y/";
    QTest::newRow("missing value") << QStringList { "ochebox", "--data-dir" } << false << "";
    QTest::newRow("empty joined") << QStringList { "ochebox", "--data-dir=" } << false << "";
    QTest::newRow("followed by option") << QStringList { "ochebox", "--data-dir", "--x" } << false << "";
}

void TestStartup::dataFolderFromCommandLine()
{
    QFETCH(QStringList, args);
    QFETCH(bool, ok);
    QFETCH(QString, folder);
    QString got;
    QString error;
    QCOMPARE(DataFolder::Determine(args, got, &error), ok);
    if (ok)
        QCOMPARE(got, folder);
    else
        QVERIFY(!error.isEmpty());
    QString fallback;
    // Without the option, Determine succeeds with a fallback folder ending in "/Ochebox/", and a
    // nullptr error pointer is accepted.
    QVERIFY(DataFolder::Determine({ QStringLiteral("ochebox") }, fallback, nullptr));
    QVERIFY(fallback.endsWith(QStringLiteral("/Ochebox/")));
}

void TestStartup::dataFolderIsFilledWithoutOverwriting()
{
    const QString folder = QStringLiteral(OCHEBOX_TEST_TMP "/fill/");
    // The folder is wiped and recreated, so each run starts with only the user's Translation.ini
    // in it.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile mine(folder + QStringLiteral("Translation.ini"));
    mine.open(QIODevice::WriteOnly);
    mine.write("[Mine]\nx=y\n");
    mine.close();
    // Prepare fills the folder from the source data: checkout.ini, sounds and pictures appear,
    // while the existing Translation.ini keeps its bytes.
    QVERIFY(DataFolder::Prepare(folder, QStringLiteral(OCHEBOX_SOURCE_DATA_DIR), nullptr));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("checkout.ini")));
    QVERIFY(QFileInfo(folder + QStringLiteral("sounds")).isDir());
    QVERIFY(QFileInfo(folder + QStringLiteral("pictures")).isDir());
    QFile again(folder + QStringLiteral("Translation.ini"));
    again.open(QIODevice::ReadOnly);
    QCOMPARE(again.readAll(), QByteArray("[Mine]\nx=y\n"));
}

void TestStartup::settingsDefaultsAndRanges()
{
    StartSettings s;
    IniFile ini;
    ini.LoadFromString(
        "[settings]\nsekforpoints=9\nmarksize=0\nBoard=7\nsortave=\ncolorinnen=255\nstartdate=garbage\n");
    const QDateTime now(QDate(2026, 1, 2), QTime(3, 4, 5));
    s.RefreshSetting(ini, QStringLiteral("/data/Ochebox/"), now);
    QCOMPARE(s.FSecPoints, 5);
    QCOMPARE(s.FMarksize, 1);
    QCOMPARE(s.FBoard, 0);
    QVERIFY(s.FSortAve);
    QCOMPARE(s.Fmarkcolorinnen, 255);
    QCOMPARE(s.FStartDate, now);
    // Keys absent from the ini take their defaults: FIniGame is 3 and FShowAllPlayers is true.
    QCOMPARE(s.FIniGame, 3);
    QVERIFY(s.FShowAllPlayers);
    // A second load is read afresh: a parsable startdate replaces now, and sortave=0 gives false.
    ini.LoadFromString("[settings]\nstartdate=2025-03-04 10:11:12\nsortave=0\n");
    s.RefreshSetting(ini, QStringLiteral("/data/Ochebox/"), now);
    QCOMPARE(s.FStartDate, QDateTime(QDate(2025, 3, 4), QTime(10, 11, 12)));
    QVERIFY(!s.FSortAve);
}

void TestStartup::cursorPathRule_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("used");
    // The stored cursor path always ends up inside the data folder. An empty value gives the
    // default crosscursor, backslashes become slashes, and "../" parts are dropped, so
    // "../../etc/x.cur" lands under /data/Ochebox/etc.
    QTest::newRow("default") << ""
                             << "/data/Ochebox/cursors/crosscursor.cur";
    QTest::newRow("relative") << "cursors/dart.cur"
                              << "/data/Ochebox/cursors/dart.cur";
    QTest::newRow("backslashes") << "cursors\\dart.cur"
                                 << "/data/Ochebox/cursors/dart.cur";
    QTest::newRow("absolute in folder") << "/data/Ochebox/cursors/a.cur"
                                        << "/data/Ochebox/cursors/a.cur";
    QTest::newRow("cannot climb out") << "../../etc/x.cur"
                                      << "/data/Ochebox/etc/x.cur";
}

void TestStartup::cursorPathRule()
{
    QFETCH(QString, stored);
    QFETCH(QString, used);
    IniFile ini;
    // The empty row writes nothing, so the default is tested with the key absent rather than
    // empty.
    if (!stored.isEmpty())
        ini.WriteString("settings", "cursor", stored.toStdString());
    StartSettings s;
    s.RefreshSetting(ini, QStringLiteral("/data/Ochebox/"), QDateTime::currentDateTime());
    QCOMPARE(s.FCursor, used);
}

void TestStartup::skinNamesAndMenuCaptions()
{
    for (const QString& name : SkinCatalogue::SkinNames()) {
        QVERIFY(name.endsWith(QStringLiteral(" (internal)")));
        // MenuCaption removes "(internal)" but keeps the space before it, so "X (internal)" gives
        // "X ".
        QCOMPARE(SkinCatalogue::MenuCaption(name) + QStringLiteral("(internal)"), name);
        QVERIFY(SkinCatalogue::ApplySkin(name));
    }
    // A name not in SkinNames is refused.
    QVERIFY(!SkinCatalogue::ApplySkin(QStringLiteral("Gone (internal)")));
    // A stored skin that no longer exists: no entry is checked, the designed skin stays.
    ShellFixture f;
    // A stored skin named "Gone" matches no menu entry, so no caption comes back checked.
    WriteOptions(f.folder, { { "skin", "Gone" } });
    QVERIFY(f.Create().CheckedSkinCaption().isEmpty());
}

void TestStartup::splashClosesOnlyWhenDone()
{
    TfSplash splash;
    splash.show();
    splash.start();
    QVERIFY(splash.Animation() && splash.Animation()->Running());
    QTest::qWait(30); // the one-shot timer has fired
    // After the wait the timer is no longer pending, yet close is still refused because
    // initialization is not done.
    QVERIFY(!splash.TimerPending());
    QVERIFY(!splash.close());
    splash.stop();
    QVERIFY(!splash.Animation()->Running());
    // stop only halts the animation and the window stays open; marking initialization done is what
    // hides it.
    splash.SetInitializationDone(true);
    QVERIFY(!splash.isVisible());
    // The cut-out colour of the corners is not part of the window.
    QVERIFY(!splash.mask().contains(QPoint(0, 0)));
    // The corner pixel lies outside the mask, while a point inside the image lies within it.
    QVERIFY(splash.mask().contains(QPoint(231, 300)));
}

void TestStartup::updateCheck_data()
{
    QTest::addColumn<QByteArray>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("message");
    // In every row the current version is 0.1.0. Silent suppresses both the up-to-date and the
    // failure messages (marked -1). An unreadable body, a missing version, a page that is not
    // http(s), and an HTTP 404 each give Failed with their own message.
    QTest::newRow("same version") << QByteArray("200 OK")
                                  << QByteArray(R"({"version":"0.1.0","page":"https://x.org/"})") << false
                                  << int(UpdateChecker::Outcome::UpToDate) << int(UpdateChecker::MsgUpToDate);
    QTest::newRow("same version, silent")
        << QByteArray("200 OK") << QByteArray(R"({"version":"0.1.0","page":"https://x.org/"})") << true
        << int(UpdateChecker::Outcome::UpToDate) << -1;
    QTest::newRow("not json") << QByteArray("200 OK") << QByteArray("<html>") << false
                              << int(UpdateChecker::Outcome::Failed) << int(UpdateChecker::MsgUnreadable);
    QTest::newRow("no version") << QByteArray("200 OK") << QByteArray(R"({"page":"https://x.org/"})") << false
                                << int(UpdateChecker::Outcome::Failed) << int(UpdateChecker::MsgNoVersion);
    QTest::newRow("page not a web address")
        << QByteArray("200 OK") << QByteArray(R"({"version":"9.0","page":"file:///etc/passwd"})") << false
        << int(UpdateChecker::Outcome::Failed) << int(UpdateChecker::MsgNoPage);
    QTest::newRow("not found") << QByteArray("404 Not Found") << QByteArray("{}") << false
                               << int(UpdateChecker::Outcome::Failed) << int(UpdateChecker::MsgHttpError);
    QTest::newRow("not found, silent") << QByteArray("404 Not Found") << QByteArray("{}") << true
                                       << int(UpdateChecker::Outcome::Failed) << -1;
}

void TestStartup::updateCheck()
{
    QFETCH(QByteArray, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, silent);
    QFETCH(int, outcome);
    QFETCH(int, message);
    TinyHttpServer server;
    server.status = status;
    server.body = body;
    FakeDialogs dialogs;
    UpdateChecker checker(&dialogs);
    checker.SetMessages(Messages());
    checker.SetCurrentVersion(QStringLiteral("0.1.0"));
    checker.SetManifestUrl(server.Url());
    QSignalSpy finished(&checker, &UpdateChecker::Finished);
    // The result arrives through the Finished signal, which is waited on for up to 5000 ms.
    checker.Check(silent);
    QVERIFY(finished.wait(5000));
    // The first argument of the first emission carries the Outcome.
    QCOMPARE(int(finished.front().front().value<UpdateChecker::Outcome>()), outcome);
    // Each check makes exactly one request.
    QCOMPARE(server.requests, 1);
    if (message < 0) {
        QVERIFY(dialogs.messages.isEmpty());
    } else {
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages.front().startsWith(QStringLiteral("M%1 ").arg(message)),
            qPrintable(dialogs.messages.front()));
    }
}

void TestStartup::newerVersionIsOfferedAsLink()
{
    TinyHttpServer server;
    // Versions are compared by number: 0.10.0 is newer than 0.9.3 because 10 > 9.
    server.body = R"({"version":"0.10.0","page":"https://ochebox.example/download","notes":"faster"})";
    FakeDialogs dialogs;
    UpdateChecker checker(&dialogs);
    checker.SetMessages(Messages());
    checker.SetCurrentVersion(QStringLiteral("0.9.3"));
    checker.SetManifestUrl(server.Url());
    QSignalSpy finished(&checker, &UpdateChecker::Finished);
    checker.Check(true); // told even when silent
    QVERIFY(finished.wait(5000));
    QCOMPARE(int(finished.front().front().value<UpdateChecker::Outcome>()), int(UpdateChecker::Outcome::Newer));
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages.front().contains(QStringLiteral("0.10.0")));
    QVERIFY(dialogs.messages.front().contains(QStringLiteral("https://ochebox.example/download")));
    // With the answer list left untouched, the page offered in the message is opened.
    QCOMPARE(dialogs.opened, QStringList { QStringLiteral("https://ochebox.example/download") });
    // Declined: nothing is opened.
    dialogs.opened.clear();
    // Answering mrNo declines the offer.
    dialogs.answers = { mrNo };
    checker.Check(false);
    // The spy already holds the first emission, so this waits for the second one.
    QVERIFY(finished.wait(5000));
    QVERIFY(dialogs.opened.isEmpty());
}

void TestStartup::versionCompare_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("result");
    // Parts are compared as numbers and a missing part counts as zero: "1.2" equals "1.2.0", and
    // "1.10" beats "1.9". The result is -1, 0 or 1.
    QTest::newRow("equal") << "1.2.0"
                           << "1.2" << 0;
    QTest::newRow("numeric parts") << "1.10"
                                   << "1.9" << 1;
    QTest::newRow("older") << "0.1.0"
                           << "0.2" << -1;
}

void TestStartup::versionCompare()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, result);
    QCOMPARE(UpdateChecker::CompareVersions(a, b), result);
}

void TestStartup::noUpdateSourceAtStartIsQuiet()
{
    FakeDialogs dialogs;
    // No manifest URL is set, so the checker has no update source.
    UpdateChecker checker(&dialogs);
    checker.SetMessages(Messages());
    QSignalSpy finished(&checker, &UpdateChecker::Finished);
    // A silent check without a source shows nothing.
    checker.Check(true);
    QVERIFY(dialogs.messages.isEmpty());
    checker.Check(false);
    // A non-silent check without a source shows message 2.
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(dialogs.messages.front().startsWith(QStringLiteral("M2 ")));
    // A URL that is not http gives message 10.
    checker.SetManifestUrl(QStringLiteral("ftp://127.0.0.1/x"));
    checker.Check(false);
    QVERIFY(dialogs.messages.back().startsWith(QStringLiteral("M10 ")));
    // Finished is emitted once for each check without any waiting, so checks that end without a
    // request emit it before Check returns.
    QCOMPARE(finished.size(), 3);
}

QTEST_MAIN(TestStartup)
#include "test_startup.moc"
