#pragma once

#include "stats/summaryfigures.h"
#include "stats/summaryoptions.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstddef>
#include <memory>

class QChart;
class QCheckBox;
class QLineSeries;
class QTreeWidget;
class QValueAxis;

namespace Ui {
class TfrmSummary;
}

namespace ochebox {

class BaseGameClass;
class DialogService;
class Translate;

// The summary window that closes a game: one list row per player with wins,
// averages and double rates over the games played on the screen, optionally a
// line chart of every turn's score of the game just finished (one series per
// player, a legend of check boxes that show or hide a player's line), the
// game-over message, and the question whether to play another game
// ("weiteres Spiel" closes with mrYes, "Beenden" and closing the window with mrNo).
// It shows what it is given and reads the game object; it changes nothing.
class TfrmSummary : public QDialog {
    Q_OBJECT
public:
    // The most players the chart draws a line for.
    static constexpr int MaxSeries = 14;
    // The top of the chart's score axis: above 180, so a 180's mark shows whole.
    static constexpr double kTopOfChart = 194.0;

    // Fills the window from game (see Fill), shows it modally (through dialogs
    // when given, so tests can answer it) and returns true when the user chose
    // another game. tr may be null (every caption empty).
    static bool Execute(QWidget* parent, const BaseGameClass& game, const Translate* tr, const SummaryOptions& o,
        DialogService* dialogs = nullptr);

    // An empty summary: caption "StrSummary", the column captions "StrSpieleSiege",
    // "StrSchnittGesamt", "StrDoppelquote", the buttons "StrWeiter" and
    // "StrBeenden"; the chart off. tr is not owned and must outlive the window;
    // it may be null.
    TfrmSummary(QWidget* parent, const Translate* tr);
    ~TfrmSummary() override;

    // Everything the game screens show at a game's end: the caption (games played
    // + " " + "strAnzahlSpielegespielt"), a row per player composed by
    // SummaryFigures, the game's game-over message, ShowChart from o, SetList.
    void Fill(const BaseGameClass& game, const SummaryOptions& o);

    void SetCaption(const QString& titel);
    // Appends a list row with the three texts as given.
    void Addplayer(const QString& name, const QString& schnitt, const QString& doppel);
    // Appends a row of the countdown figures (player, first nine, 100+, 140+,
    // 180, darts per won leg, checkout per double) and shows that list.
    void AddCountdownFigures(const QStringList& cells);
    // The captions of the figures list, for a game that is not a countdown game.
    void SetFigureCaptions(const QStringList& captions);
    // The list of the countdown figures below the players' list; hidden until
    // a row is added.
    QTreeWidget* FiguresList() const { return FFigures; }
    void SetGameOverMessage(const QString& text);
    bool ShowChart() const { return FShowChart; }
    void SetShowChart(bool v);
    // With the chart: one line per player (up to MaxSeries) titled with the
    // nickname, a point per finished turn (x from 0, the turn's score, a bust at
    // 0), the left axis to 181 and the bottom axis to the game's round; the
    // other series hidden and out of the legend. Without the chart: the caption
    // becomes the number of games played + " " + "strAnzahlSpielegespielt".
    void SetList(const BaseGameClass& game);

    // The parts of the chart, for the game screens' tests.
    QChart* Chart() const { return FChart; }
    QValueAxis* AxisLeft() const { return FAxisLeft; }
    QValueAxis* AxisBottom() const { return FAxisBottom; }
    // Series and legend check box of player index 0..MaxSeries-1.
    QLineSeries* Series(int index) const { return FSeries.at(index); }
    QCheckBox* LegendCheckBox(int index) const { return FLegendBoxes.at(index); }

protected:
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateChart();
    // Fonts, pens and marks grow with the window (its width, and with the chart
    // its height too) so the summary stays readable from the throwing line.
    void ApplyScale();
    // The score axis's step, so that its labels never overlap on a low chart.
    void FitScoreTicks();
    // The list shows all its rows without a scroll bar.
    void FitList();
    // Word wrap in list's cells and header (WrappingHeader, WrappingItemDelegate)
    // and FitRows whenever a column changes its width.
    void PrepareWrapping(QTreeWidget& list);
    // Both lists measure their rows again at the columns' widths, then FitList.
    void FitRows();
    static int RowsHeight(const QTreeWidget& list);
    QString Text(const char* key) const;
    // games + " " + "strAnzahlSpielgespielt" for one game, else
    // "strAnzahlSpielegespielt" (the plural also for one game when the singular
    // is missing; the number alone without either).
    QString GamesCaption(std::size_t games) const;

    std::unique_ptr<Ui::TfrmSummary> ui;
    const Translate* FTranslate;
    bool FShowChart = false;
    double FScale = 0.0;
    bool FRowsPending = false;
    SummaryFigures::Kind FKind = SummaryFigures::Kind::Countdown;
    // The score axis's step where its labels have room (FitScoreTicks widens it).
    double FTickStep = 20.0;
    QTreeWidget* FFigures = nullptr;
    QChart* FChart = nullptr;
    QValueAxis* FAxisLeft = nullptr;
    QValueAxis* FAxisBottom = nullptr;
    std::array<QLineSeries*, MaxSeries> FSeries {};
    std::array<QCheckBox*, MaxSeries> FLegendBoxes {};
};

} // namespace ochebox
