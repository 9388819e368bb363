// The training editor in level mode and in training mode: board clicks, the
// check-box rules, saving, "Zurücksetzten", and what the games then play.
#include "shellfixture.h"

#include "rules/freepractice.h"
#include "rules/gamecatalogue.h"
#include "rules/hitmap.h"
#include "rules/tamrinpractice.h"
#include "screens/tboardwidget.h"
#include "shell/tfrmini.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

using namespace ochebox;
using namespace ochebox::test;

namespace {

// Aborts the whole run with the control's name instead of returning null. It also works inside
// dialog callbacks that must return an int, where QVERIFY cannot be used.
template <typename W> W* Child(QWidget& screen, const char* name)
{
    auto* w = screen.findChild<W*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}

// A hit-map pixel well inside the field code (its neighbours show the same field).
QPoint InsideOf(const std::string& code)
{
    const HitMap& map = HitMap::Shared();
    // The scan starts 4 pixels from each edge, so the 7×7 neighbourhood below (x−3 to x+3) stays
    // inside the map. The first pixel whose whole neighbourhood shows the code is returned, so a
    // click lands clear of the field's edges.
    for (int y = 4; y < map.Height() - 4; ++y) {
        for (int x = 4; x < map.Width() - 4; ++x) {
            if (map.Field(x, y) != code)
                continue;
            bool inside = true;
            for (int dy = -3; dy <= 3 && inside; ++dy)
                for (int dx = -3; dx <= 3 && inside; ++dx)
                    inside = map.Field(x + dx, y + dy) == code;
            if (inside)
                return { x, y };
        }
    }
    // qFatal ends the process; the return only satisfies the compiler.
    qFatal("no pixel of %s", code.c_str());
    return {};
}

// An editor on the folder, shown at a usable size so the board scales.
struct Editor {
    // Members are destroyed in reverse order: the form goes first, while the translation and
    // dialogs it was given still exist.
    FakeDialogs dialogs;
    std::unique_ptr<Translate> tr;
    std::unique_ptr<Tfrmini> form;

    // German is the default, so grid names are compared in German unless a language is passed.
    Editor(const QString& folder, bool tamrin, const char* language = "German")
    {
        tr = std::make_unique<Translate>(language, folder.toStdString());
        form = std::make_unique<Tfrmini>(folder, tr.get(), dialogs);
        form->SetTamrin(tamrin);
        form->UseBoard(0);
        form->InitFields();
        // The editor is sized and shown, and exposure is awaited, so the board is scaled and
        // clicks land on it as drawn.
        form->resize(1024, 700);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void Click(const std::string& code, Qt::MouseButton button = Qt::LeftButton)
    {
        auto* board = Child<TBoardWidget>(*form, "imgVordergrundfree");
        const QPoint p = InsideOf(code);
        // WidgetPosOf turns hit-map pixel coordinates into board widget coordinates.
        QTest::mouseClick(board, button, {}, board->WidgetPosOf(p.x(), p.y()));
    }
    // A right click removes the last target; T20 only gives a spot on the board to click.
    void RightClick() { Click("T20", Qt::RightButton); }
    // Reads the grid as "code=darts" per row; a missing cell reads as empty, so a blank row gives
    // "=".
    QStringList Rows() const
    {
        auto* grid = Child<QTableWidget>(*form, "strFree");
        QStringList rows;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const auto* code = grid->item(r, 0);
            const auto* darts = grid->item(r, 1);
            rows << (code ? code->text() : QString()) + QLatin1Char('=') + (darts ? darts->text() : QString());
        }
        return rows;
    }
    QCheckBox* Box(const char* name) { return Child<QCheckBox>(*form, name); }
};

IniFile Load(const QString& file)
{
    IniFile ini;
    ini.Load(file.toStdString());
    return ini;
}

} // namespace

class TestEditor : public QObject {
    Q_OBJECT
private slots:
    void levelEditorOnFreshInstallation();
    void levelSavedAndReset();
    void trainingSavedAndPlayedInOrder();
    void emptyCodeRowsAreNotSaved();
    void savingNeedsAName();
    void checkBoxRules_data();
    void checkBoxRules();
    void handWrittenTrainingDefaults();
    void newNameIsAddedWhenLeavingTheBox();
    void targetsShowTheirNamesAndKeepTheirCodes_data();
    void targetsShowTheirNamesAndKeepTheirCodes();
};

