// The start-up behind the splash: the timed log of "--timings" and the dialogs
// of that time, which must not open under the splash.
#include "fakes.h"

#include "shell/splashdialogs.h"
#include "shell/startuptimings.h"
#include "shell/tfsplash.h"

#include <QDialog>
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

QTEST_MAIN(TestSplashStart)
#include "test_splashstart.moc"
