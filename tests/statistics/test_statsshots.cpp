// Pictures of the statistics screen in every skin and both languages, at the
// smallest supported size and at full HD, plus one page of the printed report.
// With OCHEBOX_SCREENSHOT_DIR set they are written there (docs/screens/ holds a
// selection); the test checks that lists, chart and board are on them.
#include "statsfixture.h"

#include "shell/skincatalogue.h"
#include "stats/tfrmstats.h"
#include "support/translate.h"

#include <QApplication>
#include <QChartView>
#include <QPainter>
#include <QPdfWriter>
#include <QPixmap>
#include <QPrinter>
#include <QTest>
#include <QTreeWidget>

#include <tuple>

using namespace ochebox;

namespace {

// Returns the folder for pictures and PDFs: the one named by OCHEBOX_SCREENSHOT_DIR when that is
// non-empty, else "shots" under the test's temporary folder. It is created with its parents first,
// so the later saves find it.
QString OutputDir()
{
    const QByteArray dir = qgetenv("OCHEBOX_SCREENSHOT_DIR");
    const QString out
        = dir.isEmpty() ? QStringLiteral(OCHEBOX_TEST_TMP) + QStringLiteral("/shots") : QString::fromLocal8Bit(dir);
    QDir().mkpath(out);
    return out;
}

// Turns a skin name into part of a file name. For example, "Dark Blue (internal)" is lowered to
// "dark blue (internal)", loses the marker to become "dark blue ", is trimmed to "dark blue" and
// ends as "dark-blue".
QString Slug(QString text)
{
    text = text.toLower();
    text.replace(QStringLiteral("(internal)"), QString());
    text = text.trimmed();
    text.replace(QLatin1Char(' '), QLatin1Char('-'));
    return text;
}

// Four weeks of play: 501 with aims on the doubles and trebles, and Cricket.
void Fill(StatsData& data)
{
    // Each of the 28 days adds one 501 game and one Cricket game for Ann, each dated a day later
    // than the last.
    for (int day = 0; day < 28; ++day) {
        std::vector<Throwclass> turns;
        for (int t = 0; t < 8; ++t) {
            // The positions stay within x 320..349 and y 160..187 and move with day and turn, so
            // the dots spread rather than stack. For example, day 0, turn 1 gives (333, 171).
            const int x = 320 + (day * 7 + t * 13) % 30;
            const int y = 160 + (day * 5 + t * 11) % 28;
            // In every third combination of day and turn, the first dart hits the aimed T20;
            // otherwise it lands in LS20.
            const bool good = (day + t) % 3 == 0;
            turns.push_back(Turn({good ? "T20" : "LS20", (t % 2) ? "SS20" : "T20", (day % 4) ? "LS1" : "LS5"},
                                 {"T20", "T20", "T20"}, {{x, y}, {x + 8, y + 20}, {x - 20, y + 40}}));
        }
        // Every third day (0, 3, …, 27, ten days in all), the second turn becomes three T20s.
        if (day % 3 == 0) // now and then a 180 for the progress page's bars
            turns[1] = Turn({"T20", "T20", "T20"}, {"T20", "T20", "T20"}, {{332, 173}, {334, 175}, {330, 171}});
        // A ninth turn, T20 T19 D12, is appended after the eight built in the loop.
        turns.push_back(Turn({"T20", "T19", "D12"}, {"T20", "T19", "D12"}, {{332, 173}, {250, 190}, {510, 480}}));
        data.AddGame(data.ann, "const501dout", At(4, 5, 19) + day, turns);
        std::vector<Throwclass> cricket;
        for (int t = 0; t < 6; ++t)
            cricket.push_back(Turn({(day + t) % 2 ? "T20" : "LS20", (t % 3) ? "D19" : "0", "SS18"},
                                   {"T20", "T19", "T18"}));
        data.AddGame(data.ann, "constcricket", At(4, 5, 20) + day, cricket);
    }
}

} // namespace

// Qt data-driven test: screens_data builds the rows that screens runs, and printedPage stands
// alone.
class TestStatsShots : public QObject {
    Q_OBJECT
private slots:
    void screens_data();
    void screens();
    void printedPage();
};

void TestStatsShots::screens_data()
{
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QSize>("size");
    // Every skin, language and size when pictures are asked for; else two.
    const bool all = !qgetenv("OCHEBOX_SCREENSHOT_DIR").isEmpty();
    const QStringList skins = SkinCatalogue::SkinNames();
    for (const QString& skin : skins)
        for (const char* language : {"German", "English"})
            for (const QSize size : {QSize(1024, 700), QSize(1920, 1080)})
                if (all || (skin == skins.front() && language == std::string("German") && size.width() == 1024)
                    || (skin == skins.back() && language == std::string("English") && size.width() == 1920))
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3x%4").arg(Slug(skin), QLatin1String(language))
                                             .arg(size.width())
                                             .arg(size.height())))
                    << skin << QString::fromLatin1(language) << size;
}