void TestEditor::levelEditorOnFreshInstallation()
{
    ShellFixture f;
    auto& form = f.Create();
    QVERIFY(!QFileInfo::exists(f.folder + QStringLiteral("Ochebox.ini")));
    QStringList shownRows;
    bool rulesBeforeShow = false;
    // The callback runs instead of showing the level editor, and can only check and record, since
    // it must return an int.
    f.dialogs.onDialog = [&](QDialog& d) {
        // The eight levels are in the file before the editor shows level 1.
        const IniFile ini = Load(f.folder + QStringLiteral("Ochebox.ini"));
        rulesBeforeShow = ini.SectionExists("tamrin");
        auto* combo = Child<QComboBox>(d, "cmbPreset");
        if (combo->count() != 8 || combo->currentText() != QLatin1String("1") || combo->isEditable())
            qFatal("level list");
        auto* grid = Child<QTableWidget>(d, "strFree");
        for (int r = 0; r < grid->rowCount(); ++r)
            shownRows << grid->item(r, 0)->text() + QLatin1Char('=') + grid->item(r, 1)->text();
        // Level mode has no rounds box but has a reset button. isVisibleTo is used because the
        // dialog itself is never shown.
        if (Child<QSpinBox>(d, "edtRounds")->isVisibleTo(&d) || !Child<QPushButton>(d, "btnReset")->isVisibleTo(&d))
            qFatal("level mode controls");
        return int(QDialog::Accepted);
    };
    form.findChild<QPushButton*>(QStringLiteral("btnChange"))->click();
    QCOMPARE(f.dialogs.dialogsShown, QStringList { QStringLiteral("frmini") });
    QVERIFY(rulesBeforeShow);
    const IniFile ini = Load(f.folder + QStringLiteral("Ochebox.ini"));
    for (int level = 1; level <= 8; ++level) {
        std::string list;
        bool ignore = false, inOne = false, all = false;
        TamrinPractice::GetDefaultValue(level, list, ignore, inOne, all);
        const std::string key = std::to_string(level);
        QCOMPARE(ini.ReadString("tamrin", key), list);
        // Each ReadBool fallback is the opposite of the expected value, so a missing key fails. If
        // ignore is expected true, a missing key reads false.
        QCOMPARE(ini.ReadBool("tamrin", key + "IgnoreMissHits", !ignore), ignore);
        QCOMPARE(ini.ReadBool("tamrin", key + "Closeinone", !inOne), inOne);
        QCOMPARE(ini.ReadBool("tamrin", key + "CloseAll", !all), all);
    }
    QCOMPARE(shownRows.size(), 21);
    QCOMPARE(shownRows.front(), QStringLiteral("Einfach 1 (außen)=3"));
    QCOMPARE(shownRows.back(), QStringLiteral("Single-Bull (25)=3"));

    // A second opening leaves an edited level alone.
    IniFile edited = ini;
    // Level 1 is changed in the file before the editor opens again; its text must survive the
    // opening.
    edited.WriteString("tamrin", "1", "T20=9");
    edited.Save((f.folder + QStringLiteral("Ochebox.ini")).toStdString());
    f.dialogs.onDialog = [](QDialog&) { return int(QDialog::Accepted); };
    form.ShowLevelEditor();
    QCOMPARE(Load(f.folder + QStringLiteral("Ochebox.ini")).ReadString("tamrin", "1"), std::string("T20=9"));
}

