// Every screen of the shell, translated in every shipped language, shows no
// empty caption; the fixed keys the shell asks for are in every language.
#include "fakes.h"
#include "shellfixture.h"

#include "shell/tfrmnewplayer.h"
#include "shell/tsprachauswahlform.h"
#include "shell/updatechecker.h"
#include "support/translate.h"
#include "widgets/translateressources.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace ochebox;
using namespace ochebox::test;

namespace {

std::vector<std::string> ShippedLanguages()
{
    return Translate("German", OCHEBOX_SOURCE_DATA_DIR).Languages();
}

// The captions (and the hints of the information icons) left empty.
QStringList EmptyTexts(QWidget* screen)
{
    QStringList empty;
    for (const auto& target : TranslationTargets(screen, true)) {
        static const QStringList icons
            = { "imgZiel", "imgquickcheck", "imgInfoRoundDBull", "imginfotamrin", "imgInfoNumbers", "ImgTraining" };
        const bool mustShow = target.kind != TranslationKind::Hint || icons.contains(target.object->objectName());
        if (mustShow && TargetText(target).isEmpty())
            empty << target.key;
    }
    return empty;
}

} // namespace

class TestTranslation : public QObject {
    Q_OBJECT
private slots:
    void shippedLanguages();
    void everyScreenInEveryLanguage_data();
    void everyScreenInEveryLanguage();
    void fixedKeysInEveryLanguage();
    void missingKeyBlanksCaption();
    void languageDialogStoresChoice();
};

void TestTranslation::shippedLanguages()
{
    const auto languages = ShippedLanguages();
    QCOMPARE(languages, (std::vector<std::string> { "German", "English" }));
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
    WriteOptions(f.folder, { { "language", language.toStdString() } });
    auto& form = f.Create();
    QCOMPARE(form.Translation()->Language(), language.toStdString());
    QCOMPARE(EmptyTexts(&form), QStringList {});
    // The catalogue entries come from the translation too.
    for (auto* radio : form.findChildren<QRadioButton*>())
        QVERIFY2(!radio->text().isEmpty(), qPrintable(radio->parent()->objectName()));
    for (int i = 0; i < form.PlayerList()->columnCount(); ++i)
        QVERIFY(!form.PlayerList()->headerItem()->text(i).isEmpty());

    TfrmNewPlayer dialog(f.folder + QStringLiteral("pictures/"), form.Translation(), f.dialogs);
    QCOMPARE(EmptyTexts(&dialog), QStringList {});
    QVERIFY(!dialog.windowTitle().isEmpty());
}

void TestTranslation::fixedKeysInEveryLanguage()
{
    QStringList keys = { "StrMigration", "StrHinweis", "StrBitteErstEinenSpi", "StrNurEinSpielerErla",
        "StrLeiderLiegenKeine", "StrKeineSpieldatenGef", "StrKeineSpieldatenGef2", "StrMatchmodeAktuellNu",
        "strSpieler", "Spiele", "Gewonnen", "Punkte", "Punkteavg", "High Score", "PPD", "Best Checkout", "Doppelrate",
        "BestGame", "MPR", "Doppelquoteavg.", "Highscore", "Wurfe", "Treffer", "StrLeiderNichtGenügen",
        "StrAlleFelderMüssenA", "StrSollDerAusgewählte", "StrBestaetigung", "StrBitteErstAnzeigena", "StrPlayer",
        "strJa", "strNein", "strOK", "strAbbrechen", "strBittetreffenSieeineAuswahl", "strWarnung", "strFehler",
        "strHinweis", "strOchelot", "StrWait", "StrStrategie", "StrSpielfensterFehlt", "StrFensterFehlt" };
    for (int i = 0; i < UpdateChecker::MessageCount; ++i)
        keys << QStringLiteral("FMsgStrs%1").arg(i);
    for (const auto& language : ShippedLanguages()) {
        Translate tr(language, OCHEBOX_SOURCE_DATA_DIR);
        for (const QString& key : keys)
            QVERIFY2(!tr.GetTranslation(key.toStdString()).empty(),
                qPrintable(QString::fromStdString(language) + ": " + key));
    }
}

void TestTranslation::missingKeyBlanksCaption()
{
    // A language whose section lacks a key: that caption is blank. (A file or
    // language that cannot be used at all falls back to the shipped texts with
    // a message: test_robustness.)
    ShellFixture f;
    QFile file(f.folder + QStringLiteral("Translation.ini"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[German]\nstrOK=OK\n");
    file.close();
    auto& form = f.Create();
    QVERIFY(form.findChild<QToolButton*>(QStringLiteral("btnStart"))->text().isEmpty());
    QVERIFY(!EmptyTexts(&form).isEmpty());
}

void TestTranslation::languageDialogStoresChoice()
{
    const QString folder = FreshDataFolder();
    OptionsFile options;
    options.Open(folder);
    std::unique_ptr<Translate> translation;
    TSprachauswahlform dialog(folder, options, translation);
    dialog.FillLanguages();
    QCOMPARE(dialog.SelectedLanguage(), QStringLiteral("German"));
    QVERIFY(translation);
    dialog.findChild<QComboBox*>(QStringLiteral("cmbLanguage"))->setCurrentText(QStringLiteral("English"));
    dialog.findChild<QCheckBox*>(QStringLiteral("chkDoNotShow"))->setChecked(true);
    dialog.findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
    QCOMPARE(translation->Language(), std::string("English"));
    IniFile ini;
    ini.Load((folder + QStringLiteral("options.ini")).toStdString());
    QCOMPARE(ini.ReadString("settings", "language"), std::string("English"));
    QVERIFY(ini.ReadBool("settings", "DoNotShowLanguageSelection", false));
}

QTEST_MAIN(TestTranslation)
#include "test_translation.moc"
