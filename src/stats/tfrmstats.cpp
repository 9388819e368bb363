/*
 * Drives the statistics dialog. The player, game type, period, interval and one of three kinds
 * (detailed table, aim-and-hit board, week-by-week progress) are gathered into a StatsRequest, and
 * StatsRefresh runs it against the database. The result is kept in FResult, which the page's tree
 * list, the line chart, the progress chart, the board dots, the CSV export and the printout all
 * read afterwards. FLists pairs every page kind with its list, and ShowKind shows only the list
 * and panel that match the checked kind. The three dot colours are read from Ochebox.ini when the
 * dialog is built and written back when it is destroyed.
 */
#include "stats/tfrmstats.h"

#include "persistence/abfrageanzahl.h"
#include "persistence/database.h"
#include "persistence/statscsv.h"
#include "rules/fieldcode.h"
#include "screens/boardpainter.h"
#include "screens/tboardwidget.h"
#include "stats/statsdotlayer.h"
#include "stats/statsreport.h"
#include "support/commatext.h"
#include "support/daynumber.h"
#include "support/inifile.h"
#include "support/translate.h"
#include "ui_tfrmstats.h"
#include "widgets/childsignals.h"
#include "widgets/dialogservice.h"
#include "widgets/translateressources.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QColorDialog>
#include <QDateTimeAxis>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QScatterSeries>
#include <QSet>
#include <QSplitter>
#include <QStyle>
#include <QTreeWidget>
#include <QValueAxis>

#include <cmath>

namespace ochebox {

namespace {

// Ini section holding the three dot colours under the keys "1", "2" and "3", one per dart.
constexpr const char* kColorSection = "color";
// The aim selector's first entry as the queries know it: every aim.
constexpr const char* kEveryAim = "Alle";

// Colour names that ColorFromText accepts (compared case-insensitively) and that ColorToText
// writes when a colour equals an entry exactly; the values are QRgb numbers in 0xRRGGBB order.
const std::pair<const char*, QRgb> kColorNames[] = {
    { "clBlack", 0x000000 },
    { "clMaroon", 0x800000 },
    { "clGreen", 0x008000 },
    { "clOlive", 0x808000 },
    { "clNavy", 0x000080 },
    { "clPurple", 0x800080 },
    { "clTeal", 0x008080 },
    { "clGray", 0x808080 },
    { "clSilver", 0xC0C0C0 },
    { "clRed", 0xFF0000 },
    { "clLime", 0x00FF00 },
    { "clYellow", 0xFFFF00 },
    { "clBlue", 0x0000FF },
    { "clFuchsia", 0xFF00FF },
    { "clAqua", 0x00FFFF },
    { "clWhite", 0xFFFFFF },
};

// A colour number 0x00BBGGRR.
QColor FromBgr(unsigned long value)
{
    // The low byte is red, the next green, the third blue, and higher bits are dropped: 0x0000FF
    // gives pure red, and 0xFF0000 gives pure blue.
    return QColor(
        static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF), static_cast<int>((value >> 16) & 0xFF));
}

QDateTime ToDateTime(double dayNumber)
{
    // The day number is split by DecodeDayNumber into calendar and clock parts, down to
    // milliseconds, and rebuilt as a local QDateTime.
    const DateTimeParts p = DecodeDayNumber(dayNumber);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.millisecond));
}

double ToDayNumber(const QDate& date)
{
    // Only year, month and day are passed, so the day number carries no time of day; DeleteStats
    // adds the end day's hours itself.
    return EncodeDayNumber(date.year(), date.month(), date.day());
}

// Builds the aim selector in a fixed order: every aim, 25, the numbers 20 down to 1, D1 to D20,
// D25, SS25, then T, LS and SS each from 1 to 20, and a final empty entry. That makes 105 entries.
QStringList AimEntries()
{
    // The first entry (every aim) is named in the player's language by TranslateScreen.
    QStringList entries { QString::fromLatin1(kEveryAim), QStringLiteral("25") };
    for (int n = 20; n >= 1; --n)
        entries << QString::number(n);
    for (int n = 1; n <= 20; ++n)
        entries << QStringLiteral("D%1").arg(n);
    entries << QStringLiteral("D25") << QStringLiteral("SS25");
    for (const char* ring : { "T", "LS", "SS" })
        for (int n = 1; n <= 20; ++n)
            entries << QStringLiteral("%1%2").arg(QLatin1String(ring)).arg(n);
    entries << QString();
    return entries;
}

} // namespace

// The save-file chooser, colour chooser and clock are held as function members, and ExportCsv,
// ChooseColor, showEvent and PrintTo call these rather than the Qt dialogs or the current date
// directly.
TfrmStats::TfrmStats(const QString& dataFolder, Database& db, DialogService& dialogs, const Translate* tr,
    const QString& boardName, QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmStats>())
    , FDataFolder(dataFolder)
    , FDb(db)
    , FDialogs(dialogs)
    , FTranslate(tr)
    , FBoardName(boardName)
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    FChooseSaveFile = [this] {
        // The suggested file is export.csv in the data folder, offered under a CSV filter.
        return QFileDialog::getSaveFileName(
            this, QString(), FDataFolder + QStringLiteral("export.csv"), QStringLiteral("Dartexport (*.csv)"));
    };
    FChooseColor = [this](const QColor& current) { return QColorDialog::getColor(current, this); };
    FToday = [] { return QDate::currentDate(); };

    // Each entry keeps its game-type index as item data, so StatsType and SetStatsType work on
    // that index and not on the row, which differs from it once StatsTypeOrder moves an entry.
    const QStringList typeEntries = StatsTypeEntries(FTranslate);
    for (int index : StatsTypeOrder())
        ui->cmbStatsType->addItem(typeEntries[index], index);
    ui->cmbAim_and_Hit->addItems(AimEntries());
    // Both pickers start at today; showEvent sets the end date again each time the dialog is
    // shown.
    ui->dtpStartDate->setDate(QDate::currentDate());
    ui->dtpEndDate->setDate(QDate::currentDate());
    ui->dtpStartDate->setDisplayFormat(DateFormat());
    ui->dtpEndDate->setDisplayFormat(DateFormat());

    // The board sits in pnlBoardPlace and the dot layer is made as its child, so the dots are
    // drawn over the board picture.
    FBoard = new TBoardWidget(ui->pnlBoardPlace);
    FBoard->setObjectName(QStringLiteral("imgStatsAim_and_Hit"));
    FBoard->setProperty("captioned", false);
    FBoard->SetPicture(FDataFolder, FBoardName);
    // The pointer hint names fields in the player's language, as on the game screens.
    FBoard->SetTranslation(FTranslate);
    FDotLayer = new StatsDotLayer(FBoard);
    ui->layBoardPlace->addWidget(FBoard);
    ui->splAim->setStretchFactor(0, 2);
    ui->splAim->setStretchFactor(1, 3);

    QStyle* st = style();
    ui->btnBeenden->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));
    ui->btnLoeschen->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
    ui->btnAktualisieren->setIcon(st->standardIcon(QStyle::SP_BrowserReload));
    ui->btnDrucken->setIcon(st->standardIcon(QStyle::SP_FileDialogDetailedView));
    ui->btnExport->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
    ui->btnVorschau->setIcon(st->standardIcon(QStyle::SP_FileDialogContentsView));

    // The order matters. BuildLists and BuildProgress must fill FLists before TranslateScreen sets
    // headers on every list, the colours must be known before any dots are drawn, and ShowKind
    // runs last so the visible panels match the radio buttons.
    BuildLists();
    BuildChart();
    BuildProgress();
    ReadColors();
    FillPlayers();
    TranslateScreen();
    ConnectControls();
    ShowKind();
}

