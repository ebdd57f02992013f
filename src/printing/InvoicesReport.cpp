/*
 * Prints an invoice list from a grid. PrintInvoicesReport names the document, shows the dialog,
 * sets up the printer, draws the first page head and the rows, then ends the document. The title
 * travels through these steps because it decides whether there is an amount column. The printer's
 * current position is the shared state: a row is printed where the one before left off, until
 * StartReportPage resets it.
 */
#include "printing/InvoicesReport.h"

#include "platform/forms/FlexGrid.h"
#include "platform/printer/Printer.h"
#include "platform/values/DateValue.h"
#include "printing/InvoiceForm.h"
#include "printing/PrinterRoutines.h"
#include "settings/frmSetup.h"
#include "shell/Program.h"

namespace orvane::OIPrint {

using namespace PrinterRoutines;

namespace {

// The right edge of the amount column: 7.5 inches.
constexpr double kAmountRight = 10800;
// Inches from the top, 0.3 below the column heads at 2.2, on first and later pages alike.
constexpr float kRowsTop = 2.5f;
// The left edges of the columns, in inches: number, account, name, date.
constexpr float kColumns[] = {1.0f, 2.25f, 3.5f, 5.5f};

// Only this title, exactly, has amounts.
bool hasAmounts(const QString& title)
{
    return title == QLatin1String("Invoices Report");
}

void printRightAligned(const QString& text)
{
    Printer& printer = surface();
    // The text is measured in the current font, so the font must be set first; a text 900 twips
    // wide starts at 9900.
    printer.setCurrentX(kAmountRight - printer.textWidth(text));
    printer.print(text);
}

} // namespace

void PrintInvoicesReport(const QString& title, const FlexGrid& grid)
{
    surface().setDocumentName(title);
    ShowPrinterDialog();
    SetupPrinter(QStringLiteral("Portrait"), qint16(program().frmSetup().ckColor().Value()));
    PrintReportPageHeader(title);
    PrintReportRows(title, grid);
    surface().endDoc();
}

void PrintReportPageHeader(const QString& title)
{
    Printer& printer = surface();
    SetPrintFont(14, true, false);
    printer.print();
    // Centred after the font change, because the width depends on the font: on a 12240 scale a
    // title 2240 wide starts at 5000.
    printer.setCurrentX((printer.scaleWidth() - printer.textWidth(title)) / 2);
    printer.print(title);
    SetPrintFont(10, false, false);
    PrintBusinessHeader(0.75f, 0.4f, 12);
    SetPrintPosition(6.5f, 0.75f);
    printer.print(shortDateText(program().host().now().date()));
    PrintReportColumnHeadings(title);
}

void PrintReportColumnHeadings(const QString& title)
{
    Printer& printer = surface();
    SetPrintFont(0, true, false);
    SetPrintPosition(kColumns[0], 2.2f);
    printer.printInline(QStringLiteral("Invoice No."));
    // A y of 0 keeps the height, so this head stays on the line of the first one.
    SetPrintPosition(kColumns[1], 0);
    printer.printInline(QStringLiteral("Account No"));
    SetPrintPosition(kColumns[2], 0);
    printer.printInline(QStringLiteral("Account"));
    SetPrintPosition(kColumns[3], 0);
    printer.printInline(QStringLiteral("Date"));
    if (hasAmounts(title))
        printRightAligned(QStringLiteral("Amount"));
    else
        printer.print();
    SetPrintFont(0, false, false);
}

void PrintReportRows(const QString& title, const FlexGrid& grid)
{
    Printer& printer = surface();
    SetPrintPosition(kColumns[0], kRowsTop);
    // Amounts sit in grid column 4, so a grid with fewer than five columns is never asked for
    // them.
    const bool amounts = hasAmounts(title) && grid.Cols() > 4;
    for (int row = 1; row < grid.Rows(); ++row) {
        // Tested before the row is drawn, and a row that would just touch the bottom moves on:
        // with a scale height of 15840 and text 240 high, y 15600 starts a new page and 15599 does
        // not.
        if (printer.currentY() + printer.textHeight(grid.TextMatrix(row, 1)) >= printer.scaleHeight())
            StartReportPage(title);
        for (int c = 0; c < 4 && c < grid.Cols(); ++c) {
            SetPrintPosition(kColumns[c], 0);
            printer.printInline(grid.TextMatrix(row, c));
        }
        // Either branch ends the line, which moves y down for the next row.
        if (amounts)
            printRightAligned(grid.TextMatrix(row, 4));
        else
            printer.print();
    }
}

void StartReportPage(const QString& title)
{
    surface().newPage();
    PrintReportPageHeader(title);
    SetPrintPosition(kColumns[0], kRowsTop);
}

} // namespace orvane::OIPrint
