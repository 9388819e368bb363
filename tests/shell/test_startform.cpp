// The start screen: start-up and shutdown, the catalogue, match mode, the
// start of a game with its failure messages, the hand-over to the screens.
#include "shellfixture.h"

#include "rules/gamecatalogue.h"
#include "screens/gamescreenlayout.h"
#include "shell/skincatalogue.h"
#include "shell/playerlistview.h"
#include "shell/playeroverview.h"
#include "shell/tsprachauswahlform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QTest>

using namespace ochebox;
using namespace ochebox::test;

// Each slot builds its own ShellFixture, whose fake database, dialogs, screens and computer
// service stand in for the real ones. Starting a game through ActDefaultExecute is then observed
// as messages, screens shown, and the settings handed to them.
class TestStartForm : public QObject {
    Q_OBJECT
private slots:
    void firstStartShowsLanguageDialogAndDefaults();
    void panelControlsHaveTheirDefaultsAndRanges_data();
    void panelControlsHaveTheirDefaultsAndRanges();
    void storedGameOutsideCatalogueKeepsFirstEntries_data();
    void storedGameOutsideCatalogueKeepsFirstEntries();
    void shutdownStateIsReadBackAtNextStart();
    void fitsASmallScreen_data();
    void fitsASmallScreen();
    void noPlayerTicked();
    void tooManyPlayersForOnePlayerTraining_data();
    void tooManyPlayersForOnePlayerTraining();
    void matchModeAvailability_data();
    void matchModeAvailability();
    void matchModeDetailsFollowTheBox();
    void specialTrainingsTickAimEntry();
    void screenChoiceByFamilyAndPlayers_data();
    void screenChoiceByFamilyAndPlayers();
    void handOverOfTheOptions();
    void screenNotAvailableIsSaid();
    void ownTrainingThatCannotStartSaysWhy();
    void computerTrainingsNeedAReferenceAverage();
    void randomOrderAndBullOff();
    void noResultReleasesGame();
    void informationIconsShowHintWindow();
    void presetsAndGuide();
};

void TestStartForm::firstStartShowsLanguageDialogAndDefaults()
{
    ShellFixture f;
    // Without options.ini the program counts as started for the first time and asks for the
    // language before anything else.
    QFile::remove(f.folder + QStringLiteral("options.ini"));
    f.dialogs.onDialog = [](QDialog& d) {
        auto* combo = d.findChild<QComboBox*>(QStringLiteral("cmbLanguage"));
        combo->setCurrentText(QStringLiteral("English"));
        static_cast<TSprachauswahlform&>(d).OkClick();
        return int(QDialog::Accepted);
    };
    auto& form = f.Create();
    QCOMPARE(f.dialogs.dialogsShown, QStringList { QStringLiteral("Sprachauswahlform") });
    QCOMPARE(form.Settings().FLanguage, QStringLiteral("English"));
    QCOMPARE(f.Text("strJa"), QStringLiteral("Yes"));
    // On a first start, game 3 is selected and the first panel (0) is shown.
    QCOMPARE(form.GetSelectedGameindex(), 3);
    QCOMPARE(form.Selection(), 0);
    const auto& s = form.Settings();
    QVERIFY(s.FSortAve);
    QVERIFY(s.FShowPoints && s.FShowSummary && s.FShowPlayer && s.FShowChart && s.FShowMark);
    QVERIFY(!s.FMasterOut && !s.FNoRefresh && !s.FPlaySound && !s.FNoFullScreen);
    QCOMPARE(s.FMarksize, 7);
    // All three colour bytes at 255, that is white, is the white start colour the settings test's
    // chooser keys on.
    QCOMPARE(s.FMarkcolorAussen, 16777215);
    QCOMPARE(s.FCursor, f.folder + QStringLiteral("cursors/crosscursor.cur"));
    QVERIFY(QFileInfo(f.folder + QStringLiteral("sounds")).isDir());
    QVERIFY(QFileInfo(f.folder + QStringLiteral("pictures")).isDir());
    QCOMPARE(form.CheckedSkinCaption().trimmed(), QStringLiteral("Ochebox Classic"));
}

