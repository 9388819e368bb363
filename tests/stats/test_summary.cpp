// The game summary: row texts, the turn chart, its legend, the two answers.
#include "rules/countdowngame.h"
#include "stats/summaryfigures.h"
#include "stats/tfrmsummary.h"
#include "support/translate.h"
#include "widgets/dialogservice.h"
#include "widgets/windowroom.h"

#include <QApplication>
#include <QChart>
#include <QCheckBox>
#include <QDir>
#include <QFontMetrics>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTreeWidget>
#include <QValueAxis>

#include <memory>
#include <utility>
#include <vector>

using namespace ochebox;

namespace {

// One dart: what it hit and, where that differs, what it was aimed at.
struct Dart {
    const char* hit;
    const char* aim = "";
};
using Turn = std::vector<Dart>;

// Enters the turns one after the other as the countdown screen does: aim, hit,
// the double attempts counted at check-in.
void Play(BaseGameClass& game, const std::vector<Turn>& turns)
{
    for (const Turn& turn : turns) {
        for (const Dart& dart : turn) {
            // Every dart is aimed, at what it hit unless told otherwise, so that
            // each aim lands in its own dart's slot.
            QVERIFY(game.AddAim(*dart.aim ? dart.aim : dart.hit));
            QVERIFY(game.AddPoint(dart.hit));
        }
        game.CountDoubleAims();
        game.CheckinThrow();
    }
}

// What the screen does when a game has ended: the leg to the winner, the
// winner's last turn marked finished, the game's figures kept.
void EndGame(BaseGameClass& game)
{
    QVERIFY(game.isGameOver());
    Playerclass& winner = game.PlayerList().Get(game.LeadingPlayer());
    winner.SetLegswon(winner.Legswon() + 1);
    winner.MyThrowList().SetDoubleOutcomplete(true);
    SummaryFigures::KeepGame(game, QLocale::c());
}

// Ann and Bob, 501 double out. Ann busts in round 3, misses D12 in round 4 and
// checks out on D6 in round 5.
std::unique_ptr<FifeO1DOut> PlayedGame()
{
    auto game = std::make_unique<FifeO1DOut>();
    for (const char* nick : { "Ann", "Bob" }) {
        auto& player = game->PlayerList().Add(std::make_unique<Playerclass>(nick));
        player.SetNickName(nick);
    }
    game->InitGame();
    game->StartNewGame();
    Play(*game,
        {
            { { "T20" }, { "T20" }, { "T20" } }, // Ann 321
            { { "LS20" }, { "LS20" }, { "LS20" } }, // Bob 441
            { { "T20" }, { "T20" }, { "T20" } }, // Ann 141
            { { "T20" }, { "T20" }, { "T20" } }, // Bob 261
            { { "T20" }, { "T20" }, { "T20" } }, // Ann bust, 141
            { { "LS20" }, { "LS1" }, { "LS5" } }, // Bob 235
            { { "T20" }, { "T19" }, { "LS12", "D12" } }, // Ann 12
            { { "T20" }, { "T20" }, { "T20" } }, // Bob 55
            { { "D6", "D6" } }, // Ann out
        });
    EndGame(*game);
    return game;
}

std::unique_ptr<Translate> Translation(const char* language)
{
    return std::make_unique<Translate>(language, OCHEBOX_SOURCE_DATA_DIR);
}

// Every caption and cell of list has room for its text, wrapped at its
// column's width where it needs more lines.
void CheckWhole(const QTreeWidget& list)
{
    const QHeaderView* header = list.header();
    const QFontMetrics headerFont(header->font());
    const QFontMetrics cellFont(list.font());
    for (int c = 0; c < list.columnCount(); ++c) {
        const int width = header->sectionSize(c);
        const QString caption = list.headerItem()->text(c);
        const QRect captionNeeds = headerFont.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, caption);
        QVERIFY2(captionNeeds.width() <= width && captionNeeds.height() <= header->height(), qPrintable(caption));
        for (int r = 0; r < list.topLevelItemCount(); ++r) {
            const QString text = list.topLevelItem(r)->text(c);
            const QRect needs = cellFont.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
            QVERIFY2(needs.width() <= width && needs.height() <= list.visualItemRect(list.topLevelItem(r)).height(),
                qPrintable(text));
        }
    }
}

