/*
 * Lays out and prints the statistics report with Qt's printing classes. Fit measures each column
 * at 10 pt, both its widest unbroken text and its widest single word. It then looks for the
 * largest type in half-point steps: portrait 10 to 8 pt with whole cells, then landscape 10 to 6
 * pt, then landscape 5.5 to 4 pt fitting only words, and last 4 pt wrapping anywhere. Print
 * applies that layout and measures every wrapped row. It splits the rows into pages by height and
 * rowsPerPage, then paints each page's head, captions, rows and rules, followed by the chart and
 * the board picture.
 */
#include "stats/statsreport.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace ochebox {

namespace {

// Column needs are measured at this size and scaled linearly for any other size.
constexpr double kLargestPoints = 10.0;
// Below this the table is set in portrait only when nothing larger fits.
constexpr double kPortraitPoints = 8.0;
// Below this whole cells no longer fit and the cells wrap between words.
constexpr double kWholeCellPoints = 6.0;
constexpr double kSmallestPoints = 4.0;
constexpr double kStep = 0.5;
constexpr double kTitlePoints = 14.0;
constexpr double kPageTextPoints = 8.0;

QFont ReportFont(double points, bool bold)
{
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

double Millimetres(const QPrinter& printer, double mm)
{
    // Converts millimetres to printer pixels: at 600 dpi, 1.6 mm is about 37.8 px.
    return mm / 25.4 * printer.resolution();
}

QRectF PaintRect(const QPrinter& printer, QPageLayout::Orientation orientation)
{
    // A copy of the page layout, so the printer keeps its own orientation while Fit weighs both.
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(orientation);
    const QRect paint = layout.paintRectPixels(printer.resolution());
    // Only the size counts; drawing coordinates start at the top left of the printable area.
    return QRectF(0, 0, paint.width(), paint.height());
}

QStringList Words(const QString& text)
{
    static const QRegularExpression space(QStringLiteral("\\s+"));
    // SkipEmptyParts means leading or trailing spaces give no empty word, and an empty text gives
    // no words.
    return text.split(space, Qt::SkipEmptyParts);
}

// A column's widths at kLargestPoints: the widest whole line of its cells (the
// caption may wrap between its words) and the widest single word of either.
struct ColumnNeed {
    double whole = 0.0;
    double word = 0.0;
};

} // namespace

QString StatsReport::PageText(const QString& format, const QString& date, int page, int pages)
{
    return QString(format).arg(date).arg(page).arg(pages);
}

int StatsReport::PageCount(int rows, int perPage)
{
    // Below 1 the rows are not limited, so everything is one page. Otherwise the count is rounded
    // up: 25 rows at 10 a page gives 3, and 0 rows still gives 1.
    if (perPage < 1)
        return 1;
    return std::max(1, (rows + perPage - 1) / perPage);
}

StatsReport::Layout StatsReport::Fit(const QPrinter& printer) const
{
    // The caption count sets the columns; cells beyond it in a row are ignored, and missing cells
    // count as empty.
    const int columns = static_cast<int>(captions.size());
    const QFontMetricsF normal(ReportFont(kLargestPoints, false), &printer);
    const QFontMetricsF bold(ReportFont(kLargestPoints, true), &printer);
    QList<ColumnNeed> needs(columns);
    for (int c = 0; c < columns; ++c) {
        ColumnNeed& need = needs[c];
        for (const QString& word : Words(captions[c])) {
            // Captions are measured in bold, and their whole width is only their widest word,
            // because a caption may always wrap.
            need.word = std::max(need.word, bold.horizontalAdvance(word));
            need.whole = std::max(need.whole, bold.horizontalAdvance(word));
        }
        for (const QStringList& row : rows) {
            const QString text = c < row.size() ? row[c] : QString();
            need.whole = std::max(need.whole, normal.horizontalAdvance(text));
            for (const QString& word : Words(text))
                need.word = std::max(need.word, normal.horizontalAdvance(word));
        }
    }
    // Each cell keeps a little air on either side, whatever the type.
    const double pad = Millimetres(printer, 1.6);
    // Scales each need from 10 pt to the given size and adds the padding: a 200 px cell at 10 pt
    // becomes 120 px at 6 pt.
    auto total = [&](double points, bool whole) {
        double sum = 0.0;
        for (const ColumnNeed& need : needs)
            sum += (whole ? need.whole : need.word) * points / kLargestPoints + pad;
        return sum;
    };
    // The columns fill the width: what is left over goes to each column in
    // proportion to what it needs, so no column grows out of all measure.
    auto spread = [&](Layout& layout, double width, bool whole) {
        const double points = layout.points;
        double base = 0.0, extra = 0.0;
        for (const ColumnNeed& need : needs) {
            base += (whole ? need.whole : need.word) * points / kLargestPoints + pad;
            // Sums each column's slack (whole minus word) plus 1, so the divisor is never zero
            // even when every column is already whole.
            extra += (need.whole - (whole ? need.whole : need.word)) * points / kLargestPoints + 1.0;
        }
        const double left = std::max(0.0, width - base);
        layout.widths.clear();
        for (const ColumnNeed& need : needs) {
            const double own = (whole ? need.whole : need.word) * points / kLargestPoints + pad;
            // With whole cells, the spare width goes in proportion to each column's own width:
            // columns of 100 and 300 with 200 spare get 50 and 150. With words only, it goes in
            // proportion to how much a column still lacks of its whole width.
            const double share
                = whole ? own / base : ((need.whole - need.word) * points / kLargestPoints + 1.0) / extra;
            layout.widths << own + left * share;
        }
    };

    Layout layout;
    // Portrait is tried first; the first size that fits wins.
    for (const auto orientation : { QPageLayout::Portrait, QPageLayout::Landscape }) {
        const double width = PaintRect(printer, orientation).width();
        // Portrait stops at 8 pt, so a table that would need smaller type turns to landscape
        // instead.
        const double lowest = orientation == QPageLayout::Portrait ? kPortraitPoints : kWholeCellPoints;
        for (double points = kLargestPoints; points >= lowest; points -= kStep) {
            if (total(points, true) <= width) {
                layout.orientation = orientation;
                layout.points = points;
                spread(layout, width, true);
                return layout;
            }
        }
    }
    const double width = PaintRect(printer, QPageLayout::Landscape).width();
    layout.orientation = QPageLayout::Landscape;
    // Starts half a step below 6 pt, since 6 pt with whole cells was already tried in landscape.
    for (double points = kWholeCellPoints - kStep; points >= kSmallestPoints; points -= kStep) {
        if (total(points, false) <= width) {
            layout.points = points;
            spread(layout, width, false);
            return layout;
        }
    }
    // Not even single words fit: the smallest type, and words break too.
    layout.points = kSmallestPoints;
    layout.wrapAnywhere = true;
    // The floor of 1 avoids dividing by zero when there are no columns.
    const double sum = std::max(1.0, total(kSmallestPoints, true));
    layout.widths.clear();
    for (const ColumnNeed& need : needs)
        layout.widths << (need.whole * kSmallestPoints / kLargestPoints + pad) / sum * width;
    return layout;
}

int StatsReport::Print(QPrinter& printer) const
{
    // The orientation has to be set before painting begins.
    const Layout layout = Fit(printer);
    printer.setDocName(QStringLiteral("Ochebox statistics"));
    printer.setCopyCount(1);
    printer.setPageOrientation(layout.orientation);
    QPainter painter;
    // Nothing is printed when the painter cannot start.
    if (!painter.begin(&printer))
        return 0;

    const QRectF sheet = PaintRect(printer, layout.orientation);
    const int columns = static_cast<int>(captions.size());
    // Half of the 1.6 mm reserved per column in Fit.
    const double pad = Millimetres(printer, 0.8);
    const double gap = Millimetres(printer, 3.0);
    // Bound to the printer, so the metrics match its resolution.
    const QFont normal(ReportFont(layout.points, false), &printer);
    const QFont bold(ReportFont(layout.points, true), &printer);
    const QFont titleFont(ReportFont(kTitlePoints, true), &printer);
    const QFont pageFont(ReportFont(kPageTextPoints, false), &printer);
    // The same flags serve measuring and drawing, so the measured heights match the drawn text.
    const int wrap = Qt::AlignLeft | Qt::AlignTop | (layout.wrapAnywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap);

    // Running x positions: column c lies between edges[c] and edges[c+1]; a missing width counts
    // as 0.
    QList<double> edges { 0.0 };
    for (int c = 0; c < columns; ++c)
        edges << edges.back() + (c < layout.widths.size() ? layout.widths[c] : 0.0);
    const double tableWidth = edges.back();
    auto cellRect = [&](int c, double y, double height) {
        return QRectF(edges[c] + pad, y + pad, edges[c + 1] - edges[c] - 2 * pad, height - 2 * pad);
    };
    // The tallest wrapped cell, but at least one line, plus padding above and below. The room is
    // 1e6 high so that height never limits the wrapping.
    auto lineHeight = [&](const QFont& font, const QStringList& cells) {
        const QFontMetricsF metrics(font, &printer);
        double height = metrics.height();
        for (int c = 0; c < columns; ++c) {
            const QString text = c < cells.size() ? cells[c] : QString();
            const QRectF room(0, 0, edges[c + 1] - edges[c] - 2 * pad, 1.0e6);
            height = std::max(height, metrics.boundingRect(room, wrap, text).height());
        }
        return height + 2 * pad;
    };

    // The head of every page: page text, title, then the table's captions.
    const QFontMetricsF pageMetrics(pageFont, &printer);
    const QRectF titleRoom(0, 0, sheet.width(), 1.0e6);
    const double titleHeight
        = QFontMetricsF(titleFont, &printer).boundingRect(titleRoom, Qt::AlignLeft | Qt::TextWordWrap, title).height();
    // The title starts 1 mm below the page text.
    const double titleTop = pageMetrics.height() + Millimetres(printer, 1.0);
    const double tableTop = titleTop + titleHeight + gap;
    const double captionHeight = lineHeight(bold, captions);
    const double bodyTop = tableTop + captionHeight;

    // The rows of each page, then where the chart goes.
    QList<double> heights;
    for (const QStringList& row : rows)
        heights << lineHeight(normal, row);
    // The first row of each page. Page one starts at 0 even with no rows, so there is always at
    // least one table page.
    QList<int> firstRows { 0 };
    double y = bodyTop;
    int onPage = 0;
    for (int r = 0; r < heights.size(); ++r) {
        // onPage > 0 gives each page at least one row, even a row taller than the sheet. A new
        // page starts when a row would pass the bottom or rowsPerPage is reached: 45 short rows at
        // 20 a page start pages at 0, 20 and 40.
        if (onPage > 0 && (y + heights[r] > sheet.height() || (rowsPerPage > 0 && onPage == rowsPerPage))) {
            firstRows << r;
            y = bodyTop;
            onPage = 0;
        }
        y += heights[r];
        ++onPage;
    }
    const int tablePages = static_cast<int>(firstRows.size());
    // The chart is at most 45% of the table width high and no taller than the room below the table
    // top.
    const double chartHeightWanted = std::min(sheet.height() - tableTop, tableWidth * 0.45);
    // y is now the bottom of the last table page. The chart stays there when a third of the sheet
    // or more remains below the gap.
    const bool chartOnLastPage = chart && sheet.height() - (y + gap) >= std::max(sheet.height() / 3.0, 1.0);
    const bool chartPage = chart && !chartOnLastPage;
    // Counts the chart page and the board page, so "n / N" includes them.
    const int pages = tablePages + (chartPage ? 1 : 0) + (board.isNull() ? 0 : 1);

    auto pageHead = [&](int page) {
        painter.setPen(Qt::black);
        painter.setFont(pageFont);
        painter.drawText(QRectF(0, 0, sheet.width(), pageMetrics.height()), Qt::AlignRight | Qt::AlignTop,
            PageText(pageFormat, today.toString(dateFormat), page, pages));
        painter.setFont(titleFont);
        painter.drawText(QRectF(0, titleTop, sheet.width(), titleHeight), Qt::AlignLeft | Qt::TextWordWrap, title);
    };
    auto tableHead = [&] {
        painter.setFont(bold);
        painter.setPen(Qt::black);
        for (int c = 0; c < columns; ++c)
            painter.drawText(cellRect(c, tableTop, captionHeight), wrap, captions[c]);
        // The line under the captions spans the whole table.
        painter.drawLine(QPointF(0, bodyTop), QPointF(tableWidth, bodyTop));
    };
    // A light grey 0.15 mm pen for the row lines and the column separators.
    const QPen rule(QColor(160, 160, 160), Millimetres(printer, 0.15));

    double bottom = bodyTop;
    for (int p = 0; p < tablePages; ++p) {
        if (p > 0)
            printer.newPage();
        pageHead(p + 1);
        tableHead();
        // last is exclusive: the first row of the next page, or the row count.
        const int last = p + 1 < tablePages ? firstRows[p + 1] : static_cast<int>(rows.size());
        double top = bodyTop;
        painter.setFont(normal);
        for (int r = firstRows[p]; r < last; ++r) {
            painter.setPen(Qt::black);
            for (int c = 0; c < columns; ++c)
                painter.drawText(cellRect(c, top, heights[r]), wrap, c < rows[r].size() ? rows[r][c] : QString());
            top += heights[r];
            painter.setPen(rule);
            painter.drawLine(QPointF(0, top), QPointF(tableWidth, top));
        }
        painter.setPen(rule);
        // Separators run only between columns, from the captions to this page's last row; the
        // table has no outer border.
        for (int c = 1; c < columns; ++c)
            painter.drawLine(QPointF(edges[c], tableTop), QPointF(edges[c], top));
        // Keeps the end of the last page's table for placing the chart.
        bottom = top;
    }

    if (chart) {
        // On its own page the chart starts where the table would, under the page head.
        double chartTop = bottom + gap;
        if (chartPage) {
            printer.newPage();
            pageHead(tablePages + 1);
            chartTop = tableTop;
        }
        const double height = std::min(chartHeightWanted, sheet.height() - chartTop);
        // Save and restore keep the chart's painter changes out of the board page.
        painter.save();
        chart(painter, QRectF(0, chartTop, tableWidth, height));
        painter.restore();
    }

    if (!board.isNull()) {
        printer.newPage();
        // The board is scaled to fit the sheet, keeping its aspect, and centred horizontally at
        // the top; this page gets no page head.
        const QSizeF size = QSizeF(board.size()).scaled(sheet.size(), Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(QPointF((sheet.width() - size.width()) / 2, 0), size), board);
    }
    painter.end();
    // Counts only table pages, not the chart or board pages.
    return tablePages;
}

} // namespace ochebox
