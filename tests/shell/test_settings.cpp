// The settings screen: what it shows, what "&Ok" writes and the start screen
// reads back, the mark preview, the cursor list and the language change.
#include "shellfixture.h"

#include "screens/tboardwidget.h"
#include "shell/tfrmeinstellungen.h"
#include "shell/tfrmini.h"
#include "shell/tsprachauswahlform.h"
#include "widgets/translateressources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

using namespace ochebox;
using namespace ochebox::test;

namespace {

// Reads one key of the "settings" section straight from the options.ini in the test folder,
// bypassing the start screen's own copy, so a check sees exactly what was written to disk. The
// "<missing>" default tells an absent key apart from an empty value.
std::string OptionOf(const QString& folder, const char* key)
{
    IniFile ini;
    ini.Load((folder + QStringLiteral("options.ini")).toStdString());
    return ini.ReadString("settings", key, "<missing>");
}

// Looks up a control by object name and aborts the whole run with qFatal if it is absent, so
// callers may dereference the result without a check. A renamed control therefore stops the run
// instead of producing a null dereference.
template <typename W> W* Child(QWidget& screen, const char* name)
{
    auto* w = screen.findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

} // namespace

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void showsStoredOptions();
    void okWritesEveryOptionAndStartScreenReadsIt();
    void closingWithoutOkWritesNothing();
    void markPreview_data();
    void markPreview();
    void cursorList();
    void languageChangedThroughSettings();
    void bothScreensTranslated_data();
    void bothScreensTranslated();
};

// Writes an options file first, so the screen shows stored values and not defaults, then checks
// each control against them.
void TestSettings::showsStoredOptions()
{
    ShellFixture f;
    WriteOptions(f.folder,
        { { "Board", "2" }, { "Start", "1" }, { "aktiveshowpoints", "0" }, { "sekforpoints", "4" },
            { "aktiveshowplayer", "1" }, { "sekforplayer", "9" }, { "marksize", "3" }, { "update", "0" } });
    auto& form = f.Create();
    // Builds the settings screen directly on the start screen's options and translation, without
    // going through the dialog service, so its controls can be inspected after FormShow fills
    // them.
    TfrmEinstellungen settings(f.folder, QStringLiteral("German"), form.Options(), form.Translation(), f.dialogs);
    settings.FormShow();
    QVERIFY(Child<QRadioButton>(settings, "rdgBoard2")->isChecked());
    QVERIFY(Child<QRadioButton>(settings, "rdgStart1")->isChecked());
    QVERIFY(!Child<QCheckBox>(settings, "chkShowPoints")->isChecked());
    QCOMPARE(Child<QSpinBox>(settings, "edtSekPoints")->value(), 4);
    // The seconds box of a display that is off cannot be changed.
    QVERIFY(!Child<QSpinBox>(settings, "edtSekPoints")->isEnabled());
    QVERIFY(Child<QSpinBox>(settings, "edtSekPlayer")->isEnabled());
    // A stored "sekforplayer" of 9 lies outside the box's range and is shown as 5.
    QCOMPARE(Child<QSpinBox>(settings, "edtSekPlayer")->value(), 5); // brought into 1..5
    Child<QCheckBox>(settings, "chkShowPoints")->click();
    QVERIFY(Child<QSpinBox>(settings, "edtSekPoints")->isEnabled());
    QCOMPARE(Child<QSpinBox>(settings, "edtMarksize")->value(), 3);
    QVERIFY(!Child<QCheckBox>(settings, "chkUpdate")->isChecked());
    // "sortave" missing: the games order by average, the screen shows it unticked.
    QVERIFY(form.Settings().FSortAve);
    QVERIFY(!Child<QCheckBox>(settings, "chkSortAve")->isChecked());
    QCOMPARE(settings.windowTitle(), f.Text("StrSettings"));
    // The board preview follows the radio group.
    auto* preview = Child<TBoardWidget>(settings, "imgBoard");
    // "Board" 2 in the options file selects the "winmau" style in the preview, and clicking the
    // first radio button switches it to "unicorn" at once.
    QCOMPARE(preview->StyleName(), QStringLiteral("winmau"));
    Child<QRadioButton>(settings, "rdgBoard1")->click();
    QCOMPARE(preview->StyleName(), QStringLiteral("unicorn"));
}

