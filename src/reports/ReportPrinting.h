#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace orvane {

class Printer;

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

// Draws the report on the surface and ends the document.
void PrintTable(Printer& printer, const ReportTable& table);

// Shows the print dialog of the main menu (Cancel arrives as error 32755), then prints
// the report for the chosen printer on the surface in `surface`, made first when empty.
void PrintWithDialog(const ReportTable& table, std::unique_ptr<Printer>& surface);

} // namespace ReportPrinting

} // namespace orvane
