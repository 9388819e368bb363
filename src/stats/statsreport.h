#pragma once

#include <QDate>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

class QPrinter;

namespace ochebox {

// The printed statistics report: a landscape table of one list with its title,
// the page text "Date: ... Page: n / N" on every page, column widths in
// proportion to the list on screen, and for the aim-and-hit kind an optional
// last page with the board picture and its dots.
class StatsReport {
public:
    QString title;
    QStringList captions;
    // The widths of the list's columns on screen; the printed columns share the
    // table width in the same proportions.
    QList<int> columnWidths;
    QList<QStringList> rows;
    // Printed on a page of its own after the table when not null.
    QImage board;
    QDate today = QDate::currentDate();
    // Rows per page; 0 fits as many as the page holds at 8 pt.
    int rowsPerPage = 0;

    // Prints the report on printer (a printer chosen in the print dialog, a PDF
    // file, or a preview), landscape, job name "Ochelot Print". Returns the
    // number of table pages, 0 when the printer could not be started.
    int Print(QPrinter& printer) const;

    // The page text of page n of N.
    static QString PageText(const QDate& today, int page, int pages);
    // The number of pages for rows at perPage rows a page (at least 1).
    static int PageCount(int rows, int perPage);
};

} // namespace ochebox
