#pragma once

#include "persistence/abfrageanzahl.h"
#include "persistence/statsrefresh.h"
#include "stats/statsdotlayer.h"

#include <QColor>
#include <QDate>
#include <QDialog>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QChartView;
class QPrinter;
class QTreeWidget;
class QTreeWidgetItem;

namespace Ui {
class TfrmStats;
}

namespace ochebox {

class Database;
class DialogService;
class TBoardWidget;
class Translate;

// The statistics screen: one player's recorded play as a list with one row per
// day, week, month or game over a chosen period and game type, in the detailed
// kind (one list per family of game types, with a chart of its main figure) or
// the aim-and-hit kind (darts and hit rates for a chosen aim, and where the
// darts of the selected row landed, drawn as dots on the board). Exports the
// current list as CSV and prints it.
class TfrmStats : public QDialog {
    Q_OBJECT
public:
    // dataFolder ends with "/"; db, dialogs and tr (may be null) are not owned
    // and must outlive the screen. boardName: "bulladv", "unicorn" or "winmau".
    TfrmStats(const QString& dataFolder, Database& db, DialogService& dialogs, const Translate* tr,
        const QString& boardName, QWidget* parent = nullptr);
    ~TfrmStats() override;

    // ---- presets of the start screen ----
    void SetIntervall(int index); // 0 day, 1 week, 2 month, 3 each game
    int Intervall() const;
    void SetStatsType(int index); // the game-type selector index, 0 "Alle" to 35 (see StatsTypeOrder)
    int StatsType() const;
    void SetStartDate(const QDate& date);
    QDate StartDate() const;
    void SetEndDate(const QDate& date);
    QDate EndDate() const;
    // Selects the player of that nickname; false when there is none.
    bool SelectPlayerByNickname(const QString& nickname);
    void SetPlayerIndex(int index);
    int PlayerIndex() const;
    // The pointer over the board picture from a cursor file (kept when it cannot be read).
    void SetBoardCursor(const QString& path);

    // ---- actions (also the buttons' clicks) ----
    void RefreshStats();
    void DeleteStats();
    // Asks for a file and writes the current page's CSV; returns false when
    // nothing was written (the reason was shown).
    bool ExportCsv();
    // Writes the current page's CSV to path; false and a message when it fails.
    bool ExportCsvTo(const QString& path);
    // The print dialog, then the report on the chosen printer.
    void Print();
    // The report of the current list on printer; returns its table pages (0 for
    // none). withBoard: the board page follows the table (aim-and-hit kind).
    int PrintTo(QPrinter& printer, bool withBoard, int rowsPerPage = 0);
    // The print preview of the current list.
    void PrintPreview();

    // ---- what the screen shows ----
    bool AimAndHitKind() const;
    void SetAimAndHitKind(bool on);
    // The progress page: the countdown figures week by week as a chart (average,
    // first nine and checkout rate as lines, the 180s as bars) over their list.
    bool ProgressKind() const;
    void SetProgressKind();
    QChartView* ProgressChart() const { return FProgressChart; }
    // The list of the current page (the aim-and-hit list in that kind); null for "Alle".
    QTreeWidget* CurrentList() const;
    QTreeWidget* List(StatsPageKind page) const;
    StatsPageKind CurrentPage() const;
    const StatsResult& Result() const { return FResult; }
    QString Title() const;
    // dd/MM/yyyy with the language's separator.
    QString DateFormat() const;
    // The aim selector's entry (the aim of the aim-and-hit kind).
    void SetAim(const QString& aim);
    QString Aim() const;
    TBoardWidget* Board() const { return FBoard; }
    // The dots drawn on the board now (a dart's repeated pixel once).
    const std::vector<StatsDotLayer::Dot>& Dots() const { return FDotLayer->Dots(); }
    QChartView* Chart() const { return FChart; }
    // The dot colours of dart 1, 2, 3.
    QColor DotColor(int dart) const { return FColors[static_cast<size_t>(dart - 1)]; }
    void SetDotColor(int dart, const QColor& color);
    // Draws the dots of the selected aim-and-hit row again.
    void DrawDots();
    // A click on the board picture at a hit-map pixel: chooses the aim.
    void ChooseAimByClick(Qt::MouseButton button, const QString& code);

    // ---- seams for tests ----
    void SetSaveFileChooser(std::function<QString()> chooser) { FChooseSaveFile = std::move(chooser); }
    void SetColorChooser(std::function<QColor(const QColor&)> chooser) { FChooseColor = std::move(chooser); }
    void SetToday(std::function<QDate()> today) { FToday = std::move(today); }

    // Colour texts of "Ochebox.ini": "clYellow", "$00BBGGRR" or a decimal 0x00BBGGRR.
    static QColor ColorFromText(const QString& text, const QColor& def);
    static QString ColorToText(const QColor& color);
    // The number of entries of the game-type selector: every game type, then
    // one per game type, then the four cricket games together.
    static constexpr int kStatsTypeCount = abfrageAnzahl::LastSelectorIndex + 1;
    // The entries of the game-type selector in the language of tr (the comma
    // text of "strStatsSpielarten"), by selector index; an entry the
    // translation lacks shows its number. tr may be null.
    static QStringList StatsTypeEntries(const Translate* tr);
    // The selector indexes in the order the list shows them: the four cricket
    // games together right after the last of them.
    static QList<int> StatsTypeOrder();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildLists();
    void BuildChart();
    void BuildProgress();
    void UpdateProgressChart();
    void ConnectControls();
    void TranslateScreen();
    void FillPlayers();
    void ReadColors();
    void WriteColors();
    void ShowKind();
    void FillList(QTreeWidget* list);
    void UpdateChart();
    void ChooseColor(int dart);
    void ShowColors();
    QString Text(const char* key) const;
    bool HasPlayer() const;
    void RefreshIfPlayer();
    void ShowError(const QString& what, const std::exception& e);
    QImage BoardImage() const;
    // The palette a chart is drawn in: the skin's, or black on white for paper.
    QPalette ChartPalette(const QWidget* view) const;
    // Draws the chart of the page shown into target on painter, black on white.
    void PrintChart(QChartView* view, QPainter& painter, const QRectF& target);
    void DrawDotsInto(std::vector<StatsDotLayer::Dot>& dots) const;

    std::unique_ptr<Ui::TfrmStats> ui;
    QString FDataFolder;
    Database& FDb;
    DialogService& FDialogs;
    const Translate* FTranslate;
    QString FBoardName;
    TBoardWidget* FBoard = nullptr;
    StatsDotLayer* FDotLayer = nullptr;
    QChartView* FChart = nullptr;
    QWidget* FProgressPanel = nullptr;
    QChartView* FProgressChart = nullptr;
    std::vector<std::pair<StatsPageKind, QTreeWidget*>> FLists;
    std::vector<std::string> FPlayerIds;
    std::array<QColor, 3> FColors;
    StatsResult FResult;
    std::function<QString()> FChooseSaveFile;
    std::function<QColor(const QColor&)> FChooseColor;
    std::function<QDate()> FToday;
    bool FFilling = false;
    bool FPaperLook = false; // the charts are being drawn for a printed report
};

} // namespace ochebox
