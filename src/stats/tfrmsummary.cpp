#include "stats/tfrmsummary.h"

#include "rules/basegameclass.h"
#include "stats/summaryfigures.h"
#include "support/translate.h"
#include "ui_tfrmsummary.h"
#include "widgets/childsignals.h"
#include "widgets/dialogservice.h"
#include "widgets/gameovertext.h"
#include "widgets/msgdlg.h"
#include "widgets/translateressources.h"
#include "widgets/windowroom.h"
#include "widgets/wrappingheader.h"
#include "widgets/wrappingitemdelegate.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineSeries>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace ochebox {

namespace {

// The size the fonts below are chosen for; a wider window scales them up.
constexpr int DesignWidth = 1000;
constexpr int DesignHeight = 720;

// Distinct colours that stay apart on white and for most colour-blind eyes.
const QColor SeriesColors[TfrmSummary::MaxSeries] = {
    QColor(0x1f, 0x5f, 0xbf),
    QColor(0xd6, 0x27, 0x28),
    QColor(0x1e, 0x96, 0x3c),
    QColor(0xff, 0x8c, 0x00),
    QColor(0x80, 0x3d, 0xb0),
    QColor(0x8c, 0x56, 0x4b),
    QColor(0xe3, 0x4f, 0xb0),
    QColor(0x10, 0xa8, 0xb8),
    QColor(0x55, 0x55, 0x55),
    QColor(0xa0, 0xa0, 0x10),
    QColor(0x23, 0x2b, 0x79),
    QColor(0xad, 0x49, 0x4a),
    QColor(0x4a, 0x69, 0x19),
    QColor(0xf0, 0x50, 0x20),
};

QFont PixelFont(int pixels, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

// A short stroke with a circle: the series' line and point mark, for the legend.
QPixmap LegendMark(const QColor& color, int size)
{
    QPixmap pixmap(size * 2, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, std::max(2, size / 6)));
    painter.drawLine(QPointF(1, size / 2.0), QPointF(size * 2 - 1, size / 2.0));
    painter.setBrush(color);
    painter.drawEllipse(QPointF(size, size / 2.0), size / 4.0, size / 4.0);
    return pixmap;
}

} // namespace

bool TfrmSummary::Execute(
    QWidget* parent, const BaseGameClass& game, const Translate* tr, const SummaryOptions& o, DialogService* dialogs)
{
    TfrmSummary form(parent, tr);
    form.Fill(game, o);
    const int result = dialogs ? dialogs->ExecDialog(form) : form.exec();
    return result == mrYes;
}

TfrmSummary::TfrmSummary(QWidget* parent, const Translate* tr)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TfrmSummary>())
    , FTranslate(tr)
{
    ui->setupUi(this);
    // A long figure (the double rates of many games) or caption wraps onto more
    // lines and its row grows, so nothing is cut at any window size.
    PrepareWrapping(*ui->lstSummary);
    CreateChart();
    // The buttons, the message and the legend get their texts from fixed keys or
    // from the caller; the screen's own keys only set the title.
    TranslateRessources(this, tr, false, "StrSummary");
    ui->lstSummary->headerItem()->setText(0, Text("StrSpieleSiege"));
    ui->lstSummary->headerItem()->setText(1, Text("StrSchnittGesamt"));
    ui->lstSummary->headerItem()->setText(2, Text("StrDoppelquote"));
    ui->btnWeiter->setText(Text("StrWeiter"));
    ui->btnBeenden->setText(Text("StrBeenden"));
    ui->lblgameovermessage->clear();

    connect(ui->btnWeiter, &QPushButton::clicked, this, [this] { done(mrYes); });
    connect(ui->btnBeenden, &QPushButton::clicked, this, [this] { done(mrNo); });

    // The countdown figures in a list of their own below the players' list, so
    // neither needs more columns than the window can show in large type.
    FFigures = new QTreeWidget(this);
    FFigures->setObjectName(QStringLiteral("lstCountdownFigures"));
    FFigures->setRootIsDecorated(false);
    FFigures->setSelectionMode(QAbstractItemView::NoSelection);
    FFigures->setFocusPolicy(Qt::NoFocus);
    FFigures->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FFigures->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FFigures->setColumnCount(7);
    PrepareWrapping(*FFigures);
    {
        QStringList captions = Text("StrSummaryFigures").split(QLatin1Char(','));
        while (captions.size() < 7)
            captions << QString();
        FFigures->setHeaderLabels(captions.mid(0, 7));
        QHeaderView* figuresHeader = FFigures->header();
        figuresHeader->setStretchLastSection(false);
        for (int c = 0; c < 6; ++c)
            figuresHeader->setSectionResizeMode(c, QHeaderView::ResizeToContents);
        figuresHeader->setSectionResizeMode(6, QHeaderView::Stretch);
        figuresHeader->setSectionsMovable(false);
    }
    FFigures->hide();
    {
        auto* main = static_cast<QVBoxLayout*>(layout());
        main->insertWidget(main->indexOf(ui->lstSummary) + 1, FFigures);
    }

    QHeaderView* header = ui->lstSummary->header();
    // The name column as wide as the longest name, the figures share the rest.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Stretch);
    header->setSectionsMovable(false);

    // A fixed window, as large as a comfortable part of the screen, its frame
    // within the screen's work area.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? WindowRoom(screen) : QSize(DesignWidth, DesignHeight);
    const int width = std::min(room.width(), std::max(DesignWidth, room.width() * 3 / 4));
    const int height = std::min(room.height(), std::max(DesignHeight, room.height() * 4 / 5));
    setFixedSize(width, height);
    ApplyScale();
    SetShowChart(false);
}

