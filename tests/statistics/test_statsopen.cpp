// The start screen opens the statistics screen with the choices of its last use
// and stores them again; every caption of the screen has a text in both languages.
#include "shell/shellfixture.h"

#include "persistence/database.h"
#include "persistence/einfuegen.h"
#include "stats/tfrmstats.h"
#include "widgets/translateressources.h"

#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

using namespace ochebox;
using namespace ochebox::test;

class TestStatsOpen : public QObject {
    Q_OBJECT
private slots:
    void opensWithTheStoredChoices();
    void withoutDatabaseSaysSo();
    void everyCaptionHasAText_data();
    void everyCaptionHasAText();
};

void TestStatsOpen::opensWithTheStoredChoices()
{
    ShellFixture f;
    auto db = Database::Open(f.folder.toStdString());
    Einfuegen::NewPlayer(*db, "Ann", "", "Ann", false, "", "");
    Einfuegen::NewPlayer(*db, "Bob", "", "Bob", false, "", "");
    // These are the choices of a last use: interval 2, type 5, start on 1 March and player index
    // 1.
    WriteOptions(f.folder, {{"statsintervall", "2"}, {"statsgametype", "5"}, {"startdatestats", "2026-03-01 00:00:00"},
                            {"statslastplayer", "1"}});
    TStartForm& form = f.Create();
    form.SetStatisticsDatabase(db.get());
    bool shown = false;
    int intervall = -1, type = -1, player = -1;
    QDate start;
    // The fake dialog runner stands in for the modal statistics screen. It records the four
    // choices the screen opened with, changes each of them and accepts.
    f.dialogs.onDialog = [&](QDialog& dialog) {
        auto* stats = qobject_cast<TfrmStats*>(&dialog);
        if (!stats)
            return int(QDialog::Rejected);
        shown = true;
        intervall = stats->Intervall();
        type = stats->StatsType();
        start = stats->StartDate();
        player = stats->PlayerIndex();
        stats->SetIntervall(3);
        stats->SetStatsType(33);
        stats->SetPlayerIndex(0);
        stats->SetStartDate(QDate(2026, 4, 2));
        return int(QDialog::Accepted);
    };
    form.findChild<QToolButton*>(QStringLiteral("btnStats"))->click();
    QVERIFY(shown);
    QCOMPARE(intervall, 2);
    QCOMPARE(type, 5);
    QCOMPARE(start, QDate(2026, 3, 1));
    QCOMPARE(player, 1);
    // Once the dialog is accepted, options.ini in the same folder must hold the changed choices.
    IniFile ini;
    ini.Load((f.folder + QStringLiteral("options.ini")).toStdString());
    QCOMPARE(ini.ReadInteger("settings", "statsintervall", -1), 3LL);
    QCOMPARE(ini.ReadInteger("settings", "statsgametype", -1), 33LL);
    QCOMPARE(ini.ReadInteger("settings", "statslastplayer", -1), 0LL);
    // Only the date part is compared. The time written after it is left unchecked.
    QCOMPARE(QString::fromStdString(ini.ReadString("settings", "startdatestats")).left(10), QStringLiteral("2026-04-02"));
}

void TestStatsOpen::withoutDatabaseSaysSo()
{
    ShellFixture f;
    TStartForm& form = f.Create();
    // Clears any messages from building the form, so the count below covers only the click.
    f.dialogs.messages.clear();
    form.findChild<QToolButton*>(QStringLiteral("btnStats"))->click();
    // With no statistics database set, the click gives exactly one non-empty message and opens no
    // dialog.
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(!f.dialogs.messages.front().isEmpty());
    QVERIFY(f.dialogs.dialogsShown.isEmpty());
}

void TestStatsOpen::everyCaptionHasAText_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << QStringLiteral("German");
    QTest::newRow("English") << QStringLiteral("English");
}

void TestStatsOpen::everyCaptionHasAText()
{
    QFETCH(QString, language);
    const QString folder = FreshDataFolder();
    auto db = Database::Open(folder.toStdString());
    // Each language gets a fresh folder and its own Translate, so no text carries over from the
    // other row.
    const Translate tr(language.toStdString(), folder.toStdString());
    FakeDialogs dialogs;
    TfrmStats form(folder, *db, dialogs, &tr, QStringLiteral("bulladv"));
    // Every translation target found on the form must get a text. The failure message names the
    // key.
    for (const auto& target : TranslationTargets(&form, false))
        QVERIFY2(!TargetText(target).isEmpty(), qPrintable(target.key));
    QVERIFY(!form.windowTitle().isEmpty());
    for (QTreeWidget* list : form.findChildren<QTreeWidget*>())
        for (int c = 0; c < list->columnCount(); ++c)
            QVERIFY2(!list->headerItem()->text(c).isEmpty(), qPrintable(list->objectName()));
    // Keys used by messages, the title and the charts, beyond the form's own captions.
    for (const char* key : {"StrStats", "strStatsIntervall", "strStatsArt", "StrExportNurBeiDetai",
                            "StrWollenSieWirklichStats", "StrSollDieAktuelleGr", "strStatsDatumTrenner",
                            "StrStatsLesefehler", "StrStatsLoeschfehler", "StrExportFehler", "StrDruckFehler",
                            "StrStatsKeineDatenbank", "strStatsChartAvg", "strStatsChartDoppel"})
        QVERIFY2(!tr.GetTranslation(key).empty(), key);
}

QTEST_MAIN(TestStatsOpen)
#include "test_statsopen.moc"