void TestSettings::okWritesEveryOptionAndStartScreenReadsIt()
{
    ShellFixture f;
    auto& form = f.Create();
    // A second cursor file gives the cursor list something to choose other than the default.
    QFile::copy(f.folder + QStringLiteral("cursors/crosscursor.cur"), f.folder + QStringLiteral("cursors/second.cur"));
    // The fake dialog service calls this instead of showing the dialog modally. The handler must
    // call FormShow itself, change the controls, and return the dialog's result so the caller sees
    // Ok or Cancel.
    f.dialogs.onDialog = [&](QDialog& d) {
        auto& s = static_cast<TfrmEinstellungen&>(d);
        s.FormShow();
        // Every box away from its default.
        Child<QRadioButton>(s, "rdgBoard1")->click();
        Child<QRadioButton>(s, "rdgStart2")->click();
        for (const char* box : { "chkSound", "chkMasterOut", "chkNoRefresh", "chkNoAutomatic", "chkSortAve",
                 "chkCricketwithoutBullseye", "chkCountPointhitsforMPR", "chkNoFullScreen" })
            Child<QCheckBox>(s, box)->setChecked(true);
        for (const char* box : { "chkShowSummary", "chkShowChart", "chkShowMark", "chkUpdate" })
            Child<QCheckBox>(s, box)->setChecked(false);
        Child<QSpinBox>(s, "edtSekPoints")->setValue(3);
        Child<QSpinBox>(s, "edtSekPlayer")->setValue(5);
        Child<QSpinBox>(s, "edtMarksize")->setValue(9);
        // The chooser returns (10, 20, 30) for a white start colour and (200, 100, 50) for any
        // other. The two buttons are clicked in turn, and the values written show which colour
        // started white: "coloraussen" gets 10 | 20<<8 | 30<<16 = 1971210, and "colorinnen" gets
        // 200 | 100<<8 | 50<<16 = 3302600.
        s.SetColorChooser([](const QColor& initial, QWidget*) {
            return initial == QColor(Qt::white) ? QColor(10, 20, 30) : QColor(200, 100, 50);
        });
        Child<QPushButton>(s, "btnColorAussen")->click();
        Child<QPushButton>(s, "btnColorInnen")->click();
        s.SelectCursor(QStringLiteral("second.cur"));
        Child<QPushButton>(s, "btnOk")->click();
        return d.result();
    };
    // Opening the screen through the start screen's button, rather than constructing it, also
    // tests that the start screen reloads its settings after Ok.
    form.findChild<QAbstractButton*>(QStringLiteral("btnEinstellungen"))->click();
    QCOMPARE(f.dialogs.dialogsShown, QStringList { QStringLiteral("frmEinstellungen") });

    struct Expected {
        const char* key;
        const char* value;
    };
    const QString cursor = f.folder + QStringLiteral("cursors/second.cur");
    const Expected written[] = { { "Board", "1" }, { "Start", "2" }, { "aktivesound", "1" },
        { "aktiveshowpoints", "1" }, { "sekforpoints", "3" }, { "aktiveshowsummary", "0" }, { "aktivesmasterout", "1" },
        { "norefresh", "1" }, { "aktiveshowplayer", "1" }, { "sekforplayer", "5" }, { "noautomatic", "1" },
        { "aktivechart", "0" }, { "colorinnen", "3302600" }, { "coloraussen", "1971210" }, { "marksize", "9" },
        { "showmark", "0" }, { "sortave", "1" }, { "compaktiv", "0" }, { "debug", "0" }, { "update", "0" },
        { "CricketwithoutBullseye", "1" }, { "CountPointhitsforMPR", "1" }, { "NoFullScreen", "1" } };
    // The key doubles as the failure message, so a wrong entry names itself.
    for (const auto& [key, value] : written)
        QVERIFY2(OptionOf(f.folder, key) == value, key);
    QCOMPARE(QString::fromStdString(OptionOf(f.folder, "cursor")), cursor);

    // The start screen has read them again.
    const StartSettings& s = form.Settings();
    QCOMPARE(s.FBoard, 1);
    QCOMPARE(s.FStartdefault, 2);
    QVERIFY(s.FPlaySound && s.FMasterOut && s.FNoRefresh && s.FnoAutomatic && s.FSortAve);
    QVERIFY(s.FCricketwithoutBullseye && s.FCountPointhitsforMPR);
    QVERIFY(!s.FShowSummary && !s.FShowChart && !s.FShowMark);
    QCOMPARE(s.FSecPoints, 3);
    QCOMPARE(s.FSecPlayer, 5);
    QCOMPARE(s.FMarksize, 9);
    // Colours are packed with red in the low byte: red | green<<8 | blue<<16.
    QCOMPARE(s.FMarkcolorAussen, 10 | (20 << 8) | (30 << 16));
    QCOMPARE(s.Fmarkcolorinnen, 200 | (100 << 8) | (50 << 16));
    QCOMPARE(s.FCursor, cursor);
    // ...and hands them to the next game.
    f.db.Add("Ann", "Ann", "A");
    // The player was added after the start screen was built, so the overview is refilled before
    // the row can be ticked.
    form.FillPlayerOverview(true, false);
    f.Tick(0);
    // "Start" was set to 2 on the screen, so the default action now begins with a bull-off instead
    // of the game.
    form.ActDefaultExecute(); // the start button now means bull-off
    QVERIFY(form.StartBull());

    // The next start of the program reads "NoFullScreen" as well.
    f.form.reset();
    auto& again = f.Create();
    QVERIFY(again.Settings().FNoFullScreen);
}

