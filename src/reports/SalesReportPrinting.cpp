/*
 * Prints a filled SalesReport straight onto the shared printing surface, whose current position
 * and font carry over from one function to the next. PrintSalesReport sets the printer up, the
 * header works down to the column headings, and the body goes on below them. The body measures a
 * row before drawing it; when the row would reach the bottom, NewReportPage starts a page and
 * repeats the header. The set-up has to come before the drawing, and endDoc after it.
 */
#include "reports/SalesReportPrinting.h"

#include "platform/printer/Printer.h"
#include "platform/values/DateValue.h"
#include "printing/InvoiceForm.h"
#include "printing/PrinterRoutines.h"
#include "settings/frmSetup.h"
#include "shell/Program.h"

namespace orvane::SalesReportPrinting {

namespace {

using namespace PrinterRoutines;

constexpr double UnitsRight = 9360;   // 6.5 inches
constexpr float LeftColumn = 1.0f;
constexpr float DateColumn = 3.0f;
constexpr float InvoiceColumn = 4.5f;
constexpr float BodyTop = 2.5f;
// A description ends this far before the date column.
constexpr double ColumnGap = 144;   // 0.1 inch

const QString kTitle = QStringLiteral("Item Sales Report");

// QStringList::value answers an empty string for a column the row lacks, so a short or empty row
// prints as blank cells.
QString cell(const QStringList& row, int column) { return row.value(column); }

// Leaves the line open, so that further cells can join it; the caller ends it with print(). The
// rows rely on the 0 keeping the current height.
void printAt(float x, const QString& text)
{
    SetPrintPosition(x, 0);
    if (!text.isEmpty())
        surface().printInline(text);
}

void printRightAligned(const QString& text)
{
    Printer& printer = surface();
    // The start is found backwards from the right edge: a text 400 twips wide starts at 9360 - 400
    // = 8960. The width depends on the current font, so the font must be set before.
    printer.setCurrentX(UnitsRight - printer.textWidth(text));
    if (!text.isEmpty())
        printer.printInline(text);
}

void printCentred(const QString& text)
{
    Printer& printer = surface();
    printer.setCurrentX((printer.scaleWidth() - printer.textWidth(text)) / 2);
    printer.print(text);
}

// Whether lines of this height from the current position reach the bottom of the page.
bool reachesBottom(double height)
{
    Printer& printer = surface();
    // A line that would end exactly on the bottom edge counts as reaching it and goes to the next
    // page.
    return printer.currentY() + height >= printer.scaleHeight();
}

} // namespace

void PrintReportHeader(const SalesReport& report)
{
    Printer& printer = surface();
    printer.print();
    SetPrintFont(14, true, false);
    printCentred(kTitle);
    SetPrintFont(10, false, false);
    SetPrintPosition(7.0f, 0.75f);
    printer.print(shortDateText(program().host().now().date()));
    OIPrint::PrintBusinessHeader(1.0f, 0.5f, 12);
    printer.print();
    SetPrintFont(12, true, false);
    printCentred(QStringLiteral("Report Date Range: ") + shortDateText(report.start)
                 + QStringLiteral(" to ") + shortDateText(report.end));
    PrintColumnHeadings();
}

void PrintColumnHeadings()
{
    Printer& printer = surface();
    SetPrintFont(12, true, false);
    SetPrintPosition(LeftColumn, 2.0f);
    printer.print(QStringLiteral("Item Sales by Invoice"));
    SetPrintFont(10, true, false);
    printer.print();
    printAt(LeftColumn, QStringLiteral("Inventoried Item Name"));
    printAt(DateColumn, QStringLiteral("Invoice Date"));
    printAt(InvoiceColumn, QStringLiteral("Invoice No."));
    printRightAligned(QStringLiteral("Units Sold"));
    printer.print();
    // The sale rows set no font of their own, neither on the first page nor after a page break;
    // without this they would come out bold.
    SetPrintFont(10, false, false);
}

void PrintReportBody(const SalesReport& report)
{
    Printer& printer = surface();
    SetPrintPosition(LeftColumn, BodyTop);
    for (const QStringList& row : report.sales) {
        if (reachesBottom(printer.textHeight(cell(row, 1))))
            NewReportPage(report);
        // A long name is cut at its column, so that the date beside it stays readable.
        const double nameWidth = (DateColumn - LeftColumn) * Printer::TwipsPerInch - ColumnGap;
        // The width is (3.0 - 1.0) * 1440 - 144 = 2736 twips, measured in the body font.
        printAt(LeftColumn, printer.fittedText(cell(row, 0), nameWidth));
        printAt(DateColumn, cell(row, 1));
        printAt(InvoiceColumn, cell(row, 2));
        printRightAligned(cell(row, 3));
        printer.print();
    }

    // The totals headings go to the next page together with the first totals line when
    // they would pass the bottom of this one, as the rows do.
    SetPrintFont(10, false, false);
    // The block is measured before any of it is drawn, each part in its own font, because
    // textHeight answers for the font now set. With no totals there is no first line to keep with
    // the headings, so one line less is counted.
    const double line = printer.textHeight(QString());
    double headings = report.totals.empty() ? line : 2 * line;
    SetPrintFont(12, true, false);
    headings += 2 * printer.textHeight(QString());
    SetPrintFont(10, true, false);
    headings += 2 * printer.textHeight(QString());
    if (reachesBottom(headings))
        NewReportPage(report);
    // The measuring leaves the bold font set when no page was begun, so the body font is set again
    // before the spacing line.
    SetPrintFont(10, false, false);
    printer.print();
    SetPrintFont(12, true, false);
    printAt(LeftColumn, QStringLiteral("Total Items Sold (This Date Range)"));
    printer.print();
    printer.print();
    SetPrintFont(10, true, false);
    printAt(LeftColumn, QStringLiteral("Item Name"));
    printer.print();
    SetPrintFont(10, false, false);

    for (const QStringList& row : report.totals) {
        if (reachesBottom(printer.textHeight(cell(row, 1))))
            NewReportPage(report);
        printAt(LeftColumn, cell(row, 0));
        printRightAligned(cell(row, 1));
        printer.print();
    }
}

void NewReportPage(const SalesReport& report)
{
    surface().newPage();
    PrintReportHeader(report);
    SetPrintPosition(LeftColumn, BodyTop);
}

void PrintSalesReport(const SalesReport& report)
{
    surface().setDocumentName(kTitle);
    ShowPrinterDialog();
    SetupPrinter(QStringLiteral("Portrait"), qint16(program().frmSetup().ckColor().Value()));
    PrintReportHeader(report);
    PrintReportBody(report);
    surface().endDoc();
}

} // namespace orvane::SalesReportPrinting
