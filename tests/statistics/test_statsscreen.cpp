// The statistics screen on a real database file: its pages, the last-game row,
// deleting statistics, the aim-and-hit map with its dots, the CSV export (the
// same bytes as "ochebox-cli export") and the printed report.
#include "statsfixture.h"

#include "persistence/abfrageanzahl.h"
#include "screens/tboardwidget.h"
#include "stats/tfrmstats.h"
#include "support/translate.h"

#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QSet>
#include <QDateEdit>
#include <QDateTimeAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QGroupBox>
#include <QComboBox>
#include <QLineSeries>
#include <QPrinter>
#include <QProcess>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include <cstdio>

using namespace ochebox;

namespace {

// All cells of one top-level row, left to right. The row must exist.
QStringList RowTexts(const QTreeWidget* list, int row)
{
    QStringList cells;
    for (int c = 0; c < list->columnCount(); ++c)
        cells << list->topLevelItem(row)->text(c);
    return cells;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Pages of a PDF file: its page objects.
int PdfPages(const QString& path)
{
    const QByteArray pdf = ReadAll(path);
    int pages = 0;
    // "/Type /Page" also matches the start of "/Type /Pages", the page-tree node. The character
    // after the 11-character match tells the two apart, so only page objects are counted.
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        pages += pdf.mid(at + 11, 1) != "s";
    return pages;
}

// The text of a PDF file's pages (first to last, 0: to the end), as pdftotext
// reads it, ligatures written out.
QString PdfText(const QString& path, int first = 1, int last = 0)
{
    QProcess process;
    QStringList args{QStringLiteral("-f"), QString::number(first)};
    if (last > 0)
        args << QStringLiteral("-l") << QString::number(last);
    args << path << QStringLiteral("-");
    process.start(QStringLiteral("pdftotext"), args);
    // On failure, the text returned starts with "pdftotext failed:" followed by the tool's error
    // output. Any check that searches it then fails and prints the reason.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return QStringLiteral("pdftotext failed: ") + QString::fromLocal8Bit(process.readAllStandardError());
    // NFKC normalization turns ligature characters back into separate letters, so words in the PDF
    // can be found by plain search.
    return QString::fromUtf8(process.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

QByteArray RunCli(const QStringList& args)
{
    // Each argument is wrapped in single quotes for the shell. popen reads standard output raw, so
    // the bytes compare exactly with the screen's file, byte order mark and CRLF included.
    QString command = QStringLiteral("'") + QStringLiteral(OCHEBOX_CLI) + QStringLiteral("'");
    for (const auto& a : args)
        command += QStringLiteral(" '") + a + QStringLiteral("'");
    QByteArray out;
    if (FILE* pipe = popen(command.toLocal8Bit().constData(), "r")) {
        char buffer[4096];
        while (size_t n = fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, static_cast<qsizetype>(n));
        pclose(pipe);
    }
    return out;
}

} // namespace

class TestStatsScreen : public QObject {
    Q_OBJECT
private slots:
    void detailedPagesFollowTheGameType_data();
    void detailedPagesFollowTheGameType();
    void countdownRowsPerDayWithLastGame();
    void deleteAsksFirstAndKeepsOtherTypes();
    void aimChosenByClickOnTheBoard();
    void dotsOfTheSelectedRow();
    void dotColoursComeFromOcheboxIni();
    void csvExportEqualsTheCommandLine();
    void exportFailureIsReported();
    void cricketGamesTogetherBesideTheirGames();
    void reportOfHundredRowsHasThreePages();
    void printedReportFitsThePage_data();
    void printedReportFitsThePage();
    void chartFollowsTheRows();
    void progressPageWeekByWeek();
};

void TestStatsScreen::detailedPagesFollowTheGameType_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("list");
    // Each row gives the combo index passed to SetStatsType, the game type stored, and the object
    // name of the list that must show. An empty name marks "Alle", which has no list of its own in
    // the detailed kind.
    QTest::newRow("Seg. 20") << 18 << "constpractice_segment_20" << "lstStatsSegments20";
    QTest::newRow("Splitscore") << 32 << "constsplitscore" << "lstStatsHighscore";
    QTest::newRow("Bobs27") << 33 << "constbobs27" << "Listbobs27";
    QTest::newRow("Cricket Master") << 6 << "constcricketmaster" << "lstStatsCricket";
    QTest::newRow("All cricket") << 35 << "constcricket_cutthroat" << "lstStatsCricket";
    QTest::newRow("LasVegas") << 34 << "constlasvegas" << "lstStatsCountDown";
    QTest::newRow("Alle") << 0 << "const501dout" << "";
}

// The four cricket games together are chosen in the list right after the last
// of them, and kept by their own index.
void TestStatsScreen::cricketGamesTogetherBesideTheirGames()
{
    StatsData data(QStringLiteral("allcricket"));
    StatsDialogs dialogs;
    const Translate tr("English", data.folder.toStdString());
    TfrmStats form(data.folder, *data.db, dialogs, &tr, QStringLiteral("bulladv"));
    auto* types = form.findChild<QComboBox*>(QStringLiteral("cmbStatsType"));
    QVERIFY(types);
    // 36 entries. The combined cricket entry sits at row 9, right after the cricket kinds, but
    // keeps type 35. From row 10 on, rows run one ahead of types: type 9 shows at row 10
    // (Shanghai).
    QCOMPARE(types->count(), 36);
    QCOMPARE(types->itemText(8), QStringLiteral("Cricket Master Cut Throat"));
    QCOMPARE(types->itemText(9), QStringLiteral("Cricket (all four kinds)"));
    QCOMPARE(types->itemText(10), QStringLiteral("Shanghai"));
    // Choosing combo row 9 gives type 35. SetStatsType(9) goes the other way, to row 10.
    types->setCurrentIndex(9);
    QCOMPARE(form.StatsType(), 35);
    form.SetStatsType(9);
    QCOMPARE(types->currentText(), QStringLiteral("Shanghai"));
    form.SetStatsType(34);
    QCOMPARE(types->currentText(), QStringLiteral("Las Vegas"));
}

void TestStatsScreen::detailedPagesFollowTheGameType()
{
    QFETCH(int, index);
    QFETCH(QString, type);
    QFETCH(QString, list);
    StatsData data(QStringLiteral("pages"));
    // One game at noon on 3 May with a single turn of three darts.
    data.AddGame(data.ann, type.toStdString(), At(5, 3, 12), {Turn({"LS20", "D1", "T20"}, {"20", "D1", "T20"})});
    StatsDialogs dialogs;
    const Translate tr("German", data.folder.toStdString());
    TfrmStats form(data.folder, *data.db, dialogs, &tr, QStringLiteral("bulladv"));
    // Today is fixed at 3 May. Only the start date is set here.
    form.SetToday([] { return QDate(2026, 5, 3); });
    form.SetStartDate(QDate(2026, 5, 1));
    form.SetStatsType(index);
    form.SetAimAndHitKind(false);
    QVERIFY(form.SelectPlayerByNickname(QStringLiteral("Änne")));
    form.resize(1024, 700);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    if (list.isEmpty()) {
        // "Alle" moves to the first entry in the detailed kind.
        QCOMPARE(form.StatsType(), 1);
        return;
    }
    QTreeWidget* shown = form.CurrentList();
    QVERIFY(shown);
    QCOMPARE(shown->objectName(), list);
    QVERIFY(shown->isVisible());
    // Only the chosen page's list may be visible.
    const auto lists = form.findChildren<QTreeWidget*>();
    for (QTreeWidget* other : lists)
        if (other != shown)
            QVERIFY2(!other->isVisible(), qPrintable(other->objectName()));
    QCOMPARE(shown->topLevelItemCount(), 1);
    // The single row has 3 darts. The second-to-last column holds the row's start in the German
    // format: midnight of 3 May, not the game's noon.
    QCOMPARE(shown->topLevelItem(0)->text(0), QStringLiteral("3"));
    QCOMPARE(shown->topLevelItem(0)->text(shown->columnCount() - 2), QStringLiteral("03.05.26 00:00"));
}

void TestStatsScreen::countdownRowsPerDayWithLastGame()
{
    StatsData data(QStringLiteral("lastgame"));
    // Each Game501 game is 501 points in 27 darts.
    data.AddGame(data.ann, "const501dout", At(5, 1, 20), StatsData::Game501());
    data.AddGame(data.ann, "const501dout", At(5, 2), StatsData::Game501()); // exactly at the end of 1 May
    data.AddGame(data.ann, "const501dout", At(5, 3, 18), StatsData::Game501());
    // Bob's game is also on 3 May, but it must not count in Ann's rows.
    data.AddGame(data.bob, "const501dout", At(5, 3, 19), StatsData::Game501());
    StatsDialogs dialogs;
    const Translate tr("English", data.folder.toStdString());
    TfrmStats form(data.folder, *data.db, dialogs, &tr, QStringLiteral("winmau"));
    form.SetStartDate(QDate(2026, 5, 1));
    form.SetEndDate(QDate(2026, 5, 3));
    form.SetStatsType(4);
    form.SetAimAndHitKind(false);
    form.SelectPlayerByNickname(QStringLiteral("Änne"));
    form.RefreshStats();
    QTreeWidget* list = form.CurrentList();
    // Ann's three games give two day rows. The game at exactly 2 May 00:00 falls in the 1 May row,
    // whose span reads 01/05/26 00:00 to 02/05/26 00:00.
    QCOMPARE(list->topLevelItemCount(), 2);
    // Two games of 27 darts make 54 darts. The average is 3 * 1002 / 54 = 55.67 and the points per
    // dart 1002 / 54 = 18.56. "2 (11.11%)" is 2 of 18 turns.
    QCOMPARE(RowTexts(list, 0),
             (QStringList{"54", "55.67/18.56", "141", "141", "11.11", "-", "100.00", "100.00", "0", "2 (11.11%)", "0",
                          "9 (27)", "45.00", "0", "2", "0", "27.00", "100.00", "D12 2/2", "01/05/26 00:00",
                          "02/05/26 00:00"}));
    // The 3 May row holds only Ann's 18:00 game, 27 darts.
    QCOMPARE(list->topLevelItem(1)->text(0), QStringLiteral("27"));
    QCOMPARE(list->headerItem()->text(12), QStringLiteral("First 9"));
    QCOMPARE(list->headerItem()->text(19), QStringLiteral("Date from"));

    // With the last-game box ticked there are still two rows. The second row's span becomes 17:59
    // to 18:00, ending at her last game's time, and that row is bold and selected.
    form.findChild<QCheckBox*>(QStringLiteral("chklastentry"))->click();
    QCOMPARE(list->topLevelItemCount(), 2);
    QCOMPARE(list->topLevelItem(1)->text(19), QStringLiteral("03/05/26 17:59"));
    QCOMPARE(list->topLevelItem(1)->text(20), QStringLiteral("03/05/26 18:00"));
    QVERIFY(list->topLevelItem(1)->font(0).bold());
    QVERIFY(list->topLevelItem(1)->isSelected());
}

void TestStatsScreen::deleteAsksFirstAndKeepsOtherTypes()
{
    StatsData data(QStringLiteral("delete"));
    data.AddGame(data.ann, "const501dout", At(5, 2, 12), StatsData::Game501());
    data.AddGame(data.ann, "constcricket", At(5, 2, 13), {Turn({"T20"}, {"T20"})});
    data.AddGame(data.ann, "const501dout", At(4, 2, 12), StatsData::Game501()); // before the period
    data.AddGame(data.bob, "const501dout", At(5, 2, 14), StatsData::Game501());
    StatsDialogs dialogs;
    TfrmStats form(data.folder, *data.db, dialogs, nullptr, QStringLiteral("bulladv"));
    form.SetStartDate(QDate(2026, 5, 1));
    form.SetEndDate(QDate(2026, 5, 2));
    form.SetStatsType(4);
    form.SetAimAndHitKind(false);
    form.SelectPlayerByNickname(QStringLiteral("Änne"));
    form.RefreshStats();
    QCOMPARE(form.CurrentList()->topLevelItemCount(), 1);

    // answers queues the reply to the confirmation question. mrNo must leave all 19 of Ann's
    // turns: 9 in May, 1 cricket turn and 9 in April.
    dialogs.answers = {mrNo};
    form.findChild<QToolButton*>(QStringLiteral("btnLoeschen"))->click();
    QCOMPARE(dialogs.messages.size(), 1);
    QCOMPARE(data.Turns(data.ann), 19);

    dialogs.answers = {mrYes};
    form.findChild<QToolButton*>(QStringLiteral("btnLoeschen"))->click();
    // Only Ann's 501 turns inside 1 to 2 May go.
    QCOMPARE(data.Turns(data.ann), 10); // the cricket turn and the April game stay
    QCOMPARE(data.Turns(data.bob), 9);
    QCOMPARE(form.CurrentList()->topLevelItemCount(), 0);
    // All four game rows stay; only their turns were removed.
    QCOMPARE(data.db->Connection().execAndGet("SELECT COUNT(*) FROM game").getInt(), 4);
}

void TestStatsScreen::aimChosenByClickOnTheBoard()
{
    StatsData data(QStringLiteral("aimclick"));
    data.AddGame(data.ann, "const501dout", At(5, 3, 12),
                 {Turn({"T20", "LS20", "LS1"}, {"T20", "T20", "LS20"}), Turn({"LS5"}, {"LS5"})});
    StatsDialogs dialogs;
    TfrmStats form(data.folder, *data.db, dialogs, nullptr, QStringLiteral("bulladv"));
    form.SetStartDate(QDate(2026, 5, 3));
    form.SetEndDate(QDate(2026, 5, 3));
    form.SetStatsType(0);
    form.SelectPlayerByNickname(QStringLiteral("Änne"));
    form.resize(1024, 700);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Type 0 opens the screen in the aim-and-hit kind.
    QVERIFY(form.AimAndHitKind());
    form.RefreshStats();
    QTreeWidget* list = form.CurrentList();
    QCOMPARE(list->objectName(), QStringLiteral("lstStatsAim_and_Hit"));
    QCOMPARE(RowTexts(list, 0).mid(0, 3), (QStringList{"4", "na", "50.00"}));

    TBoardWidget* board = form.Board();
    struct Click {
        Qt::MouseButton button;
        QPoint pixel;
        QString aim;
        QStringList cells;
    };
    // A left click picks the segment under the pixel ("20"), and a right click picks the exact bed
    // ("T20"). A click in the corner is a miss and clears the aim. Pixels are hit-map coordinates,
    // which WidgetPosOf turns into widget positions.
    const Click clicks[] = {
        {Qt::LeftButton, {332, 173}, "20", {"3", "66.67", "66.67"}},
        {Qt::RightButton, {332, 173}, "T20", {"2", "100.00", "50.00"}},
        {Qt::LeftButton, {5, 5}, "", {"4", "na", "50.00"}}, // a miss has no entry: every aim
    };
    for (const auto& c : clicks) {
        QTest::mouseClick(board, c.button, {}, board->WidgetPosOf(c.pixel.x(), c.pixel.y()));
        QCOMPARE(form.Aim(), c.aim);
        QCOMPARE(list->topLevelItemCount(), 1);
        QCOMPARE(RowTexts(list, 0).mid(0, 3), c.cells);
    }
}

void TestStatsScreen::dotsOfTheSelectedRow()
{
    StatsData data(QStringLiteral("dots"));
    data.AddGame(data.ann, "const501dout", At(5, 2, 12),
                 {Turn({"T20", "LS20", "0"}, {"T20", "T20", "T20"}, {{330, 170}, {340, 120}, {600, 600}})});
    data.AddGame(data.ann, "const501dout", At(5, 3, 12),
                 {Turn({"T20", "na", "na"}, {"T20"}, {{331, 171}})});
    StatsDialogs dialogs;
    TfrmStats form(data.folder, *data.db, dialogs, nullptr, QStringLiteral("unicorn"));
    form.SetToday([] { return QDate(2026, 5, 3); });
    form.SetStartDate(QDate(2026, 5, 2));
    form.SetStatsType(4);
    form.SetAimAndHitKind(true);
    form.SetAim(QStringLiteral("T20"));
    form.SelectPlayerByNickname(QStringLiteral("Änne"));
    form.resize(1024, 700);
    form.show(); // showing refreshes
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTreeWidget* list = form.CurrentList();
    QCOMPARE(list->topLevelItemCount(), 2);
    // The last row is selected and its dots are drawn.
    QCOMPARE(form.Dots().size(), size_t(1));
    QCOMPARE(form.Dots()[0].x, 331);
    QCOMPARE(form.Dots()[0].color, form.DotColor(1));

    // Selecting the first row redraws the dots for its three darts, coloured by dart number: dot i
    // uses DotColor(i + 1).
    list->setCurrentItem(list->topLevelItem(0));
    const auto& dots = form.Dots();
    QCOMPARE(dots.size(), size_t(3));
    QCOMPARE(QPoint(dots[1].x, dots[1].y), QPoint(340, 120));
    QCOMPARE(dots[1].color, form.DotColor(2));
    QCOMPARE(dots[2].color, form.DotColor(3));

    // Unticking chk2Dart hides the second darts, leaving the first and third, (330,170) and
    // (600,600).
    form.findChild<QCheckBox*>(QStringLiteral("chk2Dart"))->setChecked(false);
    QCOMPARE(form.Dots().size(), size_t(2));
    QCOMPARE(QPoint(form.Dots()[1].x, form.Dots()[1].y), QPoint(600, 600));

    // The colour chooser is swapped for one that returns blue. btn3 sets the third dart's colour,
    // and that dart is now Dots()[1].
    form.SetColorChooser([](const QColor&) { return QColor(Qt::blue); });
    form.findChild<QToolButton*>(QStringLiteral("btn3"))->click();
    QCOMPARE(form.Dots()[1].color, QColor(Qt::blue));

    // The dots are painted where their hit-map pixels show on the board.
    const QImage shown = form.Board()->grab().toImage();
    // WidgetPosOf gives logical coordinates, while the grabbed image is in device pixels, so the
    // position is scaled by the image's ratio.
    const QPoint at = form.Board()->WidgetPosOf(600, 600) * shown.devicePixelRatio();
    QCOMPARE(QColor(shown.pixel(at)), QColor(Qt::blue));
}

void TestStatsScreen::dotColoursComeFromOcheboxIni()
{
    StatsData data(QStringLiteral("colours"));
    {
        // The block closes the file before the form reads it.
        QFile ini(data.folder + QStringLiteral("Ochebox.ini"));
        ini.open(QIODevice::WriteOnly);
        // The file has an unrelated [tamrin] entry that must survive, a colour name for dart 1 and
        // a hex value for dart 2.
        ini.write("[tamrin]\nlevel1=x\n[color]\n1=clLime\n2=$00FF0000\n");
    }
    StatsDialogs dialogs;
    {
        TfrmStats form(data.folder, *data.db, dialogs, nullptr, QStringLiteral("bulladv"));
        QCOMPARE(form.DotColor(1), QColor(0, 255, 0));
        // Hex values are read as $00BBGGRR, so $00FF0000 is full blue.
        QCOMPARE(form.DotColor(2), QColor(0, 0, 255));
        QCOMPARE(form.DotColor(3), QColor(0, 255, 0)); // the default "clLime"
        // Written back in the same order, red 255, green 158 and blue 89 give $00599EFF. The form
        // is destroyed at the end of the block, before the file is read.
        form.SetDotColor(1, QColor(255, 158, 89));
    }
    const QByteArray text = ReadAll(data.folder + QStringLiteral("Ochebox.ini"));
    QVERIFY(text.contains("level1=x"));
    QVERIFY(text.contains("1=$00599EFF"));
    // Dart 2's blue comes back as the name clBlue.
    QVERIFY(text.contains("2=clBlue"));
    QVERIFY(text.contains("3=clLime"));
}

void TestStatsScreen::csvExportEqualsTheCommandLine()
{
    StatsData data(QStringLiteral("csv"));
    data.AddGame(data.ann, "const501dout", At(5, 1, 20), StatsData::Game501());
    data.AddGame(data.ann, "const501dout", At(5, 9, 20), StatsData::Game501());
    data.AddGame(data.ann, "const501dout", At(5, 20, 20), StatsData::Game501());
    {
        QFile options(data.folder + QStringLiteral("options.ini"));
        options.open(QIODevice::WriteOnly);
        options.write("[settings]\nlanguage=German\n");
    }
    StatsDialogs dialogs;
    const Translate tr("German", data.folder.toStdString());
    TfrmStats form(data.folder, *data.db, dialogs, &tr, QStringLiteral("bulladv"));
    form.SetStartDate(QDate(2026, 5, 1));
    form.SetEndDate(QDate(2026, 5, 31));
    form.SetStatsType(4);
    // Interval 1 matches "--interval week" below. Counting weeks from 1 May, the games of 1, 9 and
    // 20 May fall into three different weeks.
    form.SetIntervall(1);
    form.SetAimAndHitKind(false);
    form.SelectPlayerByNickname(QStringLiteral("Änne"));
    form.RefreshStats();
    // The chooser returns a path without an extension, and the file read back has ".csv" added.
    const QString path = data.folder + QStringLiteral("out/export");
    form.SetSaveFileChooser([&] { return path; });
    form.findChild<QToolButton*>(QStringLiteral("btnExport"))->click();
    const QByteArray screen = ReadAll(path + QStringLiteral(".csv"));
    // A UTF-8 byte order mark comes first, then the semicolon-separated German header.
    QVERIFY(screen.startsWith("\xEF\xBB\xBF" "Darts;Avg. / PPD;"));
    // The header plus three week rows, each ended by CRLF.
    QCOMPARE(screen.count("\r\n"), 4);
    // The first week holds one 27-dart game: 3 * 501 / 27 = 55.67 and 501 / 27 = 18.56, with dates
    // written in the German format.
    QVERIFY(screen.contains("\r\n27;55.67/18.56;141;141;11.11;-;100.00;100.00;0;1 (11.11%);0;9 (27);45.00;0;1;0;27.00;"
                            "100.00;D12 1/1;01.05.26 00:00;08.05.26 00:00\r\n"));

    const QByteArray cli = RunCli({"export", "--data-dir", data.folder, "--player", "Änne", "--type", "const501dout",
                                   "--interval", "week", "--from", "2026-05-01", "--to", "2026-05-31"});
    // Run with the same player, type, interval and dates, the command line must give the same
    // bytes.
    QCOMPARE(cli, screen);

    // The aim-and-hit kind exports nothing and says why.
    form.SetAimAndHitKind(true);
    form.findChild<QToolButton*>(QStringLiteral("btnExport"))->click();
    // In the aim-and-hit kind nothing is exported, and one message is shown.
    QCOMPARE(dialogs.messages.size(), 1);
}

void TestStatsScreen::exportFailureIsReported()
{
    StatsData data(QStringLiteral("csvfail"));
    data.AddGame(data.ann, "const501dout", At(5, 1, 20), StatsData::Game501());
    StatsDialogs dialogs;
    TfrmStats form(data.folder, *data.db, dialogs, nullptr, QStringLiteral("bulladv"));
    form.SetStartDate(QDate(2026, 5, 1));
    form.SetEndDate(QDate(2026, 5, 1));
    form.SetStatsType(4);
    form.SetAimAndHitKind(false);
    form.SelectPlayerByNickname(QStringLiteral("Änne"));
    form.RefreshStats();
    // A directory named taken.csv stands where the file should go, so writing fails. ExportCsvTo
    // reports false and shows one message.
    QDir().mkpath(data.folder + QStringLiteral("taken.csv"));
    QVERIFY(!form.ExportCsvTo(data.folder + QStringLiteral("taken.csv")));
    QCOMPARE(dialogs.messages.size(), 1);
}

void TestStatsScreen::reportOfHundredRowsHasThreePages()
{
    StatsData data(QStringLiteral("print"));
    for (int day = 0; day < 100; ++day)
        data.AddGame(data.ann, "const501dout", At(1, 1, 12) + day, {Turn({"T20", "T20", "T20"})});
    StatsDialogs dialogs;
    const Translate tr("German", data.folder.toStdString());
    TfrmStats form(data.folder, *data.db, dialogs, &tr, QStringLiteral("bulladv"));
    form.SetStartDate(QDate(2026, 1, 1));
    form.SetEndDate(QDate(2026, 4, 30));
    form.SetStatsType(4);
    form.SetAimAndHitKind(false);
    form.SelectPlayerByNickname(QStringLiteral("Änne"));
    form.RefreshStats();
    QCOMPARE(form.CurrentList()->topLevelItemCount(), 100);
    QCOMPARE(form.Title(), QStringLiteral("Auswertung 501 DO für: Änne von 01.01.2026 bis 30.04.2026"));

    const QString pdf = data.folder + QStringLiteral("report.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // At 40 rows a page, the 100 rows take 40 + 40 + 20, and PrintTo returns 3.
    QCOMPARE(form.PrintTo(printer, false, 40), 3);
    // Too little room is left below the last 20 rows: the chart has a page of its own.
    QCOMPARE(PdfPages(pdf), 4);
    QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(PdfText(pdf, 4, 4).contains(form.Chart()->chart()->title()));
    // The German page footer counts all four pages.
    QVERIFY(PdfText(pdf, 4, 4).simplified().contains(QStringLiteral("Seite 4 von 4")));

    // The aim-and-hit kind adds the board page.
    form.SetAimAndHitKind(true);
    form.RefreshStats();
    QPrinter withBoard(QPrinter::HighResolution);
    withBoard.setOutputFormat(QPrinter::PdfFormat);
    withBoard.setOutputFileName(data.folder + QStringLiteral("board.pdf"));
    QCOMPARE(form.PrintTo(withBoard, true, 40), 3);
    QCOMPARE(PdfPages(data.folder + QStringLiteral("board.pdf")), 4);
}

void TestStatsScreen::printedReportFitsThePage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("gameType");
    QTest::addColumn<int>("orientation");
    QTest::newRow("501, German") << "German" << 4 << "const501dout" << int(QPageLayout::Landscape);
    QTest::newRow("501, English") << "English" << 4 << "const501dout" << int(QPageLayout::Landscape);
    QTest::newRow("cricket, German") << "German" << 5 << "constcricket" << int(QPageLayout::Portrait);
    QTest::newRow("cricket, English") << "English" << 5 << "constcricket" << int(QPageLayout::Portrait);
}

// Every caption and every cell is printed whole (wrapped between words, never
// cut to "..."), and a short table has its chart below it on the same page.
void TestStatsScreen::printedReportFitsThePage()
{
    QFETCH(QString, language);
    QFETCH(int, type);
    QFETCH(QString, gameType);
    QFETCH(int, orientation);
    StatsData data(QStringLiteral("fits"));
    // Five games, one a day from 1 to 5 May, each with two turns.
    for (int day = 0; day < 5; ++day)
        data.AddGame(data.ann, gameType.toStdString(), At(5, 1, 12) + day,
                     {Turn({"T20", "T19", "D16"}, {"T20", "T20", "D16"}), Turn({"LS20", "D25", "0"}, {"T20", "D25", "D8"})});
    StatsDialogs dialogs;
    const Translate tr(language.toStdString(), data.folder.toStdString());
    TfrmStats form(data.folder, *data.db, dialogs, &tr, QStringLiteral("bulladv"));
    // Today is fixed at 6 May, and the footer checked below carries this date.
    form.SetToday([] { return QDate(2026, 5, 6); });
    form.SetStartDate(QDate(2026, 5, 1));
    form.SetEndDate(QDate(2026, 5, 5));
    form.SetStatsType(type);
    form.SetAimAndHitKind(false);
    form.SelectPlayerByNickname(QStringLiteral("Änne"));
    form.resize(1024, 700);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.RefreshStats();
    QTreeWidget* list = form.CurrentList();
    QCOMPARE(list->topLevelItemCount(), 5);

    const QString pdf = data.folder + QStringLiteral("fits.pdf");
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    // With the default row count, five rows and the chart fit on one page.
    QCOMPARE(form.PrintTo(printer, false), 1);
    QCOMPARE(PdfPages(pdf), 1);
    // Orientation follows the game type: landscape for the countdown table, portrait for cricket.
    QCOMPARE(int(printer.pageLayout().orientation()), orientation);

    const QString text = PdfText(pdf);
    QVERIFY2(!text.contains(QChar(0x2026)) && !text.contains(QLatin1String("...")), qPrintable(text));
    // Each caption and cell, word by word in its order.
    auto whole = [&](const QString& cell) {
        qsizetype at = 0;
        for (const QString& word : cell.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            at = text.indexOf(word, at);
            if (at < 0)
                return false;
            at += word.size();
        }
        return true;
    };
    for (int c = 0; c < list->columnCount(); ++c) {
        const QString caption = list->headerItem()->text(c);
        QVERIFY2(whole(caption), qPrintable(caption + QStringLiteral(" in ") + text));
        const QString cell = list->topLevelItem(0)->text(c);
        QVERIFY2(whole(cell), qPrintable(cell + QStringLiteral(" in ") + text));
    }
    // The chart: its title after the table, on the one page.
    const QString chartTitle = form.Chart()->chart()->title();
    QVERIFY(!chartTitle.isEmpty());
    // The chart title must come after the first cell of the fifth row.
    QVERIFY2(text.indexOf(chartTitle) > text.indexOf(list->topLevelItem(4)->text(0)), qPrintable(text));
    const QString pageText = QString::fromStdString(tr.GetTranslation("strStatsBerichtSeite"));
    // Every date on the sheet is written as the screen's pickers write it.
    const QString format = form.findChild<QDateEdit*>(QStringLiteral("dtpStartDate"))->displayFormat();
    // The footer is the translated page text, filled with today's date in the picker format and
    // page 1 of 1. Both sides are simplified, so line breaks do not matter.
    QVERIFY(text.simplified().contains(pageText.arg(QDate(2026, 5, 6).toString(format)).arg(1).arg(1).simplified()));
    QVERIFY2(text.contains(QDate(2026, 5, 1).toString(format)), qPrintable(text));
}

void TestStatsScreen::chartFollowsTheRows()
{
    StatsData data(QStringLiteral("chart"));
    // Two cricket games, one on each day of the period.
    data.AddGame(data.ann, "constcricket", At(5, 1, 20), {Turn({"T20", "T20", "T20"})});
    data.AddGame(data.ann, "constcricket", At(5, 2, 20), {Turn({"T20", "0", "0"})});
    StatsDialogs dialogs;
    TfrmStats form(data.folder, *data.db, dialogs, nullptr, QStringLiteral("bulladv"));
    form.SetStartDate(QDate(2026, 5, 1));
    form.SetEndDate(QDate(2026, 5, 2));
    form.SetStatsType(5);
    form.SetAimAndHitKind(false);
    form.SelectPlayerByNickname(QStringLiteral("Änne"));
    form.RefreshStats();
    const auto series = form.Chart()->chart()->series();
    QVERIFY(!series.isEmpty());
    // The first series is a line with one point per day row.
    auto* line = qobject_cast<QLineSeries*>(series.front());
    QVERIFY(line);
    QCOMPARE(line->count(), 2);
    QCOMPARE(line->at(0).y(), 3.0); // MPR: three marks in one round
    QCOMPARE(line->at(1).y(), 1.0);
    // The axis writes dates as the pickers do, and no date twice.
    const auto axes = form.Chart()->chart()->axes(Qt::Horizontal);
    QCOMPARE(axes.size(), 1);
    auto* axis = qobject_cast<QDateTimeAxis*>(axes.front());
    QVERIFY(axis);
    QCOMPARE(axis->format(), form.findChild<QDateEdit*>(QStringLiteral("dtpStartDate"))->displayFormat());
    QStringList labels;
    // Recomputes the labels the way the axis spaces its ticks: tick i sits at min + span * i /
    // (tickCount - 1).
    const qint64 span = axis->min().msecsTo(axis->max());
    for (int i = 0; i < axis->tickCount(); ++i)
        labels << axis->min().addMSecs(span * i / (axis->tickCount() - 1)).toString(axis->format());
    // No label may appear twice, so the set of labels must be as large as the list.
    QCOMPARE(QSet<QString>(labels.begin(), labels.end()).size(), labels.size());
}

QTEST_MAIN(TestStatsScreen)
void TestStatsScreen::progressPageWeekByWeek()
{
    StatsData data(QStringLiteral("progress"));
    // Week 1 (from 1 May): a nine-darter with two 180s; week 3: a 501 in 27; a Cricket game
    // in week 2 is no countdown game.
    data.AddGame(data.ann, "const501dout", At(5, 2, 12),
                 {Turn({"T20", "T20", "T20"}), Turn({"T20", "T20", "T20"}), Turn({"T20", "T19", "D12"})});
    data.AddGame(data.ann, "constcricket", At(5, 9, 12), {Turn({"T20", "T20", "T20"})});
    data.AddGame(data.ann, "const501dout", At(5, 16, 12), StatsData::Game501());
    StatsDialogs dialogs;
    const Translate tr("English", data.folder.toStdString());
    TfrmStats form(data.folder, *data.db, dialogs, &tr, QStringLiteral("bulladv"));
    form.SetToday([] { return QDate(2026, 5, 28); });
    form.SetStartDate(QDate(2026, 5, 1));
    form.SetStatsType(0);
    form.SetIntervall(0); // daily: the progress page is weekly all the same
    // Switches the screen to its weekly progress page.
    form.SetProgressKind();
    QVERIFY(form.SelectPlayerByNickname(QStringLiteral("Änne")));
    form.resize(1024, 700);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QTreeWidget* list = form.CurrentList();
    QCOMPARE(list->objectName(), QStringLiteral("lstStatsProgress"));
    QVERIFY(list->isVisible());
    // The interval choice is disabled on the progress page.
    QVERIFY(!form.findChild<QGroupBox*>(QStringLiteral("rdgIntervall"))->isEnabled());
    // Only weeks with countdown play give rows: 1 to 8 May and 15 to 22 May. The cricket week
    // gives none.
    QCOMPARE(list->topLevelItemCount(), 2);
    // 3 * 501 / 9 = 167.00 for both the average and the first nine, with two 180s.
    QCOMPARE(RowTexts(list, 0), (QStringList{"9", "167.00", "167.00", "100.00", "2", "01/05/26 00:00", "08/05/26 00:00"}));
    // The Game501 leg: 27 darts, average 55.67, first nine 45.00.
    QCOMPARE(RowTexts(list, 1), (QStringList{"27", "55.67", "45.00", "100.00", "0", "15/05/26 00:00", "22/05/26 00:00"}));
    QCOMPARE(list->headerItem()->text(1), QStringLiteral("Average"));

    // The chart: three lines with a point a week of play, and a bar a week.
    QChart* chart = form.ProgressChart()->chart();
    QVERIFY(form.ProgressChart()->isVisible());
    QList<QLineSeries*> lines;
    QBarSeries* bars = nullptr;
    for (QAbstractSeries* series : chart->series()) {
        if (auto* line = qobject_cast<QLineSeries*>(series))
            lines << line;
        else if (auto* bar = qobject_cast<QBarSeries*>(series))
            bars = bar;
    }
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0]->name(), QStringLiteral("Average"));
    QCOMPARE(lines[0]->count(), 2);
    QCOMPARE(lines[0]->at(0).y(), 167.0);
    QVERIFY(bars);
    QCOMPARE(bars->barSets().size(), 1);
    QCOMPARE(bars->barSets()[0]->count(), 4); // the weeks of 1 to 28 May
    // The first week's bar is 2 and the cricket week's bar is 0. The bars cover every week, while
    // the lines have points only for weeks with play.
    QCOMPARE(bars->barSets()[0]->at(0), 2.0);
    QCOMPARE(bars->barSets()[0]->at(1), 0.0);

    // Back to the detailed kind: the intervals return.
    form.SetAimAndHitKind(false);
    // Back in the detailed kind, the progress list is hidden and the interval group is enabled
    // again.
    form.RefreshStats();
    QVERIFY(form.findChild<QGroupBox*>(QStringLiteral("rdgIntervall"))->isEnabled());
    QVERIFY(!list->isVisible());
}

#include "test_statsscreen.moc"