void TestStartForm::panelControlsHaveTheirDefaultsAndRanges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    // Each row gives the default value, the minimum and the maximum of one spin box.
    QTest::newRow("edtAVG") << "edtAVG" << 50 << 24 << 161;
    QTest::newRow("edtAVGUp") << "edtAVGUp" << 4 << 4 << 20;
    QTest::newRow("edtAVGDown") << "edtAVGDown" << 4 << 4 << 20;
    QTest::newRow("edtTimespan") << "edtTimespan" << 1 << 1 << 180;
    QTest::newRow("edtSegRounds") << "edtSegRounds" << 50 << 1 << 100;
    QTest::newRow("edtStart") << "edtStart" << 61 << 1 << 100;
    QTest::newRow("edtUp") << "edtUp" << 10 << 1 << 100;
    QTest::newRow("edtdown") << "edtdown" << 3 << 1 << 20;
    QTest::newRow("edtprozent") << "edtprozent" << 50 << 1 << 100;
    QTest::newRow("edtstartstep") << "edtstartstep" << 1 << 1 << 8;
    QTest::newRow("edtmaxstep") << "edtmaxstep" << 8 << 1 << 8;
    QTest::newRow("edtLegs") << "edtLegs" << 1 << 1 << 30;
    QTest::newRow("edtSets") << "edtSets" << 1 << 1 << 10;
}

void TestStartForm::panelControlsHaveTheirDefaultsAndRanges()
{
    QFETCH(QString, name);
    QFETCH(int, value);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    ShellFixture f;
    auto& form = f.Create();
    auto* box = form.findChild<QSpinBox*>(name);
    QVERIFY(box);
    QCOMPARE(box->value(), value);
    QCOMPARE(box->minimum(), minimum);
    QCOMPARE(box->maximum(), maximum);
    // Typed digits take, within the box's range; so do the arrows. (The
    // match boxes wait for "Match mode": open them for the typing.)
    box->setEnabled(true);
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QString::number(maximum));
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(box->value(), maximum);
    box->selectAll();
    // Typing past the range must not get in. For "edtAVG" the text is 1619, and the box must keep
    // a value of at most 161.
    QTest::keyClicks(box, QString::number(maximum * 10 + 9));
    QTest::keyClick(box, Qt::Key_Enter);
    QVERIFY(box->value() <= maximum);
    box->setValue(value);
    box->stepBy(1);
    // One step up stops at the maximum. For "edtmaxstep" the value 8 is already the maximum and
    // stays 8.
    QCOMPARE(box->value(), std::min(value + 1, maximum));
}

void TestStartForm::storedGameOutsideCatalogueKeepsFirstEntries_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("panel");
    // Indexes 0 and 35 fall outside the catalogue and select game 1, while the unreadable "x" ends
    // on game 3, like a first start. Valid indexes keep their game, and each row gives the panel
    // that game lives on.
    QTest::newRow("0") << "0" << 1 << 0;
    QTest::newRow("35") << "35" << 1 << 0;
    QTest::newRow("unreadable") << "x" << 3 << 0;
    QTest::newRow("Las Vegas") << "34" << 34 << 0;
    QTest::newRow("Cricket training") << "16" << 16 << 1;
    QTest::newRow("Do training") << "24" << 24 << 2;
}

void TestStartForm::storedGameOutsideCatalogueKeepsFirstEntries()
{
    QFETCH(QString, stored);
    QFETCH(int, selected);
    QFETCH(int, panel);
    ShellFixture f;
    WriteOptions(f.folder, { { "gameindex", stored.toStdString() } });
    auto& form = f.Create();
    QCOMPARE(form.GetSelectedGameindex(), selected);
    QCOMPARE(form.Selection(), panel);
    // The match panel is hidden only on the third panel (2).
    QCOMPARE(form.findChild<QWidget*>(QStringLiteral("pnlMatch"))->isVisibleTo(&form), panel != 2);
}