void TestEditor::levelSavedAndReset()
{
    const QString folder = FreshDataFolder();
    // EnsureDefaultLevels writes the built-in levels first, as the start screen does before
    // opening the editor.
    QVERIFY(Tfrmini::EnsureDefaultLevels(folder));
    Editor e(folder, true);
    auto* combo = Child<QComboBox>(*e.form, "cmbPreset");
    // setCurrentIndex does not emit activated, which only a user choice emits, so the signal is
    // sent by hand to load level 3.
    combo->setCurrentIndex(2);
    emit combo->activated(2);
    QCOMPARE(e.Rows().front(), QStringLiteral("Doppel 1=3"));
    // Level 3 becomes two trebles, closed in one turn.
    for (int i = 0; i < 21; ++i)
        e.RightClick();
    // Twenty-one right clicks remove all of the level's rows, leaving one empty row.
    QCOMPARE(e.Rows(), QStringList { QStringLiteral("=") });
    // Each clicked target starts with 3 darts.
    e.Click("T20");
    e.Click("T19");
    // Ticking close in one also ticks end-if-all-closed and unticks ignore, which the file checks
    // below confirm.
    e.Box("chkcloseinone")->click();
    QVERIFY(e.form->SaveList());
    const IniFile ini = Load(folder + QStringLiteral("Ochebox.ini"));
    QCOMPARE(ini.ReadString("tamrin", "3"), std::string("T20=3,T19=3"));
    QVERIFY(ini.ReadBool("tamrin", "3Closeinone", false));
    QVERIFY(ini.ReadBool("tamrin", "3CloseAll", false));
    QVERIFY(!ini.ReadBool("tamrin", "3IgnoreMissHits", true));

    // The level training plays the saved level.
    TamrinPractice game;
    // Start and maximum step of 3 make the game play only level 3.
    game.PlayerList().Add(std::make_unique<Playerclass>("id"));
    game.SetIniPath(folder.toStdString());
    game.SetStartStep(3);
    game.SetMaxStep(3);
    game.InitGame();
    game.StartNewGame();
    QCOMPARE(game.NextThrow().Hit(1).AimIndex(), std::string("T20"));

    // "Zurücksetzten" brings back the built-in level, stored only by "Speichern".
    Child<QPushButton>(*e.form, "btnReset")->click();
    // Reset refills the grid and boxes from the built-in level, while the file keeps the saved one
    // until Save is clicked.
    QCOMPARE(e.Rows().size(), 21);
    QCOMPARE(e.Rows().front(), QStringLiteral("Doppel 1=3"));
    QVERIFY(e.Box("chkignoremisshits")->isChecked());
    QCOMPARE(Load(folder + QStringLiteral("Ochebox.ini")).ReadString("tamrin", "3"), std::string("T20=3,T19=3"));
    Child<QPushButton>(*e.form, "btnSave")->click();
    std::string list;
    bool a = false, b = false, c = false;
    TamrinPractice::GetDefaultValue(3, list, a, b, c);
    QCOMPARE(Load(folder + QStringLiteral("Ochebox.ini")).ReadString("tamrin", "3"), list);
}