TfrmStats::~TfrmStats()
{
    // Signals of the child widgets are cut before WriteColors saves the three dot colours to the
    // ini file.
    DisconnectChildSignals(*this);
    WriteColors();
}

// Takes the comma list of the translation and pads it with index numbers up to kStatsTypeCount,
// then cuts it to that length. If the translation gives three names and the count is five, the
// last two entries read "3" and "4"; without a translator every entry is its own number.
QStringList TfrmStats::StatsTypeEntries(const Translate* tr)
{
    // One entry per game type in the order of the gametypes table; index 0 is
    // every game type.
    QStringList entries;
    if (tr)
        for (const auto& entry : SplitCommaText(tr->GetTranslation("strStatsSpielarten")))
            entries << QString::fromStdString(entry);
    while (entries.size() < kStatsTypeCount)
        entries << QString::number(entries.size());
    return entries.mid(0, kStatsTypeCount);
}

// Lists the indexes 0 to kStatsTypeCount - 2 in order and places LastSelectorIndex right after
// index 8. If the count is too small to reach 8, that entry is never added.
QList<int> TfrmStats::StatsTypeOrder()
{
    // The selector index is what is kept (options.ini, --type), so the entry
    // added last keeps its number and only shows beside its games.
    constexpr int kLastCricket = 8;
    QList<int> order;
    for (int index = 0; index < kStatsTypeCount - 1; ++index) {
        order << index;
        if (index == kLastCricket)
            order << abfrageAnzahl::LastSelectorIndex;
    }
    return order;
}

void TfrmStats::BuildLists()
{
    // One hidden QTreeWidget is made per detailed page. Its object name comes from
    // StatsPages::ListName and its column count from the page's designed columns; ShowKind later
    // shows only the one that belongs to the current page.
    const StatsPageKind pages[] = { StatsPageKind::CountDown, StatsPageKind::Cricket, StatsPageKind::Round,
        StatsPageKind::Segments20, StatsPageKind::Segments19, StatsPageKind::SegmentsT20, StatsPageKind::SegmentsT19,
        StatsPageKind::SegmentsBulls, StatsPageKind::SegmentsDouble, StatsPageKind::Free, StatsPageKind::HighScore,
        StatsPageKind::Bobs27 };
    for (StatsPageKind page : pages) {
        auto* list = new QTreeWidget(ui->pnlLists);
        list->setObjectName(QString::fromStdString(StatsPages::ListName(page)));
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->setAlternatingRowColors(true);
        list->setSelectionBehavior(QAbstractItemView::SelectRows);
        list->setColumnCount(static_cast<int>(StatsPages::DesignedColumns(page).size()));
        list->header()->setStretchLastSection(false);
        list->hide();
        ui->layLists->addWidget(list);
        FLists.emplace_back(page, list);
    }
    // The aim-and-hit list already exists in the .ui file and is only registered here. Its
    // visibility follows pnlAimandHits, so ShowKind leaves it out of its loop.
    FLists.emplace_back(StatsPageKind::AimAndHit, ui->lstStatsAim_and_Hit);
    ui->lstStatsAim_and_Hit->header()->setStretchLastSection(false);
}