void TestStartForm::shutdownStateIsReadBackAtNextStart()
{
    ShellFixture f;
    f.db.Add("Ann", "Annie", "A");
    f.db.Add("Bob", "Bobby", "B");
    auto& form = f.Create();
    form.SetGame(26);
    form.findChild<QCheckBox*>(QStringLiteral("chkshowall"))->setChecked(false);
    form.findChild<QDateEdit*>(QStringLiteral("dtpStart"))->setDate(QDate(2025, 3, 4));
    form.PlayerList()->setColumnWidth(1, 123);
    QVERIFY(form.SelectSkin(QStringLiteral("Dark")));
    form.close();
    // Closing the form writes its state to the options file, and the reset destroys it so the next
    // Create reads that file afresh.
    f.form.reset();

    IniFile ini;
    ini.Load((f.folder + QStringLiteral("options.ini")).toStdString());
    QCOMPARE(ini.ReadInteger("settings", "gameindex", 0), 26LL);
    QCOMPARE(ini.ReadString("settings", "skin"), std::string("Dark"));
    // The substring compares only the first two column widths: column 0 at 280, and column 1 at
    // the 123 set above.
    QCOMPARE(ini.ReadString("columnsize", "overviewothers").substr(0, 8), std::string("280,123,"));

    auto& again = f.Create();
    QCOMPARE(again.GetSelectedGameindex(), 26);
    QVERIFY(!again.findChild<QCheckBox*>(QStringLiteral("chkshowall"))->isChecked());
    QCOMPARE(again.findChild<QDateEdit*>(QStringLiteral("dtpStart"))->date(), QDate(2025, 3, 4));
    QCOMPARE(again.PlayerList()->columnWidth(1), 123);
    QCOMPARE(again.CheckedSkinCaption().trimmed(), QStringLiteral("Dark"));
}

void TestStartForm::fitsASmallScreen_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("skin");
    for (const char* language : { "German", "English" })
        for (const QString& skin : SkinCatalogue::SkinNames())
            QTest::addRow("%s, %s", language, qPrintable(skin)) << QString::fromLatin1(language) << skin;
}

// With its window frame the start screen fits a 1024 x 700 screen: the status
// line at its foot stays in sight.
void TestStartForm::fitsASmallScreen()
{
    QFETCH(QString, language);
    QFETCH(QString, skin);
    ShellFixture f;
    WriteOptions(f.folder, { { "language", language.toStdString() } });
    auto& form = f.Create();
    QVERIFY(form.SelectSkin(SkinCatalogue::MenuCaption(skin).trimmed()));
    // The window needs the larger of its minimum size and minimum size hint, plus the window
    // frame.
    const QSize least = form.minimumSize().expandedTo(form.minimumSizeHint())
        + QSize(GameScreenLayout::kFrameWidth, GameScreenLayout::kFrameHeight);
    QVERIFY2(least.width() <= 1024 && least.height() <= 700,
        qPrintable(QStringLiteral("%1x%2 with its frame").arg(least.width()).arg(least.height())));

    // At that size every game's caption in each of the three panels shows whole.
    form.setWindowState(Qt::WindowNoState);
    // Fixing the size so that, with the frame, it fills exactly 1024 x 700 makes the caption
    // checks below run at the smallest supported size.
    form.setFixedSize(1024 - GameScreenLayout::kFrameWidth, 700 - GameScreenLayout::kFrameHeight);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Selecting different games changes which panels are shown, and any panel or radio button that
    // is hidden is skipped.
    for (const int game : { 1, 12, 18 }) {
        form.SetGame(game);
        QTest::qWait(10);
        for (const char* panel : { "rdgClassicGames", "rdgTrainingsGames", "rdgSpecialTraining" }) {
            auto* box = form.findChild<QWidget*>(QString::fromLatin1(panel));
            if (!box || !box->isVisible())
                continue;
            for (QRadioButton* radio : box->findChildren<QRadioButton*>()) {
                if (!radio->isVisible())
                    continue;
                // A caption shows whole only if the button is as wide as its indicator, the
                // spacing after it and the text together.
                const int needed = radio->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, radio)
                    + radio->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, radio)
                    + radio->fontMetrics().horizontalAdvance(radio->text());
                QVERIFY2(radio->width() >= needed, qPrintable(radio->text() + QStringLiteral(" is cut: %1 of %2, window %3x%4").arg(radio->width()).arg(needed).arg(form.width()).arg(form.height())));
            }
        }
    }
}

void TestStartForm::noPlayerTicked()
{
    ShellFixture f;
    f.db.Add("Ann", "Annie", "A");
    auto& form = f.Create();
    form.ActDefaultExecute();
    QCOMPARE(f.dialogs.messages, QStringList { f.Text("StrBitteErstEinenSpi") });
    QVERIFY(!form.NewGame());
    QVERIFY(f.screens.shown.empty());
}

void TestStartForm::tooManyPlayersForOnePlayerTraining_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<bool>("refused");
    // These games take one player only, so two ticked players are refused with a message; games 26
    // and 4 accept two.
    for (int g : { 12, 13, 14, 15, 16, 17, 27, 28, 29 })
        QTest::newRow(qPrintable(QString::number(g))) << g << true;
    QTest::newRow("26 checkout game allows two") << 26 << false;
    QTest::newRow("4 allows two") << 4 << false;
}