TfrmSummary::~TfrmSummary()
{
    DisconnectChildSignals(*this);
}

QString TfrmSummary::Text(const char* key) const
{
    return FTranslate ? QString::fromStdString(FTranslate->GetTranslation(key)) : QString();
}

QString TfrmSummary::GamesCaption(std::size_t games) const
{
    // One game is said in the singular.
    QString text = Text(games == 1 ? "strAnzahlSpielgespielt" : "strAnzahlSpielegespielt");
    if (text.isEmpty())
        text = Text("strAnzahlSpielegespielt");
    return text.isEmpty() ? QString::number(games) : QString::number(games) + QLatin1Char(' ') + text;
}

void TfrmSummary::CreateChart()
{
    FChart = new QChart();
    FChart->legend()->hide(); // the check boxes at the left are the legend
    FChart->setTitle(QString());
    FChart->setBackgroundRoundness(0);
    FChart->setMargins(QMargins(4, 8, 12, 4));
    // The view lets go of the empty chart it was made with but does not delete it.
    QChart* const empty = ui->chart->chart();
    ui->chart->setChart(FChart);
    delete empty;
    ui->chart->setRenderHint(QPainter::Antialiasing);

    FAxisLeft = new QValueAxis(FChart);
    // A little room below 0 and above 180 keeps the whole mark of a bust (a
    // point at 0) and of a 180 in sight.
    FAxisLeft->setRange(-8, kTopOfChart);
    FAxisLeft->setTickType(QValueAxis::TicksDynamic);
    FAxisLeft->setTickAnchor(0);
    FAxisLeft->setTickInterval(20);
    FAxisLeft->setLabelFormat(QStringLiteral("%d"));
    FAxisLeft->setTitleText(Text("strPunkte"));
    FAxisBottom = new QValueAxis(FChart);
    // Turns are numbered by their round, from 1; the first turn's point sits a
    // little right of the left axis, fully visible.
    FAxisBottom->setLabelsVisible(true);
    FAxisBottom->setLabelFormat(QStringLiteral("%d"));
    FAxisBottom->setTitleText(Text("strRundeAchse"));
    FAxisBottom->setRange(0.75, 1.25);
    FAxisBottom->setTickType(QValueAxis::TicksDynamic);
    FAxisBottom->setTickAnchor(1);
    FAxisBottom->setTickInterval(1);
    FChart->addAxis(FAxisLeft, Qt::AlignLeft);
    FChart->addAxis(FAxisBottom, Qt::AlignBottom);

    auto* legend = static_cast<QVBoxLayout*>(ui->pnlLegend->layout());
    for (int i = 0; i < MaxSeries; ++i) {
        auto* series = new QLineSeries(FChart);
        series->setObjectName(QStringLiteral("Series%1").arg(i + 1));
        series->setPointsVisible(true);
        series->setPointLabelsVisible(false);
        series->setColor(SeriesColors[i]);
        FChart->addSeries(series);
        series->attachAxis(FAxisBottom);
        series->attachAxis(FAxisLeft);
        series->setVisible(false);
        FSeries[i] = series;

        auto* box = new QCheckBox(ui->pnlLegend);
        box->setObjectName(QStringLiteral("chkSeries%1").arg(i + 1));
        box->setProperty("captioned", false); // the player's nickname, set by SetList
        box->setChecked(true);
        box->setVisible(false);
        box->setFocusPolicy(Qt::NoFocus);
        connect(box, &QCheckBox::toggled, series, &QLineSeries::setVisible);
        legend->addWidget(box);
        FLegendBoxes[i] = box;
    }
    legend->addStretch(1);
    QPalette palette = ui->pnlLegend->palette();
    palette.setColor(QPalette::Window, Qt::white);
    ui->pnlLegend->setPalette(palette);
}

