// One set of figures wherever they appear: legs of 501 played by clicks on the
// countdown screen and recorded in a real database file; the screen's average,
// the summary window, the stored statistics, the statistics screen's countdown
// row and "ochebox-cli stats" must show the same average, first nine, 100+,
// 140+, 180, darts per leg and darts and hits per double.
#include "screens/screenfakes.h"

#include "persistence/abfrageanzahl.h"
#include "persistence/database.h"
#include "persistence/databaserecorder.h"
#include "persistence/einfuegen.h"
#include "persistence/statspages.h"
#include "rules/countdowngame.h"
#include "screens/gameformfactory.h"
#include "screens/summarywindowpresenter.h"
#include "stats/tfrmstats.h"
#include "stats/tfrmsummary.h"
#include "support/daynumber.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QTreeWidget>

#include <cmath>
#include <map>

using namespace ochebox;

namespace {

using Leg = std::vector<QStringList>; // Ann's turns of one leg, dart by dart
using Legs = std::vector<Leg>;

// The figures worked out by hand for Ann's side: totals over all legs, the first three turns of
// each leg, turn counts per band, and per double code (such as "D10") the darts thrown at it and
// the hits.
struct Expected {
    int points = 0;
    int darts = 0;
    // The sum of each leg's first three turns: in leg A, 180 + 180 + 121 = 481.
    int first9Points = 0;
    int first9Darts = 0;
    // The bands do not overlap. Leg A's 121 counts only in n100, and its two 180s count only in
    // n180. Leg B's 140 counts only in n140.
    int n100 = 0, n140 = 0, n180 = 0;
    int legs = 0;
    int legDarts = 0;
    std::map<std::string, std::pair<int, int>> doubles; // code -> darts, hits
    // Only the last leg's three-dart average. The game screen shows it when the final summary
    // opens, and Both() takes it from leg B.
    double lastLegAverage = 0.0;

    // Leg A: 3 * 501 / 11 = 136.64. Leg B: 3 * 501 / 14 = 107.36.
    double Average() const { return 3.0 * points / darts; }
    double First9() const { return 3.0 * first9Points / first9Darts; }
    // For both legs, 25 darts over 2 legs gives 12.5.
    double DartsPerLeg() const { return static_cast<double>(legDarts) / legs; }
};

// 180, 180, 121, a bust after one dart (T20 at 20 left), D10 with the first dart.
const Leg kLegA = {{"T20", "T20", "T20"}, {"T20", "T20", "T20"}, {"T20", "T20", "LS1"}, {"T20"}, {"D10"}};
// 180, 140, 100, a bust with the third dart (81: T19, LS20, LS5), T15 D18.
const Leg kLegB = {{"T20", "T20", "T20"}, {"T20", "T20", "LS20"}, {"T20", "LS20", "LS20"}, {"T19", "LS20", "LS5"},
                   {"T15", "D18"}};

Expected LegA()
{
    Expected e;
    e.points = 501;
    e.darts = 11; // 3 + 3 + 3 + 1 + 1
    e.first9Points = 481;
    e.first9Darts = 9;
    e.n100 = 1;
    e.n180 = 2;
    e.legs = 1;
    e.legDarts = 11;
    e.doubles = {{"D10", {2, 1}}}; // the T20 at 20 left, then D10
    // 501 / 11 * 3 = 136.636..., shown with two places as 136.64.
    e.lastLegAverage = 501.0 / 11 * 3;
    return e;
}

Expected LegB()
{
    Expected e;
    e.points = 501;
    e.darts = 14; // 3 + 3 + 3 + 3 + 2
    // 180 + 140 + 100 = 420, which leaves 81 for the bust turn.
    e.first9Points = 420;
    e.first9Darts = 9;
    e.n100 = 1;
    e.n140 = 1;
    e.n180 = 1;
    e.legs = 1;
    e.legDarts = 14;
    // 81: T19 leaves 24 (D12, hit LS20), 4 (D2, hit LS5: bust); T15 leaves 36 (D18, hit).
    e.doubles = {{"D12", {1, 0}}, {"D2", {1, 0}}, {"D18", {1, 1}}};
    e.lastLegAverage = 501.0 / 14 * 3;
    return e;
}

Expected Both()
{
    // Sums the two legs field by field, so the averages come from the totals and not from the mean
    // of the legs. 3 * 1002 / 25 = 120.24, while the legs alone give 136.64 and 107.36.
    Expected a = LegA();
    const Expected b = LegB();
    a.points += b.points;
    a.darts += b.darts;
    a.first9Points += b.first9Points;
    a.first9Darts += b.first9Darts;
    a.n100 += b.n100;
    a.n140 += b.n140;
    a.n180 += b.n180;
    a.legs += b.legs;
    a.legDarts += b.legDarts;
    // operator[] creates codes that only leg B has, so the merged map is D10 2/1, D12 1/0, D18 1/1
    // and D2 1/0 (darts/hits).
    for (const auto& [code, d] : b.doubles) {
        a.doubles[code].first += d.first;
        a.doubles[code].second += d.second;
    }
    a.lastLegAverage = b.lastLegAverage;
    return a;
}

// QString::number always writes '.' as the decimal point, whatever the locale. The game screen's
// average below is built with QLocale instead.
QString Fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// The doubles in board order as the summary and the statistics screen list them.
std::vector<std::pair<std::string, std::pair<int, int>>> InOrder(const Expected& e)
{
    // std::map keeps the codes in string order ("D10" < "D12" < "D18" < "D2"). The list is
    // therefore sorted again by the number after the letter: D2, D10, D12, D18.
    std::vector<std::pair<std::string, std::pair<int, int>>> list(e.doubles.begin(), e.doubles.end());
    std::sort(list.begin(), list.end(), [](const auto& x, const auto& y) {
        return std::stoi(x.first.substr(1)) < std::stoi(y.first.substr(1));
    });
    return list;
}

} // namespace