void TestEditor::trainingSavedAndPlayedInOrder()
{
    ShellFixture f;
    auto& form = f.Create();
    // Runs instead of exec. The editor is sized and shown here because the fake displays nothing,
    // and the board needs a size to map clicks.
    f.dialogs.onDialog = [](QDialog& d) {
        auto& editor = static_cast<Tfrmini&>(d);
        editor.resize(1024, 700);
        editor.show();
        if (!QTest::qWaitForWindowExposed(&editor))
            qFatal("editor not shown");
        auto* board = Child<TBoardWidget>(editor, "imgVordergrundfree");
        auto click = [board](const std::string& code, Qt::MouseButton button = Qt::LeftButton) {
            const QPoint p = InsideOf(code);
            QTest::mouseClick(board, button, {}, board->WidgetPosOf(p.x(), p.y()));
        };
        if (!Child<QSpinBox>(editor, "edtRounds")->isVisible() || Child<QPushButton>(editor, "btnReset")->isVisible())
            qFatal("training mode controls");
        Child<QComboBox>(editor, "cmbPreset")->setEditText(QStringLiteral("Finish drill"));
        // T20 gets the default 3 darts; D5 is added and then removed by the right click.
        click("T20");
        click("D5");
        click("D5", Qt::RightButton); // takes the last target away again
        // The dart count applies to targets clicked afterwards, so D16 gets 1.
        Child<QSpinBox>(editor, "edtNrDarts")->setValue(1);
        click("D16");
        Child<QSpinBox>(editor, "edtRounds")->setValue(2);
        Child<QPushButton>(editor, "btnSave")->click();
        Child<QPushButton>(editor, "btnClose")->click();
        return d.result();
    };
    form.findChild<QPushButton*>(QStringLiteral("Button1"))->click();
    QCOMPARE(f.dialogs.dialogsShown, QStringList { QStringLiteral("frmini") });

    // Stored between single quotes, in the order clicked.
    QFile file(f.folder + QStringLiteral("SETTINGS.ini"));
    // The raw text is read because IniFile may strip the quotes that the check needs to see.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY2(text.contains(QStringLiteral("def='T20=3,D16=1'")), qPrintable(text));
    const IniFile ini = Load(file.fileName());
    QCOMPARE(ini.ReadString("Finish drill", "rounds"), std::string("2"));
    QVERIFY(ini.ReadBool("Finish drill", "closeall", false));
    QVERIFY(!ini.ReadBool("Finish drill", "ignoremisshits", true));
    QVERIFY(!ini.ReadBool("Finish drill", "closeinone", true));

    // The start screen lists it, and the training plays T20 three times, then D16.
    auto* presets = form.findChild<QComboBox*>(QStringLiteral("cmbPreset"));
    // The start screen lists the new training as its only preset.
    QCOMPARE(presets->count(), 1);
    QCOMPARE(presets->currentText(), QStringLiteral("Finish drill"));
    CatalogueSettings settings;
    settings.iniPath = f.folder.toStdString();
    settings.preset = "Finish drill";
    auto game = CreateCatalogueGame(28, settings);
    QVERIFY(game);
    game->PlayerList().Add(std::make_unique<Playerclass>("id"));
    game->InitGame();
    game->StartNewGame();
    // Dart 1 and dart 3 of the first turn both aim at T20, the three darts of that target.
    QCOMPARE(game->NextThrow().Hit(1).AimIndex(), std::string("T20"));
    QCOMPARE(game->NextThrow().Hit(3).AimIndex(), std::string("T20"));
    // After three hits on T20 and the check-in, the next aim is D16.
    for (int i = 0; i < 3; ++i)
        QVERIFY(game->AddPoint("T20"));
    game->CheckinThrow();
    QCOMPARE(game->NextThrow().Hit(1).AimIndex(), std::string("D16"));
}

void TestEditor::emptyCodeRowsAreNotSaved()
{
    const QString folder = FreshDataFolder();
    Editor e(folder, false);
    auto* grid = Child<QTableWidget>(*e.form, "strFree");
    Child<QComboBox>(*e.form, "cmbPreset")->setEditText(QStringLiteral("Typed"));
    e.Click("T20");
    e.Click("SS25");
    e.Click("D20");
    // The row whose code was emptied is dropped on saving.
    grid->item(1, 0)->setText(QString()); // the bull row loses its code
    grid->item(2, 1)->setText(QStringLiteral(" 2 ")); // blanks do not get into the list
    // A click on a miss adds no row, so there are still three.
    e.Click("0"); // a miss is no target
    QCOMPARE(grid->rowCount(), 3);
    QVERIFY(e.form->SaveList());
    QCOMPARE(Load(folder + QStringLiteral("SETTINGS.ini")).ReadUnquoted("Typed", "def"), std::string("T20=3,D20=2"));
}

void TestEditor::savingNeedsAName()
{
    const QString folder = FreshDataFolder();
    Editor e(folder, false);
    QCOMPARE(Child<QComboBox>(*e.form, "cmbPreset")->currentText(), QString());
    e.Click("T20");
    // Without a name nothing is saved: one message is shown and no file is created.
    QVERIFY(!e.form->SaveList());
    QCOMPARE(e.dialogs.messages, QStringList { QString::fromStdString(e.tr->GetTranslation("StrPleaseFirstEnterA")) });
    QVERIFY(!QFileInfo::exists(folder + QStringLiteral("SETTINGS.ini")));
    // A name that would break the section line is cleaned.
    Child<QComboBox>(*e.form, "cmbPreset")->setEditText(QStringLiteral("[Bad]\nname"));
    // Brackets are dropped and the line break becomes a space, giving the section "Bad name".
    QVERIFY(e.form->SaveList());
    QCOMPARE(Load(folder + QStringLiteral("SETTINGS.ini")).Sections(), std::vector<std::string> { "Bad name" });
}