void TfrmSummary::ApplyScale()
{
    // With the chart the window's height counts as well: a wide but low window
    // (a 16:9 screen) would otherwise leave the chart no room below the lists.
    double grow = static_cast<double>(width()) / DesignWidth;
    if (FShowChart)
        grow = std::min(grow, static_cast<double>(height()) / DesignHeight);
    const double scale = std::max(1.0, grow);
    if (scale == FScale)
        return;
    FScale = scale;
    const auto px = [scale](int pixels) { return static_cast<int>(std::lround(pixels * scale)); };

    ui->lstSummary->setFont(PixelFont(px(24)));
    ui->lstSummary->header()->setFont(PixelFont(px(20), true));
    FFigures->setFont(PixelFont(px(20)));
    FFigures->header()->setFont(PixelFont(px(18), true));
    ui->lblgameovermessage->setFont(PixelFont(px(28), true));
    for (QPushButton* button : { ui->btnWeiter, ui->btnBeenden }) {
        button->setFont(PixelFont(px(22), button == ui->btnWeiter));
        button->setMinimumSize(px(190), px(52));
    }
    const int mark = px(22);
    for (int i = 0; i < MaxSeries; ++i) {
        FLegendBoxes[i]->setFont(PixelFont(px(22), true));
        FLegendBoxes[i]->setIcon(QIcon(LegendMark(SeriesColors[i], mark)));
        FLegendBoxes[i]->setIconSize(QSize(mark * 2, mark));
        QPen pen(SeriesColors[i], std::max(2.0, 3.0 * scale));
        FSeries[i]->setPen(pen);
        FSeries[i]->setMarkerSize(9.0 * scale);
    }
    FAxisLeft->setLabelsFont(PixelFont(px(18)));
    FAxisBottom->setLabelsFont(PixelFont(px(18)));
    FAxisLeft->setTitleFont(PixelFont(px(18), true));
    FAxisBottom->setTitleFont(PixelFont(px(18), true));
    // Qt's check box indicator does not follow the font; a large one is easy to hit.
    // The legend stands on white beside the white chart in every skin: its
    // names and boxes keep dark colours there.
    ui->pnlLegend->setStyleSheet(QStringLiteral("QCheckBox { spacing: %1px; color: black; } "
                                                "QCheckBox::indicator { width: %2px; height: %2px;"
                                                " border: 2px solid rgb(90,90,106); background: white; } "
                                                "QCheckBox::indicator:checked { background: rgb(5,188,88);"
                                                " border: 2px solid black; }")
                                     .arg(px(6))
                                     .arg(px(20)));
    ui->lstSummary->setStyleSheet(QStringLiteral("QTreeView::item { padding: %1px %2px; } "
                                                 "QHeaderView::section { padding: %1px %2px; }")
                                      .arg(px(4))
                                      .arg(px(10)));
    FFigures->setStyleSheet(ui->lstSummary->styleSheet());
    FitList();
}

void TfrmSummary::PrepareWrapping(QTreeWidget& list)
{
    list.setHeader(new WrappingHeader(&list));
    list.setItemDelegate(new WrappingItemDelegate(&list));
    list.setWordWrap(true);
    list.setUniformRowHeights(false);
    connect(list.header(), &QHeaderView::sectionResized, this, [this] {
        // Sections change width many times while a window is laid out: the
        // rows are measured again once it has settled.
        if (FRowsPending)
            return;
        FRowsPending = true;
        QTimer::singleShot(0, this, [this] {
            FRowsPending = false;
            FitRows();
        });
    });
}

void TfrmSummary::FitRows()
{
    // The view keeps each row's height from when it was first laid out.
    ui->lstSummary->doItemsLayout();
    FFigures->doItemsLayout();
    FitList();
    if (!FShowChart && isVisible()) {
        layout()->invalidate();
        setFixedHeight(layout()->sizeHint().height());
    }
}