QStringList Row(const TfrmSummary& form, int row)
{
    const auto* item = form.findChild<QTreeWidget*>(QStringLiteral("lstSummary"))->topLevelItem(row);
    return item ? QStringList { item->text(0), item->text(1), item->text(2) } : QStringList();
}

// Shows the summary as the program would and presses a button (or closes the window).
class AnsweringDialogs : public DialogService {
public:
    explicit AnsweringDialogs(QString press)
        : FPress(std::move(press))
    {
    }
    void SetTranslation(const Translate*) override { }
    void ShowMessage(const QString&) override { }
    int ShowYesNoMsgDlg(const QString&, const QString&, TMsgDlgType) override { return mrNone; }
    int ShowYesNoCancelDlg(const QString&, const QString&, TMsgDlgType) override { return mrNone; }
    int ShowOKCancelMsgDlg(const QString&, const QString&, TMsgDlgType) override { return mrNone; }
    int ShowOKMsgDlg(const QString&, const QString&, TMsgDlgType) override { return mrNone; }
    int ExecDialog(QDialog& dialog) override
    {
        dialog.show();
        if (!QTest::qWaitForWindowExposed(&dialog))
            return mrNone;
        if (auto* button = dialog.findChild<QPushButton*>(FPress))
            QTest::mouseClick(button, Qt::LeftButton);
        else if (FPress == QLatin1String("escape"))
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else if (FPress == QLatin1String("enter"))
            QTest::keyClick(&dialog, Qt::Key_Return);
        else
            dialog.close();
        return dialog.result();
    }
    QString ChooseOpenFile(QWidget*, const QString&, const QString&) override { return {}; }
    bool OpenUrl(const QString&) override { return false; }

private:
    QString FPress;
};

} // namespace

class TestSummary : public QObject {
    Q_OBJECT
private slots:
    void figures_data();
    void figures();
    void keepGameWritesLocaleNumbers();
    void captionsFromTranslation_data();
    void captionsFromTranslation();
    void playedGameWithoutChart();
    void playedGameWithChart();
    void legendCheckBoxesShowAndHideSeries();
    void chartRefilledForFewerPlayers();
    void chartHoldsFourteenPlayers();
    void answers_data();
    void answers();
    void screenshot();
    void everyTextWhole_data();
    void everyTextWhole();
};

void TestSummary::figures_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("games"); // points/darts of each game
    QTest::addColumn<QStringList>("hits");
    QTest::addColumn<QStringList>("throws");
    QTest::addColumn<QString>("averagesText");
    QTest::addColumn<QString>("doublesText");

    // A 12-dart win and a 27-dart loss of 380: 881 points in 39 darts, not the
    // mean of 125.25 and 42.2.
    QTest::newRow("two games") << "C" << QStringList { "501/12", "380/27" } << QStringList { "1", "0" }
                               << QStringList { "4", "0" }
                               << QStringLiteral("67.8 (%1 / 42.2)").arg(QLocale::c().toString(125.25, 'f', 1))
                               << "25% 1/4 (25% 1/4, 0% 0/0)";
    QTest::newRow("decimal comma") << "de_DE" << QStringList { "501/12", "380/27" } << QStringList { "1", "1" }
                                   << QStringList { "3", "3" }
                                   << QStringLiteral("67,8 (%1 / 42,2)")
                                          .arg(QLocale(QStringLiteral("de_DE")).toString(125.25, 'f', 1))
                                   << "33,3% 2/6 (33,3% 1/3, 33,3% 1/3)";
    QTest::newRow("no double attempts") << "C" << QStringList { "180/9" } << QStringList { "0" } << QStringList { "0" }
                                        << "60.0 (60.0)"
                                        << "-";
    QTest::newRow("no games") << "C" << QStringList {} << QStringList {} << QStringList {} << "-"
                              << "-";
    QTest::newRow("rounding") << "C" << QStringList { "100/9", "101/9" } << QStringList { "2", "1" }
                              << QStringList { "3", "1" } << "33.5 (33.3 / 33.7)"
                              << "75% 3/4 (66.7% 2/3, 100% 1/1)";
    // Damaged double lists: a text that is no number, more hits than throws, lists
    // of different lengths. Shown without a crash and without rates above 100%.
    QTest::newRow("damaged") << "C" << QStringList { "0/3", "150/9" } << QStringList { "5", "x", "1" }
                             << QStringList { "2", "2" } << "37.5 (0.0 / 50.0)"
                             << "50% 2/4 (100% 2/2, 0% 0/2)";
}