void TfrmStats::BuildChart()
{
    // The detailed chart goes under the list in splDetailed. It starts at 600 to 400 pixels and
    // keeps the 3 to 2 share when the window is resized.
    FChart = new QChartView(ui->pnlChart);
    FChart->setObjectName(QStringLiteral("chtProgress"));
    FChart->setRenderHint(QPainter::Antialiasing);
    FChart->setMinimumHeight(180);
    FChart->chart()->legend()->hide();
    ui->layChart->addWidget(FChart);
    ui->splDetailed->setStretchFactor(0, 3);
    ui->splDetailed->setStretchFactor(1, 2);
    ui->splDetailed->setSizes({ 600, 400 });
    ui->rdgIntervall->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    ui->rdgStatsKind->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

void TfrmStats::BuildProgress()
{
    // The progress kind has its own panel, outside pnlDetailed, added hidden to the root layout.
    // It holds a hint label and a vertical splitter with the week chart above the week list.
    FProgressPanel = new QWidget(this);
    FProgressPanel->setObjectName(QStringLiteral("pnlProgress"));
    auto* layout = new QVBoxLayout(FProgressPanel);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* hint = new QLabel(FProgressPanel);
    hint->setObjectName(QStringLiteral("lblProgressHint"));
    hint->setWordWrap(true);
    layout->addWidget(hint);
    auto* splitter = new QSplitter(Qt::Vertical, FProgressPanel);
    splitter->setObjectName(QStringLiteral("splProgress"));
    splitter->setChildrenCollapsible(false);
    FProgressChart = new QChartView(splitter);
    FProgressChart->setObjectName(QStringLiteral("chtProgressWeeks"));
    FProgressChart->setRenderHint(QPainter::Antialiasing);
    FProgressChart->setMinimumHeight(220);
    auto* list = new QTreeWidget(splitter);
    list->setObjectName(QString::fromStdString(StatsPages::ListName(StatsPageKind::Progress)));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAlternatingRowColors(true);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setColumnCount(static_cast<int>(StatsPages::DesignedColumns(StatsPageKind::Progress).size()));
    list->header()->setStretchLastSection(false);
    list->setMinimumHeight(100);
    splitter->addWidget(FProgressChart);
    splitter->addWidget(list);
    splitter->setStretchFactor(0, 3);
    splitter->setStretchFactor(1, 2);
    layout->addWidget(splitter, 1);
    FProgressPanel->hide();
    ui->layRoot->addWidget(FProgressPanel, 1);
    // The week list joins FLists as the Progress page, so TranslateScreen gives it headers and
    // CurrentList finds it.
    FLists.emplace_back(StatsPageKind::Progress, list);
}

void TfrmStats::ConnectControls()
{
    connect(ui->btnBeenden, &QToolButton::clicked, this, &QDialog::accept);
    connect(ui->btnAktualisieren, &QToolButton::clicked, this, [this] { RefreshStats(); });
    connect(ui->btnLoeschen, &QToolButton::clicked, this, [this] { DeleteStats(); });
    // Export is refused with a message in the aim-and-hit kind; ExportCsv checks the same
    // condition again for callers that reach it another way.
    connect(ui->btnExport, &QToolButton::clicked, this, [this] {
        if (AimAndHitKind())
            FDialogs.ShowMessage(Text("StrExportNurBeiDetai"));
        else
            ExportCsv();
    });
    connect(ui->btnDrucken, &QToolButton::clicked, this, [this] { Print(); });
    connect(ui->btnVorschau, &QToolButton::clicked, this, [this] { PrintPreview(); });
    connect(ui->cmbPlayer, qOverload<int>(&QComboBox::activated), this, [this] { RefreshIfPlayer(); });
    // Game type 0 (every type) has no detailed list. Picking it outside the progress kind switches
    // to aim-and-hit, and in aim-and-hit the aim is reset to every aim before the refresh.
    connect(ui->cmbStatsType, qOverload<int>(&QComboBox::activated), this, [this] {
        // "Alle" has no list of its own; the progress page shows every countdown game.
        if (StatsType() == 0 && !ProgressKind())
            SetAimAndHitKind(true);
        if (AimAndHitKind())
            SetAim(QString::fromLatin1(kEveryAim));
        RefreshIfPlayer();
    });
    // Every interval button refreshes, and so do the kind buttons, the last-entry box and both
    // date pickers, but only once a player is chosen (RefreshIfPlayer).
    for (QRadioButton* button : ui->rdgIntervall->findChildren<QRadioButton*>())
        connect(button, &QRadioButton::clicked, this, [this] { RefreshIfPlayer(); });
    connect(ui->rdgStatsKind0, &QRadioButton::clicked, this, [this] {
        SetAimAndHitKind(false);
        RefreshIfPlayer();
    });
    connect(ui->rdgStatsKind1, &QRadioButton::clicked, this, [this] {
        SetAimAndHitKind(true);
        RefreshIfPlayer();
    });
    connect(ui->rdgStatsKind2, &QRadioButton::clicked, this, [this] {
        SetProgressKind();
        RefreshIfPlayer();
    });
    connect(ui->chklastentry, &QCheckBox::clicked, this, [this] { RefreshIfPlayer(); });
    connect(ui->dtpStartDate, &QDateEdit::editingFinished, this, [this] { RefreshIfPlayer(); });
    connect(ui->dtpEndDate, &QDateEdit::editingFinished, this, [this] { RefreshIfPlayer(); });

    // The old dots and rows are cleared before the refresh, so nothing of the previous aim stays
    // if no player is chosen or the query fails.
    connect(ui->cmbAim_and_Hit, qOverload<int>(&QComboBox::activated), this, [this] {
        FDotLayer->Clear();
        ui->lstStatsAim_and_Hit->clear();
        RefreshIfPlayer();
    });
    connect(ui->btnAllAim, &QPushButton::clicked, this, [this] {
        SetAim(QString::fromLatin1(kEveryAim));
        RefreshIfPlayer();
    });
    // A new selection redraws that row's dots. FillList blocks this through FFilling while the
    // rows are being added.
    connect(ui->lstStatsAim_and_Hit, &QTreeWidget::itemSelectionChanged, this, [this] { DrawDots(); });
    for (QCheckBox* box : { ui->chk1dart, ui->chk2Dart, ui->chk3dart })
        connect(box, &QCheckBox::toggled, this, [this] { DrawDots(); });
    connect(ui->btn1, &QToolButton::clicked, this, [this] { ChooseColor(1); });
    connect(ui->btn2, &QToolButton::clicked, this, [this] { ChooseColor(2); });
    connect(ui->btn3, &QToolButton::clicked, this, [this] { ChooseColor(3); });
    // A click on a board field selects the aim; the x and y of the click are not used.
    connect(FBoard, &TBoardWidget::boardMouseDown, this,
        [this](Qt::MouseButton button, const QString& code, int, int) { ChooseAimByClick(button, code); });
}

QString TfrmStats::Text(const char* key) const
{
    // Gives an empty text when no translator was passed.
    return FTranslate ? QString::fromStdString(FTranslate->GetTranslation(key)) : QString();
}

void TfrmStats::TranslateScreen()
{
    // TranslateRessources translates the named widgets first. After that, the radio texts, the
    // first aim entry and the list headers are set from their own keys.
    TranslateRessources(this, FTranslate, true, "StrStats");
    auto items = [this](const char* key, QList<QRadioButton*> buttons) {
        const auto texts = SplitCommaText(Text(key).toStdString());
        // A translation with fewer parts than buttons leaves the remaining buttons unchanged, and
        // extra parts are ignored.
        for (int i = 0; i < buttons.size() && i < static_cast<int>(texts.size()); ++i)
            buttons[i]->setText(QString::fromStdString(texts[static_cast<size_t>(i)]));
    };
    items("strStatsIntervall", { ui->rdgIntervall0, ui->rdgIntervall1, ui->rdgIntervall2, ui->rdgIntervall3 });
    items("strStatsArt", { ui->rdgStatsKind0, ui->rdgStatsKind1, ui->rdgStatsKind2 });
    // Only the shown text changes; Aim still reports index 0 as kEveryAim, whatever this text
    // says.
    ui->cmbAim_and_Hit->setItemText(0, Text("strStatsAlleZiele"));
    for (const auto& [page, list] : FLists) {
        const auto columns = StatsPages::Columns(page, FTranslate);
        QStringList captions;
        for (const auto& c : columns)
            captions << QString::fromStdString(c);
        list->setHeaderLabels(captions);
    }
}

// FPlayerIds and the combo rows are filled in step, so combo row i stands for the id at position
// i. If reading fails part way, the players read so far stay listed.
void TfrmStats::FillPlayers()
{
    ui->cmbPlayer->clear();
    FPlayerIds.clear();
    try {
        for (const auto& id : SplitCommaText(abfrageAnzahl::GetPlayers(FDb))) {
            std::string first, last, nick;
            abfrageAnzahl::GetPlayerName(FDb, id, first, last, nick);
            FPlayerIds.push_back(id);
            ui->cmbPlayer->addItem(QString::fromStdString(nick));
        }
    } catch (const std::exception& e) {
        ShowError(Text("StrStatsLesefehler"), e);
    }
    // Nothing is selected at first, so HasPlayer is false and no query runs until a player is
    // picked or preset.
    ui->cmbPlayer->setCurrentIndex(-1);
}

// ---- dot colours ----

QColor TfrmStats::ColorFromText(const QString& text, const QColor& def)
{
    // A colour name is tried first, then a "$" followed by hex, then a decimal number. Text that
    // does not parse, or a value above 0xFFFFFF, gives def. For example, "clred" gives clRed, and
    // "$0000FF" gives 255, which FromBgr turns into red.
    const QString t = text.trimmed();
    for (const auto& [name, rgb] : kColorNames)
        if (t.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return QColor::fromRgb(rgb);
    bool ok = false;
    unsigned long value = 0;
    if (t.startsWith(QLatin1Char('$')))
        value = t.mid(1).toULong(&ok, 16);
    else
        value = t.toULong(&ok, 10);
    if (!ok || value > 0xFFFFFF)
        return def;
    return FromBgr(value);
}

QString TfrmStats::ColorToText(const QColor& color)
{
    // Works the other way round from ColorFromText, with alpha dropped. QColor(255, 0, 0) matches
    // clRed and is written as that name; QColor(1, 2, 3) has no name and becomes "$00030201", blue
    // first.
    const QRgb rgb = color.rgb() & 0xFFFFFF;
    for (const auto& [name, value] : kColorNames)
        if (value == rgb)
            return QLatin1String(name);
    return QStringLiteral("$00%1%2%3")
        .arg(color.blue(), 2, 16, QLatin1Char('0'))
        .arg(color.green(), 2, 16, QLatin1Char('0'))
        .arg(color.red(), 2, 16, QLatin1Char('0'))
        .toUpper();
}

void TfrmStats::ReadColors()
{
    IniFile ini;
    // The result of Load is not checked, so a missing file gives the three default colours.
    ini.Load((FDataFolder + QStringLiteral("Ochebox.ini")).toStdString());
    const QColor defaults[] = { FromBgr(5873407), QColor(255, 255, 0), QColor(0, 255, 0) };
    for (int i = 0; i < 3; ++i) {
        const std::string key = std::to_string(i + 1);
        // A missing key gives the default, and so does a value that ColorFromText cannot read.
        FColors[static_cast<size_t>(i)] = ini.ValueExists(kColorSection, key)
            ? ColorFromText(QString::fromStdString(ini.ReadString(kColorSection, key)), defaults[i])
            : defaults[i];
    }
    ShowColors();
}

void TfrmStats::WriteColors()
{
    const auto path = (FDataFolder + QStringLiteral("Ochebox.ini")).toStdString();
    IniFile ini;
    // An unreadable file is left alone rather than overwritten with three lines.
    if (!ini.Load(path))
        return;
    for (int i = 0; i < 3; ++i)
        ini.WriteString(
            kColorSection, std::to_string(i + 1), ColorToText(FColors[static_cast<size_t>(i)]).toStdString());
    ini.Save(path);
}

void TfrmStats::ShowColors()
{
    QFrame* panels[] = { ui->pnl1, ui->pnl2, ui->pnl3 };
    for (int i = 0; i < 3; ++i) {
        QPalette palette = panels[i]->palette();
        // Each swatch shows its dart's colour through the palette's Window role.
        palette.setColor(QPalette::Window, FColors[static_cast<size_t>(i)]);
        panels[i]->setPalette(palette);
    }
}

void TfrmStats::SetDotColor(int dart, const QColor& color)
{
    // Dart numbers run from 1 to 3; another number or an invalid colour changes nothing.
    if (dart < 1 || dart > 3 || !color.isValid())
        return;
    FColors[static_cast<size_t>(dart - 1)] = color;
    ShowColors();
    DrawDots();
}

void TfrmStats::ChooseColor(int dart)
{
    // QColorDialog::getColor gives an invalid colour when the dialog is cancelled, so a cancel
    // keeps the current colour.
    const QColor chosen = FChooseColor(DotColor(dart));
    if (chosen.isValid())
        SetDotColor(dart, chosen);
}

// ---- presets ----

void TfrmStats::SetIntervall(int index)
{
    QRadioButton* buttons[] = { ui->rdgIntervall0, ui->rdgIntervall1, ui->rdgIntervall2, ui->rdgIntervall3 };
    // The index is the StatsInterval value that RefreshStats casts from Intervall; an index
    // outside 0 to 3 checks the first button.
    buttons[index >= 0 && index <= 3 ? index : 0]->setChecked(true);
}

int TfrmStats::Intervall() const
{
    const QRadioButton* buttons[] = { ui->rdgIntervall0, ui->rdgIntervall1, ui->rdgIntervall2, ui->rdgIntervall3 };
    // Gives 0 when no button is checked.
    for (int i = 0; i < 4; ++i)
        if (buttons[i]->isChecked())
            return i;
    return 0;
}

void TfrmStats::SetStatsType(int index)
{
    // Takes a game-type index, which is item data and not a row. An index no entry carries gives
    // -1 from findData, which selects row 0.
    ui->cmbStatsType->setCurrentIndex(std::max(0, ui->cmbStatsType->findData(index)));
}

int TfrmStats::StatsType() const
{
    // Gives the game-type index of the selected entry, or 0 when none is selected.
    return ui->cmbStatsType->currentIndex() < 0 ? 0 : ui->cmbStatsType->currentData().toInt();
}

void TfrmStats::SetStartDate(const QDate& date)
{
    ui->dtpStartDate->setDate(date);
}

QDate TfrmStats::StartDate() const
{
    return ui->dtpStartDate->date();
}

void TfrmStats::SetEndDate(const QDate& date)
{
    ui->dtpEndDate->setDate(date);
}

QDate TfrmStats::EndDate() const
{
    return ui->dtpEndDate->date();
}

bool TfrmStats::SelectPlayerByNickname(const QString& nickname)
{
    // Needs an exact match; when two players share a nickname, the first one is selected.
    const int index = ui->cmbPlayer->findText(nickname, Qt::MatchExactly);
    if (index < 0)
        return false;
    ui->cmbPlayer->setCurrentIndex(index);
    return true;
}

void TfrmStats::SetPlayerIndex(int index)
{
    // An index out of range clears the selection, so HasPlayer becomes false.
    ui->cmbPlayer->setCurrentIndex(index >= 0 && index < ui->cmbPlayer->count() ? index : -1);
}

int TfrmStats::PlayerIndex() const
{
    return ui->cmbPlayer->currentIndex();
}

void TfrmStats::SetBoardCursor(const QString& path)
{
    // An empty path or a file that does not exist leaves the current cursor as it is.
    if (!path.isEmpty() && QFileInfo::exists(path))
        FBoard->LoadBoardCursor(path);
}

void TfrmStats::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The end date follows the current day each time the dialog opens, and then the statistics are
    // read for the chosen player, if any.
    ui->dtpEndDate->setDate(FToday());
    RefreshIfPlayer();
}

// ---- kinds and pages ----

bool TfrmStats::AimAndHitKind() const
{
    return ui->rdgStatsKind1->isChecked();
}

void TfrmStats::SetAimAndHitKind(bool on)
{
    (on ? ui->rdgStatsKind1 : ui->rdgStatsKind0)->setChecked(true);
    // Going back to the detailed kind while type 0 (every type) is selected moves to type 1,
    // because type 0 has no detailed list.
    if (!on && StatsType() == 0)
        SetStatsType(1);
    ShowKind();
}

bool TfrmStats::ProgressKind() const
{
    return ui->rdgStatsKind2->isChecked();
}

void TfrmStats::SetProgressKind()
{
    ui->rdgStatsKind2->setChecked(true);
    ShowKind();
}

void TfrmStats::ShowKind()
{
    const bool aim = AimAndHitKind();
    const bool progress = ProgressKind();
    ui->pnlDetailed->setVisible(!aim && !progress);
    ui->pnlAimandHits->setVisible(aim);
    FProgressPanel->setVisible(progress);
    // Progress is always week by week and has no extra row for the last game.
    ui->rdgIntervall->setEnabled(!progress);
    ui->chklastentry->setEnabled(!progress);
    const StatsPageKind current = CurrentPage();
    // Only the detailed list of the current page is shown. If PageOfIndex gives a page not in
    // FLists, no detailed list is visible.
    for (const auto& [page, list] : FLists)
        if (page != StatsPageKind::AimAndHit && page != StatsPageKind::Progress)
            list->setVisible(!aim && !progress && page == current);
}

StatsPageKind TfrmStats::CurrentPage() const
{
    // Progress is checked before aim-and-hit; the three radio buttons exclude each other.
    if (ProgressKind())
        return StatsPageKind::Progress;
    return AimAndHitKind() ? StatsPageKind::AimAndHit : StatsPages::PageOfIndex(StatsType());
}

QTreeWidget* TfrmStats::List(StatsPageKind page) const
{
    // Gives nullptr for a page no list was built for (such as None); CurrentList callers check for
    // this.
    for (const auto& [kind, list] : FLists)
        if (kind == page)
            return list;
    return nullptr;
}

QTreeWidget* TfrmStats::CurrentList() const
{
    return List(CurrentPage());
}

void TfrmStats::SetAim(const QString& aim)
{
    // The every-aim text is matched to row 0 whatever its translated caption. Other text that does
    // not match exactly gives -1, which leaves the selector empty.
    ui->cmbAim_and_Hit->setCurrentIndex(
        aim == QLatin1String(kEveryAim) ? 0 : ui->cmbAim_and_Hit->findText(aim, Qt::MatchExactly));
}

QString TfrmStats::Aim() const
{
    // The first entry shows "All" or "Alle"; the queries know it as "Alle".
    return ui->cmbAim_and_Hit->currentIndex() == 0 ? QString::fromLatin1(kEveryAim) : ui->cmbAim_and_Hit->currentText();
}

bool TfrmStats::HasPlayer() const
{
    const int index = ui->cmbPlayer->currentIndex();
    // The index is checked against FPlayerIds too, because rows and ids are only in step after
    // FillPlayers.
    return index >= 0 && index < static_cast<int>(FPlayerIds.size());
}

void TfrmStats::RefreshIfPlayer()
{
    if (HasPlayer())
        RefreshStats();
    else
        ShowKind();
}

void TfrmStats::ShowError(const QString& what, const std::exception& e)
{
    // The exception text is added below the message so the user sees the database's own words.
    FDialogs.ShowOKMsgDlg(
        Text("strFehler"), what + QStringLiteral("\n\n") + QString::fromUtf8(e.what()), TMsgDlgType::mtError);
}

// ---- refresh ----

void TfrmStats::RefreshStats()
{
    // ShowKind runs first so the panels match the kind even when no player is chosen.
    ShowKind();
    if (!HasPlayer())
        return;
    // The wait cursor is restored on both the failing and the normal path.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QTreeWidget* list = CurrentList();
    // The list is cleared before the query, so a failed query leaves it empty rather than showing
    // old rows.
    if (list)
        list->clear();
    if (AimAndHitKind())
        FDotLayer->Clear();

    StatsRequest request;
    request.playerId = FPlayerIds[static_cast<size_t>(ui->cmbPlayer->currentIndex())];
    request.selectorIndex = StatsType();
    request.aimAndHit = AimAndHitKind();
    request.progress = ProgressKind();
    request.aim = Aim().toStdString();
    request.interval = static_cast<StatsInterval>(Intervall());
    request.startDate = ToDayNumber(StartDate());
    request.endDate = ToDayNumber(EndDate());
    request.lastEntry = ui->chklastentry->isChecked();
    request.dateSeparator = StatsPages::DateSeparator(FTranslate);
    // The result is reset to the requested page with no rows before the query. If it throws, the
    // charts are rebuilt from this empty result and none of the previous figures remain.
    FResult = StatsResult {};
    FResult.page = StatsRefresh::PageOf(request);
    try {
        FResult = StatsRefresh::RefreshStats(FDb, request);
    } catch (const std::exception& e) {
        QApplication::restoreOverrideCursor();
        ShowError(Text("StrStatsLesefehler"), e);
        // UpdateChart and UpdateProgressChart still run after a failure, to replace the old
        // charts.
        UpdateChart();
        UpdateProgressChart();
        return;
    }
    if (list)
        FillList(list);
    UpdateChart();
    UpdateProgressChart();
    QApplication::restoreOverrideCursor();
}

void TfrmStats::FillList(QTreeWidget* list)
{
    // While FFilling is set, DrawDots returns at once, so adding the items does not trigger a draw
    // for each one.
    FFilling = true;
    QList<QTreeWidgetItem*> items;
    for (const auto& row : FResult.rows) {
        QStringList cells;
        for (const auto& cell : row.cells)
            cells << QString::fromStdString(cell);
        auto* item = new QTreeWidgetItem(cells);
        // The row of the last game is set in bold in every column, not just the first.
        if (row.lastGame) {
            QFont font = item->font(0);
            font.setBold(true);
            for (int c = 0; c < cells.size(); ++c)
                item->setFont(c, font);
        }
        items << item;
    }
    list->addTopLevelItems(items);
    // Every column is sized to its content after all rows are in, which measures once instead of
    // once per row.
    for (int c = 0; c < list->columnCount(); ++c)
        list->resizeColumnToContents(c);
    // FFilling is cleared before the last row is selected, so the selection change draws dots too.
    // The DrawDots below also covers an empty list, where nothing is selected and the layer is
    // cleared.
    FFilling = false;
    // The last row stays selected, and in the aim-and-hit kind its dots are drawn.
    if (!items.isEmpty()) {
        list->setCurrentItem(items.back());
        list->scrollToItem(items.back());
    }
    DrawDots();
}

void TfrmStats::DrawDots()
{
    // Calls made while FillList runs are ignored; FillList draws the dots once it has finished.
    if (FFilling)
        return;
    std::vector<StatsDotLayer::Dot> dots;
    DrawDotsInto(dots);
    FDotLayer->SetDots(std::move(dots));
}

void TfrmStats::DrawDotsInto(std::vector<StatsDotLayer::Dot>& dots) const
{
    // Dots belong only to the aim-and-hit kind; in any other kind DrawDots hands the layer an
    // empty set.
    if (!AimAndHitKind())
        return;
    QTreeWidgetItem* item = ui->lstStatsAim_and_Hit->currentItem();
    if (!item || !item->isSelected())
        return;
    // The list row is used as an index into FResult.rows, which works because FillList adds the
    // rows in that order. The page check ignores a result that came from another page.
    const int index = ui->lstStatsAim_and_Hit->indexOfTopLevelItem(item);
    if (index < 0 || index >= static_cast<int>(FResult.rows.size()) || FResult.page != StatsPageKind::AimAndHit)
        return;
    const StatsRow& row = FResult.rows[static_cast<size_t>(index)];
    const QCheckBox* boxes[] = { ui->chk1dart, ui->chk2Dart, ui->chk3dart };
    for (int dart = 0; dart < 3; ++dart) {
        if (!boxes[dart]->isChecked())
            continue;
        // A dart's dots are drawn one over the other in its own colour, so a second
        // dot on the same pixel changes nothing: it is left out, which keeps a row of
        // many thousand darts quick to paint.
        QSet<quint32> drawn;
        // The dart's points are a comma list of "x=y" entries. An entry without "=" or with
        // nothing before it is skipped, and atoi turns a part that is not a number into 0.
        for (const auto& entry : SplitCommaText(row.points[static_cast<size_t>(dart)])) {
            const auto eq = entry.find('=');
            if (eq == std::string::npos || eq == 0)
                continue;
            StatsDotLayer::Dot dot;
            dot.x = std::atoi(entry.substr(0, eq).c_str());
            dot.y = std::atoi(entry.substr(eq + 1).c_str());
            dot.color = FColors[static_cast<size_t>(dart)];
            // The key packs the low 16 bits of x above those of y: x = 3, y = 5 gives 0x00030005.
            const quint32 key = (static_cast<quint32>(dot.x & 0xFFFF) << 16) | static_cast<quint32>(dot.y & 0xFFFF);
            if (drawn.contains(key))
                continue;
            drawn.insert(key);
            dots.push_back(dot);
        }
    }
}

void TfrmStats::ChooseAimByClick(Qt::MouseButton button, const QString& code)
{
    // A left click aims at GetBaseValue of the field code written as a number; any other button
    // aims at the code itself.
    const QString aim = button == Qt::LeftButton ? QString::number(GetBaseValue(code.toStdString())) : code;
    // Clicking the aim that is already selected does nothing, so the dots stay.
    if (aim == Aim())
        return;
    FDotLayer->Clear();
    ui->lstStatsAim_and_Hit->clear();
    // A field without an entry ("0") leaves the selector empty: every aim.
    ui->cmbAim_and_Hit->setCurrentIndex(ui->cmbAim_and_Hit->findText(aim, Qt::MatchExactly));
    RefreshIfPlayer();
}

void TfrmStats::UpdateChart()
{
    // A fresh chart each time: no axis or series of the last page stays behind.
    auto* chart = new QChart;
    chart->legend()->hide();
    // The old chart is deleted only after setChart hands the view its replacement.
    QChart* old = FChart->chart();
    FChart->setChart(chart);
    delete old;
    // The chart takes the skin's colours.
    const QPalette palette = ChartPalette(FChart);
    // A Base colour darker than the middle of the lightness scale selects Qt's dark chart theme.
    const bool dark = palette.color(QPalette::Base).lightness() < 128;
    chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->setBackgroundBrush(palette.color(QPalette::Base));
    chart->setTitleBrush(palette.color(QPalette::Text));
    const StatsPageKind page = FResult.page;
    // The chart is hidden in the aim-and-hit kind and when the page is None; both come after the
    // chart has been cleared.
    const bool show = !AimAndHitKind() && page != StatsPageKind::None;
    ui->pnlChart->setVisible(show);
    if (!show)
        return;
    const auto columns = StatsPages::Columns(page, FTranslate);
    const int figure = StatsPages::FigureColumn(page);
    // The title is the caption of the page's figure column, or strStatsChartDoppel when the page
    // has none. The countdown page always uses strStatsChartAvg.
    QString name = figure >= 0 && figure < static_cast<int>(columns.size())
        ? QString::fromStdString(columns[static_cast<size_t>(figure)])
        : Text("strStatsChartDoppel");
    if (page == StatsPageKind::CountDown)
        name = Text("strStatsChartAvg");
    chart->setTitle(name);

    auto* line = new QLineSeries;
    auto* points = new QScatterSeries;
    points->setMarkerSize(7);
    double low = 0.0, high = 0.0;
    bool any = false;
    qint64 first = 0, last = 0;
    for (const auto& row : FResult.rows) {
        // Rows without a figure are left out, and each point is placed at its row's from date.
        if (!row.figure)
            continue;
        const qint64 x = ToDateTime(row.from).toMSecsSinceEpoch();
        line->append(static_cast<double>(x), *row.figure);
        points->append(static_cast<double>(x), *row.figure);
        if (!any) {
            low = high = *row.figure;
            first = last = x;
        }
        low = std::min(low, *row.figure);
        high = std::max(high, *row.figure);
        first = std::min(first, x);
        last = std::max(last, x);
        any = true;
    }
    chart->addSeries(line);
    chart->addSeries(points);
    points->setColor(line->color());
    auto* axisX = new QDateTimeAxis;
    if (any) {
        // The margin is a twentieth of the span, and at least an hour: points 10 days apart get 12
        // hours on each side, while a single point gets an hour each side and so a two-hour axis.
        const qint64 margin = std::max<qint64>((last - first) / 20, 3600000);
        axisX->setRange(QDateTime::fromMSecsSinceEpoch(first - margin), QDateTime::fromMSecsSinceEpoch(last + margin));
    } else {
        // Without points, the axis shows the queried period from start to end.
        axisX->setRange(ToDateTime(FResult.start), ToDateTime(FResult.end));
    }
    // No more ticks than days, so no date stands twice on the axis; within
    // one day the ticks are hours.
    constexpr qint64 kDay = 24 * 3600 * 1000;
    const qint64 span = axisX->min().msecsTo(axisX->max());
    axisX->setFormat(span < kDay ? QStringLiteral("HH:mm") : DateFormat());
    // Below one day there are 5 tick marks in HH:mm. Otherwise there is one tick per whole day
    // plus one, held between 2 and 5: a span of 3.5 days gives 4 ticks.
    axisX->setTickCount(span < kDay ? 5 : static_cast<int>(std::clamp<qint64>(span / kDay + 1, 2, 5)));
    auto* axisY = new QValueAxis;
    // The axis runs from 0 to 10 % above the best figure, rounded up: a best of 45.3 gives
    // ceil(49.84) = 50. With no points it runs from 0 to 1.
    axisY->setRange(0.0, any ? std::ceil(high * 1.1 + 0.01) : 1.0);
    axisY->setLabelFormat(QStringLiteral("%.1f"));
    for (QAbstractAxis* axis : { static_cast<QAbstractAxis*>(axisX), static_cast<QAbstractAxis*>(axisY) }) {
        axis->setLabelsBrush(palette.color(QPalette::Text));
        axis->setGridLineColor(palette.color(QPalette::Mid));
    }
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisY, Qt::AlignLeft);
    for (QAbstractSeries* series : { static_cast<QAbstractSeries*>(line), static_cast<QAbstractSeries*>(points) }) {
        series->attachAxis(axisX);
        series->attachAxis(axisY);
    }
}