int TfrmSummary::RowsHeight(const QTreeWidget& list)
{
    int rows = 0;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const int height = list.visualItemRect(list.topLevelItem(i)).height();
        rows += height > 0 ? height : list.fontMetrics().height() + 8;
    }
    return list.topLevelItemCount() > 0 ? rows : list.fontMetrics().height() + 8;
}

void TfrmSummary::FitList()
{
    QTreeWidget* list = ui->lstSummary;
    int height = list->header()->sizeHint().height() + RowsHeight(*list) + 2 * list->frameWidth() + 4;
    // With the chart the list keeps at most half of the window and scrolls beyond it.
    if (FShowChart)
        height = std::min(height, this->height() / 2);
    list->setFixedHeight(height);
    FFigures->setFixedHeight(
        FFigures->header()->sizeHint().height() + RowsHeight(*FFigures) + 2 * FFigures->frameWidth() + 4);
}

void TfrmSummary::SetCaption(const QString& titel)
{
    setWindowTitle(titel);
}

void TfrmSummary::Addplayer(const QString& name, const QString& schnitt, const QString& doppel)
{
    auto* item = new QTreeWidgetItem(ui->lstSummary, QStringList { name, schnitt, doppel });
    item->setFlags(Qt::ItemIsEnabled);
    FitList();
}

void TfrmSummary::AddCountdownFigures(const QStringList& cells)
{
    auto* item = new QTreeWidgetItem(FFigures, cells);
    item->setFlags(Qt::ItemIsEnabled);
    FFigures->show();
    FitList();
}

void TfrmSummary::SetGameOverMessage(const QString& text)
{
    ui->lblgameovermessage->setText(text);
}

void TfrmSummary::SetShowChart(bool v)
{
    FShowChart = v;
    ApplyScale();
    ui->pnlChart->setVisible(v);
    // Without the chart the window only needs the list and the bottom panel; the
    // chart panel is the one part that stretches.
    static_cast<QVBoxLayout*>(layout())->setStretchFactor(ui->lstSummary, v ? 0 : 1);
    FitList();
}

void TfrmSummary::SetList(const BaseGameClass& game)
{
    const PlayerListClass& players = game.PlayerList();
    const SummaryFigures::Kind kind = SummaryFigures::KindOf(game);
    int low = 0;
    // The axis shows at least what one turn of the kind can bring.
    int high = kind == SummaryFigures::Kind::Cricket ? 9 : kind == SummaryFigures::Kind::Targets ? 3 : 0;
    for (int i = players.Count() - 1; i >= 0; --i) {
        if (!FShowChart || i >= MaxSeries)
            continue;
        const Playerclass& player = players.Get(i);
        QLineSeries* series = FSeries[i];
        series->clear();
        series->setName(QString::fromStdString(player.NickName()));
        // A game always has its first round; long games label every few rounds.
        const int rounds = std::max(1, game.Round());
        FAxisBottom->setRange(0.75, rounds + 0.25);
        FAxisBottom->setTickInterval(std::max(1, (rounds + 19) / 20));
        const std::vector<int> values = SummaryFigures::TurnValues(game, i);
        QList<QPointF> points;
        points.reserve(static_cast<qsizetype>(values.size()));
        for (std::size_t t = 0; t < values.size(); ++t) {
            points.append(QPointF(static_cast<double>(t + 1), values[t]));
            low = std::min(low, values[t]);
            high = std::max(high, values[t]);
        }
        series->replace(points);
        series->setVisible(true);
        FLegendBoxes[i]->setText(series->name());
        FLegendBoxes[i]->setChecked(true);
        FLegendBoxes[i]->setVisible(true);
    }
    for (int i = std::min(players.Count(), MaxSeries); i < MaxSeries; ++i) {
        FSeries[i]->clear();
        FSeries[i]->setVisible(false);
        FLegendBoxes[i]->setVisible(false);
    }
    if (kind == SummaryFigures::Kind::Countdown) {
        FTickStep = 20.0;
        FAxisLeft->setRange(-8, kTopOfChart);
        FAxisLeft->setTitleText(Text("strPunkte"));
    } else {
        // A little room beyond the lowest and highest turn keeps their marks whole.
        const double span = std::max(1, high - low);
        FTickStep = span <= 10 ? 1.0 : span <= 30 ? 5.0 : span <= 100 ? 10.0 : span <= 300 ? 50.0 : 100.0;
        FAxisLeft->setRange(low - span / 20.0 - (low < 0 ? 0.0 : 0.3), high + span / 20.0 + 0.3);
        FAxisLeft->setTitleText(Text(kind == SummaryFigures::Kind::Cricket ? "StrChartMarks"
                : kind == SummaryFigures::Kind::Targets                    ? "StrChartHits"
                                                                           : "strPunkte"));
    }
    FitScoreTicks();
    if (!FShowChart && players.Count() > 0)
        SetCaption(GamesCaption(players.Get(players.Count() - 1).AverageList().size()));
}