void TestSummary::figures()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, games);
    QFETCH(QStringList, hits);
    QFETCH(QStringList, throws);
    QFETCH(QString, averagesText);
    QFETCH(QString, doublesText);

    Playerclass player("p");
    for (const auto& g : games) {
        CountdownFigures figures;
        figures.points = g.section(QLatin1Char('/'), 0, 0).toInt();
        figures.darts = g.section(QLatin1Char('/'), 1, 1).toInt();
        player.GameFigures().push_back(figures);
    }
    for (const auto& h : hits)
        player.HitsatDoubleList().push_back(h.toStdString());
    for (const auto& t : throws)
        player.ThrowsatDoubleList().push_back(t.toStdString());
    const QLocale loc(locale);
    QCOMPARE(SummaryFigures::Averages(player, loc), averagesText);
    QCOMPARE(SummaryFigures::Doubles(player, loc), doublesText);
}

void TestSummary::keepGameWritesLocaleNumbers()
{
    auto game = PlayedGame();
    const Playerclass& ann = game->PlayerList().Get(0);
    SummaryFigures::KeepGame(game->PlayerList().Get(0), QLocale(QStringLiteral("de_DE")));
    // 501 points with 13 darts thrown: the two darts after the checkout are not counted.
    QCOMPARE(ann.AverageList(), (std::vector<std::string> { "115.6", "115,6" }));
    QCOMPARE(ann.ThrowsatDoubleList(), (std::vector<std::string> { "2", "2" }));
    QCOMPARE(ann.HitsatDoubleList(), (std::vector<std::string> { "1", "1" }));
}

void TestSummary::captionsFromTranslation_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("captions"); // title, three columns, two buttons

    QTest::newRow("German") << "German"
                            << QStringList { "Zusammenfassung", "Spieler (Siege)", "Schnitt gesamt, (einzelne Spiele)",
                                   "Doppelquote gesamt, (einzelne Spiele)", "&weiteres Spiel", "&Beenden" };
    QTest::newRow("English") << "English"
                             << QStringList { "Summary", "Player (wins)", "Average overall, (single games)",
                                    "Double rate overall, (single games)", "&Another game", "&Quit" };
    QTest::newRow("no translation") << "Klingon" << QStringList { "", "", "", "", "", "" };
}

void TestSummary::captionsFromTranslation()
{
    QFETCH(QString, language);
    QFETCH(QStringList, captions);
    const auto tr = Translation(language.toUtf8().constData());
    TfrmSummary form(nullptr, tr.get());
    const auto* header = form.findChild<QTreeWidget*>(QStringLiteral("lstSummary"))->headerItem();
    const QStringList shown { form.windowTitle(), header->text(0), header->text(1), header->text(2),
        form.findChild<QPushButton*>(QStringLiteral("btnWeiter"))->text(),
        form.findChild<QPushButton*>(QStringLiteral("btnBeenden"))->text() };
    QCOMPARE(shown, captions);
}

void TestSummary::playedGameWithoutChart()
{
    auto game = PlayedGame();
    const auto tr = Translation("German");
    TfrmSummary form(nullptr, tr.get());
    form.Fill(*game, SummaryOptions { false, QLocale::c() });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCOMPARE(form.findChild<QTreeWidget*>(QStringLiteral("lstSummary"))->topLevelItemCount(), 2);
    QCOMPARE(Row(form, 0), (QStringList { "Ann (1)", "115.6 (115.6)", "50% 1/2 (50% 1/2)" }));
    // Bob never aimed at a double.
    QCOMPARE(Row(form, 1), (QStringList { "Bob (0)", "111.5 (111.5)", "-" }));

    // A later match begins its legs at 0 again; the wins beside the names count
    // every game the summary lists (they showed the last match's legs only).
    for (int i = 0; i < 2; ++i)
        game->PlayerList().Get(i).SetLegswon(0);
    SummaryFigures::KeepGame(*game, QLocale::c());
    TfrmSummary again(nullptr, tr.get());
    again.Fill(*game, SummaryOptions { false, QLocale::c() });
    QCOMPARE(Row(again, 0).at(0), QStringLiteral("Ann (2)"));
    QCOMPARE(Row(again, 1).at(0), QStringLiteral("Bob (0)"));
    // The game's sentence in the summary's language.
    QCOMPARE(form.findChild<QLabel*>(QStringLiteral("lblgameovermessage"))->text(),
        QStringLiteral("Spiel beendet. Sieger ist Ann nach 5 Runden"));
    QVERIFY(!form.ShowChart());
    QVERIFY(!form.findChild<QFrame*>(QStringLiteral("pnlChart"))->isVisible());
    QCOMPARE(form.windowTitle(), QStringLiteral("1 Spiel durchgeführt"));
    // Every row is on screen without scrolling.
    auto* list = form.findChild<QTreeWidget*>(QStringLiteral("lstSummary"));
    QVERIFY(list->visualItemRect(list->topLevelItem(1)).bottom() <= list->viewport()->height());
    QDir().mkpath(QStringLiteral(OCHEBOX_TEST_TMP));
    QVERIFY(form.grab().save(QStringLiteral(OCHEBOX_TEST_TMP "/summary-nochart.png")));
}