void TfrmStats::UpdateProgressChart()
{
    auto* chart = new QChart;
    QChart* old = FProgressChart->chart();
    FProgressChart->setChart(chart);
    delete old;
    const QPalette palette = ChartPalette(FProgressChart);
    const bool dark = palette.color(QPalette::Base).lightness() < 128;
    chart->setTheme(dark ? QChart::ChartThemeDark : QChart::ChartThemeLight);
    chart->setBackgroundBrush(palette.color(QPalette::Base));
    chart->setTitleBrush(palette.color(QPalette::Text));
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->legend()->setLabelColor(palette.color(QPalette::Text));
    // Every page gets a fresh progress chart, but only the progress page gets series; the others
    // keep an empty chart.
    if (FResult.page != StatsPageKind::Progress)
        return;

    // One category per week of the period; the bars of the 180s stand on a
    // hidden category axis that spans the same weeks as the date axis below.
    const double start = FResult.start;
    // Always at least one week, even when start and end are in the same week.
    const int weeks = std::max(1, StatsRefresh::WeeksBetween(FResult.start, FResult.end) + 1);
    auto* average = new QLineSeries;
    average->setName(Text("strStatsProgressAvg"));
    auto* first9 = new QLineSeries;
    first9->setName(Text("strStatsProgressFirst9"));
    auto* checkout = new QLineSeries;
    checkout->setName(Text("strStatsProgressCheckout"));
    auto* set180 = new QBarSet(Text("strStatsProgress180"));
    std::vector<double> count180(static_cast<size_t>(weeks), 0.0);
    double high = 0.0;
    double most180 = 0.0;
    auto number = [](const std::string& cell, bool& ok) { return QString::fromStdString(cell).toDouble(&ok); };
    for (const auto& row : FResult.rows) {
        // Cells 1 to 4 hold the average, the first-nine average, the checkout rate and the count
        // of 180s; rows with fewer than five cells are skipped.
        if (row.cells.size() < 5)
            continue;
        // The week is the row's distance from the start in days, divided by 7 and rounded: a row
        // 10 days in gives 1.43, so week 1. Its points sit at the middle of that week, 3.5 days
        // in.
        const int week = static_cast<int>(std::lround((row.from - start) / 7.0));
        if (week < 0 || week >= weeks)
            continue;
        const double x = static_cast<double>(ToDateTime(start + 7.0 * week + 3.5).toMSecsSinceEpoch());
        bool ok = false;
        const double avg = number(row.cells[1], ok);
        // A cell that does not parse as a number leaves a gap in that line only; the other figures
        // of the row are still drawn.
        if (ok) {
            average->append(x, avg);
            high = std::max(high, avg);
        }
        const double nine = number(row.cells[2], ok);
        if (ok) {
            first9->append(x, nine);
            high = std::max(high, nine);
        }
        const double rate = number(row.cells[3], ok);
        if (ok)
            checkout->append(x, rate);
        const double n180 = number(row.cells[4], ok);
        if (ok) {
            // A later row in the same week overwrites that week's count of 180s.
            count180[static_cast<size_t>(week)] = n180;
            most180 = std::max(most180, n180);
        }
    }
    // One bar per week, with 0 for weeks that had no row.
    for (double value : count180)
        set180->append(value);
    auto* bars = new QBarSeries;
    bars->append(set180);
    bars->setBarWidth(0.6);
    set180->setColor(dark ? QColor(150, 150, 165) : QColor(190, 190, 205));
    set180->setBorderColor(set180->color().darker(130));
    chart->addSeries(bars);
    for (QLineSeries* line : { average, first9, checkout }) {
        line->setPointsVisible(true);
        chart->addSeries(line);
    }
    QPen dashed = checkout->pen();
    dashed.setStyle(Qt::DashLine);
    dashed.setWidthF(2.0);
    checkout->setPen(dashed);

    // The bars stand on a hidden category axis with one category per week. The date axis below it
    // spans the same weeks, from start to start plus 7 times weeks, so bar k lines up with the
    // midpoints of week k.
    auto* axisWeeks = new QBarCategoryAxis;
    QStringList categories;
    for (int k = 1; k <= weeks; ++k)
        categories << QString::number(k);
    axisWeeks->append(categories);
    auto* axisX = new QDateTimeAxis;
    axisX->setFormat(DateFormat());
    axisX->setTickCount(std::min(weeks + 1, 7));
    axisX->setRange(ToDateTime(start), ToDateTime(start + 7.0 * weeks));
    auto* axisPoints = new QValueAxis;
    // Round steps of 20 (40 above 100 points), the top a whole step above the best week.
    const double step = high * 1.15 > 100.0 ? 40.0 : 20.0;
    axisPoints->setRange(0.0, std::max(step, std::ceil(high * 1.15 / step) * step));
    axisPoints->setTickType(QValueAxis::TicksDynamic);
    axisPoints->setTickAnchor(0.0);
    axisPoints->setTickInterval(step);
    axisPoints->setLabelFormat(QStringLiteral("%.0f"));
    axisPoints->setTitleText(Text("strStatsProgressAvg"));
    auto* axisRate = new QValueAxis;
    axisRate->setRange(0.0, 100.0);
    axisRate->setLabelFormat(QStringLiteral("%.0f%%"));
    axisRate->setTitleText(Text("strStatsProgressCheckout"));
    auto* axis180 = new QValueAxis;
    // The 180 axis reaches at least 3, and one above the highest count. Its ticks aim at about
    // five steps: with a highest count of 9 the top is 10 and the step is 2.
    axis180->setRange(0.0, std::max(3.0, most180 + 1.0));
    axis180->setTickType(QValueAxis::TicksDynamic);
    axis180->setTickAnchor(0.0);
    axis180->setTickInterval(std::max(1.0, std::ceil((most180 + 1.0) / 5.0)));
    axis180->setLabelFormat(QStringLiteral("%.0f"));
    axis180->setTitleText(Text("strStatsProgress180"));
    for (QAbstractAxis* axis : std::initializer_list<QAbstractAxis*> { axisX, axisPoints, axisRate, axis180 }) {
        axis->setLabelsBrush(palette.color(QPalette::Text));
        axis->setTitleBrush(palette.color(QPalette::Text));
        axis->setGridLineColor(palette.color(QPalette::Mid));
    }
    chart->addAxis(axisWeeks, Qt::AlignBottom);
    axisWeeks->setVisible(false);
    chart->addAxis(axisX, Qt::AlignBottom);
    chart->addAxis(axisPoints, Qt::AlignLeft);
    chart->addAxis(axisRate, Qt::AlignRight);
    chart->addAxis(axis180, Qt::AlignRight);
    // Only the points axis draws grid lines, so the two right-hand axes add no lines of their own.
    axisRate->setGridLineVisible(false);
    axis180->setGridLineVisible(false);
    bars->attachAxis(axisWeeks);
    bars->attachAxis(axis180);
    for (QLineSeries* line : { average, first9 }) {
        line->attachAxis(axisX);
        line->attachAxis(axisPoints);
    }
    checkout->attachAxis(axisX);
    checkout->attachAxis(axisRate);
}