void TfrmSummary::Fill(const BaseGameClass& game, const SummaryOptions& o)
{
    const PlayerListClass& players = game.PlayerList();
    const SummaryFigures::Kind kind = SummaryFigures::KindOf(game);
    FKind = kind;
    if (kind != SummaryFigures::Kind::Countdown) {
        // The columns say what this kind of game is measured by.
        const char* key = kind == SummaryFigures::Kind::Cricket ? "StrSummaryColumnsCricket"
            : kind == SummaryFigures::Kind::Targets             ? "StrSummaryColumnsTargets"
                                                                : "StrSummaryColumnsPoints";
        const QStringList captions = Text(key).split(QLatin1Char(','));
        ui->lstSummary->headerItem()->setText(1, captions.value(0));
        ui->lstSummary->headerItem()->setText(2, captions.value(1));
    }
    if (players.Count() > 0)
        SetCaption(GamesCaption(players.Get(0).AverageList().size()));
    for (int i = 0; i < players.Count(); ++i) {
        const QStringList cells = SummaryFigures::RowFigures(game, i, o.Locale);
        Addplayer(SummaryFigures::PlayerName(players.Get(i)), cells.value(0), cells.value(1));
    }
    CountdownRules rules;
    if (kind == SummaryFigures::Kind::Countdown && CountdownRules::OfGameType(game.GameTyp(), rules)) {
        for (int i = 0; i < players.Count(); ++i) {
            const Playerclass& player = players.Get(i);
            const CountdownFigures total = SummaryFigures::Totals(player);
            AddCountdownFigures({ QString::fromStdString(player.NickName()), SummaryFigures::First9(player, o.Locale),
                QString::number(total.n100), QString::number(total.n140), QString::number(total.n180),
                SummaryFigures::DartsPerLeg(player, o.Locale), SummaryFigures::PerDouble(player, o.Locale) });
        }
    } else if (kind != SummaryFigures::Kind::Countdown) {
        const char* key = kind == SummaryFigures::Kind::Cricket ? "StrSummaryCricket"
            : kind == SummaryFigures::Kind::Targets             ? "StrSummaryTargets"
                                                                : "StrSummaryPoints";
        SetFigureCaptions(Text(key).split(QLatin1Char(',')));
        for (int i = 0; i < players.Count(); ++i)
            AddCountdownFigures(SummaryFigures::GameRow(game, i, o.Locale));
    }
    SetGameOverMessage(o.Message.isEmpty() ? GameOverText(game.GetGameOverMessage(), FTranslate) : o.Message);
    SetShowChart(o.ShowChart);
    SetList(game);
    if (!o.Caption.isEmpty())
        SetCaption(o.Caption);
}

void TfrmSummary::SetFigureCaptions(const QStringList& captions)
{
    const int columns = static_cast<int>(std::max<qsizetype>(1, captions.size()));
    FFigures->setColumnCount(columns);
    FFigures->setHeaderLabels(captions);
    QHeaderView* header = FFigures->header();
    for (int c = 0; c < columns; ++c)
        header->setSectionResizeMode(c, c + 1 < columns ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
}

void TfrmSummary::reject()
{
    // Closing the window any other way is the same as "Beenden".
    done(mrNo);
}

void TfrmSummary::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Without the chart only the list and the message: a low window, as wide as
    // with the chart.
    if (!FShowChart)
        setFixedHeight(layout()->sizeHint().height());
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmSummary::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    const double scale = FScale;
    ApplyScale();
    if (FScale == scale)
        FitList();
    FitScoreTicks();
}

void TfrmSummary::FitScoreTicks()
{
    // Qt Charts elides labels that would overlap ("..."): on a low chart the
    // score axis steps by 40 or 60 instead of 20.
    const int labelHeight = QFontMetrics(FAxisLeft->labelsFont()).height();
    const double perStep = ui->chart->height() * 0.75 / ((FAxisLeft->max() - FAxisLeft->min()) / FTickStep);
    const int steps = perStep >= labelHeight * 1.3 ? 1 : perStep * 2 >= labelHeight * 1.3 ? 2 : 3;
    FAxisLeft->setTickInterval(FTickStep * steps);
}

} // namespace ochebox
