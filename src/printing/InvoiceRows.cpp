// The invoice form's body: the item rows with their continuation pages, the narrative
// block and the totals box with the terms line.
#include "printing/InvoiceForm.h"

#include "platform/host/Host.h"
#include "platform/printer/Printer.h"
#include "platform/values/NumberText.h"
#include "printing/PrintLayoutFiles.h"
#include "printing/PrinterRoutines.h"
#include "settings/frmSetup.h"
#include "shell/Program.h"

#include <cmath>

namespace orvane::OIPrint {

using namespace PrinterRoutines;

namespace {

// Rows stop at 8.25 inches.
constexpr float kBodyBottom = 11880;
// The narrative block runs from 3.7 to 5.0 inches.
constexpr double kNarrativeTop = 5328;
constexpr double kNarrativeBottom = 7200;
constexpr RgbValue kRed = 255;
// The six bands of the totals box, in inches.
constexpr float kTotalsLines[] = {8.55f, 8.80f, 9.05f, 9.30f, 9.55f, 9.80f};
constexpr RgbValue kGreen = 65280;

// The right edges and the centre of the row columns, and where descriptions start.
constexpr double kQuantityRight = 1224;
constexpr double kDateCentre = 2520;
constexpr double kPriceRight = 9360;
constexpr double kTotalRight = 11520;
constexpr float kDescriptionX = 2.3f;
constexpr qint16 kDescriptionWidth = 4248;

qint16 currentLineY()
{
    return qint16(std::lrint(surface().currentY()));
}

float rowsTop()
{
    return program().HasNarrative ? 5.9f : 4.9f;
}

// Whether no row has been printed on this page yet.
bool atRowsTop()
{
    return surface().currentY() <= rowsTop() * 1440.0f + 0.5f;
}

void printRightAligned(double right, const QString& text)
{
    Printer& printer = surface();
    printer.setCurrentX(right - printer.textWidth(text));
    printer.printInline(text);
}

bool reachesBottom(const QString& text)
{
    Printer& printer = surface();
    return printer.currentY() + printer.textHeight(text) >= program().BodyBottom;
}

// Whether a row of this description, wrapped as it prints and started on the current
// line, would reach the bottom of the body before its last line: a row prints whole on
// one page.
bool rowReachesBottom(const QString& description)
{
    Printer& printer = surface();
    const auto lines = double(WrappedLines(kDescriptionWidth, description).size());
    return printer.currentY() + lines * printer.textHeight(QString()) >= program().BodyBottom;
}

// An amount text as currency; an empty text is currency zero, and a text that is no
// amount prints as it stands.
QString currencyText(const QString& amount)
{
    if (amount.trimmed().isEmpty())
        return formatCurrency(Currency());
    const std::optional<Currency> value = parseAmount(amount);
    return value ? formatCurrency(*value) : amount;
}

bool printsInColor()
{
    return program().frmSetup().ckColor().Value() == 1;
}

} // namespace

void PrintInvoiceLines(qint16 lineCount, const AddressBlock& soldTo,
                       const std::vector<InvoiceLine>& rows, const QString& date,
                       const QString& invoiceNo, const QString& account,
                       const QString& reference, const QString& title)
{
    Program& prog = program();
    Printer& printer = surface();
    const auto continuation = [&] {
        StartContinuationPage(soldTo, date, invoiceNo, account, reference, title);
    };
    prog.BodyBottom = kBodyBottom;
    SetPrintPosition(0.75f, 4.9f);
    if (prog.HasNarrative) {
        PrintNarrative(invoiceNo);
        SetPrintPosition(0.75f, 5.9f);
    }
    const int count = std::min<int>(lineCount, int(rows.size()));
    for (int n = 1; n <= count; ++n) {
        prog.CurrentLine = qint16(n);
        const InvoiceLine& row = rows[std::size_t(n - 1)];
        // A row that would not fit whole below the rows already on this page goes whole
        // to the next; one taller than the body still starts at the top of its page.
        if (rowReachesBottom(row.Description) && !atRowsTop())
            continuation();
        SetPrintColor(true);
        printRightAligned(kQuantityRight, row.Quantity);
        printer.setCurrentX(kDateCentre - printer.textWidth(row.ServiceDate) / 2);
        printer.printInline(row.ServiceDate);
        printRightAligned(kPriceRight, row.UnitPrice);
        printRightAligned(kTotalRight, row.Extension);
        SetPrintPosition(kDescriptionX, 0);
        PrintWrapped(qint16(std::lrint(printer.currentX())), currentLineY(), kDescriptionWidth,
                     row.Description);
        if (reachesBottom(row.Description))
            continuation();
    }
    if (printer.currentY() >= prog.BodyBottom)
        continuation();
    printer.setForeColor(0);
}

void StartContinuationPage(const AddressBlock& soldTo, const QString& date,
                           const QString& invoiceNo, const QString& account,
                           const QString& reference, const QString& title)
{
    surface().newPage();
    PrintInvoiceForm(title, 0.4f, invoiceNo);
    PrintInvoiceHeading(account, invoiceNo, date, reference);
    PrintSoldTo(soldTo[0], soldTo[1], soldTo[2], soldTo[3], soldTo[4], soldTo[5]);
    SetPrintPosition(0.75f, rowsTop());
}

void PrintNarrative(const QString& invoiceNo)
{
    Printer& printer = surface();
    printer.setCurrentY(kNarrativeTop);
    SetPrintFont(10, true, true);
    SetPrintPosition(0.25f, 0);
    printer.print(QStringLiteral("Details"));
    SetPrintFont(NarrativePointSize, false, false);
    const QString name = narrativeFileName(invoiceNo);
    if (name.isEmpty())
        return;
    PrintLayoutFiles::InputFile narrative(name);
    while (!narrative.atEnd()) {
        if (printer.currentY() + printer.textHeight(QStringLiteral("ABC")) >= kNarrativeBottom) {
            program().host().message(
                QStringLiteral("Your Narrative will not fit completely in the allotted area\r\n"
                               "Review the Invoice after Printing\r\n"
                               "Answer NO if the invoice is unacceptable\r\n"
                               "Re-enter your Narrative"),
                QStringLiteral("Narrative is to Big"));
            SetPrintFont(NarrativePointSize, false, false);
            return;
        }
        PrintWrapped(360, currentLineY(), NarrativeLineWidth, narrative.line());
    }
}

void PrintTotalsLabels()
{
    frmSetup& setup = program().frmSetup();
    Printer& printer = surface();
    SetPrintFont(10, true, false);
    const QString labels[] = {QStringLiteral("Sub-Total"), setup.cboTaxHeading1().Text(),
                              setup.cboTaxHeading2().Text(), QStringLiteral("Shipping"),
                              QStringLiteral("Handling"), QStringLiteral("Total")};
    for (int band = 0; band < 6; ++band) {
        SetPrintPosition(5.6f, kTotalsLines[band]);
        printer.print(labels[band]);
    }
    SetPrintFont(10, false, false);
}

void PrintInvoiceTotals(const QString& subTotal, const QString& tax1, const QString& tax2,
                        const QString& grandTotal, const QString& shipping,
                        const QString& handling, const QString& terms)
{
    Printer& printer = surface();
    PrintTotalsLabels();
    SetPrintColor(false);
    SetPrintFont(10, true, false);
    SetPrintColor(true);
    const QString values[] = {subTotal, tax1, tax2, shipping, handling, grandTotal};
    for (int band = 0; band < 6; ++band) {
        if (band == 5) {
            if (printsInColor())
                printer.setForeColor(kRed);
            SetPrintFont(12, true, false);
        }
        SetPrintPosition(0, kTotalsLines[band]);
        printRightAligned(kTotalRight, currencyText(values[band]));
        printer.print();
    }
    if (printsInColor())
        printer.setForeColor(kGreen);

    printer.setCurrentY(13824);
    SetPrintPosition(1.3f, 0);
    printer.print(terms);
}

} // namespace orvane::OIPrint