void TestEditor::checkBoxRules_data()
{
    // Boxes as "ignore, close in one, end if all closed"; the box clicked; the result.
    QTest::addColumn<QString>("before");
    // Each state is three digits for ignore, close in one and end-if-all-closed, in that order;
    // "011" means the last two are ticked.
    QTest::addColumn<QString>("clicked");
    QTest::addColumn<QString>("after");
    QTest::newRow("close in one ticks end, unticks ignore") << "100"
                                                            << "chkcloseinone"
                                                            << "011";
    QTest::newRow("close in one from nothing") << "000"
                                               << "chkcloseinone"
                                               << "011";
    QTest::newRow("unticking end unticks both") << "011"
                                                << "chkEndifallclosed"
                                                << "000";
    QTest::newRow("unticking end with ignore") << "101"
                                               << "chkEndifallclosed"
                                               << "000";
    QTest::newRow("ignore unticks close in one") << "011"
                                                 << "chkignoremisshits"
                                                 << "101";
    QTest::newRow("ticking end alone") << "000"
                                       << "chkEndifallclosed"
                                       << "001";
    QTest::newRow("unticking ignore alone") << "101"
                                            << "chkignoremisshits"
                                            << "001";
    QTest::newRow("unticking close in one alone") << "011"
                                                  << "chkcloseinone"
                                                  << "001";
}

void TestEditor::checkBoxRules()
{
    QFETCH(QString, before);
    QFETCH(QString, clicked);
    QFETCH(QString, after);
    const QString folder = FreshDataFolder();
    Editor e(folder, false);
    const char* names[] = { "chkignoremisshits", "chkcloseinone", "chkEndifallclosed" };
    // The start state is set with setChecked; then one click() acts as the user's click.
    for (int i = 0; i < 3; ++i)
        e.Box(names[i])->setChecked(before[i] == QLatin1Char('1'));
    e.Box(clicked.toLatin1().constData())->click();
    QString state;
    for (const char* name : names)
        state += e.Box(name)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
    QCOMPARE(state, after);
}

void TestEditor::handWrittenTrainingDefaults()
{
    const QString folder = FreshDataFolder();
    IniFile ini;
    // The first value is in double quotes and the second in single quotes; both forms are read.
    ini.WriteString("Hand made", "def", "\"D20=2,D10=2\"");
    ini.WriteString("Second", "def", "'T19=3'");
    ini.Save((folder + QStringLiteral("SETTINGS.ini")).toStdString());
    Editor e(folder, false);
    auto* combo = Child<QComboBox>(*e.form, "cmbPreset");
    QCOMPARE(combo->count(), 2);
    // The first section becomes the current entry and its targets are loaded.
    QCOMPARE(combo->currentText(), QStringLiteral("Hand made"));
    QCOMPARE(e.Rows(), (QStringList { QStringLiteral("Doppel 20=2"), QStringLiteral("Doppel 10=2") }));
    // The editor shows a missing "ignoremisshits" and "closeinone" unticked,
    // "closeall" ticked and one round...
    QVERIFY(!e.Box("chkignoremisshits")->isChecked());
    // The editor and the game fall back differently for keys missing from the file.
    QVERIFY(!e.Box("chkcloseinone")->isChecked());
    QVERIFY(e.Box("chkEndifallclosed")->isChecked());
    QCOMPARE(Child<QSpinBox>(*e.form, "edtRounds")->value(), 1);
    // ...while the game plays the missing keys as ticked.
    CatalogueSettings settings;
    settings.iniPath = folder.toStdString();
    settings.preset = "Hand made";
    auto game = CreateCatalogueGame(28, settings);
    // dynamic_cast gives null unless the game is a FreePractice.
    auto* free = dynamic_cast<FreePractice*>(game.get());
    QVERIFY(free);
    QVERIFY(free->IgnoreMissHits());
    QVERIFY(free->CloseinOne());

    // Choosing the other entry loads it.
    combo->setCurrentIndex(1);
    // As with setCurrentIndex elsewhere, activated is emitted by hand so the entry loads.
    emit combo->activated(1);
    QCOMPARE(e.Rows(), QStringList { QStringLiteral("Triple 19=3") });
}