// ---- delete ----

void TfrmStats::DeleteStats()
{
    if (!HasPlayer())
        return;
    // Nothing is deleted without a Yes in the confirmation dialog.
    if (FDialogs.ShowYesNoMsgDlg(
            Text("StrBestaetigung"), Text("StrWollenSieWirklichStats"), TMsgDlgType::mtConfirmation)
        != mrYes)
        return;
    abfrageAnzahl q(FDb);
    q.SetPlayerID(FPlayerIds[static_cast<size_t>(ui->cmbPlayer->currentIndex())]);
    std::string type;
    // GetGameconst turns the selected type into its game text. An empty text, as for every type,
    // makes the query ignore the game type.
    abfrageAnzahl::GetGameconst(StatsType(), type);
    q.SetGameTyp(type);
    q.SetIgnoreGameTyp(type.empty());
    // The day numbers count in days, so the end is moved to 23:59 of the end day; games played
    // later that day are then within the period.
    q.SetPeriod(ToDayNumber(StartDate()), ToDayNumber(EndDate()) + 23.0 / 24.0 + 59.0 / 1440.0);
    try {
        q.DeleteStats();
    } catch (const std::exception& e) {
        ShowError(Text("StrStatsLoeschfehler"), e);
        return;
    }
    // The list would otherwise go on showing what was just deleted.
    RefreshStats();
}

