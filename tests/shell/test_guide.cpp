// The user guide: both PDFs are shipped, rendered from their current Markdown
// source, have pages and name every game of the catalogue in their language;
// "Quick guide" opens the one of the language and says where it is when no
// program can open it.
#include "shellfixture.h"

#include "support/commatext.h"

#include <QAbstractButton>
#include <QCryptographicHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

using namespace ochebox;
using namespace ochebox::test;

namespace {

const QString kData = QStringLiteral(OCHEBOX_SOURCE_DATA_DIR);

// Runs a poppler tool on the PDF and returns what it printed.
QString Poppler(const QString& tool, const QStringList& args)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Simplified(QString text)
{
    text.replace(QChar(0x2019), QLatin1Char('\'')); // a typographic apostrophe reads as '
    return text.simplified();
}

} // namespace

class TestGuide : public QObject {
    Q_OBJECT
private slots:
    void shippedGuide_data();
    void shippedGuide();
    void quickGuideButton();
};

void TestGuide::shippedGuide_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << QStringLiteral("German");
    QTest::newRow("English") << QStringLiteral("English");
}

void TestGuide::shippedGuide()
{
    QFETCH(QString, language);
    const QString pdf = kData + QStringLiteral("Readme") + language + QStringLiteral(".pdf");
    QFile file(pdf);
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(pdf));
    QVERIFY(file.read(5) == "%PDF-");

    const QString info = Poppler(QStringLiteral("pdfinfo"), { pdf });
    QVERIFY2(!info.isEmpty(), "pdfinfo (poppler-utils) cannot read the guide");
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    QVERIFY(pages.hasMatch());
    QVERIFY2(pages.captured(1).toInt() >= 6, qPrintable(pages.captured(1)));

    // Rendered from the Markdown as it stands (tools/gen/genguide.cpp).
    QFile source(kData + QStringLiteral("../docs/guide/Readme") + language + QStringLiteral(".md"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString sha = QString::fromLatin1(QCryptographicHash::hash(source.readAll(), QCryptographicHash::Sha1).toHex());
    QVERIFY2(info.contains(QStringLiteral("source-sha1 ") + sha),
        "the PDF is older than its Markdown source: run ochebox-gen-guide");

    // Every game and training of the start screen, by the name it shows there.
    const QString text = Simplified(Poppler(QStringLiteral("pdftotext"), { pdf, QStringLiteral("-") }));
    QVERIFY(!text.isEmpty());
    const Translate tr(language.toStdString(), kData.toStdString());
    QStringList missing;
    int games = 0;
    for (const char* key : { "StartForm.rdgClassicGames.Items", "StartForm.rdgTrainingsGames.Items",
             "StartForm.rdgSpecialTraining.Items" }) {
        for (const auto& caption : SplitCommaText(tr.GetTranslation(key))) {
            ++games;
            if (!text.contains(Simplified(QString::fromStdString(caption))))
                missing << QString::fromStdString(caption);
        }
    }
    QCOMPARE(games, 34);
    QCOMPARE(missing, QStringList {});
    // And the screens players meet besides the games.
    for (const char* key : { "StartForm.btnEinstellungen", "StrSettings", "frmini.chkcloseinone",
             "frmEinstellungen.btnLanguage", "StartForm.chkquick" }) {
        QString caption = QString::fromStdString(tr.GetTranslation(key));
        caption.remove(QLatin1Char('&'));
        QVERIFY2(text.contains(Simplified(caption)), key);
    }
}

void TestGuide::quickGuideButton()
{
    ShellFixture f;
    WriteOptions(f.folder, { { "language", "English" } });
    auto& form = f.Create();
    // A new data folder gets both guides.
    QVERIFY(QFileInfo::exists(f.folder + QStringLiteral("ReadmeEnglish.pdf")));
    QVERIFY(QFileInfo::exists(f.folder + QStringLiteral("ReadmeGerman.pdf")));
    form.findChild<QAbstractButton*>(QStringLiteral("btnInfo"))->click();
    QCOMPARE(f.dialogs.opened, QStringList { QUrl::fromLocalFile(f.folder + QStringLiteral("ReadmeEnglish.pdf")).toString() });
    QVERIFY(f.dialogs.messages.isEmpty());
    // No program opens PDFs: the message says where the guide is and offers its
    // folder; when that cannot be opened either, where the folder is.
    f.dialogs.openSucceeds = false;
    f.dialogs.answers = { mrYes };
    form.ShowInfoForm();
    QCOMPARE(f.dialogs.messages.size(), 2);
    QVERIFY(f.dialogs.messages.front().startsWith(f.Text("StrKeinPdfBetrachter")));
    QVERIFY(f.dialogs.messages.front().contains(QDir::toNativeSeparators(f.folder + QStringLiteral("ReadmeEnglish.pdf"))));
    QCOMPARE(f.dialogs.opened.back(), QUrl::fromLocalFile(f.folder).toString());
    QVERIFY(f.dialogs.messages.back().startsWith(f.Text("StrOrdnerNichtGeoeffnet")));
    QVERIFY(f.dialogs.messages.back().contains(QDir::toNativeSeparators(f.folder)));
    // A guide gone from the data folder is said, not silently skipped.
    QFile::remove(f.folder + QStringLiteral("ReadmeEnglish.pdf"));
    QFile::remove(f.folder + QStringLiteral("ReadmeGerman.pdf"));
    f.dialogs.messages.clear();
    form.ShowInfoForm();
    QCOMPARE(f.dialogs.messages.size(), 1);
    QVERIFY(f.dialogs.messages.back().startsWith(f.Text("StrAnleitungFehlt")));
}

QTEST_MAIN(TestGuide)
#include "test_guide.moc"
