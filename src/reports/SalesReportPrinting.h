#pragma once

#include <QDate>
#include <QStringList>
#include <vector>

// The printed item sales report: a header with the title, the date, the business header
// and the date range; the sale lines (description, date, invoice, units) with a new page
// and a repeated header at the bottom of a page; then the units sold per product. Reports
// work in twips; the units column ends at 6.5 inches.
namespace orvane::SalesReportPrinting {

struct SalesReport {
    QDate start;
    QDate end;
    std::vector<QStringList> sales;    // the sales grid's rows, its trailing empty row included
    std::vector<QStringList> totals;   // product name, units
};

// The header block, ending with the column headings.
void PrintReportHeader(const SalesReport& report);
// The section heading and the four column heads.
void PrintColumnHeadings();
// The sale lines and the totals section with their page breaks.
void PrintReportBody(const SalesReport& report);
// A new page with the header again; the body goes on at (1.0 in, 2.5 in).
void NewReportPage(const SalesReport& report);

// The whole job on the program's printer: the print dialog (Cancel arrives as error
// 32755), the set-up for portrait in the setup's colour setting, the report, and the end
// of the document. Errors go on to the caller.
void PrintSalesReport(const SalesReport& report);

} // namespace orvane::SalesReportPrinting