void TestSettings::closingWithoutOkWritesNothing()
{
    ShellFixture f;
    auto& form = f.Create();
    // Takes a byte snapshot of the options file before the screen opens, so any write at all, even
    // one that rewrites the same values, shows up in the comparison.
    const QByteArray before = [&] {
        QFile file(f.folder + QStringLiteral("options.ini"));
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();
    f.dialogs.onDialog = [](QDialog& d) {
        auto& s = static_cast<TfrmEinstellungen&>(d);
        s.FormShow();
        Child<QCheckBox>(s, "chkSound")->setChecked(true);
        Child<QPushButton>(s, "btnCancel")->click();
        return d.result();
    };
    form.ShowSettingsForm();
    QFile file(f.folder + QStringLiteral("options.ini"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The ticked sound box is dropped along with the file write, and the start screen's setting
    // stays off.
    QVERIFY(!form.Settings().FPlaySound);
}

void TestSettings::markPreview_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("10") << 10;
    QTest::newRow("7") << 7;
    QTest::newRow("3") << 3;
}

void TestSettings::markPreview()
{
    QFETCH(int, size);
    ShellFixture f;
    WriteOptions(
        f.folder, { { "marksize", std::to_string(size) }, { "coloraussen", "255" }, { "colorinnen", "65280" } });
    auto& form = f.Create();
    TfrmEinstellungen settings(f.folder, QStringLiteral("German"), form.Options(), form.Translation(), f.dialogs);
    settings.FormShow();
    const QImage& image = settings.MarkPreview();
    QCOMPARE(image.size(), QSize(80, 80));
    // Pixels outside the outer disc keep the screen's button colour.
    const QColor face = settings.palette().color(QPalette::Button);
    const QColor red(255, 0, 0);
    // The outer disc spans 40 - size to 40 + size, the inner one 38 to 42.
    QCOMPARE(QColor(image.pixel(40, 40)), QColor(0, 255, 0));
    // Both spans are half-open. For size 3 the outer disc covers x = 37..42, so 37 and 42 are red
    // while 36 and 43 show the background.
    QCOMPARE(QColor(image.pixel(40 - size, 40)), red);
    QCOMPARE(QColor(image.pixel(40 + size - 1, 40)), red);
    QCOMPARE(QColor(image.pixel(40, 40 - size)), red);
    QCOMPARE(QColor(image.pixel(40 - size - 1, 40)), face);
    QCOMPARE(QColor(image.pixel(40 + size, 40)), face);
    // The size box redraws it.
    Child<QSpinBox>(settings, "edtMarksize")->setValue(10);
    // Once the size is 10, x = 30 (40 - 10) is the disc's left edge and turns red, which proves
    // the preview was redrawn from the box.
    QCOMPARE(QColor(settings.MarkPreview().pixel(30, 40)), red);
}

void TestSettings::cursorList()
{
    ShellFixture f;
    const QString cursors = f.folder + QStringLiteral("cursors/");
    // Adds a second visible cursor, a hidden cursor file and a file with another extension. The
    // list must show only the two visible ".cur" files, in name order.
    QFile::copy(cursors + QStringLiteral("crosscursor.cur"), cursors + QStringLiteral("arrow.cur"));
    QFile::copy(cursors + QStringLiteral("crosscursor.cur"), cursors + QStringLiteral(".hidden.cur"));
    QFile(cursors + QStringLiteral("notes.txt")).open(QIODevice::WriteOnly);
    // The path is stored relative to the data folder and comes back as a full path from
    // CursorFile.
    WriteOptions(f.folder, { { "cursor", "cursors/arrow.cur" } });
    auto& form = f.Create();
    TfrmEinstellungen settings(f.folder, QStringLiteral("German"), form.Options(), form.Translation(), f.dialogs);
    settings.FormShow();
    auto* list = Child<QListWidget>(settings, "lstCursor");
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->item(i)->text();
    QCOMPARE(names, (QStringList { QStringLiteral("arrow.cur"), QStringLiteral("crosscursor.cur") }));
    // The current cursor is selected and tried on the test panel.
    QCOMPARE(list->currentItem()->text(), QStringLiteral("arrow.cur"));
    QCOMPARE(settings.CursorFile(), cursors + QStringLiteral("arrow.cur"));
    // WA_SetCursor being set shows that a cursor was applied to the test panel.
    QVERIFY(Child<QLabel>(settings, "pnlCursorTest")->testAttribute(Qt::WA_SetCursor));
    list->setCurrentRow(1);
    QCOMPARE(settings.CursorFile(), cursors + QStringLiteral("crosscursor.cur"));

    // With no cursor chosen, Ok stores the cross cursor of the data folder.
    WriteOptions(f.folder, { { "cursor", "cursors/gone.cur" } });
    form.Options().Open(f.folder);
    TfrmEinstellungen fresh(f.folder, QStringLiteral("German"), form.Options(), form.Translation(), f.dialogs);
    fresh.FormShow();
    QVERIFY(fresh.CursorFile().isEmpty());
    fresh.btnOkClick();
    QCOMPARE(QString::fromStdString(OptionOf(f.folder, "cursor")), cursors + QStringLiteral("crosscursor.cur"));
}

void TestSettings::languageChangedThroughSettings()
{
    ShellFixture f;
    auto& form = f.Create();
    QCOMPARE(form.Settings().FLanguage, QStringLiteral("German"));
    const Translate* inUse = form.Translation();
    // Handles both dialogs. The settings screen opens the language dialog through its button and
    // is then cancelled, while the language dialog picks English and saves it.
    f.dialogs.onDialog = [&](QDialog& d) {
        if (d.objectName() == QLatin1String("frmEinstellungen")) {
            auto& s = static_cast<TfrmEinstellungen&>(d);
            s.FormShow();
            Child<QPushButton>(s, "btnLanguage")->click();
            // Rejecting the settings screen does not undo the language change, which the language
            // dialog has already stored.
            s.reject();
            return d.result();
        }
        // The language dialog shows "do not show at start" ticked, as stored; untick it.
        Child<QComboBox>(d, "cmbLanguage")->setCurrentText(QStringLiteral("English"));
        auto* doNotShow = Child<QCheckBox>(d, "chkDoNotShow");
        if (!doNotShow->isChecked())
            qFatal("the stored choice is not shown");
        doNotShow->setChecked(false);
        // OkClick stores the choice; the handler then returns Accepted itself.
        static_cast<TSprachauswahlform&>(d).OkClick();
        return int(QDialog::Accepted);
    };
    form.ShowSettingsForm();
    QCOMPARE(f.dialogs.dialogsShown,
        (QStringList { QStringLiteral("frmEinstellungen"), QStringLiteral("Sprachauswahlform") }));
    // The last message asks for a restart, because the new language only takes effect at the next
    // start.
    QCOMPARE(f.dialogs.messages.back(), f.Text("StrBitteProgramNeuSt"));
    // The running program keeps its translation object until it starts again.
    QCOMPARE(form.Translation(), inUse);
    QCOMPARE(OptionOf(f.folder, "language"), std::string("English"));
    QCOMPARE(OptionOf(f.folder, "DoNotShowLanguageSelection"), std::string("0"));

    // The next start asks for the language again and speaks English.
    f.form.reset();
    f.dialogs.dialogsShown.clear();
    // Since "DoNotShowLanguageSelection" is now 0, the next start shows the language dialog again.
    // OkClick without changes keeps the stored English.
    f.dialogs.onDialog = [](QDialog& d) {
        static_cast<TSprachauswahlform&>(d).OkClick();
        return int(QDialog::Accepted);
    };
    auto& again = f.Create();
    QCOMPARE(f.dialogs.dialogsShown, QStringList { QStringLiteral("Sprachauswahlform") });
    QCOMPARE(again.Settings().FLanguage, QStringLiteral("English"));
    QCOMPARE(f.Text("StrSettings"), QStringLiteral("Settings"));
}

void TestSettings::bothScreensTranslated_data()
{
    QTest::addColumn<QString>("language");
    // Produces one row per language found in the source data folder, so a newly added language is
    // checked without editing this test.
    for (const auto& language : Translate("German", OCHEBOX_SOURCE_DATA_DIR).Languages())
        QTest::newRow(language.c_str()) << QString::fromStdString(language);
}

void TestSettings::bothScreensTranslated()
{
    QFETCH(QString, language);
    ShellFixture f;
    WriteOptions(f.folder, { { "language", language.toStdString() } });
    auto& form = f.Create();
    TfrmEinstellungen settings(f.folder, language, form.Options(), form.Translation(), f.dialogs);
    settings.FormShow();
    Tfrmini levels(f.folder, form.Translation(), f.dialogs);
    // SetTamrin(true) gives the level editor, whose title is checked at the end; the second editor
    // is left without it.
    levels.SetTamrin(true);
    levels.InitFields();
    Tfrmini trainings(f.folder, form.Translation(), f.dialogs);
    trainings.InitFields();
    for (QWidget* screen : std::initializer_list<QWidget*> { &settings, &levels, &trainings }) {
        QStringList empty;
        // Collects the key of every target whose text is empty. Comparing that list with an empty
        // one makes a failure print the missing keys.
        for (const auto& target : TranslationTargets(screen, false)) {
            if (TargetText(target).isEmpty())
                empty << target.key;
        }
        QCOMPARE(empty, QStringList {});
        QVERIFY(!screen->windowTitle().isEmpty());
    }
    QCOMPARE(Child<QLabel>(levels, "lblTitel")->text(), f.Text("StrEditorStufe"));
}

QTEST_MAIN(TestSettings)
#include "test_settings.moc"
