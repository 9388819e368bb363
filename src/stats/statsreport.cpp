#include "stats/statsreport.h"

#include <QFont>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace ochebox {

namespace {

int R(double value)
{
    return static_cast<int>(std::lround(value));
}

QFont ReportFont(int points, bool bold, QPaintDevice* device)
{
    QFont font(QStringLiteral("Arial"), points);
    font.setBold(bold);
    return QFont(font, device);
}

} // namespace

QString StatsReport::PageText(const QDate& today, int page, int pages)
{
    return QStringLiteral("Date: %1 Page: %2 / %3").arg(today.toString(QStringLiteral("dd.MM.yyyy"))).arg(page).arg(pages);
}

int StatsReport::PageCount(int rows, int perPage)
{
    if (perPage < 1)
        return 1;
    return std::max(1, (rows + perPage - 1) / perPage);
}

int StatsReport::Print(QPrinter& printer) const
{
    printer.setDocName(QStringLiteral("Ochelot Print"));
    printer.setCopyCount(1);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPainter painter;
    if (!painter.begin(&printer))
        return 0;

    // Units as fractions of the sheet: v of its height, u of its width.
    const QRect paper = printer.pageLayout().fullRectPixels(printer.resolution());
    const QRect paint = printer.pageLayout().paintRectPixels(printer.resolution());
    const double printableWidth = paint.width();
    const double printableHeight = paint.height();
    const double v = (2.0 * (paint.top() - paper.top()) + printableHeight) / 28.215;
    const double u = (2.0 * (paint.left() - paper.left()) + printableWidth) / 21.0;

    // Column edges, each column's share in proportion to its width on screen.
    const int columns = static_cast<int>(captions.size());
    const int left = R(1.5 * u);
    const int right = static_cast<int>(printableWidth) - R(1.5 * u);
    double sum = 0.0;
    for (int i = 0; i < columns; ++i)
        sum += i < columnWidths.size() ? std::max(1, columnWidths[i]) : 1;
    QList<int> edges{left};
    for (int i = 0; i < columns; ++i) {
        const int width = i < columnWidths.size() ? std::max(1, columnWidths[i]) : 1;
        edges.append(edges.back() + R(width / sum * (right - left)));
    }

    const QFont normal = ReportFont(8, false, &printer);
    const QFont bold = ReportFont(8, true, &printer);
    const QFont titleFont = ReportFont(18, false, &printer);
    painter.setFont(normal);
    const int h = QFontMetrics(normal, &printer).height();
    const int t = R(2.5 * v);
    const int perPage = rowsPerPage > 0 ? rowsPerPage : std::max(1, R((printableHeight - 5.0 * v) / h));
    const int rowCount = static_cast<int>(rows.size());
    const int pages = PageCount(rowCount, perPage);
    const int inset = R(0.1 * u);

    auto cellRect = [&](int column, int y) {
        return QRect(edges[column] + inset, y - R(0.1 * v), edges[column + 1] - edges[column] - 2 * inset, h);
    };

    auto pageHead = [&](int page, int rowsLeft) {
        painter.setPen(Qt::black);
        const int linesDown = page == pages ? rowsLeft + 2 : perPage + 1;
        for (int edge : edges)
            painter.drawLine(edge, t, edge, t + linesDown * h);
        painter.setFont(bold);
        for (int c = 0; c < columns; ++c)
            painter.drawText(cellRect(c, t), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                             QFontMetrics(bold, &printer).elidedText(captions[c], Qt::ElideRight,
                                                                    cellRect(c, t).width()));
        const int lineY = t + h - R(0.05 * v);
        painter.drawLine(left - inset, lineY, right + inset, lineY);

        painter.setFont(normal);
        const QString pageText = PageText(today, page, pages);
        const QFontMetrics normalMetrics(normal, &printer);
        const int pageTextRight = static_cast<int>(printableWidth) - R(1.5 * u);
        const int pageTextLeft = pageTextRight - normalMetrics.horizontalAdvance(pageText);
        painter.drawText(QPoint(pageTextLeft, R(0.5 * v) + normalMetrics.ascent()), pageText);

        // The title is centred unless it would run into the page text.
        painter.setFont(titleFont);
        const QFontMetrics titleMetrics(titleFont, &printer);
        const int titleWidth = titleMetrics.horizontalAdvance(title);
        int titleLeft = (static_cast<int>(printableWidth) - titleWidth) / 2;
        if (titleLeft + titleWidth + R(0.75 * u) > pageTextLeft)
            titleLeft = R(3 * u);
        painter.drawText(QPoint(titleLeft, R(1.0 * v) + titleMetrics.ascent()), title);
        painter.setFont(normal);
    };

    int page = 1;
    int line = 0;
    pageHead(page, rowCount);
    const QFontMetrics metrics(normal, &printer);
    for (int r = 0; r < rowCount; ++r) {
        if (line == perPage) {
            printer.newPage();
            ++page;
            line = 0;
            pageHead(page, rowCount - r);
        }
        ++line;
        const int y = t + line * h;
        for (int c = 0; c < columns; ++c) {
            const QString text = c < rows[r].size() ? rows[r][c] : QString();
            const QRect cell = cellRect(c, y);
            painter.drawText(cell, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             metrics.elidedText(text, Qt::ElideRight, cell.width()));
        }
    }

    if (!board.isNull()) {
        printer.newPage();
        const QSize size = board.size().scaled(paint.size(), Qt::KeepAspectRatio);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect(QPoint(0, 0), size), board);
    }
    painter.end();
    return pages;
}

} // namespace ochebox
