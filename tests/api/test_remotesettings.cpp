// The remote-play settings: the token made at the first start and kept in
// options.ini (readable by its owner only), shown as text and as a QR code,
// replaced on request; "Ok" saves the options and starts the server to match.
#include "apiclient.h"

#include "api/apiserver.h"
#include "shell/apihost.h"
#include "shell/optionsfile.h"
#include "shell/qrcodeimage.h"
#include "shell/tfrmremote.h"
#include "support/translate.h"
#include "widgets/dialogservice.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTest>

using namespace ochebox;

namespace {

// Stands in for the real dialogs. It keeps the text of every message and question in messages and
// shows nothing. Each yes/no, yes/no/cancel, OK/cancel and OK question answers mrOk, so any
// confirmation goes ahead. ExecDialog returns the dialog's current result without running it. The
// tests read messages to learn whether the form reported anything.
class QuietDialogs : public DialogService {
public:
    QStringList messages;
    void SetTranslation(const Translate*) override { }
    void ShowMessage(const QString& text) override { messages << text; }
    int ShowYesNoMsgDlg(const QString&, const QString& m, TMsgDlgType) override { return Note(m); }
    int ShowYesNoCancelDlg(const QString&, const QString& m, TMsgDlgType) override { return Note(m); }
    int ShowOKCancelMsgDlg(const QString&, const QString& m, TMsgDlgType) override { return Note(m); }
    int ShowOKMsgDlg(const QString&, const QString& m, TMsgDlgType) override { return Note(m); }
    int ExecDialog(QDialog& dialog) override { return dialog.result(); }
    QString ChooseOpenFile(QWidget*, const QString&, const QString&) override { return {}; }
    bool OpenUrl(const QString&) override { return false; }

private:
    int Note(const QString& m)
    {
        messages << m;
        return mrOk;
    }
};

// Gives each test its own empty folder under OCHEBOX_TEST_TMP and removes whatever an earlier run
// left there, so options.ini starts out absent. The trailing slash lets callers append a file name
// directly, as in dir + "options.ini".
QString Folder(const QString& name)
{
    const QString dir = QStringLiteral(OCHEBOX_TEST_TMP) + u'/' + name + u'/';
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

// Listening on port 0 makes the system pick an unused local port, which serverPort reads back. The
// probe closes when it goes out of scope, so the port is free again for the dialog's server to
// take.
int FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

class TestRemoteSettings : public QObject {
    Q_OBJECT
private slots:
    void tokenIsMadeOnceAndKeptPrivate();
    void dialogShowsTokenAndStartsTheServer();
    void aBusyPortIsReportedAndSaved();
    void qrCodeHasItsQuietZone();
    void screenshots();
};

void TestRemoteSettings::tokenIsMadeOnceAndKeptPrivate()
{
    const QString dir = Folder(QStringLiteral("token"));
    QByteArray first;
    {
        OptionsFile options;
        QVERIFY(options.Open(dir));
        ApiHost host(options, {});
        QVERIFY(host.Apply());
        first = host.Token();
        QVERIFY(first.size() >= 32);
        QVERIFY(!host.Running()); // off by default
        // The token file may be read by its owner only: owner read must be set and no group or
        // other read or write bit may be set.
        const QFileDevice::Permissions rights = QFile::permissions(dir + QStringLiteral("options.ini"));
        QVERIFY(rights & QFileDevice::ReadOwner);
        QVERIFY(!(rights
                  & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                     | QFileDevice::WriteOther)));
    }
    OptionsFile options;
    QVERIFY(options.Open(dir));
    ApiHost host(options, {});
    QVERIFY(host.Apply());
    QCOMPARE(host.Token(), first); // the phone stays paired across starts
    // A new OptionsFile opened after RenewToken must read the new token, so the renewal is written
    // to options.ini at once, with no further save call.
    QVERIFY(host.RenewToken());
    QVERIFY(host.Token() != first);
    OptionsFile reread;
    QVERIFY(reread.Open(dir));
    QCOMPARE(QByteArray::fromStdString(reread.Ini().ReadString("settings", "apitoken")), host.Token());
}

void TestRemoteSettings::dialogShowsTokenAndStartsTheServer()
{
    const QString dir = Folder(QStringLiteral("dialog"));
    OptionsFile options;
    QVERIFY(options.Open(dir));
    // The web folder from the source data is given here so the running server can answer "/" with
    // 200 further down.
    ApiHost host(options, QStringLiteral(OCHEBOX_SOURCE_DATA_DIR) + QStringLiteral("web"));
    QVERIFY(host.Apply());
    QuietDialogs dialogs;
    TfrmRemote form(options, host, nullptr, dialogs);
    auto* token = form.findChild<QLineEdit*>(QStringLiteral("edtToken"));
    QCOMPARE(token->text().toLatin1(), host.Token());
    QVERIFY(!form.findChild<QLabel*>(QStringLiteral("imgQr"))->pixmap().isNull());
    QVERIFY(host.EntryAddress().endsWith(QStringLiteral("#token=") + QString::fromLatin1(host.Token())));

    // Clicking btnNewToken must change the text field and keep it equal to the host's token.
    const QString before = token->text();
    form.findChild<QPushButton*>(QStringLiteral("btnNewToken"))->click();
    QVERIFY(token->text() != before);
    QCOMPARE(token->text().toLatin1(), host.Token());

    // Turning the server on and picking a free port only affects the host once Ok is clicked. Then
    // the form must be accepted, the host must run on that port, apienabled must be stored, and no
    // message may have been shown.
    const int port = FreePort();
    form.findChild<QCheckBox*>(QStringLiteral("chkApiEnabled"))->setChecked(true);
    form.findChild<QSpinBox*>(QStringLiteral("edtApiPort"))->setValue(port);
    form.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(form.result(), int(QDialog::Accepted));
    QVERIFY(host.Running());
    QCOMPARE(int(host.Port()), port);
    QVERIFY(options.Ini().ReadBool("settings", "apienabled", false));
    ApiClient client(QStringLiteral("http://127.0.0.1:%1").arg(port));
    // The state endpoint answers 503 while no game is open, yet the server is up, since "/"
    // returns 200.
    QCOMPARE(client.Get("/api/state").status, 503); // no game open yet
    QCOMPARE(client.Get("/").status, 200);
    QVERIFY(dialogs.messages.isEmpty());
}

void TestRemoteSettings::aBusyPortIsReportedAndSaved()
{
    const QString dir = Folder(QStringLiteral("busyport"));
    // The squatter keeps a local port busy so the server cannot listen on it. Ok must then produce
    // exactly one message and leave the host stopped, and the chosen port must still be written to
    // options.ini, as the fresh reread shows.
    QTcpServer squatter;
    QVERIFY(squatter.listen(QHostAddress::LocalHost, 0));
    OptionsFile options;
    QVERIFY(options.Open(dir));
    ApiHost host(options, {});
    QVERIFY(host.Apply());
    QuietDialogs dialogs;
    TfrmRemote form(options, host, nullptr, dialogs);
    form.findChild<QCheckBox*>(QStringLiteral("chkApiEnabled"))->setChecked(true);
    form.findChild<QSpinBox*>(QStringLiteral("edtApiPort"))->setValue(squatter.serverPort());
    form.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(dialogs.messages.size(), 1);
    QVERIFY(!host.Running());
    OptionsFile reread;
    QVERIFY(reread.Open(dir));
    QCOMPARE(int(reread.Ini().ReadInteger("settings", "apiport", 0)), int(squatter.serverPort()));
}

void TestRemoteSettings::qrCodeHasItsQuietZone()
{
    // With 300 as the requested size, the image has to be square and between 150 and 300 pixels
    // wide. The white pixel at (1,1) shows the margin around the code, and the pixel scan proves
    // that at least one dark module was drawn.
    const QImage qr = QrCodeImage(QStringLiteral("http://192.168.1.20:8080/enter#token=abc"), 300);
    QVERIFY(!qr.isNull());
    QCOMPARE(qr.width(), qr.height());
    QVERIFY(qr.width() <= 300 && qr.width() >= 150);
    QCOMPARE(qr.pixelColor(1, 1), QColor(Qt::white));
    bool anyBlack = false;
    for (int y = 0; y < qr.height() && !anyBlack; ++y)
        for (int x = 0; x < qr.width() && !anyBlack; ++x)
            anyBlack = qr.pixelColor(x, y) == QColor(Qt::black);
    QVERIFY(anyBlack);
    QVERIFY(QrCodeImage(QString(5000, u'x'), 300).isNull()); // too long for any QR code
}

// With OCHEBOX_SCREENSHOTS set to a folder, the dialog in both languages is
// saved there (remote-<language>.png) for a look by eye.
void TestRemoteSettings::screenshots()
{
    const QString folder = qEnvironmentVariable("OCHEBOX_SCREENSHOTS");
    if (folder.isEmpty())
        QSKIP("OCHEBOX_SCREENSHOTS is not set");
    // Each language gets its own folder and its own Translate built from the source data folder.
    // The form is then shown at a fixed 860 by 480, so the two images can be compared side by
    // side.
    for (const char* language : { "English", "German" }) {
        const QString dir = Folder(QStringLiteral("shot") + QLatin1String(language));
        OptionsFile options;
        QVERIFY(options.Open(dir));
        options.Ini().WriteBool("settings", "apilocalnetwork", true);
        ApiHost host(options, {});
        QVERIFY(host.Apply());
        Translate tr(language, std::string(OCHEBOX_SOURCE_DATA_DIR));
        QuietDialogs dialogs;
        TfrmRemote form(options, host, &tr, dialogs);
        form.resize(860, 480);
        form.show();
        // The grab waits until the window is exposed so that it captures the painted dialog.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.grab().save(folder + QStringLiteral("/remote-") + QString::fromLatin1(language).toLower()
                                 + QStringLiteral(".png")));
    }
}

// QTEST_MAIN builds the application object and runs the private slots in the order they are
// declared. The moc include is needed because the Q_OBJECT class is defined in this .cpp file.
QTEST_MAIN(TestRemoteSettings)
#include "test_remotesettings.moc"