void TestStartForm::tooManyPlayersForOnePlayerTraining()
{
    QFETCH(int, game);
    QFETCH(bool, refused);
    ShellFixture f;
    f.db.Add("Ann", "Annie", "A");
    f.db.Add("Bob", "Bobby", "B");
    auto& form = f.Create();
    form.SetGame(game);
    f.Tick(0);
    f.Tick(1);
    form.ActDefaultExecute();
    QCOMPARE(f.dialogs.messages.contains(f.Text("StrNurEinSpielerErla")), refused);
    if (refused)
        QVERIFY(!form.NewGame());
}

void TestStartForm::matchModeAvailability_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("ticked");
    QTest::addColumn<bool>("available");
    QTest::newRow("301 straight, two") << 1 << 2 << true;
    QTest::newRow("501 double out, two") << 4 << 2 << true;
    QTest::newRow("501 double out, one") << 4 << 1 << false;
    QTest::newRow("501 double out, three") << 4 << 3 << false;
    QTest::newRow("cricket, two") << 5 << 2 << false;
    QTest::newRow("501 vs computer, one") << 12 << 1 << true;
    QTest::newRow("501 vs computer, two") << 12 << 2 << false;
    QTest::newRow("solo training, one") << 13 << 1 << true;
    QTest::newRow("top game, one") << 15 << 1 << true;
    QTest::newRow("cricket training, one") << 16 << 1 << false;
    QTest::newRow("elimination, two") << 30 << 2 << false;
}

void TestStartForm::matchModeAvailability()
{
    QFETCH(int, game);
    QFETCH(int, ticked);
    QFETCH(bool, available);
    ShellFixture f;
    // Three players exist so that up to three rows can be ticked.
    for (int i = 0; i < 3; ++i)
        f.db.Add("P" + std::to_string(i), "N" + std::to_string(i), "L");
    auto& form = f.Create();
    form.SetGame(game);
    auto* box = form.findChild<QCheckBox*>(QStringLiteral("chkMatchmode"));
    for (int i = 0; i < ticked; ++i)
        f.Tick(i);
    QCOMPARE(box->isEnabled(), available);
    // Availability only enables or disables the box and never ticks it.
    QVERIFY(!box->isChecked());
}

void TestStartForm::matchModeDetailsFollowTheBox()
{
    ShellFixture f;
    f.db.Add("Ann", "Annie", "A");
    auto& form = f.Create();
    form.SetGame(12);
    f.Tick(0);
    auto* box = form.findChild<QCheckBox*>(QStringLiteral("chkMatchmode"));
    auto* legs = form.findChild<QSpinBox*>(QStringLiteral("edtLegs"));
    auto* clear = form.findChild<QCheckBox*>(QStringLiteral("chktwoclearlegs"));
    // The legs box follows the match box and stays disabled while match mode is off.
    QVERIFY(box->isEnabled() && !legs->isEnabled());
    QTest::mouseClick(box, Qt::LeftButton);
    QVERIFY(box->isChecked() && legs->isEnabled() && clear->isEnabled());
    clear->setChecked(true);
    // Typed digits count as much as the arrows.
    legs->setFocus();
    legs->selectAll();
    QTest::keyClicks(legs, QStringLiteral("4"));
    // Tab moves focus away, which commits the typed digit to the value.
    QTest::keyClick(legs, Qt::Key_Tab);
    QCOMPARE(legs->value(), 4);
    // Ticking a second player while "501 gegen Computer" is selected ends match mode.
    f.db.Add("Bob", "Bobby", "B");
    form.FillPlayerOverview(true, false);
    f.Tick(0);
    f.Tick(1);
    // Losing availability clears all of it at once: the box is disabled and unticked, the legs box
    // disabled, and "two clear legs" unticked.
    QVERIFY(!box->isEnabled() && !box->isChecked() && !legs->isEnabled() && !clear->isChecked());
}