void TestSummary::playedGameWithChart()
{
    auto game = PlayedGame();
    const auto tr = Translation("English");
    TfrmSummary form(nullptr, tr.get());
    form.Fill(*game, SummaryOptions { true, QLocale::c() });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QVERIFY(form.findChild<QFrame*>(QStringLiteral("pnlChart"))->isVisible());
    QCOMPARE(form.windowTitle(), QStringLiteral("1 game played"));
    // Room for the mark of a bust below 0, but not a whole grid step.
    QVERIFY(form.AxisLeft()->min() < 0.0 && form.AxisLeft()->min() > -20.0);
    // A 180 is drawn below the top, its mark whole; both axes are labelled and
    // the rounds counted from 1.
    QVERIFY(form.AxisLeft()->max() > 185.0);
    QVERIFY(form.AxisBottom()->max() >= game->Round() && form.AxisBottom()->max() < game->Round() + 0.5);
    QVERIFY(form.AxisBottom()->min() > 0.5 && form.AxisBottom()->min() < 1.0);
    QCOMPARE(game->Round(), 5);
    QVERIFY(form.AxisBottom()->labelsVisible());
    QCOMPARE(form.AxisBottom()->titleText(), QStringLiteral("Round"));
    QCOMPARE(form.AxisLeft()->titleText(), QStringLiteral("Points"));
    QVERIFY(form.Chart()->title().isEmpty());

    const QStringList nicks { "Ann", "Bob" };
    for (int i = 0; i < 2; ++i) {
        QVERIFY(form.Series(i)->isVisible());
        QCOMPARE(form.Series(i)->name(), nicks[i]);
        QVERIFY(form.Series(i)->pointsVisible());
        QVERIFY(form.LegendCheckBox(i)->isVisible());
        QVERIFY(form.LegendCheckBox(i)->isChecked());
        QCOMPARE(form.LegendCheckBox(i)->text(), nicks[i]);
    }
    // The bust of round 3 is a point at 0.
    QCOMPARE(form.Series(0)->points(), (QList<QPointF> { { 1, 180 }, { 2, 180 }, { 3, 0 }, { 4, 129 }, { 5, 12 } }));
    QCOMPARE(form.Series(1)->points(), (QList<QPointF> { { 1, 60 }, { 2, 180 }, { 3, 26 }, { 4, 180 } }));
    for (int i = 2; i < TfrmSummary::MaxSeries; ++i) {
        QVERIFY(!form.Series(i)->isVisible());
        QVERIFY(!form.LegendCheckBox(i)->isVisible());
    }
}

void TestSummary::legendCheckBoxesShowAndHideSeries()
{
    auto game = PlayedGame();
    TfrmSummary form(nullptr, nullptr);
    form.Fill(*game, SummaryOptions { true, QLocale::c() });
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    QCheckBox* bob = form.LegendCheckBox(1);
    QTest::mouseClick(bob, Qt::LeftButton, {}, QPoint(bob->width() / 2, bob->height() / 2));
    QVERIFY(!bob->isChecked());
    QVERIFY(!form.Series(1)->isVisible());
    QVERIFY(form.Series(0)->isVisible());
    // A hidden line keeps its points and comes back unchanged.
    QCOMPARE(form.Series(1)->count(), 4);
    QTest::mouseClick(bob, Qt::LeftButton, {}, QPoint(bob->width() / 2, bob->height() / 2));
    QVERIFY(bob->isChecked());
    QVERIFY(form.Series(1)->isVisible());
}