void TestStatsShots::screens()
{
    QFETCH(QString, skin);
    QFETCH(QString, language);
    QFETCH(QSize, size);
    // The skin is applied before the form is built, and the row fails if it cannot be applied.
    QVERIFY(SkinCatalogue::ApplySkin(skin));
    StatsData data(QStringLiteral("shots"));
    Fill(data);
    StatsDialogs dialogs;
    const Translate tr(language.toStdString(), data.folder.toStdString());
    TfrmStats form(data.folder, *data.db, dialogs, &tr, QStringLiteral("bulladv"));
    // A fixed today and start date keep the weeks and intervals the same whatever day the test
    // runs.
    form.SetToday([] { return QDate(2026, 5, 2); });
    form.SetStartDate(QDate(2026, 4, 1));
    form.SetIntervall(0);
    form.SelectPlayerByNickname(QStringLiteral("Änne"));
    form.resize(size);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // The common file prefix for the row, for example ".../stats-dark-blue-german-1024x700". Each
    // page appends "-<page>.png".
    const QString base = OutputDir() + QStringLiteral("/stats-%1-%2-%3x%4")
                                           .arg(Slug(skin), language.toLower())
                                           .arg(size.width())
                                           .arg(size.height());
    struct Page {
        const char* name;
        int type;
        bool aim;
        int interval;
        bool progress = false;
    };
    // The aim and progress pages share type 4 with the countdown page. They differ only in the
    // kind set below, and the aim page also sets the T20 aim.
    for (const Page& page : {Page{"countdown", 4, false, 1}, Page{"cricket", 5, false, 0}, Page{"aim", 4, true, 1},
                             Page{"progress", 4, false, 1, true}}) {
        form.SetStatsType(page.type);
        if (page.progress)
            form.SetProgressKind();
        else
            form.SetAimAndHitKind(page.aim);
        form.SetIntervall(page.interval);
        if (page.aim)
            form.SetAim(QStringLiteral("T20"));
        form.RefreshStats();
        if (page.aim) {
            // The first week's row, whose dots are spread over the treble.
            QTreeWidget* list = form.CurrentList();
            list->setCurrentItem(list->topLevelItem(0));
        }
        // Lets pending layout and paint events run before the checks and the grab.
        QApplication::processEvents();
        QVERIFY(form.CurrentList()->topLevelItemCount() > 0);
        // The aim page shows a board, so no chart is checked there.
        if (page.progress)
            QVERIFY(form.ProgressChart()->isVisible());
        else if (!page.aim)
            QVERIFY(form.Chart()->isVisible());
        const QImage image = form.grab().toImage();
        // grab returns device pixels, so 1024x700 at ratio 2 gives a 2048x1400 image.
        QCOMPARE(image.size(), size * image.devicePixelRatio());
        QVERIFY(image.save(base + QStringLiteral("-%1.png").arg(QLatin1String(page.name))));
    }
}

// The printed report of the countdown and the cricket list in both languages,
// as PDF files (docs/screens holds their pages as pictures).
void TestStatsShots::printedPage()
{
    // Only the first skin and one window size, 1280x800, are used for the report.
    QVERIFY(SkinCatalogue::ApplySkin(SkinCatalogue::SkinNames().front()));
    StatsData data(QStringLiteral("printshot"));
    Fill(data);
    StatsDialogs dialogs;
    for (const QString language : {QStringLiteral("German"), QStringLiteral("English")}) {
        const Translate tr(language.toStdString(), data.folder.toStdString());
        TfrmStats form(data.folder, *data.db, dialogs, &tr, QStringLiteral("bulladv"));
        form.SetToday([] { return QDate(2026, 5, 2); });
        form.SetStartDate(QDate(2026, 4, 1));
        form.SetAimAndHitKind(false);
        form.SelectPlayerByNickname(QStringLiteral("Änne"));
        form.resize(1280, 800);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // Cricket is printed with interval 0 and countdown with interval 1, matching the screen
        // pages.
        for (const auto& [name, type, interval] : {std::tuple{"countdown", 4, 1}, std::tuple{"cricket", 5, 0}}) {
            form.SetStatsType(type);
            form.SetIntervall(interval);
            form.RefreshStats();
            const QString pdf = OutputDir()
                + QStringLiteral("/stats-report-%1-%2.pdf").arg(QLatin1String(name), language.toLower());
            QPrinter printer(QPrinter::HighResolution);
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            // The report is written to the PDF printer, and a result below 1 fails the test.
            QVERIFY(form.PrintTo(printer, false) >= 1);
            // A file of more than 1000 bytes is taken as a PDF with content.
            QVERIFY(QFileInfo(pdf).size() > 1000);
        }
    }
}

// Supplies main, which creates the QApplication that the widgets need and runs each slot.
QTEST_MAIN(TestStatsShots)
#include "test_statsshots.moc"