void TestStartForm::specialTrainingsTickAimEntry()
{
    ShellFixture f;
    auto& form = f.Create();
    auto* aim = form.findChild<QCheckBox*>(QStringLiteral("chkKeepAimstats"));
    // The special trainings panel ticks aim statistics and the games panel unticks them. With
    // "noautomatic" set, the special panel leaves the box unticked.
    form.btnSpezielleTrainingsClick();
    QVERIFY(aim->isChecked());
    form.btnSpieleClick();
    QVERIFY(!aim->isChecked());

    ShellFixture g;
    WriteOptions(g.folder, { { "noautomatic", "1" } });
    auto& second = g.Create();
    second.btnSpezielleTrainingsClick();
    QVERIFY(!second.findChild<QCheckBox*>(QStringLiteral("chkKeepAimstats"))->isChecked());
}

void TestStartForm::screenChoiceByFamilyAndPlayers_data()
{
    QTest::addColumn<int>("game");
    QTest::addColumn<int>("players");
    QTest::addColumn<int>("screen");
    // Whether the multi-player or the matchplay screen opens depends on the game and the number of
    // players. For example, game 4 uses the multi screen with one player and matchplay with two,
    // while game 12 uses matchplay with one.
    QTest::newRow("501 double out, one") << 4 << 1 << int(GameScreenKind::Multi);
    QTest::newRow("501 double out, two") << 4 << 2 << int(GameScreenKind::Matchplay);
    QTest::newRow("301 straight, three") << 1 << 3 << int(GameScreenKind::Multi);
    QTest::newRow("501 vs computer, one") << 12 << 1 << int(GameScreenKind::Matchplay);
    QTest::newRow("solo training, one") << 13 << 1 << int(GameScreenKind::Multi);
    QTest::newRow("Las Vegas, two") << 34 << 2 << int(GameScreenKind::Matchplay);
}

void TestStartForm::screenChoiceByFamilyAndPlayers()
{
    QFETCH(int, game);
    QFETCH(int, players);
    QFETCH(int, screen);
    ShellFixture f;
    for (int i = 0; i < 3; ++i) {
        auto& p = f.db.Add("P" + std::to_string(i), "N" + std::to_string(i), "L");
        p.average = 60;
    }
    auto& form = f.Create();
    form.SetGame(game);
    for (int i = 0; i < players; ++i)
        f.Tick(i);
    form.ActDefaultExecute();
    QCOMPARE(f.dialogs.messages, QStringList {});
    QCOMPARE(f.screens.shown.size(), std::size_t(1));
    QCOMPARE(int(f.screens.shown.front()), screen);
    QVERIFY(!f.screens.lastGameTyp.empty());
}

void TestStartForm::handOverOfTheOptions()
{
    ShellFixture f;
    WriteOptions(f.folder, { { "sekforpoints", "4" }, { "marksize", "9" }, { "NoFullScreen", "1" }, { "Board", "2" } });
    f.db.Add("Ann", "Annie", "A");
    f.db.Add("Bob", "Bobby", "B");
    auto& form = f.Create();
    form.SetGame(4);
    form.findChild<QCheckBox*>(QStringLiteral("chk501din"))->setChecked(true);
    form.findChild<QCheckBox*>(QStringLiteral("chkquick"))->setChecked(false);
    f.Tick(1);
    f.Tick(0);
    auto* match = form.findChild<QCheckBox*>(QStringLiteral("chkMatchmode"));
    QTest::mouseClick(match, Qt::LeftButton);
    form.findChild<QSpinBox*>(QStringLiteral("edtLegs"))->setValue(3);
    form.ActDefaultExecute();
    const auto& s = f.screens.lastSettings;
    QCOMPARE(s.FAppdataPath, f.folder);
    QCOMPARE(s.FSecPoints, 4);
    QCOMPARE(s.fmarksize, 9);
    QCOMPARE(s.FBoard, 2);
    QVERIFY(s.FNoFullScreen);
    QVERIFY(!s.FQuickCheckin);
    QVERIFY(s.FMatchPlay);
    QCOMPARE(s.FMaxLegs, 3);
    // Ticking "chk501din" reaches the screen as double-in 1.
    QCOMPARE(f.screens.lastDoubleIn, 1);
    // As listed: the ticked rows from top to bottom.
    const auto* list = form.PlayerList();
    QCOMPARE(
        f.screens.lastPlayers, (std::vector<std::string> { list->Row(0)->Player().ID(), list->Row(1)->Player().ID() }));
}

void TestStartForm::screenNotAvailableIsSaid()
{
    ShellFixture f;
    f.db.Add("Ann", "Annie", "A");
    // The fake screen factory reports that no screen exists for the game, which must produce the
    // message and leave no game started.
    f.screens.available = false;
    auto& form = f.Create();
    f.Tick(0);
    form.ActDefaultExecute();
    QCOMPARE(f.dialogs.messages, QStringList { f.Text("StrSpielfensterFehlt") });
    QVERIFY(!f.dialogs.messages.front().isEmpty());
    QVERIFY(!form.NewGame());
}

