#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace orvane {

// A plain report of rows and columns on letter paper: title, the business header, the
// column heads (again on every page), the rows with page breaks, an optional totals row.
struct ReportTable {
    struct Column {
        QString head;
        int widthTwips = 1440;
        bool rightAligned = false;
    };
    QString title;
    std::vector<Column> columns;
    std::vector<QStringList> rows;
    QStringList totals;   // empty: no totals row
};

namespace ReportPrinting {

// Draws the report on the program's printing surface as it is set up and ends the
// document. The columns keep the widths the table gives them, narrowed alike when they
// would not fit the printable width; a cell is cut at the edge of its column.
void PrintTable(const ReportTable& table);

// The whole print job: the print dialog (Cancel arrives as error 32755), the set-up in
// the setup's font and colour setting, the report. Errors go on to the caller.
void PrintWithDialog(const ReportTable& table);

} // namespace ReportPrinting

} // namespace orvane
