#pragma once

#include "invoice/InvoiceDocument.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace orvane {

// One saved invoice line of a template: 70 bytes, four blank-padded text fields.
struct TemplateLine {
    static constexpr int Length = 70;
    static constexpr int QuantityWidth = 10;
    static constexpr int DescriptionWidth = 45;
    static constexpr int UnitPriceWidth = 10;
    static constexpr int ApplyTaxWidth = 5;

    QString Quantity;
    QString Description;
    QString UnitPrice;   // the price as a plain signed number, ASCII with "." ("12.50", "-5.00")
    QString ApplyTax;    // "True" or "False"

    QByteArray encode() const;
    // The fields of one record, trimmed.
    static TemplateLine decode(const QByteArray& record);

    // The record of an invoice line; its service date and extension are not kept.
    static TemplateLine fromLine(const InvoiceLine& line);
    // The invoice line it loads as: no service date, the extension worked out from the
    // quantity's leading number and the price. Error 6 when the quantity or the price is
    // too large for that (a quantity of "9E99").
    InvoiceLine toLine() const;
};

// Named sets of invoice lines saved to start later invoices from: one record file of
// TemplateLine records per template in the template folder, named after the template.
namespace InvoiceTemplates {

inline const QString Folder = QStringLiteral("/OrvaneInvoicer/Templates/Invoices");

// The template files of the folder ("<name>.txt"), sorted by name without regard to case;
// a name that cannot name one file of the folder is left out, as the template list leaves it.
QStringList List();

// The data-file name of a template file as List() gives it; empty when the text cannot
// name a file of the folder.
QString DataFileName(const QString& fileName);

// A name the user typed for a new template: the file name it is saved under ("<name>.txt"),
// or empty when the name cannot name one file of the folder (see isSafeFileName).
QString FileNameFor(const QString& templateName);
// Why a name was refused.
QString RefusedNameMessage();

// The lines a template keeps: those whose quantity reads as a number above 0 (services,
// with no quantity, are left out).
std::vector<InvoiceLine> SavedLines(const std::vector<InvoiceLine>& lines);
// What the fields of a template would cut of the lines it keeps: descriptions longer than
// their field (they come back cut, and then match no item of the catalogue) and unit
// prices whose plain number is longer than theirs (they come back as another amount).
struct CutFields {
    QStringList descriptions;
    QStringList prices;   // the cells as they stand
    bool isEmpty() const { return descriptions.isEmpty() && prices.isEmpty(); }
};
CutFields CutFieldsOf(const std::vector<InvoiceLine>& lines);
// The warning shown before such a template is saved; Yes saves it anyway.
QString CutFieldsMessage(const CutFields& cut);

// The bytes of a template file of these invoice lines.
QByteArray Encode(const std::vector<InvoiceLine>& lines);
// Writes the template, replacing a file of that name whole. fileName as FileNameFor gives it.
void Save(const QString& fileName, const std::vector<InvoiceLine>& lines);

struct Loaded {
    std::vector<InvoiceLine> lines;   // at most InvoiceDocument::MaxLines
    bool full = false;                // the file held more lines than an invoice takes
    QString problem;                  // why it cannot be loaded; empty when it can
};
// The lines of a template file; a trailing partial record is ignored. A file that is gone,
// or a record whose extension cannot be worked out, loads no line and says why, so that the
// invoice on the screen can stay as it is.
Loaded Load(const QString& fileName);
// The message that says a template did not fit the invoice.
QString FullMessage();

void Delete(const QString& fileName);

} // namespace InvoiceTemplates

} // namespace orvane