void TestEditor::newNameIsAddedWhenLeavingTheBox()
{
    const QString folder = FreshDataFolder();
    IniFile ini;
    ini.WriteString("Old", "def", "'T20=3'");
    ini.Save((folder + QStringLiteral("SETTINGS.ini")).toStdString());
    Editor e(folder, false);
    auto* combo = Child<QComboBox>(*e.form, "cmbPreset");
    // The name is typed straight into the line edit; NameEntered then does what leaving the box
    // does.
    combo->lineEdit()->setText(QStringLiteral("New one"));
    e.form->NameEntered();
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->currentText(), QStringLiteral("New one"));
    // Nothing is loaded: the grid still shows the old training.
    QCOMPARE(e.Rows(), QStringList { QStringLiteral("Triple 20=3") });
    QVERIFY(!Load(folder + QStringLiteral("SETTINGS.ini")).SectionExists("New one"));
}

void TestEditor::targetsShowTheirNamesAndKeepTheirCodes_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("German") << QStringLiteral("German")
                            << QStringList { "Einfach 5 (außen)=3", "Einfach 5 (innen)=3", "Triple 20=3", "Doppel 16=3",
                                   "Single-Bull (25)=3", "Bull=3", "Triple 19=2" };
    QTest::newRow("English") << QStringLiteral("English")
                             << QStringList { "Single 5 (outer)=3", "Single 5 (inner)=3", "Treble 20=3", "Double 16=3",
                                    "Single bull (25)=3", "Bull=3", "Treble 19=2" };
}

// The grid names the fields as players do; the file keeps the codes, a code
// the editor does not know included. A typed target is read as a typed dart.
void TestEditor::targetsShowTheirNamesAndKeepTheirCodes()
{
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    const QString folder = FreshDataFolder();
    IniFile ini;
    // X9 is no board field, yet it must be shown and saved unchanged.
    ini.WriteString("Mine", "def", "'X9=1'");
    ini.Save((folder + QStringLiteral("SETTINGS.ini")).toStdString());
    Editor e(folder, false, language.toLatin1().constData());
    auto* grid = Child<QTableWidget>(*e.form, "strFree");
    QCOMPARE(e.Rows(), QStringList { QStringLiteral("X9=1") });
    QVERIFY(e.form->SaveList());
    QCOMPARE(Load(folder + QStringLiteral("SETTINGS.ini")).ReadUnquoted("Mine", "def"), std::string("X9=1"));
    // The right click removes the X9 row, leaving an empty grid for the clicks below.
    e.RightClick();
    // The second D25 adds a seventh row, which the next two lines overwrite with a typed target.
    for (const char* code : { "LS5", "SS5", "T20", "D16", "SS25", "D25", "D25" })
        e.Click(code);
    // The lower-case code is read as T19 and shown by its field name.
    grid->item(6, 0)->setText(QStringLiteral("t19"));
    grid->item(6, 1)->setText(QStringLiteral("2"));
    QCOMPARE(e.Rows(), names);
    // No field: refused with a message, the cell shows its target again.
    grid->item(2, 0)->setText(QStringLiteral("T21"));
    // T21 is no field: exactly one message names it, and the cell shows its earlier target again.
    QCOMPARE(e.dialogs.messages.size(), 1);
    QVERIFY2(e.dialogs.messages.front().contains(QStringLiteral("T21")), qPrintable(e.dialogs.messages.front()));
    QCOMPARE(e.Rows().at(2), names.at(2));
    QVERIFY(e.form->SaveList());
    // The file stores codes in grid order, the typed T19 with its 2 darts.
    QCOMPARE(Load(folder + QStringLiteral("SETTINGS.ini")).ReadUnquoted("Mine", "def"),
        std::string("LS5=3,SS5=3,T20=3,D16=3,SS25=3,D25=3,T19=2"));
}

QTEST_MAIN(TestEditor)
#include "test_editor.moc"