void TestSummary::chartRefilledForFewerPlayers()
{
    // SetList on a window that charted two players, now for a one-player game:
    // the second line leaves the chart and the legend.
    auto game = PlayedGame();
    TfrmSummary form(nullptr, nullptr);
    form.SetShowChart(true);
    form.SetList(*game);
    QVERIFY(form.Series(1)->isVisible());

    FifeO1DOut solo;
    solo.PlayerList().Add(std::make_unique<Playerclass>("c")).SetNickName("Cid");
    solo.InitGame();
    solo.StartNewGame();
    Play(solo, { { { "T20" }, { "T20" }, { "T20" } }, { { "LS1" }, { "0" }, { "0" } } });
    form.SetList(solo);
    QCOMPARE(form.Series(0)->name(), QStringLiteral("Cid"));
    QCOMPARE(form.Series(0)->points(), (QList<QPointF> { { 1, 180 }, { 2, 1 } }));
    QCOMPARE(form.AxisBottom()->max(), 3.25);
    QVERIFY(!form.Series(1)->isVisible());
    QCOMPARE(form.Series(1)->count(), 0);
    QVERIFY(form.LegendCheckBox(1)->isHidden());

    // Turned off, the chart gives way to the number of games, the number alone
    // when the translation has no text for it.
    form.SetShowChart(false);
    form.SetList(*game);
    QCOMPARE(form.windowTitle(), QStringLiteral("1"));
}

void TestSummary::chartHoldsFourteenPlayers()
{
    // Fifteen players: fourteen lines, every player still has a list row.
    FifeO1DOut game;
    for (int i = 0; i < 15; ++i)
        game.PlayerList().Add(std::make_unique<Playerclass>(std::to_string(i))).SetNickName("P" + std::to_string(i));
    game.InitGame();
    game.StartNewGame();
    for (int i = 0; i < 15; ++i)
        Play(game, { { { "LS20" }, { "LS1" }, { "0" } } });
    TfrmSummary form(nullptr, nullptr);
    form.Fill(game, SummaryOptions { true, QLocale::c() });
    QCOMPARE(form.findChild<QTreeWidget*>(QStringLiteral("lstSummary"))->topLevelItemCount(), 15);
    for (int i = 0; i < TfrmSummary::MaxSeries; ++i) {
        QVERIFY(form.Series(i)->isVisible());
        QCOMPARE(form.Series(i)->name(), QStringLiteral("P%1").arg(i));
        QCOMPARE(form.Series(i)->points(), (QList<QPointF> { { 1, 21 } }));
    }
}

void TestSummary::answers_data()
{
    QTest::addColumn<QString>("press");
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("goOn");

    QTest::newRow("weiteres Spiel") << "btnWeiter" << int(mrYes) << true;
    QTest::newRow("Beenden") << "btnBeenden" << int(mrNo) << false;
    QTest::newRow("Enter is weiteres Spiel") << "enter" << int(mrYes) << true;
    QTest::newRow("Escape") << "escape" << int(mrNo) << false;
    QTest::newRow("window closed") << "close" << int(mrNo) << false;
}

void TestSummary::answers()
{
    QFETCH(QString, press);
    QFETCH(int, result);
    QFETCH(bool, goOn);
    auto game = PlayedGame();
    const auto tr = Translation("German");

    TfrmSummary form(nullptr, tr.get());
    form.Fill(*game, SummaryOptions { true, QLocale::c() });
    AnsweringDialogs dialogs(press);
    QCOMPARE(dialogs.ExecDialog(form), result);

    QCOMPARE(TfrmSummary::Execute(nullptr, *game, tr.get(), SummaryOptions { false, QLocale::c() }, &dialogs), goOn);
}