// "Training" without a training made, or with one that has nothing to throw
// at, never opens a game screen: the start screen says why and stays usable.
void TestStartForm::ownTrainingThatCannotStartSaysWhy()
{
    ShellFixture f;
    f.db.Add("Ann", "Annie", "A");
    auto& form = f.Create();
    form.SetGame(28);
    f.Tick(0);
    // The one answer, No, turns down the question that comes with "StrKeinTraining", so no dialog
    // opens. On the second call the answer list is used up and the answer is Yes, which opens the
    // editor.
    f.dialogs.answers = { mrNo };
    form.ActDefaultExecute();
    QCOMPARE(f.dialogs.messages, QStringList { f.Text("StrKeinTraining") });
    QVERIFY(f.dialogs.dialogsShown.isEmpty());
    // Yes opens the training editor.
    form.ActDefaultExecute();
    QCOMPARE(f.dialogs.dialogsShown, QStringList { QStringLiteral("frmini") });
    QVERIFY(f.screens.shown.empty());
    QVERIFY(!form.NewGame());

    IniFile presets;
    // A training whose definition is empty has nothing to throw at. The message starts with
    // "StrSpielNichtStartbar" and names the training in quotes.
    presets.WriteString("Empty", "def", "''");
    presets.Save((f.folder + QStringLiteral("SETTINGS.ini")).toStdString());
    form.FillPreset();
    f.dialogs.messages.clear();
    form.ActDefaultExecute();
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.messages.front().startsWith(f.Text("StrSpielNichtStartbar")));
    QVERIFY(f.dialogs.messages.front().contains(QStringLiteral("\"Empty\"")));
    QVERIFY(f.screens.shown.empty());
    QVERIFY(!form.NewGame());
}

void TestStartForm::computerTrainingsNeedAReferenceAverage()
{
    struct Case {
        int game;
        double average501;
        bool calibrates;
        const char* message;
    };
    // Games 14 and 15 without a 501 average give one message even when calibration would succeed,
    // and game 14 with an average but failed calibration gives another. Game 12 with neither gives
    // a third. Only the last case starts: the 55.4 average arrives as 55.0 with "avgexakt" set,
    // and "computer" is added as the last player.
    const Case cases[] = {
        { 14, 0.0, true, "StrLeiderLiegenKeine" },
        { 15, 0.0, true, "StrLeiderLiegenKeine" },
        { 14, 55.4, false, "StrKeineSpieldatenGef2" },
        { 12, 0.0, false, "StrKeineSpieldatenGef" },
        { 14, 55.4, true, nullptr },
    };
    for (const auto& c : cases) {
        // Each case gets its own fixture, so the messages and screens of one case do not leak into
        // the next.
        ShellFixture f;
        auto& p = f.db.Add("Ann", "Annie", "A");
        // Game type 4 is the "501 double out" game of the data rows above, whose average serves as
        // the reference.
        p.averageByType[CatalogueGameType(4)] = c.average501;
        f.computers.succeed = c.calibrates;
        auto& form = f.Create();
        form.SetGame(c.game);
        f.Tick(0);
        form.ActDefaultExecute();
        if (c.message) {
            QCOMPARE(f.dialogs.messages, QStringList { f.Text(c.message) });
            QVERIFY(f.screens.shown.empty());
        } else {
            QCOMPARE(f.dialogs.messages, QStringList {});
            QCOMPARE(f.computers.requests.back().dvsAVG, 55.0);
            QVERIFY(f.computers.requests.back().avgexakt);
            QCOMPARE(f.screens.lastPlayers.back(), std::string("computer"));
            QCOMPARE(int(f.screens.shown.back()), int(GameScreenKind::Matchplay));
        }
    }
}

