// The start-up behind the splash: the timed log of "--timings", the dialogs
// of that time, which must not open under the splash, and the start screen made
// ready for its first show while hidden.
#include "fakes.h"
#include "shellfixture.h"

#include "shell/firstshow.h"
#include "shell/splashdialogs.h"
#include "shell/startuptimings.h"
#include "shell/tfsplash.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTest>

#include <cstdio>

using namespace ochebox;
using namespace ochebox::test;

class TestSplashStart : public QObject {
    Q_OBJECT
private slots:
    void timingsOnlyWithTheOption_data();
    void timingsOnlyWithTheOption();
    void dialogsHideTheSplashFirst();
    void startScreenPreparedWhileHidden_data();
    void startScreenPreparedWhileHidden();
};

void TestSplashStart::timingsOnlyWithTheOption_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("written");
    QTest::newRow("none") << QStringList { "ochebox" } << false;
    QTest::newRow("data dir only") << QStringList { "ochebox", "--data-dir", "/tmp/x" } << false;
    QTest::newRow("timings") << QStringList { "ochebox", "--data-dir", "/tmp/x", "--timings" } << true;
    // The program's own name is no option.
    QTest::newRow("program name") << QStringList { "--timings" } << false;
}

void TestSplashStart::timingsOnlyWithTheOption()
{
    QFETCH(QStringList, args);
    QFETCH(bool, written);
    std::FILE* out = std::tmpfile();
    QVERIFY(out);
    StartupTimings timings(args, out);
    QCOMPARE(timings.Enabled(), written);
    QTest::qWait(5);
    const qint64 first = timings.Step(QStringLiteral("database opened"));
    const qint64 second = timings.Step(QStringLiteral("start screen shown"));
    QVERIFY(first >= 5);
    QVERIFY(second >= first);
    std::rewind(out);
    char buffer[512] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, out);
    std::fclose(out);
    const QStringList lines = QString::fromUtf8(buffer, static_cast<int>(n)).split('\n', Qt::SkipEmptyParts);
    if (!written) {
        QVERIFY(lines.isEmpty());
        return;
    }
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith(QStringLiteral("timings: database opened %1 ms (+%1)").arg(first)));
    QCOMPARE(lines[1], QStringLiteral("timings: start screen shown %1 ms (+%2)").arg(second).arg(second - first));
}

void TestSplashStart::dialogsHideTheSplashFirst()
{
    FakeDialogs inner;
    TfSplash splash;
    splash.show();
    QVERIFY(QTest::qWaitForWindowExposed(&splash));
    SplashDialogs dialogs(inner, &splash);
    QVERIFY(!dialogs.SplashHidden());

    // The language question at the first start: the splash is gone when it shows.
    bool splashVisible = true;
    inner.onDialog = [&](QDialog& dialog) {
        splashVisible = splash.isVisible();
        dialog.reject();
        return int(QDialog::Rejected);
    };
    QDialog language;
    language.setObjectName(QStringLiteral("language"));
    QCOMPARE(dialogs.ExecDialog(language), int(QDialog::Rejected));
    QCOMPARE(inner.dialogsShown, QStringList { "language" });
    QVERIFY(!splashVisible);
    QVERIFY(dialogs.SplashHidden());

    // Answers come back from the real service; without a splash it only passes on.
    dialogs.SetSplash(nullptr);
    inner.answers = { mrNo };
    QCOMPARE(dialogs.ShowYesNoMsgDlg(QStringLiteral("t"), QStringLiteral("question"), TMsgDlgType::mtConfirmation),
        int(mrNo));
    QCOMPARE(dialogs.ShowOKMsgDlg(QStringLiteral("t"), QStringLiteral("note"), TMsgDlgType::mtWarning), int(mrOk));
    QCOMPARE(inner.messages, (QStringList { "question", "note" }));
}


void TestSplashStart::startScreenPreparedWhileHidden_data()
{
    QTest::addColumn<bool>("maximized");
    QTest::newRow("maximized") << true;
    QTest::newRow("own size") << false;
}

void TestSplashStart::startScreenPreparedWhileHidden()
{
    QFETCH(bool, maximized);
    ShellFixture f;
    WriteOptions(f.folder, { { "NoFullScreen", maximized ? "0" : "1" } });
    TStartForm& form = f.Create();
    const QSize opening = FirstShowSize(form);
    PrepareFirstShow(form);
    // Nothing reaches the screen before the splash is over.
    QVERIFY(!form.isVisible());
    QCOMPARE(form.size(), opening);
    std::vector<std::pair<QWidget*, QRect>> prepared;
    for (QWidget* w : form.findChildren<QWidget*>())
        if (w->isVisibleTo(&form))
            prepared.emplace_back(w, w->geometry());
    QVERIFY(prepared.size() > 20);

    // Still opens maximized (the test screen is smaller than the start screen
    // may be, so only the state is compared there).
    QCOMPARE(bool(form.windowState() & Qt::WindowMaximized), maximized);

    FirstPaintWatch painted(form);
    QVERIFY(!painted.Painted());
    form.show();
    QVERIFY(painted.Wait(5000));
    if (maximized)
        return;
    // The show lays nothing out anew: the screen opens as it was prepared.
    QCOMPARE(form.size(), opening);
    for (const auto& [w, geometry] : prepared)
        QCOMPARE(w->geometry(), geometry);
}

QTEST_MAIN(TestSplashStart)
#include "test_splashstart.moc"