void TestSummary::screenshot()
{
    // Two games of a session with the chart of the second; written to the test's
    // folder as summary.png for the documentation.
    auto game = PlayedGame();
    game->PlayerList().swap(false, game->LeadingPlayer());
    for (int i = 0; i < 2; ++i) {
        auto& player = game->PlayerList().Get(i);
        player.SetThrowsatdoubleCurrentGame(0);
        player.SetHitsatdoubleCurrentGame(0);
        player.MyThrowList().SetDoubleOutcomplete(false);
    }
    game->StartNewGame();
    Play(*game,
        {
            { { "T20" }, { "LS20" }, { "LS20" } }, // Bob 401
            { { "T20" }, { "LS20" }, { "LS5" } }, // Ann 416
            { { "T20" }, { "T20" }, { "LS20" } }, // Bob 261
            { { "LS20" }, { "LS20" }, { "LS5" } }, // Ann 371
            { { "T19" }, { "LS12" }, { "LS12" } }, // Bob 180
            { { "T20" }, { "T20" }, { "T20" } }, // Ann 191
            { { "T20" }, { "T20" }, { "LS20" } }, // Bob 40
            { { "T20" }, { "LS20" }, { "LS20" } }, // Ann 91
            { { "LS20", "D20" }, { "LS10", "D10" }, { "LS5", "D5" } }, // Bob 5, three doubles missed
            { { "T20" }, { "LS20" }, { "LS20" } }, // Ann bust, 91
            { { "LS1" }, { "D2", "D2" } }, // Bob out
        });
    EndGame(*game);

    const auto tr = Translation("German");
    TfrmSummary form(nullptr, tr.get());
    form.Fill(*game, SummaryOptions { true, QLocale::c() });
    // Over both games: Bob 947 points in 29 darts, Ann 911 in 28 (not the means
    // of the games' averages, 99.95 and 98.8).
    QCOMPARE(Row(form, 0), (QStringList { "Bob (1)", "98.0 (111.5 / 88.4)", "25% 1/4 (0% 0/0, 25% 1/4)" }));
    QCOMPARE(Row(form, 1), (QStringList { "Ann (1)", "97.6 (115.6 / 82.0)", "50% 1/2 (50% 1/2, 0% 0/0)" }));
    QCOMPARE(form.Series(1)->points().last(), QPointF(5, 0));
    form.setFixedSize(1280, 860);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QImage image = form.grab().toImage();
    QVERIFY(!image.isNull());
    QDir().mkpath(QStringLiteral(OCHEBOX_TEST_TMP));
    QVERIFY(image.save(QStringLiteral(OCHEBOX_TEST_TMP "/summary.png")));
}

void TestSummary::everyTextWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("language");
    // The window on a 1024 x 700 and a 1920 x 1080 screen, its frame within.
    const QSize frame(kWindowFrameWidth, kWindowFrameHeight);
    for (const QSize& screen : { QSize(1024, 700), QSize(1920, 1080) })
        for (const char* language : { "German", "English" })
            QTest::addRow("%dx%d %s", screen.width(), screen.height(), language)
                << screen - frame << QString::fromLatin1(language);
}

void TestSummary::everyTextWhole()
{
    // Three games of a long name: the double rates of every game are longer
    // than their column and wrap; so does a long caption.
    QFETCH(QSize, size);
    QFETCH(QString, language);
    auto game = PlayedGame();
    game->PlayerList().Get(1).SetNickName("Benedikt-Maximilian");
    SummaryFigures::KeepGame(*game, QLocale::c());
    SummaryFigures::KeepGame(*game, QLocale::c());
    const auto tr = Translation(language.toUtf8().constData());
    TfrmSummary form(nullptr, tr.get());
    // Made for the screen it opens on, the window and its frame fit there.
    const QSize room = QGuiApplication::primaryScreen()->availableGeometry().size();
    QVERIFY(form.width() + kWindowFrameWidth <= room.width() && form.height() + kWindowFrameHeight <= room.height());
    form.Fill(*game, SummaryOptions { true, QLocale::c() });
    QCOMPARE(Row(form, 0).at(2), QStringLiteral("50% 3/6 (50% 1/2, 50% 1/2, 50% 1/2)"));
    form.setFixedSize(size);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTest::qWait(20);
    CheckWhole(*form.findChild<QTreeWidget*>(QStringLiteral("lstSummary")));
    CheckWhole(*form.FiguresList());
    // The taller rows leave the chart a quarter of the window.
    QVERIFY(form.findChild<QFrame*>(QStringLiteral("pnlChart"))->height() > size.height() / 4);
}

QTEST_MAIN(TestSummary)
#include "test_summary.moc"