// ---- export and print ----

bool TfrmStats::ExportCsv()
{
    if (CurrentPage() == StatsPageKind::None || AimAndHitKind())
        return false;
    // An empty path, as from a cancelled dialog, writes nothing and returns false.
    const QString path = FChooseSaveFile();
    if (path.isEmpty())
        return false;
    return ExportCsvTo(path);
}

bool TfrmStats::ExportCsvTo(const QString& path)
{
    const StatsPageKind page = CurrentPage();
    if (page == StatsPageKind::None || AimAndHitKind())
        return false;
    QString file = path;
    // A name without a suffix gets ".csv" added; any other suffix is kept.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");
    // Rows are written only when FResult belongs to the current page; otherwise the file holds
    // just the column captions.
    const std::vector<StatsRow> rows = FResult.page == page ? FResult.rows : std::vector<StatsRow> {};
    const std::string text = StatsCsv::CsvText(StatsPages::Columns(page, FTranslate), rows);
    std::string error;
    // A failed write shows the writer's error text and returns false.
    if (!StatsCsv::WriteFile(file.toStdString(), text, &error)) {
        FDialogs.ShowOKMsgDlg(Text("strFehler"),
            Text("StrExportFehler") + QStringLiteral("\n\n") + QString::fromStdString(error), TMsgDlgType::mtError);
        return false;
    }
    return true;
}

