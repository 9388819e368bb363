// Every screen of the shell, translated in every shipped language, shows no
// empty caption; the fixed keys the shell asks for are in every language.
#include "fakes.h"
#include "shellfixture.h"

#include "rules/basegameclass.h"
#include "rules/gamecatalogue.h"
#include "screens/gameformfactory.h"
#include "screens/screenfakes.h"
#include "screens/tgameformbase.h"
#include "shell/tfrmeinstellungen.h"
#include "shell/tfrmnewplayer.h"
#include "shell/tsprachauswahlform.h"
#include "shell/updatechecker.h"
#include "stats/tfrmstats.h"
#include "stats/tfrmsummary.h"
#include "statistics/statsfixture.h"
#include "support/commatext.h"
#include "support/translate.h"
#include "widgets/translateressources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QMessageBox>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <QSet>
#include <QTreeWidget>

#include <map>

using namespace ochebox;
using namespace ochebox::test;

namespace {

// The language list comes from the shipped Translation.ini in the source data folder, so a new
// section there adds a row to every data-driven test below; the German argument only picks the
// language of this lookup object.
std::vector<std::string> ShippedLanguages()
{
    return Translate("German", OCHEBOX_SOURCE_DATA_DIR).Languages();
}

// The captions (and the hints of the information icons) left empty.
QStringList EmptyTexts(QWidget* screen)
{
    QStringList empty;
    // Each report is a translation key rather than a text, so a failure names exactly what to add
    // to the translation file.
    for (const auto& target : TranslationTargets(screen, true)) {
        // Built once on the first call; a hint only has to be filled on these information icons,
        // and any other empty hint passes.
        static const QStringList icons
            = { "imgZiel", "imgquickcheck", "imgInfoRoundDBull", "imginfotamrin", "imgInfoNumbers", "ImgTraining" };
        const bool mustShow = target.kind != TranslationKind::Hint || icons.contains(target.object->objectName());
        if (mustShow && TargetText(target).isEmpty())
            empty << target.key;
    }
    return empty;
}

// Words that show a German text where English is wanted.
QStringList GermanIn(const QStringList& texts)
{
    // Any umlaut or ß matches anywhere, while the words need word boundaries, so "die" inside
    // "diet" does not count; "eine?" covers both "ein" and "eine". The match is case-sensitive, so
    // "Alle" is caught but "alle" is not. For example, "Spiel läuft" matches twice, once on "ä"
    // and once on "Spiel".
    static const QRegularExpression german(QStringLiteral(
        "[äöüÄÖÜß]|\\b(gegen|Spiel|Spiele|Spieler|Schnitt|Runde|Runden|eigenen|eigenes|bestes|vorgegebene|Werte|"
        "Trainingsspiel|Trainingspiel|nicht|bitte|wirklich|und|mit|der|die|das|eine?|Doppel|Einstellungen|Wechsel|"
        "Unentschieden|Erneut|Ansicht|Suche|Aussehen|Statistik|Kurzanleitung|Gewonnen|Treffer|Würfe|Modus|Alle|Auswertung)\\b"));
    // Whole texts are collected rather than the matched word, so the failure output shows each
    // offending caption in full.
    QStringList found;
    for (const QString& text : texts)
        if (german.match(text).hasMatch())
            found << text;
    return found;
}

// The texts of the English section that German does not share (whole texts
// and the entries of comma lists), without the "&" of shortcuts: shown in
// German mode they are English where a German text exists.
QStringList EnglishOnlyTexts()
{
    // The file is parsed by hand instead of through Translate so that every section can be
    // compared; if it cannot be opened the list is empty and EnglishIn finds nothing.
    QFile file(QStringLiteral(OCHEBOX_SOURCE_DATA_DIR) + QStringLiteral("Translation.ini"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::map<QString, QSet<QString>> sections;
    QString section;
    for (const QString& raw : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const QString line = raw.trimmed();
        // A header such as "[English]" loses its first and last characters to give "English";
        // lines before any header land in a section with an empty name.
        if (line.startsWith(u'[')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        // Only the part after the first "=" is kept; lines without one are skipped.
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        // Both the whole value and each comma-list entry are stored, so a value "A,B" adds "A,B",
        // "A" and "B", each without its "&".
        QString text = line.mid(eq + 1);
        text.remove(u'&');
        sections[section] << text;
        for (const auto& entry : SplitCommaText(text.toStdString()))
            sections[section] << QString::fromStdString(entry);
    }
    QStringList only;
    // A text must have at least four characters and three lowercase letters in a row, so entries
    // like "OK" or "PPD" are ignored. It must also not appear in the German section, so a word
    // shared by both languages is never reported.
    for (const QString& text : sections[QStringLiteral("English")])
        if (text.size() >= 4 && text.contains(QRegularExpression(QStringLiteral("[a-z]{3}")))
            && !sections[QStringLiteral("German")].contains(text))
            only << text;
    return only;
}

QStringList EnglishIn(const QStringList& texts)
{
    // The list is read once per process and shared by every row that calls EnglishIn.
    static const QStringList english = EnglishOnlyTexts();
    QStringList found;
    // The text is taken by value so that stripping "&" does not touch the caller's list; the
    // comparison is on whole texts only.
    for (QString text : texts) {
        text.remove(u'&');
        if (english.contains(text))
            found << text;
    }
    return found;
}

// Every text a window shows: its title, captions, list headers, menu entries
// and tool tips.
QStringList ShownTexts(QWidget* window)
{
    QStringList texts { window->windowTitle() };
    // findChildren searches every descendant, not just direct children, so nested panels and group
    // boxes are covered too.
    for (QWidget* w : window->findChildren<QWidget*>()) {
        texts << w->toolTip();
        // The label, button and tree branches exclude one another, while combo items, actions and
        // tool-button menus are checked for every widget.
        if (auto* label = qobject_cast<QLabel*>(w))
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            texts << button->text();
        else if (auto* tree = qobject_cast<QTreeWidget*>(w))
            for (int c = 0; c < tree->columnCount(); ++c)
                texts << tree->headerItem()->text(c) << tree->headerItem()->toolTip(c);
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        for (QAction* action : w->actions())
            texts << action->text();
        // A tool button's drop-down entries are read from its menu directly, in addition to the
        // widget's own actions.
        if (auto* button = qobject_cast<QToolButton*>(w); button && button->menu())
            for (QAction* action : button->menu()->actions())
                texts << action->text();
    }
    // Unset tool tips and blank captions are dropped, since an empty string compares equal to
    // QString(); they would otherwise add empty entries to the list.
    texts.removeAll(QString());
    return texts;
}

// The game of each catalogue number, set up as the start screen does.
std::unique_ptr<BaseGameClass> CatalogueGame(int number, const QString& folder)
{
    // The fixed preset and a random source that always returns 1 make the setup of each game
    // repeatable.
    CatalogueSettings settings;
    settings.iniPath = folder.toStdString();
    settings.preset = "Hand made";
    settings.random = [](int) { return 1; };
    // A number the catalogue cannot build, or whose InitGame throws, comes back as nullptr;
    // callers skip those numbers or check for null.
    auto game = CreateCatalogueGame(number, settings);
    if (game) {
        try {
            game->InitGame();
        } catch (const std::exception&) {
            return nullptr;
        }
    }
    return game;
}

} // namespace

// Each "_data" slot feeds rows to the slot of the same name; the rows are the shipped languages or
// a fixed pair.
class TestTranslation : public QObject {
    Q_OBJECT
private slots:
    void shippedLanguages();
    void everyScreenInEveryLanguage_data();
    void everyScreenInEveryLanguage();
    void fixedKeysInEveryLanguage();
    void missingKeyTakesTheShippedText();
    void languageDialogStoresChoice();
    void languageDialogOffersTheSystemLanguage();
    void englishScreensShowNoGerman();
    void gameCaptionsInEveryLanguage_data();
    void gameCaptionsInEveryLanguage();
    void otherScreensInTheirLanguage_data();
    void otherScreensInTheirLanguage();
};

void TestTranslation::shippedLanguages()
{
    const auto languages = ShippedLanguages();
    // The order matters: adding or reordering a language section changes this expectation.
    QCOMPARE(languages, (std::vector<std::string> { "German", "English" }));
    // A key given twice in a language shows only its first text: the second,
    // usually the newer one, would be lost without a word.
    QFile file(QStringLiteral(OCHEBOX_SOURCE_DATA_DIR "Translation.ini"));
    // Text mode normalises line endings before the split on "\n".
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QString section;
    QSet<QString> keys;
    QStringList twice;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        // Keys are cleared at each section header, so the same key in two languages is allowed;
        // only a repeat within one section counts.
        if (line.startsWith(QLatin1Char('['))) {
            section = line.trimmed();
            keys.clear();
        } else if (line.contains(QLatin1Char('=')) && !line.startsWith(QLatin1Char(';'))) {
            const QString key = line.section(QLatin1Char('='), 0, 0).trimmed();
            if (keys.contains(key))
                twice << section + QLatin1Char(' ') + key;
            keys.insert(key);
        }
    }
    // Comparing with an empty list makes the failure print the duplicates.
    QCOMPARE(twice, QStringList {});
}

void TestTranslation::everyScreenInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    for (const auto& language : ShippedLanguages())
        QTest::newRow(language.c_str()) << QString::fromStdString(language);
}

void TestTranslation::everyScreenInEveryLanguage()
{
    QFETCH(QString, language);
    ShellFixture f;
    // The language is written to the options before the form is created, so the form loads it at
    // start-up.
    WriteOptions(f.folder, { { "language", language.toStdString() } });
    auto& form = f.Create();
    // This checks that the requested language was actually loaded rather than some other one.
    QCOMPARE(form.Translation()->Language(), language.toStdString());
    QCOMPARE(EmptyTexts(&form), QStringList {});
    // The catalogue entries come from the translation too.
    for (auto* radio : form.findChildren<QRadioButton*>())
        QVERIFY2(!radio->text().isEmpty(), qPrintable(radio->parent()->objectName()));
    for (int i = 0; i < form.PlayerList()->columnCount(); ++i)
        QVERIFY(!form.PlayerList()->headerItem()->text(i).isEmpty());

    // The new-player dialog shares the form's translation, so it is checked in the same language.
    TfrmNewPlayer dialog(f.folder + QStringLiteral("pictures/"), form.Translation(), f.dialogs);
    QCOMPARE(EmptyTexts(&dialog), QStringList {});
    QVERIFY(!dialog.windowTitle().isEmpty());
}

void TestTranslation::fixedKeysInEveryLanguage()
{
    // These keys are fetched by the shell's code rather than bound to a widget, so EmptyTexts
    // would never see them.
    QStringList keys = { "StrMigration", "StrHinweis", "StrBitteErstEinenSpi", "StrNurEinSpielerErla",
        "StrLeiderLiegenKeine", "StrKeineSpieldatenGef", "StrKeineSpieldatenGef2", "StrMatchmodeAktuellNu",
        "strSpieler", "Spiele", "Gewonnen", "Punkte", "Punkteavg", "High Score", "PPD", "Best Checkout", "Doppelrate",
        "BestGame", "MPR", "Doppelquoteavg.", "Highscore", "Wurfe", "Treffer", "StrLeiderNichtGenügen",
        "StrAlleFelderMüssenA", "StrSollDerAusgewählte", "StrBestaetigung", "StrBitteErstAnzeigena", "StrPlayer",
        "strJa", "strNein", "strOK", "strAbbrechen", "strBittetreffenSieeineAuswahl", "strWarnung", "strFehler",
        "strHinweis", "strOchelot", "StrWait", "StrStrategie", "StrSpielfensterFehlt", "StrFensterFehlt",
        "StrUngespeicherteSpiele", "StrUngespeicherteSpieleFehler", "StrUngespeicherteSpieleAbgelegt", "StrUndWeitere" };
    // One key per update-checker message, numbered from zero: a MessageCount of 3 adds FMsgStrs0,
    // FMsgStrs1 and FMsgStrs2.
    for (int i = 0; i < UpdateChecker::MessageCount; ++i)
        keys << QStringLiteral("FMsgStrs%1").arg(i);
    for (const auto& language : ShippedLanguages()) {
        // Each language is read straight from the shipped file, so a gap there fails here
        // regardless of any data folder.
        Translate tr(language, OCHEBOX_SOURCE_DATA_DIR);
        for (const QString& key : keys)
            QVERIFY2(!tr.GetTranslation(key.toStdString()).empty(),
                qPrintable(QString::fromStdString(language) + ": " + key));
    }
}

void TestTranslation::missingKeyTakesTheShippedText()
{
    // A data folder's file from an earlier version (or edited by the player)
    // lacks keys: those texts come from the shipped file, its own stay. (A file
    // or language that cannot be used at all falls back to the shipped texts
    // with a message: test_robustness.)
    ShellFixture f;
    // The reduced German file is written into the data folder before Create, so the form loads it
    // instead of a full copy.
    QFile file(f.folder + QStringLiteral("Translation.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[German]\nstrOK=OK\nStartForm.btnStart=Los!\n");
    file.close();
    auto& form = f.Create();
    // A key the data folder's file does provide keeps that file's text.
    QCOMPARE(form.findChild<QToolButton*>(QStringLiteral("btnStart"))->text(), QStringLiteral("Los!"));
    QCOMPARE(form.findChild<QToolButton*>(QStringLiteral("btnEinstellungen"))->text(), f.Text("StartForm.btnEinstellungen"));
    // This guards the comparison above, which would pass trivially if both texts were empty.
    QVERIFY(!f.Text("StartForm.btnEinstellungen").isEmpty());
    QCOMPARE(EmptyTexts(&form), QStringList {});
    // A key neither file has stays blank.
    QVERIFY(f.Text("NoSuchKeyAnywhere").isEmpty());
}

void TestTranslation::languageDialogStoresChoice()
{
    // The fresh folder has no stored language, so the dialog starts from the system language.
    const QString folder = FreshDataFolder();
    OptionsFile options;
    options.Open(folder);
    std::unique_ptr<Translate> translation;
    // The dialog fills the caller's unique_ptr, which is why the translation is checked after the
    // dialog's calls.
    TSprachauswahlform dialog(folder, options, translation);
    dialog.FillLanguages();
    QCOMPARE(dialog.SelectedLanguage(), TSprachauswahlform::SystemLanguage());
    // Filling the list alone already creates a translation, before any button is pressed.
    QVERIFY(translation);
    // The choice is made through the widgets and confirmed with OK, as a user would do it.
    dialog.findChild<QComboBox*>(QStringLiteral("cmbLanguage"))->setCurrentText(QStringLiteral("English"));
    dialog.findChild<QCheckBox*>(QStringLiteral("chkDoNotShow"))->setChecked(true);
    dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(translation->Language(), std::string("English"));
    // Reading options.ini back shows that both the language and the "do not show" flag were saved
    // under "settings".
    IniFile ini;
    ini.Load((folder + QStringLiteral("options.ini")).toStdString());
    QCOMPARE(ini.ReadString("settings", "language"), std::string("English"));
    QVERIFY(ini.ReadBool("settings", "DoNotShowLanguageSelection", false));
}

void TestTranslation::languageDialogOffersTheSystemLanguage()
{
    // No language stored yet: the system's is offered (German or else English).
    const QString folder = FreshDataFolder();
    OptionsFile options;
    options.Open(folder);
    std::unique_ptr<Translate> translation;
    // French has no shipped section and so falls back to English, while German and English map to
    // themselves.
    for (const auto& [system, offered] : { std::pair { QLocale::German, "German" }, { QLocale::French, "English" },
             { QLocale::English, "English" } }) {
        QLocale::setDefault(QLocale(system));
        // Each round starts without a translation, so every dialog builds its own.
        translation.reset();
        TSprachauswahlform dialog(folder, options, translation);
        dialog.FillLanguages();
        QCOMPARE(dialog.SelectedLanguage(), QString::fromLatin1(offered));
    }
    // The default locale is process-wide, so it is put back for the tests that follow.
    QLocale::setDefault(QLocale::c());
}

void TestTranslation::englishScreensShowNoGerman()
{
    ShellFixture f;
    WriteOptions(f.folder, { { "language", "English" } });
    f.db.Add("Ann", "Ann", "Smith");
    auto& form = f.Create();
    QStringList texts = ShownTexts(&form);
    // Round 0 keeps the start screen's initial game list, and rounds 1 and 2 switch to the other
    // two lists first. Each round selects every game number from 1 to 34, so the captions of all
    // three lists are collected.
    for (int selection : { 0, 1, 2 }) {
        if (selection == 1)
            form.btnTrainingspieleClick();
        else if (selection == 2)
            form.btnSpezielleTrainingsClick();
        for (int game = 1; game <= 34; ++game) {
            form.SetGame(game);
            texts << ShownTexts(&form);
        }
    }
    QCOMPARE(GermanIn(texts), QStringList {});
    QVERIFY(form.findChild<QDateTimeEdit*>(QStringLiteral("dtpStart"))->displayFormat().contains(u'/'));

    // The messages the start screen builds: the delete question names the player.
    form.PlayerList()->setCurrentItem(form.PlayerList()->Row(0));
    f.dialogs.answers.push_back(QMessageBox::No);
    form.DeletePlayer();
    QVERIFY(!f.dialogs.messages.isEmpty());
    // The question must build the full name from first and last name, so "Ann" alone would fail.
    QVERIFY(f.dialogs.messages.last().contains(QStringLiteral("Ann Smith")));
    QCOMPARE(GermanIn(f.dialogs.messages), QStringList {});

    TfrmNewPlayer dialog(f.folder + QStringLiteral("pictures/"), form.Translation(), f.dialogs);
    QCOMPARE(GermanIn(ShownTexts(&dialog)), QStringList {});
}

void TestTranslation::gameCaptionsInEveryLanguage_data()
{
    QTest::addColumn<QString>("language");
    for (const auto& language : ShippedLanguages())
        QTest::newRow(language.c_str()) << QString::fromStdString(language);
}

void TestTranslation::gameCaptionsInEveryLanguage()
{
    // Every game's caption and the title of its screen come in the chosen language.
    QFETCH(QString, language);
    const QString folder = FreshDataFolder();
    Translate tr(language.toStdString(), folder.toStdString());
    ScreenWorld world(QStringLiteral("captions"), language);
    QStringList titles;
    // Numbers the catalogue cannot set up are skipped; for every other number a caption key must
    // exist in the chosen language.
    for (int number = 1; number <= 34; ++number) {
        auto game = CatalogueGame(number, folder);
        if (!game)
            continue;
        const std::string key = "GameCaption." + game->CaptionName();
        QVERIFY2(!tr.GetTranslation(key).empty(), qPrintable(language + ": " + QString::fromStdString(key)));
        // Only English titles are gathered, because only they are checked for German words.
        if (language == QLatin1String("English"))
            titles << QString::fromStdString(tr.GetTranslation(key));
    }
    // A double-in game's screen title, as the window shows it.
    auto vegas = CatalogueGame(34, folder);
    // The game needs players and a started game before a screen can be built for it.
    vegas->PlayerList().Add(Person("ID-1", "Ann"));
    vegas->PlayerList().Add(Person("ID-2", "Bob"));
    vegas->StartNewGame();
    auto screen = CreateGameScreen(GameFamily::Countdown, *vegas, world.Settings(), world.Services(), nullptr);
    QVERIFY(screen);
    QVERIFY(ShowScreen(*screen, QSize(1024, 700)));
    titles << screen->windowTitle();
    // The German case checks the title's start only, since the title goes on to name the game and
    // its state.
    if (language == QLatin1String("English"))
        QCOMPARE(GermanIn(titles), QStringList {});
    else
        QVERIFY2(screen->windowTitle().startsWith(QStringLiteral("Spiel läuft")), qPrintable(screen->windowTitle()));
}

void TestTranslation::otherScreensInTheirLanguage_data()
{
    QTest::addColumn<QString>("language");
    // The rows are fixed rather than taken from the shipped languages, because the German check
    // compares against the English section and the English check against German words.
    QTest::newRow("English") << QStringLiteral("English");
    QTest::newRow("German") << QStringLiteral("German");
}

// The settings screen, the statistics screen, a played game's timed messages,
// questions and summary: English shows no German, German no English text of
// the English section.
void TestTranslation::otherScreensInTheirLanguage()
{
    QFETCH(QString, language);
    QStringList texts;

    ShellFixture f;
    WriteOptions(f.folder, { { "language", language.toStdString() } });
    OptionsFile options;
    QVERIFY(options.Open(f.folder));
    // The translation is read from the shipped file, so the settings screen and the statistics
    // screens show shipped texts.
    const Translate tr(language.toStdString(), OCHEBOX_SOURCE_DATA_DIR);
    TfrmEinstellungen settings(f.folder, language, options, &tr, f.dialogs);
    texts << ShownTexts(&settings);

    StatsData data(QStringLiteral("translation"));
    // One game for the player recorded as "Änne", with nine turns, is enough for the statistics
    // screen to show data.
    data.AddGame(data.ann, "const501dout", At(4, 10, 20), StatsData::Game501());
    TfrmStats stats(data.folder, *data.db, f.dialogs, &tr, QStringLiteral("bulladv"));
    // Today and the start date are fixed so that the shown range does not depend on the clock; the
    // start date lies before the game's day.
    stats.SetToday([] { return QDate(2026, 5, 2); });
    stats.SetStartDate(QDate(2026, 4, 1));
    QVERIFY(stats.SelectPlayerByNickname(QStringLiteral("Änne")));
    QVERIFY(ShowScreen(stats, QSize(1280, 800)));
    // Both aim views are refreshed under the same statistics type, and each adds its texts and
    // title.
    for (const bool aim : { false, true }) {
        stats.SetAimAndHitKind(aim);
        stats.SetStatsType(4);
        stats.RefreshStats();
        texts << ShownTexts(&stats) << stats.Title();
    }
    stats.SetProgressKind();
    stats.RefreshStats();
    texts << ShownTexts(&stats);

    // 301 double out, Ann busts once and wins in her third turn; every message on.
    ScreenWorld world(QStringLiteral("translation"), language);
    auto game = CatalogueGame(3, world.dataDir);
    QVERIFY(game);
    game->PlayerList().Add(Person("ID-1", "Ann"));
    game->PlayerList().Add(Person("ID-2", "Bob"));
    game->StartNewGame();
    GameformOptions screenSettings = world.Settings();
    // Every optional message and the summary are switched on, so that all of them get a chance to
    // appear.
    screenSettings.FShowPoints = screenSettings.FShowPlayer = screenSettings.FShowSummary = true;
    screenSettings.FQuickCheckin = true;
    auto screen = CreateGameScreen(GameFamily::Countdown, *game, screenSettings, world.Services(), nullptr);
    QVERIFY(screen);
    QVERIFY(ShowScreen(*screen, QSize(1024, 700)));
    texts << ShownTexts(screen.get());
    // Ann's first turn of three T20 leaves 121 from 301. Her third turn, T20 T11 D14, makes 60 +
    // 33 + 28 = 121 and ends on a double, which wins the game.
    for (const QStringList& turn : { QStringList { "T20", "T20", "T20" }, { "SS1", "SS1", "SS1" },
             { "T20", "SS1", "T20" }, { "SS1", "SS1", "SS1" }, { "T20", "T11", "D14" } })
        Darts(*screen, turn);
    QVERIFY(game->isGameOver());
    QVERIFY(world.messages.shown.size() >= 4);
    for (const auto& message : world.messages.shown)
        texts << message.line1 << message.line2;
    for (const auto& question : world.dialogs.asked)
        texts << question.title << question.message;
    QCOMPARE(world.summary.shown.size(), size_t(1));
    texts << world.summary.shown[0].caption;
    for (const auto& row : world.summary.shown[0].rows)
        texts << row.name << row.averages << row.doubles;
    // A separate summary dialog is filled from the finished game to check its own captions as
    // well.
    TfrmSummary summary(nullptr, &tr);
    summary.Fill(*game, SummaryOptions { true, QLocale() });
    texts << ShownTexts(&summary);

    texts.removeAll(QString());
    // The player's own name is no German text.
    for (QString& text : texts)
        text.replace(QStringLiteral("Änne"), QStringLiteral("Ann")).replace(QStringLiteral("Müller"), QStringLiteral("Miller"));
    // Each language is checked in the direction its mode allows: English screens for German words,
    // German screens for English-only texts.
    const QStringList wrong = language == QLatin1String("English") ? GermanIn(texts) : EnglishIn(texts);
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(" | "))));
}

QTEST_MAIN(TestTranslation)
#include "test_translation.moc"
