#pragma once

#include <QDate>
#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class QPainter;
class QPrinter;

namespace ochebox {

// The printed statistics report: the title, a table of one list and, below
// it, the list's chart; "Date: ... Page: n / N" on every page. The report
// fits the sheet: portrait when the table fits it in a readable type, else
// landscape, the type as large as the columns allow (10 pt down to 4 pt);
// captions and cells wrap between words instead of being cut. For the
// aim-and-hit kind an optional last page holds the board picture and its dots.
class StatsReport {
public:
    QString title;
    QStringList captions;
    QList<QStringList> rows;
    // Draws the chart into the rectangle (in the painter's units) when set; it
    // follows the table, on the last table page when at least a third of the
    // page is left there, else on a page of its own.
    std::function<void(QPainter&, const QRectF&)> chart;
    // Printed on a page of its own after the table when not null.
    QImage board;
    QDate today = QDate::currentDate();
    // How the page text writes today's date.
    QString dateFormat = QStringLiteral("dd.MM.yyyy");
    // The page text: %1 the date, %2 the page, %3 the pages.
    QString pageFormat = QStringLiteral("Date: %1 Page: %2 / %3");
    // Rows per page at most; 0 fits as many as the page holds.
    int rowsPerPage = 0;

    // How the table is set on the sheet.
    struct Layout {
        QPageLayout::Orientation orientation = QPageLayout::Landscape;
        double points = 10.0; // the type size of the table
        QList<double> widths; // each column's width, in printer pixels
        bool wrapAnywhere = false; // even the narrowest columns do not fit whole words
    };
    // The layout of the table on printer's sheet (its page size and
    // resolution), whatever orientation printer has now.
    Layout Fit(const QPrinter& printer) const;

    // Prints the report on printer (a printer chosen in the print dialog, a PDF
    // file, or a preview) in the orientation of Fit, job name "Ochebox
    // statistics". Returns the number of table pages, 0 when the printer could
    // not be started.
    int Print(QPrinter& printer) const;

    // The page text of page n of N after format (see pageFormat).
    static QString PageText(const QString& format, const QString& date, int page, int pages);
    // The number of pages for rows at perPage rows a page (at least 1).
    static int PageCount(int rows, int perPage);
};

} // namespace ochebox