QString TfrmStats::DateFormat() const
{
    // One way to write a date on this screen: the pickers, the chart and the
    // title; the table's dates add the time of day.
    return QStringLiteral("dd/MM/yyyy")
        .replace(QLatin1Char('/'), QString::fromStdString(StatsPages::DateSeparator(FTranslate)));
}

QString TfrmStats::Title() const
{
    // The translation's placeholders take, in order, the game type, the player's nickname, the
    // start date and the end date.
    return Text("strStatsBerichtTitel")
        .arg(ui->cmbStatsType->currentText(), ui->cmbPlayer->currentText(), StartDate().toString(DateFormat()),
            EndDate().toString(DateFormat()));
}

QImage TfrmStats::BoardImage() const
{
    // The board at three times the hit-map size with the dots drawn now.
    constexpr int kScale = 3;
    // The picture is 659 by 650 times three.
    QImage image(659 * kScale, 650 * kScale, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const QImage file(FDataFolder + QStringLiteral("pictures/") + FBoardName + QStringLiteral(".bmp"));
    // The bitmap is stretched over the whole image, and the painter is then scaled so the dots can
    // use their hit-map coordinates. Without the bitmap, BoardPainter draws the board in the named
    // style instead.
    if (!file.isNull()) {
        painter.drawImage(image.rect(), file);
        painter.scale(kScale, kScale);
    } else {
        painter.scale(kScale, kScale);
        BoardPainter::Paint(painter, BoardPainter::StyleNamed(FBoardName));
    }
    painter.setPen(QPen(QColor(0, 0, 0, 140), 0.5));
    for (const auto& dot : FDotLayer->Dots()) {
        painter.setBrush(dot.color);
        // Each dot is centred in its pixel (+0.5) with the layer's radius and a thin
        // half-transparent outline.
        painter.drawEllipse(QPointF(dot.x + 0.5, dot.y + 0.5), StatsDotLayer::kRadius, StatsDotLayer::kRadius);
    }
    return image;
}

int TfrmStats::PrintTo(QPrinter& printer, bool withBoard, int rowsPerPage)
{
    QTreeWidget* list = CurrentList();
    // Gives 0 when the current page has no list; Print treats 0 as a failure.
    if (!list)
        return 0;
    StatsReport report;
    report.title = Title();
    report.today = FToday();
    report.dateFormat = DateFormat();
    report.rowsPerPage = rowsPerPage;
    const QString pageText = Text("strStatsBerichtSeite");
    // The translated page text is used only if it has a %3 placeholder; otherwise the report keeps
    // its own page format.
    if (pageText.contains(QLatin1String("%3")))
        report.pageFormat = pageText;
    for (int c = 0; c < list->columnCount(); ++c)
        report.captions << list->headerItem()->text(c);
    // The chart is printed only when its view has series; the aim-and-hit kind never prints one.
    QChartView* view = ProgressKind() ? FProgressChart : AimAndHitKind() ? nullptr : FChart;
    if (view && view->chart() && !view->chart()->series().isEmpty())
        report.chart = [this, view](QPainter& painter, const QRectF& target) { PrintChart(view, painter, target); };
    // The rows are taken from the list as shown, so the printout matches the screen, headers
    // included.
    for (int r = 0; r < list->topLevelItemCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c)
            cells << list->topLevelItem(r)->text(c);
        report.rows << cells;
    }
    if (withBoard)
        report.board = BoardImage();
    return report.Print(printer);
}