void TestStartForm::randomOrderAndBullOff()
{
    ShellFixture f;
    for (int i = 0; i < 3; ++i)
        f.db.Add("P" + std::to_string(i), "N" + std::to_string(i), "L");
    auto& form = f.Create();
    form.SetGame(1);
    f.Tick(0);
    f.Tick(1);
    f.Tick(2);
    // Start indexes 0.37, 0.74, 0.11: the third player starts.
    form.ActRandomExecute();
    QVERIFY(form.StartRandom());
    const auto* list = form.PlayerList();
    // Players are ordered by ascending start index: row 2 (0.11), then row 0 (0.37), then row 1
    // (0.74).
    QCOMPARE(f.screens.lastPlayers,
        (std::vector<std::string> {
            list->Row(2)->Player().ID(), list->Row(0)->Player().ID(), list->Row(1)->Player().ID() }));
    // A bull-off result of 2 shows only the bull-off screen and starts no game; result 1 then
    // opens the game as a second screen.
    f.screens.bullOffResult = 2;
    form.Action3Execute();
    QVERIFY(form.StartBull());
    QCOMPARE(f.screens.shown.size(), std::size_t(1));
    QVERIFY(!form.NewGame());
    // Decided: the game follows, the start screen still behind it (the game
    // screen minimises it once drawn, so no empty desktop shows in between).
    f.screens.bullOffResult = 1;
    form.Action3Execute();
    QCOMPARE(f.screens.shown.size(), std::size_t(2));
    QCOMPARE(f.screens.parentMinimised, (std::vector<bool> { false, false }));
}

void TestStartForm::noResultReleasesGame()
{
    ShellFixture f;
    f.db.Add("Ann", "Annie", "A");
    auto& form = f.Create();
    f.Tick(0);
    // A screen result of 7 leaves no game started, while 6 sets NewGame.
    f.screens.result = 7;
    form.ActDefaultExecute();
    QVERIFY(!form.NewGame());
    f.screens.result = 6;
    form.ActDefaultExecute();
    QVERIFY(form.NewGame());
}

void TestStartForm::informationIconsShowHintWindow()
{
    ShellFixture f;
    auto& form = f.Create();
    form.show();
    auto* icon = form.findChild<QLabel*>(QStringLiteral("imgquickcheck"));
    // The same point is given as the local, window and screen position; only entering the icon
    // matters.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(icon, &enter);
    QVERIFY(form.HintWindow()->isVisible());
    QCOMPARE(form.HintWindow()->text(), f.Text("StartForm.imgquickcheck.Hint"));
    QVERIFY(!form.HintWindow()->text().isEmpty());
    // In the program's own font, beside the icon, wholly on the screen.
    QCOMPARE(form.HintWindow()->font(), form.font());
    QVERIFY(icon->screen()->availableGeometry().contains(form.HintWindow()->geometry()));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(icon, &leave);
    QVERIFY(!form.HintWindow()->isVisible());
}

void TestStartForm::presetsAndGuide()
{
    ShellFixture f;
    IniFile presets;
    presets.WriteString("Doubles first", "def", "'D20=3,D16=3'");
    // A section with only "rounds" still counts, which makes two entries, and the first one
    // written is the one selected.
    presets.WriteString("Bull & 20", "rounds", "2");
    presets.Save((f.folder + QStringLiteral("SETTINGS.ini")).toStdString());
    auto& form = f.Create();
    auto* combo = form.findChild<QComboBox*>(QStringLiteral("cmbPreset"));
    QCOMPARE(combo->count(), 2);
    QCOMPARE(combo->itemText(0), QStringLiteral("Doubles first"));
    QCOMPARE(combo->currentIndex(), 0);

    // The guide: the language's file, else the English one, else a message.
    QFile::remove(f.folder + QStringLiteral("ReadmeGerman.pdf"));
    QFile::remove(f.folder + QStringLiteral("ReadmeEnglish.pdf"));
    form.ShowInfoForm();
    QVERIFY(f.dialogs.opened.isEmpty());
    QCOMPARE(f.dialogs.messages.size(), 1);
    QFile english(f.folder + QStringLiteral("ReadmeEnglish.pdf"));
    QVERIFY(english.open(QIODevice::WriteOnly));
    english.close();
    form.ShowInfoForm();
    QCOMPARE(f.dialogs.opened.size(), 1);
    QVERIFY(f.dialogs.opened.back().endsWith(QStringLiteral("/ReadmeEnglish.pdf")));
    QFile german(f.folder + QStringLiteral("ReadmeGerman.pdf"));
    QVERIFY(german.open(QIODevice::WriteOnly));
    german.close();
    form.ShowInfoForm();
    QVERIFY(f.dialogs.opened.back().endsWith(QStringLiteral("/ReadmeGerman.pdf")));
}

QTEST_MAIN(TestStartForm)
#include "test_startform.moc"