// These macros let QTest carry Expected and Legs in its data columns.
Q_DECLARE_METATYPE(Expected)
Q_DECLARE_METATYPE(Legs)

class TestOneFigure : public QObject {
    Q_OBJECT
private slots:
    void everywhereTheSame_data();
    void everywhereTheSame();
};

void TestOneFigure::everywhereTheSame_data()
{
    QTest::addColumn<Legs>("legs");
    QTest::addColumn<Expected>("expected");
    QTest::newRow("bust after one dart, finish with one dart, 180s") << Legs{kLegA} << LegA();
    QTest::newRow("bust after three darts, finish with two darts, 100, 140") << Legs{kLegB} << LegB();
    QTest::newRow("both legs: totals over totals") << Legs{kLegA, kLegB} << Both();
}

void TestOneFigure::everywhereTheSame()
{
    QFETCH(Legs, legs);
    QFETCH(Expected, expected);

    // Each data row builds its own world and database file, so the figures of one row never reach
    // another.
    ScreenWorld world(QStringLiteral("onefigure"), QStringLiteral("English"));
    auto db = Database::Open(world.dataDir.toStdString());
    // Every game on 1 June 2026, 20:00 on.
    const double day = EncodeDayNumber(2026, 6, 1);
    // Every game is stored at 20:00 on 1 June. The query below selects it with SetPeriod(day, day
    // + 1), and the statistics screen with its 1 June date pickers.
    db->SetClock([day] { return day + 20.0 / 24.0; });
    const std::string ann = Einfuegen::NewPlayer(*db, "Ann", "", "Ann", false, "", "");
    const std::string bob = Einfuegen::NewPlayer(*db, "Bob", "", "Bob", false, "", "");
    DatabaseRecorder recorder(*db);

    SummaryWindowPresenter presenter(world.translate.get(), &world.dialogs);
    GameScreenServices services = world.Services();
    services.summary = &presenter;
    GameformOptions settings = world.Settings();
    settings.FShowSummary = true;
    settings.FQuickCheckin = true;
    FifeO1DOut game;
    game.PlayerList().Add(Person(ann, "Ann"));
    game.PlayerList().Add(Person(bob, "Bob"));
    game.InitGame();
    game.StartNewGame();
    game.SetRecorder(&recorder);
    // The game gets the same fixed clock as the database.
    game.SetClock([day] { return day + 20.0 / 24.0; });
    auto screen = CreateGameScreen(GameFamily::Countdown, game, settings, services, nullptr);
    QVERIFY(ShowScreen(*screen));

    // At each leg's end the summary window shows; the last one is read and ended.
    size_t legIndex = 0;
    QString screenAverage;
    QStringList summaryRow;
    QStringList figuresRow;
    // Dialogs other than the summary are cancelled. Each summary counts one finished leg. Before
    // the last leg it answers mrYes, and the loop below plays the next leg on the same screen. At
    // the last leg it copies Ann's row from the summary list and from the figures list, then
    // answers mrNo.
    world.dialogs.onExec = [&](QDialog& dialog) {
        auto* summary = qobject_cast<TfrmSummary*>(&dialog);
        if (!summary)
            return int(mrCancel);
        ++legIndex;
        if (legIndex < legs.size())
            return int(mrYes);
        // Ann keeps the left side over every leg.
        screenAverage = screen->findChild<QLabel*>(QStringLiteral("lblAVGPlayer1"))->text();
        const auto* list = summary->findChild<QTreeWidget*>(QStringLiteral("lstSummary"));
        for (int r = 0; r < list->topLevelItemCount(); ++r)
            if (list->topLevelItem(r)->text(0).startsWith(QLatin1String("Ann")))
                for (int c = 0; c < list->columnCount(); ++c)
                    summaryRow << list->topLevelItem(r)->text(c);
        const QTreeWidget* figures = summary->FiguresList();
        for (int r = 0; r < figures->topLevelItemCount(); ++r)
            if (figures->topLevelItem(r)->text(0) == QLatin1String("Ann"))
                for (int c = 0; c < figures->columnCount(); ++c)
                    figuresRow << figures->topLevelItem(r)->text(c);
        return int(mrNo);
    };
    // Ann throws her listed turns in order, and Bob throws three zeros every turn. Bob therefore
    // never scores, and only Ann can end a leg. A leg counts as over once the summary handler
    // raises legIndex.
    for (const Leg& leg : legs) {
        size_t turn = 0;
        const size_t before = legIndex;
        while (legIndex == before && screen->isVisible()) {
            const bool annThrows = game.PlayerList().Get(game.CurrentPlayer()).NickName() == "Ann";
            // Stops the test before leg[turn] would read past Ann's last listed turn while the leg
            // is still open.
            QVERIFY2(!annThrows || turn < leg.size(), "Ann's turns ran out before the leg ended");
            Darts(*screen, annThrows ? leg[turn++] : QStringList{"0", "0", "0"});
        }
        // Ann must have used all her listed turns, so the leg ended with the last one and not
        // earlier.
        QCOMPARE(turn, leg.size());
    }
    QCOMPARE(legIndex, legs.size());

    const QLocale locale;
    // The game screen: the finished leg's average.
    QCOMPARE(screenAverage, locale.toString(expected.lastLegAverage, 'f', 2));

    // The summary window: the average over all legs first, then each leg's.
    QVERIFY(!summaryRow.isEmpty());
    // Column 1 starts with the average over all legs to one place, followed by " (" and the
    // per-leg figures. Only the first figure is checked.
    QVERIFY2(summaryRow[1].startsWith(Fixed(expected.Average(), 1) + QStringLiteral(" (")), qPrintable(summaryRow[1]));
    QStringList doublesText;
    int doubleDarts = 0, doubleHits = 0;
    for (const auto& [code, d] : InOrder(expected)) {
        // Each double is written as code, hits, slash, darts, for example "D10 1/2". The darts and
        // hits are also summed for the checkout rate.
        doublesText << QStringLiteral("%1 %2/%3").arg(QString::fromStdString(code)).arg(d.second).arg(d.first);
        doubleDarts += d.first;
        doubleHits += d.second;
    }
    // For both legs, 2 hits in 5 darts gives round(1000 * 2 / 5) / 10 = 40, written "40% (D2 0/1,
    // D10 1/2, D12 0/1, D18 1/1)". Leg B alone gives 1 of 3, written as 33.3%.
    const QStringList summaryFigures{QStringLiteral("Ann"),
                                     Fixed(expected.First9(), 1),
                                     QString::number(expected.n100),
                                     QString::number(expected.n140),
                                     QString::number(expected.n180),
                                     Fixed(expected.DartsPerLeg(), 1),
                                     QStringLiteral("%1% (%2)")
                                         .arg(QString::number(std::round(1000.0 * doubleHits / doubleDarts) / 10.0))
                                         .arg(doublesText.join(QStringLiteral(", ")))};
    QCOMPARE(figuresRow, summaryFigures);

    // The stored statistics.
    abfrageAnzahl q(*db);
    q.SetPlayerID(ann);
    q.SetGameTyp("const501dout");
    q.SetPeriod(day, day + 1);
    double avg = 0.0, ppd = 0.0;
    q.GetMittelwert(avg, ppd);
    // QCOMPARE on doubles compares fuzzily, so the stored average only has to match 3 * points /
    // darts to floating-point precision.
    QCOMPARE(avg, expected.Average());
    const CountdownFigures stored = q.GetCountdownFigures();
    QCOMPARE(stored.points, static_cast<long long>(expected.points));
    QCOMPARE(stored.darts, expected.darts);
    QCOMPARE(stored.First9Average(), expected.First9());
    QCOMPARE(stored.n100, expected.n100);
    QCOMPARE(stored.n140, expected.n140);
    QCOMPARE(stored.n180, expected.n180);
    QCOMPARE(stored.DartsPerLeg(), expected.DartsPerLeg());
    std::map<std::string, std::pair<int, int>> storedDoubles;
    for (const auto& [code, d] : stored.doubles)
        storedDoubles[code] = {d.darts, d.hits};
    // The stored doubles are put into the same code -> (darts, hits) map. Map equality therefore
    // also rejects any code that was stored but not expected.
    QCOMPARE(storedDoubles, expected.doubles);

    // The statistics screen's countdown row of that day.
    TfrmStats stats(world.dataDir, *db, world.dialogs, world.translate.get(), QStringLiteral("bulladv"));
    // Type 4 shows the countdown list, and interval 0 gives one row per day, so the single day
    // must give exactly one row.
    stats.SetStatsType(4);
    stats.SetAimAndHitKind(false);
    stats.SetIntervall(0);
    stats.SetStartDate(QDate(2026, 6, 1));
    stats.SetEndDate(QDate(2026, 6, 1));
    QVERIFY(stats.SelectPlayerByNickname(QStringLiteral("Ann")));
    stats.RefreshStats();
    QTreeWidget* list = stats.CurrentList();
    QCOMPARE(list->objectName(), QStringLiteral("lstStatsCountDown"));
    QCOMPARE(list->topLevelItemCount(), 1);
    const QTreeWidgetItem* row = list->topLevelItem(0);
    QCOMPARE(row->text(0), QString::number(expected.darts));
    // Column 1 holds the average and the points per dart joined by '/'. Only the average before
    // the slash is checked, to two places.
    QVERIFY2(row->text(1).startsWith(Fixed(expected.Average(), 2) + QLatin1Char('/')), qPrintable(row->text(1)));
    QStringList rowDoubles;
    for (const auto& [code, d] : InOrder(expected))
        rowDoubles << QStringLiteral("%1 %2/%3").arg(QString::fromStdString(code)).arg(d.second).arg(d.first);
    // Columns 12 to 18 in order: first nine, 100+, 140+, 180, darts per leg, checkout percentage
    // to two places (40.00 for both legs), and the doubles joined by " | ".
    const QStringList rowFigures{Fixed(expected.First9(), 2),
                                 QString::number(expected.n100),
                                 QString::number(expected.n140),
                                 QString::number(expected.n180),
                                 Fixed(expected.DartsPerLeg(), 2),
                                 Fixed(100.0 * doubleHits / doubleDarts, 2),
                                 rowDoubles.join(QStringLiteral(" | "))};
    QStringList shown;
    for (int c = 12; c < 19; ++c)
        shown << row->text(c);
    QCOMPARE(shown, rowFigures);

    // ochebox-cli stats.
    QProcess cli;
    // The command-line tool runs as its own process on the same data folder. OCHEBOX_CLI is a
    // macro holding its path.
    cli.start(QStringLiteral(OCHEBOX_CLI), {QStringLiteral("stats"), QStringLiteral("--data-dir"), world.dataDir,
                                            QStringLiteral("--player"), QStringLiteral("Ann"), QStringLiteral("--type"),
                                            QStringLiteral("const501dout")});
    QVERIFY(cli.waitForFinished(30000));
    QCOMPARE(cli.exitCode(), 0);
    // Standard output must be one JSON object. Trimming drops the surrounding whitespace and
    // newline.
    const QJsonObject json = QJsonDocument::fromJson(cli.readAllStandardOutput().trimmed()).object();
    QCOMPARE(json[QStringLiteral("darts")].toInt(), expected.darts);
    QCOMPARE(json[QStringLiteral("average")].toDouble(), expected.Average());
    QCOMPARE(json[QStringLiteral("first9")].toDouble(), expected.First9());
    QCOMPARE(json[QStringLiteral("n100")].toInt(), expected.n100);
    QCOMPARE(json[QStringLiteral("n140")].toInt(), expected.n140);
    QCOMPARE(json[QStringLiteral("n180")].toInt(), expected.n180);
    QCOMPARE(json[QStringLiteral("dartsPerLeg")].toDouble(), expected.DartsPerLeg());
    std::map<std::string, std::pair<int, int>> cliDoubles;
    const QJsonObject doubles = json[QStringLiteral("doubles")].toObject();
    // Builds the same code -> (darts, hits) map from the "doubles" object, so the three sources
    // are compared on equal terms.
    for (auto it = doubles.begin(); it != doubles.end(); ++it) {
        const QJsonObject d = it.value().toObject();
        cliDoubles[it.key().toStdString()] = {d[QStringLiteral("darts")].toInt(), d[QStringLiteral("hits")].toInt()};
    }
    QCOMPARE(cliDoubles, expected.doubles);
}

QTEST_MAIN(TestOneFigure)
#include "test_onefigure.moc"
