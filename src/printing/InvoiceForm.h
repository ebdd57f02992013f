#pragma once

#include "invoice/InvoiceDocument.h"

#include <QDate>
#include <QString>
#include <vector>

// The print layout of the invoice form, drawn whole by the program on plain letter paper.
//
// The frame sets a horizontal scale of 12240 units across the printable width (1440 to an
// inch of an 8.5-inch page) and keeps twips downwards. Positions are in inches as handed
// to SetPrintPosition. A block that sets no font or colour of its own uses what the block
// before it left, so the order of the blocks is part of the layout.
//
// The page state (HasNarrative, BodyBottom, CurrentLine) is the program's.
namespace orvane::OIPrint {

// ---- The frame and the header blocks ------------------------------------------------------

// One page's frame: the scale, the narrative check, the ruled header box and form, the
// title, the logo and the business header from headerTop inches.
void PrintInvoiceForm(const QString& title, float headerTop, const QString& invoiceNo);
void DrawHeaderBox();
void DrawFormRules();
void DrawHorizontalRules();
void DrawTotalsRules();
void DrawVerticalRules();
void PrintTitle(const QString& title, float y);
// The setup window's adjusted logo, centred, its top at y units; nothing without a logo.
void PrintLogo(float y);
// The business name (in size points, 10 for a long name) and its address lines.
void PrintBusinessHeader(float x, float y, qint16 size);
// Date, number, the remittance amount line, account and page; the reference cell; then
// the memo and the column heads.
void PrintInvoiceHeading(const QString& account, const QString& invoiceNo, const QString& date,
                         const QString& reference);
void PrintInvoiceMemo();
void PrintItemHeadings();
void PrintSoldTo(const QString& name, const QString& street, const QString& address2,
                 const QString& city, const QString& state, const QString& zip);
// The ship line under the header box shows the carrier and the ship date; the reference
// stands once on the page, in the reference cell the heading prints.
void PrintShippedTo(const QString& name, const QString& street, const QString& address2,
                    const QString& city, const QString& state, const QString& zip,
                    const QString& carrier, const QDate& shipDate);
void PrintDetachLine();

// ---- The rows, continuation pages, narrative and totals -----------------------------------

// Rows 1 to lineCount of rows, with the narrative block first when the invoice has one;
// a row that reaches the bottom of the body goes on a continuation page, which repeats
// the title, the heading (with this date, number, account and reference) and sold-to.
void PrintInvoiceLines(qint16 lineCount, const AddressBlock& soldTo,
                       const std::vector<InvoiceLine>& rows, const QString& date,
                       const QString& invoiceNo, const QString& account,
                       const QString& reference, const QString& title);
void StartContinuationPage(const AddressBlock& soldTo, const QString& date,
                           const QString& invoiceNo, const QString& account,
                           const QString& reference, const QString& title);
void PrintNarrative(const QString& invoiceNo);
// A narrative line on the page: the setup's print font at 10 points, regular, wrapped to
// this width (units across the page, which are twips).
constexpr qint16 NarrativeLineWidth = 10800;
constexpr int NarrativePointSize = 10;
// The totals box (amount texts, printed as currency) and the terms line with the terms
// the invoice is printed with.
void PrintInvoiceTotals(const QString& subTotal, const QString& tax1, const QString& tax2,
                        const QString& grandTotal, const QString& shipping,
                        const QString& handling, const QString& terms);
void PrintTotalsLabels();

// The narrative file of an invoice number, or empty when the number cannot name a file.
QString narrativeFileName(const QString& invoiceNo);

} // namespace orvane::OIPrint
