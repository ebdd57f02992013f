#pragma once

#include <QString>

namespace orvane {
class FlexGrid;
}

// The printed list of invoices of the partial-invoices and completed-invoices windows:
// one or more portrait pages, each with the title, the business header, the date and the
// column heads, then one line per grid row in the grid's order. Only the "Invoices Report"
// has the amount column. Twips on both axes.
namespace orvane::OIPrint {

// The whole print command: the print dialog (Cancel arrives as error 32755), the set-up,
// the pages. Errors go on to the caller.
void PrintInvoicesReport(const QString& title, const FlexGrid& grid);

void PrintReportPageHeader(const QString& title);
void PrintReportColumnHeadings(const QString& title);
void PrintReportRows(const QString& title, const FlexGrid& grid);
void StartReportPage(const QString& title);

} // namespace orvane::OIPrint