QPalette TfrmStats::ChartPalette(const QWidget* view) const
{
    // In paper look, the Base, Text and Mid roles are replaced with white, black and light grey;
    // the rest of the widget's palette is kept.
    if (!FPaperLook)
        return view->palette();
    QPalette paper = view->palette();
    paper.setColor(QPalette::Base, Qt::white);
    paper.setColor(QPalette::Text, Qt::black);
    paper.setColor(QPalette::Mid, QColor(190, 190, 190));
    return paper;
}

void TfrmStats::PrintChart(QChartView* view, QPainter& painter, const QRectF& target)
{
    // The chart is built again black on white and laid out at a size of the
    // target's shape, so that its type keeps its size against the page; then
    // it is built again for the screen.
    FPaperLook = true;
    // The chart is rebuilt from FResult with the paper palette, so the screen chart is replaced
    // for the time of printing.
    view == FProgressChart ? UpdateProgressChart() : UpdateChart();
    QChart* chart = view->chart();
    const QSizeF shown = chart->size();
    const double width = 900.0;
    // The width is fixed at 900 and the height follows the target's shape: a 2000 by 1000 target
    // gives 900 by 450.
    const QSizeF paper(width, width * target.height() / std::max(1.0, target.width()));
    chart->resize(paper);
    if (chart->layout())
        chart->layout()->activate();
    view->scene()->render(&painter, target, QRectF(chart->pos(), paper), Qt::KeepAspectRatio);
    FPaperLook = false;
    // The shown size is restored and the chart is rebuilt with the screen palette, because the
    // rebuild reads FPaperLook.
    chart->resize(shown);
    view == FProgressChart ? UpdateProgressChart() : UpdateChart();
}

void TfrmStats::Print()
{
    if (!CurrentList())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (FDialogs.ExecDialog(dialog) != QDialog::Accepted)
        return;
    bool withBoard = false;
    // Only the aim-and-hit kind asks whether to print the board, and only after the printer dialog
    // was accepted.
    if (AimAndHitKind())
        withBoard = FDialogs.ShowYesNoMsgDlg(
                        Text("StrBestaetigung"), Text("StrSollDieAktuelleGr"), TMsgDlgType::mtConfirmation)
            == mrYes;
    if (PrintTo(printer, withBoard) == 0)
        FDialogs.ShowOKMsgDlg(Text("strFehler"), Text("StrDruckFehler"), TMsgDlgType::mtError);
}

void TfrmStats::PrintPreview()
{
    if (!CurrentList())
        return;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintPreviewDialog preview(&printer, this);
    // The preview includes the board in the aim-and-hit kind without asking, and PrintTo runs
    // again each time the preview asks for pages.
    const bool withBoard = AimAndHitKind();
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
        [this, withBoard](QPrinter* target) { PrintTo(*target, withBoard); });
    FDialogs.ExecDialog(preview);
}

} // namespace ochebox
